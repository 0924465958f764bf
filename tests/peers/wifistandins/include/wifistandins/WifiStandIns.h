#pragma once

// Starts tests/peers/wifistandins/wifi_standins.py (a private dbus-daemon with stand-ins of
// NetworkManager and wpa_supplicant on it, never the machine's buses) and scripts it: send()
// writes one JSON command and waits for its answer. Blocking waits on the process only, so any
// thread may drive it; one test thread at a time.
#include <testsupport/Process.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

namespace wifistandins {

class WifiStandIns {
public:
    // denySend: "destination[,interface[,member]]" calls the bus policy refuses to every client.
    explicit WifiStandIns(const std::vector<std::string>& denySend = {})
    {
        QStringList arguments{QString::fromStdString(testsupport::sourceDir() +
                                                     "/tests/peers/wifistandins/wifi_standins.py")};
        for (const std::string& rule : denySend)
            arguments << QStringLiteral("--deny-send") << QString::fromStdString(rule);
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.start(QStringLiteral("/usr/bin/python3"), arguments);
        if (!m_process.waitForStarted(10000)) {
            m_error = "the stand-ins do not start";
            return;
        }
        const QString first = readLine(20000);
        if (!first.startsWith(QLatin1String("ADDRESS "))) {
            m_error = "the stand-ins gave no bus address: " + first.toStdString() + " " +
                      m_process.readAllStandardError().toStdString();
            return;
        }
        m_address = first.mid(8).toStdString();
    }
    ~WifiStandIns()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.write("{\"cmd\":\"quit\"}\n");
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(3000);
        }
    }
    WifiStandIns(const WifiStandIns&) = delete;
    WifiStandIns& operator=(const WifiStandIns&) = delete;

    bool ready() const { return !m_address.empty(); }
    const std::string& address() const { return m_address; }
    const std::string& error() const { return m_error; }

    // True on "OK"; data gets the "DATA" answer of a query.
    bool send(const QJsonObject& command, QJsonValue* data = nullptr)
    {
        m_process.write(QJsonDocument(command).toJson(QJsonDocument::Compact) + '\n');
        m_process.waitForBytesWritten(5000);
        for (;;) {
            const QString line = readLine(20000);
            if (line.startsWith(QLatin1String("DATA "))) {
                if (data)
                    *data = QJsonDocument::fromJson(QStringLiteral("{\"d\":%1}").arg(line.mid(5)).toUtf8())
                                .object()
                                .value(QStringLiteral("d"));
                continue;
            }
            if (line.startsWith(QLatin1String("OK ")))
                return true;
            m_error = line.isEmpty() ? "no answer from the stand-ins: " + m_process.readAllStandardError().toStdString()
                                     : line.toStdString();
            return false;
        }
    }

    // Conveniences for the usual commands.
    bool device(const QString& name, const QString& mac, const QString& product = QStringLiteral("Stand-in Wi-Fi"))
    {
        return send({{"cmd", "device"}, {"name", name}, {"mac", mac}, {"product", product}});
    }
    bool radios(const QString& device, const QJsonArray& list)
    {
        return send({{"cmd", "bss"}, {"device", device}, {"list", list}});
    }
    QJsonArray connections()
    {
        QJsonValue data;
        send({{"cmd", "connections"}}, &data);
        return data.toArray();
    }
    QStringList calls()
    {
        QJsonValue data;
        send({{"cmd", "calls"}}, &data);
        QStringList out;
        for (const QJsonValue& v : data.toArray())
            out << v.toString();
        return out;
    }

private:
    QString readLine(int timeoutMs)
    {
        while (!m_process.canReadLine()) {
            if (m_process.state() == QProcess::NotRunning || !m_process.waitForReadyRead(timeoutMs))
                break;
        }
        return m_process.canReadLine() ? QString::fromUtf8(m_process.readLine()).trimmed() : QString();
    }

    QProcess m_process;
    std::string m_address;
    std::string m_error;
};

// One radio of a "bss" or "frames" list.
inline QJsonObject radio(const QString& bssid, const QString& ssid, int signal, int freq = 2437,
                         const QString& ies = QString(), const QString& security = QStringLiteral("wpa2"))
{
    return {{"bssid", bssid}, {"ssid", ssid}, {"signal", signal}, {"freq", freq}, {"ies", ies}, {"security", security}};
}

} // namespace wifistandins

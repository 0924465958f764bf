#pragma once

// The python classic Base Unit (tests/peers/classic/fake_classic_baseunit.py) driven from a test:
// its port, the events it printed, commands to it; and the waits the classic tests share.
#include "eds/DesktopInterface.h"

#include <testsupport/EventLoop.h>
#include <testsupport/Process.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <functional>

namespace classictest {

constexpr char kIv[] = "0f0e0d0c0b0a09080706050403020100";

inline bool waitFor(const std::function<bool()>& done, int ms = 30000) { return testsupport::spinUntil(done, ms); }

// The python peer: its port, the events it printed, commands to it.
class ClassicPeer {
public:
    explicit ClassicPeer(const QString& out, bool silent = false)
    {
        QStringList args = {QString::fromStdString(testsupport::sourceDir()) +
                                "/tests/peers/classic/fake_classic_baseunit.py",
                            "--out", out, "--iv", kIv};
        if (silent)
            args << "--silent";
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.start("/usr/bin/python3", args);
        waitFor([&] {
            read();
            return m_port != 0 || m_process.state() == QProcess::NotRunning;
        });
    }
    ~ClassicPeer()
    {
        command("quit");
        if (!m_process.waitForFinished(5000))
            m_process.kill();
        m_process.waitForFinished(5000);
    }
    quint16 port() const { return m_port; }
    QString address() const { return QStringLiteral("127.0.0.1:%1").arg(m_port); }
    void command(const QString& line)
    {
        m_process.write((line + "\n").toUtf8());
        m_process.waitForBytesWritten(1000);
    }
    void read()
    {
        m_buffer += m_process.readAllStandardOutput();
        int nl;
        while ((nl = m_buffer.indexOf('\n')) >= 0) {
            const QByteArray line = m_buffer.left(nl);
            m_buffer.remove(0, nl + 1);
            if (line.startsWith("PORT "))
                m_port = quint16(line.mid(5).toUInt());
            else if (line.startsWith("EVENT "))
                m_events << QJsonDocument::fromJson(line.mid(6)).object();
        }
    }
    // Events of a kind (and, when given, of a receiver index), in order.
    QList<QJsonObject> events(const QString& kind, int index = -1)
    {
        read();
        QList<QJsonObject> out;
        for (const QJsonObject& e : m_events)
            if (e["event"].toString() == kind && (index < 0 || e["index"].toInt() == index))
                out << e;
        return out;
    }
    bool waitForEvent(const QString& kind, int index = -1, int count = 1, int ms = 30000)
    {
        return waitFor([&] { return events(kind, index).size() >= count; }, ms);
    }
    QString errors() { return QString::fromUtf8(m_process.readAllStandardError()); }

private:
    QProcess m_process;
    QByteArray m_buffer;
    quint16 m_port = 0;
    QList<QJsonObject> m_events;
};

inline bool havePrograms()
{
    for (const char* program : {"ffprobe", "xdotool", "python3"})
        if (testsupport::findProgram(program).empty())
            return false;
    return testsupport::runProcess("/usr/bin/python3", {"-c", "import cryptography"}).exitCode == 0;
}

// Puts the desktop functions back to their defaults when a test ends.
struct DesktopReset {
    ~DesktopReset() { edscommon::desktopinterface::setFunctions(edscommon::desktopinterface::Functions()); }
};

} // namespace classictest

#pragma once

// The python3 Button (tests/peers/button/button_device.py) on a simulated HID link, and a python3
// echo server on the loopback address that its network channels connect to.
#include <hid/hid.h>
#include <hid/hidapi_exports.h>

#include <testsupport/EventLoop.h>
#include <testsupport/Process.h>
#include <testsupport/TempDir.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

constexpr int kButtonReportLength = 4096;
constexpr uint16_t kButtonVendor = 0x2F4E;
constexpr uint16_t kGen2Product = 0x0102;
constexpr uint16_t kGen3Product = 0x0103;

// Accepts connections on 127.0.0.1 (port 0): prints "PORT n", then per connection "FIRST hex" of
// the descriptor message it begins with (2-byte length, text), and echoes every byte after it.
class EchoServer {
public:
    EchoServer()
    {
        static const char* script = R"(
import socket, sys, threading
s = socket.socket(); s.bind(('127.0.0.1', 0)); s.listen(8)
print('PORT %d' % s.getsockname()[1], flush=True)
def serve(c):
    head = b''
    while len(head) < 2:
        d = c.recv(2 - len(head))
        if not d: return
        head += d
    n = head[0] * 256 + head[1]
    body = b''
    while len(body) < n:
        d = c.recv(n - len(body))
        if not d: return
        body += d
    print('FIRST ' + (head + body).hex(), flush=True)
    while True:
        d = c.recv(65536)
        if not d: break
        c.sendall(d)
    c.close()
while True:
    c, _ = s.accept()
    threading.Thread(target=serve, args=(c,), daemon=True).start()
)";
        m_process.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromLatin1(script)});
        m_process.waitForStarted(20000);
        if (m_process.waitForReadyRead(20000)) {
            const QByteArray line = m_process.readLine().trimmed();
            if (line.startsWith("PORT "))
                m_port = line.mid(5).toInt();
        }
    }
    ~EchoServer()
    {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    int port() const { return m_port; }
    // The FIRST lines so far.
    QStringList firsts()
    {
        m_output += m_process.readAllStandardOutput();
        QStringList out;
        for (const QByteArray& line : m_output.split('\n'))
            if (line.startsWith("FIRST "))
                out << QString::fromLatin1(line.mid(6).trimmed());
        return out;
    }

private:
    QProcess m_process;
    QByteArray m_output;
    int m_port = 0;
};

class ButtonDevice {
public:
    // Starts the model and registers its interface as the only simulated HID link.
    ButtonDevice(int echoPort, uint16_t productId = kGen3Product, const QStringList& extra = {})
    {
        m_socket = m_dir.file("button");
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.setStandardErrorFile(QString::fromStdString(m_dir.file("device.err")));
        QStringList args{QString::fromStdString(testsupport::sourceDir() + "/tests/peers/button/button_device.py"),
                         QString::fromStdString(m_socket),
                         QStringLiteral("--input-length"),
                         QString::number(kButtonReportLength),
                         QStringLiteral("--output-length"),
                         QString::number(kButtonReportLength),
                         QStringLiteral("--target"),
                         QStringLiteral("127.0.0.1:%1").arg(echoPort)};
        args << extra;
        m_process.start(QStringLiteral("/usr/bin/python3"), args);
        m_started = m_process.waitForStarted(20000) && m_process.waitForReadyRead(20000) &&
                    m_process.readLine().trimmed() == "READY";
        rawhid::SimulatedHidLink link;
        link.path = m_socket;
        link.vendorId = kButtonVendor;
        link.productId = productId;
        link.inputReportLength = kButtonReportLength;
        link.outputReportLength = kButtonReportLength;
        hid::setExportedBackEndFactory([link] { return hid::make_simulated_hid({link}); });
        hid_exit();
    }
    ~ButtonDevice()
    {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(3000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
        hid::setExportedBackEndFactory(nullptr);
        hid_exit();
    }
    bool started() const { return m_started; }
    QString path() const { return QString::fromStdString(m_socket); }
    void command(const QByteArray& line) { m_process.write(line + "\n"); }

    // Every event line so far, oldest first.
    std::vector<QJsonObject> events()
    {
        m_buffer += m_process.readAllStandardOutput();
        int end;
        while ((end = m_buffer.indexOf('\n')) >= 0) {
            const QByteArray line = m_buffer.left(end).trimmed();
            m_buffer.remove(0, end + 1);
            if (line.startsWith('{'))
                m_events.push_back(QJsonDocument::fromJson(line).object());
        }
        return m_events;
    }
    // The control messages the model received: "cc:payloadhex" each, with "s" appended when sealed.
    std::vector<std::string> controls()
    {
        std::vector<std::string> out;
        for (const QJsonObject& e : events())
            if (e.value("event").toString() == "control")
                out.push_back(QString::number(e.value("command").toInt()).toStdString() + ":" +
                              e.value("payload").toString().toStdString() +
                              (e.value("sealed").toBool() ? "s" : ""));
        return out;
    }
    std::vector<QJsonObject> eventsOf(const char* kind)
    {
        std::vector<QJsonObject> out;
        for (const QJsonObject& e : events())
            if (e.value("event").toString() == QLatin1String(kind))
                out.push_back(e);
        return out;
    }
    bool waitForControl(const std::string& entry, int timeoutMs = 20000)
    {
        return testsupport::spinUntil(
            [&] {
                const auto all = controls();
                return std::find(all.begin(), all.end(), entry) != all.end();
            },
            timeoutMs);
    }
    std::string errors() { return testsupport::readFile(m_dir.file("device.err")); }

private:
    testsupport::TempDir m_dir;
    std::string m_socket;
    QProcess m_process;
    bool m_started = false;
    QByteArray m_buffer;
    std::vector<QJsonObject> m_events;
};

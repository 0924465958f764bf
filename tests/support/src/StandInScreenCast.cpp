/*
 * Plays both ends of a screen cast for a test: a GStreamer pipeline offers a solid colour as a
 * PipeWire node, and a Python script acts as the portal that hands out that node. startProducer
 * has to succeed before startPortal, which passes the node id on. Everything the portal prints
 * gathers in m_said, which startPortal, said and waitSaid all add to and search.
 */
#include "testsupport/StandInScreenCast.h"

#include "testsupport/PipeWireNodes.h"
#include "testsupport/Process.h"

#include <chrono>
#include <thread>

#include <signal.h>

namespace testsupport {

namespace {

void endProcess(QProcess& process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(10000))
        process.kill();
}

} // namespace

StandInScreenCast::~StandInScreenCast()
{
    // A stopped process acts on SIGTERM only once it is continued; without this, ending a hung
    // portal would take the full 10 s and then a kill.
    hang(false);
    endProcess(m_portal);
    endProcess(m_producer);
}

void StandInScreenCast::hang(bool hung)
{
    // A process that is not running has the id 0, and kill with 0 would signal the test's own
    // process group.
    if (hung == m_hung || m_portal.state() == QProcess::NotRunning)
        return;
    ::kill(static_cast<pid_t>(m_portal.processId()), hung ? SIGSTOP : SIGCONT);
    m_hung = hung;
}

void StandInScreenCast::stopProducer()
{
    endProcess(m_producer);
}

bool StandInScreenCast::startProducer(const QString& nodeName, uint32_t colour, int width, int height, QString* error,
                                      const QString& properties)
{
    // The colour is padded to eight hex digits: 0xFF0000 becomes 0x00ff0000.
    m_producer.start(QStringLiteral("gst-launch-1.0"),
                     {QStringLiteral("-q"), QStringLiteral("videotestsrc"), QStringLiteral("pattern=solid-color"),
                      QStringLiteral("foreground-color=0x%1").arg(colour, 8, 16, QLatin1Char('0')), QStringLiteral("!"),
                      QStringLiteral("video/x-raw,format=BGRx,width=%1,height=%2,framerate=10/1").arg(width).arg(height),
                      QStringLiteral("!"), QStringLiteral("pipewiresink"), QStringLiteral("mode=provide"),
                      QStringLiteral("stream-properties=props,node.name=%1%2")
                          .arg(nodeName, properties.isEmpty() ? QString() : QLatin1Char(',') + properties)});
    if (!m_producer.waitForStarted(20000)) {
        *error = QStringLiteral("gst-launch-1.0 did not start");
        return false;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // The node shows up in the graph some time after the program starts, so it is looked up every
    // 100 ms; 0 stands for not found yet.
    while ((m_node = pipeWireNodeNamed(nodeName)) == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (m_node == 0)
        *error = QStringLiteral("the producer's node never showed");
    return m_node != 0;
}

bool StandInScreenCast::startPortal(const QString& size, const QStringList& extra, QString* error,
                                    const QString& remote)
{
    m_portal.setProcessChannelMode(QProcess::SeparateChannels);
    m_portal.start(QStringLiteral("/usr/bin/python3"),
                   QStringList{QString::fromStdString(sourceDir()) +
                                   QStringLiteral("/tests/peers/screencastportal/screencast_portal.py"),
                               QStringLiteral("--node"), QString::number(m_node), QStringLiteral("--remote"),
                               remote.isEmpty() ? qEnvironmentVariable("XDG_RUNTIME_DIR") + QStringLiteral("/pipewire-0")
                                                : remote,
                               QStringLiteral("--size"), size} +
                       extra);
    if (!m_portal.waitForStarted(20000)) {
        *error = QStringLiteral("the stand-in portal did not start");
        return false;
    }
    // Ends with the address marker, or without it when the portal exits or stays silent for 30 s;
    // its error output then becomes the error text.
    while (!m_said.contains(QStringLiteral("ADDRESS ")) && m_portal.waitForReadyRead(30000))
        m_said += QString::fromUtf8(m_portal.readAllStandardOutput());
    const int at = m_said.indexOf(QStringLiteral("ADDRESS "));
    if (at < 0) {
        *error = QString::fromUtf8(m_portal.readAllStandardError());
        return false;
    }
    // Skips the 8 characters of the marker and takes the rest of that line: "ADDRESS abc\nmore"
    // gives "abc".
    m_address = m_said.mid(at + 8).section(QLatin1Char('\n'), 0, 0).trimmed();
    return true;
}

// Returns everything said since the start, not just what is new; waitMs limits the wait for more.
QString StandInScreenCast::said(int waitMs)
{
    m_portal.waitForReadyRead(waitMs);
    m_said += QString::fromUtf8(m_portal.readAllStandardOutput());
    return m_said;
}

// Text said before the call counts too, and there is one look even with a timeout of 0.
bool StandInScreenCast::waitSaid(const QString& text, int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!said(100).contains(text))
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
    return true;
}

} // namespace testsupport

/*
 * Runs a D-Bus daemon and a scripted helper as child processes for the length of a test, and ends
 * them in the destructors. The helper is driven by lines: a command goes to its standard input and
 * a reply is awaited on its standard output. The waits for replies go through pumpUntil(), which
 * keeps the Qt event loop turning so that D-Bus signals are delivered meanwhile. Create the bus
 * first, since its address is an argument of the helper.
 */
#pragma once

// A private D-Bus daemon for one test, and the fake system services of
// platform/power/tests/fake_system_services.py on it. Never the machine's buses.
#include "testsupport/Process.h"
#include "testsupport/TempDir.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QElapsedTimer>
#include <QProcess>
#include <QUuid>

namespace powertest {

// The condition is tested before the clock, so one that already holds returns true without
// processing events, even with a timeout of 0.
inline bool pumpUntil(const std::function<bool()>& done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        // The 10 ms limit on one pass brings control back to the condition and the clock even
        // under a steady flow of events.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

class PrivateBus {
public:
    PrivateBus()
    {
        // With --nofork the daemon stays the direct child that kill() reaches, and --print-address
        // writes the address it chose to standard output, where it is read below.
        m_daemon.start(QStringLiteral("dbus-daemon"),
                       {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address"),
                        QStringLiteral("--address=unix:dir=") + QString::fromStdString(m_dir.path())});
        if (!m_daemon.waitForStarted(5000))
            return;
        QElapsedTimer clock;
        clock.start();
        // Waits for a complete line, in steps of 100 ms, as the address could arrive in pieces.
        // After about 5 seconds without one the address stays empty.
        while (!m_daemon.canReadLine() && clock.elapsed() < 5000)
            m_daemon.waitForReadyRead(100);
        m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
        // Qt keeps connections by name for the whole process, so each bus needs a name of its own.
        m_name = QStringLiteral("test-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    }
    ~PrivateBus()
    {
        if (!m_name.isEmpty())
            QDBusConnection::disconnectFromBus(m_name);
        m_daemon.kill();
        m_daemon.waitForFinished(3000);
    }
    const QString& address() const { return m_address; }
    // Later calls find the connection already open under this name and return that one.
    QDBusConnection connection() const { return QDBusConnection::connectToBus(m_address, m_name); }

private:
    // Declared before the process, so it is destroyed after it and outlives the daemon whose
    // socket lies in this folder.
    testsupport::TempDir m_dir;
    QProcess m_daemon;
    QString m_address;
    QString m_name;
};

// The fake logind and UPower; send() writes one command and waits for its "OK".
class FakeServices {
public:
    explicit FakeServices(const QString& busAddress)
    {
        // Keeps error output, such as a Python traceback, out of the lines matched as replies.
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.start(QStringLiteral("/usr/bin/python3"),
                        {QString::fromStdString(testsupport::sourceDir()) +
                             QStringLiteral("/platform/power/tests/fake_system_services.py"),
                         busAddress});
        ready = waitFor(QStringLiteral("READY"), 10000);
    }
    ~FakeServices()
    {
        m_process.write("quit\n");
        // The helper gets 2 seconds to end by itself before it is killed; the second wait collects
        // a killed process.
        if (!m_process.waitForFinished(2000))
            m_process.kill();
        m_process.waitForFinished(2000);
    }
    bool send(const QString& command)
    {
        m_process.write((command + QLatin1Char('\n')).toUtf8());
        return waitFor(QStringLiteral("OK ") + command, 5000);
    }
    // Waits (pumping the Qt loop) until the fake printed the line.
    bool waitFor(const QString& line, int timeoutMs)
    {
        return pumpUntil(
            [&] {
                // Takes complete lines only, so half a reply stays buffered until its newline
                // comes. Trimming removes that newline, as the match below is on the whole line.
                while (m_process.canReadLine())
                    m_lines << QString::fromUtf8(m_process.readLine()).trimmed();
                return m_lines.contains(line);
            },
            timeoutMs);
    }
    QStringList lines()
    {
        while (m_process.canReadLine())
            m_lines << QString::fromUtf8(m_process.readLine()).trimmed();
        return m_lines;
    }
    bool ready = false;

private:
    QProcess m_process;
    QStringList m_lines;
};

} // namespace powertest

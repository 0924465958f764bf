#pragma once
#include "testsupport/EventLoop.h"

// A peer program for the tests (openssl s_server, python3 scripts) run through QProcess, so the
// Qt event loop keeps running while the test waits for it. No shell; loopback peers only.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QThread>

#include <functional>

namespace connectiontest {

// Runs the event loop until the predicate holds or the time is up; the result of the predicate.
inline bool spinUntil(const std::function<bool()>& done, int timeoutMs)
{
    return testsupport::spinUntil(done, timeoutMs);
}

inline void spinFor(int ms)
{
    spinUntil([] { return false; }, ms);
}

inline QString sourcePath(const QString& relative)
{
    return QString::fromLocal8Bit(qgetenv("LUMA_SOURCE_DIR")) + QLatin1Char('/') + relative;
}

class PeerProcess {
public:
    PeerProcess(const QString& program, const QStringList& arguments)
    {
        m_process.setProgram(program);
        m_process.setArguments(arguments);
        m_process.setWorkingDirectory(sourcePath(QStringLiteral("tests/pki")));
        m_process.start();
        m_process.waitForStarted(5000);
    }
    ~PeerProcess()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(3000);
        }
    }

    // Waits for "<prefix><port>" in the peer's output (openssl: "ACCEPT 127.0.0.1:", python: "PORT ").
    quint16 waitForPort(const QString& pattern, int timeoutMs = 10000)
    {
        const QRegularExpression re(pattern);
        quint16 port = 0;
        spinUntil(
            [&] {
                collect();
                const auto match = re.match(m_output);
                if (match.hasMatch())
                    port = quint16(match.captured(1).toUInt());
                return port != 0 || m_process.state() == QProcess::NotRunning;
            },
            timeoutMs);
        return port;
    }

    bool waitForOutput(const QString& text, int timeoutMs)
    {
        return spinUntil(
            [&] {
                collect();
                return m_output.contains(text);
            },
            timeoutMs);
    }

    bool waitForExit(int timeoutMs)
    {
        const bool ended = spinUntil([&] { return m_process.state() == QProcess::NotRunning; }, timeoutMs);
        collect();
        return ended;
    }

    void write(const QByteArray& bytes) { m_process.write(bytes); }
    QString output()
    {
        collect();
        return m_output;
    }
    QString errors()
    {
        collect();
        return m_errors;
    }
    QProcess& process() { return m_process; }

private:
    void collect()
    {
        // Peers echo binary data: Qt 5 would cut the text at the first zero byte.
        m_output += QString::fromLatin1(m_process.readAllStandardOutput().replace('\0', ' '));
        m_errors += QString::fromLatin1(m_process.readAllStandardError().replace('\0', ' '));
    }

    QProcess m_process;
    QString m_output;
    QString m_errors;
};

} // namespace connectiontest

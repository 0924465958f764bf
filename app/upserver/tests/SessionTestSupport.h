#pragma once
#include "testsupport/EventLoop.h"
// Helpers of the tests that run a session against the in-process test Base Unit: the event-loop
// waits, the test CA the session trusts, and a capture of every log line of the process.
#include "testsupport/Process.h"

#include <lol/LogHandler.h>
#include <lol/lol.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QThread>

#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace sessiontest {

// Runs the test thread's event loop until `done` or the time is up; false on time-out.
inline bool spinUntil(const std::function<bool()>& done, int timeoutMs)
{
    return testsupport::spinUntil(done, timeoutMs);
}

inline void spinFor(int ms)
{
    spinUntil([] { return false; }, ms);
}

inline QByteArray testCa()
{
    QFile file(QString::fromStdString(testsupport::sourceDir() + "/tests/pki/ca.pem"));
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// Every log line of the process (debug level on), for the cases that check one.
struct LogText : lol::LogHandler {
    static std::mutex& mutex()
    {
        // Never destroyed, like the handler itself: threads may still log while the process exits.
        static auto* m = new std::mutex;
        return *m;
    }
    static std::string& text()
    {
        static auto* t = new std::string;
        return *t;
    }
    void write(int, const std::string& message, const lol::TimePoint&) override
    {
        std::lock_guard<std::mutex> lock(mutex());
        text() += message + "\n";
    }
    static void install()
    {
        static const bool done = [] {
            lol::setMaxLogLevel(lol::Debug);
            lol::addGlobalHandler(std::make_unique<LogText>());
            return true;
        }();
        (void)done;
    }
    // Installs the capture if needed and starts it afresh.
    static void reset()
    {
        install();
        std::lock_guard<std::mutex> lock(mutex());
        text().clear();
    }
    static std::string all()
    {
        std::lock_guard<std::mutex> lock(mutex());
        return text();
    }
    static bool contains(const std::string& part)
    {
        std::lock_guard<std::mutex> lock(mutex());
        return text().find(part) != std::string::npos;
    }
};

} // namespace sessiontest

#pragma once

#include <QElapsedTimer>
#include <QObject>

#include <unifiedprotocol/Platform.h>

#include <map>
#include <string>

// The protocol library's platform on Qt: Qt timers on this object, a monotonic clock from
// construction, logging to the calling thread's logger. Serves one protocol or stream object and
// lives in its thread: timers are started, killed and delivered there, so the map needs no lock.
class MyPlatform : public QObject, public unifiedprotocol::Platform {
    Q_OBJECT
public:
    MyPlatform();
    ~MyPlatform() override;

    // -1 for a timeout above the largest Qt interval (2147483647 ms).
    int registerTimer(unifiedprotocol::PlatformEventListener* listener, int64_t timeoutMs, void* context,
                      bool singleShot) override;
    void unregisterTimer(int timerId) override;
    int64_t elapsedMilliseconds() override;
    void log(int level, const char* format, ...) override __attribute__((format(printf, 3, 4)));
    std::string createGuid() override;
    std::string currentDateTime() override;
    std::string operatingSystem() override;

    const std::string& logPrefix() const { return m_logPrefix; }
    int timerCount() const { return int(m_timers.size()); }

protected:
    void timerEvent(QTimerEvent* event) override;
    // Written at Info whatever the level, as "[<level name>]\t <prefix><text>".
    virtual void logMessage(int level, std::string message);

private:
    struct TimerEntry {
        unifiedprotocol::PlatformEventListener* listener;
        bool singleShot;
        void* context;
    };

    std::map<int, TimerEntry> m_timers;
    QElapsedTimer m_clock;
    std::string m_logPrefix;
};

/*
 * Maps the protocol library's timers, clock, ids and logging onto Qt. A timer is known by its Qt
 * id: registerTimer() files the listener and context under it, timerEvent() looks them up and
 * calls the listener, and unregisterTimer() kills the timer and drops the entry. Log text is
 * formatted, given this object's prefix and handed to the virtual logMessage().
 */
#include "connection/MyPlatform.h"

#include <lol/lol.h>

#include <QDateTime>
#include <QHash>
#include <QTimerEvent>
#include <QUuid>

#include <cstdarg>
#include <cstdio>
#include <vector>

MyPlatform::MyPlatform()
{
    m_clock.start();
    const uint tag = qHash(QString::fromStdString(createGuid()), 0);
    m_logPrefix = QStringLiteral("[%1] ").arg(tag).toStdString();
}

// Each unregisterTimer() call erases the entry it is given, so the loop ends with an empty map.
MyPlatform::~MyPlatform()
{
    // No callback may reach a listener once the platform is gone.
    while (!m_timers.empty())
        unregisterTimer(m_timers.begin()->first);
}

int MyPlatform::registerTimer(unifiedprotocol::PlatformEventListener* listener, int64_t timeoutMs, void* context,
                              bool singleShot)
{
    if (timeoutMs > 2147483647LL) {
        LOL_ERROR << "[MyPlatform::registerTimer] Timer cannot be started, timeout value is to high!";
        return -1;
    }
    // A negative timeout becomes 0, which Qt delivers as soon as the event loop gets to it. The
    // range check above keeps the cast to int from truncating.
    const int id = startTimer(int(timeoutMs < 0 ? 0 : timeoutMs));
    if (id <= 0)
        return -1;
    m_timers[id] = TimerEntry{listener, singleShot, context};
    return id;
}

void MyPlatform::unregisterTimer(int timerId)
{
    const auto it = m_timers.find(timerId);
    if (it == m_timers.end()) {
        log(unifiedprotocol::LOG_DEBUG, "[ERROR][MyPlatform::unregisterTimer] Unknown timer ID %d\n", timerId);
        return;
    }
    killTimer(timerId);
    m_timers.erase(it);
}

void MyPlatform::timerEvent(QTimerEvent* event)
{
    const int id = event->timerId();
    const auto it = m_timers.find(id);
    if (it == m_timers.end()) {
        log(unifiedprotocol::LOG_DEBUG, "[ERROR][MyPlatform::timerEvent] Unknown timer ID %d\n", id);
        return;
    }
    // A copy: the listener may unregister this timer or register others from its callback.
    const TimerEntry entry = it->second;
    // A single-shot entry goes before the callback runs: Qt may reuse the freed id for a timer the
    // listener registers there, and erasing afterwards would drop that new entry.
    if (entry.singleShot) {
        killTimer(id);
        m_timers.erase(it);
    }
    if (entry.listener)
        entry.listener->timerEvent(id, entry.context);
}

int64_t MyPlatform::elapsedMilliseconds() { return m_clock.elapsed(); }

void MyPlatform::log(int level, const char* format, ...)
{
    std::vector<char> buffer(1000, '\0');
    for (;;) {
        // vsnprintf consumes the argument list, so each attempt has to start it again.
        va_list arguments;
        va_start(arguments, format);
        const int needed = std::vsnprintf(buffer.data(), buffer.size(), format, arguments);
        va_end(arguments);
        if (needed >= 0 && size_t(needed) < buffer.size())
            break;
        // The returned length excludes the terminating zero, hence the extra byte: a text of 1500
        // characters fails with 1000 bytes, gets 1501 and fits on the second pass.
        buffer.assign(needed < 0 ? buffer.size() * 2 : size_t(needed) + 1, '\0');
        if (buffer.size() > (1u << 24))
            break; // a text this long is not a log line; log what fits
    }
    logMessage(level, m_logPrefix + std::string(buffer.data()));
}

void MyPlatform::logMessage(int level, std::string message)
{
    static const char* const names[] = {"info", "debug", "warn", "error"};
    // A level outside 0 to 3 is logged with an empty name instead of indexing past the table.
    const char* name = level >= 0 && level < 4 ? names[level] : "";
    LOL_INFO << "[" << name << "]\t " << message;
}

std::string MyPlatform::createGuid() { return QUuid::createUuid().toString(QUuid::WithBraces).toStdString(); }

std::string MyPlatform::currentDateTime()
{
    return QDateTime::currentDateTime().toString(Qt::ISODate).toUtf8().toStdString();
}

std::string MyPlatform::operatingSystem() { return "Windows"; }

#pragma once

#include <mutex>
#include <string>

// The mutex every lock of the Button link uses; the name is for diagnostics only. Nothing in the
// link locks the same mutex twice on one thread. Lock order: multiplexing-layer input lock, output
// lock, channel lock, buffer lock.
class LinkMutex {
public:
    explicit LinkMutex(const char* name = nullptr) : m_name(name ? name : "") {}
    LinkMutex(const LinkMutex&) = delete;
    LinkMutex& operator=(const LinkMutex&) = delete;

    void lock() { m_mutex.lock(); }
    void unlock() { m_mutex.unlock(); }
    const std::string& name() const { return m_name; }

private:
    std::mutex m_mutex;
    std::string m_name;
};

class LinkMutexLocker {
public:
    explicit LinkMutexLocker(LinkMutex& mutex) : m_mutex(mutex) { m_mutex.lock(); }
    ~LinkMutexLocker() { m_mutex.unlock(); }
    LinkMutexLocker(const LinkMutexLocker&) = delete;
    LinkMutexLocker& operator=(const LinkMutexLocker&) = delete;

private:
    LinkMutex& m_mutex;
};

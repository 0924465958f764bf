#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

namespace platform::screencast {

// Gives up screen casts' starts from any thread: what a start waits for (the desktop's dialog, the
// desktop's first answer, another capture's start) ends at once, and the desktop's dialog closes. Once
// cancelled a token stays cancelled: a start given it later ends at once, before asking the desktop.
// Threads: every member may be called from any thread; a listener runs on the thread that cancels,
// outside the token's lock, so it may take locks of its own (never one held while calling listen,
// forget or cancel of this token).
class StartCancel {
public:
    StartCancel() = default;
    ~StartCancel();
    StartCancel(const StartCancel&) = delete;
    StartCancel& operator=(const StartCancel&) = delete;

    void cancel();
    bool cancelled() const;

    // `listener` runs once when the token is cancelled (at once, on this thread, when it already is);
    // forget(id) drops it. A listener holds what it touches (shared): it may still run while forget
    // is called on another thread.
    uint64_t listen(std::function<void()> listener);
    void forget(uint64_t id);

    // A token cancelled when either of these is (either may be null), or by its own cancel().
    static std::shared_ptr<StartCancel> either(const std::shared_ptr<StartCancel>& a,
                                               const std::shared_ptr<StartCancel>& b);

private:
    mutable std::mutex m_mutex;
    bool m_cancelled = false;
    uint64_t m_next = 0;
    std::map<uint64_t, std::function<void()>> m_listeners;
    // What either() made this token follow: forgotten when it goes.
    std::shared_ptr<StartCancel> m_followedA, m_followedB;
    uint64_t m_followIdA = 0, m_followIdB = 0;
};

} // namespace platform::screencast

/*
 * A one-way cancel flag that calls its listeners when it is set, and that can follow two other
 * tokens. Listeners are kept by id under the mutex but run outside it, on the thread that cancels,
 * or inside listen() when the token is already cancelled. A following token owns its sources,
 * while they reach it only weakly, so no ownership cycle forms.
 */
#include "screencast/StartCancel.h"

#include <vector>

namespace platform::screencast {

StartCancel::~StartCancel()
{
    if (m_followedA)
        m_followedA->forget(m_followIdA);
    if (m_followedB)
        m_followedB->forget(m_followIdB);
}

void StartCancel::cancel()
{
    std::map<uint64_t, std::function<void()>> listeners;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_cancelled)
            return;
        m_cancelled = true;
        // Emptied under the lock and called after it, so a listener can call back into this token
        // without deadlocking.
        listeners.swap(m_listeners);
    }
    for (auto& entry : listeners)
        entry.second();
}

bool StartCancel::cancelled() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_cancelled;
}

uint64_t StartCancel::listen(std::function<void()> listener)
{
    uint64_t id = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        id = ++m_next;
        if (!m_cancelled) {
            m_listeners.emplace(id, std::move(listener));
            return id;
        }
    }
    listener();
    return id;
}

void StartCancel::forget(uint64_t id)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // An unknown id is ignored; a listener cancel() has already taken out still runs.
    m_listeners.erase(id);
}

std::shared_ptr<StartCancel> StartCancel::either(const std::shared_ptr<StartCancel>& a,
                                                 const std::shared_ptr<StartCancel>& b)
{
    auto token = std::make_shared<StartCancel>();
    const std::weak_ptr<StartCancel> weak = token;
    const auto follow = [&weak](const std::shared_ptr<StartCancel>& followed, uint64_t* id) {
        if (followed)
            *id = followed->listen([weak] {
                if (const std::shared_ptr<StartCancel> alive = weak.lock())
                    alive->cancel();
            });
    };
    // Set before listening: a followed token already cancelled cancels this one at once.
    token->m_followedA = a;
    token->m_followedB = b;
    follow(a, &token->m_followIdA);
    follow(b, &token->m_followIdB);
    return token;
}

} // namespace platform::screencast

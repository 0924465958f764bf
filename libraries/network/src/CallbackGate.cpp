#include "network/CallbackGate.h"

#include <algorithm>
#include <vector>

namespace network {

namespace {
// Gates whose passes the current thread holds, innermost last.
thread_local std::vector<const CallbackGate*> t_passes;
} // namespace

bool CallbackGate::enter()
{
    // Counting before looking at the flag (both sequentially consistent): either close() sees this
    // pass and waits for it, or this pass sees the gate closed.
    m_inFlight.fetch_add(1);
    if (m_closed) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_inFlight.fetch_sub(1);
        m_left.notify_all();
        return false;
    }
    t_passes.push_back(this);
    return true;
}

void CallbackGate::leave()
{
    const auto own = std::find(t_passes.rbegin(), t_passes.rend(), this);
    if (own != t_passes.rend())
        t_passes.erase(std::next(own).base());
    std::lock_guard<std::mutex> lock(m_mutex);
    m_inFlight.fetch_sub(1);
    m_left.notify_all();
}

int CallbackGate::ownPasses() const
{
    return static_cast<int>(std::count(t_passes.begin(), t_passes.end(), this));
}

void CallbackGate::waitForPasses()
{
    const int own = ownPasses();
    std::unique_lock<std::mutex> lock(m_mutex);
    m_left.wait(lock, [&] { return m_inFlight.load() <= own; });
}

} // namespace network

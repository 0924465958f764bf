#include "threadsched/ScriptedThreadScheduler.h"

namespace threadsched {

ScriptedThreadScheduler::ScriptedThreadScheduler(int policyError, int affinityError)
    : m_policyError(policyError), m_affinityError(affinityError)
{
}

int ScriptedThreadScheduler::setPolicy(pthread_t thread, Policy policy, int priority)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_policyCalls.push_back({thread, policy, priority});
    return m_policyError;
}

int ScriptedThreadScheduler::setAffinity(pthread_t thread, const std::vector<uint32_t>& processors)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_affinityCalls.push_back({thread, processors});
    return m_affinityError;
}

void ScriptedThreadScheduler::setName(pthread_t /*thread*/, const std::string& name)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_names.push_back(name);
}

std::vector<ScriptedThreadScheduler::PolicyCall> ScriptedThreadScheduler::policyCalls() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_policyCalls;
}

std::vector<ScriptedThreadScheduler::AffinityCall> ScriptedThreadScheduler::affinityCalls() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_affinityCalls;
}

std::vector<std::string> ScriptedThreadScheduler::names() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_names;
}

} // namespace threadsched

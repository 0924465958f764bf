#pragma once

#include "threadsched/threadsched.h"

#include <mutex>

namespace threadsched {

// Stand-in that changes nothing in the system: records every call and answers with the
// error numbers a test scripts (0: success).
class ScriptedThreadScheduler : public ThreadScheduler {
public:
    struct PolicyCall {
        pthread_t thread;
        Policy policy;
        int priority;
    };
    struct AffinityCall {
        pthread_t thread;
        std::vector<uint32_t> processors;
    };

    ScriptedThreadScheduler(int policyError = 0, int affinityError = 0);

    int setPolicy(pthread_t thread, Policy policy, int priority) override;
    int setAffinity(pthread_t thread, const std::vector<uint32_t>& processors) override;
    void setName(pthread_t thread, const std::string& name) override;

    std::vector<PolicyCall> policyCalls() const;
    std::vector<AffinityCall> affinityCalls() const;
    std::vector<std::string> names() const;

private:
    mutable std::mutex m_mutex;
    const int m_policyError;
    const int m_affinityError;
    std::vector<PolicyCall> m_policyCalls;
    std::vector<AffinityCall> m_affinityCalls;
    std::vector<std::string> m_names;
};

} // namespace threadsched

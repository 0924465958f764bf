#pragma once

// A host of the engine as a test scripts it: reports devices and the fallback name to the
// selector, answers claims with full, partial or no grants, and reads the engine's model.

#include <bunita/src/bunita.h>
#include <bunita/src/bunita_factory.h>
#include <bunita/src/bunita_peripheral_interface.h>

#include <testsupport/WaitUntil.h>

#include <any>
#include <mutex>
#include <string>
#include <vector>

namespace bunitatest {

class ScriptedHost {
public:
    enum Grants { Full, Partial, None };

    ScriptedHost()
    {
        auto engine = bunita::BunitaFactory::getBunita();
        m_delegate = engine->addDelegate("Host");
        engine->subscribeParameter(
            m_delegate, bunita::kModelParameterAudioState,
            [this](const std::any& v) {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_states.push_back(std::any_cast<std::string>(v));
            },
            true);
        engine->subscribeSignal(m_delegate, bunita::kModelSignalInitAudioDevice, [this](const std::any& v) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_initRequests.push_back(std::any_cast<std::string>(v));
        });
    }
    ~ScriptedHost()
    {
        try {
            bunita::BunitaFactory::getBunita()->removeDelegate(m_delegate);
        } catch (const std::exception&) {
        }
    }

    void start(Grants grants = Full)
    {
        m_grants = grants;
        selector().start(
            [this](const bunita::peripheral::DeviceClaim& claim) {
                {
                    std::lock_guard<std::mutex> lock(m_mutex);
                    requests.push_back(claim);
                }
                // Answered at once, on the selector's thread, as a host that owns the devices would.
                if (m_grants == Full)
                    selector().onClaimGranted(claim);
                else if (m_grants == Partial)
                    selector().onClaimGranted({claim.cardIndex, {0, 1}});
            },
            [this](const bunita::peripheral::DeviceClaim& claim) {
                std::lock_guard<std::mutex> lock(m_mutex);
                releases.push_back(claim);
            });
    }
    static bunita::BunitaPeripheralInterface& selector() { return bunita::BunitaFactory::getPeripheralInterface(); }

    std::string state()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_states.empty() ? std::string() : m_states.back();
    }
    bool waitState(const std::string& s, std::chrono::milliseconds t = std::chrono::seconds(20))
    {
        return testsupport::waitUntil([&] { return state() == s; }, t);
    }
    size_t requestCount()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return requests.size();
    }
    size_t releaseCount()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return releases.size();
    }
    std::vector<std::string> initRequests()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_initRequests;
    }

    std::vector<bunita::peripheral::DeviceClaim> requests;
    std::vector<bunita::peripheral::DeviceClaim> releases;

private:
    std::mutex m_mutex;
    Grants m_grants = Full;
    uint32_t m_delegate = 0;
    std::vector<std::string> m_states;
    std::vector<std::string> m_initRequests;
};

} // namespace bunitatest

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
    // What the host saw; shared with the callbacks, which may run after the host object is gone
    // (the factory's stop hands the claim back).
    struct Record {
        std::mutex mutex;
        std::vector<bunita::peripheral::DeviceClaim> requests;
        std::vector<bunita::peripheral::DeviceClaim> releases;
        std::vector<std::string> states;
        std::vector<std::string> initRequests;
        Grants grants = Full;
        size_t releaseCount()
        {
            std::lock_guard<std::mutex> lock(mutex);
            return releases.size();
        }
    };

    ScriptedHost()
    {
        auto engine = bunita::BunitaFactory::getBunita();
        m_delegate = engine->addDelegate("Host");
        engine->subscribeParameter(
            m_delegate, bunita::kModelParameterAudioState,
            [r = m_record](const std::any& v) {
                std::lock_guard<std::mutex> lock(r->mutex);
                r->states.push_back(std::any_cast<std::string>(v));
            },
            true);
        engine->subscribeSignal(m_delegate, bunita::kModelSignalInitAudioDevice, [r = m_record](const std::any& v) {
            std::lock_guard<std::mutex> lock(r->mutex);
            r->initRequests.push_back(std::any_cast<std::string>(v));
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
        m_record->grants = grants;
        auto& peripheral = selector();
        selector().start(
            [r = m_record, &peripheral](const bunita::peripheral::DeviceClaim& claim) {
                Grants grants;
                {
                    std::lock_guard<std::mutex> lock(r->mutex);
                    r->requests.push_back(claim);
                    grants = r->grants;
                }
                // Answered at once, on the selector's thread, as a host that owns the devices would.
                if (grants == Full)
                    peripheral.onClaimGranted(claim);
                else if (grants == Partial)
                    peripheral.onClaimGranted({claim.cardIndex, {0, 1}});
            },
            [r = m_record](const bunita::peripheral::DeviceClaim& claim) {
                std::lock_guard<std::mutex> lock(r->mutex);
                r->releases.push_back(claim);
            });
    }
    std::shared_ptr<Record> record() const { return m_record; }
    static bunita::BunitaPeripheralInterface& selector() { return bunita::BunitaFactory::getPeripheralInterface(); }

    std::string state()
    {
        std::lock_guard<std::mutex> lock(m_record->mutex);
        return m_record->states.empty() ? std::string() : m_record->states.back();
    }
    bool waitState(const std::string& s, std::chrono::milliseconds t = std::chrono::seconds(20))
    {
        return testsupport::waitUntil([&] { return state() == s; }, t);
    }
    size_t requestCount()
    {
        std::lock_guard<std::mutex> lock(m_record->mutex);
        return m_record->requests.size();
    }
    size_t releaseCount() { return m_record->releaseCount(); }
    bunita::peripheral::DeviceClaim lastRequest()
    {
        std::lock_guard<std::mutex> lock(m_record->mutex);
        return m_record->requests.empty() ? bunita::peripheral::DeviceClaim() : m_record->requests.back();
    }
    std::vector<bunita::peripheral::DeviceClaim> releases()
    {
        std::lock_guard<std::mutex> lock(m_record->mutex);
        return m_record->releases;
    }
    std::vector<std::string> initRequests()
    {
        std::lock_guard<std::mutex> lock(m_record->mutex);
        return m_record->initRequests;
    }

private:
    std::shared_ptr<Record> m_record = std::make_shared<Record>();
    uint32_t m_delegate = 0;
};

} // namespace bunitatest

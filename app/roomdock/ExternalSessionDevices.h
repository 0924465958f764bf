#pragma once

#include "roomdock/SessionDevices.h"

#include <mutex>

namespace lpconference {

// Devices without a bus driver: plugging in and unplugging succeed at once, and the speakerphone
// is one registered from outside.
class ExternalSessionDevices : public SessionDevices {
public:
    bool plugInCamera() override { return true; }
    bool plugInAudio() override { return true; }
    bool unplugAll() override { return true; }
    bool isBusAvailable() override { return true; }
    void registerExternalSpeakerphone(std::shared_ptr<Speakerphone> speakerphone) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_speakerphone = std::move(speakerphone);
    }
    std::shared_ptr<Speakerphone> createSpeakerphone() override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_speakerphone;
    }

private:
    std::mutex m_mutex;
    std::shared_ptr<Speakerphone> m_speakerphone;
};

} // namespace lpconference

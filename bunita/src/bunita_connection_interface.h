#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace bunita {

// The connection side's view of the per-connection state: which remote client is active, and
// its microphone and HID values bound to the data model.
class BunitaConnectionInterface {
public:
    using Lock = std::unique_lock<std::recursive_mutex>;
    using InputReportCallback = std::function<void(uint32_t, uint64_t)>;
    using MicrophoneMuteCallback = std::function<void(uint32_t, bool)>;
    using ConnectionStatesCallback = std::function<void(uint32_t, uint32_t)>;

    // Owns the activity lock when it got it without waiting.
    virtual Lock tryLock() = 0;
    virtual ~BunitaConnectionInterface() = default;
    virtual bool announce(uint32_t id) = 0;
    virtual void release(uint32_t id) = 0;
    virtual void setLastAudioTime(uint32_t id, int64_t timeMs) = 0;
    virtual void setMicrophoneInUse(uint32_t id, bool inUse) = 0;
    virtual bool isMicrophoneInUse(uint32_t id) = 0;
    virtual void setOutputReport(uint32_t id, uint64_t report) = 0;
    virtual void setInputReportCallback(InputReportCallback callback) = 0;
    virtual void clearInputReportCallback() = 0;
    virtual void setMicrophoneMute(uint32_t id, bool mute) = 0;
    virtual void setMicrophoneMuteCallback(MicrophoneMuteCallback callback) = 0;
    virtual void clearMicrophoneMuteCallback() = 0;
    virtual void updateActiveConnection() = 0;
    virtual uint32_t getActiveConnection() = 0;
    virtual bool setActiveConnection(const std::string& address) = 0;
    virtual void setConnectionStatesCallback(ConnectionStatesCallback callback) = 0;
    virtual void clearConnectionStatesCallback() = 0;
};

} // namespace bunita

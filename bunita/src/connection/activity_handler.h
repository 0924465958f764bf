#pragma once

#include <bunita/src/generic/ms_clock.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace bunita::connection {

// The peer's IPv4 address in host byte order; 0 for none or for a text that is no IPv4 address.
uint32_t connectionIdFromAddress(const std::string& address);
// Dotted text, or "" on failure.
std::string addressFromConnectionId(uint32_t id);

struct ActivityRecord {
    uint32_t id = 0;
    int64_t creationMs = 0;
    uint32_t refCount = 0;
    int64_t lastAudioMs = -1;
    bool microphoneInUse = false;
    uint64_t outputReport = 0;
    bool microphoneMute = false;
    uint32_t reportedState = 1;
};

// Chooses the active connection among at most four announced ones: a connection is active
// while its microphone is in use or audio came from it within the last 1000 ms; the active one
// keeps its place while it stays active. No lock: the owner serialises every call.
class ActivityHandler {
public:
    enum State : int32_t { Probing = 0, Active = 1, ActiveProbing = 2 };
    using StatesCallback = std::function<void(uint32_t, uint32_t)>;
    static constexpr size_t c_maxConnections = 4;

    explicit ActivityHandler(MsClock clock = defaultMsClock());

    bool announce(uint32_t id);
    void release(uint32_t id);
    uint32_t getActiveConnection();
    bool setActiveConnection(const std::string& address);
    void notifyConnectionStates(const StatesCallback& callback);

    // std::invalid_argument "Connection doesn't exist : <address>" for an unknown id.
    uint64_t getOutputReport(uint32_t id);
    bool getMicrophoneMute(uint32_t id);
    bool isMicrophoneInUse(uint32_t id);
    void setMicrophoneMute(uint32_t id, bool mute);
    void setMicrophoneInUse(uint32_t id, bool inUse);
    void setLastAudioTime(uint32_t id, int64_t timeMs);
    // Stored only for an announced id.
    void setOutputReport(uint32_t id, uint64_t report);

    std::string describe(const ActivityRecord& record);
    State state() const { return m_state; }
    static const char* stateName(int32_t state);

private:
    void take(ActivityRecord& record, uint32_t id);
    ActivityRecord* find(uint32_t id);
    ActivityRecord& existing(uint32_t id);
    bool isActive(const ActivityRecord& record, int64_t now) const;
    uint32_t candidate(int64_t now);
    void update(int64_t now);

    State m_state = Probing;
    uint32_t m_activeId = 0;
    std::array<ActivityRecord, c_maxConnections> m_records;
    MsClock m_clock;
};

} // namespace bunita::connection

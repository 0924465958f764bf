#pragma once

#include <bunita/src/device_init_info.h>
#include <bunita/src/generic/ms_clock.h>

#include <cstdint>
#include <functional>
#include <mutex>
#include <set>
#include <vector>

namespace bunita::peripheral {

// A card index and USB interface numbers, asked for, granted or handed back.
struct DeviceClaim {
    int32_t cardIndex = -1;
    std::set<int32_t> interfaces;
    bool operator==(const DeviceClaim& o) const { return cardIndex == o.cardIndex && interfaces == o.interfaces; }
};

// Claims interfaces 0, 1 and 2 of each device of one pair from the host and hands them back: a
// passive state machine stepped by the device selector, which calls everything under its lock.
// Grants come back through onClaimGranted; a grant missing interfaces blocks new attempts until
// a device update shows them free (or owned by "bunita"); after 10000 ms without all grants
// the claim is given up and what was granted is released.
class DeviceClaimer {
public:
    enum State : int32_t { None = 0, Waiting = 1, Claim = 2, Granted = 3, Release = 4, Done = 5 };
    using ClaimCallback = std::function<void(const DeviceClaim&)>;

    explicit DeviceClaimer(MsClock clock = defaultMsClock());

    void setCallbacks(ClaimCallback requestClaim, ClaimCallback releaseClaim);
    void clearCallbacks();
    void claim(const DeviceInitInfo& pair);
    // True when the state did not change.
    bool step();
    void release(bool wait);
    void reset();
    void onClaimGranted(const DeviceClaim& grant);
    void onDeviceChanged(const DeviceInfo& device);

    State getState() const { return m_state; }
    bool isActive() const { return m_state != None; }
    bool inProgress() const { return m_state != None && m_state != Done; }
    bool isGranted();
    static const char* stateName(int32_t state);

private:
    void changeState(State state);
    bool firstStep();
    bool allClaimable();
    void stepWaiting();
    void stepClaim();
    void stepGranted();
    void stepRelease();

    ClaimCallback m_requestClaim;
    ClaimCallback m_releaseClaim;
    int64_t m_claimStartMs = -1;
    std::mutex m_mutex; // m_requested, m_granted
    std::vector<DeviceClaim> m_requested;
    std::vector<DeviceClaim> m_granted;
    DeviceInitInfo m_pair;
    State m_state = None;
    State m_lastState = None;
    bool m_blocked = false;
    bool m_releaseRequested = false;
    bool m_unchanged = true;
    MsClock m_clock;
};

} // namespace bunita::peripheral

#pragma once

#include <bunita/src/bunita_interface.h>
#include <bunita/src/bunita_peripheral_interface.h>
#include <bunita/src/generic/ms_clock.h>
#include <bunita/src/peripheral/device_claimer.h>

#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace bunita::peripheral {

// Decides which devices the engine opens: a speakerphone or the room dock's pair (claimed from
// the host first), or the configured fallback speaker while a stream is active and no room-dock
// device is present. Asks the engine through audiodevices.initDevice and
// audiodevices.hiddevice.initDevice and waits for the results (at most 10000 ms each; a missing
// answer counts as a failure, so stop always returns).
//
// Threads: its own thread "BunitaDevSelec" holds `lock` for each pass; the host's calls take
// `lock`; model callbacks (main task loop) only queue commands under `commandLock`.
class DeviceSelector : public BunitaPeripheralInterface {
public:
    enum State : int32_t {
        None = 0,
        Init = 1,
        OpenFallback = 2,
        ActiveFallback = 3,
        CloseFallback = 4,
        OpenRoomdock = 5,
        ActiveRoomdock = 6,
        CloseRoomdock = 7,
        Suspended = 8,
        InitiateRebind = 9,
    };
    static constexpr uint64_t c_answerTimeoutMs = 10000;

    DeviceSelector(BunitaInternalModelInterface& model, uint16_t numPeriods, MsClock clock = defaultMsClock());
    ~DeviceSelector() override;

    void start(ClaimCallback requestClaim, ClaimCallback releaseClaim) override;
    void stop() override;
    void onClaimGranted(const DeviceClaim& grant) override;
    void addDevice(const DeviceInfo& device) override;
    void removeDevice(const std::function<bool(const DeviceInfo&)>& predicate) override;
    void onDeviceUpdated(const DeviceInfo& device) override;
    void onPopulateDeviceList(const std::vector<DeviceInfo>& devices) override;
    void suspendAudioProcessing(bool suspend) override;
    void setFallbackAudioDevice(const std::string& name) override;
    DeviceInfo getPreferredDevice(DeviceType type) override;
    void setDeviceChangedCallback(std::function<void()> callback) override;
    void clearDeviceChangedCallback() override;
    DeviceInfo getActiveDevice(DeviceType type) override;
    void setFlexibleMeetingRoomMode(bool enabled) override;

    bool getFatalError(std::string& text);
    static std::string name() { return "DeviceSelector"; }
    static const char* stateName(int32_t state);
    State state();

private:
    void stopLocked(std::unique_lock<std::recursive_mutex>& held);
    void run();
    bool step();
    void queue(std::function<void()> command);
    void add(const DeviceInfo& info, bool sort);
    void sortDevices();
    void setState(State s);
    bool entered();
    bool anyStreamActive();
    bool contentOnly() const;
    DeviceInitInfo candidateRule();
    void refreshCandidate();
    void publishState(int32_t code);
    void sendInitDevice(const DeviceInitInfo& pair);
    void sendHidInitDevice(const DeviceInitInfo& pair);
    void checkAnswerTimeout();
    void callDeviceChanged();

    void stepInit();
    void stepOpenFallback();
    void stepActiveFallback();
    void stepCloseFallback();
    void stepOpenRoomdock();
    void stepActiveRoomdock();
    void stepCloseRoomdock();
    bool stepSuspended();

    std::recursive_mutex m_lock;
    std::function<void()> m_deviceChangedCallback;
    std::vector<std::shared_ptr<DeviceInfo>> m_devices;
    DeviceInitInfo m_candidate;
    DeviceInitInfo m_active;
    bool m_candidateOpened = true;
    std::unique_ptr<std::thread> m_thread;
    DeviceClaimer m_claimer;
    bool m_terminate = false;
    State m_state = None;
    State m_previousState = None;
    int32_t m_loggedState = None;
    int32_t m_loggedClaimState = 0;
    int64_t m_lastStreamActiveMs = -1;
    BunitaInternalModelInterface& m_model;
    uint32_t m_delegateId = 0;
    bool m_voiceStreamActive = false;
    bool m_contentStreamActive = false;
    bool m_microphoneStreamActive = false;
    bool m_streamActiveLogged = false;
    bool m_flexibleMeetingRoom = false;
    bool m_initResultReceived = false;
    bool m_initResultOk = false;
    bool m_hidInitResultReceived = false;
    int64_t m_initSentMs = -1;
    int64_t m_hidInitSentMs = -1;
    std::string m_fallbackDeviceName;
    std::string m_openedFallbackName;
    bool m_openFailed = false;
    bool m_suspended = false;
    bool m_runtimeErrorPending = false;
    bool m_mayIdle = true;
    std::recursive_mutex m_commandLock;
    std::list<std::function<void()>> m_commands;
    std::mutex m_exceptionLock;
    bool m_exceptionCaught = false;
    std::string m_exceptionText;
    uint16_t m_numPeriods;
    MsClock m_clock;
};

} // namespace bunita::peripheral

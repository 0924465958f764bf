/*
 * Declares the connection activity object whose calls may arrive from several threads. Connection
 * state sits behind m_activityLock, while the three callbacks have locks of their own, so
 * replacing one callback does not hold up the others.
 */
#pragma once

#include <bunita/src/bunita_connection_interface.h>
#include <bunita/src/connection/activity_handler.h>

#include <memory>
#include <mutex>

namespace zkt::frameworks::concurrency {
class TaskBase;
}

namespace bunita::connection {

// The engine's connection activity interface: the activity handler behind one recursive lock,
// with the active connection's microphone mute and in-use flags and HID reports bound to the
// data model through the engine's model interface (reached through the factory).
class BunitaConnection : public BunitaConnectionInterface {
public:
    explicit BunitaConnection(MsClock clock = defaultMsClock());
    ~BunitaConnection() override;
    BunitaConnection(const BunitaConnection&) = delete;
    BunitaConnection& operator=(const BunitaConnection&) = delete;

    Lock tryLock() override;
    bool announce(uint32_t id) override;
    void release(uint32_t id) override;
    void setLastAudioTime(uint32_t id, int64_t timeMs) override;
    void setMicrophoneInUse(uint32_t id, bool inUse) override;
    bool isMicrophoneInUse(uint32_t id) override;
    void setOutputReport(uint32_t id, uint64_t report) override;
    void setInputReportCallback(InputReportCallback callback) override;
    void clearInputReportCallback() override;
    void setMicrophoneMute(uint32_t id, bool mute) override;
    void setMicrophoneMuteCallback(MicrophoneMuteCallback callback) override;
    void clearMicrophoneMuteCallback() override;
    void updateActiveConnection() override;
    uint32_t getActiveConnection() override;
    bool setActiveConnection(const std::string& address) override;
    void setConnectionStatesCallback(ConnectionStatesCallback callback) override;
    void clearConnectionStatesCallback() override;

private:
    void publishInUse();

    InputReportCallback m_inputReportCallback;
    MicrophoneMuteCallback m_microphoneMuteCallback;
    ConnectionStatesCallback m_connectionStatesCallback;
    // Kept after the callback is cleared, so a non-null pointer does not mean the task is still in
    // the loop.
    std::shared_ptr<zkt::frameworks::concurrency::TaskBase> m_notificationTask;
    ActivityHandler m_activityHandler;
    // Recursive because locked methods call each other, as setOutputReport does with
    // getActiveConnection, and because a holder of tryLock's result calls further methods.
    std::recursive_mutex m_activityLock;
    std::recursive_mutex m_muteCallbackLock;
    std::recursive_mutex m_inputReportCallbackLock;
    std::recursive_mutex m_taskLock;
    // The one delegate under which both model subscriptions are made.
    uint32_t m_delegateId = 0;
    // The last active id whose state was published, which can trail the handler's until
    // updateActiveConnection runs; 0 means none.
    uint32_t m_lastActiveConnectionId = 0;
};

} // namespace bunita::connection

/*
 * Tracks which connection is active and mirrors its microphone flags and output reports into the
 * data model, while model changes travel back to registered callbacks. Updates go to the activity
 * handler under m_activityLock, and those that concern the active connection are then published.
 * updateActiveConnection detects a switch by comparing with m_lastActiveConnectionId and
 * republishes the new connection's stored state; getActiveConnection goes through it, so merely
 * asking can publish. A timed task on the main loop reports connection states to a callback, and
 * destruction detaches both the model delegate and that task.
 */
#include <bunita/src/connection/bunita_connection.h>

#include <bunita/src/bunita_factory.h>
#include <bunita/src/bunita_interface.h>

#include <zkt/libconcurrency/task_function.h>
#include <zkt/libconcurrency/timed_task.h>

namespace bunita::connection {

using zkt::frameworks::concurrency::TaskFunction;
using zkt::frameworks::concurrency::TimedTask;

namespace {
BunitaInternalModelInterface& model() { return BunitaFactory::getInternalModelInterface(); }
} // namespace

BunitaConnection::BunitaConnection(MsClock clock) : m_activityHandler(std::move(clock))
{
    m_delegateId = model().addDelegate("BunitaConnection");
}

BunitaConnection::~BunitaConnection()
{
    // Two separate try blocks: a failure to remove the delegate must not skip the removal of the
    // timed task, whose function captures this.
    try {
        model().removeDelegate(m_delegateId);
    } catch (const std::exception&) {
    }
    try {
        clearConnectionStatesCallback();
    } catch (const std::exception&) {
    }
}

// The returned lock may not own the mutex, so callers have to test owns_lock(). As the mutex is
// recursive, an owner can go on calling the other methods from the same thread.
BunitaConnectionInterface::Lock BunitaConnection::tryLock() { return Lock(m_activityLock, std::try_to_lock); }

bool BunitaConnection::announce(uint32_t id)
{
    std::lock_guard<std::recursive_mutex> lock(m_activityLock);
    return m_activityHandler.announce(id);
}

void BunitaConnection::release(uint32_t id)
{
    std::lock_guard<std::recursive_mutex> lock(m_activityLock);
    m_activityHandler.release(id);
}

void BunitaConnection::setLastAudioTime(uint32_t id, int64_t timeMs)
{
    std::lock_guard<std::recursive_mutex> lock(m_activityLock);
    m_activityHandler.setLastAudioTime(id, timeMs);
}

// Expects m_activityLock to be held, as both callers do. It asks the handler directly because
// getActiveConnection can enter updateActiveConnection, which itself ends here. With no active
// connection (0) the flag is published as false.
void BunitaConnection::publishInUse()
{
    const uint32_t active = m_activityHandler.getActiveConnection();
    model().setModelValue(kModelParameterMicrophoneInUse, active != 0 && m_activityHandler.isMicrophoneInUse(active));
}

void BunitaConnection::setMicrophoneInUse(uint32_t id, bool inUse)
{
    std::lock_guard<std::recursive_mutex> lock(m_activityLock);
    m_activityHandler.setMicrophoneInUse(id, inUse);
    publishInUse();
}

bool BunitaConnection::isMicrophoneInUse(uint32_t id)
{
    std::lock_guard<std::recursive_mutex> lock(m_activityLock);
    return m_activityHandler.isMicrophoneInUse(id);
}

void BunitaConnection::setOutputReport(uint32_t id, uint64_t report)
{
    std::lock_guard<std::recursive_mutex> lock(m_activityLock);
    // Resolved before the report is stored: if this call discovers a switch, the older report is
    // replayed first and the new one is emitted once below. Stored first, the new report would go
    // out twice.
    const uint32_t active = getActiveConnection();
    m_activityHandler.setOutputReport(id, report);
    if (id == active)
        model().emitModelSignal(kModelSignalHidOutputReport, static_cast<unsigned long long>(report));
}

void BunitaConnection::setInputReportCallback(InputReportCallback callback)
{
    std::lock_guard<std::recursive_mutex> lock(m_inputReportCallbackLock);
    m_inputReportCallback = std::move(callback);
    // The callback is stored before subscribing, so a signal that arrives at once already finds
    // it. The type test needs an exact match, which is why the emitters cast uint64_t to unsigned
    // long long.
    model().subscribeSignal(m_delegateId, kModelSignalHidInputReport, [this](const std::any& value) {
        std::lock_guard<std::recursive_mutex> lock(m_inputReportCallbackLock);
        if (value.type() == typeid(unsigned long long) && m_inputReportCallback)
            m_inputReportCallback(getActiveConnection(), std::any_cast<unsigned long long>(value));
    });
}

void BunitaConnection::clearInputReportCallback()
{
    std::lock_guard<std::recursive_mutex> lock(m_inputReportCallbackLock);
    // The subscription stays in place; the lambda's null test turns later signals into no-ops.
    m_inputReportCallback = nullptr;
}

void BunitaConnection::setMicrophoneMute(uint32_t id, bool mute)
{
    std::lock_guard<std::recursive_mutex> lock(m_activityLock);
    // Same order as in setOutputReport: a pending switch publishes the stored mute value before
    // the new one replaces it.
    const uint32_t active = getActiveConnection();
    m_activityHandler.setMicrophoneMute(id, mute);
    if (id == active)
        model().setModelValue(kModelParameterMicrophoneMute, mute);
}

void BunitaConnection::setMicrophoneMuteCallback(MicrophoneMuteCallback callback)
{
    std::lock_guard<std::recursive_mutex> lock(m_muteCallbackLock);
    m_microphoneMuteCallback = std::move(callback);
    model().subscribeParameter(
        m_delegateId, kModelParameterMicrophoneMute,
        [this](const std::any& value) {
            std::lock_guard<std::recursive_mutex> lock(m_muteCallbackLock);
            if (value.type() == typeid(bool) && m_microphoneMuteCallback)
                m_microphoneMuteCallback(getActiveConnection(), std::any_cast<bool>(value));
        },
        false);
}

void BunitaConnection::clearMicrophoneMuteCallback()
{
    std::lock_guard<std::recursive_mutex> lock(m_muteCallbackLock);
    m_microphoneMuteCallback = nullptr;
}

void BunitaConnection::updateActiveConnection()
{
    std::lock_guard<std::recursive_mutex> lock(m_activityLock);
    const uint32_t active = m_activityHandler.getActiveConnection();
    if (active == m_lastActiveConnectionId)
        return;
    // Recorded before anything is published, so a model callback that asks for the active
    // connection on this thread sees no change and does not start a second switch.
    m_lastActiveConnectionId = active;
    if (active != 0) {
        const uint64_t report = m_activityHandler.getOutputReport(active);
        // A report of 0 counts as none stored, and the mute flag is published instead. On a switch
        // to 0 neither is sent; only the in-use flag drops to false.
        if (report != 0)
            model().emitModelSignal(kModelSignalHidOutputReport, static_cast<unsigned long long>(report));
        else
            model().setModelValue(kModelParameterMicrophoneMute, m_activityHandler.getMicrophoneMute(active));
    }
    publishInUse();
}

uint32_t BunitaConnection::getActiveConnection()
{
    std::lock_guard<std::recursive_mutex> lock(m_activityLock);
    updateActiveConnection();
    return m_lastActiveConnectionId;
}

bool BunitaConnection::setActiveConnection(const std::string& address)
{
    std::lock_guard<std::recursive_mutex> lock(m_activityLock);
    return m_activityHandler.setActiveConnection(address);
}

void BunitaConnection::setConnectionStatesCallback(ConnectionStatesCallback callback)
{
    std::lock_guard<std::recursive_mutex> lock(m_taskLock);
    auto& loop = BunitaFactory::getMainTaskLoop();
    // clearConnectionStatesCallback leaves m_notificationTask set, so the callback is tested too;
    // otherwise a task already removed would be removed again.
    if (m_connectionStatesCallback && m_notificationTask)
        loop.removeTask(m_notificationTask, true);
    m_connectionStatesCallback = std::move(callback);
    auto function = std::make_shared<TaskFunction>(
        [this] {
            // Only tried: clearing the callback holds the task lock while it waits for this loop.
            ConnectionStatesCallback copy;
            {
                std::unique_lock<std::recursive_mutex> taskLock(m_taskLock, std::try_to_lock);
                if (!taskLock.owns_lock())
                    return;
                copy = m_connectionStatesCallback;
            }
            // The task lock is released by now, so the callback runs from its copy under the
            // activity lock alone.
            std::lock_guard<std::recursive_mutex> lock(m_activityLock);
            m_activityHandler.notifyConnectionStates(copy);
        },
        "NotifyConnectionStatesTask");
    m_notificationTask = std::make_shared<TimedTask>(100, function, "TimedNotifyConnectionStatesTask");
    loop.addTask(m_notificationTask);
}

void BunitaConnection::clearConnectionStatesCallback()
{
    std::lock_guard<std::recursive_mutex> lock(m_taskLock);
    if (m_notificationTask)
        BunitaFactory::getMainTaskLoop().removeTask(m_notificationTask, true);
    m_connectionStatesCallback = nullptr;
}

} // namespace bunita::connection

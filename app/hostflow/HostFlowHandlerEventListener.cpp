/*
 * Carries detector reports from the dispatch thread into the handler's signals. Each report takes
 * the listener's mutex, checks the back pointer and emits while still holding the lock, so
 * detach() cannot complete in the middle of a report. The meeting-area report is the exception
 * that works on handler state before a signal may follow. Once detach() has cleared the pointer,
 * reports return without effect.
 */
#include "hostflow/HostFlowHandlerEventListener.h"

namespace client {

// Called from the handler's destructor. When the lock is obtained no report is using the handler,
// and each later one sees null.
void HostFlowHandler::HostFlowHandlerEventListener::detach()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_handler = nullptr;
}

void HostFlowHandler::HostFlowHandlerEventListener::onFocusDetected(UCDetectionType type, int64_t sourceId)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // The signal goes out with the mutex held. A queued connection only posts an event, but a
    // directly connected slot would run here on the dispatch thread, and destroying the handler
    // from it would block in detach() on this same mutex.
    if (m_handler)
        emit m_handler->focusDetected(type, sourceId);
}

void HostFlowHandler::HostFlowHandlerEventListener::onSharingDetected(UCDetectionType type, int64_t sourceId,
                                                                      const std::string& sourceType,
                                                                      bool isUserTriggered)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // The signal takes the string by value, so a queued delivery does not depend on the detector's
    // string still existing.
    if (m_handler)
        emit m_handler->sharingDetected(type, sourceId, sourceType, isUserTriggered);
}

void HostFlowHandler::HostFlowHandlerEventListener::onUnSupportedSharingDetected(UCDetectionType type,
                                                                                 const std::string& sourceType)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // This report has no source id; the source type may be empty and is passed on as it is.
    if (m_handler)
        emit m_handler->unSupportedSharingDetected(type, sourceType);
}

void HostFlowHandler::HostFlowHandlerEventListener::onSwitchSharingDetected(UCDetectionType type, int64_t sourceId,
                                                                            const std::string& sourceType,
                                                                            bool isUserTriggered)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_handler)
        emit m_handler->switchSharingDetected(type, sourceId, sourceType, isUserTriggered);
}

void HostFlowHandler::HostFlowHandlerEventListener::onUnsharingDetected(UCDetectionType type, int64_t sourceId,
                                                                        const std::string& sourceType)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_handler)
        emit m_handler->unsharingDetected(type, sourceId, sourceType);
}

void HostFlowHandler::HostFlowHandlerEventListener::onStartMeetingDetected(UCDetectionType type, int64_t sourceId,
                                                                           const std::string& detectToolType,
                                                                           const std::string& ucApp, int locale,
                                                                           const std::string& winOS)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_handler)
        emit m_handler->startMeetingDetected(type, sourceId, detectToolType, ucApp, locale, winOS);
}

void HostFlowHandler::HostFlowHandlerEventListener::onStopMeetingDetected(UCDetectionType type, int64_t sourceId)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_handler)
        emit m_handler->stopMeetingDetected(type, sourceId);
}

void HostFlowHandler::HostFlowHandlerEventListener::onMeetingStatusUpdated(UCDetectionType type, int64_t sourceId,
                                                                           bool isMinimized)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_handler)
        emit m_handler->meetingStatusUpdated(type, sourceId, isMinimized);
}

void HostFlowHandler::HostFlowHandlerEventListener::onMeetingRoomLayoutChanged(UCDetectionType type, int64_t sourceId)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_handler)
        emit m_handler->meetingRoomLayoutChanged(type, sourceId);
}

// The detection type is not used; the window id alone decides what is measured.
void HostFlowHandler::HostFlowHandlerEventListener::onMeetingAreaChanged(UCDetectionType, int64_t sourceId,
                                                                         int titleBarScreenOffset)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_handler)
        return;
    // Kept even when the talking heads are not on display, because tryStartingUCMeeting reads the
    // offset later. The setter releases _areaMutex before updateMeetingArea takes it again, as the
    // mutex is not recursive. The lock order is m_mutex, then _areaMutex; the handler must not
    // enter the listener while it holds _areaMutex.
    m_handler->setTitleBarScreenOffset(titleBarScreenOffset);
    // The flag is atomic because the GUI thread sets it while this thread reads it. The window is
    // measured here, on the dispatch thread.
    if (m_handler->_isTalkingHeadsOnDisplay)
        m_handler->updateMeetingArea(sourceId, titleBarScreenOffset);
}

void HostFlowHandler::HostFlowHandlerEventListener::onMeetingRoomInfoUpdated(const std::string& type,
                                                                             const std::string& ucApp, int locale,
                                                                             const std::string& winOS)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Only the application name decides: an empty type or system version still gets through. This
    // signal carries QString, so the UTF-8 strings are converted before it is queued.
    if (m_handler && !ucApp.empty())
        emit m_handler->ucMeetingRoomInfoUpdated(QString::fromStdString(type), QString::fromStdString(ucApp), locale,
                                                 QString::fromStdString(winOS));
}

void HostFlowHandler::HostFlowHandlerEventListener::onToolVersionDetected(const std::string& ucToolVersion)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_handler)
        emit m_handler->ucToolVersionDetected(ucToolVersion);
}

} // namespace client

#pragma once

#include "hostflow/HostFlowHandler.h"

namespace client {

// Turns each detector report into the handler's signal of the same name; the meeting-area report
// is kept and, while the talking heads are on display, turns into a meeting area; a room-info
// report without an application is dropped. Dispatch thread; a report after detach does nothing.
class HostFlowHandler::HostFlowHandlerEventListener : public meetingia::IUCAppDetector::EventListener {
public:
    using UCDetectionType = meetingia::IUCAppDetector::UCDetectionType;
    explicit HostFlowHandlerEventListener(HostFlowHandler* handler) : m_handler(handler) {}
    // The handler goes: waits for a report in progress, then drops the back pointer.
    void detach();

    void onFocusDetected(UCDetectionType type, int64_t sourceId) override;
    void onSharingDetected(UCDetectionType type, int64_t sourceId, const std::string& sourceType,
                           bool isUserTriggered) override;
    void onUnSupportedSharingDetected(UCDetectionType type, const std::string& sourceType) override;
    void onSwitchSharingDetected(UCDetectionType type, int64_t sourceId, const std::string& sourceType,
                                 bool isUserTriggered) override;
    void onUnsharingDetected(UCDetectionType type, int64_t sourceId, const std::string& sourceType) override;
    void onStartMeetingDetected(UCDetectionType type, int64_t sourceId, const std::string& detectToolType,
                                const std::string& ucApp, int locale, const std::string& winOS) override;
    void onStopMeetingDetected(UCDetectionType type, int64_t sourceId) override;
    void onMeetingStatusUpdated(UCDetectionType type, int64_t sourceId, bool isMinimized) override;
    void onMeetingRoomLayoutChanged(UCDetectionType type, int64_t sourceId) override;
    void onMeetingAreaChanged(UCDetectionType type, int64_t sourceId, int titleBarScreenOffset) override;
    void onMeetingRoomInfoUpdated(const std::string& type, const std::string& ucApp, int locale,
                                  const std::string& winOS) override;
    void onToolVersionDetected(const std::string& ucToolVersion) override;

private:
    std::mutex m_mutex;
    HostFlowHandler* m_handler;
};

} // namespace client

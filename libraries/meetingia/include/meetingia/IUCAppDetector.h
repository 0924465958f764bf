#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace system_event {
class WindowEvent;
class WindowInfo;
} // namespace system_event

namespace meetingia {

class HostFlowDelegate;

// One detector of the meeting-app monitor: one meeting application and one kind of observation.
// Every call comes from the monitor's dispatch thread with the monitor's detector mutex held, so a
// detector needs no lock for the state these calls touch.
class IUCAppDetector {
public:
    // Crosses threads inside Qt signals as "meetingia::IUCAppDetector::UCDetectionType".
    enum UCDetectionType : int32_t {
        Webex = 1,
        Teams = 2,
        TeamsPopUp = 3,
        TeamsMeetingRoom = 4,
        Zoom = 5,
        ZoomMeetingRoom = 6,
    };

    // Where detectors report. Source ids are window handles widened with sign (0: none); a shared
    // screen travels as its 1-based screen id with the source type "Desktop", a window with
    // "Window". Called on the dispatch thread with the monitor's mutex held: an implementation must
    // not call into the monitor and hands its work to a thread of its own.
    class EventListener {
    public:
        virtual ~EventListener() = default;
        virtual void onFocusDetected(UCDetectionType type, int64_t sourceId) = 0;
        virtual void onSharingDetected(UCDetectionType type, int64_t sourceId, const std::string& sourceType,
                                       bool isUserTriggered) = 0;
        virtual void onUnSupportedSharingDetected(UCDetectionType type, const std::string& sourceType) = 0;
        virtual void onSwitchSharingDetected(UCDetectionType type, int64_t sourceId, const std::string& sourceType,
                                             bool isUserTriggered) = 0;
        virtual void onUnsharingDetected(UCDetectionType type, int64_t sourceId, const std::string& sourceType) = 0;
        // detectToolType: "uia", "cv" or "winapi"; ucApp: the application's process name; locale: the
        // Teams user-interface locale code (0: unknown); winOS: the system build number in decimal.
        virtual void onStartMeetingDetected(UCDetectionType type, int64_t sourceId, const std::string& detectToolType,
                                            const std::string& ucApp, int locale, const std::string& winOS) = 0;
        virtual void onStopMeetingDetected(UCDetectionType type, int64_t sourceId) = 0;
        virtual void onMeetingStatusUpdated(UCDetectionType type, int64_t sourceId, bool isMinimized) = 0;
        virtual void onMeetingRoomLayoutChanged(UCDetectionType type, int64_t sourceId) = 0;
        // The screen y coordinate at which the meeting area of the window begins.
        virtual void onMeetingAreaChanged(UCDetectionType type, int64_t sourceId, int titleBarScreenOffset) = 0;
        // Which technique served which application (its process name, "" when none was seen); sent by
        // the monitor when it stops.
        virtual void onMeetingRoomInfoUpdated(const std::string& type, const std::string& ucApp, int locale,
                                              const std::string& winOS) = 0;
        // "teams1.x", "teams2.x", "zoom": once per reset cycle by the detector that saw it.
        virtual void onToolVersionDetected(const std::string& ucToolVersion) = 0;
    };

    virtual ~IUCAppDetector() = default;
    virtual void setEventListener(std::weak_ptr<EventListener> listener) = 0;
    virtual void setHostFlowDelegate(std::weak_ptr<HostFlowDelegate> delegate) = 0;
    // Periodic work, once per monitor pass.
    virtual void process() = 0;
    // One window event and the cached description of its window, both valid only during the call.
    virtual void dispatchWindowEvent(system_event::WindowEvent* event, system_event::WindowInfo* info) = 0;
    virtual UCDetectionType type() const = 0;
    virtual bool isEnabled() const = 0;
    virtual void setEnabled(bool enabled) = 0;
    // Forgets all meeting state (the monitor stops).
    virtual void reset() = 0;
};

// "webex" (1), "teams" (2, 3, 4), "zoom" (5), "unknown" for every other value (6 included).
std::string toUCAppName(IUCAppDetector::UCDetectionType type);

} // namespace meetingia

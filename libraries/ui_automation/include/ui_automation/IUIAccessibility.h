#pragma once

#include <cstdint>
#include <string>

// How the meeting detectors see one generation of the Teams window tree. Window ids are source ids:
// a window handle widened with sign, of which the low 32 bits are used. Nothing here throws: a
// failure answers false, 0 or an empty value.
namespace ui_automation {

enum MeetingWindowType : int {
    Unknown = 0,
    Main = 1,
    Chat = 2,
    PreparingMeetingRoom = 3,
    Meeting = 4,
    SeparatedContent = 5,
    GeneralConnectionError = 6,
};

// "Unknown" for 0 and for every value outside 1..6.
std::string meetingWindowTypeName(int type);

class IUIAccessibility {
public:
    virtual ~IUIAccessibility() = default;
    virtual MeetingWindowType getMeetingWindowType(int64_t windowId) = 0;
    virtual bool hasStreamSeparateButton(int64_t windowId) = 0;
    virtual bool invokeStreamSeparateButton(int64_t windowId) = 0;
    virtual bool isSeparatedContentWindow(int64_t windowId) = 0;
    virtual bool isSeparatedPeopleWindow(int64_t windowId) = 0;
    virtual bool invokeCloseContentWindowButton(int64_t windowId) = 0;
    // The Teams user-interface locale code (a Windows LCID); 0 when unknown.
    virtual int getUCLocale(int64_t windowId) = 0;
    virtual bool isLocaleSupported(int localeCode) = 0;
    virtual bool hasStopPresentDialog(int64_t windowId) = 0;
    // Screen y coordinate at which the meeting area of the window begins.
    virtual int getTitleBarScreenOffsetY(int64_t windowId) = 0;
    // The Teams generation the object serves: 1 or 2; 0 for the null object.
    virtual int getTeamsVersion() = 0;
};

} // namespace ui_automation

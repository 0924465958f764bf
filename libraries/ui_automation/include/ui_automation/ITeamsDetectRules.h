#pragma once

#include "ui_automation/UIName.h"

#include <uia/uia.h>

#include <cstdint>
#include <string>

namespace ui_automation {

// The questions asked about one Teams window, answered from its UI Automation tree: first get the
// root element of the window, then hand it to the questions. Nothing is kept about windows. Not
// locked: one caller at a time (initialize on the thread that makes the owner, the questions on
// the meeting monitor's dispatch thread). Never throws: failures answer false, 0 or "".
class ITeamsDetectRules {
public:
    virtual ~ITeamsDetectRules() = default;
    // Loads the locale tables, then creates the automation client; true when both worked.
    virtual bool initialize() = 0;
    // The root element of the window whose handle is the low 32 bits of the id.
    virtual bool getRootElement(int64_t windowId, uia::ElementPtr& root) = 0;
    // The resource folder of the generation's locale files.
    virtual std::string getLocaleFolder() = 0;
    virtual bool isLocaleTableComplete(const StringTable& table) = 0;
    virtual bool isMainWindow(uia::ElementPtr root) = 0;
    virtual bool isNormalContentWindow(uia::ElementPtr root) = 0;
    virtual bool isPowerPointLiveWindow(uia::ElementPtr root) = 0;
    virtual bool isRemoteSharingContentWindow(uia::ElementPtr root) = 0;
    virtual bool isChatWindow(uia::ElementPtr root) = 0;
    virtual bool isMeetingWindow(uia::ElementPtr root) = 0;
    virtual bool isPopOutContentWindow(uia::ElementPtr root) = 0;
    virtual bool isPopOutPeopleWindow(uia::ElementPtr root) = 0;
    virtual bool isPreparingMeetingWindow(uia::ElementPtr root) = 0;
    virtual bool hasGeneralConnectionError(uia::ElementPtr root) = 0;
    virtual bool hasRequestControlButton(uia::ElementPtr root) = 0;
    virtual bool hasTakeControlButton(uia::ElementPtr root) = 0;
    virtual bool hasPopOutButton(uia::ElementPtr root) = 0;
    virtual bool hasStopPresentDialog(uia::ElementPtr root) = 0;
    virtual bool hasGenerationConnectionError(uia::ElementPtr root) = 0;
    virtual bool invokePopOutButton(uia::ElementPtr root) = 0;
    virtual bool invokeCloseContentWindowButton(uia::ElementPtr root) = 0;
    // Screen y of the top of the share button (the meeting area's top); 0 without one.
    virtual int32_t getTitleBarScreenOffsetY(uia::ElementPtr root) = 0;
    // The Teams user-interface locale (an LCID), read from the first window that reports one and
    // then kept; 0 while unknown.
    virtual int32_t getLocale(uia::ElementPtr root) = 0;
    virtual bool isLocaleSupported(int32_t locale) = 0;
    // 1 or 2 for the Teams generation; 0 for the null rules.
    virtual int32_t getTeamsVersion() = 0;
};

} // namespace ui_automation

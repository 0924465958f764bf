#pragma once

#include "ui_automation/ITeamsDetectRules.h"

namespace ui_automation {

// The null rules: initialize succeeds, every question is answered with false, 0 or "".
class EmptyTeamsDetectRules : public ITeamsDetectRules {
public:
    bool initialize() override { return true; }
    bool getRootElement(int64_t, uia::ElementPtr&) override { return false; }
    std::string getLocaleFolder() override { return std::string(); }
    bool isLocaleTableComplete(const StringTable&) override { return false; }
    bool isMainWindow(uia::ElementPtr) override { return false; }
    bool isNormalContentWindow(uia::ElementPtr) override { return false; }
    bool isPowerPointLiveWindow(uia::ElementPtr) override { return false; }
    bool isRemoteSharingContentWindow(uia::ElementPtr) override { return false; }
    bool isChatWindow(uia::ElementPtr) override { return false; }
    bool isMeetingWindow(uia::ElementPtr) override { return false; }
    bool isPopOutContentWindow(uia::ElementPtr) override { return false; }
    bool isPopOutPeopleWindow(uia::ElementPtr) override { return false; }
    bool isPreparingMeetingWindow(uia::ElementPtr) override { return false; }
    bool hasGeneralConnectionError(uia::ElementPtr) override { return false; }
    bool hasRequestControlButton(uia::ElementPtr) override { return false; }
    bool hasTakeControlButton(uia::ElementPtr) override { return false; }
    bool hasPopOutButton(uia::ElementPtr) override { return false; }
    bool hasStopPresentDialog(uia::ElementPtr) override { return false; }
    bool hasGenerationConnectionError(uia::ElementPtr) override { return false; }
    bool invokePopOutButton(uia::ElementPtr) override { return false; }
    bool invokeCloseContentWindowButton(uia::ElementPtr) override { return false; }
    int32_t getTitleBarScreenOffsetY(uia::ElementPtr) override { return 0; }
    int32_t getLocale(uia::ElementPtr) override { return 0; }
    bool isLocaleSupported(int32_t) override { return false; }
    int32_t getTeamsVersion() override { return 0; }
};

} // namespace ui_automation

#pragma once

#include "ui_automation/IUIAccessibility.h"

namespace ui_automation {

// The null object: every question is answered negatively (false, 0, Unknown), the version with 0.
class EmptyAccessibility : public IUIAccessibility {
public:
    MeetingWindowType getMeetingWindowType(int64_t) override { return Unknown; }
    bool hasStreamSeparateButton(int64_t) override { return false; }
    bool invokeStreamSeparateButton(int64_t) override { return false; }
    bool isSeparatedContentWindow(int64_t) override { return false; }
    bool isSeparatedPeopleWindow(int64_t) override { return false; }
    bool invokeCloseContentWindowButton(int64_t) override { return false; }
    int getUCLocale(int64_t) override { return 0; }
    bool isLocaleSupported(int) override { return false; }
    bool hasStopPresentDialog(int64_t) override { return false; }
    int getTitleBarScreenOffsetY(int64_t) override { return 0; }
    int getTeamsVersion() override { return 0; }
};

} // namespace ui_automation

#pragma once

#include "ui_automation/TeamsCommonDetectRules.h"

namespace ui_automation {

// Teams 2.x: locale folder "teamsv2"; the main window has the apps navigation bar; no request-control
// button; "We've run into an issue" is a connection error of its own.
class TeamsV2DetectRules : public TeamsCommonDetectRules {
public:
    using TeamsCommonDetectRules::TeamsCommonDetectRules;
    std::string getLocaleFolder() override { return "teamsv2"; }
    bool isLocaleTableComplete(const StringTable& table) override;
    bool isMainWindow(uia::ElementPtr root) override;
    bool hasRequestControlButton(uia::ElementPtr) override { return false; }
    bool hasGenerationConnectionError(uia::ElementPtr root) override;
    int32_t getTeamsVersion() override { return 2; }
};

} // namespace ui_automation

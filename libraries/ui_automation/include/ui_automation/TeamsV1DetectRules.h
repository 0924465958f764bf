#pragma once

#include "ui_automation/TeamsCommonDetectRules.h"

namespace ui_automation {

// Teams 1.x: locale folder "teams"; the main window holds the localized title in its name; shared
// content offers "Request control"; no generation-only connection error.
class TeamsV1DetectRules : public TeamsCommonDetectRules {
public:
    using TeamsCommonDetectRules::TeamsCommonDetectRules;
    std::string getLocaleFolder() override { return "teams"; }
    bool isLocaleTableComplete(const StringTable& table) override;
    bool isMainWindow(uia::ElementPtr root) override;
    bool hasRequestControlButton(uia::ElementPtr root) override;
    bool hasGenerationConnectionError(uia::ElementPtr) override { return false; }
    int32_t getTeamsVersion() override { return 1; }
};

} // namespace ui_automation

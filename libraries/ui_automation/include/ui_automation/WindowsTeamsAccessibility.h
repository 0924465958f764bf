#pragma once

#include "ui_automation/IUIAccessibility.h"
#include "ui_automation/TeamsCommonDetectRules.h"

#include <lol/Logger.h>

#include <memory>

namespace ui_automation {

class ITeamsDetectRules;

// One Teams generation's window tree through UI Automation: the window id becomes the root element
// of its window, which the generation's rules examine. Owns its rules and its own logger, which
// writes "windows_ui_automation.log" in the application-data folder when asked to (rotating, one
// backup, 5,120,000 bytes) besides the process-wide handlers. No lock: made on one thread, then
// called by the meeting monitor's dispatch thread only, one call at a time.
class WindowsTeamsAccessibility : public IUIAccessibility {
public:
    explicit WindowsTeamsAccessibility(RulesEnvironment environment = RulesEnvironment());
    ~WindowsTeamsAccessibility() override;

    // Called once by the factory: the log file (when writeLog), the string-table resources and the
    // rules of that generation (1, 2; any other kind: the null rules); the rules' initialize.
    bool init(bool writeLog, int kind);

    MeetingWindowType getMeetingWindowType(int64_t windowId) override;
    bool hasStreamSeparateButton(int64_t windowId) override;
    bool invokeStreamSeparateButton(int64_t windowId) override;
    bool isSeparatedContentWindow(int64_t windowId) override;
    bool isSeparatedPeopleWindow(int64_t windowId) override;
    bool invokeCloseContentWindowButton(int64_t windowId) override;
    int getUCLocale(int64_t windowId) override;
    bool isLocaleSupported(int localeCode) override;
    bool hasStopPresentDialog(int64_t windowId) override;
    int getTitleBarScreenOffsetY(int64_t windowId) override;
    int getTeamsVersion() override;

private:
    void setUpLogFile();
    // The common frame: start line, root element (or the failure line and false).
    bool rootFor(const char* operation, int64_t windowId, uia::ElementPtr& root);
    // A button or dialog question: locale refreshed, then the rules' answer.
    template <class Question>
    bool ask(const char* operation, int64_t windowId, Question question);

    RulesEnvironment m_environment;
    lol::Logger m_logger;                       // outlives the rules, which write to it
    std::unique_ptr<ITeamsDetectRules> m_rules;
    int m_cachedLocale = 0;
};

} // namespace ui_automation

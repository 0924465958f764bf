#pragma once

#include "ui_automation/ITeamsDetectRules.h"
#include "ui_automation/UIAutomationHelper.h"
#include "ui_automation/UIElementInfo.h"

#include <map>
#include <vector>

namespace lol {
class Logger;
}

namespace ui_automation {

// What a rules object runs on: the automation client it creates and the resource folder whose
// sub-folders hold the locale files (":/uia/", the generation's folder name below it).
struct RulesEnvironment {
    uia::AutomationCreator automation; // empty: the system's (make_uia)
    std::string localeRoot = ":/uia/";
};

// The questions that both Teams generations answer alike, by automation ids and by the localized
// names of the current Teams locale; the generations supply the rest (TeamsV1DetectRules,
// TeamsV2DetectRules). Diagnostic lines go to the owner's logger ("own log"), which also writes
// them to its file; all other lines go to the calling thread's logger. Operations built on other
// operations call them through the interface. One caller at a time, as ITeamsDetectRules says.
class TeamsCommonDetectRules : public ITeamsDetectRules {
public:
    // `logger` is the owning accessibility object's; it outlives the rules.
    explicit TeamsCommonDetectRules(lol::Logger* logger, RulesEnvironment environment = RulesEnvironment());
    ~TeamsCommonDetectRules() override;

    bool initialize() override;
    bool getRootElement(int64_t windowId, uia::ElementPtr& root) override;
    bool isNormalContentWindow(uia::ElementPtr root) override;
    bool isPowerPointLiveWindow(uia::ElementPtr root) override;
    bool isRemoteSharingContentWindow(uia::ElementPtr root) override;
    bool isChatWindow(uia::ElementPtr root) override;
    bool isMeetingWindow(uia::ElementPtr root) override;
    bool isPopOutContentWindow(uia::ElementPtr root) override;
    bool isPopOutPeopleWindow(uia::ElementPtr root) override;
    bool isPreparingMeetingWindow(uia::ElementPtr root) override;
    bool hasGeneralConnectionError(uia::ElementPtr root) override;
    bool hasTakeControlButton(uia::ElementPtr root) override;
    bool hasPopOutButton(uia::ElementPtr root) override;
    bool hasStopPresentDialog(uia::ElementPtr root) override;
    bool invokePopOutButton(uia::ElementPtr root) override;
    bool invokeCloseContentWindowButton(uia::ElementPtr root) override;
    int32_t getTitleBarScreenOffsetY(uia::ElementPtr root) override;
    int32_t getLocale(uia::ElementPtr root) override;
    bool isLocaleSupported(int32_t locale) override;

    bool hasElementWithAutomationID(uia::ElementPtr root, const std::string& automationId);
    bool invokeButtonByAutomationID(uia::ElementPtr root, const std::string& automationId);
    // Layout queries (no question of the interface uses them).
    UIElementInfo getContainerByName(uia::ElementPtr root, const std::string& containerName);
    UIElementInfo getMeetingRoomContainer(uia::ElementPtr root, const std::string& containerName);
    std::vector<UIElementInfo> collectHeads(uia::ElementPtr root, const std::string& containerName);

    // Locale tables: every file of the generation's folder, a file per locale ("<lcid>.txt", lines
    // "<key>=<text>", UTF-8); true when at least one complete table was stored.
    bool initLocaleStringTable();
    // Stores one entry (parts[0] = key, parts[1] = text); the first text of a key wins.
    void updateLocaleEntry(const std::vector<std::string>& parts, StringTable& table);
    // The text of the key in the current locale; "" (logged) when there is none.
    std::string getUILocalizedName(UIName name);
    // The culture of the window's first Document element (children for Teams 1.x, descendants for
    // 2.x); 0 when it cannot be read.
    int32_t getLocaleImpl(uia::ElementPtr root);

protected:
    UIAutomationHelper& helper() { return m_helper; }
    lol::Logger* ownLogger() const { return m_logger; }
    // Find by name: the localized text of the key, with the role (Unset: any role).
    bool findByName(uia::ElementPtr root, UIName name, AriaRole role);
    bool findById(uia::ElementPtr root, const std::string& automationId);

private:
    bool rootIsNull(const uia::ElementPtr& root, const char* operation);
    bool readElementInfo(const uia::ElementPtr& element, UIElementInfo& info, uia::HRESULT* result);

    std::map<int32_t, StringTable> m_localeTables;
    UIAutomationHelper m_helper;
    lol::Logger* m_logger;
    int32_t m_currentLocale = 0;
    std::string m_localeRoot;
};

} // namespace ui_automation

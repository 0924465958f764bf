#include "ui_automation/TeamsCommonDetectRules.h"

#include "PointerText.h"

#include <lol/lol.h>

#include <cmath>

namespace ui_automation {

namespace {
const char* const kPopOutButton = "popout-content-button";
const char* const kTakeControlButton = "screensharing-control-button";
const char* const kSlideShowToolbar = "slideshow-toolbar";
const char* const kChatButton = "chat-button";
const char* const kMicrophoneButton = "microphone-button";
const char* const kVideoButton = "video-button";
const char* const kShareButton = "share-button";
} // namespace

// Lines of the own log: the owner's logger (its file and the process-wide handlers).
#define OWN_WARNING ::lol::LogRecord(::lol::Warning, m_logger ? *m_logger : ::lol::getThreadLogger())

TeamsCommonDetectRules::TeamsCommonDetectRules(lol::Logger* logger, RulesEnvironment environment)
    : m_helper(std::move(environment.automation)), m_logger(logger), m_localeRoot(std::move(environment.localeRoot))
{
}

TeamsCommonDetectRules::~TeamsCommonDetectRules() = default;

bool TeamsCommonDetectRules::initialize()
{
    const bool tables = initLocaleStringTable();
    const bool automation = m_helper.initialization();
    return tables && automation;
}

bool TeamsCommonDetectRules::getRootElement(int64_t windowId, uia::ElementPtr& root)
{
    return m_helper.getUIAFromWindowHandle(static_cast<uint32_t>(windowId), root);
}

bool TeamsCommonDetectRules::rootIsNull(const uia::ElementPtr& root, const char* operation)
{
    if (root)
        return false;
    LOL_WARNING << "[TeamsCommonDetectRules::" << operation << "] root element is null.";
    return true;
}

bool TeamsCommonDetectRules::findById(uia::ElementPtr root, const std::string& automationId)
{
    uia::ElementPtr found;
    return m_helper.findUIbyAutomationID(std::move(root), automationId, found);
}

bool TeamsCommonDetectRules::findByName(uia::ElementPtr root, UIName name, AriaRole role)
{
    uia::ElementPtr found;
    return m_helper.findUIbyName(std::move(root), getUILocalizedName(name), role, found);
}

bool TeamsCommonDetectRules::isNormalContentWindow(uia::ElementPtr root)
{
    if (rootIsNull(root, "isNormalContentWindow"))
        return false;
    const bool popout = findById(root, kPopOutButton);
    const bool request = hasRequestControlButton(root);
    const bool take = hasTakeControlButton(root);
    if (!popout && (request || take))
        return true;
    OWN_WARNING << "[TeamsCommonDetectRules::isNormalContentWindow] hasPopoutButton: " << popout
                << ", hasRequestControlButton: " << request << ", hasTakeControlButton: " << take;
    return false;
}

bool TeamsCommonDetectRules::isPowerPointLiveWindow(uia::ElementPtr root)
{
    if (rootIsNull(root, "isPowerPointLiveWindow"))
        return false;
    return findById(root, kSlideShowToolbar);
}

bool TeamsCommonDetectRules::isRemoteSharingContentWindow(uia::ElementPtr root)
{
    if (rootIsNull(root, "isRemoteSharingContentWindow"))
        return false;
    const bool named = findByName(root, MeetingViewContainer, AriaRole::Main);
    const bool chat = findById(root, kChatButton);
    return named && !chat;
}

bool TeamsCommonDetectRules::isChatWindow(uia::ElementPtr root)
{
    if (rootIsNull(root, "isChatWindow"))
        return false;
    if (findById(root, kChatButton))
        return false;
    return findByName(root, MessageList, AriaRole::Main);
}

bool TeamsCommonDetectRules::isMeetingWindow(uia::ElementPtr root)
{
    if (rootIsNull(root, "isMeetingWindow"))
        return false;
    if (findByName(root, InvitePeopleDialogTitle, AriaRole::Dialog))
        return true;
    if (findByName(root, ResumeButton, AriaRole::Button))
        return true;
    const bool mic = findById(root, kMicrophoneButton);
    const bool camera = findById(root, kVideoButton);
    const bool share = findById(root, kShareButton);
    if (mic && camera && share)
        return true;
    OWN_WARNING << "[TeamsCommonDetectRules::isMeetingWindow] hasMicroPhoneButton: " << mic
                << ", hasCameraButton: " << camera << ", hasShareButton: " << share;
    return false;
}

bool TeamsCommonDetectRules::isPopOutContentWindow(uia::ElementPtr root)
{
    const bool content = isNormalContentWindow(root);
    const bool ppl = isPowerPointLiveWindow(root);
    const bool remote = isRemoteSharingContentWindow(root);
    if (content || ppl || remote)
        return true;
    OWN_WARNING << "[TeamsCommonDetectRules::isPopOutContentWindow] isContentWindow: " << content
                << ", isPPLWindow: " << ppl << ", isRemoteSharingWindow" << remote;
    return false;
}

bool TeamsCommonDetectRules::isPopOutPeopleWindow(uia::ElementPtr root)
{
    return isMeetingWindow(std::move(root));
}

bool TeamsCommonDetectRules::isPreparingMeetingWindow(uia::ElementPtr root)
{
    return findByName(std::move(root), VideoOptions, AriaRole::Toolbar);
}

bool TeamsCommonDetectRules::hasGeneralConnectionError(uia::ElementPtr root)
{
    return findByName(root, CallDroppedTitle, AriaRole::Alert) || findByName(root, WeCantConnectYou, AriaRole::Alert)
        || findByName(root, CurrentOffline, AriaRole::Alert) || findByName(root, SomethingWrong, AriaRole::Unset)
        || hasGenerationConnectionError(root);
}

bool TeamsCommonDetectRules::hasTakeControlButton(uia::ElementPtr root)
{
    if (rootIsNull(root, "hasTakeControlButton"))
        return false;
    return findById(root, kTakeControlButton);
}

bool TeamsCommonDetectRules::hasPopOutButton(uia::ElementPtr root)
{
    if (rootIsNull(root, "hasPopOutButton"))
        return false;
    return hasElementWithAutomationID(root, kPopOutButton);
}

bool TeamsCommonDetectRules::hasStopPresentDialog(uia::ElementPtr root)
{
    return findByName(std::move(root), StopPresentDialog, AriaRole::Dialog);
}

bool TeamsCommonDetectRules::invokePopOutButton(uia::ElementPtr root)
{
    return invokeButtonByAutomationID(std::move(root), kPopOutButton);
}

bool TeamsCommonDetectRules::invokeCloseContentWindowButton(uia::ElementPtr root)
{
    if (rootIsNull(root, "invokeCloseContentWindowButton"))
        return false;
    uia::ElementPtr dismiss;
    const bool found = m_helper.findUIbyName(root, getUILocalizedName(Dismiss), AriaRole::Button, dismiss);
    if (found)
        return m_helper.invoke(dismiss);
    OWN_WARNING << "[TeamsCommonDetectRules::invokeCloseContentWindowButton] hasDismissButton: " << found
                << ", dismissButtonElement: " << pointerText(dismiss.get());
    return false;
}

int32_t TeamsCommonDetectRules::getTitleBarScreenOffsetY(uia::ElementPtr root)
{
    uia::ElementPtr share;
    if (!m_helper.findUIbyAutomationID(std::move(root), kShareButton, share)) {
        OWN_WARNING << "[TeamsCommonDetectRules::getTitleBarScreenOffsetY] No Share Button Found: ";
        return 0;
    }
    uia::Rect rect;
    if (uia::failed(share->get_CurrentBoundingRectangle(rect)))
        return 0;
    return static_cast<int32_t>(std::lround(rect.top));
}

bool TeamsCommonDetectRules::hasElementWithAutomationID(uia::ElementPtr root, const std::string& automationId)
{
    if (!root) {
        LOL_WARNING << "[TeamsCommonDetectRules::hasElementWithAutomationID] Root element does not exist.";
        return false;
    }
    return findById(std::move(root), automationId);
}

bool TeamsCommonDetectRules::invokeButtonByAutomationID(uia::ElementPtr root, const std::string& automationId)
{
    if (!root) {
        LOL_WARNING << "[TeamsCommonDetectRules::invokeButtonByAutomationID] Root element does not exist.";
        return false;
    }
    uia::ElementPtr button;
    if (m_helper.findUIbyAutomationID(root, automationId, button))
        return m_helper.invoke(button);
    OWN_WARNING << "[TeamsCommonDetectRules::invokeButtonByAutomationID] Unable to invoke, automation-id: " << automationId
                << " on element: " << m_helper.getName(root) << " is not found.";
    return false;
}

bool TeamsCommonDetectRules::readElementInfo(const uia::ElementPtr& element, UIElementInfo& info, uia::HRESULT* result)
{
    uia::Rect rect;
    const uia::HRESULT hr = element->get_CurrentBoundingRectangle(rect);
    if (result)
        *result = hr;
    if (uia::failed(hr))
        return false;
    int32_t controlType = 0;
    element->get_CurrentControlType(controlType);
    uia::Bstr name;
    element->get_CurrentName(name);
    info.name = bStrToStr(name);
    info.controlType = controlTypeName(controlType);
    info.x = static_cast<int32_t>(std::lround(rect.left));
    info.y = static_cast<int32_t>(std::lround(rect.top));
    info.width = static_cast<int32_t>(std::lround(rect.right - rect.left));
    info.height = static_cast<int32_t>(std::lround(rect.bottom - rect.top));
    return true;
}

UIElementInfo TeamsCommonDetectRules::getContainerByName(uia::ElementPtr root, const std::string& containerName)
{
    if (!root) {
        LOL_WARNING << "[TeamsCommonDetectRules::getContainerByName] Root element does not exist.";
        return UIElementInfo();
    }
    uia::ElementPtr container;
    if (!m_helper.findUIbyName(root, containerName, AriaRole::Unset, container)) {
        OWN_WARNING << "[TeamsCommonDetectRules::getContainerByName] Container's automation name: " << containerName
                    << " not found with element name: " << m_helper.getName(root);
        return UIElementInfo();
    }
    UIElementInfo info;
    uia::HRESULT hr = uia::S_OK;
    if (!readElementInfo(container, info, &hr)) {
        LOL_WARNING << "[TeamsCommonDetectRules::getContainerByName] Get bounding rectangle fail: " << hr
                    << ", with element name: " << m_helper.getName(root);
        return UIElementInfo();
    }
    return info;
}

UIElementInfo TeamsCommonDetectRules::getMeetingRoomContainer(uia::ElementPtr root, const std::string& containerName)
{
    if (!root) {
        LOL_WARNING << "[TeamsCommonDetectRules::getMeetingRoomContainer] Root element does not exist.";
        return UIElementInfo();
    }
    if (isMeetingWindow(root))
        return getContainerByName(root, containerName);
    OWN_WARNING << "[TeamsCommonDetectRules::getMeetingRoomContainer] Not a meeting window, element name: "
                << m_helper.getName(root);
    return UIElementInfo();
}

std::vector<UIElementInfo> TeamsCommonDetectRules::collectHeads(uia::ElementPtr root, const std::string& containerName)
{
    std::vector<UIElementInfo> heads;
    uia::ElementPtr container;
    if (!m_helper.findUIbyName(std::move(root), containerName, AriaRole::Unset, container)) {
        LOL_WARNING << "[TeamsCommonDetectRules::collectHeads] ContainerName: " << containerName << " is not found.";
        return heads;
    }
    uia::ConditionPtr any;
    m_helper.CreateTrueCondition(any);
    uia::ElementArrayPtr children;
    if (!m_helper.getAllChidren(SearchScope::Children, container, any, children))
        return heads;
    for (int32_t i = 0; i < children->length(); ++i) {
        uia::ElementPtr child;
        UIElementInfo info;
        if (!uia::failed(children->getElement(i, child)) && child && readElementInfo(child, info, nullptr))
            heads.push_back(info);
    }
    return heads;
}

std::string controlTypeName(int32_t controlTypeId)
{
    static const char* const names[] = {
        "Button",     "Calendar",  "CheckBox",  "ComboBox",    "Edit",      "HyperLink",   "Image",
        "ListItem",   "List",      "MenuControl", "MenuBar",   "MenuItem",  "ProgressBar", "RadioButton",
        "ScrollBar",  "Slider",    "Spinner",   "StatusBar",   "Tab",       "TabItem",     "Text",
        "ToolBar",    "ToolTip",   "Tree",      "TreeItem",    "Custom",    "Group",       "Thumb",
        "DataGrid",   "DataItem",  "Document",  "SplitButton", "Window",    "Pane",        "Header",
        "HeaderItem", "Table",     "TitleBar",  "Separator",   "SemanticZoom", "AppBar",
    };
    constexpr int32_t first = 50000;
    constexpr int32_t count = int32_t(sizeof names / sizeof names[0]);
    if (controlTypeId < first || controlTypeId >= first + count)
        return "Unknown";
    return names[controlTypeId - first];
}

} // namespace ui_automation

#include "meetingia/TeamsWindowRecognition.h"

#include "meetingia/TeamsDetector.h"

#include <platform_utils/WindowsHelpers.h>
#include <windowevents/windowevents.h>

#include <mutex>

namespace ui_automation {

namespace {
std::mutex g_tagMutex;
std::string g_generationTag;
} // namespace

bool isTeamsWindowClass(const std::string& className)
{
    return className.find("Chrome_WidgetWin") != std::string::npos || className.find("TeamsWebView") != std::string::npos;
}

bool isTeamsProcessName(const std::string& processName)
{
    return processName == "teams.exe" || processName == "msteams.exe" || processName == "ms-teams.exe";
}

bool isClassicTeamsProcessName(const std::string& processName)
{
    return processName == "teams.exe";
}

std::unique_ptr<system_event::WindowInfo> findTeamsMainWindow(int64_t windowId)
{
    std::unique_ptr<system_event::WindowInfo> info = system_event::WindowInfo::create(windowId);
    if (!info)
        return nullptr;
    const auto handle = static_cast<platform_utils::WindowHandle>(static_cast<uint32_t>(windowId));
    if (platform_utils::getParentWindow(handle) != 0)
        return nullptr;
    if (info->getExStyle() & (system_event::WS_EX_TOOLWINDOW | system_event::WS_EX_TOPMOST))
        return nullptr;
    const std::string className = info->getClassName(true);
    if (className.empty() || !isTeamsWindowClass(className))
        return nullptr;
    const std::string processName = info->getProcessName(true);
    if (processName.empty() || !isTeamsProcessName(processName))
        return nullptr;
    return info;
}

std::string getTeamsGenerationTag()
{
    std::lock_guard<std::mutex> lock(g_tagMutex);
    return g_generationTag;
}

void setTeamsGenerationTag(const std::string& tag)
{
    std::lock_guard<std::mutex> lock(g_tagMutex);
    g_generationTag = tag;
}

bool findTeamsWindowProc(uint32_t window, uint32_t* slot)
{
    std::unique_ptr<system_event::WindowInfo> info = system_event::WindowInfo::create(static_cast<int32_t>(window));
    // A hidden border is no running share (Teams may keep it between shares).
    if (info && meetingia::TeamsDetector::isTeamsScreenBorderWindow(info.get()) && info->isVisible()) {
        if (slot)
            *slot = window;
        return false;
    }
    return true;
}

} // namespace ui_automation

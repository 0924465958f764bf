#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace system_event {
class WindowInfo;
}

// Whether a window or a process belongs to Teams, and which Teams generation runs. Process names
// are the lower-cased image names of system_event::WindowInfo; comparisons are exact.
namespace ui_automation {

// The class contains "Chrome_WidgetWin" or "TeamsWebView".
bool isTeamsWindowClass(const std::string& className);
// "teams.exe" (1.x), "msteams.exe" or "ms-teams.exe" (2.x).
bool isTeamsProcessName(const std::string& processName);
bool isClassicTeamsProcessName(const std::string& processName);
// The window's description when it is a Teams top-level window: no parent or owner, neither a tool
// window nor topmost, a Teams class and a Teams process (both read afresh); else null.
std::unique_ptr<system_event::WindowInfo> findTeamsMainWindow(int64_t windowId);

// The process-wide generation tag: "", "teams1.x" or "teams2.x". Written by the Teams window
// detector on the monitor's dispatch thread; readers get a copy.
std::string getTeamsGenerationTag();
void setTeamsGenerationTag(const std::string& tag);

// The callback of the desktop enumeration that looks for a running Teams share: stores the window
// in `slot` and answers false (stop) when the Teams window detector takes it for a border window
// and it is visible, else true (go on).
bool findTeamsWindowProc(uint32_t window, uint32_t* slot);

} // namespace ui_automation

// The monitor library's small window functions for the user interface.
#include "meetingia/UCMonitor.h"

#include <platform_utils/SystemQueries.h>
#include <platform_utils/WindowsHelpers.h>

namespace meetingia {

int64_t findRoomDisplayWindow()
{
    for (platform_utils::WindowHandle window : platform_utils::enumDesktopWindows()) {
        if (window == 0)
            continue;
        const int64_t id = static_cast<int32_t>(window);
        if (system_event::WindowInfo::create(id)->getWindowName(true).find("Room Display") != std::string::npos)
            return id;
    }
    return 0;
}

bool isOwnProcessWindow(int64_t window)
{
    const uint32_t pid = platform_utils::getWindowProcessId(static_cast<uint32_t>(window));
    return pid != 0 && static_cast<long>(pid) == platform_utils::getCurrentProcessId();
}

bool isUIAutomationUsable(int flag)
{
    return flag != 0 && platform_utils::getWindowsBuildNumber() >= 18362;
}

} // namespace meetingia

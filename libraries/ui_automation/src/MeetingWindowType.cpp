#include "ui_automation/IUIAccessibility.h"

namespace ui_automation {

std::string meetingWindowTypeName(int type)
{
    switch (type) {
    case Main: return "Main";
    case Chat: return "Chat";
    case PreparingMeetingRoom: return "PreparingMeetingRoom";
    case Meeting: return "Meeting";
    case SeparatedContent: return "SeparatedContent";
    case GeneralConnectionError: return "GeneralConnectionError";
    default: return "Unknown";
    }
}

} // namespace ui_automation

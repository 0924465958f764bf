#include "windowevents/windowevents.h"

namespace system_event {

std::unique_ptr<WindowInfo> WindowInfo::create(int64_t windowId) { return make_window_info(windowId); }

std::unique_ptr<WindowEventObserver> WindowEventObserver::create() { return make_windowevents(); }

std::string processImageName(const std::string& executablePath)
{
    const size_t slash = executablePath.find_last_of("/\\");
    std::string name = slash == std::string::npos ? executablePath : executablePath.substr(slash + 1);
    if (name.empty())
        return name;
    for (char& c : name)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    const std::string extension = ".exe";
    if (name.size() < extension.size() || name.compare(name.size() - extension.size(), extension.size(), extension) != 0)
        name += extension;
    return name;
}

std::string WindowInfo::toString()
{
    const std::string className = getClassName(true);
    const std::string windowName = getWindowName(true);
    const std::string processName = getProcessName(true);
    const bool visible = isVisible();
    return "{id=" + std::to_string(getHandle()) + ",processName=" + processName + ",windowName=" + windowName +
           ",className=" + className + ",visible=" + (visible ? "true" : "false") + "}";
}

std::string WindowEventImpl::toString()
{
    const std::unique_ptr<WindowInfo> info = WindowInfo::create(hwnd);
    return "{eventType=" + eventTypeName(eventType) + ",accObj=" + accObj + ",objectId=" + objectIdName(objectId) +
           ",idChild=" + std::to_string(idChild) + ",hwnd=" + (info ? info->toString() : std::string()) + "}";
}

std::string eventTypeName(uint32_t eventType)
{
    switch (eventType) {
    case 0x0003: return "EVENT_SYSTEM_FOREGROUND";
    case 0x0008: return "EVENT_SYSTEM_CAPTURESTART";
    case 0x0009: return "EVENT_SYSTEM_CAPTUREEND";
    case 0x8000: return "EVENT_OBJECT_CREATE";
    case 0x8001: return "EVENT_OBJECT_DESTROY";
    case 0x8002: return "EVENT_OBJECT_SHOW";
    case 0x8003: return "EVENT_OBJECT_HIDE";
    case 0x8004: return "EVENT_OBJECT_REORDER";
    case 0x8005: return "EVENT_OBJECT_FOCUS";
    case 0x800A: return "EVENT_OBJECT_STATECHANGE";
    case 0x800B: return "EVENT_OBJECT_LOCATIONCHANGE";
    case 0x800C: return "EVENT_OBJECT_NAMECHANGE";
    default: return std::to_string(eventType);
    }
}

std::string objectIdName(int32_t objectId)
{
    switch (objectId) {
    case 0: return "OBJID_WINDOW";
    case -1: return "OBJID_SYSMENU";
    case -2: return "OBJID_TITLEBAR";
    case -3: return "OBJID_MENU";
    case -4: return "OBJID_CLIENT";
    case -5: return "OBJID_VSCROLL";
    case -6: return "OBJID_HSCROLL";
    case -7: return "OBJID_SIZEGRIP";
    case -8: return "OBJID_CARET";
    case -9: return "OBJID_CURSOR";
    case -10: return "OBJID_ALERT";
    case -11: return "OBJID_SOUND";
    case -12: return "OBJID_QUERYCLASSNAMEIDX";
    case -16: return "OBJID_NATIVEOM";
    default: return "OBJID_CUSTOM";
    }
}

} // namespace system_event

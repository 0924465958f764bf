/*
 * Answers questions about screens by asking the display layer afresh on each call; only the layer
 * object itself is kept, shared by the whole process. An id is a position in the device list
 * counted from 1, and lookups by record take 0 as the primary device. Details such as size and use
 * come from a second list, the sources, which is joined to the first by device name. An id is
 * therefore good only while the device order stays the same.
 */
#include "content_source/DisplayHelper.h"

#include <display/display.h>

#include <mutex>

namespace content_source::helper {

using platform::display::DisplayDevice;
using platform::display::DisplaySource;

// Compared with the whole adapter string, so a difference in case or spacing makes a device count
// as not virtual.
const char* const kVirtualAdapterName = "Reflexia Virtual Graphics Adaptor";

namespace {

// Guards the pointer only; calls on the display object run outside it.
std::mutex g_displayMutex;
std::shared_ptr<platform::display::Display> g_display;

// Returns a shared pointer by value, so a caller can finish with its object even if setDisplay
// replaces it meanwhile.
std::shared_ptr<platform::display::Display> display()
{
    std::lock_guard<std::mutex> lock(g_displayMutex);
    if (!g_display)
        g_display = platform::display::make_display();
    return g_display;
}

// The answer of enumDevices is dropped, so callers judge by the list alone and have to cope with
// an empty one.
std::vector<DisplayDevice> devices()
{
    std::vector<DisplayDevice> list;
    display()->enumDevices(list);
    return list;
}

// Goes from id to device name to the source with that name. out is written only on a match, and id
// 0 leads to the primary device's source.
bool sourceOf(int32_t id, DisplaySource& out)
{
    std::string name;
    if (!getDeviceName(id, name))
        return false;
    std::vector<DisplaySource> list;
    if (!display()->sources(list))
        return false;
    for (const auto& s : list)
        if (s.gdiName == name) {
            out = s;
            return true;
        }
    return false;
}

// id 0: the first primary record; otherwise the id-th record.
const DisplayDevice* record(const std::vector<DisplayDevice>& list, int32_t id)
{
    // The list's size is itself a valid id because ids start at 1: with three devices, id 3 is
    // list[2].
    if (id < 0 || id > static_cast<int32_t>(list.size()))
        return nullptr;
    if (id == 0) {
        for (const auto& d : list)
            if (d.stateFlags & platform::display::PrimaryDevice)
                return &d;
        return nullptr;
    }
    // Points into the caller's list, so that list must outlive the result.
    return &list[id - 1];
}

} // namespace

// Replaces the layer for all later calls. After a null, the next use makes a new default one.
void setDisplay(std::shared_ptr<platform::display::Display> d)
{
    std::lock_guard<std::mutex> lock(g_displayMutex);
    g_display = std::move(d);
}

std::shared_ptr<platform::display::Display> displayLayer()
{
    return display();
}

bool enumDisplayDevices(std::vector<DisplayDevice>& list)
{
    return display()->enumDevices(list);
}

int32_t getDisplayDeviceCount()
{
    return static_cast<int32_t>(devices().size());
}

// Id 0 counts as attached without a look at the list, so this is true even when there are no
// devices.
bool isAttachedToDesktop(int32_t id)
{
    if (id == 0)
        return true;
    if (id < 0)
        return false;
    const auto list = devices();
    return id <= static_cast<int32_t>(list.size()) && (list[id - 1].stateFlags & platform::display::AttachedToDesktop);
}

// Stricter than isAttachedToDesktop: id 0 is refused and mirroring drivers do not count.
bool isActiveDisplayDevice(int32_t id)
{
    if (id < 1)
        return false;
    const auto list = devices();
    if (id > static_cast<int32_t>(list.size()))
        return false;
    const uint32_t flags = list[id - 1].stateFlags;
    return (flags & platform::display::AttachedToDesktop) && !(flags & platform::display::MirroringDriver);
}

bool isPrimaryDisplayDevice(int32_t id)
{
    const auto list = devices();
    return id >= 1 && id <= static_cast<int32_t>(list.size())
        && (list[id - 1].stateFlags & platform::display::PrimaryDevice);
}

// name is left as it was on failure. With id 0 this gives the primary device's name, or fails if
// no device is marked primary.
bool getDeviceName(int32_t id, std::string& name)
{
    const auto list = devices();
    const DisplayDevice* d = record(list, id);
    if (!d)
        return false;
    name = d->deviceName;
    return true;
}

bool getAdapterString(int32_t id, std::string& text)
{
    const auto list = devices();
    const DisplayDevice* d = record(list, id);
    if (!d)
        return false;
    text = d->deviceString;
    return true;
}

bool getDeviceId(int32_t id, std::string& text)
{
    const auto list = devices();
    const DisplayDevice* d = record(list, id);
    if (!d)
        return false;
    text = d->deviceId;
    return true;
}

// The reverse of getDeviceName: the answer counts from 1 and can be passed back as an id. Of equal
// names the first wins, and -1 means not found.
int32_t indexOfDeviceName(const std::string& name)
{
    const auto list = devices();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].deviceName == name)
            return static_cast<int32_t>(i) + 1;
    return -1;
}

int32_t indexOfDeviceString(const std::string& text)
{
    const auto list = devices();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].deviceString == text)
            return static_cast<int32_t>(i) + 1;
    return -1;
}

bool findDeviceStringByName(const std::string& name, std::string& text)
{
    for (const auto& d : devices())
        if (d.deviceName == name) {
            text = d.deviceString;
            return true;
        }
    return false;
}

// With a display configuration this counts the sources, including those not in use;
// getActiveScreenCount leaves those out.
int32_t getScreenCount()
{
    auto d = display();
    if (d->hasDisplayConfig()) {
        std::vector<DisplaySource> list;
        d->sources(list);
        return static_cast<int32_t>(list.size());
    }
    return getDisplayDeviceCount();
}

// With a display configuration the source must exist and be in use; without one, being attached to
// the desktop is enough.
bool isScreenActive(int32_t id)
{
    if (display()->hasDisplayConfig()) {
        DisplaySource s;
        return sourceOf(id, s) && s.inUse;
    }
    return isAttachedToDesktop(id);
}

int32_t getActiveScreenCount()
{
    auto d = display();
    int32_t count = 0;
    if (d->hasDisplayConfig()) {
        std::vector<DisplaySource> list;
        d->sources(list);
        for (const auto& s : list)
            count += s.inUse ? 1 : 0;
        return count;
    }
    const int32_t devicesCount = getDisplayDeviceCount();
    for (int32_t id = 1; id <= devicesCount; ++id)
        count += isActiveDisplayDevice(id) ? 1 : 0;
    return count;
}

int32_t getPrimaryScreenId()
{
    const auto list = devices();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].stateFlags & platform::display::PrimaryDevice)
            return static_cast<int32_t>(i) + 1;
    return -1;
}

int64_t getPrimaryScreenId64()
{
    return getPrimaryScreenId();
}

bool isPrimaryScreen(int64_t id)
{
    if (id < 1 || id > getActiveScreenCount())
        return false;
    return isPrimaryDisplayDevice(static_cast<int32_t>(id));
}

// Needs a display configuration. The results are written only after each check has passed, so on
// false the caller's values are unchanged.
bool getScreenMode(int32_t id, int32_t& width, int32_t& height, int32_t& bitsPerPixel, int32_t& x, int32_t& y,
                   int32_t& displayNumber)
{
    if (!display()->hasDisplayConfig())
        return false;
    // With no primary device this becomes -1, which the range check below turns away.
    if (id == 0)
        id = getPrimaryScreenId();
    if (id < 1 || id > getScreenCount())
        return false;
    DisplaySource s;
    if (!sourceOf(id, s))
        return false;
    width = s.width;
    height = s.height;
    bitsPerPixel = s.bitsPerPixel;
    x = s.x;
    y = s.y;
    // All trailing digits: "\\.\DISPLAY12" is display 12, not 2.
    size_t start = s.gdiName.size();
    while (start > 0 && s.gdiName[start - 1] >= '0' && s.gdiName[start - 1] <= '9')
        --start;
    // At most nine digits are taken, so the number stays below 1000000000 and stoi cannot
    // overflow. For "\\.\DISPLAY12" start stops at 11 and the digits are "12"; a name that ends in
    // no digit gives 0.
    const std::string digits = s.gdiName.substr(start, 9);
    displayNumber = digits.empty() ? 0 : std::stoi(digits);
    return true;
}

std::string getScreenName(int64_t id)
{
    std::string name;
    if (id < INT32_MIN || id > INT32_MAX || !getDeviceName(static_cast<int32_t>(id), name))
        return {};
    return name;
}

// Empty for a screen that is not in use, even though its source may be listed.
std::string getMonitorName(int64_t id)
{
    if (id < INT32_MIN || id > INT32_MAX || !display()->hasDisplayConfig())
        return {};
    DisplaySource s;
    if (!sourceOf(static_cast<int32_t>(id), s) || !s.inUse)
        return {};
    return s.monitorName;
}

// The range is tested before the cast, and a failed lookup counts as not virtual.
bool isVirtualDisplayDevice(int64_t id)
{
    std::string text;
    return id >= INT32_MIN && id <= INT32_MAX && getAdapterString(static_cast<int32_t>(id), text)
        && text == kVirtualAdapterName;
}

bool isVirtualDisplayDeviceExisting()
{
    const int32_t count = getScreenCount();
    for (int32_t id = 1; id <= count; ++id)
        if (isVirtualDisplayDevice(id))
            return true;
    return false;
}

// Leaves out screens that are inactive or have no readable mode, so the keys can have gaps.
// Without a display configuration getScreenMode fails for each id and the map is empty.
std::map<int64_t, DesktopInfo> getDesktopList()
{
    std::map<int64_t, DesktopInfo> out;
    const int32_t count = getScreenCount();
    for (int32_t id = 1; id <= count; ++id) {
        int32_t w = 0, h = 0, bpp = 0, x = 0, y = 0, number = 0;
        if (!isScreenActive(id) || !getScreenMode(id, w, h, bpp, x, y, number))
            continue;
        DesktopInfo info;
        info.screenId = id;
        info.deviceName = getScreenName(id);
        info.monitorName = getMonitorName(id);
        info.primary = isPrimaryDisplayDevice(id);
        info.virtualDisplay = isVirtualDisplayDevice(id);
        info.x = x;
        info.y = y;
        info.width = w;
        info.height = h;
        out[id] = info;
    }
    return out;
}

// Answers true when there is nothing to detach, that is, without a display configuration or for an
// unknown id; false can come only from the display layer. Id 0 means the primary screen here too.
bool detachScreen(int32_t id)
{
    auto d = display();
    if (!d->hasDisplayConfig())
        return true;
    std::string name;
    if (!getDeviceName(id, name))
        return true;
    return d->detachSource(name);
}

bool commitPendingDisplayConfig()
{
    return display()->commitPending();
}

} // namespace content_source::helper

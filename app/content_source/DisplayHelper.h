#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform::display {
class Display;
struct DisplayDevice;
}

// Questions about the attached screens. Screen ids are 1-based positions in the device list; id 0,
// where accepted, means the primary screen. Every call asks the display layer anew; callable from
// any thread. Failures answer false, -1, 0 or an empty string; nothing throws, nothing is logged.
namespace content_source::helper {

struct DesktopInfo {
    int64_t screenId = 0;
    std::string deviceName;
    std::string monitorName;
    bool primary = false;
    bool virtualDisplay = false;
    int32_t x = 0, y = 0, width = 0, height = 0;
};

// The adapter name of the client's own virtual display driver.
extern const char* const kVirtualAdapterName;

// Replaces the display layer the helpers ask (null: back to make_display()). For tests and start-up.
void setDisplay(std::shared_ptr<platform::display::Display> display);
// The display layer in use (composition state, system versions).
std::shared_ptr<platform::display::Display> displayLayer();

bool enumDisplayDevices(std::vector<platform::display::DisplayDevice>& devices);
int32_t getDisplayDeviceCount();
bool isAttachedToDesktop(int32_t id);
bool isActiveDisplayDevice(int32_t id);
bool isPrimaryDisplayDevice(int32_t id);
bool getDeviceName(int32_t id, std::string& name);
bool getAdapterString(int32_t id, std::string& text);
bool getDeviceId(int32_t id, std::string& text);
int32_t indexOfDeviceName(const std::string& name);
int32_t indexOfDeviceString(const std::string& text);
bool findDeviceStringByName(const std::string& name, std::string& text);

int32_t getScreenCount();
bool isScreenActive(int32_t id);
int32_t getActiveScreenCount();
int32_t getPrimaryScreenId();
int64_t getPrimaryScreenId64();
bool isPrimaryScreen(int64_t id);
// Display-configuration mode only. displayNumber: the device name's trailing decimal digits (0 when
// it has none).
bool getScreenMode(int32_t id, int32_t& width, int32_t& height, int32_t& bitsPerPixel, int32_t& x, int32_t& y,
                   int32_t& displayNumber);
std::string getScreenName(int64_t id);
std::string getMonitorName(int64_t id);
bool isVirtualDisplayDevice(int64_t id);
bool isVirtualDisplayDeviceExisting();
std::map<int64_t, DesktopInfo> getDesktopList();

// Topology: only detaching a screen and committing the change are used.
bool detachScreen(int32_t id);
bool commitPendingDisplayConfig();

} // namespace content_source::helper

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The screens of the desktop as the capture code asks about them: a list of display devices (one per
// screen, numbered from 1 by position in the list) and, where the system has it, the display
// configuration (one source per screen with its mode). On X11 both come from the RandR 1.5 monitors
// in server order; the fake is scripted by tests.
namespace platform::display {

// State flags of a display device (the values the capture code tests).
enum DeviceFlags : uint32_t {
    AttachedToDesktop = 0x1,
    PrimaryDevice = 0x4,
    MirroringDriver = 0x8,
};

struct DisplayDevice {
    std::string deviceName;   // the screen's name (X11: the monitor name)
    std::string deviceString; // the adapter's name
    uint32_t stateFlags = 0;
    std::string deviceId;
    std::string deviceKey;
};

struct DisplaySource {
    std::string gdiName; // equals the device name of its screen
    bool inUse = false;
    int32_t width = 0, height = 0, bitsPerPixel = 0, x = 0, y = 0;
    std::string monitorName;
};

// Every call queries the system anew; objects may be used from any thread.
class Display {
public:
    virtual ~Display() = default;
    // False when the device list cannot be read at all.
    virtual bool enumDevices(std::vector<DisplayDevice>& devices) = 0;
    // True when the display configuration is available (display-configuration mode).
    virtual bool hasDisplayConfig() = 0;
    virtual bool sources(std::vector<DisplaySource>& sources) = 0;
    // Marks the screen of that name for removal in the pending configuration; validated at once.
    virtual bool detachSource(const std::string& gdiName) = 0;
    // Applies the pending configuration (true when there is none).
    virtual bool commitPending() = 0;
    // A compositor runs (X11: the _NET_WM_CM_S<n> selection has an owner).
    virtual bool compositionEnabled() = 0;
    // Windows-style system versions the capture code tests: the version the system reports to a
    // program without a manifest, and the file version of the system library.
    virtual void reportedOsVersion(int& major, int& minor) { major = 6, minor = 2; }
    virtual void fileOsVersion(int& major, int& minor) { major = 10, minor = 0; }
};

// The X11 display of $DISPLAY; lists nothing when no display opens.
std::unique_ptr<Display> make_display();

} // namespace platform::display

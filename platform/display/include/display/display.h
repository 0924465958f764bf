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

struct DisplayMode {
    int32_t width = 0, height = 0, bitsPerPixel = 32;
    uint32_t fixedOutput = 0; // 0: the default (stretched or centred as the monitor does it)
};

struct DisplayDevice {
    std::string deviceName;   // the screen's name (X11: the monitor name)
    std::string deviceString; // the adapter's name
    uint32_t stateFlags = 0;
    std::string deviceId;
    std::string deviceKey;
    // Current settings (position and size) when they can be read, and the modes it offers in the
    // order the system enumerates them.
    bool hasSettings = false;
    int32_t x = 0, y = 0, width = 0, height = 0;
    std::vector<DisplayMode> modes;
    // The monitors of an adapter (device-list mode of older systems).
    std::vector<DisplayDevice> monitors;
};

// Output technologies of a path's target (the values the desktop layer names).
enum : uint32_t {
    OutputVga = 0,
    OutputDvi = 4,
    OutputHdmi = 5,
    OutputDisplayPortExternal = 10,
    OutputInternal = 0x80000000u,
    OutputOther = 0xFFFFFFFFu,
};

// One active display path: its source (a part of the desktop) and its target (a monitor). On X11 one
// RandR monitor: the target's path is its outputs, its name the monitor's name; monitors that a
// virtual display driver made have neither.
struct DisplayPath {
    std::string deviceName; // the source's device name, equal to the device list's name
    std::string adapterPath;
    std::string monitorDevicePath;
    std::string monitorName;
    bool sourceModeValid = true;
    int32_t x = 0, y = 0, width = 0, height = 0;
    int32_t pixelFormat = 4;  // 1 to 4: 8, 16, 24, 32 bits per pixel
    uint32_t outputTechnology = OutputOther;
    int32_t rotation = 1;     // 1 none, 2 90, 3 180, 4 270 degrees
    uint32_t refreshNumerator = 0, refreshDenominator = 0;
    int32_t scanLineOrdering = 1; // 1 progressive, 2 interlaced
    std::vector<DisplayMode> modes;
    bool operator==(const DisplayPath& o) const;
    bool operator!=(const DisplayPath& o) const { return !(*this == o); }
};

enum class Topology { Extend, Internal };

// Windows error numbers the configuration calls answer.
enum : int32_t { ConfigOk = 0, ConfigNotSupported = 50, ConfigInvalidParameter = 87, ConfigFailure = 31 };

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

    // Display configuration (where hasDisplayConfig()): the active paths; then changes, each
    // answering ConfigOk or an error number.
    virtual int32_t queryPaths(std::vector<DisplayPath>& paths)
    {
        (void)paths;
        return ConfigNotSupported;
    }
    // Extend: every connected monitor on the desktop, new ones right of the others; possible with two
    // or more monitors or a connected output without a CRTC. Internal: the primary monitor alone.
    virtual int32_t setTopology(Topology topology, bool validateOnly)
    {
        (void)topology;
        (void)validateOnly;
        return ConfigNotSupported;
    }
    // Puts a configuration read earlier back.
    virtual int32_t applyPaths(const std::vector<DisplayPath>& paths)
    {
        (void)paths;
        return ConfigNotSupported;
    }
    virtual int32_t setResolution(const std::string& deviceName, int32_t width, int32_t height)
    {
        (void)deviceName;
        (void)width;
        (void)height;
        return ConfigNotSupported;
    }
};

// The adapter name of the monitors a virtual display driver made.
extern const char* const kVirtualAdapter;

// The root-window property through which a virtual display driver lists the modes of a monitor it
// made ("VIRTUAL_MONITOR_MODES_" + the monitor's name; 32-bit width, height pairs, preferred first).
std::string virtualModesProperty(const std::string& monitorName);

// The X11 display of $DISPLAY; lists nothing when no display opens.
std::unique_ptr<Display> make_display();

} // namespace platform::display

#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

// Small stateless helpers over single system services. None of them logs or throws; a failing
// system call gives false, null or empty text. Any thread.
namespace platform_utils {

// An X11 window id (0 = none).
using WindowHandle = std::uintptr_t;

struct WindowRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
};

// True when the route towards the IPv4 address leaves through a physical wired Ethernet adapter
// (type 1, not wireless, backed by a device, not matching the virtual-adapter pattern) that holds
// an IPv4 address. When the route cannot be learned, any such adapter counts.
bool isReachableOverWiredEthernet(const std::string& address);
// The same over another /sys root (tests): adapters are read from <sysRoot>/class/net.
bool isReachableOverWiredEthernet(const std::string& address, const std::string& sysRoot);
// Whole-text match of the adapter description against the virtual-adapter pattern.
bool isVirtualAdapterDescription(const std::string& description);

// An exclusive bind to 127.0.0.1:port succeeds (TCP, or UDP when udp is true).
bool isLocalPortFree(std::uint16_t port, bool udp);

// Who accepts TCP connections to 127.0.0.1:port: nobody, only the given process, or (also) another
// one. Looks at every listening socket bound to the loopback or the any-address at that port (IPv4
// and IPv6) and at the sockets the process holds open.
enum class LocalListener { None, Process, Other };
LocalListener localTcpListener(std::uint16_t port, long pid);

// The window helpers below answer from the installed window system while one is installed
// (platform/windows WindowSystem.h), else from the X11 display.
bool placeWindowAbove(WindowHandle window, WindowHandle reference);
bool moveWindowToBackground(WindowHandle window);
WindowHandle getForegroundWindow();
WindowHandle getNextWindow(WindowHandle window);
bool getWindowRect(WindowHandle window, WindowRect& rect);
bool isTopmostWindow(WindowHandle window);
bool isWindowVisible(WindowHandle window);
bool bringWindowToForeground(WindowHandle window, bool restoreIfMinimized);
// In front of the other windows, restored first when it is minimised and asked to; the keyboard
// stays with the window that has it. False when there is no such window.
bool raiseWindow(WindowHandle window, bool restoreIfMinimized);
bool showAndMoveWindow(WindowHandle window, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height);
// Every window below the desktop, shown or not: top-level windows front to back, each followed by
// its descendants. X11: the client windows (WM_CLASS or WM_STATE), also those inside frames.
std::vector<WindowHandle> enumDesktopWindows();
// The parent of a child window or the owner of an owned one; 0 for none. X11: WM_TRANSIENT_FOR.
WindowHandle getParentWindow(WindowHandle window);
// The handle names a window.
bool isWindow(WindowHandle window);
// The child at the top of the window's children; 0 for none.
WindowHandle getFirstChildWindow(WindowHandle window);
// The window's process; 0 when unknown. X11: _NET_WM_PID.
std::uint32_t getWindowProcessId(WindowHandle window);

// Exact, case-sensitive look-up in the country-to-region table ("" when absent).
std::string regionOfCountry(const std::string& code);
// The whole table: two-letter code -> region, 248 pairs, built before main.
const std::unordered_map<std::string, std::string>& countryRegionTable();

// IPv4 neighbour whose hardware address has these bytes (hex text, two digits per byte).
std::string findIpAddressForMac(const std::string& hexAddress);
std::string findIpAddressForMac(const std::string& hexAddress, const std::string& procRoot);

} // namespace platform_utils

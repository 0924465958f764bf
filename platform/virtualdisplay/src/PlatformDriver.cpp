/*
 * Decides whether this desktop can take virtual monitors and, when it can, sets up one
 * process-wide driver. installPlatformDriver tests the environment, has the RandR code clean up
 * after a process that ended, then measures the screen, and reports the outcome in a status with a
 * readable detail. The driver lives in g_platformDriver behind g_platformMutex until
 * uninstallPlatformDriver drops it.
 */
#include "virtualdisplay/PlatformDriver.h"

#include "RandrScreen.h"
#include "virtualdisplay/RandrIddCxDriver.h"

#include <cstdlib>
#include <mutex>

namespace platform::virtualdisplay {
namespace {

std::mutex g_platformMutex;
std::shared_ptr<RandrIddCxDriver> g_platformDriver;

// An unset variable and an empty one come out the same, which the checks below rely on.
std::string variable(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string size(int width, int height)
{
    return std::to_string(width) + "x" + std::to_string(height);
}

} // namespace

PlatformDriverStatus installPlatformDriver(std::function<void(const std::string&)> log)
{
    std::lock_guard<std::mutex> lock(g_platformMutex);
    PlatformDriverStatus status;
    // Under a Wayland compositor the X server (XWayland) follows the compositor's outputs: its
    // screen is not the client's to grow.
    if (!variable("WAYLAND_DISPLAY").empty() || variable("XDG_SESSION_TYPE") == "wayland") {
        status.wayland = true;
        status.detail = "this Wayland desktop offers the client no virtual monitor";
        return status;
    }
    if (variable("DISPLAY").empty()) {
        status.detail = "there is no X display";
        return status;
    }
    // Runs before the measurement, so the sizes reported below are those after an abandoned growth
    // was taken back.
    status.recovered = randr::recoverAbandoned();
    const randr::Growth g = randr::screenGrowth();
    if (!g.display) {
        status.detail = "the X display " + variable("DISPLAY") + " does not open";
    } else if (!g.randr15) {
        status.detail = "the X server does not speak RandR 1.5";
    } else if (!g.canGrow()) {
        status.detail = "the X server cannot make its screen larger than " + size(g.width, g.height);
    } else {
        // A repeated call reports installed again but keeps the existing driver and the log it was
        // made with. An empty log is replaced by a no-op, since the driver calls it unchecked.
        if (!g_platformDriver) {
            g_platformDriver = std::make_shared<RandrIddCxDriver>(log ? std::move(log) : [](const std::string&) {});
            g_platformDriver->install();
        }
        status.installed = true;
        status.detail = "RandR 1.5, the screen can grow from " + size(g.width, g.height) + " up to "
            + size(g.maxWidth, g.maxHeight);
    }
    return status;
}

void uninstallPlatformDriver()
{
    std::lock_guard<std::mutex> lock(g_platformMutex);
    if (g_platformDriver)
        g_platformDriver->uninstall();
    g_platformDriver.reset();
}

} // namespace platform::virtualdisplay

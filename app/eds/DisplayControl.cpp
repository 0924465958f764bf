// Changes of the display configuration: stored and restored state, the extended desktop (native or
// through a virtual display driver), the captured screen and the virtual screen's resolution.
#include "eds/DesktopConfiguration.h"

#include "eds/DesktopState.h"

#include <content_source/DisplayHelper.h>
#include <edswindowsdriver/ExtendedDesktopDriverInterface.h>
#include <lol/QtStream.h>
#include <lol/lol.h>

#include <cmath>
#include <cstdlib>
#include <thread>

namespace edscommon::desktopconfig {

using detail::display;
using detail::state;
using platform::display::DisplayDevice;
using platform::display::DisplayPath;
using platform::display::Topology;

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

void sleepFor(std::chrono::milliseconds duration)
{
    if (state().environment.sleep)
        state().environment.sleep(duration);
    else
        std::this_thread::sleep_for(duration);
}

// The active paths as the display layer gives them; the failing call is logged with `context`.
bool queryActive(const QString& context, std::vector<DisplayPath>& paths)
{
    if (const int32_t code = display()->queryPaths(paths)) {
        logDisplayConfigError(context, QStringLiteral("QueryDisplayConfig"), code);
        return false;
    }
    return true;
}

} // namespace

void storeDesktopState()
{
    detail::DesktopState& s = state();
    Lock lock(s.lock);
    if (!loadDisplayConfigFunctions())
        return;
    s.stored.clear();
    s.hasStored = false;
    std::vector<DisplayPath> paths;
    if (!queryActive(QStringLiteral("EDSDesktop"), paths))
        return;
    LOL_DEBUG << "EDSDesktop: Storing Desktop State...";
    s.stored = paths;
    s.hasStored = true;
}

void restoreDesktopState()
{
    detail::DesktopState& s = state();
    Lock lock(s.lock);
    if (s.hasStored) {
        LOL_DEBUG << "EDSDesktop: Restoring Desktop State...";
        std::vector<DisplayPath> current;
        if (display()->queryPaths(current) == 0 && current != s.stored) {
            if (const int32_t code = display()->applyPaths(s.stored)) {
                LOL_DEBUG << "EDSDesktop: Restoring Desktop State...failed!";
                logDisplayConfigError(QStringLiteral("EDSDesktop"), QStringLiteral("SetDisplayConfig"), code);
            } else {
                LOL_DEBUG << "EDSDesktop: Restoring Desktop State...success!";
            }
        }
    }
    if (s.extendedByUs) {
        LOL_DEBUG << "EDSDesktop: Disabling extended desktop...";
        if (const int32_t code = display()->setTopology(Topology::Internal, false)) {
            LOL_DEBUG << "EDSDesktop: Disabling extended desktop...failed!";
            logDisplayConfigError(QStringLiteral("EDSDesktop"), QStringLiteral("SetDisplayConfig"), code);
        } else {
            LOL_DEBUG << "EDSDesktop: Disabling extended desktop...success!";
            // Switched back: a later restore must not cut a second screen the user attached himself.
            s.extendedByUs = false;
        }
    }
    removeVirtualMonitors();
}

bool removeVirtualMonitors()
{
    detail::DesktopState& s = state();
    Lock lock(s.lock);
    namespace helper = content_source::helper;
    bool found = false;
    const int32_t count = helper::getActiveScreenCount();
    for (int32_t id = 1; id <= count; ++id) {
        std::string text;
        if (helper::getAdapterString(id, text) && text == helper::kVirtualAdapterName) {
            helper::detachScreen(id);
            found = true;
        }
    }
    if (found && !helper::commitPendingDisplayConfig())
        return false;
    if (s.driver)
        s.driver->removeExtendedDesktop();
    return true;
}

bool extendDesktop()
{
    detail::DesktopState& s = state();
    Lock lock(s.lock);
    int32_t code = display()->setTopology(Topology::Extend, false);
    if (code == 0) {
        refreshDesktopConfiguration();
        return true;
    }
    logDisplayConfigError(QStringLiteral("EDSDesktop"), QStringLiteral("SetDisplayConfig"), code);
    LOL_INFO << "EDSDesktop: Native functions not supported, using driver if available.";
    if (!isExtendedDesktopDriverAvailable()) {
        LOL_ERROR << "EDSDesktop - Ext Desktop Driver: Driver not available.";
        return false;
    }
    const QRect primary = getPrimaryScreenGeometry();
    if (!s.driver || !s.driver->createExtendedDesktop({primary.width(), primary.height()}, s.fallbacks)) {
        LOL_ERROR << "EDSDesktop - Ext Desktop Driver: Failed to attach monitor";
        return false;
    }
    for (int attempt = 0; attempt < 5; ++attempt) {
        sleepFor(std::chrono::milliseconds(500));
        LOL_DEBUG << "EDSDesktop - Ext Desktop Driver: Attempt " << attempt << " of " << 5
                  << " to set extended desktop configuration";
        code = display()->setTopology(Topology::Extend, false);
        logDisplayConfigError(QStringLiteral("EDSDesktop - Ext Desktop Driver"), QStringLiteral("SetDisplayConfig"), code);
        if (code == 0) {
            refreshDesktopConfiguration();
            return true;
        }
    }
    LOL_ERROR << "EDSDesktop - Ext Desktop Driver: Attached virtual monitor but could not extend.";
    return false;
}

bool requestExtendedDesktop(EDSExtDesktopRequest request)
{
    detail::DesktopState& s = state();
    Lock lock(s.lock);
    const int32_t mode = request.mode, id = request.displayId;
    if (!refreshDesktopConfiguration()) {
        s.pending = true;
        s.pendingMode = mode;
        s.pendingId = id;
    } else {
        s.pending = false;
    }
    EDSDesktopConfiguration& c = s.config;
    if (id != 0 && id == c.capturedId)
        return true;
    if (!c.extendedDesktopSupport)
        return false;
    if (id > 0) {
        bool found = false;
        // A copy: chooseResolution refreshes the stored configuration underneath.
        const QList<EDSScreenInfo> screens = c.screens;
        for (const EDSScreenInfo& screen : screens)
            if (screen.id == id && screen.primary == (mode == 0)) {
                s.config.capturedId = id;
                s.config.captureMode = mode;
                if (screen.virtualScreen)
                    chooseResolution(id);
                found = true;
            }
        if (found)
            return true;
    }
    if (mode == 0) {
        for (EDSScreenInfo& screen : c.screens) {
            c.captureMode = 0;
            if (screen.primary)
                c.capturedId = screen.id;
        }
        c.updateCapturedScreen();
        return true;
    }
    if (mode == 1) {
        if (c.totalDesktopCount > 1) {
            const QList<EDSScreenInfo> screens = c.screens;
            for (const EDSScreenInfo& screen : screens)
                if (!screen.primary) {
                    s.config.capturedId = screen.id;
                    s.config.captureMode = 1;
                    if (screen.virtualScreen)
                        chooseResolution(screen.id);
                }
        } else if (extendDesktop()) {
            s.pending = true;
            s.pendingMode = 1;
            s.pendingId = id;
            s.extendedByUs = true;
        } else {
            // Nothing to capture but the primary screen: the caller must not share it in the
            // extended screen's place (the laptop's own screen would show in the room).
            return false;
        }
        s.config.updateCapturedScreen();
        return true;
    }
    return true;
}

void setExtendedDesktopSize(QSize size)
{
    detail::DesktopState& s = state();
    Lock lock(s.lock);
    s.requested = QSize(size.width(), size.height());
}

void chooseResolution(int32_t id)
{
    detail::DesktopState& s = state();
    Lock lock(s.lock);
    double best = 0.0;
    int32_t bestWidth = -1, bestHeight = -1;
    const int32_t W = s.requested.width(), H = s.requested.height();
    for (const EDSScreenInfo& screen : s.config.screens) {
        if (screen.id != id)
            continue;
        if (W == 0 && H == 0) {
            if (!screen.resolutions.isEmpty()) {
                bestWidth = screen.resolutions.front().width;
                bestHeight = screen.resolutions.front().height;
            }
            break;
        }
        const double requestedArea = double(int32_t(W * H));
        const double requestedRatio = double(W) / double(H);
        for (const EDSScreenResolution& r : screen.resolutions) {
            const double area = double(int32_t(r.width * r.height));
            const double a = 1.0 - std::fabs(area - requestedArea) / requestedArea;
            const double rs = (std::log(area / requestedArea) + 1.0) * a * 0.25;
            const double ratio = double(r.width) / double(r.height);
            const double as = (1.0 - std::fabs(ratio - requestedRatio) / requestedRatio) * 0.75;
            const double total = rs + as;
            LOL_DEBUG << QStringLiteral("Tested: %1x%2 --- Res Score: %3 --- AR Score: %4 --- Total Score: %5")
                             .arg(r.width)
                             .arg(r.height)
                             .arg(rs)
                             .arg(as)
                             .arg(total);
            if (total > best) {
                best = total;
                bestWidth = r.width;
                bestHeight = r.height;
            }
        }
    }
    LOL_DEBUG << QStringLiteral("Winner: %1x%2 --- Score: %3").arg(bestWidth).arg(bestHeight).arg(best, 0, 'g', 6);
    if (bestWidth < 0 || bestHeight < 0) {
        // Nothing to choose from: the system would only refuse a size of -1 x -1.
        LOL_DEBUG << "EDSDesktop - SetResolution: no resolution to apply for screen " << id;
        return;
    }
    SetResolution(id, bestWidth, bestHeight);
}

bool SetResolution(int32_t id, int32_t width, int32_t height)
{
    detail::DesktopState& s = state();
    Lock lock(s.lock);
    std::vector<DisplayPath> paths;
    if (!queryActive(QStringLiteral("EDSDesktop - SetResolution"), paths))
        return false;
    std::vector<DisplayDevice> list;
    display()->enumDevices(list);
    const DisplayPath* match = nullptr;
    for (const DisplayPath& p : paths) {
        for (size_t i = 0; i < list.size() && !match; ++i)
            if (list[i].deviceName == p.deviceName && int32_t(i) + 1 == id)
                match = &p;
        if (match)
            break;
    }
    if (match && !match->sourceModeValid) {
        LOL_DEBUG << "EDSDesktop - SetResolution: the path of screen " << id << " has no source mode; skipped";
        match = nullptr;
    }
    const int32_t code = match ? display()->setResolution(match->deviceName, width, height) : display()->applyPaths(paths);
    if (code) {
        logDisplayConfigError(QStringLiteral("EDSDesktop - SetResolution"), QStringLiteral("SetDisplayConfig"), code);
        return false;
    }
    s.config.inTransition = true;
    refreshDesktopConfiguration();
    return true;
}

} // namespace edscommon::desktopconfig

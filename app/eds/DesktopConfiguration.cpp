#include "eds/DesktopConfiguration.h"

#include "eds/DesktopState.h"
#include "eds/VirtualDisplaySetup.h"

#include <content_source/DisplayHelper.h>
#include <edswindowsdriver/ExtendedDesktopDriverInterface.h>
#include <lol/QtStream.h>
#include <lol/lol.h>
#include <virtualdisplay/ControlDevice.h>

#include <QStringList>

#include <algorithm>
#include <climits>
#include <cmath>
#include <set>
#include <thread>

namespace edscommon::desktopconfig {

using platform::display::DisplayDevice;
using platform::display::DisplayMode;
using platform::display::DisplayPath;

namespace detail {

DesktopState& state()
{
    static DesktopState s;
    return s;
}

std::shared_ptr<platform::display::Display> display()
{
    return content_source::helper::displayLayer();
}

} // namespace detail

using detail::display;
using detail::state;

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

QString outputTechnologyText(uint32_t value)
{
    switch (value) {
    case 0: return QStringLiteral("VGA");
    case 2: return QStringLiteral("Composite");
    case 3: return QStringLiteral("Component");
    case 4: return QStringLiteral("DVI");
    case 5: return QStringLiteral("HDMI");
    case 6: return QStringLiteral("LVDS");
    case 10: return QStringLiteral("DP (External)");
    case 11: return QStringLiteral("DP (Embedded)");
    case 12: return QStringLiteral("UDI (External)");
    case 13: return QStringLiteral("UDI (Embedded)");
    case 0x80000000u: return QStringLiteral("Internal");
    default: return QStringLiteral("Other / Unknown");
    }
}

void sortResolutions(QList<EDSScreenResolution>& list)
{
    std::stable_sort(list.begin(), list.end(), [](const EDSScreenResolution& a, const EDSScreenResolution& b) {
        return a.width != b.width ? a.width > b.width : a.height > b.height;
    });
}

QRect inclusive(int32_t x, int32_t y, int32_t width, int32_t height)
{
    return QRect(QPoint(x, y), QPoint(x + width - 1, y + height - 1));
}

bool versionAtLeast61()
{
    int major = 0, minor = 0;
    display()->fileOsVersion(major, minor);
    return major > 6 || (major == 6 && minor >= 1);
}

std::vector<DisplayDevice> devices()
{
    std::vector<DisplayDevice> list;
    display()->enumDevices(list);
    return list;
}

// The device-list build of older systems.
bool generateFromDevices(EDSDesktopConfiguration& c)
{
    c.extendedDesktopSupport = false;
    c.captureMode = 0;
    const std::vector<DisplayDevice> list = devices();
    for (size_t i = 0; i < list.size(); ++i) {
        const DisplayDevice& adapter = list[i];
        if (!(adapter.stateFlags & platform::display::AttachedToDesktop))
            continue;
        auto entry = [&](const std::string& deviceName, bool isVirtual) {
            EDSScreenInfo info;
            info.id = screenNumberOf(adapter.deviceName, int32_t(i) + 1);
            info.deviceName = QString::fromStdString(deviceName);
            info.geometry = inclusive(adapter.x, adapter.y, adapter.width, adapter.height);
            info.primary = (adapter.stateFlags & platform::display::PrimaryDevice) != 0;
            info.virtualScreen = isVirtual;
            for (const DisplayMode& m : adapter.modes) {
                if (m.bitsPerPixel < 32 || m.fixedOutput != 0)
                    continue;
                const EDSScreenResolution r = EDSScreenResolution::make(m.width, m.height);
                if (!info.resolutions.contains(r))
                    info.resolutions.append(r);
            }
            sortResolutions(info.resolutions);
            (isVirtual ? c.virtualScreenCount : c.physicalScreenCount) += 1;
            c.totalDesktopCount += 1;
            c.screens.append(info);
        };
        bool made = false;
        for (const DisplayDevice& monitor : adapter.monitors)
            if ((monitor.stateFlags & platform::display::AttachedToDesktop) && adapter.hasSettings) {
                entry(monitor.deviceId, false);
                made = true;
            }
        if (!made && adapter.hasSettings)
            entry(adapter.deviceId, true);
    }
    return !c.screens.isEmpty();
}

} // namespace

int32_t screenNumberOf(const std::string& deviceName, int32_t position)
{
    static const std::string prefix = "\\\\.\\DISPLAY";
    if (deviceName.compare(0, prefix.size(), prefix) != 0)
        return position;
    size_t start = deviceName.size();
    while (start > prefix.size() && std::isdigit(static_cast<unsigned char>(deviceName[start - 1])))
        --start;
    if (start == deviceName.size() || deviceName.size() - start > 9)
        return position;
    return std::stoi(deviceName.substr(start));
}

void setEnvironment(Environment environment)
{
    detail::DesktopState& s = state();
    Lock lock(s.lock);
    s.environment = std::move(environment);
    s.config = EDSDesktopConfiguration();
    s.initialised = false;
    s.functionsLoaded = false;
    s.driver.reset();
    s.driverLoaded = false;
    s.noDriverLogged = false;
    s.hasStored = false;
    s.stored.clear();
    s.pending = false;
    s.pendingMode = s.pendingId = 0;
    s.extendedByUs = false;
    s.requested = QSize(0, 0);
}

bool loadDisplayConfigFunctions()
{
    detail::DesktopState& s = state();
    Lock lock(s.lock);
    if (s.functionsLoaded)
        return true;
    if (!versionAtLeast61()) {
        LOL_ERROR << "EDSDesktop: This version of Windows does not have the required function calls. Extended desktop "
                     "support not possible.";
        return false;
    }
    if (!display()->hasDisplayConfig()) {
        LOL_ERROR << "EDSDesktop: Failed to load the required functions. Extended desktop support not possible.";
        return false;
    }
    s.functionsLoaded = true;
    return true;
}

bool loadExtendedDesktopDriver()
{
    detail::DesktopState& s = state();
    Lock lock(s.lock);
    if (s.driverLoaded)
        return true;
    // On Linux the IDDCx driver is the desktop's virtual display (RandR, GNOME's screen cast), set up
    // at start-up: where it found none, neither Windows driver can be there, and none is looked for.
    if (virtualdisplaysetup::foundNone()) {
        if (!s.noDriverLogged)
            LOL_INFO << "EDSDesktop - Ext Desktop Driver: none, the virtual display of Linux stands in for the IDDCx "
                        "and WDDM drivers and this desktop has none ("
                     << virtualdisplaysetup::unavailableReason() << ")";
        s.noDriverLogged = true;
        return false;
    }
    auto create = s.environment.createDriver ? s.environment.createDriver : &ExtendedDesktopDriverInterface::create;
    LOL_DEBUG << "EDSDesktop - Ext Desktop Driver: Attempting to load IDDCx driver...";
    s.driver = create("IDDCx");
    if (s.driver && s.driver->loadDriver()) {
        s.driverLoaded = true;
        return true;
    }
    s.driver = create("WDDM");
    LOL_DEBUG << "EDSDesktop - Ext Desktop Driver: IDDCx not present, try WDDM...";
    if (s.driver && s.driver->loadDriver()) {
        s.driverLoaded = true;
        return true;
    }
    LOL_DEBUG << "EDSDesktop - Ext Desktop Driver: WDDM not present...";
    return false;
}

bool isExtendedDesktopDriverAvailable()
{
    return versionAtLeast61() && loadExtendedDesktopDriver();
}

void logDisplayConfigError(const QString& context, const QString& function, int32_t code)
{
    const QString message = QString::fromStdString(platform::virtualdisplay::errorMessage(uint32_t(code))).trimmed();
    LOL_DEBUG << QStringLiteral("%1: Return value of %2 is %3 (Error code %4)").arg(context, function, message).arg(code);
}

void assignScreenPositions(EDSDesktopConfiguration& c)
{
    Lock lock(state().lock);
    if (c.screens.size() == 1) {
        c.screens[0].position = EDSScreenPosition::Center;
        return;
    }
    if (c.screens.isEmpty())
        return;
    std::vector<std::pair<int, int>> centres;
    double sx = 0, sy = 0;
    for (const EDSScreenInfo& s : c.screens) {
        const QRect& g = s.geometry;
        centres.emplace_back((g.left() + g.right()) / 2, (g.top() + g.bottom()) / 2);
        sx += centres.back().first;
        sy += centres.back().second;
    }
    const int cx = int(std::floor(sx / c.screens.size() + 0.5));
    const int cy = int(std::floor(sy / c.screens.size() + 0.5));
    int64_t limit = INT_MAX;
    std::set<int32_t> nearest;
    for (int i = 0; i < c.screens.size(); ++i) {
        const double dx = centres[size_t(i)].first - cx, dy = centres[size_t(i)].second - cy;
        const int64_t d = int64_t(std::sqrt(dx * dx + dy * dy));
        if (d - 1 > limit)
            continue;
        if (std::llabs(d - limit) > 1) {
            nearest.clear();
            limit = d;
        }
        nearest.insert(c.screens[i].id);
    }
    for (int i = 0; i < c.screens.size(); ++i) {
        float vx = float(centres[size_t(i)].first - cx), vy = float(centres[size_t(i)].second - cy);
        const float length = std::sqrt(vx * vx + vy * vy);
        if (length > 0) {
            vx /= length;
            vy /= length;
        }
        const float angle = std::atan2(vx, vy) * 180.0f / 3.141592f;
        EDSScreenPosition p;
        if (angle >= -135 && angle <= -45)
            p = EDSScreenPosition::Left;
        else if (angle >= 45 && angle <= 135)
            p = EDSScreenPosition::Right;
        else if (angle > 135 || angle < -135)
            p = EDSScreenPosition::Above;
        else
            p = EDSScreenPosition::Below;
        if (nearest.size() == 1 && *nearest.begin() == c.screens[i].id)
            p = EDSScreenPosition::Center;
        c.screens[i].position = p;
    }
}

bool GenerateConfig(EDSDesktopConfiguration& c)
{
    Lock lock(state().lock);
    c = EDSDesktopConfiguration();
    if (!loadDisplayConfigFunctions())
        return generateFromDevices(c);
    std::vector<DisplayPath> paths;
    if (const int32_t code = display()->queryPaths(paths)) {
        logDisplayConfigError(QStringLiteral("EDSDesktop - GenerateConfig"), QStringLiteral("QueryDisplayConfig"), code);
        return false;
    }
    const std::vector<DisplayDevice> list = devices();
    for (const DisplayPath& p : paths) {
        EDSScreenInfo info;
        info.active = true;
        if (p.sourceModeValid) {
            info.geometry = inclusive(p.x, p.y, p.width, p.height);
            info.bitsPerPixel = p.pixelFormat >= 1 && p.pixelFormat <= 4 ? 8 * p.pixelFormat : 0;
        }
        info.deviceName = QString::fromStdString(p.deviceName);
        // Only a mode counted right before is compared: 1920x1080 twice in a row is listed once.
        const EDSScreenResolution* previous = nullptr;
        EDSScreenResolution last;
        for (const DisplayMode& m : p.modes) {
            if (m.bitsPerPixel != 32 || m.fixedOutput != 0)
                continue;
            const EDSScreenResolution r = EDSScreenResolution::make(m.width, m.height);
            if (!previous || r != *previous)
                info.resolutions.append(r);
            last = r;
            previous = &last;
        }
        sortResolutions(info.resolutions);
        info.adapterPath = QString::fromStdString(p.adapterPath);
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].deviceName == p.deviceName) {
                info.id = int32_t(i) + 1;
                info.deviceString = QString::fromStdString(list[i].deviceString);
                info.active = (list[i].stateFlags & platform::display::AttachedToDesktop) != 0;
                info.primary = (list[i].stateFlags & platform::display::PrimaryDevice) != 0;
                LOL_DEBUG << QStringLiteral("StateFlags: %1").arg(list[i].stateFlags);
            }
        info.monitorDevicePath = QString::fromStdString(p.monitorDevicePath);
        info.monitorName = QString::fromStdString(p.monitorName);
        info.virtualScreen = info.monitorDevicePath.isEmpty() && info.monitorName.isEmpty();
        info.outputTechnology = outputTechnologyText(p.outputTechnology);
        switch (p.rotation) {
        case 1: info.rotation = 0; break;
        case 2: info.rotation = 90; break;
        case 3: info.rotation = 180; break;
        case 4: info.rotation = 270; break;
        default: break;
        }
        if (info.rotation == 90 || info.rotation == 270)
            info.geometry = QRect(info.geometry.topLeft(), QSize(info.geometry.height(), info.geometry.width()));
        if (p.refreshDenominator != 0)
            info.refreshRate = int32_t(p.refreshNumerator / p.refreshDenominator);
        if (p.scanLineOrdering >= 0 && p.scanLineOrdering <= 3)
            info.progressive = p.scanLineOrdering == 1;
        (info.virtualScreen ? c.virtualScreenCount : c.physicalScreenCount) += 1;
        c.totalDesktopCount += 1;
        c.screens.append(info);
    }
    const int32_t code = display()->setTopology(platform::display::Topology::Extend, true);
    if (code == 0) {
        c.extendedDesktopSupport = true;
    } else {
        logDisplayConfigError(QStringLiteral("EDSDesktop - GenerateConfig"), QStringLiteral("SetDisplayConfig"), code);
        c.extendedDesktopSupport = isExtendedDesktopDriverAvailable();
    }
    assignScreenPositions(c);
    return true;
}

void dumpDesktopConfiguration(const EDSDesktopConfiguration& c)
{
    Lock lock(state().lock);
    LOL_INFO << "Current Desktop Config:";
    LOL_INFO << QStringLiteral("\tCaptured ID: %1").arg(c.capturedId);
    LOL_INFO << QStringLiteral("\tTotal Desktop Count: %1").arg(c.totalDesktopCount);
    LOL_INFO << QStringLiteral("\tPhysical Screen Count: %1").arg(c.physicalScreenCount);
    LOL_INFO << QStringLiteral("\tVirtual Screen Count: %1").arg(c.virtualScreenCount);
    LOL_INFO << QStringLiteral("\tIn Transistion: %1").arg(c.inTransition ? 1 : 0);
    LOL_INFO << QStringLiteral("\tValid Config: %1").arg(c.validConfig ? 1 : 0);
    LOL_INFO << (c.extendedDesktopSupport ? "\tExtended Desktop Support: YES" : "\tExtended Desktop Support: NO");
    for (int i = 0; i < c.screens.size(); ++i) {
        const EDSScreenInfo& s = c.screens[i];
        LOL_INFO << QStringLiteral("Path %1 --- ID: %2 - Primary: %3 - Active: %4 - Mode: %5x%6@%7%8 - Offset: %9x%10")
                        .arg(i)
                        .arg(s.id)
                        .arg(s.primary ? "Yes" : "No")
                        .arg(s.active ? "Yes" : "No")
                        .arg(s.geometry.width())
                        .arg(s.geometry.height())
                        .arg(s.refreshRate)
                        .arg(s.progressive ? "p" : "i")
                        .arg(s.geometry.left())
                        .arg(s.geometry.top());
    }
}

bool refreshDesktopConfiguration()
{
    detail::DesktopState& s = state();
    Lock lock(s.lock);
    EDSDesktopConfiguration next;
    if (!GenerateConfig(next)) {
        s.config.validConfig = false;
        return false;
    }
    next.captureMode = s.config.captureMode;
    next.capturedId = s.config.capturedId;
    if (!next.extendedDesktopSupport || next.screens.size() < 2)
        next.captureMode = 0;
    bool sizesValid = true, anyPrimary = false, capturedFound = false;
    int32_t firstId = 0;
    for (const EDSScreenInfo& screen : next.screens) {
        if (screen.geometry.width() <= 0 || screen.geometry.height() <= 0)
            sizesValid = false;
        anyPrimary = anyPrimary || screen.primary;
        if (next.captureMode == 0) {
            if (screen.primary && screen.id != next.capturedId)
                next.capturedId = screen.id;
        } else {
            capturedFound = capturedFound || screen.id == next.capturedId;
            if (!firstId && screen.id)
                firstId = screen.id;
        }
    }
    if (next.captureMode == 1 && !capturedFound)
        next.capturedId = firstId;
    if (!anyPrimary || !sizesValid) {
        s.config.validConfig = false;
        return false;
    }
    next.updateCapturedScreen();
    if (next == s.config) {
        s.config.validConfig = true;
        return true;
    }
    dumpDesktopConfiguration(next);
    s.config = next;
    s.config.validConfig = true;
    return true;
}

EDSDesktopConfiguration getDesktopConfiguration()
{
    detail::DesktopState& s = state();
    Lock lock(s.lock);
    if (!s.initialised) {
        if (refreshDesktopConfiguration()) {
            for (const EDSScreenInfo& screen : s.config.screens)
                if (screen.primary)
                    s.config.capturedId = screen.id;
            s.initialised = true;
        }
    } else if (!s.config.validConfig) {
        refreshDesktopConfiguration();
    }
    if (s.pending)
        requestExtendedDesktop({s.pendingMode, s.pendingId});
    s.config.updateCapturedScreen();
    return s.config;
}

void updateDesktopConfiguration()
{
    Lock lock(state().lock);
    refreshDesktopConfiguration();
}

void logDesktopConfiguration()
{
    Lock lock(state().lock);
    dumpDesktopConfiguration(state().config);
}

QRect getScreenGeometry(int index)
{
    const std::vector<DisplayDevice> list = devices();
    for (size_t i = size_t(std::max(index, 0)); i < list.size(); ++i)
        if (list[i].stateFlags & platform::display::AttachedToDesktop)
            return list[i].hasSettings ? inclusive(list[i].x, list[i].y, list[i].width, list[i].height) : QRect();
    return QRect();
}

QRect getPrimaryScreenGeometry()
{
    for (const DisplayDevice& d : devices())
        if ((d.stateFlags & platform::display::AttachedToDesktop) && (d.stateFlags & platform::display::PrimaryDevice)
            && d.hasSettings)
            return inclusive(d.x, d.y, d.width, d.height);
    return QRect();
}

int getPrimaryScreenNumber()
{
    const std::vector<DisplayDevice> list = devices();
    for (size_t i = 0; i < list.size(); ++i) {
        const DisplayDevice& d = list[i];
        if ((d.stateFlags & platform::display::AttachedToDesktop) && (d.stateFlags & platform::display::PrimaryDevice)
            && d.hasSettings)
            return screenNumberOf(d.deviceName, int32_t(i) + 1);
    }
    return -1;
}

} // namespace edscommon::desktopconfig

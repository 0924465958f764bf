#include "eds/DesktopDefaults.h"

#include <lol/QtStream.h>
#include <lol/lol.h>
#include <screen/screen.h>

#include <algorithm>
#include <mutex>

namespace edscommon::desktopinterface::defaults {
namespace {

struct State {
    std::recursive_mutex lock; // the desktop lock
    EDSDesktopConfiguration config;
    bool initialised = false;
    QSize extendedSize;
    std::function<std::unique_ptr<platform::screen::Screen>()> factory;
};

State& state()
{
    static State s;
    return s;
}

// Rebuilds the stored picture; the caller holds the desktop lock.
void rebuild(State& s)
{
    std::unique_ptr<platform::screen::Screen> screen = s.factory ? s.factory() : platform::screen::make_screen();
    const QList<platform::screen::Monitor> monitors = screen ? screen->monitors() : QList<platform::screen::Monitor>();
    const int previous = s.config.capturedId;
    EDSDesktopConfiguration c;
    int id = 0;
    for (const platform::screen::Monitor& m : monitors) {
        EDSScreenInfo info;
        info.id = ++id;
        info.deviceName = m.name;
        info.monitorName = m.name;
        info.geometry = m.geometry;
        info.bitsPerPixel = 32;
        info.primary = m.primary;
        info.active = true;
        info.refreshRate = m.refreshRate;
        info.progressive = true;
        for (const QSize& mode : m.modes)
            info.resolutions.append(EDSScreenResolution::make(mode.width(), mode.height()));
        std::sort(info.resolutions.begin(), info.resolutions.end(),
                  [](const EDSScreenResolution& a, const EDSScreenResolution& b) {
                      return a.width != b.width ? a.width > b.width : a.height > b.height;
                  });
        c.screens.append(info);
    }
    c.totalDesktopCount = c.physicalScreenCount = c.screens.size();
    c.validConfig = !c.screens.isEmpty();
    c.captureMode = 0;
    c.capturedId = 0;
    for (const EDSScreenInfo& info : c.screens)
        if (info.id == previous || (c.capturedId == 0 && info.primary))
            c.capturedId = info.id;
    c.updateCapturedScreen();
    s.config = c;
    s.initialised = true;
}

EDSDesktopConfiguration current()
{
    State& s = state();
    std::lock_guard<std::recursive_mutex> lock(s.lock);
    if (!s.initialised)
        rebuild(s);
    return s.config;
}

} // namespace

void setScreenFactory(std::function<std::unique_ptr<platform::screen::Screen>()> factory)
{
    State& s = state();
    std::lock_guard<std::recursive_mutex> lock(s.lock);
    s.factory = std::move(factory);
    s.initialised = false;
    s.config = EDSDesktopConfiguration();
}

EDSDesktopConfiguration getDesktopConfiguration()
{
    return current();
}

void updateDesktopConfiguration()
{
    State& s = state();
    std::lock_guard<std::recursive_mutex> lock(s.lock);
    rebuild(s);
}

QRect getScreenGeometry(int index)
{
    const EDSDesktopConfiguration c = current();
    for (int i = std::max(index, 0); i < c.screens.size(); ++i)
        if (c.screens[i].active)
            return c.screens[i].geometry;
    return QRect();
}

QRect getPrimaryScreenGeometry()
{
    const EDSDesktopConfiguration c = current();
    for (const EDSScreenInfo& info : c.screens)
        if (info.primary)
            return info.geometry;
    return QRect();
}

int getPrimaryScreenNumber()
{
    const EDSDesktopConfiguration c = current();
    for (int i = 0; i < c.screens.size(); ++i)
        if (c.screens[i].primary)
            return i;
    return -1;
}

void logDesktopConfiguration()
{
    const EDSDesktopConfiguration c = current();
    LOL_DEBUG << "[logDesktopConfiguration] valid: " << c.validConfig << ", screens: " << c.totalDesktopCount
              << ", captured id: " << c.capturedId << ", capture mode: " << c.captureMode;
    for (const EDSScreenInfo& info : c.screens)
        LOL_DEBUG << "[logDesktopConfiguration] screen " << info.id << " \"" << info.deviceName << "\" "
                  << info.geometry.x() << "," << info.geometry.y() << " " << info.geometry.width() << "x"
                  << info.geometry.height() << (info.primary ? " primary" : "");
}

bool requestExtendedDesktop(EDSExtDesktopRequest request)
{
    if (request.mode != 0)
        return false;
    State& s = state();
    std::lock_guard<std::recursive_mutex> lock(s.lock);
    if (!s.initialised)
        rebuild(s);
    for (const EDSScreenInfo& info : s.config.screens)
        if (info.primary) {
            s.config.capturedId = info.id;
            s.config.captureMode = 0;
            s.config.updateCapturedScreen();
            return true;
        }
    return false;
}

void storeDesktopState() {}

void restoreDesktopState() {}

void setExtendedDesktopSize(QSize size)
{
    State& s = state();
    std::lock_guard<std::recursive_mutex> lock(s.lock);
    s.extendedSize = size;
}

} // namespace edscommon::desktopinterface::defaults

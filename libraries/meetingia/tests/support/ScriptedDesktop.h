#pragma once

#include <display/FakeDisplay.h>
#include <testsupport/ScopedEnv.h>
#include <testsupport/TempDir.h>
#include <windowevents/WindowObserverImpl.h>
#include <windows/FakeWindows.h>

#include <memory>
#include <string>
#include <vector>

namespace meetingtest {

using platform::windows::Box;
using platform::windows::FakeWindow;
using platform::windows::WindowId;

// The desktop of a meeting test: a FakeWindowsState installed as the window system (WindowInfo::
// create, the desktop enumeration, the z-order and the window helpers answer from it), its events
// through a WindowObserverImpl (accessible names from the state) to whatever listens, the screens
// of a table, and the system build in a private machine registry. Everything ends with the object.
// Construct and destroy on the test's main thread (it sets process-wide environment).
// One screen of the scripted desktop.
struct ScriptedScreen {
    int x = 0, y = 0, width = 1920, height = 1080;
    bool primary = true;
};

class ScriptedDesktop {
public:
    using Screen = ScriptedScreen;

    explicit ScriptedDesktop(std::vector<Screen> screens = {Screen()}, int buildNumber = 19045);
    ~ScriptedDesktop();
    ScriptedDesktop(const ScriptedDesktop&) = delete;
    ScriptedDesktop& operator=(const ScriptedDesktop&) = delete;

    std::shared_ptr<platform::windows::FakeWindowsState> state;
    system_event::WindowObserverImpl& observer() { return *m_observer; }

    // A window of the process with that executable path, in front of the others, shown or hidden,
    // existing before (no event). Returns its id.
    WindowId addWindow(WindowId id, const std::string& executable, const std::string& className,
                       const std::string& title, Box rect = Box{100, 100, 900, 700}, bool visible = true);
    // Changes the styles of a window in place.
    void setTopmost(WindowId id, bool topmost);
    void setBuildNumber(int buildNumber);

private:
    testsupport::TempDir m_dir;
    testsupport::ScopedEnv m_env;
    std::shared_ptr<platform::display::FakeDisplayState> m_display;
    std::unique_ptr<system_event::WindowObserverImpl> m_observer;
};

} // namespace meetingtest

/*
 * Builds a fake Windows desktop for one test and installs it process-wide: displays, window system
 * and a settings directory of its own. Window events travel from the fake state through its event
 * sink into the observer's queue, and the observer asks the state back for accessible names. The
 * destructor undoes the links in an order that leaves no event path to a destroyed observer. As
 * the installed parts are global, two desktops must not exist at the same time.
 */
#include "ScriptedDesktop.h"

#include <content_source/DisplayHelper.h>
#include <testsupport/TempDir.h>
#include <windows/WindowSystem.h>

#include <QDir>


namespace meetingtest {

ScriptedDesktop::ScriptedDesktop(std::vector<Screen> screens, int buildNumber)
    : state(std::make_shared<platform::windows::FakeWindowsState>()),
      m_display(std::make_shared<platform::display::FakeDisplayState>())
{
    m_env.set("XDG_CONFIG_HOME", m_dir.file("user"));
    m_env.set("XDG_CONFIG_DIRS", m_dir.file("machine"));
    setBuildNumber(buildNumber);

    m_display->displayConfig = true;
    for (size_t i = 0; i < screens.size(); ++i) {
        const Screen& s = screens[i];
        platform::display::DisplayDevice device;
        device.deviceName = "\\\\.\\DISPLAY" + std::to_string(i + 1);
        // Screens are primary by default, so a second one must say otherwise, or both carry the
        // primary flag.
        device.stateFlags = platform::display::AttachedToDesktop | (s.primary ? platform::display::PrimaryDevice : 0u);
        m_display->devices.push_back(device);
        platform::display::DisplaySource source;
        // The shared name ties this source to its device; the first screen becomes \\.\DISPLAY1.
        source.gdiName = device.deviceName;
        source.inUse = true;
        source.width = s.width;
        source.height = s.height;
        source.bitsPerPixel = 32;
        source.x = s.x;
        source.y = s.y;
        m_display->sources.push_back(source);
    }
    content_source::helper::setDisplay(std::make_shared<platform::display::FakeDisplay>(m_display));

    platform::windows::installWindowSystem(std::make_shared<platform::windows::FakeWindows>(state));
    // The observer does not keep the state alive; once the state is gone, a name lookup gives an
    // empty string.
    std::weak_ptr<platform::windows::FakeWindowsState> weakState = state;
    m_observer = std::make_unique<system_event::WindowObserverImpl>(
        nullptr, nullptr, [weakState](int64_t window, int32_t objectId, int32_t childId) {
            const auto s = weakState.lock();
            return s ? s->accessibleName(static_cast<WindowId>(window), objectId, childId) : std::string();
        });
    system_event::WindowObserverImpl* observer = m_observer.get();
    std::lock_guard<std::mutex> lock(state->mutex);
    state->eventSink = [observer](uint32_t type, int64_t window, int32_t objectId, int32_t childId) {
        observer->queueEvent(type, window, objectId, childId);
    };
}

ScriptedDesktop::~ScriptedDesktop()
{
    {
        // The sink holds a plain pointer to the observer, so it is cleared, under the state's
        // lock, before the observer is destroyed.
        std::lock_guard<std::mutex> lock(state->mutex);
        state->eventSink = nullptr;
    }
    m_observer.reset();
    platform::windows::installWindowSystem(nullptr);
    content_source::helper::setDisplay(nullptr);
}

WindowId ScriptedDesktop::addWindow(WindowId id, const std::string& executable, const std::string& className,
                                    const std::string& title, Box rect, bool visible)
{
    FakeWindow window;
    window.id = id;
    window.pid = state->process(executable);
    window.className = className;
    window.title = title;
    window.styles.visible = visible;
    window.geometry.window = rect;
    // Client area and window rectangle are equal, so these windows have no border or title bar to
    // allow for.
    window.geometry.client = rect;
    state->add(window);
    return id;
}

void ScriptedDesktop::setTopmost(WindowId id, bool topmost)
{
    state->update(id, [topmost](FakeWindow& w) { w.styles.topmost = topmost; });
}

void ScriptedDesktop::setBuildNumber(int buildNumber)
{
    // The directory must exist before the file is written; mkpath also succeeds when it is already
    // there, so the build number can be set again later.
    QDir().mkpath(QString::fromStdString(m_dir.file("machine") + "/Microsoft"));
    testsupport::writeFile(m_dir.file("machine") + "/Microsoft/Windows NT.conf",
                           "[CurrentVersion]\nCurrentBuildNumber=" + std::to_string(buildNumber) + "\n");
}

} // namespace meetingtest

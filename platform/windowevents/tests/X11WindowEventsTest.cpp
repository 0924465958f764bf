// Window events and descriptions on a private X server, driven by xdotool and xprop against
// another client's window (xmessage); our own windows are skipped.
#include "windowevents/X11Windows.h"

#include "testsupport/Process.h"
#include "testsupport/SplitDesktop.h"
#include "testsupport/Xvfb.h"

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <mutex>
#include <regex>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace system_event;

namespace {

struct Recorder : WindowEventObserver::EventListener {
    std::mutex mutex;
    std::vector<std::pair<uint32_t, int64_t>> events;
    void onWindowEvent(std::unique_ptr<WindowEvent> event) override
    {
        auto* e = static_cast<WindowEventImpl*>(event.get());
        std::lock_guard<std::mutex> lock(mutex);
        events.emplace_back(e->eventType, e->hwnd);
    }
    std::vector<uint32_t> typesOf(int64_t window)
    {
        std::lock_guard<std::mutex> lock(mutex);
        std::vector<uint32_t> types;
        for (const auto& [type, hwnd] : events)
            if (hwnd == window)
                types.push_back(type);
        return types;
    }
    std::vector<int64_t> shown()
    {
        std::lock_guard<std::mutex> lock(mutex);
        std::vector<int64_t> windows;
        for (const auto& [type, hwnd] : events)
            if (type == EVENT_OBJECT_SHOW)
                windows.push_back(hwnd);
        return windows;
    }
};

bool waitFor(const std::function<bool()>& done, int ms = 20000)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

testsupport::ProcessResult run(const std::string& display, std::vector<std::string> arguments)
{
    arguments.insert(arguments.begin(), "DISPLAY=" + display);
    return testsupport::runProcess("/usr/bin/env", arguments, std::string(), 10000);
}

TEST(X11WindowEvents, OtherClientsWindowEventsAndDescription)
{
    if (testsupport::findProgram("xdotool").empty() || testsupport::findProgram("xmessage").empty() ||
        testsupport::findProgram("xprop").empty())
        GTEST_SKIP() << "needs xdotool, xmessage and xprop";
    testsupport::Xvfb server("800x600x24");
    ASSERT_TRUE(server.isRunning());
    const std::string display = server.display();
    auto recorder = std::make_shared<Recorder>();
    WindowObserverImpl observer(std::make_unique<X11WindowEventSource>(display),
                                [display](int64_t id) { return std::make_unique<X11WindowInfo>(id, display); });
    observer.addListener(recorder);

    // A window of our own (our _NET_WM_PID) is skipped.
    xcb_connection_t* own = xcb_connect(display.c_str(), nullptr);
    ASSERT_FALSE(xcb_connection_has_error(own));
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(own)).data;
    const xcb_window_t ownWindow = xcb_generate_id(own);
    xcb_create_window(own, XCB_COPY_FROM_PARENT, ownWindow, screen->root, 0, 0, 50, 50, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_intern_atom_reply_t* pidAtom = xcb_intern_atom_reply(own, xcb_intern_atom(own, 0, 11, "_NET_WM_PID"), nullptr);
    const uint32_t pid = uint32_t(getpid());
    xcb_change_property(own, XCB_PROP_MODE_REPLACE, ownWindow, pidAtom->atom, XCB_ATOM_CARDINAL, 32, 1, &pid);
    free(pidAtom);
    xcb_map_window(own, ownWindow);
    xcb_flush(own);

    // Another client's window.
    const pid_t child = fork();
    if (child == 0) {
        setenv("DISPLAY", display.c_str(), 1);
        execl("/usr/bin/xmessage", "xmessage", "-name", "lumaprobe", "-title", "Probe Ä window", "hello", nullptr);
        _exit(127);
    }
    ASSERT_GT(child, 0);
    int64_t window = 0;
    ASSERT_TRUE(waitFor([&] {
        for (int64_t w : recorder->shown()) {
            X11WindowInfo info(w, display);
            if (info.getClassName(true) == "Xmessage")
                window = w;
        }
        return window != 0;
    }));
    EXPECT_EQ(recorder->typesOf(ownWindow), std::vector<uint32_t>{});

    // The description against xprop.
    const std::string id = std::to_string(window);
    if (run(display, {"xprop", "-id", id, "_NET_WM_PID"}).output.find("=") == std::string::npos)
        run(display, {"xprop", "-id", id, "-f", "_NET_WM_PID", "32c", "-set", "_NET_WM_PID", std::to_string(child)});
    if (run(display, {"xprop", "-id", id, "_NET_WM_NAME"}).output.find("=") == std::string::npos)
        run(display, {"xprop", "-id", id, "-f", "_NET_WM_NAME", "8u", "-set", "_NET_WM_NAME", "Probe Ä window"});
    const std::string props = run(display, {"xprop", "-id", id, "WM_CLASS", "_NET_WM_NAME", "_NET_WM_PID"}).output;
    std::smatch match;
    ASSERT_TRUE(std::regex_search(props, match, std::regex("WM_CLASS\\(STRING\\) = \"([^\"]*)\", \"([^\"]*)\"")))
        << props;
    const std::string xpropClass = match[2];
    ASSERT_TRUE(std::regex_search(props, match, std::regex("_NET_WM_NAME\\(UTF8_STRING\\) = \"([^\"]*)\""))) << props;
    const std::string xpropName = match[1];
    ASSERT_TRUE(std::regex_search(props, match, std::regex("_NET_WM_PID\\(CARDINAL\\) = (\\d+)"))) << props;
    const uint32_t xpropPid = uint32_t(std::stoul(match[1]));
    X11WindowInfo info(window, display);
    EXPECT_EQ(info.getClassName(false), xpropClass);
    EXPECT_EQ(info.getWindowName(false), xpropName);
    EXPECT_EQ(info.processId(), xpropPid);
    EXPECT_EQ(info.getProcessName(false), "xmessage.exe"); // read as the image name of the original platform
    EXPECT_TRUE(info.isVisible());
    EXPECT_TRUE(info.isValid());

    // Unmap, map, activate, state change, kill.
    EXPECT_EQ(run(display, {"xdotool", "windowunmap", "--sync", id}).exitCode, 0);
    EXPECT_EQ(run(display, {"xdotool", "windowmap", "--sync", id}).exitCode, 0);
    run(display, {"xprop", "-root", "-f", "_NET_ACTIVE_WINDOW", "32x", "-set", "_NET_ACTIVE_WINDOW", id});
    run(display, {"xprop", "-id", id, "-f", "_NET_WM_STATE", "32a", "-set", "_NET_WM_STATE", "_NET_WM_STATE_ABOVE"});
    ASSERT_TRUE(waitFor([&] {
        const auto types = recorder->typesOf(window);
        return std::find(types.begin(), types.end(), uint32_t(EVENT_OBJECT_STATECHANGE)) != types.end();
    }));
    EXPECT_EQ(run(display, {"xdotool", "windowkill", id}).exitCode, 0);
    ASSERT_TRUE(waitFor([&] {
        const auto types = recorder->typesOf(window);
        return !types.empty() && types.back() == EVENT_OBJECT_DESTROY;
    }));
    // The title set above (where xmessage has none of its own) is news of its own: left out here.
    std::vector<uint32_t> types = recorder->typesOf(window);
    types.erase(std::remove(types.begin(), types.end(), uint32_t(EVENT_OBJECT_NAMECHANGE)), types.end());
    const std::vector<uint32_t> head(types.begin(), types.begin() + 5);
    EXPECT_EQ(head, (std::vector<uint32_t>{EVENT_OBJECT_SHOW, EVENT_OBJECT_HIDE, EVENT_OBJECT_SHOW,
                                           EVENT_SYSTEM_FOREGROUND, EVENT_OBJECT_STATECHANGE}));
    EXPECT_EQ(types.back(), uint32_t(EVENT_OBJECT_DESTROY));
    EXPECT_EQ(recorder->typesOf(ownWindow), std::vector<uint32_t>{});
    // The window is gone: fresh reads are empty, cached ones stay.
    EXPECT_FALSE(info.isValid());
    EXPECT_EQ(info.getClassName(false), xpropClass);
    EXPECT_EQ(info.getClassName(true), "");
    EXPECT_NE(info.toString().find("visible=false"), std::string::npos);
    xcb_disconnect(own);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
}

// Under a window manager the root sees frames: events and descriptions still name the client
// window (the one with WM_CLASS), and a frame and its client changing together count once.
TEST(X11WindowEvents, FramedClientIsNamedAndEachChangeReportedOnce)
{
    if (testsupport::findProgram("xdotool").empty() || testsupport::findProgram("xmessage").empty() ||
        testsupport::findProgram("xprop").empty())
        GTEST_SKIP() << "needs xdotool, xmessage and xprop";
    testsupport::SplitDesktop desktop(true);
    ASSERT_TRUE(desktop.ok()) << desktop.error();
    const std::string display = desktop.display();
    auto recorder = std::make_shared<Recorder>();
    WindowObserverImpl observer(std::make_unique<X11WindowEventSource>(display),
                                [display](int64_t id) { return std::make_unique<X11WindowInfo>(id, display); });
    observer.addListener(recorder);

    const pid_t child = fork();
    if (child == 0) {
        setenv("DISPLAY", display.c_str(), 1);
        execl("/usr/bin/xmessage", "xmessage", "-name", "lumaframed", "-title", "Framed", "hello", nullptr);
        _exit(127);
    }
    ASSERT_GT(child, 0);
    int64_t window = 0;
    ASSERT_TRUE(waitFor([&] {
        for (int64_t w : recorder->shown())
            if (X11WindowInfo(w, display).getClassName(true) == "Xmessage")
                window = w;
        return window != 0;
    }));
    const std::string id = std::to_string(window);
    // The client itself, managed by the window manager.
    EXPECT_NE(run(display, {"xprop", "-id", id, "WM_STATE"}).output.find("Normal"), std::string::npos);
    X11WindowInfo info(window, display);
    EXPECT_EQ(info.getStyle() & (WS_VISIBLE | WS_MINIMIZE), uint32_t(WS_VISIBLE));

    EXPECT_EQ(run(display, {"xdotool", "windowminimize", "--sync", id}).exitCode, 0);
    ASSERT_TRUE(waitFor([&] { return (info.getStyle() & WS_MINIMIZE) != 0; }));
    EXPECT_EQ(run(display, {"xdotool", "windowactivate", "--sync", id}).exitCode, 0);
    ASSERT_TRUE(waitFor([&] { return info.isVisible(); }));
    // A new title is told of (the client named, not its frame), and read afresh.
    auto titleChanges = [&] {
        const auto types = recorder->typesOf(window);
        return std::count(types.begin(), types.end(), uint32_t(EVENT_OBJECT_NAMECHANGE));
    };
    EXPECT_EQ(titleChanges(), 0);
    EXPECT_EQ(run(display, {"xprop", "-id", id, "-f", "_NET_WM_NAME", "8u", "-set", "_NET_WM_NAME", "Retitled"}).exitCode, 0);
    EXPECT_TRUE(waitFor([&] { return titleChanges() > 0; }));
    EXPECT_EQ(info.getWindowName(true), "Retitled");
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    ASSERT_TRUE(waitFor([&] {
        const auto types = recorder->typesOf(window);
        return !types.empty() && types.back() == EVENT_OBJECT_DESTROY;
    }, 15000)) << ::testing::PrintToString(recorder->typesOf(window));
    std::vector<uint32_t> changes;
    for (uint32_t type : recorder->typesOf(window))
        if (type == EVENT_OBJECT_SHOW || type == EVENT_OBJECT_HIDE || type == EVENT_OBJECT_DESTROY)
            changes.push_back(type);
    // A visible window that is destroyed is hidden first, as on the original platform.
    EXPECT_EQ(changes, (std::vector<uint32_t>{EVENT_OBJECT_SHOW, EVENT_OBJECT_HIDE, EVENT_OBJECT_SHOW,
                                              EVENT_OBJECT_HIDE, EVENT_OBJECT_DESTROY}));
    // No event names a window without a client's class (a frame).
    std::lock_guard<std::mutex> lock(recorder->mutex);
    for (const auto& [type, hwnd] : recorder->events)
        EXPECT_TRUE(hwnd == window || type == EVENT_SYSTEM_FOREGROUND)
            << hwnd << " " << type << " " << X11WindowInfo(hwnd, display).toString() << " of " << window;
}

TEST(WindowInfo, ProcessImageNameReadsLikeTheOriginalPlatform)
{
    const std::pair<const char*, const char*> table[] = {
        {"C:\\Program Files\\Zoom\\bin\\Zoom.exe", "zoom.exe"},
        {"/opt/teams/ms-teams", "ms-teams.exe"},
        {"/usr/bin/python3.11", "python3.11.exe"},
        {"ATMGR.EXE", "atmgr.exe"},
        {"/usr/bin/", ""},
        {"", ""},
    };
    for (const auto& [path, name] : table)
        EXPECT_EQ(processImageName(path), name) << path;
}

TEST(X11WindowInfo, CutsTextsAt255Characters)
{
    std::string long1(300, 'a');
    EXPECT_EQ(X11WindowInfo::cutUtf8(long1).size(), 255u);
    std::string umlauts;
    for (int i = 0; i < 300; ++i)
        umlauts += "\xC3\xA4"; // ä
    EXPECT_EQ(X11WindowInfo::cutUtf8(umlauts).size(), 510u);
    EXPECT_EQ(X11WindowInfo::cutUtf8("\xF0\x9F\x98\x80 ok"), "\xF0\x9F\x98\x80 ok"); // outside the BMP, whole
    EXPECT_EQ(X11WindowInfo::cutUtf8("a\xFF" "b"), "a\xEF\xBF\xBD" "b");
}

} // namespace

// The slide-show monitor on the scripted window layer.
#include "content_source/picker/PPTMonitor.h"

#include "content_source/WindowQueries.h"

#include <windows/FakeWindows.h>

#include "testsupport/EventLoop.h"

#include <gtest/gtest.h>

#include <atomic>

using platform::windows::FakeWindow;

namespace {

FakeWindow powerPoint(uint64_t id, const std::string& title, const std::string& className)
{
    FakeWindow w;
    w.id = id;
    w.title = title;
    w.className = className;
    w.pid = 7;
    w.styles.visible = true;
    w.geometry.window = w.geometry.client = {0, 0, 800, 600};
    return w;
}

class SlideShows : public ::testing::Test {
protected:
    void SetUp() override
    {
        windows->processes = {{7, "C:\\Office\\POWERPNT.EXE"}};
        windows->windows = {powerPoint(1, "Deck - PowerPoint", "PPTFrameClass"),
                            powerPoint(2, "PowerPoint Slide Show - Deck", "screenClass")};
        windows->foreground = 1;
        content_source::setWindows(std::make_shared<platform::windows::FakeWindows>(windows));
    }
    void TearDown() override { content_source::setWindows(nullptr); }
    void front(uint64_t id)
    {
        std::lock_guard<std::mutex> lock(windows->mutex);
        windows->foreground = id;
    }
    std::shared_ptr<platform::windows::FakeWindowsState> windows = std::make_shared<platform::windows::FakeWindowsState>();
};

} // namespace

// A slide show in front is announced once per start; start re-arms a running monitor; stop ends it.
TEST_F(SlideShows, FoundOnceRearmedAndStopped)
{
    client::PPTMonitor monitor;
    // Counted where it is emitted, on the watcher thread.
    std::atomic<int> found{0};
    QObject::connect(&monitor, &client::PPTMonitor::pptSlideShowFound, [&found] { ++found; });
    monitor.start();
    EXPECT_TRUE(monitor.isRunning());
    front(2);
    ASSERT_TRUE(testsupport::spinUntil([&] { return found.load() == 1; }, 5000));
    front(1);
    front(2);
    monitor.start(); // re-armed: the show in front is announced again
    ASSERT_TRUE(testsupport::spinUntil([&] { return found.load() == 2; }, 5000));
    monitor.stop();
    EXPECT_FALSE(monitor.isRunning());
    monitor.stop();
    monitor.start(); // a new watcher after a stop
    ASSERT_TRUE(testsupport::spinUntil([&] { return found.load() == 3; }, 5000));
}

TEST_F(SlideShows, PowerPointWindows)
{
    EXPECT_TRUE(client::PPTMonitor::isPowerPointWindow(1));
    EXPECT_TRUE(client::PPTMonitor::isPowerPointWindow(2));
    EXPECT_FALSE(client::PPTMonitor::isPowerPointWindow(3)); // gone
    windows->processes[7] = "C:\\Office\\winword.exe";
    EXPECT_FALSE(client::PPTMonitor::isPowerPointWindow(1));
}

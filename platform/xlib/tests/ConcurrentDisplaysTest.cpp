// The X11 back ends are made, used and dropped on many threads at once, as the capture, pointer,
// thumbnail and session threads do while a share starts. Each opens and closes displays of its own
// and sets up RandR, MIT-SHM, XFIXES, XTEST and DAMAGE on them; without one lock around those steps
// the extension libraries' shared lists break and the process dies in free() or XCloseDisplay.
#include <display/display.h>
#include <duplication/duplication.h>
#include <input/input.h>
#include <screen/screen.h>

#include "testsupport/Xvfb.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kThreads = 6;
constexpr int kRounds = 150;

struct BackEndUse {
    const char* name;
    // One round: makes the back end, asks it something that needs the server, drops it. True
    // when the answer is the one the test desktop gives.
    std::function<bool()> round;
};

bool monitorsListed()
{
    auto display = platform::display::make_display();
    std::vector<platform::display::DisplayDevice> devices;
    std::vector<platform::display::DisplaySource> sources;
    return display->enumDevices(devices) && display->sources(sources) && devices.size() == 1 && sources.size() == 1 &&
           sources[0].width == 640 && sources[0].height == 480;
}

bool screenAsked()
{
    auto screen = platform::screen::make_screen();
    int x = -1, y = -1, handle = 0;
    const QList<platform::screen::Monitor> monitors = screen->monitors();
    screen->screenSaverActive();
    return screen->cursorPosition(&x, &y, &handle) && x >= 0 && y >= 0 && monitors.size() == 1 &&
           monitors[0].geometry.size() == QSize(640, 480);
}

bool inputMade()
{
    auto input = platform::input::make_input();
    input->isCapsLockOn();
    return true;
}

bool outputsListed()
{
    auto duplication = platform::duplication::make_duplication();
    const auto outputs = duplication->outputs();
    return outputs.size() == 1 && outputs[0].right - outputs[0].left == 640;
}

TEST(ConcurrentDisplays, BackEndsMadeAndDroppedOnManyThreadsAtOnceKeepTheProcessWhole)
{
    testsupport::Xvfb xvfb("640x480x24");
    ASSERT_TRUE(xvfb.isRunning());
    xvfb.exportDisplay();

    const std::vector<BackEndUse> uses = {
        {"display", monitorsListed}, {"screen", screenAsked}, {"input", inputMade}, {"duplication", outputsListed}};
    std::vector<std::atomic<int>> wrong(uses.size());
    std::atomic<int> rounds{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int r = 0; r < kRounds; ++r) {
                const size_t which = size_t(t + r) % uses.size();
                if (!uses[which].round())
                    ++wrong[which];
                ++rounds;
            }
        });
    for (std::thread& thread : threads)
        thread.join();

    EXPECT_EQ(rounds.load(), kThreads * kRounds);
    for (size_t i = 0; i < uses.size(); ++i)
        EXPECT_EQ(wrong[i].load(), 0) << uses[i].name << " answered wrongly";
}

} // namespace

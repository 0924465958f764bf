// The protocol library's Qt platform: timers, clock, log formatting.
#include "LogLines.h"
#include "PeerProcess.h"

#include "connection/MyPlatform.h"

#include <gtest/gtest.h>

#include <vector>

using namespace connectiontest;

namespace {

struct Recorder : unifiedprotocol::PlatformEventListener {
    MyPlatform* platform = nullptr;
    std::vector<std::pair<int, void*>> fired;
    bool unregisterInside = false;
    void timerEvent(int id, void* context) override
    {
        fired.emplace_back(id, context);
        if (unregisterInside)
            platform->unregisterTimer(id);
    }
};

TEST(MyPlatform, SingleShotFiresOnceAndIsForgotten)
{
    takeLines();
    MyPlatform platform;
    Recorder recorder;
    int context = 7;
    const int id = platform.registerTimer(&recorder, 5, &context, true);
    ASSERT_GT(id, 0);
    ASSERT_TRUE(spinUntil([&] { return !recorder.fired.empty(); }, 2000));
    spinFor(40);
    ASSERT_EQ(recorder.fired.size(), 1u);
    EXPECT_EQ(recorder.fired[0].first, id);
    EXPECT_EQ(recorder.fired[0].second, &context);
    EXPECT_EQ(platform.timerCount(), 0);
    platform.unregisterTimer(id);
    const auto logged = takeLines();
    EXPECT_TRUE(anyContains(logged, "[debug]\t " + platform.logPrefix() +
                                        "[ERROR][MyPlatform::unregisterTimer] Unknown timer ID " + std::to_string(id)));
}

TEST(MyPlatform, RepeatingTimerUnregisteredInsideItsCallback)
{
    MyPlatform platform;
    Recorder repeating;
    repeating.platform = &platform;
    repeating.unregisterInside = true;
    platform.registerTimer(nullptr, 1, nullptr, true);
    const int id = platform.registerTimer(&repeating, 2, nullptr, false);
    ASSERT_TRUE(spinUntil([&] { return !repeating.fired.empty(); }, 2000));
    spinFor(30);
    EXPECT_EQ(repeating.fired.size(), 1u);
    EXPECT_EQ(repeating.fired[0].first, id);
    EXPECT_EQ(platform.timerCount(), 0);
}

TEST(MyPlatform, RepeatingTimerKeepsFiringAndDestructorStopsAll)
{
    Recorder recorder;
    {
        MyPlatform platform;
        platform.registerTimer(&recorder, 1, nullptr, false);
        platform.registerTimer(&recorder, 100000, nullptr, false);
        ASSERT_TRUE(spinUntil([&] { return recorder.fired.size() >= 3; }, 2000));
    }
    const size_t count = recorder.fired.size();
    spinFor(20);
    EXPECT_EQ(recorder.fired.size(), count);
}

TEST(MyPlatform, RefusesTimeoutsAboveTheQtLimit)
{
    takeLines();
    MyPlatform platform;
    Recorder recorder;
    EXPECT_EQ(platform.registerTimer(&recorder, 2147483648LL, nullptr, true), -1);
    EXPECT_EQ(platform.timerCount(), 0);
    EXPECT_TRUE(anyContains(takeLines(), "[MyPlatform::registerTimer] Timer cannot be started, timeout value is to high!"));
    const int id = platform.registerTimer(&recorder, 2147483647LL, nullptr, true);
    EXPECT_GT(id, 0);
    platform.unregisterTimer(id);
}

TEST(MyPlatform, LogsLongLinesWholeWithItsOwnPrefix)
{
    takeLines();
    MyPlatform first;
    MyPlatform second;
    EXPECT_NE(first.logPrefix(), second.logPrefix());
    EXPECT_EQ(first.logPrefix().front(), '[');
    const std::string text(2000, 'q');
    first.log(unifiedprotocol::LOG_WARNING, "%s|%d", text.c_str(), 42);
    first.log(9, "plain");
    const auto logged = takeLines();
    EXPECT_TRUE(anyContains(logged, "[warn]\t " + first.logPrefix() + text + "|42"));
    EXPECT_TRUE(anyContains(logged, "[]\t " + first.logPrefix() + "plain"));
}

TEST(MyPlatform, IdentityAndClock)
{
    MyPlatform platform;
    const std::string guid = platform.createGuid();
    ASSERT_EQ(guid.size(), 38u);
    EXPECT_EQ(guid.front(), '{');
    EXPECT_EQ(guid[9], '-');
    EXPECT_NE(guid, platform.createGuid());
    EXPECT_EQ(platform.operatingSystem(), "Windows");
    EXPECT_EQ(platform.currentDateTime().size(), 19u); // yyyy-MM-ddTHH:mm:ss
    const int64_t before = platform.elapsedMilliseconds();
    spinFor(30);
    EXPECT_GE(platform.elapsedMilliseconds() - before, 25);
}

} // namespace

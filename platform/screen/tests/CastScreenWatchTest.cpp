// Whether a screen cast's end is its screen going, and whether the desktop's screens changed since
// the cast was last seen running, from the looks at the desktop's screens the watch is given.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../src/CastScreenWatch.h"

using platform::screen::CastScreenWatch;
using End = CastScreenWatch::End;
using Look = CastScreenWatch::Look;

namespace {

struct Step {
    enum Kind { Running, Ended } kind;
    int atMs;
    Look screens; // what the X server tells then
};

struct Case {
    std::string name;
    std::vector<Step> steps;
    std::vector<End> verdicts; // one for each Ended step, in order
};

Look look(const QStringList& names, unsigned long changedAt = 0) { return {names, changedAt}; }

} // namespace

TEST(CastScreenWatch, AScreenGoneWithTheCastIsTheSharedScreenGone)
{
    const QStringList both{"XWAYLAND0", "XWAYLAND1"}, first{"XWAYLAND0"}, second{"XWAYLAND1"};
    const std::vector<Case> cases{
        {"its screen went with the cast, the X server told first",
         {{Step::Running, 0, look(both)}, {Step::Running, 1100, look(both)}, {Step::Ended, 1500, look(second)}},
         {End::ScreenGone}},
        {"its screen went with the cast, the X server told later",
         {{Step::Running, 0, look(both)},
          {Step::Ended, 300, look(both)},
          {Step::Ended, 350, look(both)},
          {Step::Ended, 450, look(second)},
          {Step::Ended, 3000, look(both)}},
         {End::Undecided, End::Undecided, End::ScreenGone, End::ScreenGone}},
        // The one look taken since the screen went is not yet counted: the counted one has it.
        {"the X server told just before the end, within the second",
         {{Step::Running, 0, look(both)}, {Step::Running, 1000, look(second)}, {Step::Ended, 1100, look(second)}},
         {End::ScreenGone}},
        {"the desktop ended it, its screens as they were",
         {{Step::Running, 0, look(both)},
          {Step::Ended, 200, look(both)},
          {Step::Ended, 1000, look(both)},
          {Step::Ended, 1700, look(both)},
          {Step::Ended, 1800, look(first)}},
         {End::Undecided, End::Undecided, End::Ended, End::Ended}},
        // Another screen that went long before the end was counted since: the end is the desktop's.
        {"another screen went seconds before",
         {{Step::Running, 0, look(both)},
          {Step::Running, 1000, look(first)},
          {Step::Running, 2000, look(first)},
          {Step::Ended, 2500, look(first)},
          {Step::Ended, 4000, look(first)}},
         {End::Undecided, End::Ended}},
        {"a screen plugged meanwhile is no screen gone",
         {{Step::Running, 0, look(first)}, {Step::Ended, 500, look(both)}, {Step::Ended, 2000, look(both)}},
         {End::Undecided, End::Ended}},
        {"no screens to name", {{Step::Running, 0, look({})}, {Step::Ended, 100, look({})}}, {End::Ended}},
        {"never seen running", {{Step::Ended, 0, look(both)}}, {End::Ended}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CastScreenWatch watch;
        const auto start = CastScreenWatch::Clock::time_point() + std::chrono::hours(1);
        std::vector<End> verdicts;
        for (const Step& step : c.steps) {
            const auto at = start + std::chrono::milliseconds(step.atMs);
            const auto screens = [&step] { return step.screens; };
            if (step.kind == Step::Running)
                watch.running(at, screens);
            else
                verdicts.push_back(watch.end(at, screens));
        }
        EXPECT_EQ(verdicts, c.verdicts);
    }
}

// A capture let go of its cast because the desktop's screens changed since the counted look: also
// when a screen came and went between two looks (the X server's time tells), never when nothing
// changed or before any look.
TEST(CastScreenWatch, ScreensChangedSinceTheCountedLook)
{
    const QStringList one{"XWAYLAND0"}, two{"XWAYLAND0", "XWAYLAND1"};
    const auto start = CastScreenWatch::Clock::time_point() + std::chrono::hours(1);
    const auto at = [start](int ms) { return start + std::chrono::milliseconds(ms); };
    CastScreenWatch watch;
    EXPECT_FALSE(watch.changedSinceCounted(look(two, 7))) << "never seen running";
    watch.running(at(0), [&] { return look(one, 5); });
    EXPECT_FALSE(watch.changedSinceCounted(look(one, 5)));
    EXPECT_TRUE(watch.changedSinceCounted(look(two, 6))) << "plugged";
    EXPECT_TRUE(watch.changedSinceCounted(look(one, 7))) << "plugged and taken away again";
    EXPECT_TRUE(watch.changedSinceCounted(look(two))) << "a server that tells no time";
    // Looks a second apart: the counted one is the look before the latest.
    watch.running(at(1000), [&] { return look(two, 6); });
    EXPECT_TRUE(watch.changedSinceCounted(look(two, 6))) << "the counted look is still the one before";
    watch.running(at(2000), [&] { return look(two, 6); });
    EXPECT_FALSE(watch.changedSinceCounted(look(two, 6)));
}

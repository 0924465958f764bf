// A cast kept while a capture lets go of it, on a machine that cannot start one more thread: the
// capture's destructor, which keeps it, returns; the cast is not kept (no thread would end it).
#include <gtest/gtest.h>

#include "../src/CastKeeper.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <memory>

using platform::screen::CastKeeper;
using platform::screen::CastScreenWatch;

namespace {

// From now on this process cannot map one more thread's stack (its address space is what it uses
// now and a little more).
bool leaveNoRoomForAThread()
{
    unsigned long pages = 0;
    FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm)
        return false;
    const bool read = std::fscanf(statm, "%lu", &pages) == 1;
    std::fclose(statm);
    if (!read)
        return false;
    const rlim_t room = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + (1u << 20);
    const rlimit limit{room, room};
    return setrlimit(RLIMIT_AS, &limit) == 0;
}

// As a capture's destructor keeps its cast: nothing may leave it.
int keepWithoutAThread() noexcept
{
    if (!leaveNoRoomForAThread())
        return 2;
    CastKeeper::Kept kept;
    kept.watch = std::make_shared<CastScreenWatch>();
    CastKeeper::keep(std::move(kept), std::chrono::milliseconds(60000));
    // Not kept: nothing would end it when its time is up.
    return CastKeeper::take().watch ? 1 : 0;
}

TEST(CastKeeper, AThreadThatCannotStartEndsTheKeptCastInsteadOfTheProcess)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::_Exit(keepWithoutAThread()), ::testing::ExitedWithCode(0), "");
}

TEST(CastKeeper, AKeptCastIsHandedOnceToTheNextCapture)
{
    CastKeeper::Kept kept;
    kept.watch = std::make_shared<CastScreenWatch>();
    const CastScreenWatch* watch = kept.watch.get();
    CastKeeper::keep(std::move(kept), std::chrono::milliseconds(60000));
    EXPECT_EQ(CastKeeper::take().watch.get(), watch);
    EXPECT_FALSE(CastKeeper::take().watch);
}

} // namespace

// Button time stamps before any synchronisation, and the timer period pairs.
#include "button/link/ElapsedTime.h"
#include "connection/TimePeriodHelper.h"
#include "connection/TimestampProvider.h"
#include "button/link/TimestampSync.h"

#include <gtest/gtest.h>

#include <timer/timer.h>

#include <QThread>

namespace {

// Both providers read the one process-wide estimator, so a synchronisation made earlier in the
// same process would break the zero expected here.
TEST(TimestampProvider, AnswersZeroBeforeTheFirstRoundFromOneEstimator)
{
    TimestampProvider first;
    TimestampProvider second;
    TimestampSync::instance().setHold(1);
    EXPECT_FALSE(TimestampSync::instance().synced());
    EXPECT_EQ(first.getTimestamp(), 0u);
    EXPECT_EQ(second.getTimestamp(), 0u);
    EXPECT_EQ(&TimestampSync::instance(), &TimestampSync::instance());
}

// The recorded calls accumulate for the whole process, so the counts are relative to the size at
// the start. A period of 0 adds neither a begin nor an end.
TEST(TimePeriodHelper, PairsEveryBeginWithOneEnd)
{
    const size_t before = timer::recordedPeriodCalls().size();
    { client::TimePeriodHelper none(0); }
    EXPECT_EQ(timer::recordedPeriodCalls().size(), before);
    {
        client::TimePeriodHelper one(1);
        const auto calls = timer::recordedPeriodCalls();
        ASSERT_EQ(calls.size(), before + 1);
        EXPECT_EQ(calls.back(), (timer::PeriodCall{true, 1}));
    }
    // Fetched again after the inner scope has closed, because the destructor adds the matching end
    // there.
    const auto calls = timer::recordedPeriodCalls();
    ASSERT_EQ(calls.size(), before + 2);
    EXPECT_EQ(calls.back(), (timer::PeriodCall{false, 1}));
}

// Only the difference counts, so it does not matter whether something else started the clock
// earlier. One millisecond of the 20 is left as slack for timer granularity.
TEST(ElapsedTime, CountsFromFirstUse)
{
    const uint64_t first = elapsedMsSinceFirstUse();
    QThread::msleep(20);
    EXPECT_GE(elapsedMsSinceFirstUse() - first, 19u);
}

} // namespace

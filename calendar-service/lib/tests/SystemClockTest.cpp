// The computer's clock as FILETIME and local wall time, against the C library's own reading.

#include "CalendarTestSupport.h"

#include "calendar_service/SystemClock.h"

#include <gtest/gtest.h>

#include <ctime>

using namespace calendar_service;
using namespace calendar_test;

TEST(SystemClock, UtcAndLocalAgreeWithTheCLibrary)
{
    const SystemClock clock;
    const std::time_t before = std::time(nullptr);
    const FileTime utc = clock.utcNow();
    const LocalDateTime local = clock.localNow();
    const std::time_t after = std::time(nullptr);

    const FileTime lower = static_cast<FileTime>(before + kSeconds1601To1970) * 10'000'000;
    const FileTime upper = static_cast<FileTime>(after + 1 + kSeconds1601To1970) * 10'000'000;
    EXPECT_GE(utc, lower);
    EXPECT_LT(utc, upper);

    // The local reading, taken as if it were UTC, lies within the same seconds shifted by the zone.
    std::tm parts{};
    localtime_r(&before, &parts);
    const std::int64_t zoneSeconds = parts.tm_gmtoff;
    const std::int64_t localSeconds =
        unixSeconds(local.year, local.month, local.day, local.hour, local.minute, local.second);
    EXPECT_GE(localSeconds, before + zoneSeconds);
    EXPECT_LE(localSeconds, after + zoneSeconds);
    EXPECT_GE(local.millisecond, 0);
    EXPECT_LT(local.millisecond, 1000);
}

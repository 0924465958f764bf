/*
 * Pins down the conversion from milliseconds to 32-bit ticks at 22050 per second, and the proxy
 * that passes on the ticks of a replaceable provider. Clocks are injected as lambdas, so the
 * expected values are exact.
 */
#include "codecs/EDSTimerTimestampProvider.h"
#include "codecs/EDSTimestampProxy.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

TEST(Timestamps, TicksAreExactIntegers)
{
    // One millisecond is 22.05 ticks and the fraction is dropped: 3600005 gives 79380110.25, so
    // 79380110. A float, with steps of 8 at this size, could not hold 79380022.
    const std::pair<int64_t, uint32_t> cases[] = {
        {0, 0},
        {10, 220}, // 220.5 truncated
        {1000, 22050},
        {3600000, 79380000},
        {3600001, 79380022},
        {3600002, 79380044},
        {3600005, 79380110},
        {194783673, static_cast<uint32_t>(194783673LL * 2205 / 100)}, // just below the wrap
        {194783674, static_cast<uint32_t>((194783674LL * 2205 / 100) & 0xFFFFFFFF)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EDSTimerTimestampProvider::ticksForMilliseconds(c.first), c.second) << c.first;
    // 194783674 * 2205 / 100 is 4294980011; less 4294967296 that leaves 12715.
    EXPECT_EQ(EDSTimerTimestampProvider::ticksForMilliseconds(194783674), 12715u); // wrapped after 2^32 ticks
}

TEST(Timestamps, ProviderReadsItsClockAndProxyForwards)
{
    int64_t ms = 1000;
    EDSTimerTimestampProvider provider([&] { return ms; });
    EXPECT_EQ(provider.getTimestamp(), 22050u);

    EDSTimestampProxy proxy(nullptr);
    // Without a provider the proxy answers 0.
    EXPECT_EQ(proxy.getTimestamp(), 0u);
    proxy.setTimestampProvider(&provider);
    EXPECT_EQ(proxy.getTimestamp(), 22050u);

    struct Fixed : EDSTimestampProvider {
        uint32_t getTimestamp() override { return 777; }
    } other;
    proxy.setTimestampProvider(&other);
    EXPECT_EQ(proxy.getTimestamp(), 777u);
    // The lambda holds ms by reference, so the next read sees the change.
    ms = 2000;
    EXPECT_EQ(provider.getTimestamp(), 44100u); // the replaced provider is untouched

    EDSTimerTimestampProvider real;
    EXPECT_LT(real.getTimestamp(), 22050u * 60);
}

TEST(Timestamps, ReplacementWhileOtherThreadsRead)
{
    // Constant clocks leave just two valid readings, 22050 and 44100.
    EDSTimerTimestampProvider a([] { return int64_t(1000); });
    EDSTimerTimestampProvider b([] { return int64_t(2000); });
    EDSTimestampProxy proxy(&a);
    std::atomic<bool> stop{false};
    std::atomic<bool> bad{false};
    std::thread reader([&] {
        while (!stop) {
            const uint32_t t = proxy.getTimestamp();
            if (t != 22050u && t != 44100u)
                bad = true;
        }
    });
    // Starts with b because the proxy holds a, so each call really swaps.
    for (int i = 0; i < 10000; ++i)
        proxy.setTimestampProvider(i % 2 ? &a : &b);
    stop = true;
    // Joined before the proxy and providers leave scope, as the reader still uses them.
    reader.join();
    EXPECT_FALSE(bad);
}

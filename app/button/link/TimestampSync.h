#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <mutex>

struct TimeStamp {
    uint32_t seconds = 0;
    uint32_t nanoseconds = 0;
};
TimeStamp secondsToStamp(double seconds);
double stampToSeconds(const TimeStamp& stamp);

// The Button's clock as seen from here: four-stamp exchanges over the control channel give the
// offset and round-trip delay of each exchange; slow ones are dropped, the offsets of the last four
// are averaged (the slowest left out) and smoothed, and the local clock is turned into an estimate
// of the Button's tick counter.
//
// Time block (60 bytes, command 32, every field least significant byte first): T1..T5 (u32 s,
// u32 ns each), base ticks, tick rate, tick rate again, value A, value B.
//
// The exchange is stepped on the thread of the control traffic; estimatePeerTime is called from
// media threads. The mutex guards the reservation, the average and the estimate fields.
class TimestampSync {
public:
    static constexpr int kBlockSize = 60;
    static constexpr int kSyncPeriodMs = 2000;

    // One process-wide object on the monotonic clock (localClockSeconds).
    static TimestampSync& instance();
    explicit TimestampSync(std::function<double()> clockSeconds);

    bool tryBeginRound();
    // Role 0: responder (the Button starts exchanges); non-zero: initiator. Abandons any exchange.
    void setHold(int role);
    // Steps the exchange and returns the 60 bytes to send (valid until the next call).
    const uint8_t* nextBlock();
    // A block of exactly 60 bytes steps the exchange; any other length is ignored.
    void receiveBlock(const uint8_t* data, int length);
    // extrapolate false: the last base ticks. true: (now + offset - reference) x rate + base ticks
    // modulo 2^32, or 0 while not synced or before a reference time above 1 s.
    uint32_t estimatePeerTime(bool extrapolate);

    int period() const { return m_period; }
    bool synced() const { return m_synced; }
    void setSynced(bool synced) { m_synced = synced; }
    double averageOffset();
    int exchangeState() const { return m_state; }

private:
    void advance();
    void stepInitiator();
    void stepResponder();
    void addSample();
    TimeStamp stampAt(int offset) const;
    void putStamp(int offset, double seconds);
    uint32_t u32At(int offset) const;
    void putU32(int offset, uint32_t value);

    std::function<double()> m_clock;
    const double m_smoothing = 0.5;
    const double m_maxJump = 0.3;
    const double m_maxDelay = 0.5;
    volatile bool m_synced = true;
    std::array<uint8_t, kBlockSize> m_sendBuffer{};
    std::array<uint8_t, kBlockSize> m_block{};
    int m_role = 0;
    int m_state = 0;
    int m_period = kSyncPeriodMs;
    double m_referenceTime = 0;
    uint32_t m_baseTicks = 0;
    uint32_t m_tickRate = 0;
    uint32_t m_valueA = 0;
    uint32_t m_valueB = 0;
    double m_averageOffset = 0;
    std::array<double, 4> m_offsets{};
    std::array<double, 4> m_delays{};
    int m_ringPosition = 0;
    bool m_ringFull = false;
    std::mutex m_mutex;
};

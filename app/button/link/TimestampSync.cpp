#include "button/link/TimestampSync.h"

#include "button/link/ElapsedTime.h"
#include "button/link/LogFormatted.h"

#include <lol/Levels.h>

#include <cmath>
#include <cstring>

namespace {
constexpr int kT1 = 0, kT2 = 8, kT3 = 16, kT4 = 24, kT5 = 32;
constexpr int kBaseTicks = 40, kRate = 44, kRate2 = 48, kValueA = 52, kValueB = 56;
} // namespace

TimeStamp secondsToStamp(double value)
{
    if (!(value >= 0))
        return {};
    TimeStamp stamp;
    stamp.seconds = uint32_t(value);
    stamp.nanoseconds = uint32_t((value - double(stamp.seconds)) * 1e9);
    return stamp;
}

double stampToSeconds(const TimeStamp& stamp)
{
    return double(stamp.seconds) + double(stamp.nanoseconds) / 1e9;
}

TimestampSync& TimestampSync::instance()
{
    static TimestampSync sync(&localClockSeconds);
    return sync;
}

TimestampSync::TimestampSync(std::function<double()> clockSeconds) : m_clock(std::move(clockSeconds)) {}

uint32_t TimestampSync::u32At(int offset) const
{
    const uint8_t* p = m_block.data() + offset;
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

void TimestampSync::putU32(int offset, uint32_t value)
{
    uint8_t* p = m_block.data() + offset;
    for (int i = 0; i < 4; ++i)
        p[i] = uint8_t(value >> (8 * i));
}

TimeStamp TimestampSync::stampAt(int offset) const
{
    return TimeStamp{u32At(offset), u32At(offset + 4)};
}

void TimestampSync::putStamp(int offset, double seconds)
{
    const TimeStamp stamp = secondsToStamp(seconds);
    putU32(offset, stamp.seconds);
    putU32(offset + 4, stamp.nanoseconds);
}

bool TimestampSync::tryBeginRound()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_state != 0)
        return false;
    m_state = 1;
    return true;
}

void TimestampSync::setHold(int role)
{
    m_role = role;
    m_state = 0;
    if (role != 0) {
        m_synced = false;
    } else {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_referenceTime = m_clock();
        m_baseTicks = 0;
    }
}

const uint8_t* TimestampSync::nextBlock()
{
    advance();
    m_sendBuffer = m_block;
    return m_sendBuffer.data();
}

void TimestampSync::receiveBlock(const uint8_t* data, int length)
{
    if (length != kBlockSize || !data)
        return;
    std::memcpy(m_block.data(), data, kBlockSize);
    advance();
}

void TimestampSync::advance()
{
    if (m_role != 0)
        stepInitiator();
    else
        stepResponder();
}

void TimestampSync::stepInitiator()
{
    switch (m_state) {
    case 0:
    case 1:
        m_block.fill(0);
        [[fallthrough]]; // continue as state 2
    case 2:
        putStamp(kT1, m_clock());
        m_state = 5;
        break;
    case 5:
        putStamp(kT4, m_clock());
        addSample();
        m_state = 0;
        break;
    default:
        break;
    }
}

void TimestampSync::stepResponder()
{
    switch (m_state) {
    case 0:
    case 1:
    case 3:
        putStamp(kT2, m_clock());
        m_state = 4;
        break;
    case 4: {
        putStamp(kT3, m_clock());
        const TimeStamp reference = secondsToStamp(m_referenceTime);
        putU32(kT5, reference.seconds);
        putU32(kT5 + 4, reference.nanoseconds);
        putU32(kBaseTicks, m_baseTicks);
        putU32(kRate, m_tickRate);
        putU32(kRate2, m_tickRate);
        putU32(kValueA, m_valueA);
        putU32(kValueB, m_valueB);
        m_state = 0;
        break;
    }
    default:
        break;
    }
}

void TimestampSync::addSample()
{
    const double t1 = stampToSeconds(stampAt(kT1));
    const double t2 = stampToSeconds(stampAt(kT2));
    const double t3 = stampToSeconds(stampAt(kT3));
    const double t4 = stampToSeconds(stampAt(kT4));
    const double t5 = stampToSeconds(stampAt(kT5));
    const double offset = ((t2 - t1) + (t3 - t4)) * 0.5;
    const double delay = (t4 - t1) - (t3 - t2);
    if (delay > m_maxDelay) {
        logFormatted(lol::Info, "TimeStampSync cancelled because communication delay (%.3f s) is too high", delay);
        return;
    }
    m_offsets[size_t(m_ringPosition)] = offset;
    m_delays[size_t(m_ringPosition)] = delay;
    if (++m_ringPosition == 4) {
        m_ringPosition = 0;
        m_ringFull = true;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    const double avg = m_averageOffset;
    m_tickRate = u32At(kRate);
    m_valueA = u32At(kValueA);
    m_valueB = u32At(kValueB);
    double updated;
    if (std::fabs(offset - avg) > m_maxJump) {
        m_offsets[0] = offset;
        m_delays[0] = delay;
        m_ringPosition = 1;
        m_ringFull = false;
        updated = offset;
    } else {
        const int n = m_ringFull ? 4 : m_ringPosition;
        double m;
        if (n == 1) {
            m = m_offsets[0];
        } else {
            int slowest = 0;
            double sum = 0;
            for (int i = 0; i < n; ++i) {
                sum += m_offsets[size_t(i)];
                if (m_delays[size_t(i)] > m_delays[size_t(slowest)])
                    slowest = i;
            }
            m = (sum - m_offsets[size_t(slowest)]) / double(n - 1);
        }
        updated = avg + m_smoothing * (m - avg);
    }
    m_averageOffset = updated;
    m_baseTicks = u32At(kBaseTicks);
    m_referenceTime = t5;
}

uint32_t TimestampSync::estimatePeerTime(bool extrapolate)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!extrapolate)
        return m_baseTicks;
    const double t = m_clock() + m_averageOffset;
    if (!m_synced || t <= 1.0 || m_referenceTime <= 1.0)
        return 0;
    const double ticks = (t - m_referenceTime) * double(m_tickRate) + double(m_baseTicks);
    // Truncated to 64 bits, then taken modulo 2^32 (a value no 64-bit integer holds gives 0).
    if (!(std::fabs(ticks) < 9.2e18))
        return 0;
    return uint32_t(uint64_t(int64_t(ticks)));
}

double TimestampSync::averageOffset()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_averageOffset;
}

// A producer on a drifting clock feeding a non-synchronous source with the adaptive resampler:
// the level must stay steady, nothing may underrun or drop once started, and the tone must keep
// its pitch. Time is simulated: the pipeline's periods are the clock.
#include "test_statistics.h"

#include <atb/libaudioprocessing/non_sync_source.h>
#include <atb/libdsp/resample/adaptive_timestretch_resampler.h>
#include <atb/libmonitoring/communicator_message.h>
#include <atb/libmonitoring/messagable_kernel.h>

#include <atb_test/signal_analysis.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

using namespace atb::frameworks::audioprocessing;
using atb::frameworks::dsp::resample::AdaptiveTimestretchResampler;
using Matrix = zkt::frameworks::math::Matrix2d<float>;

namespace {

constexpr uint32_t c_rate = 48000;
constexpr uint32_t c_period = 480;
constexpr double c_periodSeconds = double(c_period) / c_rate;

// The producer: 480-frame chunks of a 1 kHz tone (its own sample clock), one chunk every
// 480 / (48000 x (1 + drift)) seconds of pipeline time; the drift flips sign halfway.
class DriftingProducer {
public:
    DriftingProducer(double drift, double flipAt) : m_drift(drift), m_flipAt(flipAt), m_chunk(2, c_period) {}

    // Pipeline time at which the next chunk is due.
    double nextDue() const { return m_nextDue; }
    const Matrix& nextChunk()
    {
        for (uint32_t k = 0; k < c_period; ++k, ++m_sample) {
            const float v = float(0.5 * std::sin(2.0 * M_PI * 1000.0 * double(m_sample % c_rate) / c_rate));
            m_chunk.at(0, k) = v;
            m_chunk.at(1, k) = 0.5f * v;
        }
        const double drift = m_nextDue < m_flipAt ? m_drift : -m_drift;
        m_nextDue += double(c_period) / (c_rate * (1.0 + drift));
        return m_chunk;
    }

private:
    double m_drift;
    double m_flipAt;
    Matrix m_chunk;
    uint64_t m_sample = 0;
    double m_nextDue = 0;
};

struct Pipeline {
    explicit Pipeline(uint32_t target = 1440)
        : statistics(target, 24000, c_rate, c_period), output(2, c_period),
          source(ProcessData(output, c_rate, "ProcessData"), &statistics, 1)
    {
        source.setResampler(std::make_shared<AdaptiveTimestretchResampler>(2, c_period));
    }
    atb_test::SteeringStatistics statistics;
    Matrix output;
    NonSyncSource source;
};

// Every second of channel 0 peaks at 1000 +- 2 Hz.
void expectSteadyPitch(const std::vector<float>& left, size_t fromSecond)
{
    for (size_t s = fromSecond; (s + 1) * c_rate <= left.size(); ++s) {
        const double peak = atb_test::peakFrequency(left.data() + s * c_rate, c_rate, c_rate);
        ASSERT_NEAR(1000.0, peak, 2.0) << "second " << s;
    }
}

} // namespace

TEST(ClockDrift, TenMinutesOfFastThenSlowProducerStaySteady)
{
    Pipeline p;
    DriftingProducer producer(0.001, 300.0);
    const uint32_t periodsPerMinute = 60 * c_rate / c_period;
    std::vector<float> left;
    left.reserve(size_t(10) * 60 * c_rate);
    std::vector<double> minuteMeans;
    double levelSum = 0;
    for (uint32_t period = 0; period < 10 * periodsPerMinute; ++period) {
        const double now = period * c_periodSeconds;
        while (producer.nextDue() <= now)
            p.source.pushData(producer.nextChunk());
        levelSum += p.source.fillLevel();
        p.source.execute();
        left.insert(left.end(), p.output.row(0), p.output.row(0) + c_period);
        if ((period + 1) % periodsPerMinute == 0) {
            minuteMeans.push_back(levelSum / periodsPerMinute);
            levelSum = 0;
        }
    }
    EXPECT_EQ(0u, p.source.getCount()) << "no underrun or drop after the start";
    for (size_t m = 0; m < minuteMeans.size(); ++m) {
        std::cout << "minute " << m + 1 << ": mean level " << minuteMeans[m] << std::endl;
        if (m > 0) {
            EXPECT_LT(std::fabs(minuteMeans[m] - minuteMeans[m - 1]), double(c_period)) << "minute " << m + 1;
        }
    }
    expectSteadyPitch(left, 0);
}

// The same road with the producer on a thread of its own and a control thread that replaces the
// hook, the statistics (the same object) and now and then the resampler, and reads the level
// monitor, while the audio runs (also run under ThreadSanitizer). The pipeline waits (bounded)
// until every chunk due by its period has been pushed; the producer may run up to one period
// ahead, so the level a period meets varies by up to one chunk with the threads' timing, and the
// target is one period higher than in the simulated run to absorb it. The pipeline starts no
// period while the control thread replaces the statistics or the resampler: a replacement meets at
// most the one period running, as on a device, where a replacement of microseconds meets at most
// one 10 ms period. Without that, a control thread the machine holds up while it holds the
// statistics met tens of periods, each silent and leaving its samples to the level: a surplus of
// thousands of samples that the steering drains over tens of seconds, beyond the pitch's bound.
TEST(ClockDrift, TwoThreads)
{
    Pipeline p(1440 + c_period);
    DriftingProducer producer(0.001, 15.0);
    constexpr uint32_t periods = 30 * c_rate / c_period;
    std::atomic<uint32_t> pipelinePeriod{0};
    std::atomic<double> producedUpTo{0.0}; // due time of the next chunk to push
    std::atomic<bool> stop{false};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    auto late = [&] { return std::chrono::steady_clock::now() > deadline; };

    std::thread producerThread([&] {
        while (!stop && !late()) {
            if (producer.nextDue() > (pipelinePeriod.load() + 1) * c_periodSeconds) {
                std::this_thread::yield();
                continue;
            }
            p.source.pushData(producer.nextChunk());
            producedUpTo.store(producer.nextDue());
        }
    });
    std::atomic<uint32_t> hooks{0};
    std::atomic<bool> replacing{false};
    std::atomic<uint32_t> roundStartedAt{0}; // the pipeline's period when the control's last round began
    std::thread controlThread([&] {
        atb::frameworks::monitoring::CommunicatorMessage message;
        message.setType(3);
        for (uint32_t round = 0; !stop && !late(); ++round) {
            const uint32_t seen = pipelinePeriod.load();
            roundStartedAt.store(seen);
            while (pipelinePeriod.load() < seen + 7 && !stop && !late())
                std::this_thread::yield();
            p.source.setProcessCallback([&hooks] { ++hooks; });
            p.source.bufferLevelKernel().message(message);
            // A period that meets the statistics being replaced is silent and leaves its samples
            // to the level; the statistics steer such a surplus away slowly (a tenth of a percent
            // of pitch for 1000 samples, for tens of seconds), and a slow build (a sanitizer) meets
            // the replacements often: none in the last six seconds. A new resampler converges
            // again, so none is installed in the last two seconds, whose pitch is measured; it is
            // made before that is judged, as making one takes long on a slow build. The pipeline
            // is held from here on, so the periods left are read as they are when replacing.
            auto resampler = round % 100 == 99 ? std::make_shared<AdaptiveTimestretchResampler>(2, c_period) : nullptr;
            if (round % 50 != 0 && !resampler)
                continue;
            replacing.store(true);
            const uint32_t left = periods - std::min(periods, pipelinePeriod.load());
            if (round % 50 == 0 && left > 6 * c_rate / c_period)
                p.source.setStreamStatistics(&p.statistics);
            if (resampler && left > 2 * c_rate / c_period)
                p.source.setResampler(std::move(resampler));
            replacing.store(false);
        }
    });
    std::vector<float> lastSecond;
    bool timedOut = false;
    for (uint32_t period = 0; period < periods && !timedOut; ++period) {
        // The control's rounds come every seven periods however the machine runs its threads: the
        // pipeline waits for a control thread that has begun none for 50 (one the machine left
        // waiting for a whole run installed no hook and replaced nothing).
        while (period > roundStartedAt.load() + 50 && !(timedOut = late()))
            std::this_thread::yield();
        const double now = period * c_periodSeconds;
        while (producedUpTo.load() <= now && !(timedOut = late()))
            std::this_thread::yield();
        p.source.execute();
        if (period >= periods - c_rate / c_period)
            lastSecond.insert(lastSecond.end(), p.output.row(0), p.output.row(0) + c_period);
        pipelinePeriod.store(period + 1);
        while (replacing.load() && !(timedOut = late()))
            std::this_thread::yield();
    }
    stop = true;
    producerThread.join();
    controlThread.join();
    EXPECT_GT(hooks.load(), 0u);
    ASSERT_FALSE(timedOut) << "the producer or the control thread held the pipeline for two minutes";
    EXPECT_EQ(0u, p.source.getCount());
    expectSteadyPitch(lastSecond, 0);
}

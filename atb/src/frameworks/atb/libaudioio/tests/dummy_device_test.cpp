// The simulated devices' threads: what runs when, and that the audio thread never waits.
#include <atb/libaudioio/dummy_device.h>
#include <atb/libaudioio/dummy_system.h>

#include <testsupport/WaitUntil.h>

#include <zkt/libmath/matrix2d.h>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace atb::frameworks::audioio;
using Matrix = zkt::frameworks::math::Matrix2dBase<float>;
using testsupport::waitUntil;

namespace {

constexpr unsigned int c_period = 96; // 2 ms at 48 kHz

AudioDeviceInfo record(uint32_t index)
{
    AudioDeviceInfo info;
    info.name = "Dummy Device";
    info.index = index;
    info.deviceIndex = {index, -1};
    info.numberOfInputChannels = 2;
    info.numberOfOutputChannels = 2;
    info.inputSampleRates = info.outputSampleRates = info.duplexSampleRates = {SampleRate::SR_48000};
    return info;
}

// A system with a device under test (index 0) and a second device that serves as the tests'
// clock: waiting for it to tick lets periods pass without a fixed sleep.
struct Rig {
    Rig() : system({record(0), record(1)})
    {
        clock = system.initDevice(1, SampleRate::SR_48000, c_period, {}, {}, AudioThreadParameter(), 2,
                                  ErrorHandlingPolicy());
        clock->setPeriodCallback([this] { ++ticks; });
        clock->start();
    }
    ~Rig()
    {
        device.reset();
        clock.reset();
    }
    std::shared_ptr<DeviceInterface> open(const std::vector<unsigned int>& inputs, const std::vector<unsigned int>& outputs)
    {
        device = system.initDevice(0, SampleRate::SR_48000, c_period, inputs, outputs, AudioThreadParameter(), 2,
                                   ErrorHandlingPolicy());
        return device;
    }
    // Lets `periods` periods of the clock pass.
    void pass(int periods)
    {
        const int until = ticks.load() + periods;
        ASSERT_TRUE(waitUntil([&] { return ticks.load() >= until; }));
    }

    DummySystem system;
    std::shared_ptr<DeviceInterface> clock;
    std::shared_ptr<DeviceInterface> device;
    std::atomic<int> ticks{0};
};

// Blocks its destructor until released: a callback holding one makes the setter that replaces
// that callback hold the callback's mutex for as long as the test wants.
struct Blocker {
    std::atomic<bool>& entered;
    std::atomic<bool>& release;
    ~Blocker()
    {
        entered.store(true);
        waitUntil([&] { return release.load(); });
    }
};

} // namespace

TEST(DummyDeviceTwoThreads, CallsNothingUntilStartAndStopsAtThePeriodBoundary)
{
    Rig rig;
    std::atomic<int> inputs{0}, periods{0}, outputs{0};
    rig.system.setInputCallback([&](Matrix&) { ++inputs; });
    rig.system.setOutputCallback([&](Matrix&) { ++outputs; });
    auto device = rig.open({0}, {0, 1});
    device->setPeriodCallback([&] { ++periods; });

    rig.pass(5);
    EXPECT_EQ(0, inputs.load() + periods.load() + outputs.load()) << "nothing is called after init until start";

    device->start();
    ASSERT_TRUE(waitUntil([&] { return outputs.load() >= 3; }));
    device->stop();
    // stop waited for the period under way: from here on nothing runs.
    const int stoppedAt = periods.load();
    EXPECT_EQ(stoppedAt, inputs.load());
    EXPECT_EQ(stoppedAt, outputs.load());
    rig.pass(5);
    EXPECT_EQ(stoppedAt, periods.load());
    EXPECT_EQ(stoppedAt, outputs.load());
    EXPECT_EQ(2, device->getState());

    device->start();
    ASSERT_TRUE(waitUntil([&] { return periods.load() >= stoppedAt + 3; }));
    EXPECT_EQ(3, device->getState());

    // A second init joins the thread and starts again, stopped, with new buffers.
    auto* dummy = dynamic_cast<DummyDevice*>(device.get());
    dummy->init(0, 1, SampleRate::SR_48000, 2 * c_period, AudioThreadParameter(), nullptr, nullptr);
    EXPECT_EQ(2, device->getState());
    EXPECT_EQ(2 * c_period, device->getPeriodSize());
    EXPECT_EQ(1u, device->getOutputBufferChannels());
    const int reinitialisedAt = periods.load();
    rig.pass(5);
    EXPECT_EQ(reinitialisedAt, periods.load());
}

// Paced by its user, the device's own thread calls nothing; each runPeriod runs exactly one
// period's calls in order on the caller's thread, and only while started.
TEST(DummyDeviceTwoThreads, AUserPacedDeviceRunsThePeriodsItsUserRuns)
{
    Rig rig;
    std::vector<std::string> calls;
    std::atomic<int> otherThread{0};
    const std::thread::id user = std::this_thread::get_id();
    const auto note = [&](const char* what) {
        if (std::this_thread::get_id() != user)
            ++otherThread;
        else
            calls.push_back(what);
    };
    rig.system.setInputCallback([&](Matrix&) { note("in"); });
    rig.system.setOutputCallback([&](Matrix&) { note("out"); });
    auto device = rig.open({0}, {0, 1});
    auto* dummy = dynamic_cast<DummyDevice*>(device.get());
    ASSERT_NE(nullptr, dummy);
    device->setPeriodCallback([&] { note("period"); });
    dummy->setUserPaced(true);
    EXPECT_TRUE(dummy->isUserPaced());

    EXPECT_FALSE(dummy->runPeriod()) << "stopped: nothing runs";
    EXPECT_TRUE(calls.empty());
    device->start();
    rig.pass(5);
    EXPECT_TRUE(calls.empty()) << "the device thread leaves the periods to the user";
    for (int k = 0; k < 3; ++k)
        EXPECT_TRUE(dummy->runPeriod());
    EXPECT_EQ(calls, (std::vector<std::string>{"in", "period", "out", "in", "period", "out", "in", "period", "out"}));
    device->stop();
    EXPECT_FALSE(dummy->runPeriod());
    EXPECT_EQ(9u, calls.size());

    // Back to its own pace: the device thread runs the periods again.
    dummy->setUserPaced(false);
    device->start();
    ASSERT_TRUE(waitUntil([&] { return otherThread.load() >= 9; }));
    device->stop();
    EXPECT_EQ(9u, calls.size());
}

TEST(DummyDeviceTwoThreads, ProcessingRunsBetweenInputAndOutputAndThePeriodCallbackWins)
{
    Rig rig;
    // The input callback stamps the period number into the input buffer; the processing copies
    // it to the output; the output callback checks it sees this period's processed buffer.
    std::atomic<int> stamped{0}, seen{0}, mismatches{0}, duplexCalls{0}, periodCalls{0};
    rig.system.setInputCallback([&](Matrix& input) { input.setAll(float(++stamped)); });
    rig.system.setOutputCallback([&](Matrix& output) {
        ++seen;
        if (output.at(0, 0) != float(stamped.load()) || output.at(1, c_period - 1) != float(stamped.load()))
            ++mismatches;
    });
    auto device = rig.open({0, 1}, {0, 1});
    device->setDuplexCallback([&](Matrix& input, Matrix& output) {
        ++duplexCalls;
        EXPECT_EQ(device->getInputBuffer()->row(0), input.row(0));
        output.copyData(input);
    });
    device->setPeriodCallback([&] {
        ++periodCalls;
        device->getOutputBuffer()->copyData(*device->getInputBuffer());
    });
    device->start();
    ASSERT_TRUE(waitUntil([&] { return periodCalls.load() >= 5; }));
    EXPECT_EQ(0, duplexCalls.load()) << "a period callback is called instead of the duplex one";

    device->setPeriodCallback(nullptr);
    ASSERT_TRUE(waitUntil([&] { return duplexCalls.load() >= 5; }));
    device->stop();
    EXPECT_GE(seen.load(), 10);
    EXPECT_EQ(0, mismatches.load());
}

TEST(DummyDeviceTwoThreads, ABusySystemCallbackIsSkippedNeverWaitedFor)
{
    Rig rig;
    std::atomic<bool> entered{false}, release{false};
    std::atomic<int> oldOutputs{0}, newOutputs{0}, periods{0};
    rig.system.setOutputCallback(
        [blocker = std::shared_ptr<Blocker>(new Blocker{entered, release}), &oldOutputs](Matrix&) { ++oldOutputs; });
    auto device = rig.open({}, {0, 1});
    device->setPeriodCallback([&] { ++periods; });
    device->start();
    ASSERT_TRUE(waitUntil([&] { return oldOutputs.load() >= 2; }));

    // The setter swaps the new callback in and releases the old one under the mutex, which the
    // old callback's blocker keeps it holding.
    std::thread setter([&] { rig.system.setOutputCallback([&](Matrix&) { ++newOutputs; }); });
    ASSERT_TRUE(waitUntil([&] { return entered.load(); }));
    const int oldAtBlock = oldOutputs.load();
    const int periodsAtBlock = periods.load();
    ASSERT_TRUE(waitUntil([&] { return periods.load() >= periodsAtBlock + 5; })) << "the device thread went on";
    EXPECT_EQ(oldAtBlock, oldOutputs.load());
    EXPECT_EQ(0, newOutputs.load()) << "skipped while the setter holds the mutex";

    release.store(true);
    setter.join();
    ASSERT_TRUE(waitUntil([&] { return newOutputs.load() >= 3; }));
    EXPECT_EQ(oldAtBlock, oldOutputs.load());
}

TEST(DummyDeviceTwoThreads, ASystemCallbackNeverRunsTwiceAtOnce)
{
    Rig rig;
    std::atomic<int> inside{0}, overlaps{0}, calls{0};
    std::atomic<bool> holdFirst{true};
    rig.system.setOutputCallback([&](Matrix&) {
        if (++inside > 1)
            ++overlaps;
        ++calls;
        if (calls.load() == 1) // the first caller stays inside until the other device has ticked on
            waitUntil([&] { return !holdFirst.load(); });
        --inside;
    });
    std::atomic<int> otherPeriods{0};
    auto first = rig.open({}, {0});
    auto other = rig.system.initDevice(1, SampleRate::SR_48000, c_period, {}, {0, 1}, AudioThreadParameter(), 2,
                                       ErrorHandlingPolicy());
    other->setPeriodCallback([&] { ++otherPeriods; });
    first->start();
    ASSERT_TRUE(waitUntil([&] { return calls.load() == 1; }));
    other->start();
    ASSERT_TRUE(waitUntil([&] { return otherPeriods.load() >= 5; })) << "the other device does not wait";
    EXPECT_EQ(1, calls.load()) << "its calls were skipped";
    holdFirst.store(false);
    ASSERT_TRUE(waitUntil([&] { return calls.load() >= 6; }));
    other.reset();
    EXPECT_EQ(0, overlaps.load());
}

TEST(DummyDeviceTwoThreads, ACallbackThatThrowsEndsTheDeviceThread)
{
    Rig rig;
    std::atomic<int> calls{0};
    auto device = rig.open({}, {0});
    device->setErrorCallback([](std::exception&) { ADD_FAILURE() << "the simulated device reports no error"; });
    device->setPeriodCallback([&] {
        if (++calls == 3)
            throw std::runtime_error("processing failed");
    });
    device->start();
    auto* dummy = dynamic_cast<DummyDevice*>(device.get());
    ASSERT_TRUE(waitUntil([&] { return dummy->hasError(); }));
    EXPECT_EQ("processing failed", dummy->errorMessage());
    rig.pass(5);
    EXPECT_EQ(3, calls.load());
    device->stop(); // the state mutex was released by the failing period
    EXPECT_EQ(2, device->getState());
}

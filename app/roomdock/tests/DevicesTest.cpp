// The devices and their pipeline runner: streaming follows the virtual device's running state,
// failed and throwing starts report nothing, levels, and the virtual camera's access rules.
#include "roomdock/PipelineRunner.h"
#include "roomdock/WindowsCamera.h"
#include "roomdock/WindowsDevices.h"

#include "testsupport/LogCapture.h"
#include "testsupport/WaitUntil.h"

#include <virtualcamera/SimulatedCamera.h>

#include <gtest/gtest.h>

#include <atomic>
#include <deque>
#include <mutex>

using namespace lpconference;
using DeviceType = RoomDockSession::DeviceType;

namespace {

// A pipeline whose start() results come from a queue: "ok" succeeds, "throw" throws and any other
// word returns false. Once the queue is empty, starts succeed. The log is shared because the
// pipeline itself is handed over to the runner or device under test.
struct ScriptedPipeline : Pipeline {
    struct Log {
        std::mutex mutex;
        std::vector<std::string> events;
        void add(const std::string& e)
        {
            std::lock_guard<std::mutex> lock(mutex);
            events.push_back(e);
        }
        std::vector<std::string> all()
        {
            std::lock_guard<std::mutex> lock(mutex);
            return events;
        }
    };
    ScriptedPipeline(std::shared_ptr<Log> log, int type, std::deque<std::string> starts)
        : log(std::move(log)), type(type), starts(std::move(starts)) {}
    void configure(const Configuration&, AudioHooks*) override { log->add("configure"); }
    bool start() override
    {
        std::string next = "ok";
        if (!starts.empty()) {
            next = starts.front();
            starts.pop_front();
        }
        // Logged before the outcome is acted on, so that a start that throws is still counted as
        // an attempt.
        log->add("start " + next);
        if (next == "throw")
            throw std::runtime_error("CameraPipeline: File based key/certificate not supported");
        return next == "ok";
    }
    void stop() override { log->add("stop"); }
    void requestOwnership() override { log->add("ownership"); }
    int deviceType() override { return type; }
    std::shared_ptr<Log> log;
    int type;
    std::deque<std::string> starts;
};

} // namespace

TEST(PipelineRunner, StreamsWhileTheDeviceRuns)
{
    // One script of device states and start results, with the stream callbacks and number of
    // start() calls it must lead to.
    struct Case {
        const char* name;
        std::vector<Device::RunningState> states;
        std::deque<std::string> starts;
        std::vector<std::string> events; // stream callbacks
        int startCalls;
    };
    // In the first case two Running polls cause one start, and Paused already ends the stream, so
    // the later Stopped states add nothing. In the second the failed start is tried again at the
    // next Running poll, hence two calls but one "started". In the third both attempts throw, and
    // no callback is made because no stream ever began.
    const Case cases[] = {
        {"3 3 2 0 0", {Device::Running, Device::Running, Device::Paused, Device::Stopped, Device::Stopped},
         {}, {"started 1", "stopped 1"}, 1},
        {"failing first start", {Device::Running, Device::Running, Device::Stopped}, {"fail"},
         {"started 1", "stopped 1"}, 2},
        {"throwing starts", {Device::Running, Device::Running, Device::Stopped}, {"throw", "throw"}, {}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto log = std::make_shared<ScriptedPipeline::Log>();
        PipelineRunner runner(std::make_unique<ScriptedPipeline>(log, 1, c.starts), std::chrono::milliseconds(1));
        std::mutex mutex;
        std::vector<std::string> events;
        Pipeline::Configuration configuration;
        configuration.callbacks.streamStarted = [&](DeviceType t) {
            std::lock_guard<std::mutex> lock(mutex);
            events.push_back("started " + std::to_string(int(t)));
        };
        configuration.callbacks.streamStopped = [&](DeviceType t) {
            std::lock_guard<std::mutex> lock(mutex);
            events.push_back("stopped " + std::to_string(int(t)));
        };
        std::atomic<size_t> polls{0};
        const auto states = c.states;
        runner.start(configuration, [&] {
            const size_t n = polls++;
            // Polls beyond the script repeat the last state, which keeps the index in range for as
            // long as the runner goes on polling.
            return states[std::min(n, states.size() - 1)];
        }, nullptr);
        // Waits a few polls past the end of the script, so that the last scripted state has been
        // acted on and not merely returned. With five states that means at least eight polls.
        ASSERT_TRUE(testsupport::waitUntil([&] { return polls > states.size() + 2; }));
        // Stopped before the comparison, which reads the events without taking the mutex and so
        // needs the callbacks to be over.
        runner.stop();
        EXPECT_EQ(events, c.events);
        int startCalls = 0;
        // rfind with position 0 tests for a prefix, so "start ok", "start fail" and "start throw"
        // each add one and "stop" adds none.
        for (const auto& e : log->all())
            startCalls += e.rfind("start", 0) == 0;
        EXPECT_EQ(startCalls, c.startCalls);
        EXPECT_EQ(log->all().front(), "configure") << "configured before the first poll";
    }
}

TEST(AudioDevice, LevelOfTheVirtualSpeaker)
{
    struct Case {
        bool muted;
        float volume;
        int16_t level;
    };
    // The level is in steps of 1/256 dB: a volume of 0.5 is 20 * log10(0.5) = -6.02 dB, and times
    // 256 that is -1541. Volumes above 1 are held at 0. A volume of 1e-30 would be -600 dB, far
    // outside 16 bits, and is held at -32767 like zero, whose logarithm is infinite. The remaining
    // value, -32768, is reserved for mute.
    for (const Case& c : {Case{true, 1.0f, -32768}, Case{false, 1.0f, 0}, Case{false, 0.5f, -1541},
                          Case{false, 0.0f, -32767}, Case{false, 1e-30f, -32767}, Case{false, 2.0f, 0}}) {
        SCOPED_TRACE(c.volume);
        EXPECT_EQ(WindowsAudioDevice::levelOf(c.muted, c.volume), c.level);
    }
}

TEST(VirtualCamera, FoundByExactNameAndSettableDataProperty)
{
    using virtualcamera::SimulatedCamera;
    // Two near misses stand before the right camera in the list: one differs in letter case, the
    // other has the right name but refuses to be written to. Taking the first similar name would
    // pick the wrong one.
    auto lowerCase = std::make_shared<SimulatedCamera>("lumaportal room camera");
    auto getOnly = std::make_shared<SimulatedCamera>("Lumaportal Room Camera", false);
    auto right = std::make_shared<SimulatedCamera>();
    auto inputs = std::make_shared<virtualcamera::SimulatedVideoInputs>(
        std::vector<std::shared_ptr<virtualcamera::VideoInput>>{lowerCase, getOnly, right}, nullptr);
    WindowsCamera camera(inputs);
    ASSERT_TRUE(camera.found());
    const uint8_t frame[] = {1, 2, 3};
    camera.writeFrameData(frame, 3);
    EXPECT_EQ(right->frameCount(), 1u);
    EXPECT_EQ(getOnly->frameCount(), 0u);
    // The raw states 0 and 1 both map to Stopped, so a camera that is merely opened does not start
    // a stream.
    for (auto [state, expected] : {std::pair<uint32_t, Device::RunningState>{0, Device::Stopped},
                                   {1, Device::Stopped}, {2, Device::Paused}, {3, Device::Running}}) {
        right->setRunningState(state);
        EXPECT_EQ(camera.getDeviceRunningState(), expected);
    }

    WindowsCamera none(std::make_shared<virtualcamera::SimulatedVideoInputs>(
        std::vector<std::shared_ptr<virtualcamera::VideoInput>>{lowerCase}, nullptr));
    EXPECT_FALSE(none.found());
    // Without a matching camera the state reads as Stopped, so a poller needs no special case for
    // it.
    EXPECT_EQ(none.getDeviceRunningState(), Device::Stopped);
}

TEST(CameraDevice, StopsQuietlyWhenNotRunning)
{
    auto& log = testsupport::LogCapture::instance();
    log.clear();
    auto pipelineLog = std::make_shared<ScriptedPipeline::Log>();
    auto camera = std::make_shared<virtualcamera::SimulatedCamera>();
    WindowsCameraDevice device(std::make_unique<ScriptedPipeline>(pipelineLog, 1, std::deque<std::string>{}),
                               std::make_shared<virtualcamera::SimulatedVideoInputs>(
                                   std::vector<std::shared_ptr<virtualcamera::VideoInput>>{camera}, nullptr));
    ASSERT_TRUE(device.isAvailable());
    device.stop();
    EXPECT_EQ(log.count("[WindowsCameraDevice::stop]"), 0);
    DeviceParameters parameters;
    // The path does not exist, yet the device still counts as running after start(), as the
    // message from the second call shows.
    parameters.caCertificateFile = "/nonexistent/ca.pem";
    device.start(parameters);
    device.start(parameters);
    // The second start is reported and otherwise ignored. The single stop after it is enough to
    // end the device.
    EXPECT_EQ(log.count("[WindowsCameraDevice::start] camera device already running"), 1);
    device.stop();
    EXPECT_EQ(log.count("[WindowsCameraDevice::stop] stopping camera device"), 1);
}

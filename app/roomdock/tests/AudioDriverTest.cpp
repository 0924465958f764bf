// The virtual audio driver's access and the speakerphone's audio thread over the simulated driver
// with its meeting application.
#include "roomdock/WindowsSpeakerphone.h"
#include "roomdock/audiodriver/WdmDriver.h"

#include "testsupport/LogCapture.h"
#include "testsupport/WaitUntil.h"

#include <threadsched/ScriptedThreadScheduler.h>
#include <timer/timer.h>
#include <virtualaudio/SimulatedSpeakerphoneDriver.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <mutex>

using namespace lpconference;
using virtualaudio::SimulatedSpeakerphoneDriver;

namespace {

std::string openError(const std::shared_ptr<SimulatedSpeakerphoneDriver>& driver)
{
    vavavuz::core::WdmDriver wdm(driver);
    try {
        wdm.open(480, "Lumaportal Room Speakerphone");
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "opened";
}

// The hooks' calls, as the audio thread makes them.
struct Hooks {
    std::mutex mutex;
    std::vector<unsigned> speakerCalls, microphoneCalls;
    std::vector<int16_t> lastSpeaker;
    bool microphoneAnswer = true;
    int16_t fill = 5;
    Speakerphone::Hook speaker()
    {
        return [this](int16_t* frames, unsigned n) {
            std::lock_guard<std::mutex> lock(mutex);
            speakerCalls.push_back(n);
            lastSpeaker.assign(frames, frames + 2 * n);
            return true;
        };
    }
    Speakerphone::Hook microphone()
    {
        return [this](int16_t* frames, unsigned n) {
            std::lock_guard<std::mutex> lock(mutex);
            microphoneCalls.push_back(n);
            for (unsigned i = 0; i < 2 * n; ++i)
                frames[i] = int16_t(fill + int16_t(i % 2));
            return microphoneAnswer;
        };
    }
    size_t speakerCount()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return speakerCalls.size();
    }
    size_t microphoneCount()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return microphoneCalls.size();
    }
};

} // namespace

TEST(AudioDriver, OpenRefusesWhatTheHooksCannotServe)
{
    auto good = std::make_shared<SimulatedSpeakerphoneDriver>();
    EXPECT_EQ(openError(good), "opened");
    auto absent = std::make_shared<SimulatedSpeakerphoneDriver>([] { return false; });
    EXPECT_EQ(openError(absent), "Virtual audio device not present!");
    auto surround = std::make_shared<SimulatedSpeakerphoneDriver>();
    surround->setChannelMask(0x3F);
    EXPECT_EQ(openError(surround), "Unsupported channel config!");
    auto eight = std::make_shared<SimulatedSpeakerphoneDriver>();
    eight->setChannelMask(0xFF);
    EXPECT_EQ(openError(eight), "opened");
    auto newer = std::make_shared<SimulatedSpeakerphoneDriver>();
    newer->setVersion(2);
    EXPECT_EQ(openError(newer), "Virtual audio device driver is incompatible (expected version: 1, found: 2)");
}

TEST(AudioDriver, QueriesAndTransfers)
{
    auto driver = std::make_shared<SimulatedSpeakerphoneDriver>();
    vavavuz::core::WdmDriver wdm(driver);
    EXPECT_FLOAT_EQ(wdm.getVolume(), 1.0f) << "not opened: the default";
    EXPECT_EQ(wdm.getSampleRate(), 48000u);
    wdm.open(480, "Lumaportal Room Speakerphone");
    driver->setSampleRate(0);
    EXPECT_EQ(wdm.getSampleRate(), 48000u);
    driver->setVolumeLevel(-6 * 65536);
    EXPECT_NEAR(wdm.getVolume(), 0.501f, 0.001f);
    driver->setMuted(true);
    EXPECT_TRUE(wdm.isMuted());
    EXPECT_EQ(wdm.getStreamInfo(), (std::array<uint32_t, 4>{2, 1, 4, 3}));
    EXPECT_THROW(wdm.accessNonInterleaved(), std::runtime_error);

    std::vector<int16_t> frames(960, 3);
    EXPECT_FALSE(wdm.writeInterleaved(frames.data(), 0));
    EXPECT_TRUE(driver->captureWrites().empty());
    driver->play(frames.data(), 480);
    EXPECT_TRUE(wdm.readInterleaved(frames.data(), 480));
    driver->play(frames.data(), 100);
    EXPECT_FALSE(wdm.readInterleaved(frames.data(), 101)) << "fewer bytes than asked";
}

TEST(Speakerphone, AudioThreadExchangesWithTheHooks)
{
    auto& log = testsupport::LogCapture::instance();
    log.clear();
    threadsched::ScriptedThreadScheduler refusing(EPERM);
    threadsched::ScopedThreadScheduler scope(refusing);
    auto driver = std::make_shared<SimulatedSpeakerphoneDriver>();
    WindowsSpeakerphone speakerphone(driver);
    ASSERT_TRUE(speakerphone.isAvailable());
    EXPECT_EQ(speakerphone.bytesPerPeriod(), 1920u);
    Hooks hooks;
    std::vector<int16_t> played(2000, 1);
    driver->play(played.data(), 1000);
    driver->setCaptureQueued(900);
    const size_t timerCalls = timer::recordedPeriodCalls().size();
    speakerphone.start(hooks.speaker(), hooks.microphone());
    ASSERT_TRUE(testsupport::waitUntil([&] { return log.count("Failed to set thread priority!") == 1; }));
    EXPECT_EQ(hooks.microphoneCount(), 0u) << "no application streams: the driver is only asked";
    driver->setStreaming(true);
    ASSERT_TRUE(testsupport::waitUntil([&] { return hooks.speakerCount() == 3 && hooks.microphoneCount() == 1; }));
    driver->setStreaming(false);
    ASSERT_TRUE(testsupport::waitUntil([&] { return timer::recordedPeriodCalls().size() == timerCalls + 2; }));
    speakerphone.stop();
    EXPECT_EQ(hooks.speakerCalls, (std::vector<unsigned>{480, 480, 40}));
    EXPECT_EQ(hooks.microphoneCalls, std::vector<unsigned>{60}) << "900 queued of a 960 target";
    const auto calls = timer::recordedPeriodCalls();
    EXPECT_EQ(calls[timerCalls], (timer::PeriodCall{true, 5}));
    EXPECT_EQ(calls[timerCalls + 1], (timer::PeriodCall{false, 5}));
    EXPECT_EQ(log.count("WindowsSpeakerphone: Stopping thread"), 1);
    speakerphone.stop();
    EXPECT_EQ(log.count("WindowsSpeakerphone: Stopping thread"), 1) << "no thread: nothing logged";
}

TEST(Speakerphone, SilenceWhenTheMicrophoneHookHasNothingAndEightChannelsCarryTheFirstTwo)
{
    for (uint32_t mask : {0x3u, 0xFFu}) {
        SCOPED_TRACE(mask);
        const uint32_t channels = mask == 0x3 ? 2 : 8;
        auto driver = std::make_shared<SimulatedSpeakerphoneDriver>();
        driver->setChannelMask(mask);
        WindowsSpeakerphone speakerphone(driver);
        ASSERT_TRUE(speakerphone.isAvailable());
        Hooks hooks;
        hooks.microphoneAnswer = mask == 0xFF; // stereo: the hook fails, so silence is written
        std::vector<int16_t> played(channels * 10, 7);
        for (uint32_t i = 0; i < 10; ++i) {
            played[i * channels] = 100;
            played[i * channels + 1] = 200;
        }
        driver->play(played.data(), 10);
        driver->setStreaming(true);
        speakerphone.start(hooks.speaker(), hooks.microphone());
        ASSERT_TRUE(testsupport::waitUntil([&] { return hooks.speakerCount() == 1 && driver->captureQueued() >= 960; }));
        speakerphone.stop();
        std::vector<int16_t> heard;
        for (int i = 0; i < 10; ++i)
            heard.insert(heard.end(), {100, 200});
        EXPECT_EQ(hooks.lastSpeaker, heard);
        std::vector<int16_t> recorded(channels * 960);
        ASSERT_EQ(driver->record(recorded.data(), 960), 960u);
        std::vector<int16_t> frame(recorded.begin(), recorded.begin() + channels);
        std::vector<int16_t> expected(channels, 0);
        if (mask == 0xFF) {
            expected[0] = 5;
            expected[1] = 6;
        }
        EXPECT_EQ(frame, expected);
    }
}

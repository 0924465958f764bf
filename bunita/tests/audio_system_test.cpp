/*
 * Tests the audio system abstraction, the audio device and the mixer without real hardware. The
 * abstraction tests use its built-in dummy devices and check the lists, concurrent calls and the
 * recording. The device tests replace the system with a scripted one through a factory, so that
 * records, failures, underruns and errors can be set by hand. The mixer tests hand out fake mixers
 * by card number. Log lines are captured and compared as part of the expected behaviour.
 */
#include "audio_test_support.h"

#include <bunita/src/peripheral/audio_device.h>
#include <bunita/src/peripheral/audio_mixer.h>
#include <bunita/src/processing/audio_system_abstraction.h>

#include <atb/libaudioio/system_interface.h>
#include <atb/libaudioprocessing/resampler_block.h>
#include <zkt/libmath/matrix2d.h>

#include <testsupport/Process.h>
#include <testsupport/TempDir.h>
#include <testsupport/WaitUntil.h>

#include <gtest/gtest.h>

#include <future>
#include <thread>

using bunita::AudioSystemAbstraction;
using bunita::DeviceInfo;
using bunita::peripheral::AudioDevice;
using bunita::peripheral::AudioMixer;
using bunita::peripheral::MixerInitInfo;
using namespace bunitatest;

namespace {

// One row for DeviceListsByMode: the constructor's arguments, then what it should list. The
// expected vectors run parallel to the device records, and cardsAfter is the card set reported
// once the system has been fetched.
struct AbstractionCase {
    const char* what;
    bool dummy;
    bool speakerphone;
    std::set<int32_t> cards;
    std::vector<std::string> expectedLines;
    std::vector<std::string> cardNames; // of every record, in order
    std::vector<uint32_t> indexes;
    std::set<int32_t> cardsAfter;
};

TEST(AudioSystemAbstraction, DeviceListsByMode)
{
    // Speakerphone mode without cards ends up with card 0. The cards 3 and 1 are listed as 1 and 3
    // because a std::set is ordered. In dummy mode the ultrasound record comes last, with index
    // 666 and an empty card name.
    const std::vector<AbstractionCase> cases = {
        {"speakerphone, no cards",
         true,
         true,
         {},
         {"In: 1 Out: 2 Name: USB Audio Dummy Speakerphone Device (DUMMY)",
          "In: 0 Out: 2 Name: DummyUltrasoundDevice (DUMMY)"},
         {"DummyCard", ""},
         {0, 666},
         {0}},
        {"speakers 3 and 1",
         true,
         false,
         {3, 1},
         {"In: 0 Out: 2 Name: Dummy Speaker Device (DUMMY)", "In: 0 Out: 2 Name: Dummy Speaker Device (DUMMY)",
          "In: 0 Out: 2 Name: DummyUltrasoundDevice (DUMMY)"},
         {"DummyCard1", "DummyCard3", ""},
         {1, 3, 666},
         {1, 3}},
        {"no dummy mode", false, true, {}, {}, {}, {}, {}},
    };
    for (const AbstractionCase& c : cases) {
        SCOPED_TRACE(c.what);
        AudioSystemAbstraction abstraction(c.dummy, c.speakerphone, c.cards, "");
        EXPECT_FALSE(abstraction.hasRecorder());
        const auto system = abstraction.getAudioSystem();
        const auto records = system->getDeviceInfos();
        // Must stop the test on a mismatch, because the loop below indexes the expected vectors by
        // record number.
        ASSERT_EQ(records.size(), c.cardNames.size());
        for (size_t i = 0; i < records.size(); ++i) {
            EXPECT_EQ(records[i].cardId, c.cardNames[i]);
            EXPECT_EQ(records[i].index, c.indexes[i]);
            EXPECT_EQ(records[i].deviceIndex.index, c.indexes[i]);
            EXPECT_EQ(records[i].deviceIndex.subIndex, -1);
            EXPECT_EQ(records[i].interfaceName, "USB Audio");
            // The ultrasound record is told apart by its index. It is expected to have no
            // output-only rates, while the others have some; the duplex rate is the same for all
            // of them.
            const bool ultrasound = records[i].index == 666;
            EXPECT_EQ(records[i].outputSampleRates.empty(), ultrasound);
            EXPECT_EQ(records[i].duplexSampleRates, std::vector<audioio::SampleRate::Value>{audioio::SampleRate::SR_48000});
        }
        EXPECT_EQ(abstraction.devices().size(), records.size());
        EXPECT_EQ(abstraction.dummyCards(), c.cardsAfter);
        EXPECT_EQ(abstraction.listDevices(), c.expectedLines);
        const DeviceInfo ultrasound = abstraction.ultrasoundDeviceInfo();
        EXPECT_EQ(ultrasound.type, bunita::kDeviceUltrasound);
        EXPECT_EQ(ultrasound.periodSize, 1024u);
        // Without dummy mode the ultrasound device is described by a list of alternative names and
        // card -1, not by a fixed card.
        EXPECT_EQ(ultrasound.name, c.dummy ? "DummyUltrasoundDevice" : "Ultrasound|Ultrasound_Gen1|Ultrasound_Gen2");
        EXPECT_EQ(ultrasound.cardIndex, c.dummy ? 666 : -1);
        std::map<int32_t, audioio::AudioDeviceInfo> collected;
        abstraction.collectDummyDevices(system, collected);
        EXPECT_EQ(collected.size(), c.dummy ? records.size() : 0u);
    }
}

// Many threads asking for systems and lists at once see whole lists (the card set grows once).
TEST(AudioSystemAbstraction, ConcurrentCallsSeeWholeLists)
{
    // Starting with no cards means that the threads can meet while the card set is still being
    // filled. The expected 2 entries are the speakerphone and the ultrasound device.
    AudioSystemAbstraction abstraction(true, true, {}, "");
    std::vector<std::thread> threads;
    std::atomic<int> bad{0};
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 50; ++i) {
                // Failures are only counted on the worker threads and are judged once, after all
                // of them have been joined.
                if (abstraction.getAudioSystem()->getDeviceInfos().size() != 2 || abstraction.listDevices().size() != 2)
                    ++bad;
            }
        });
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(bad.load(), 0);
}

// Played blocks reach the output callback and the recording: 16-bit stereo at 48000 Hz.
TEST(AudioSystemAbstraction, RecordsWhatDummyOutputsPlay)
{
    testsupport::TempDir dir;
    const std::string path = dir.file("rec.wav");
    LogLines log;
    // Declared outside the inner block so that it outlives the abstraction, whose output callback
    // holds a reference to it.
    std::atomic<uint32_t> frames{0};
    {
        // The inner block ends before the file is examined, so the device and this reference to
        // the abstraction are gone by the time ffprobe opens the recording.
        auto abstraction = std::make_shared<AudioSystemAbstraction>(true, true, std::set<int32_t>{}, path);
        abstraction->setOutputCallback([&](AudioSystemAbstraction::Matrix& block) { frames += block.samples(); });
        AudioDevice device(nullptr, nullptr, abstraction, AudioDevice::Output, false, true);
        ASSERT_TRUE(device.init(DeviceInfo(bunita::kDeviceSpeaker, 0)));
        ASSERT_TRUE(device.start());
        // Waits for 2560 frames, about 53 ms at 48000 Hz, so that the recording has content before
        // the device closes.
        ASSERT_TRUE(testsupport::waitUntil([&] { return frames.load() >= 128 * 20; }));
        device.close();
    }
    // Needs ffprobe on the machine that runs the test. It prints the fields in its own order and
    // not in the requested one, which is why the rate comes before the channel count in the
    // expected text.
    const auto r = testsupport::runProcess(
        "ffprobe", {"-v", "error", "-show_entries", "stream=codec_name,channels,sample_rate", "-of", "csv=p=0", path},
        "", 20000);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(r.output.find("pcm_s16le,48000,2"), std::string::npos) << r.output;
}

// Gives each device test a captured log and access to the scripted systems that its devices run
// on.
class AudioDeviceTest : public testing::Test {
protected:
    // The factory ignores the records offered to it and builds a scripted system from the given
    // ones instead. Each system is kept in the list, so systems.back() is the latest and a test
    // can reach the device that was opened.
    std::shared_ptr<AudioSystemAbstraction> withRecords(std::vector<audioio::AudioDeviceInfo> records)
    {
        return std::make_shared<AudioSystemAbstraction>(
            true, true, std::set<int32_t>{}, "",
            [this, records](const std::vector<audioio::AudioDeviceInfo>&) {
                auto system = std::make_shared<ScriptedSystem>(records);
                systems.push_back(system);
                return system;
            });
    }
    LogLines log;
    std::vector<std::shared_ptr<ScriptedSystem>> systems;
};

TEST_F(AudioDeviceTest, SelectionAndOpening)
{
    struct Case {
        const char* what;
        int32_t type;
        bool exact, regex;
        DeviceInfo info;
        // What init returns. Finding a device and opening it are separate steps, so the opened
        // record is checked only after start.
        bool found;
        int32_t openedSub;   // device index of the opened record, -2: nothing opens
        uint32_t channels;   // of the opened direction
        const char* logText; // a line that must appear
    };
    auto byName = [](const std::string& name) { return DeviceInfo(bunita::kDeviceSpeaker, name); };
    // Two records share card 5 and differ in their device index. The first has the card name FAIL,
    // which makes the scripted system refuse to open it. The third has 1 input and 6 outputs, so
    // it can be found from both directions.
    const std::vector<audioio::AudioDeviceInfo> records = {
        [] { auto r = record("First Speaker Device", 5, 0, 0, 2); r.cardName = "FAIL"; return r; }(),
        record("Second Speaker Device", 5, 1, 0, 2),
        record("Phone Device", 7, 0, 1, 6),
    };
    // With device -1 both entries of card 5 are tried: the first fails with the scripted error and
    // the second opens, hence index 1. The pattern Ph.ne De finds the phone only where regex
    // matching is on; as a plain substring it matches nothing.
    const std::vector<Case> cases = {
        {"card and device kept", AudioDevice::Output, false, true, DeviceInfo(bunita::kDeviceSpeaker, 5, 1), true, 1, 2,
         nullptr},
        {"device -1: every entry a candidate", AudioDevice::Output, false, true, DeviceInfo(bunita::kDeviceSpeaker, 5, -1),
         true, 1, 2, "AudioDevice : initDevice failed: scripted failure"},
        {"speaker: regex searched in the display text", AudioDevice::Output, false, true, byName("Ph.ne De"), true, 0, 2,
         "AudioDevice : matched device to Phone Device (DUMMY)"},
        {"microphone: no regex", AudioDevice::Input, false, false, byName("Ph.ne De"), false, -2, 0,
         "AudioDevice : no matching device for Ph.ne De"},
        {"microphone: plain substring", AudioDevice::Input, false, false, byName("one Dev"), true, 0, 1, nullptr},
        {"6 outputs open as 1 and 2", AudioDevice::Output, false, false, byName("Phone"), true, 0, 2, nullptr},
        {"unknown card", AudioDevice::Output, false, true, DeviceInfo(bunita::kDeviceSpeaker, 9), false, -2, 0,
         "AudioDevice : No matching device found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AudioDevice device(nullptr, nullptr, withRecords(records), c.type, c.exact, c.regex);
        EXPECT_EQ(device.init(c.info), c.found);
        // For rows where nothing is found, start is not called, since there is no device to run.
        if (c.openedSub != -2) {
            ASSERT_TRUE(device.start());
            bool running = false;
            EXPECT_EQ(device.getDeviceInfo(&running).deviceIndex.subIndex, c.openedSub);
            EXPECT_TRUE(running);
            auto* buffer = c.type == AudioDevice::Output ? device.getDeviceOutputBuffer() : device.getDeviceInputBuffer();
            EXPECT_EQ(buffer->channels(), c.channels);
        }
        // Taking the lines in each round, even when no text is expected, keeps one row's output
        // from satisfying the next.
        const auto lines = log.take();
        if (c.logText) {
            EXPECT_TRUE(contains(lines, c.logText));
        }
    }
}

// 48000 Hz asked of a device with 44100 and 16000: the last rate, with the toolbox's period pair.
TEST_F(AudioDeviceTest, FallsBackToTheLastSupportedRate)
{
    // Collects what the format callback reports, so that both the values and the number of calls
    // can be checked.
    std::vector<std::pair<audioio::SampleRate::Value, uint32_t>> formats;
    AudioDevice device([&](audioio::SampleRate::Value rate, uint32_t period) { formats.emplace_back(rate, period); },
                       nullptr,
                       withRecords({record("Odd", 2, 0, 0, 2, {audioio::SampleRate::SR_44100, audioio::SampleRate::SR_16000})}),
                       AudioDevice::Output, false, true);
    ASSERT_TRUE(device.init(DeviceInfo(bunita::kDeviceSpeaker, 2)));
    ASSERT_TRUE(device.start());
    // Both periods are passed in and adjusted by the call. At 16000 Hz, 128 samples of 48000 Hz
    // would be 42.67, which is not a whole number, so the expected pair is taken from the same
    // function and not written out here.
    uint32_t devicePeriod = 128, requestedPeriod = 128;
    atb::frameworks::audioprocessing::ResamplerBlock::calculateInOutPeriodSize(16000, 48000, devicePeriod, requestedPeriod);
    ASSERT_EQ(formats.size(), 1u);
    EXPECT_EQ(formats[0].first, audioio::SampleRate::SR_16000);
    // The callback gets the period of the requested side, while the device's own buffer below has
    // the period of the device side.
    EXPECT_EQ(formats[0].second, requestedPeriod);
    EXPECT_EQ(device.getDeviceOutputBuffer()->samples(), devicePeriod);
    EXPECT_EQ(systems.back()->lastOpened()->getSampleRate(), audioio::SampleRate::SR_16000);
}

TEST_F(AudioDeviceTest, StatesErrorsAndMixerInfo)
{
    std::atomic<int> errors{0};
    // The error callback is written inside the device's own initialiser, so it reaches the device
    // through this pointer, which is set right after construction and before anything can fail.
    AudioDevice* self = nullptr;
    std::string errorText;
    AudioDevice device(nullptr,
                       [&](const std::string& text) {
                           ++errors;
                           errorText = text;
                           // Both locks must be free: another thread calls back into the device.
                           auto other = std::async(std::launch::async, [&] { return self->isRunning(); });
                           EXPECT_EQ(other.wait_for(std::chrono::seconds(10)), std::future_status::ready);
                       },
                       withRecords({record("Spk", 4, 0, 0, 2)}), AudioDevice::Output, false, true);
    self = &device;
    // Before init, asking for the mixer ids gives the default value and a log line, whereas
    // starting or asking for a buffer throws.
    EXPECT_EQ(device.getMixerInitInfo(), MixerInitInfo());
    EXPECT_TRUE(contains(log.take(), "AudioDevice::getMixerInitInfo() : Device not running"));
    EXPECT_THROW(device.start(), std::runtime_error);
    EXPECT_THROW(device.init(DeviceInfo()), std::runtime_error);
    EXPECT_THROW(device.getDeviceOutputBuffer(), std::runtime_error);

    const DeviceInfo info(bunita::kDeviceSpeaker, 4);
    ASSERT_TRUE(device.init(info));
    ASSERT_TRUE(device.start());
    EXPECT_EQ(device.getMixerInitInfo(), (MixerInitInfo{4, 0}));
    // Empties the log so that the line counted below can only come from the second init.
    log.take();
    // Initialising a running device again with the same information succeeds, leaves it running
    // and logs that once.
    EXPECT_TRUE(device.init(info));
    EXPECT_TRUE(device.isRunning());
    EXPECT_EQ(log.starting("AudioDevice :already running").size(), 1u);

    // Underruns are logged when they rise, not when they stay.
    const auto opened = systems.back()->lastOpened();
    ASSERT_NE(opened, nullptr);
    // The counter is raised once and the watchdog runs twice. One matching line shows that the
    // second call compared against the remembered 3 and not against 0.
    opened->underruns.store(3);
    device.watchdog();
    device.watchdog();
    EXPECT_EQ(log.starting("AudioDevice : Output device: Number of underruns changed from 0 to 3").size(), 1u);
    EXPECT_TRUE(log.take().empty());

    // The failure is raised on another thread, as a real audio thread would do, and joined before
    // the checks. Two watchdog calls follow to show that one failure leads to one callback.
    std::thread audioThread([&] { opened->fail("boom"); });
    audioThread.join();
    device.watchdog();
    device.watchdog();
    EXPECT_EQ(errors.load(), 1);
    EXPECT_EQ(errorText, "boom");
    EXPECT_FALSE(device.isRunning());
    const auto lines = log.take();
    EXPECT_TRUE(contains(lines, "AudioDevice : Error from Output device: boom"));
    EXPECT_TRUE(contains(lines, "AudioDevice : Error: boom"));
}

TEST(AudioDeviceType, InvalidTypeRefused)
{
    auto abstraction = std::make_shared<AudioSystemAbstraction>(false, true, std::set<int32_t>{}, "");
    // 2 is neither the input nor the output type, so the constructor itself has to refuse it.
    EXPECT_THROW(AudioDevice(nullptr, nullptr, abstraction, 2, false, false), std::invalid_argument);
}

// The scripted system has no device records, because the mixer tests only need the fake mixers
// they enter under a card number.
class AudioMixerTest : public testing::Test {
protected:
    std::shared_ptr<ScriptedSystem> system = std::make_shared<ScriptedSystem>(std::vector<audioio::AudioDeviceInfo>{});
    LogLines log;
};

TEST_F(AudioMixerTest, OneMixerForOneDevice)
{
    system->mixers[1] = std::make_shared<FakeMixer>();
    AudioMixer mixer(system);
    // Equal ids for playback and capture must lead to a single shared mixer. The capture ids then
    // keep their default value, and only the playback ids show the device.
    EXPECT_TRUE(mixer.start({1, 0}, {1, 0}));
    EXPECT_EQ(system->mixersCreated.load(), 1);
    EXPECT_EQ(mixer.playbackMixer(), mixer.captureMixer());
    EXPECT_EQ(mixer.captureIds(), MixerInitInfo());
    EXPECT_EQ(mixer.playbackIds(), (MixerInitInfo{1, 0}));
    // Unchanged ids keep the mixers; invalid ids change nothing.
    EXPECT_TRUE(mixer.start({1, 0}, {-1, -1}));
    EXPECT_EQ(system->mixersCreated.load(), 1);
    mixer.stop();
    // After a stop there is nothing left to keep, so the invalid ids that were harmless above now
    // make start fail.
    EXPECT_FALSE(mixer.start({-1, -1}, {-1, -1}));
    // A system without mixers.
    EXPECT_FALSE(mixer.start({2, 0}, {3, 0}));
}

TEST_F(AudioMixerTest, DefaultLevels)
{
    struct Case {
        float min, max;
        const char* text;
        bool to0dB;
        float volume;
        const char* line;
    };
    // A range of -60 to 6 contains 0 dB, so that is chosen. A range ending at -10 does not, so its
    // maximum is used. The third text selects the maximum of 6 although 0 dB would be possible.
    const std::vector<Case> cases = {
        {-60, 6, "USB Speakerphone (DUMMY)", true, 0.0f, "AudioMixer : Adjustment of speaker volume to 0 dB, range is min: -60.000000 dB; max: 6.000000 dB"},
        {-60, -10, "USB Speakerphone (DUMMY)", false, -10.0f, "AudioMixer : Adjustment of speaker volume to maximum, range is min: -60.000000 dB; max: -10.000000 dB"},
        {-60, 6, "[x] STEM TABLE-USB Audio (ALSA)", false, 6.0f, "AudioMixer : !!! SPECIAL CASE !!! Adjust speaker volume to max"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto fake = std::make_shared<FakeMixer>();
        fake->rangeMin = c.min;
        fake->rangeMax = c.max;
        system->mixers[1] = fake;
        // Capture gets a separate mixer, so the checks below can tell that the capture switch is
        // turned on there and not on the playback mixer.
        system->mixers[2] = std::make_shared<FakeMixer>();
        AudioMixer mixer(system);
        ASSERT_TRUE(mixer.start({1, 0}, {2, 0}));
        mixer.setDefaultLevels(c.text);
        // Counts calls of the dedicated 0 dB function, which the volume value alone would not
        // distinguish from an ordinary setting of 0.
        EXPECT_EQ(fake->volumeSetTo0.load(), c.to0dB ? 1 : 0);
        EXPECT_FLOAT_EQ(fake->volumeDb, c.volume);
        EXPECT_TRUE(fake->playbackOn.load());
        EXPECT_TRUE(system->mixers[2]->captureOn.load());
        EXPECT_FALSE(fake->captureOn.load());
        EXPECT_TRUE(contains(log.take(), c.line));
    }
}

TEST_F(AudioMixerTest, MuteAndSteps)
{
    auto fake = std::make_shared<FakeMixer>();
    // Begins without a playback switch: muting must then log nothing. The switch is added later in
    // the test to see the normal case.
    fake->playbackSwitchPresent = false;
    system->mixers[1] = fake;
    AudioMixer mixer(system);
    mixer.setPlaybackMute(true); // no mixer yet: nothing
    ASSERT_TRUE(mixer.start({1, 0}, {-1, -1}));
    log.take();
    mixer.setPlaybackMute(true);
    EXPECT_TRUE(log.take().empty());
    fake->playbackSwitchPresent = true;
    mixer.setPlaybackMute(true);
    EXPECT_FALSE(fake->playbackOn.load());
    EXPECT_TRUE(contains(log.take(), "AudioMixer : Turning playback switch off"));
    // One step in each direction. Both must reach the mixer, and afterwards the switch that muting
    // had turned off is on again.
    mixer.stepVolume(1);
    mixer.stepVolume(0);
    EXPECT_EQ(fake->steps.load(), 2);
    EXPECT_TRUE(fake->playbackOn.load());
}

} // namespace

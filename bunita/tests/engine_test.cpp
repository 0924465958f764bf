// The engine object: device bring-up and errors, model bindings and status tasks, on a partial
// factory over the scripted simulated system.

#include "engine_test_support.h"

#include <bunita/src/hid/hid_core.h>
#include <bunita/src/peripheral/audio_mixer.h>
#include <bunita/src/processing/radad_codec.h>
#include <bunita/src/processing/speaker_pipeline.h>
#include <bunita/src/processing/speaker_stream.h>
#include <bunita/src/processing/stream_statistics.h>

#include <gtest/gtest.h>

namespace {

using bunita::DeviceInfo;
using bunita::DeviceInitInfo;
using namespace bunitatest;

// HID device whose open() raises, so a HID request meets an exception and not just a refusal. It
// never becomes open, and the remaining overrides do nothing beyond returning fixed values.
class ThrowingHidDevice : public bunita::hid::HidDeviceInterface {
public:
    bool open(const std::string&) override { throw std::runtime_error("hid open exploded"); }
    void close() override {}
    bool isOpen() override { return false; }
    int read(uint8_t*, uint32_t&) override { return 1; }
    void write(const uint8_t*, uint32_t) override {}
    std::vector<uint8_t> reportDescriptor() override { return {}; }
    bool consumesVolumeKeys() override { return false; }
};

// Compares whole log lines, so a line that carries a suffix after the text does not match. Use
// contains() or LogBook::has() where part of a line is enough.
bool hasLine(const std::vector<std::string>& lines, const std::string& text)
{
    return std::find(lines.begin(), lines.end(), text) != lines.end();
}

// Each row brings up a fresh engine and then compares four things: the answer, the log lines of
// the steps, the model parameters and the devices still open. Because a step logs its own result,
// the lines that must be absent show where the sequence stopped.
TEST(EngineBringUp, AudioRequestsRunTheStepsInOrderAndAnswer)
{
    struct Case {
        const char* name;
        // A function rather than a value, so the device records are built when the row runs and no
        // row shares them with another.
        std::function<DeviceInitInfo()> request;
        EngineOptions options;
        bool expected;
        std::vector<std::string> lines;
        // Fragments that may not occur in any log line; they name the steps that must not run
        // after a failed one.
        std::vector<std::string> absent;
        std::string speakerCard;
    };
    // A device on card 0, which exists, with a rate that is refused only when the speaker is
    // started. The refusal is raised as an exception, and the row expects it to end as an ordinary
    // failed step with its text in the log.
    const auto badRate = [] {
        auto d = speakerphone();
        d->sampleRate = 12345;
        return d;
    };
    // Card 7 in the second row is not in the card set the harness gives its system, which holds
    // only 0, so bring-up ends at the first step. The last row sets withMixer to false: the mixer
    // step fails, yet the request still answers true, because a missing mixer does not undo
    // devices that are already running.
    const std::vector<Case> cases = {
        {"speaker only", [] { return DeviceInitInfo(0, speakerphone()); }, {}, true,
         {"Initialize speaker device was successful.", "Start speaker device was successful.",
          "Start audio mixer was successful."},
         {"Initialize microphone device", "Start microphone device"}, "DummyCard"},
        {"speaker init fails", [] { return DeviceInitInfo(speakerphone(7), speakerphone(0)); }, {}, false,
         {"Initialize speaker device failed."},
         {"Initialize microphone device", "Start speaker device", "Start audio mixer"}, ""},
        {"throwing step", [&] { return DeviceInitInfo(0, badRate()); }, {}, false,
         {"Invalid sample rate!", "Start speaker device failed."}, {"Start audio mixer"}, ""},
        {"mixer fails", [] { return DeviceInitInfo(speakerphone()); }, {false}, true,
         {"Start microphone device was successful.", "Start audio mixer failed."}, {}, "DummyCard"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EngineHarness h(c.options);
        // Muted beforehand so that the unmute done with the default levels can be seen: the
        // parameter ends false when the levels were set and stays true when they were not.
        h.engine->setModelValue(bunita::kModelParameterSpeakerMute, true);
        EXPECT_EQ(h.requestAudio(c.request()), c.expected);
        const auto lines = h.log.all();
        for (const std::string& line : c.lines)
            EXPECT_TRUE(hasLine(lines, line) || contains(lines, line)) << line;
        for (const std::string& line : c.absent)
            EXPECT_FALSE(contains(lines, line)) << line;
        // The cast throws std::bad_any_cast if the model holds another type, so these checks cover
        // the stored type as well as the value. A failed request must leave the card name empty.
        EXPECT_EQ(std::any_cast<std::string>(h.engine->getModelValue(bunita::kModelParameterCardNameSpeaker)),
                  c.speakerCard);
        // Only the mixer row both asks for a microphone and succeeds, so it alone ends with a
        // microphone card name.
        EXPECT_EQ(std::any_cast<std::string>(h.engine->getModelValue(bunita::kModelParameterCardNameMicrophone)),
                  std::string(c.name) == "mixer fails" ? "DummyCard" : "");
        EXPECT_FALSE(std::any_cast<bool>(h.engine->getModelValue(bunita::kModelParameterMicrophoneMute)));
        // Default levels (and with them the speaker's unmute) only with a started mixer.
        const bool levelsSet = c.expected && c.options.withMixer;
        EXPECT_EQ(std::any_cast<bool>(h.engine->getModelValue(bunita::kModelParameterSpeakerMute)), !levelsSet);
        // A request that answers false must also let go of what its earlier steps opened, as in
        // the row where the speaker is initialized and then fails to start.
        if (!c.expected)
            EXPECT_EQ(h.openDevices(), 0u);
    }
}

// The device record can say that its volume was already set. Bring-up then has to leave both the
// mixer's volume and the mute parameter as they are.
TEST(EngineBringUp, VolumeInitializedKeepsTheLevelsAndAnEmptyRequestClosesEverything)
{
    EngineHarness h;
    auto device = speakerphone();
    device->volumeInitialized = true;
    h.engine->setModelValue(bunita::kModelParameterSpeakerMute, true);
    EXPECT_TRUE(h.requestAudio(DeviceInitInfo(device)));
    EXPECT_EQ(h.fakeMixer->volumeSetTo0.load(), 0);
    EXPECT_TRUE(std::any_cast<bool>(h.engine->getModelValue(bunita::kModelParameterSpeakerMute)));
    // One record given alone serves as speaker and as microphone, hence two open devices.
    EXPECT_EQ(h.openDevices(), 2u);

    // A request without devices closes the running ones and answers false, so here false does not
    // mean that an error occurred.
    EXPECT_FALSE(h.requestAudio(DeviceInitInfo()));
    EXPECT_EQ(h.openDevices(), 0u);
    // The card name may be cleared after the answer has gone out, so it is polled, whereas the
    // devices must already be closed when the answer arrives.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        return std::any_cast<std::string>(h.engine->getModelValue(bunita::kModelParameterCardNameSpeaker)).empty();
    }));
}

TEST(EngineBringUp, HidRequestsAnswerAlsoWhenTheHolderThrows)
{
    EngineHarness h;
    EXPECT_TRUE(h.requestHid(DeviceInfo()));                        // invalid entry: close, true
    EXPECT_TRUE(h.requestHid(DeviceInfo(bunita::kDeviceSpeakerphone, 9))); // not found: true (kept)
    // Replaces the device in the engine's holder, so the next request that opens card 0 runs into
    // the throwing open(). It has to come after the two requests above, which expect true.
    h.engine->hidHolder().setDevice(std::make_shared<ThrowingHidDevice>());
    EXPECT_FALSE(h.requestHid(DeviceInfo(bunita::kDeviceSpeakerphone, 0)));
    EXPECT_TRUE(h.log.waitFor("hid open exploded"));
    // The device loop lives on: a later request is still answered.
    EXPECT_TRUE(h.requestAudio(DeviceInitInfo(0, speakerphone())));
}

TEST(EngineBringUp, ADeviceErrorReachesTheModelAndAMalformedRequestGetsNoAnswer)
{
    EngineHarness h;
    ASSERT_TRUE(h.requestAudio(DeviceInitInfo(0, speakerphone())));
    // The returned pointer shares ownership, so the device counts as open in openDevices() for as
    // long as this variable lives.
    auto device = h.lastOpened();
    ASSERT_TRUE(device);
    // The fake reports the error as a running device would; the engine has to pass the same text
    // on as signal 25.
    device->fail("the card went away");
    ASSERT_TRUE(h.events.waitCount(25, 1));
    EXPECT_EQ(h.events.last<std::string>(25), "the card went away");

    // The two bad requests fail in different places. A string that cannot be parsed is accepted by
    // the emit call and fails later in a task, which logs it, while a value of the wrong type
    // throws straight back to the caller.
    h.engine->emitModelSignal(bunita::kModelSignalInitAudioDevice, std::string("x\ty"));
    EXPECT_THROW(h.engine->emitModelSignal(bunita::kModelSignalInitAudioDevice, true), std::exception);
    EXPECT_TRUE(h.log.waitFor("Exception in ModelSignalChangeExecuter task"));
    // Counted only after the task's exception was logged, so the bad request has been dealt with
    // by then. The single answer is the one to the valid request at the top.
    EXPECT_EQ(h.events.count(20), 1u);
}

TEST(EngineObject, FirstLinesPathIdsAndPlaceholders)
{
    EngineHarness h;
    const auto lines = h.log.all();
    // The harness adds its own delegate after constructing the engine, so the first such line must
    // come from the delegate the engine registers for itself, with id 0.
    const auto first = std::find_if(lines.begin(), lines.end(),
                                    [](const std::string& l) { return l.find("Delegate was added") != std::string::npos; });
    ASSERT_NE(first, lines.end());
    EXPECT_EQ(*first, "Delegate was added (BUNITA)[0]");
    EXPECT_TRUE(hasLine(lines, "Setting metrics update rate to 10000ms"));

    try {
        // Id 27 lies just past the valid range, and the read below shows that 26 still answers.
        // Reading an invalid id raises std::out_of_range, while subscribing to one raises
        // std::runtime_error.
        h.engine->getModelValue(27);
        ADD_FAILURE() << "no error";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "invalid array<T, N> subscript");
    }
    EXPECT_FALSE(std::any_cast<bool>(h.engine->getModelValue(26)));
    EXPECT_THROW(h.engine->subscribeParameter(77, 1, [](const std::any&) {}, false), std::runtime_error);

    // The placeholder meter advances with each call and not with time. Calls 1 to 100 end below 1,
    // call 101 goes above it and call 102 starts again at 0, so an extra call anywhere in between
    // would break the checks.
    float level = 0;
    for (int i = 0; i < 100; ++i)
        level = h.engine->getMicrophoneLevelMeter();
    EXPECT_LT(level, 1.0f);
    EXPECT_GT(h.engine->getMicrophoneLevelMeter(), 1.0f);
    EXPECT_EQ(h.engine->getMicrophoneLevelMeter(), 0.0f);

    // No ultrasound device in this system: the handler refuses, and the answer says so.
    EXPECT_FALSE(h.engine->startUltrasoundPlayback({"/nonexistent.wav"}, 1000, 50));
    EXPECT_TRUE(h.engine->stopUltrasoundPlayback());
}

TEST(EngineObject, DestructionDoesNotWaitForAFailedMainLoop)
{
    EngineHarness h;
    auto& loop = *h.factory.state().mainTaskLoop;
    // The exception ends the main loop. Destroying the engine afterwards must not wait for a task
    // on that loop, since it would never run.
    loop.addTask([] { throw std::runtime_error("the loop broke"); }, true, "Breaker");
    ASSERT_TRUE(testsupport::waitUntil([&] { return loop.hasError(); }));
    h.engine->removeDelegate(h.delegate);
    h.engine.reset(); // returns although no task of that loop runs any more
    // The harness destructor removes its delegate through the engine pointer, so it needs a live
    // engine and a valid id again.
    h.engine = std::make_shared<bunita::Bunita>(h.system);
    h.delegate = h.engine->addDelegate("Test");
}

TEST(EngineObject, MetricsRateIsClampedAndLogged)
{
    EngineHarness h;
    // The log line names the clamping only when the value changed: 60000 is the upper limit itself
    // and passes without the note, while 500 becomes 1000 and 100000 becomes 60000.
    const std::vector<std::pair<uint32_t, std::string>> table = {
        {500, "Setting metrics update rate to 1000ms (Clamped 500ms -> [1000,60000])"},
        {60000, "Setting metrics update rate to 60000ms"},
        {100000, "Setting metrics update rate to 60000ms (Clamped 100000ms -> [1000,60000])"},
    };
    for (const auto& [rate, line] : table) {
        h.engine->setMetricsUpdateRate(rate);
        EXPECT_TRUE(h.log.waitFor(line)) << line;
    }
    // The table leaves the rate at 60000 ms, too slow for waiting on two captures; 500 is clamped
    // to 1000 ms.
    h.engine->setMetricsUpdateRate(500);
    ASSERT_TRUE(h.events.waitCount(8, 2)); // captures every 1000 ms
    // Signals 7 and 8 belong to the same capture, so their counts have to agree.
    EXPECT_EQ(h.events.count(7), h.events.count(8));
}

TEST(EngineBindings, MuteToggleVolumeKeysAndAudioState)
{
    EngineHarness h;
    ASSERT_TRUE(h.requestAudio(DeviceInitInfo(speakerphone())));
    // Drops the lines of bring-up, because the count of switch-off lines further down must include
    // only those caused by this test.
    h.log.clear();
    h.engine->setModelValue(bunita::kModelParameterSpeakerMute, true);
    ASSERT_TRUE(h.log.waitFor("AudioMixer : Turning playback switch off"));
    EXPECT_FALSE(h.fakeMixer->playbackOn.load());

    h.engine->emitModelSignal(bunita::kModelSignalSpeakerVolumeUp, std::any());
    ASSERT_TRUE(h.log.waitFor("Speaker Volume Up"));
    // The log line comes before the mixer call is certain to have happened, so the step counter is
    // polled as well.
    ASSERT_TRUE(testsupport::waitUntil([&] { return h.fakeMixer->steps.load() == 1; }));
    EXPECT_TRUE(h.fakeMixer->playbackOn.load()); // a key turns playback on, the parameter stays
    EXPECT_TRUE(std::any_cast<bool>(h.engine->getModelValue(bunita::kModelParameterSpeakerMute)));

    h.engine->emitModelSignal(bunita::kModelSignalSpeakerVolumeMuteToggle, std::any());
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return !std::any_cast<bool>(h.engine->getModelValue(bunita::kModelParameterSpeakerMute)); }));
    // Sent only after the first toggle has reached the parameter, so the pair goes from true to
    // false and back to true.
    h.engine->emitModelSignal(bunita::kModelSignalSpeakerVolumeMuteToggle, std::any());
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return std::any_cast<bool>(h.engine->getModelValue(bunita::kModelParameterSpeakerMute)); }));
    // Two lines: one from setting the parameter to true, one from the second toggle. Unmuting does
    // not write this line.
    ASSERT_TRUE(testsupport::waitUntil([&] { return h.log.count("Turning playback switch off") == 2; }));

    auto& pipeline = h.engine->speakerPipeline();
    // The order of the rows matters. Content mutes the voice and Roomdock unmutes it, while
    // Initializing keeps what was there: muted after Content, unmuted after Roomdock.
    const std::vector<std::pair<std::string, bool>> states = {
        {"Content", true}, {"Initializing", true}, {"Roomdock", false}, {"Initializing", false}};
    for (const auto& row : states) {
        const bool muted = row.second;
        h.engine->setModelValue(bunita::kModelParameterAudioState, row.first);
        EXPECT_TRUE(testsupport::waitUntil([&] { return pipeline.voiceMuted() == muted; })) << row.first;
    }
}

TEST(EngineStatus, StreamStateWordFollowsStreamsAndModel)
{
    EngineHarness h;
    auto& pipeline = h.engine->speakerPipeline();
    const int32_t voice = h.engine->addSpeakerStream([] {}, 0, 48000);
    const auto flagsOf = [&](int32_t id) { return pipeline.stream(uint32_t(id)).getStreamStatistics().getFlags(); };
    struct Row {
        bool corporate;
        std::string state;
        int32_t contentType; // -1 none
        uint32_t voiceFlags;
    };
    // Each word is the base 0x011 plus the bits of the row: 0x200 for the corporate network, 0x400
    // for Roomdock, 0x800 for Content. With a second stream present the voice stream expects
    // 0x015, whichever content type that stream has.
    const std::vector<Row> rows = {
        {false, "Initializing", -1, 0x011},
        {true, "Initializing", -1, 0x211},
        {false, "Roomdock", -1, 0x411},
        {false, "Content", -1, 0x811},
        {false, "Error", 1, 0x015},
        {false, "Error", 3, 0x015},
    };
    for (const Row& row : rows) {
        h.engine->setModelValue(bunita::kModelParameterCorporateNetwork, row.corporate);
        h.engine->setModelValue(bunita::kModelParameterAudioState, row.state);
        int32_t content = -1;
        if (row.contentType >= 0)
            content = h.engine->addSpeakerStream([] {}, row.contentType, 48000);
        // The word is refreshed in the background and not by the setters, so it is polled for up
        // to five seconds.
        EXPECT_TRUE(testsupport::waitUntil([&] { return flagsOf(voice) == row.voiceFlags; }, std::chrono::seconds(5)))
            << row.state << " " << row.contentType << ": " << std::hex << flagsOf(voice);
        if (content >= 0) {
            // A stream of type 3 carries 0x1000 in its own word only: 0x1015 for it, still 0x015
            // for the voice stream.
            const uint32_t expected = row.voiceFlags | (row.contentType == 3 ? 0x1000u : 0u);
            EXPECT_TRUE(testsupport::waitUntil([&] { return flagsOf(content) == expected; }, std::chrono::seconds(5)))
                << std::hex << flagsOf(content);
            // Removed before the next row, which starts again from the voice stream alone.
            h.engine->removeSpeakerStream(content);
        }
    }
    // The voice stream existed throughout but never received a packet, and existing is not enough
    // to count as active.
    EXPECT_FALSE(std::any_cast<bool>(h.engine->getModelValue(bunita::kModelParameterVoiceStreamState)));
    h.engine->removeSpeakerStream(voice);
}

TEST(EngineStatus, ActiveVoiceAndMicrophoneSetTheirBitsAndParameters)
{
    EngineHarness h;
    ASSERT_TRUE(h.requestAudio(DeviceInitInfo(speakerphone())));
    auto& pipeline = h.engine->speakerPipeline();
    const int32_t voice = h.engine->addSpeakerStream([] {}, 0, 48000);
    bunita::processing::RadadCodec codec(bunita::processing::RadadCodec::Voice);
    // 480 samples at 48000 Hz are 10 ms, the length of one loop step.
    std::vector<float> left(480), right(480);
    std::vector<uint8_t> packet(codec.getMaxPacketSize()), mic(2048);
    const auto start = std::chrono::steady_clock::now();
    bool seen = false;
    // At most 300 steps of 10 ms, so about three seconds for the word to reach 0x033, which is the
    // base 0x011 plus 0x022.
    for (int n = 0; n < 300 && !seen; ++n) {
        // The sample index runs on across packets, so the 1000 Hz tone has no jump at packet
        // borders.
        for (size_t k = 0; k < left.size(); ++k)
            left[k] = right[k] = 0.25f * std::sin(6.2831853f * 1000.0f * float(n * 480 + k) / 48000.0f);
        const float* channels[] = {left.data(), right.data()};
        uint32_t length = 0;
        codec.encode(channels, 480, 0.0f, packet.data(), length);
        h.engine->pushSpeakerData(voice, packet.data(), int32_t(length));
        int32_t micLength = 0;
        h.engine->pullMicrophoneData(mic.data(), &micLength);
        // Sleeping until a time counted from the start keeps the 10 ms pace, since the time spent
        // encoding does not add up.
        std::this_thread::sleep_until(start + std::chrono::milliseconds(10 * (n + 1)));
        seen = pipeline.stream(uint32_t(voice)).getStreamStatistics().getFlags() == 0x033u;
    }
    EXPECT_TRUE(seen) << std::hex << pipeline.stream(uint32_t(voice)).getStreamStatistics().getFlags();
    EXPECT_TRUE(std::any_cast<bool>(h.engine->getModelValue(bunita::kModelParameterVoiceStreamState)));
    EXPECT_TRUE(std::any_cast<bool>(h.engine->getModelValue(bunita::kModelParameterMicrophoneStreamState)));
    // Stream type 0 counts as voice only, so its packets must not raise the content parameter.
    EXPECT_FALSE(std::any_cast<bool>(h.engine->getModelValue(bunita::kModelParameterContentStreamState)));
    h.engine->removeSpeakerStream(voice);
}

TEST(EngineStatus, SuspendLeavesOnlyTheSuspendLineInTheDiagnostics)
{
    EngineHarness h;
    ASSERT_TRUE(h.requestAudio(DeviceInitInfo(speakerphone())));
    // Set before the faster rate, so that captures at that rate already find the engine suspended.
    h.engine->setModelValue(bunita::kModelParameterSuspendState, true);
    h.engine->setMetricsUpdateRate(1000);
    // Only the change from here on is compared, because captures may have been emitted before
    // suspending.
    const size_t metrics = h.events.count(8);
    ASSERT_TRUE(h.log.waitFor("Suspend State - Processing Disabled!", std::chrono::seconds(15)));
    EXPECT_FALSE(h.log.has("Using Speaker:"));
    EXPECT_EQ(h.events.count(8), metrics);

    // Leaving suspend must bring the device lines back without a new audio request.
    h.engine->setModelValue(bunita::kModelParameterSuspendState, false);
    ASSERT_TRUE(h.log.waitFor("Using Speaker: USB Audio Dummy Speakerphone Device (DUMMY)", std::chrono::seconds(15)));
    EXPECT_TRUE(h.log.has("Using Microphone: USB Audio Dummy Speakerphone Device (DUMMY)"));
}

} // namespace

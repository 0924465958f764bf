#include "allocation_counter.h"
#include "audio_test_support.h"

#include <bunita/src/peripheral/audio_device.h>
#include <bunita/src/processing/audio_system_abstraction.h>
#include <bunita/src/processing/radad_codec.h>
#include <bunita/src/processing/speaker_pipeline.h>
#include <bunita/src/processing/speaker_stream.h>

#include <zkt/libbase/environment_variable.h>
#include <zkt/libmath/matrix2d.h>

#include <testsupport/Process.h>
#include <testsupport/TempDir.h>
#include <testsupport/WaitUntil.h>

#include <gtest/gtest.h>
#include <json/json.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>
#include <unistd.h>

using namespace bunitatest;
using bunita::processing::RadadCodec;
using bunita::processing::SpeakerPipeline;
using bunita::processing::SpeakerPipelineConfig;
using bunita::processing::SpeakerStream;
using Packet = std::vector<uint8_t>;

namespace {

// count packets of constant left and right values, numbered from sequence on.
std::vector<Packet> constantPackets(uint32_t profileType, uint32_t frames, float left, float right, uint16_t sequence,
                                    uint32_t count)
{
    RadadCodec codec(profileType);
    codec.setSequenceNumber(sequence);
    std::vector<float> l(frames, left), r(frames, right);
    const float* channels[2] = {l.data(), r.data()};
    std::vector<Packet> out;
    for (uint32_t i = 0; i < count; ++i) {
        Packet p(codec.getMaxPacketSize());
        uint32_t length = 0;
        codec.encode(channels, frames, 0.0f, p.data(), length);
        p.resize(length);
        out.push_back(p);
    }
    return out;
}

class ScopedChdir {
public:
    explicit ScopedChdir(const std::string& path) : m_old(getcwd(nullptr, 0)) { EXPECT_EQ(chdir(path.c_str()), 0); }
    ~ScopedChdir()
    {
        EXPECT_EQ(chdir(m_old), 0);
        free(m_old);
    }

private:
    char* m_old;
};

SpeakerPipelineConfig outputConfig(zkt::frameworks::math::Matrix2d<float>* out,
                                   audioio::SampleRate::Value rate = audioio::SampleRate::SR_48000,
                                   uint32_t period = 128)
{
    SpeakerPipelineConfig config(rate, period);
    config.outputBuffer = out;
    return config;
}

TEST(SpeakerPipeline, SlotsDelaysAndIds)
{
    LogLines log;
    zkt::frameworks::base::EnvironmentVariable voiceDelay("BUNITA_VOICE_SPEAKER_DELAY", "100");
    zkt::frameworks::base::EnvironmentVariable contentDelay("BUNITA_CONTENT_SPEAKER_DELAY", "20");
    bunita::GlobalData globalData;
    SpeakerPipeline pipeline(outputConfig(nullptr), globalData);
    log.take();
    pipeline.logStatus();
    EXPECT_TRUE(log.take().empty());

    struct Case {
        int32_t type;
        uint32_t id;
        const char* line;
    };
    const std::vector<Case> cases = {
        {0, 0, "Assigned stream of type VOICE to id 0, samplerate: 48000, delay: 4800"},
        {3, 1, "Assigned stream of type CONTENT_LL to id 1, samplerate: 48000, delay: 0"},
        {1, 2, "Assigned stream of type CONTENT to id 2, samplerate: 48000, delay: 960"},
        {2, 4444, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(pipeline.assignStream(nullptr, c.type, 48000), c.id);
        const auto lines = log.take();
        if (c.line) {
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_EQ(lines[0], c.line);
        } else {
            EXPECT_TRUE(lines.empty());
        }
    }
    pipeline.removeStream(1);
    EXPECT_TRUE(contains(log.take(), "Removed stream id 1"));
    EXPECT_FALSE(pipeline.hasStream(1));
    EXPECT_EQ(pipeline.assignStream(nullptr, 2, 48000), 1u);
    EXPECT_EQ(pipeline.streamType(1), 2u);
    try {
        pipeline.assignStream(nullptr, 4, 48000);
        ADD_FAILURE();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Unsupported stream type!");
    }
    for (int32_t id : {3, 4444, -1}) {
        SCOPED_TRACE(id);
        try {
            pipeline.hasStream(id);
            ADD_FAILURE();
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string(e.what()), "Invalid stream id: " + std::to_string(id));
        }
        EXPECT_THROW(pipeline.writePacket(id, nullptr, 0), std::invalid_argument);
        EXPECT_THROW(pipeline.removeStream(id), std::invalid_argument);
    }
}

class SpeakerStreamTest : public testing::Test {
protected:
    LogLines log;
    SteppedClock clock;
    bunita::GlobalData globalData;
};

TEST_F(SpeakerStreamTest, AssignmentActivityAndPacketSizes)
{
    SpeakerStream stream(globalData, 2, clock.fn());
    const auto voice = constantPackets(RadadCodec::Voice, 480, 0.1f, 0.1f, 0, 2);
    try {
        stream.transferData(voice[0].data(), uint32_t(voice[0].size()), nullptr);
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "SpeakerStream : transfer data failed - stream not registered");
    }
    ASSERT_TRUE(stream.tryAssign(nullptr, std::make_shared<RadadCodec>(RadadCodec::Voice), 0, 48000, 0));
    EXPECT_FALSE(stream.tryAssign(nullptr, std::make_shared<RadadCodec>(RadadCodec::Voice), 0, 48000, 0));

    // 480 then 240 samples per channel: the change is logged once and published.
    EXPECT_TRUE(stream.transferData(voice[0].data(), uint32_t(voice[0].size()), nullptr));
    const auto small = constantPackets(RadadCodec::VoiceCompressedStereo, 240, 0.1f, 0.1f, 1, 3);
    for (const Packet& p : small)
        EXPECT_TRUE(stream.transferData(p.data(), uint32_t(p.size()), nullptr));
    EXPECT_EQ(log.starting("SpeakerStream: Voice audio changed num samples per channel from").size(), 1u);
    EXPECT_EQ(globalData.getSamplesPerChannel(), 240u);

    EXPECT_TRUE(stream.isReceiving());
    clock.advance(1000);
    EXPECT_TRUE(stream.isReceiving());
    clock.advance(1);
    EXPECT_FALSE(stream.isReceiving());

    stream.release();
    stream.release();
    EXPECT_TRUE(contains(log.take(), "SpeakerStream release failed - not assigned!"));
    EXPECT_TRUE(stream.tryAssign(nullptr, std::make_shared<RadadCodec>(RadadCodec::Content), 1, 48000, 0));

    // CONTENT of nothing but zeros: still accepted, but silent (not receiving) after 10 s.
    const auto zeros = constantPackets(RadadCodec::Content, 480, 0.0f, 0.0f, 0, 1)[0];
    const auto sound = constantPackets(RadadCodec::Content, 480, 0.2f, 0.0f, 1, 1)[0];
    EXPECT_TRUE(stream.transferData(sound.data(), uint32_t(sound.size()), nullptr));
    for (int s = 0; s < 10; ++s) {
        clock.advance(1000);
        EXPECT_TRUE(stream.transferData(zeros.data(), uint32_t(zeros.size()), nullptr));
        EXPECT_TRUE(stream.isReceiving());
    }
    clock.advance(1);
    EXPECT_TRUE(stream.transferData(zeros.data(), uint32_t(zeros.size()), nullptr));
    EXPECT_TRUE(stream.isSilent());
    EXPECT_FALSE(stream.isReceiving());
}

// With BUNITA_WAVEDUMP the stream dumps into the working folder, one mono file pair per stream.
TEST_F(SpeakerStreamTest, WaveDump)
{
    testsupport::TempDir dir;
    {
        ScopedChdir cwd(dir.path());
        zkt::frameworks::base::EnvironmentVariable dump("BUNITA_WAVEDUMP", "");
        SpeakerStream stream(globalData, 0, clock.fn());
        ASSERT_TRUE(stream.tryAssign(nullptr, std::make_shared<RadadCodec>(RadadCodec::Voice), 0, 48000, 0));
        EXPECT_TRUE(contains(log.take(), "[DIAGNOSTICS] Wavefile dumping enabled for SpeakerStream_0"));
        for (const Packet& p : constantPackets(RadadCodec::Voice, 480, 0.5f, -0.5f, 0, 10))
            EXPECT_TRUE(stream.transferData(p.data(), uint32_t(p.size()), nullptr));
        // Faster than the writer drains its queue: the dump overflows, the packets still go on.
        for (const Packet& p : constantPackets(RadadCodec::Voice, 480, 0.5f, -0.5f, 10, 200))
            EXPECT_TRUE(stream.transferData(p.data(), uint32_t(p.size()), nullptr));
        EXPECT_TRUE(contains(log.take(), "Exception when dumping speaker stream data: FileWriter buffer overflow."));
        stream.release();
    }
    for (const char* name : {"SpeakerStream_0_1.wav", "SpeakerStream_0_2.wav"}) {
        const auto r = testsupport::runProcess(
            "ffprobe", {"-v", "error", "-show_entries", "stream=codec_name,channels,sample_rate", "-of", "csv=p=0", dir.file(name)},
            "", 20000);
        EXPECT_EQ(r.output, "pcm_s16le,48000,1\n") << name;
    }
}

// Drives the pipeline by hand: packets of constant values keep the sources fed while periods run.
class SpeakerMixTest : public testing::Test {
protected:
    void run(SpeakerPipeline& pipeline, const std::vector<std::pair<uint32_t, Packet>>& feed, int periods)
    {
        for (int k = 0; k < periods; ++k) {
            if (k % 15 == 0) {
                for (int i = 0; i < (k == 0 ? 10 : 4); ++i)
                    for (const auto& f : feed)
                        pipeline.writePacket(int32_t(f.first), f.second.data(), int32_t(f.second.size()));
            }
            pipeline.process();
        }
    }
    LogLines log;
    bunita::GlobalData globalData;
};

TEST_F(SpeakerMixTest, GainsPerDeviceAndMute)
{
    struct Case {
        const char* what;
        uint32_t channels;
        bool voiceMuted;
        std::vector<float> expected; // per output channel
    };
    const std::vector<Case> cases = {
        {"stereo", 2, false, {0.5f + 0.1f, -0.25f + 0.05f}},
        {"mono: both stream channels summed", 1, false, {0.25f + 0.15f}},
        {"voice muted: content only", 2, true, {0.1f, 0.05f}},
        {"three device channels: the third silent", 3, false, {0.6f, -0.2f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        zkt::frameworks::math::Matrix2d<float> out(c.channels, 128);
        SpeakerPipeline pipeline(outputConfig(&out), globalData);
        ASSERT_EQ(pipeline.assignStream(nullptr, 0, 48000), 0u);
        ASSERT_EQ(pipeline.assignStream(nullptr, 3, 48000), 1u);
        pipeline.setVoiceMuted(c.voiceMuted);
        const auto voice = constantPackets(RadadCodec::Voice, 480, 0.5f, -0.25f, 0, 1)[0];
        const auto content = constantPackets(RadadCodec::Content, 480, 0.1f, 0.05f, 0, 1)[0];
        run(pipeline, {{0, voice}, {1, content}}, 400);
        for (uint32_t j = 0; j < c.channels; ++j)
            for (uint32_t k = 0; k < 128; k += 31)
                EXPECT_NEAR(out.at(j, k), c.expected[j], 0.01f) << "channel " << j;
    }
}

// NETPERF from the status window: lost packets over the elapsed time, a codec counter that
// restarted counts from 0, and no elapsed time gives 0 %.
TEST_F(SpeakerMixTest, NetperfWindows)
{
    SteppedClock clock;
    zkt::frameworks::math::Matrix2d<float> out(2, 128);
    SpeakerPipeline pipeline(outputConfig(&out), globalData, clock.fn());
    globalData.setSamplesPerChannel(480);
    auto send = [&](std::initializer_list<uint16_t> sequences) {
        for (uint16_t s : sequences) {
            const auto p = constantPackets(RadadCodec::Voice, 480, 0.1f, 0.1f, s, 1)[0];
            EXPECT_TRUE(pipeline.writePacket(0, p.data(), int32_t(p.size())));
        }
    };
    auto netperf = [&] {
        std::vector<std::string> out;
        for (const auto& line : log.take())
            if (line.rfind("NETPERF", 0) == 0)
                out.push_back(line);
        return out;
    };
    ASSERT_EQ(pipeline.assignStream(nullptr, 0, 48000), 0u);
    send({0, 1, 5}); // three lost
    clock.advance(1000);
    pipeline.logStatus();
    EXPECT_EQ(netperf(), (std::vector<std::string>{"NETPERF LostAudioInPercent 3", "NETPERF DroppedAudioInPercent 0"}));
    pipeline.logStatus(); // no time passed
    EXPECT_EQ(netperf(), (std::vector<std::string>{"NETPERF LostAudioInPercent 0", "NETPERF DroppedAudioInPercent 0"}));

    pipeline.removeStream(0);
    ASSERT_EQ(pipeline.assignStream(nullptr, 0, 48000), 0u); // a new codec: its counter starts at 0
    send({0, 2});                                              // one lost
    clock.advance(500);
    pipeline.logStatus();
    EXPECT_EQ(netperf(), (std::vector<std::string>{"NETPERF LostAudioInPercent 2", "NETPERF DroppedAudioInPercent 0"}));
    pipeline.captureAudioMetrics();
    EXPECT_FLOAT_EQ(pipeline.periodicLostAudioPercent(), 480.0f * 1 / 72000.0f * 100.0f);
    clock.advance(1001);
    pipeline.captureAudioMetrics(); // not receiving any more
    EXPECT_FLOAT_EQ(pipeline.periodicLostAudioPercent(), 0.0f);
}

// A failed build leaves the pipeline doing nothing until a configuration succeeds.
TEST_F(SpeakerMixTest, FailedConfigurationMakesThePipelineIdle)
{
    zkt::frameworks::math::Matrix2d<float> out(2, 128);
    SpeakerPipeline pipeline(outputConfig(&out), globalData);
    ASSERT_EQ(pipeline.assignStream(nullptr, 3, 48000), 0u);
    const auto p = constantPackets(RadadCodec::Content, 480, 0.3f, 0.3f, 0, 1)[0];
    EXPECT_TRUE(pipeline.writePacket(0, p.data(), int32_t(p.size())));
    zkt::frameworks::math::Matrix2d<float> wrong(2, 100); // 44100 Hz needs 147 frames for 160
    EXPECT_ANY_THROW(pipeline.reconfigure(outputConfig(&wrong, audioio::SampleRate::SR_44100, 160)));
    EXPECT_FALSE(pipeline.isUsable());
    EXPECT_FALSE(pipeline.writePacket(0, p.data(), int32_t(p.size())));
    out.setAll(0.7f);
    pipeline.process();
    EXPECT_FLOAT_EQ(out.at(0, 0), 0.7f); // nothing ran
    EXPECT_THROW(pipeline.reconfigure(outputConfig(nullptr)), std::runtime_error);
    EXPECT_FALSE(pipeline.isUsable());
    zkt::frameworks::math::Matrix2d<float> right(2, 147);
    pipeline.reconfigure(outputConfig(&right, audioio::SampleRate::SR_44100, 160));
    EXPECT_TRUE(contains(log.take(), "Speaker Pipeline - Resampling active: 48000 -> 44100"));
    EXPECT_TRUE(pipeline.isUsable());
    EXPECT_TRUE(pipeline.writePacket(0, p.data(), int32_t(p.size())));
    EXPECT_TRUE(pipeline.hasStream(0)); // assignments survive reconfigurations
}

// Neither the period nor a packet allocates, also with three streams and a resampled device.
TEST_F(SpeakerMixTest, NoAllocationOnTheAudioPath)
{
    for (uint32_t frames : {128u, 147u}) {
        SCOPED_TRACE(frames);
        zkt::frameworks::math::Matrix2d<float> out(2, frames);
        SpeakerPipeline pipeline(frames == 128 ? outputConfig(&out)
                                               : outputConfig(&out, audioio::SampleRate::SR_44100, 160),
                                 globalData);
        for (int32_t type : {0, 1, 3})
            pipeline.assignStream([] {}, type, 48000);
        const auto voice = constantPackets(RadadCodec::Voice, 480, 0.1f, 0.1f, 0, 1)[0];
        const auto content = constantPackets(RadadCodec::Content, 480, 0.1f, 0.1f, 0, 1)[0];
        const std::vector<std::pair<uint32_t, Packet>> feed = {{0, voice}, {1, content}, {2, content}};
        run(pipeline, feed, 200); // warm up: views sized, first logs made
        log.take();
        startCountingAllocations();
        int* probe = new int(1);
        asm volatile("" : : "g"(probe) : "memory"); // the allocation may not be elided
        delete probe;
        ASSERT_EQ(stopCountingAllocations(), 1u) << "the counter counts";
        startCountingAllocations();
        for (int k = 0; k < 150; ++k) {
            if (k % 15 == 0)
                for (int i = 0; i < 4; ++i)
                    for (const auto& f : feed)
                        pipeline.writePacket(int32_t(f.first), f.second.data(), int32_t(f.second.size()));
            pipeline.process();
        }
        EXPECT_EQ(stopCountingAllocations(), 0u);
    }
}


Packet fromHex(const std::string& hex)
{
    Packet p(hex.size() / 2);
    for (size_t i = 0; i < p.size(); ++i)
        p[i] = uint8_t(std::stoul(hex.substr(2 * i, 2), nullptr, 16));
    return p;
}

// The dummy, its devices paced by the test: the device opened last is handed to the test.
class TestPacedSystem : public audioio::DummySystem {
public:
    using Opened = std::shared_ptr<std::weak_ptr<audioio::DummyDevice>>;
    TestPacedSystem(const std::vector<audioio::AudioDeviceInfo>& list, Opened opened)
        : DummySystem(list), m_opened(std::move(opened))
    {
    }
    using DummySystem::initDevice;
    std::shared_ptr<audioio::DeviceInterface> initDevice(unsigned int index, audioio::SampleRate::Value rate,
                                                         unsigned int period, const std::vector<unsigned int>& in,
                                                         const std::vector<unsigned int>& out,
                                                         audioio::AudioThreadParameter thread, unsigned int periods,
                                                         audioio::ErrorHandlingPolicy policy) override
    {
        auto device = DummySystem::initDevice(index, rate, period, in, out, thread, periods, policy);
        if (auto dummy = std::dynamic_pointer_cast<audioio::DummyDevice>(device)) {
            dummy->setUserPaced(true);
            *m_opened = dummy;
        }
        return device;
    }
    std::shared_ptr<audioio::DeviceInterface> initDevice(const audioio::AudioDeviceIndex& device,
                                                         audioio::SampleRate::Value rate, unsigned int period,
                                                         const std::vector<unsigned int>& in,
                                                         const std::vector<unsigned int>& out,
                                                         audioio::AudioThreadParameter thread, unsigned int periods,
                                                         audioio::ErrorHandlingPolicy policy) override
    {
        return initDevice(device.index, rate, period, in, out, thread, periods, policy);
    }

private:
    Opened m_opened;
};

// The speaker road: dummy speakerphone, card 0 at 48000 Hz / 128 frames, one VOICE stream fed
// from the python3 peer, a packet per 10 ms for 5 s, recorded by the dummy system. The test runs
// the device's periods itself, 10 ms of them after each packet, so the stream meets the device
// as on a quiet machine however late either thread would be scheduled; it waits only for the
// recorder, whose writer thread drains its queue, to keep up.
TEST(SpeakerRoad, VoiceStreamToTheRecording)
{
    testsupport::TempDir dir;
    const std::string recording = dir.file("rec.wav");
    LogLines log;
    zkt::frameworks::base::EnvironmentVariable delay("BUNITA_VOICE_SPEAKER_DELAY", "200");
    const double amplitude = std::pow(10.0, -12.0 / 20.0);
    Json::Value request;
    request["op"] = "sine_packets";
    request["profile"] = 5;
    request["frequency"] = 1000;
    request["amplitude"] = amplitude;
    request["count"] = 500;
    const Json::Value sent = askPeer(request);
    ASSERT_EQ(sent["packets"].size(), 500u);
    const double sentRmsDb = sent["rms_dbfs"].asDouble();
    {
        bunita::GlobalData globalData;
        const auto opened = std::make_shared<std::weak_ptr<audioio::DummyDevice>>();
        auto abstraction = std::make_shared<bunita::AudioSystemAbstraction>(
            true, true, std::set<int32_t>{}, recording, [opened](std::vector<audioio::AudioDeviceInfo> list) {
                return std::make_shared<TestPacedSystem>(list, opened);
            });
        SpeakerPipeline pipeline(SpeakerPipelineConfig(audioio::SampleRate::SR_48000, 128), globalData);
        bunita::peripheral::AudioDevice* devicePointer = nullptr;
        std::vector<std::pair<audioio::SampleRate::Value, uint32_t>> formats;
        bunita::peripheral::AudioDevice device(
            [&](audioio::SampleRate::Value rate, uint32_t period) {
                formats.emplace_back(rate, period);
                SpeakerPipelineConfig config(rate, period);
                config.outputBuffer = devicePointer->getDeviceOutputBuffer();
                pipeline.reconfigure(config);
                devicePointer->registerInputProcessingCallback([&pipeline] { pipeline.process(); });
            },
            nullptr, abstraction, bunita::peripheral::AudioDevice::Output, false, true);
        devicePointer = &device;
        ASSERT_TRUE(device.init(bunita::DeviceInfo(bunita::kDeviceSpeakerphone, 0)));
        ASSERT_TRUE(device.start());
        EXPECT_EQ(device.getDeviceInfo().cardId, "DummyCard");
        ASSERT_EQ(formats.size(), 1u);
        EXPECT_EQ(formats[0], std::make_pair(audioio::SampleRate::SR_48000, 128u));

        const std::shared_ptr<audioio::DummyDevice> paced = opened->lock();
        ASSERT_TRUE(paced);

        // The device plays up to `frames`, a period at a time; before each period the recorder's
        // queue (100 periods) must hold no more than half of it, its writer thread having written
        // the rest (the file grows by 4 bytes a frame, behind a header of some bytes).
        uint64_t played = 0;
        const auto recorded = [&] {
            std::error_code error;
            const auto size = std::filesystem::file_size(recording, error);
            return error || size < 44 ? uint64_t(0) : uint64_t(size - 44) / 4;
        };
        const auto playUntil = [&](uint64_t frames) {
            while (played < frames) {
                ASSERT_TRUE(testsupport::waitUntil([&] { return recorded() + 50 * 128 >= played; },
                                                   std::chrono::seconds(30)))
                    << played << " frames played, " << recorded() << " recorded";
                ASSERT_TRUE(testsupport::waitUntil([&] { return paced->runPeriod(); }, std::chrono::seconds(30)));
                played += 128;
            }
        };
        const uint32_t id = pipeline.assignStream(nullptr, 0, 48000);
        ASSERT_EQ(id, 0u);
        for (Json::ArrayIndex i = 0; i < sent["packets"].size(); ++i) {
            const Packet p = fromHex(sent["packets"][i].asString());
            pipeline.writePacket(int32_t(id), p.data(), int32_t(p.size()));
            ASSERT_NO_FATAL_FAILURE(playUntil(480u * (i + 1)));
        }
        // Let the cushion play out before the device closes.
        ASSERT_NO_FATAL_FAILURE(playUntil(played + 48000u * 600 / 1000));
        device.close();
    }
    EXPECT_TRUE(log.starting("[AUDIOSYSTEM] Recording dropped a block").empty());
    const auto probe = testsupport::runProcess(
        "ffprobe", {"-v", "error", "-show_entries", "stream=codec_name,channels,sample_rate", "-of", "csv=p=0", recording}, "", 20000);
    EXPECT_EQ(probe.output, "pcm_s16le,48000,2\n");

    // The sounding part, without half a second at either end (start-up and the stream's end).
    const std::vector<int16_t> left = readWavLeft(recording);
    size_t first = 0, last = left.size();
    while (first < left.size() && std::abs(left[first]) < 100)
        ++first;
    while (last > first && std::abs(left[last - 1]) < 100)
        --last;
    ASSERT_GT(last - first, 48000u * 4) << "sounding samples";
    const size_t from = first + 24000, to = last - 24000;
    double sum = 0;
    for (size_t k = from; k < to; ++k)
        sum += double(left[k]) * left[k];
    const double rmsDb = 20.0 * std::log10(std::sqrt(sum / double(to - from)) / 32767.0);
    EXPECT_NEAR(rmsDb, sentRmsDb, 0.5);
    const auto stat = soxStat(recording, {"trim", std::to_string(from) + "s", std::to_string(to - from) + "s", "remix", "1"});
    EXPECT_NEAR(soxValue(stat.output, "Rough   frequency:"), 1000.0, 5.0) << stat.output;
}

} // namespace

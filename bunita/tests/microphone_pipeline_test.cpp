#include "allocation_counter.h"
#include "audio_test_support.h"

#include <bunita/src/peripheral/audio_device.h>
#include <bunita/src/processing/audio_system_abstraction.h>
#include <bunita/src/processing/microphone_pipeline.h>
#include <bunita/src/processing/microphone_stream.h>
#include <bunita/src/processing/radad_codec.h>

#include <atb/libaudioprocessing/non_sync_sink.h>

#include <zkt/libbase/environment_variable.h>
#include <zkt/libmath/matrix2d.h>

#include <testsupport/Process.h>
#include <testsupport/TempDir.h>

#include <gtest/gtest.h>
#include <json/json.h>

#include <chrono>
#include <cmath>
#include <thread>
#include <utility>
#include <unistd.h>

using namespace bunitatest;
using bunita::processing::MicrophonePipeline;
using bunita::processing::MicrophonePipelineConfig;
using bunita::processing::MicrophoneStream;
using bunita::processing::RadadCodec;
using Matrix = zkt::frameworks::math::Matrix2d<float>;

namespace {

MicrophonePipelineConfig inputConfig(Matrix* in, audioio::SampleRate::Value rate = audioio::SampleRate::SR_48000,
                                     uint32_t period = 128, int32_t profile = RadadCodec::Voice)
{
    MicrophonePipelineConfig config(rate, period);
    config.inputBuffer = in;
    config.codecProfile = profile;
    return config;
}

// A global data whose samples per channel the test sets freely (0 included).
class FreeGlobalData : public bunita::GlobalDataWriteAccess {
public:
    std::atomic<uint32_t> samples{480};
    uint32_t getSamplesPerChannel() const override { return samples.load(); }
    bunita::SampleRate getSampleRate() const override { return bunita::SampleRate::Rate48000; }
    uint32_t getPeriodSize() const override { return 128; }
    void setSamplesPerChannel(uint32_t value) override { samples = value; }
};

// Runs device periods by hand: fill writes each period's input, every read's packet is decoded.
class MicDriver {
public:
    MicDriver(MicrophonePipeline& pipeline, Matrix& in) : m_pipeline(pipeline), m_in(in) {}
    std::function<float(uint32_t channel, uint64_t frame)> signal = [](uint32_t, uint64_t) { return 0.5f; };

    void periods(int count)
    {
        for (int i = 0; i < count; ++i) {
            for (uint32_t c = 0; c < m_in.channels(); ++c)
                for (uint32_t k = 0; k < m_in.samples(); ++k)
                    m_in.at(c, k) = signal(c, m_frame + k);
            m_frame += m_in.samples();
            m_pipeline.process();
        }
    }
    // Reads until the ring runs dry; decoded samples go to left and right.
    int readAll()
    {
        int packets = 0;
        std::vector<uint8_t> packet(m_pipeline.maxPacketSize());
        uint32_t length = 0;
        while (m_pipeline.readData(packet.data(), length)) {
            ++packets;
            sizes.push_back(length);
            float* channels[2] = {m_l.data(), m_r.data()};
            uint32_t frames = 0;
            float gain = 0;
            if (m_decoder.decode(packet.data(), length, channels, frames, gain)) {
                left.insert(left.end(), m_l.begin(), m_l.begin() + frames);
                right.insert(right.end(), m_r.begin(), m_r.begin() + frames);
            }
        }
        return packets;
    }
    std::vector<float> left, right;
    std::vector<uint32_t> sizes;

private:
    MicrophonePipeline& m_pipeline;
    Matrix& m_in;
    uint64_t m_frame = 0;
    RadadCodec m_decoder{RadadCodec::Voice};
    std::vector<float> m_l = std::vector<float>(3000), m_r = std::vector<float>(3000);
};

class MicrophoneTest : public testing::Test {
protected:
    LogLines log;
    SteppedClock clock;
    bunita::GlobalData globalData;
};

TEST_F(MicrophoneTest, ChainsByDeviceFormat)
{
    struct Case {
        const char* what;
        uint32_t channels;
        audioio::SampleRate::Value rate;
        uint32_t devicePeriod, period;
        const char* line;
    };
    const std::vector<Case> cases = {
        {"48 kHz stereo: the sink reads the device", 2, audioio::SampleRate::SR_48000, 128, 128, nullptr},
        {"44.1 kHz mono: resampled and upmixed", 1, audioio::SampleRate::SR_44100, 147, 160,
         "Microphone Pipeline - Resampling active: 44100 -> 48000"},
    };
    globalData.setSamplesPerChannel(480);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Matrix in(c.channels, c.devicePeriod);
        MicrophonePipeline pipeline(inputConfig(&in, c.rate, c.period), globalData, clock.fn());
        pipeline.setTransferCallback([] {});
        const auto lines = log.take();
        EXPECT_EQ(contains(lines, "Resampling active"), c.line != nullptr);
        if (c.line) {
            EXPECT_TRUE(contains(lines, c.line));
        }
        MicDriver driver(pipeline, in);
        const double rate = audioio::SampleRate::toSizeType(c.rate);
        driver.signal = [rate](uint32_t channel, uint64_t frame) {
            return float((channel == 0 ? 0.4 : 0.2) * std::sin(2.0 * M_PI * 440.0 * double(frame) / rate));
        };
        EXPECT_EQ(driver.readAll(), 0); // the first read only resynchronises
        for (int i = 0; i < 60; ++i) {
            driver.periods(4);
            driver.readAll();
        }
        ASSERT_GT(driver.left.size(), 28000u);
        double l = 0, r = 0, diff = 0;
        for (size_t k = 2000; k < driver.left.size(); ++k) {
            l += driver.left[k] * driver.left[k];
            r += driver.right[k] * driver.right[k];
            diff += std::fabs(driver.left[k] - driver.right[k]);
        }
        const double n = double(driver.left.size() - 2000);
        EXPECT_NEAR(std::sqrt(l / n), 0.4 / std::sqrt(2.0), 0.02);
        if (c.channels == 1)
            EXPECT_LT(diff / n, 1e-4) << "both codec channels carry the one microphone";
        else
            EXPECT_NEAR(std::sqrt(r / n), 0.2 / std::sqrt(2.0), 0.02);
    }
}

TEST_F(MicrophoneTest, FourChannelsRefusedAndIdleUntilAGoodConfiguration)
{
    Matrix stereo(2, 128), four(4, 128);
    MicrophonePipeline pipeline(inputConfig(&stereo), globalData, clock.fn());
    EXPECT_TRUE(pipeline.isUsable());
    try {
        pipeline.reconfigure(inputConfig(&four));
        ADD_FAILURE();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "More than 2 input channels are not supported!");
    }
    EXPECT_FALSE(pipeline.isUsable());
    std::vector<uint8_t> packet(pipeline.maxPacketSize());
    uint32_t length = 0;
    pipeline.process();
    EXPECT_FALSE(pipeline.readData(packet.data(), length));
    EXPECT_THROW(pipeline.reconfigure(inputConfig(nullptr)), std::runtime_error);
    pipeline.reconfigure(inputConfig(&stereo));
    EXPECT_TRUE(pipeline.isUsable());
}

TEST_F(MicrophoneTest, DelayOf250Milliseconds)
{
    zkt::frameworks::base::EnvironmentVariable delay("BUNITA_VOICE_MIC_DELAY", "250");
    globalData.setSamplesPerChannel(480);
    Matrix in(2, 128);
    MicrophonePipeline pipeline(inputConfig(&in), globalData, clock.fn());
    pipeline.setTransferCallback([] {});
    MicDriver driver(pipeline, in);
    EXPECT_EQ(driver.readAll(), 0);
    for (int i = 0; i < 60; ++i) {
        driver.periods(4);
        driver.readAll();
    }
    size_t first = 0;
    while (first < driver.left.size() && driver.left[first] < 0.25f)
        ++first;
    EXPECT_EQ(first, 12000u);
}

// Resynchronisation and the overflow baseline of the status line.
TEST_F(MicrophoneTest, ResyncAndStatus)
{
    Matrix in(2, 128);
    MicrophonePipeline pipeline(inputConfig(&in), globalData, clock.fn());
    pipeline.setTransferCallback([] {});
    pipeline.setMuted(true);
    log.take();
    pipeline.logStatus();
    EXPECT_EQ(log.take(), std::vector<std::string>{"MicStream - # MUTED # >INACTIVE<"});
    pipeline.setMuted(false);
    MicDriver driver(pipeline, in);
    driver.periods(100); // nobody reads: the ring overflows
    EXPECT_EQ(driver.readAll(), 0);
    pipeline.logStatus();
    EXPECT_EQ(log.starting("MicStream"), std::vector<std::string>{"MicStream - <ACTIVE> Overflows 0"});
    driver.periods(10);
    EXPECT_GT(driver.readAll(), 0);
    clock.advance(1001);
    pipeline.logStatus();
    EXPECT_EQ(log.starting("MicStream"), std::vector<std::string>{"MicStream - >INACTIVE<"});
    driver.periods(10);
    EXPECT_EQ(driver.readAll(), 0); // after a pause: resynchronise first
    EXPECT_TRUE(pipeline.isActive());
}

TEST_F(MicrophoneTest, StreamSizesMuteAndSignalGenerator)
{
    FreeGlobalData data;
    data.samples = 336;
    zkt::frameworks::base::EnvironmentVariable siggen("BUNITA_SIGGEN", "");
    auto codec = std::make_shared<RadadCodec>(RadadCodec::VoiceCompressedStereo);
    MicrophoneStream stream(codec, data);
    EXPECT_TRUE(contains(log.take(), "[DIAGNOSTICS] Debug SignalGenerator active!"));
    Matrix source(2, 128, 0.5f);
    atb::frameworks::audioprocessing::NonSyncSink sink(
        atb::frameworks::audioprocessing::ProcessData(std::as_const(source), 48000, "ProcessData"), 50);
    for (int i = 0; i < 18; ++i)
        sink.execute();
    std::vector<uint8_t> packet(codec->getMaxPacketSize());
    uint32_t length = 0;
    EXPECT_TRUE(stream.process(sink, packet.data(), length));
    EXPECT_TRUE(stream.process(sink, packet.data(), length));
    EXPECT_EQ(length, 16u + 336u + 6u);
    EXPECT_EQ(log.starting("MicrophoneStream: changed num samples per channel from 480 to 336").size(), 1u);

    data.samples = 0; // nothing at all, not an empty packet
    length = 77;
    EXPECT_FALSE(stream.process(sink, packet.data(), length));
    EXPECT_EQ(length, 77u);
    data.samples = 5000; // clamped to the codec's 480
    EXPECT_TRUE(stream.process(sink, packet.data(), length));
    EXPECT_EQ(length, 502u);

    stream.setMuted(true); // still pulls and sends, with zeros
    for (int i = 0; i < 4; ++i)
        sink.execute();
    const uint32_t before = sink.fillLevel();
    EXPECT_TRUE(stream.process(sink, packet.data(), length));
    EXPECT_EQ(sink.fillLevel(), before - 480);
    RadadCodec decoder(RadadCodec::VoiceCompressedStereo);
    std::vector<float> l(480, 1.0f), r(480, 1.0f);
    float* channels[2] = {l.data(), r.data()};
    uint32_t frames = 0;
    float gain = 0;
    ASSERT_TRUE(decoder.decode(packet.data(), length, channels, frames, gain));
    // The coder's predictor and pre-filter settle from the last tone within the packet.
    for (uint32_t k = frames / 2; k < frames; ++k)
        ASSERT_NEAR(l[k], 0.0f, 0.01f) << k;
    while (stream.process(sink, packet.data(), length)) {
    }
    EXPECT_FALSE(stream.process(sink, packet.data(), length)); // too little in the ring

    stream.transferData();
    EXPECT_TRUE(contains(log.take(), "MicrophoneStream: transferData failed."));
    int calls = 0;
    stream.setDataCallback([&] { ++calls; });
    stream.transferData();
    EXPECT_EQ(calls, 1);
}

TEST_F(MicrophoneTest, NoAllocationOnTheAudioPath)
{
    globalData.setSamplesPerChannel(480);
    for (uint32_t channels : {2u, 1u}) {
        SCOPED_TRACE(channels);
        zkt::frameworks::base::EnvironmentVariable delay("BUNITA_VOICE_MIC_DELAY", "20");
        Matrix in(channels, channels == 2 ? 128 : 147);
        MicrophonePipeline pipeline(
            channels == 2 ? inputConfig(&in) : inputConfig(&in, audioio::SampleRate::SR_44100, 160,
                                                            RadadCodec::VoiceCompressedStereo),
            globalData, clock.fn());
        pipeline.setTransferCallback([] {});
        MicDriver driver(pipeline, in);
        for (int i = 0; i < 20; ++i) {
            driver.periods(4);
            driver.readAll();
        }
        std::vector<uint8_t> packet(pipeline.maxPacketSize());
        uint32_t length = 0;
        int produced = 0;
        startCountingAllocations();
        for (int i = 0; i < 40; ++i) {
            for (int k = 0; k < 4; ++k)
                pipeline.process();
            while (pipeline.readData(packet.data(), length))
                ++produced;
        }
        EXPECT_EQ(stopCountingAllocations(), 0u);
        EXPECT_GT(produced, 0);
    }
}


std::string toHex(const uint8_t* data, uint32_t length)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (uint32_t i = 0; i < length; ++i) {
        out += digits[data[i] >> 4];
        out += digits[data[i] & 15];
    }
    return out;
}

// The microphone road: the test tone through the dummy speakerphone's microphone (1 input), the
// pipeline's upmix and the codec, read every 10 ms like a connection, decoded by the peer.
TEST(MicrophoneRoad, SignalGeneratorPacketsDecodeAtThePeer)
{
    LogLines log;
    testsupport::TempDir dir;
    zkt::frameworks::base::EnvironmentVariable siggen("BUNITA_SIGGEN", "1");
    zkt::frameworks::base::EnvironmentVariable dump("BUNITA_WAVEDUMP", "1");
    char* oldDir = getcwd(nullptr, 0);
    ASSERT_EQ(chdir(dir.path().c_str()), 0);
    Json::Value request;
    request["op"] = "analyse";
    request["skip"] = 2;
    {
        bunita::GlobalData globalData;
        globalData.setSamplesPerChannel(480);
        auto abstraction = std::make_shared<bunita::AudioSystemAbstraction>(true, true, std::set<int32_t>{}, "");
        MicrophonePipeline pipeline(MicrophonePipelineConfig(audioio::SampleRate::SR_48000, 128), globalData);
        pipeline.setTransferCallback([] {});
        bunita::peripheral::AudioDevice* devicePointer = nullptr;
        bunita::peripheral::AudioDevice device(
            [&](audioio::SampleRate::Value rate, uint32_t period) {
                MicrophonePipelineConfig config(rate, period);
                config.inputBuffer = devicePointer->getDeviceInputBuffer();
                pipeline.reconfigure(config);
                devicePointer->registerInputProcessingCallback([&pipeline] { pipeline.process(); });
            },
            nullptr, abstraction, bunita::peripheral::AudioDevice::Input, false, false);
        devicePointer = &device;
        ASSERT_TRUE(device.init(bunita::DeviceInfo(bunita::kDeviceSpeakerphone, 0)));
        ASSERT_TRUE(device.start());
        EXPECT_EQ(device.getDeviceInputBuffer()->channels(), 1u);

        std::vector<uint8_t> packet(pipeline.maxPacketSize());
        uint32_t length = 0;
        EXPECT_FALSE(pipeline.readData(packet.data(), length)); // resynchronises
        const auto start = std::chrono::steady_clock::now();
        for (int i = 1; i <= 150; ++i) {
            std::this_thread::sleep_until(start + std::chrono::milliseconds(10 * i));
            if (pipeline.readData(packet.data(), length))
                request["packets"].append(toHex(packet.data(), length));
        }
        device.close();
    }
    for (const char* name : {"MicInput_1.wav", "MicInput_2.wav"}) {
        const auto r = testsupport::runProcess(
            "ffprobe", {"-v", "error", "-show_entries", "stream=codec_name,channels", "-of", "csv=p=0", dir.file(name)},
            "", 20000);
        EXPECT_EQ(r.output, "pcm_s16le,1\n") << name;
    }
    EXPECT_EQ(chdir(oldDir), 0);
    free(oldDir);
    ASSERT_GT(request["packets"].size(), 100u);
    const Json::Value answer = askPeer(request);
    EXPECT_EQ(answer["sizes"].size(), 1u);
    EXPECT_EQ(answer["sizes"][0].asInt(), 502);
    EXPECT_EQ(answer["profiles"][0].asInt(), 5);
    for (const char* side : {"left", "right"}) {
        SCOPED_TRACE(side);
        EXPECT_NEAR(answer[side]["frequency"].asDouble(), 1125.0, 5.0);
        EXPECT_NEAR(answer[side]["rms_dbfs"].asDouble(), -6.0, 0.5);
    }
}

} // namespace

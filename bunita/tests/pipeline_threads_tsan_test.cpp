// The speaker and microphone pipelines with every thread that touches them in the engine: the
// device thread processing periods, a connection writing or reading packets, the device loop
// rebuilding the chain and the main task loop asking for status. Built over the thread-sanitized
// toolboxes; any report fails.
#include <bunita/src/generic/log.h>
#include <bunita/src/global_data.h>
#include <bunita/src/processing/microphone_pipeline.h>
#include <bunita/src/processing/radad_codec.h>
#include <bunita/src/processing/speaker_pipeline.h>

#include <zkt/libmath/matrix2d.h>

#include <testsupport/WaitUntil.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

using Matrix = zkt::frameworks::math::Matrix2d<float>;
using bunita::processing::RadadCodec;
namespace audioio = atb::frameworks::audioio;

// Encodes 480 stereo frames of constant level into one packet. The codec is new on each call, so
// the sequence number has to be set from outside.
std::vector<uint8_t> voicePacket(uint16_t sequence)
{
    RadadCodec codec(RadadCodec::Voice);
    codec.setSequenceNumber(sequence);
    std::vector<float> l(480, 0.1f), r(480, -0.1f);
    const float* channels[2] = {l.data(), r.data()};
    std::vector<uint8_t> out(codec.getMaxPacketSize());
    uint32_t length = 0;
    codec.encode(channels, 480, 0.0f, out.data(), length);
    // The buffer was sized for the largest packet; encode reports how many bytes it used.
    out.resize(length);
    return out;
}

// The assertions only require that packets and rebuilds went on side by side; a data race is for
// the sanitizer to report.
TEST(PipelineThreads, SpeakerPipelineUnderAllItsThreads)
{
    // Declared first and so destroyed last: logging is still there while the pipeline and the
    // global data are torn down.
    bunita::LogDrainThread logging([](const std::string&) {});
    bunita::GlobalData globalData;
    // Both matrices must outlive the pipeline, whose configs hold pointers to them. 147 frames at
    // 44.1 kHz last as long as 160 frames at 48 kHz, which is the second format used below.
    Matrix first(2, 128), second(2, 147);
    bunita::processing::SpeakerPipelineConfig config(audioio::SampleRate::SR_48000, 128);
    config.outputBuffer = &first;
    bunita::processing::SpeakerPipeline pipeline(config, globalData);
    // The connection thread writes to slots 0 and 1. The second stream is later removed and
    // assigned again with the same arguments while packets keep coming.
    pipeline.assignStream([] {}, 0, 48000);
    pipeline.assignStream([] {}, 3, 48000);
    // Encoded in advance, so that the connection thread spends its time in writePacket. The list
    // repeats, so the sequence falls from 63 back to 0.
    std::vector<std::vector<uint8_t>> packets;
    for (uint16_t s = 0; s < 64; ++s)
        packets.push_back(voicePacket(s));

    std::atomic<bool> stop{false};
    std::atomic<int> written{0};
    std::atomic<int> rebuilds{0};
    // The device thread also rebuilds, as the engine's format callback would between periods.
    std::thread device([&] {
        int i = 0;
        while (!stop.load()) {
            pipeline.process();
            // Every 200th period switches the format: i = 200 selects 44.1 kHz, 160 and the second
            // buffer, i = 400 goes back to 48 kHz, 128 and the first. Rate, size and buffer change
            // together in one config.
            if (++i % 200 == 0) {
                bunita::processing::SpeakerPipelineConfig next(
                    i % 400 == 0 ? audioio::SampleRate::SR_48000 : audioio::SampleRate::SR_44100,
                    i % 400 == 0 ? 128 : 160);
                next.outputBuffer = i % 400 == 0 ? &first : &second;
                pipeline.reconfigure(next);
                ++rebuilds;
            }
        }
    });
    std::thread connection([&] {
        size_t k = 0;
        while (!stop.load()) {
            const auto& p = packets[k++ % packets.size()];
            // A packet that is not accepted is not sent again; the loop goes on with the next one.
            if (pipeline.writePacket(0, p.data(), int32_t(p.size())))
                ++written;
            try {
                pipeline.writePacket(1, p.data(), int32_t(p.size()));
            } catch (const std::runtime_error&) {
                // slot 1 is being removed and assigned again: the connection's packet is refused
            }
            std::this_thread::yield();
        }
    });
    int i = 0;
    // The main task loop's calls until the chain was rebuilt a few times under them.
    EXPECT_TRUE(testsupport::waitUntil([&] {
        pipeline.logStatus();
        pipeline.captureAudioMetrics();
        pipeline.isStreamActive(0);
        pipeline.setVoiceMuted(i % 2 == 0);
        pipeline.setStreamStates(uint32_t(i));
        // Polls 50, 100 and so on take the stream away and assign it again while the connection
        // thread may be writing to it.
        if (++i % 50 == 0) {
            pipeline.removeStream(1);
            pipeline.assignStream([] {}, 3, 48000);
        }
        // Eight rebuilds take 8 * 200 = 1600 device periods and use each format four times.
        return rebuilds.load() >= 8 && written.load() > 100;
    }));
    // EXPECT_TRUE does not leave the test when the wait fails, so the threads are still stopped
    // and joined before the pipeline is destroyed.
    stop = true;
    device.join();
    connection.join();
    EXPECT_GT(written.load(), 0);
}

// The same arrangement for the sending side: the device thread feeds constant samples and the
// connection thread fetches finished packets.
TEST(PipelineThreads, MicrophonePipelineUnderAllItsThreads)
{
    bunita::LogDrainThread logging([](const std::string&) {});
    bunita::GlobalData globalData;
    globalData.setSamplesPerChannel(480);
    // One stereo and one mono input, so that a rebuild changes the channel count along with the
    // rate and the size.
    Matrix stereo(2, 128, 0.2f), mono(1, 147, 0.2f);
    bunita::processing::MicrophonePipelineConfig config(audioio::SampleRate::SR_48000, 128);
    config.inputBuffer = &stereo;
    bunita::processing::MicrophonePipeline pipeline(config, globalData);
    // Atomic, because the callback may run on a thread other than this one.
    std::atomic<int> wakeUps{0};
    pipeline.setTransferCallback([&] { ++wakeUps; });

    std::atomic<bool> stop{false};
    std::atomic<int> packets{0};
    std::atomic<int> rebuilds{0};
    std::thread device([&] {
        int i = 0;
        while (!stop.load()) {
            pipeline.process();
            // i = 300 selects mono at 44.1 kHz, i = 600 returns to stereo at 48 kHz.
            if (++i % 300 == 0) {
                bunita::processing::MicrophonePipelineConfig next(
                    i % 600 == 0 ? audioio::SampleRate::SR_48000 : audioio::SampleRate::SR_44100,
                    i % 600 == 0 ? 128 : 160);
                next.inputBuffer = i % 600 == 0 ? &stereo : &mono;
                pipeline.reconfigure(next);
                ++rebuilds;
            }
        }
    });
    std::thread connection([&] {
        // readData is not told the buffer's size, so the buffer has to hold the largest packet
        // from the start.
        std::vector<uint8_t> buffer(pipeline.maxPacketSize());
        uint32_t length = 0;
        while (!stop.load()) {
            if (pipeline.readData(buffer.data(), length))
                ++packets;
            std::this_thread::yield();
        }
    });
    int i = 0;
    EXPECT_TRUE(testsupport::waitUntil([&] {
        pipeline.logStatus();
        // Muted on every third poll, so the mute state keeps changing under the device thread.
        pipeline.setMuted(++i % 3 == 0);
        pipeline.isActive();
        // Eight rebuilds take 8 * 300 = 2400 device periods.
        return rebuilds.load() >= 8 && packets.load() > 10;
    }));
    stop = true;
    device.join();
    connection.join();
    EXPECT_GT(packets.load(), 0);
}

} // namespace

// The speaker and microphone pipelines: whole periods into packets, refused packets, the delay
// line of the log, and the clock bridge holding its level under a drifting room-dock clock.
#include "roomdock/MicrophonePipeline.h"
#include "roomdock/SpeakerPipeline.h"

#include "testsupport/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using namespace lpconference;

namespace {

// Interleaved stereo with the same sample in both channels, so the result holds twice as many
// values as frames. The offset is counted in frames and continues the wave across calls. At 1000
// Hz a cycle takes 48 frames, and frame 12 is at the peak of 16000.
std::vector<int16_t> sine(double frequency, unsigned frames, unsigned offset = 0)
{
    std::vector<int16_t> out(frames * 2);
    for (unsigned i = 0; i < frames; ++i)
        out[2 * i] = out[2 * i + 1] = int16_t(16000 * std::sin(2 * M_PI * frequency * (offset + i) / 48000.0));
    return out;
}

// Builds a 16-byte header followed by a payload of zeros. Two-byte fields are little-endian: a
// payload of 486, or 0x1E6, is stored as E6 in byte 14 and 01 in byte 15.
std::vector<uint8_t> header(uint8_t profile, uint16_t payload, uint16_t sequence = 1)
{
    std::vector<uint8_t> p(16 + payload, 0);
    p[0] = 0xBA;
    p[1] = 0xC0;
    p[2] = 1;
    p[3] = profile;
    p[6] = uint8_t(sequence);
    p[7] = uint8_t(sequence >> 8);
    p[14] = uint8_t(payload);
    p[15] = uint8_t(payload >> 8);
    return p;
}

} // namespace

TEST(SpeakerPipeline, WholePeriodsBecomeProfileFivePackets)
{
    SpeakerPipeline speaker(480);
    // One and a half periods of 480 frames: the first becomes a packet of 16 + 486 = 502 bytes,
    // and the other 240 frames wait until the later push completes them.
    const auto frames = sine(1000, 720);
    speaker.push(frames.data(), 720);
    const std::vector<uint8_t> first = speaker.nextPacket(-32768);
    ASSERT_EQ(first.size(), 502u);
    EXPECT_EQ(first[0], 0xBA);
    EXPECT_EQ(first[1], 0xC0);
    EXPECT_EQ(first[3], 5);
    EXPECT_EQ(int16_t(first[12] | first[13] << 8), -32768) << "muted level carried as it is";
    EXPECT_TRUE(speaker.nextPacket(0).empty()) << "half a period stays in the input buffer";
    speaker.push(frames.data(), 240);
    EXPECT_EQ(speaker.nextPacket(0).size(), 502u);
    // A null pointer or a count of zero must add nothing. If the ten frames were counted anyway,
    // the pointer would be read or the next period would come out short.
    speaker.push(nullptr, 10);
    speaker.push(frames.data(), 0);
    EXPECT_TRUE(speaker.nextPacket(0).empty());
}

TEST(MicrophonePipeline, DelayLineAndRefusedPackets)
{
    auto& log = testsupport::LogCapture::instance();
    log.clear();
    MicrophonePipeline standard(480, 50.0f);
    MicrophonePipeline shorter(480, 40.0f);
    EXPECT_EQ(log.count("MicrophonePipeline is using a min. delay of 50ms. (default value)"), 1);
    EXPECT_EQ(log.count("MicrophonePipeline is using a min. delay of 40ms."), 1);
    // Counted on its own to show that the 40 ms pipeline does not call its delay the default.
    EXPECT_EQ(log.count("(default value)"), 1);

    EXPECT_FALSE(standard.pushPacket(header(1, 0))) << "keep-alive";
    // Payloads whose samples would not fit the 480 per channel of the decode buffer.
    struct Case {
        uint8_t profile;
        uint16_t fits, tooLong;
    };
    // Each row holds the largest payload that fits and a slightly longer one. For profile 0, 1920
    // bytes make 480 samples per channel at 4 bytes a pair, while 1924 would make 481 and overrun
    // the buffer. The check has to happen before decoding.
    for (const Case& c : {Case{5, 486, 488}, Case{3, 243, 245}, Case{0, 1920, 1924}, Case{1, 1920, 1924},
                          Case{4, 960, 962}, Case{2, 480, 482}}) {
        SCOPED_TRACE(int(c.profile));
        EXPECT_TRUE(MicrophonePipeline::fitsDecodeBuffer(header(c.profile, c.fits)));
        EXPECT_FALSE(MicrophonePipeline::fitsDecodeBuffer(header(c.profile, c.tooLong)));
        EXPECT_FALSE(standard.pushPacket(header(c.profile, c.tooLong)));
    }
    EXPECT_TRUE(standard.pushPacket(header(5, 486, 2))) << "a whole period of silence";
}

TEST(MicrophonePipeline, FirstPullRunsThePeriodAndSilenceBeforeData)
{
    MicrophonePipeline microphone(480, 50.0f);
    // Filled with 7 so that the zeros afterwards prove that pull() wrote silence and did not leave
    // the buffer untouched.
    std::vector<int16_t> out(2 * 100, 7);
    microphone.pull(out.data(), 100);
    for (int16_t v : out)
        EXPECT_EQ(v, 0);
    microphone.pull(out.data(), 0);
}

// A room-dock clock 200 ppm fast or slow against the driver's, over a simulated 10 minutes: the
// bridge's level stays near its target and underruns stop once it has settled.
TEST(MicrophonePipeline, DriftingClockHoldsTheLevel)
{
    for (int ppm : {200, -200}) {
        SCOPED_TRACE(ppm);
        SpeakerPipeline encoder(480);
        MicrophonePipeline microphone(480, 50.0f);
        std::vector<int16_t> out(960);
        double owed = 0;
        unsigned offset = 0;
        uint32_t underrunsAfterSettling = 0;
        const int periods = 60000; // 10 minutes of 10 ms
        for (int n = 0; n < periods; ++n) {
            // Periods the room-dock clock has produced but not yet sent. At +200 ppm it gains
            // 0.0002 per pull, so about once in 5000 pulls two packets are sent; at -200 ppm about
            // as often none is. Over 60000 pulls that adds up to 12 periods, or 5760 frames, more
            // than the 4800 allowed below, so a bridge that did not correct for drift would fail.
            owed += 1.0 + ppm * 1e-6;
            while (owed >= 1.0) {
                const auto frames = sine(440, 480, offset);
                offset += 480;
                encoder.push(frames.data(), 480);
                microphone.pushPacket(encoder.nextPacket(0));
                owed -= 1.0;
            }
            microphone.pull(out.data(), 480);
            // Taken after 30 simulated seconds, so underruns while the bridge fills and settles
            // are not held against it.
            if (n == 3000)
                underrunsAfterSettling = microphone.statistics().underruns;
        }
        const auto s = microphone.statistics();
        EXPECT_LE(s.underruns - underrunsAfterSettling, 2u);
        EXPECT_GT(s.target, 0u);
        EXPECT_LT(s.level, s.target + 4800) << "within 100 ms of the target";
        // The margin is added to the level instead of being subtracted from the target, which
        // would wrap around in unsigned arithmetic for a target below 4800.
        EXPECT_GT(s.level + 4800, s.target);
    }
}

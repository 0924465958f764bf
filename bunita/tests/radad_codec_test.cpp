/*
 * Checks the RaDAd codec down to single bytes and samples: header fields, sequence numbers, PCM
 * conversion, refusal of malformed packets, loss counting and compressed audio in both directions.
 * Hand-made packets drive the receiving side, and a fixture collects the codec's log lines so that
 * they can be compared with the results. For compressed audio a Python peer, fed with JSON, serves
 * as an independent reference. The codec keeps its sequence and loss state between calls, so the
 * steps within a test depend on their order.
 */
#include <bunita/src/generic/log.h>
#include <bunita/src/processing/radad_codec.h>

#include <testsupport/Process.h>
#include <testsupport/TempDir.h>

#include <gtest/gtest.h>
#include <json/json.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

using bunita::processing::RadadCodec;

namespace {

// A standalone logger drained by the test itself, so each case sees exactly its lines.
class CodecTest : public testing::Test {
protected:
    void SetUp() override
    {
        bunita::installStandaloneLogger();
        // The first nine characters of each line are cut off, so the expected texts in the tests
        // start after them. The callback captures the fixture, which is why TearDown removes the
        // logger.
        bunita::setLogCallback([this](const std::string& line) { m_lines.push_back(line.substr(9)); });
    }
    void TearDown() override { bunita::removeStandaloneLogger(); }
    // Delivers the waiting messages to the callback, then hands over the list and empties it. Each
    // call therefore returns what was logged since the call before.
    std::vector<std::string> logged()
    {
        bunita::processLogMessages();
        auto out = m_lines;
        m_lines.clear();
        return out;
    }

    // A packet with the given header fields and payload bytes (filled with `fill`).
    static std::vector<uint8_t> packet(uint8_t profile, uint16_t sequence, int16_t gain, uint16_t lengthField,
                                       size_t payloadBytes, uint8_t fill = 0)
    {
        // The length field is passed apart from the real payload size, so that a test can make the
        // two disagree.
        std::vector<uint8_t> p(16 + payloadBytes, fill);
        // Marker in bytes 0 and 1, version in 2, profile in 3, sequence in 6 and 7, gain in 12 and
        // 13, length in 14 and 15. The 16-bit fields have the low byte first: a gain of -512 is
        // 0xFE00 and is stored as 00 FE.
        const uint8_t head[16] = {0xBA, 0xC0, 1, profile, 0, 0, uint8_t(sequence), uint8_t(sequence >> 8), 0, 0, 0, 0,
                                  uint8_t(uint16_t(gain)), uint8_t(uint16_t(gain) >> 8), uint8_t(lengthField),
                                  uint8_t(lengthField >> 8)};
        std::memcpy(p.data(), head, 16);
        return p;
    }

    // Receives the result of a decode. 3000 frames are enough for the largest profile. The channel
    // pointers refer to this object's own vectors, so a copy would still point into the original.
    struct Out {
        std::vector<float> left = std::vector<float>(3000, -9.0f);
        std::vector<float> right = std::vector<float>(3000, -9.0f);
        float* channels[2];
        uint32_t frames = 0;
        float gain = 99.0f;
        Out() : channels{left.data(), right.data()} {}
    };

    bool decode(RadadCodec& codec, const std::vector<uint8_t>& p, Out& out)
    {
        return codec.decode(p.data(), uint32_t(p.size()), out.channels, out.frames, out.gain);
    }

private:
    std::vector<std::string> m_lines;
};

// Low byte first: BC 02 is read as 700.
uint16_t sequenceOf(const uint8_t* p)
{
    return uint16_t(p[6] | p[7] << 8);
}

// The cast to a signed type restores negative gains: 00 FA is 0xFA00 and is read as -1536.
int16_t gainOf(const uint8_t* p)
{
    return int16_t(uint16_t(p[12] | p[13] << 8));
}

// Starts the peer once per request, passes the request as input and parses what it prints. A bad
// exit code or unreadable answer is recorded as a failure without stopping the test, so the caller
// still gets whatever was parsed.
Json::Value askPeer(const Json::Value& request)
{
    const std::string peer = testsupport::sourceDir() + "/tests/peers/radad/radad_peer.py";
    Json::StreamWriterBuilder writer;
    const auto r = testsupport::runProcess("/usr/bin/python3", {peer}, Json::writeString(writer, request), 60000);
    EXPECT_EQ(r.exitCode, 0) << r.error;
    Json::Value answer;
    std::istringstream in(r.output);
    Json::CharReaderBuilder reader;
    std::string errors;
    EXPECT_TRUE(Json::parseFromStream(reader, in, &answer, &errors)) << errors;
    return answer;
}

// Two lower-case digits per byte, high half first; packets travel in this form inside the JSON.
std::string hex(const uint8_t* p, size_t n)
{
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < n; ++i) {
        out += digits[p[i] >> 4];
        out += digits[p[i] & 15];
    }
    return out;
}

// Reverses hex(). An odd digit at the end is dropped, empty text gives an empty vector, and a pair
// such as zz makes stoul throw.
std::vector<uint8_t> unhex(const std::string& text)
{
    std::vector<uint8_t> out;
    for (size_t i = 0; i + 1 < text.size(); i += 2)
        out.push_back(uint8_t(std::stoul(text.substr(i, 2), nullptr, 16)));
    return out;
}

// The samples of a 16-bit PCM WAV file, channels interleaved (walks the RIFF chunks to "data").
std::vector<int16_t> readWav16(const std::string& path, uint16_t& channels)
{
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The top byte is widened to unsigned before the shift, because shifting it as an int could
    // reach the sign bit.
    auto u32 = [&](size_t at) { return uint32_t(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | uint32_t(bytes[at + 3]) << 24); };
    std::vector<int16_t> samples;
    // A missing or foreign file gives an empty result and leaves channels as it was, so callers
    // have to check both.
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0)
        return samples;
    // The first chunk follows the 12-byte RIFF header. A chunk starts with a 4-byte name and a
    // 4-byte size, so fewer than 8 remaining bytes end the walk.
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const uint32_t size = u32(at + 4);
        // The channel count follows the 8 bytes of chunk header and the 2-byte format tag.
        if (std::memcmp(&bytes[at], "fmt ", 4) == 0)
            channels = uint16_t(bytes[at + 10] | bytes[at + 11] << 8);
        if (std::memcmp(&bytes[at], "data", 4) == 0) {
            // Bounded by the end of the file as well as by the chunk size, since the size field
            // may claim more than is there.
            for (size_t k = at + 8; k + 1 < bytes.size() && k < at + 8 + size; k += 2)
                samples.push_back(int16_t(bytes[k] | bytes[k + 1] << 8));
            break;
        }
        // Chunks are padded to an even length and the pad byte is not part of the size: a 5-byte
        // chunk is left after 8 + 5 + 1 = 14 bytes.
        at += 8 + size + (size & 1);
    }
    return samples;
}

} // namespace

TEST_F(CodecTest, ProfilesSizesAndInvalidType)
{
    struct Row {
        uint32_t type;
        uint32_t radad;
        uint16_t samples;
        uint16_t maxPacket;
    };
    // The constructor's type is not the profile number in the packet: type 2 is sent as profile 1.
    // The largest packet is the 16-byte header plus payload, for type 2 16 + 480 * 2 * 2 = 1936.
    // Type 4 has the same limit, although its packets are much shorter.
    const Row rows[] = {{0, 0, 3000, 12016}, {1, 4, 3000, 6016}, {2, 1, 480, 1936}, {3, 3, 480, 976}, {4, 5, 480, 1936}};
    for (const auto& row : rows) {
        RadadCodec codec(row.type);
        EXPECT_EQ(codec.radadProfile(), row.radad) << row.type;
        EXPECT_EQ(codec.getMaxNumberOfChannels(), 2);
        EXPECT_EQ(codec.getNumberOfSamplesPerChannel(), row.samples) << row.type;
        EXPECT_EQ(codec.getMaxPacketSize(), row.maxPacket) << row.type;
    }
    try {
        // The first number after the table; the constructor itself refuses it.
        RadadCodec codec(5);
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Invalid profile type!");
    }
    // A bare header with profile 1 and a length of 0. A receiver gets no audio from such a packet.
    EXPECT_EQ(bunita::processing::makeRadadKeepAlivePacket(),
              (std::vector<uint8_t>{0xBA, 0xC0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(CodecTest, SendingHeaderSequenceAndGain)
{
    RadadCodec codec(RadadCodec::Voice);
    std::vector<float> left(480, 0.0f), right(480, 0.0f);
    const float* channels[2] = {left.data(), right.data()};
    std::vector<uint8_t> out(codec.getMaxPacketSize());
    uint32_t length = 0;

    codec.encode(channels, 480, 0.0f, out.data(), length);
    EXPECT_EQ(length, 1936u);
    EXPECT_EQ(sequenceOf(out.data()), 0);
    EXPECT_EQ(gainOf(out.data()), 0);
    // The gain is sent in steps of 1/256 dB: -6 * 256 = -1536.
    codec.encode(channels, 480, -6.0f, out.data(), length);
    EXPECT_EQ(sequenceOf(out.data()), 1);
    EXPECT_EQ(gainOf(out.data()), -1536);
    // Numbers 0 and 1 are used above and this loop uses 2 to 65535, so the next packet is the one
    // that wraps. One frame per packet keeps the many calls short.
    for (int i = 2; i < 65536; ++i)
        codec.encode(channels, 1, 0.0f, out.data(), length);
    codec.encode(channels, 1, 0.0f, out.data(), length);
    EXPECT_EQ(sequenceOf(out.data()), 0); // wrapped after 65536 packets

    // The limits are those of a signed 16-bit number of 1/256 dB steps: 127.99609375 * 256 = 32767
    // and -128 * 256 = -32768 still fit, while 128 would need 32768. NaN is refused as well.
    const struct {
        float gain;
        bool raises;
    } gains[] = {{128.0f, true}, {-128.5f, true}, {std::nanf(""), true}, {127.99609375f, false}, {-128.0f, false}};
    for (const auto& g : gains) {
        bool raised = false;
        try {
            codec.encode(channels, 1, g.gain, out.data(), length);
        } catch (const std::out_of_range& e) {
            raised = true;
            EXPECT_STREQ(e.what(), "Float dB value out of range.");
        }
        EXPECT_EQ(raised, g.raises) << g.gain;
    }
    // A refused packet did not use a sequence number.
    EXPECT_EQ(sequenceOf(out.data()), 2);
    // Sets the number of the next packet, not of the last one sent.
    codec.setSequenceNumber(700);
    codec.encode(channels, 1, 0.0f, out.data(), length);
    EXPECT_EQ(sequenceOf(out.data()), 700);
    codec.encode(channels, 1, 0.0f, out.data(), length);
    EXPECT_EQ(sequenceOf(out.data()), 701);

    // This profile can be constructed, but encoding it is refused. The message names the packet's
    // profile, 4, not the constructor's type, 1.
    RadadCodec wave2(RadadCodec::ContentWave2);
    try {
        wave2.encode(channels, 1, 0.0f, out.data(), length);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Encoding of RaDAd profile: 4 is not supported yet.");
    }
}

TEST_F(CodecTest, PcmEncodingTruncatesAndSaturates)
{
    RadadCodec codec(RadadCodec::Voice);
    const std::vector<float> left = {1.0f, -0.5f, 1.5f, -2.0f, 0.25f};
    const std::vector<float> right = {0.0f, 0.5f, -1.0f, 0.99999f, -0.25f};
    const float* channels[2] = {left.data(), right.data()};
    std::vector<uint8_t> out(codec.getMaxPacketSize());
    uint32_t length = 0;
    codec.encode(channels, 5, 0.0f, out.data(), length);
    // The header plus 5 frames * 2 channels * 2 bytes.
    ASSERT_EQ(length, 16u + 20u);
    // Left and right alternate. Samples are scaled by 32767 and cut toward zero: 0.5 gives 16383.5
    // and becomes 16383, -0.5 becomes -16383. Input beyond full scale is limited, 1.5 to 32767 and
    // -2.0 to -32767, so both ends are symmetrical.
    const int16_t expected[] = {32767, 0, -16383, 16383, 32767, -32767, -32767, 32766, 8191, -8191};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(int16_t(out[16 + 2 * i] | out[17 + 2 * i] << 8), expected[i]) << i;
}

TEST_F(CodecTest, ReceivingChecksLossAndGain)
{
    RadadCodec codec(RadadCodec::Voice);
    Out out;
    struct Step {
        std::vector<uint8_t> packet;
        bool ok;
        // Follows from the payload size: stereo PCM takes 4 bytes per frame, so 1924 bytes are 481
        // frames, one too many. Profile 3 holds two samples per byte before a 3-byte trailer, so
        // 243 bytes give 240 * 2 = 480 frames and 244 would give 482.
        uint32_t frames;
        std::vector<std::string> log;
        // The running total after the step, not the loss found in it.
        int32_t lost;
    };
    auto p = [](uint8_t profile, uint16_t seq, int16_t gain, uint16_t field, size_t bytes) {
        return packet(profile, seq, gain, field, bytes);
    };
    // The refused packets at the start leave no sequence behind, so number 2 begins without a
    // loss. From 2 to 5 two packets are missing, from 5 to 7 one more, total 3. The empty packet 8
    // clears the reference, so 10 counts nothing. Going back to 9 counts nothing either but makes
    // 9 the new reference, so 11 adds one loss even though its audio is refused.
    const std::vector<Step> steps = {
        {{0xBA, 0xC0, 1}, false, 0, {"Radad : To less data for a RaDAd packet."}, 0},
        {[&] { auto x = p(1, 0, 0, 4, 4); x[0] = 0; return x; }(), false, 0,
         {"Radad : Failed to decode RaDAd packet (invalid marker)"}, 0},
        {[&] { auto x = p(1, 0, 0, 4, 4); x[2] = 7; return x; }(), false, 0,
         {"Radad : Failed to decode RaDAd packet (invalid version: 7)"}, 0},
        {p(9, 0, 0, 4, 4), false, 0, {"Radad : Failed to decode RaDAd packet (invalid profile: 9)"}, 0},
        {p(1, 2, 3 * 256, 1920, 1920), true, 480, {}, 0},
        {p(1, 5, 0, 1920, 1920), true, 480, {"RaDAd packet loss detected: last 2, current 5"}, 2},
        {p(1, 7, 0, 1920, 1920), true, 480, {"RaDAd packet loss detected: last 5, current 7"}, 3},
        {p(1, 8, 0, 0, 0), false, 0, {}, 3},      // empty: a gap, no loss counted after it
        {p(1, 10, 0, 1920, 1920), true, 480, {}, 3},
        {p(1, 9, 0, 1920, 1920), true, 480, {}, 3}, // backwards: nothing
        {p(1, 11, 0, 1924, 1924), false, 0,
         {"RaDAd packet loss detected: last 9, current 11", "Radad : Too much samples per channel in packet (481 > 480)"}, 4},
        {p(1, 12, 0, 960, 990), false, 0, {"Radad : packet size missmatch."}, 4},
        {p(1, 13, 0, 2, 2), false, 0, {}, 4},      // under one frame: no audio
        {p(5, 14, 0, 6, 6), false, 0, {}, 4},      // ADPCM stereo trailer alone
        {p(3, 15, 0, 3, 3), false, 0, {}, 4},      // ADPCM mono trailer alone
        {p(5, 16, 0, 2, 2), false, 0, {}, 4},      // shorter than its trailer
        {p(3, 17, -512, 243, 243), true, 480, {}, 4},
        {p(3, 18, 0, 244, 244), false, 0, {"Radad : Too much samples per channel in packet (482 > 480)"}, 4},
        {p(0, 19, 0, 16, 16), true, 4, {}, 4},
        {p(2, 20, 0, 8, 8), true, 8, {}, 4},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        const auto& step = steps[i];
        out.frames = 0;
        EXPECT_EQ(decode(codec, step.packet, out), step.ok) << "step " << i;
        // The frame count is checked for accepted packets only; after a refusal it has no meaning
        // here.
        if (step.ok)
            EXPECT_EQ(out.frames, step.frames) << "step " << i;
        EXPECT_EQ(logged(), step.log) << "step " << i;
        EXPECT_EQ(codec.getLostPacketCount(false), step.lost) << "step " << i;
    }
    // Gain: +3 dB received as 0, -2 dB as -2.
    decode(codec, p(1, 21, 3 * 256, 4, 4), out);
    EXPECT_EQ(out.gain, 0.0f);
    decode(codec, p(1, 22, -512, 4, 4), out);
    EXPECT_EQ(out.gain, -2.0f);
    // Still 4, because 21 and 22 follow 20 without a gap. Passing true returns the total and
    // resets it, as the next call shows.
    EXPECT_EQ(codec.getLostPacketCount(true), 4);
    EXPECT_EQ(codec.getLostPacketCount(false), 0);

    uint32_t frames = 0;
    float gain = 0;
    // A length of 20 would be enough for a header and one stereo frame, so the null pointer alone
    // causes the refusal.
    EXPECT_FALSE(codec.decode(nullptr, 20, out.channels, frames, gain));
    EXPECT_FALSE(codec.decode(steps[4].packet.data(), 20, nullptr, frames, gain));
    EXPECT_EQ(logged(), (std::vector<std::string>{"Radad : Invalid byte data pointer!", "Radad : Invalid audio data pointer!"}));
}

// Compressed stereo packets of a 1 kHz stereo WAV (made by sox) decode in the independent coder
// to the same tone.
// A peer whose sequence jumps forward by nearly the whole number space, packet after packet: the losses
// add up past the counter's range after some 33,000 jumps, and the count then stays at its largest value.
TEST_F(CodecTest, LostPacketCountStopsAtItsLargestValue)
{
    RadadCodec codec(RadadCodec::Voice);
    Out out;
    // Four bytes are one stereo PCM frame, the least that decodes as audio in this profile.
    const auto low = packet(1, 1, 0, 4, 4);
    const auto high = packet(1, 65535, 0, 4, 4); // 65533 lost after sequence 1
    // 2147483647 / 65533 is 32769 in whole jumps; two more carry the sum past the limit.
    const int64_t jumpsToOverflow = std::numeric_limits<int32_t>::max() / 65533 + 2;
    for (int64_t i = 0; i < jumpsToOverflow; ++i) {
        // Stepping back from 65535 to 1 adds nothing; the losses come from the jump up to 65535.
        ASSERT_TRUE(decode(codec, low, out));
        ASSERT_TRUE(decode(codec, high, out));
        // A counter that overflowed into negative numbers would fail here, at the jump where it
        // happened.
        ASSERT_GT(codec.getLostPacketCount(false), 0) << "jump " << i;
        // Each jump logs a loss message, so the collected lines are thrown away from time to time
        // instead of piling up.
        if (i % 1024 == 0)
            logged();
    }
    logged();
    EXPECT_EQ(codec.getLostPacketCount(true), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(codec.getLostPacketCount(false), 0);
    // The largest value does not stick: after the reset one jump counts 65535 - 1 - 1 = 65533
    // again.
    ASSERT_TRUE(decode(codec, low, out));
    ASSERT_TRUE(decode(codec, high, out));
    EXPECT_EQ(codec.getLostPacketCount(false), 65533);
    logged();
}

// The compression is lossy, so the peer's output is compared with the input by frequency and power
// and not sample by sample.
TEST_F(CodecTest, CompressedStereoPacketsDecodeInThePeer)
{
    RadadCodec codec(RadadCodec::VoiceCompressedStereo);
    constexpr int packets = 40;
    testsupport::TempDir dir;
    const std::string wav = dir.file("tone.wav");
    // 0.4 seconds at 48 kHz are 19200 frames, exactly 40 packets of 480. The duration and the
    // packet count have to be changed together.
    const auto made = testsupport::runProcess(
        "sox", {"-n", "-r", "48000", "-c", "2", "-b", "16", wav, "synth", "0.4", "sine", "1000", "gain", "-6"}, "", 20000);
    ASSERT_EQ(made.exitCode, 0) << made.error;
    uint16_t wavChannels = 0;
    const std::vector<int16_t> interleaved = readWav16(wav, wavChannels);
    ASSERT_EQ(wavChannels, 2);
    ASSERT_EQ(interleaved.size(), size_t(2 * 480 * packets));
    std::vector<float> tone(480 * packets);
    // Takes the left samples only; dividing by 32768 maps the 16-bit range to -1 up to just under
    // 1.
    for (size_t i = 0; i < tone.size(); ++i)
        tone[i] = float(interleaved[2 * i]) / 32768.0f;
    Json::Value request;
    request["op"] = "decode_packets";
    std::vector<uint8_t> out(codec.getMaxPacketSize());
    for (int k = 0; k < packets; ++k) {
        // Both channels carry the same tone, so both outputs can be measured against one
        // reference.
        const float* channels[2] = {tone.data() + 480 * k, tone.data() + 480 * k};
        uint32_t length = 0;
        codec.encode(channels, 480, 0.0f, out.data(), length);
        // 16 header bytes, 480 bytes for 960 samples of 4 bits, and a 6-byte trailer make 502. The
        // length field counts payload and trailer without the header: 486.
        ASSERT_EQ(length, 502u);
        EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.begin() + 4), (std::vector<uint8_t>{0xBA, 0xC0, 0x01, 0x05}));
        EXPECT_EQ(sequenceOf(out.data()), k);
        EXPECT_EQ(out[14] | out[15] << 8, 486);
        request["packets"].append(hex(out.data(), length));
    }
    // The packets go out in one request, in order, so the peer is started only once.
    const Json::Value answer = askPeer(request);
    for (const char* side : {"out0", "out1"}) {
        const Json::Value& decoded = answer[side];
        ASSERT_EQ(decoded.size(), tone.size());
        // Skip the first packet (filter and predictor settle), then measure.
        double inPower = 0, outPower = 0;
        double firstCrossing = -1, lastCrossing = -1;
        int crossings = 0;
        for (Json::ArrayIndex i = 480; i < decoded.size(); ++i) {
            const double v = decoded[i].asDouble() / 32767.0;
            const double prev = decoded[i - 1].asDouble() / 32767.0;
            inPower += double(tone[i]) * tone[i];
            outPower += v * v;
            // Counts rising zero crossings, one per period of the tone, and places each between
            // two samples by linear interpolation: -0.1 followed by 0.3 puts it a quarter of a
            // sample after i - 1. The divisor is above zero because prev is negative and v is not.
            if (prev < 0 && v >= 0) {
                const double at = double(i - 1) + (-prev) / (v - prev);
                if (firstCrossing < 0)
                    firstCrossing = at;
                lastCrossing = at;
                ++crossings;
            }
        }
        // Also guarantees that the first and last crossing differ before their distance is used as
        // a divisor.
        ASSERT_GT(crossings, 10);
        // n crossings enclose n - 1 periods; at 1 kHz a period is 48 samples long.
        const double frequency = (crossings - 1) * 48000.0 / (lastCrossing - firstCrossing);
        EXPECT_NEAR(frequency, 1000.0, 5.0) << side;
        EXPECT_NEAR(10.0 * std::log10(outPower / inPower), 0.0, 0.5) << side;
    }
}

// The peer's compressed and PCM packets decode here sample for sample to its own values / 32767.
TEST_F(CodecTest, PeerPacketsDecodeSampleForSample)
{
    // These are profile numbers as sent in the packet: compressed stereo, compressed mono and PCM.
    // Each is mapped to the matching constructor type.
    for (const int profile : {5, 3, 1}) {
        RadadCodec codec(profile == 5 ? RadadCodec::VoiceCompressedStereo
                                      : profile == 3 ? RadadCodec::VoiceCompressedMono : RadadCodec::Voice);
        Json::Value encodeRequest;
        encodeRequest["op"] = "encode_packet";
        encodeRequest["profile"] = profile;
        encodeRequest["sequence"] = 7;
        // In steps of 1/256 dB, so the decoded gain must be -768 / 256 = -3.
        encodeRequest["gain"] = -768;
        for (int i = 0; i < 480; ++i) {
            encodeRequest["in0"].append(0.6 * std::sin(i * 0.05) * std::cos(i * 0.003));
            encodeRequest["in1"].append(-0.4 * std::sin(i * 0.11));
        }
        // One pair of starting values per channel, all different from zero. The codec under test
        // is new and receives nothing but the packet, so it can match the peer only from what the
        // packet carries.
        Json::Value states(Json::arrayValue);
        for (int c = 0; c < 2; ++c) {
            Json::Value pair(Json::arrayValue);
            pair.append(c == 0 ? 1200 : -800);
            pair.append(c == 0 ? 20 : 35);
            states.append(pair);
        }
        encodeRequest["states"] = states;
        const auto packet = unhex(askPeer(encodeRequest)["packet"].asString());
        // The peer decodes its own packet to give the reference; after lossy compression the input
        // samples would not match.
        Json::Value decodeRequest;
        decodeRequest["op"] = "decode_packets";
        decodeRequest["packets"].append(hex(packet.data(), packet.size()));
        const Json::Value expected = askPeer(decodeRequest);

        Out out;
        ASSERT_TRUE(decode(codec, packet, out)) << profile;
        EXPECT_EQ(out.gain, -3.0f);
        ASSERT_EQ(out.frames, 480u) << profile;
        ASSERT_EQ(expected["out0"].size(), 480u);
        for (uint32_t i = 0; i < 480; ++i) {
            // The routines scale by the reciprocal: equal within a few units in the last place.
            ASSERT_FLOAT_EQ(out.left[i], float(expected["out0"][i].asInt()) / 32767.0f) << profile << " @" << i;
            ASSERT_FLOAT_EQ(out.right[i], float(expected["out1"][i].asInt()) / 32767.0f) << profile << " @" << i;
        }
    }
}

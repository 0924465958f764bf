// The RaDAd header, table, ADPCM and filter routines: known bytes, and bit-exact agreement with an
// independent coder (tests/peers/radad/radad_peer.py over audioop) and with sox's biquad.
#include "radad/Radad.h"

#include "testsupport/Process.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Copies raw memory into a vector, so a record or packet can be compared whole and a mismatch
// prints every byte. The caller must vouch that n bytes are readable at p.
std::vector<uint8_t> bytesOf(const void* p, size_t n)
{
    auto b = static_cast<const uint8_t*>(p);
    return std::vector<uint8_t>(b, b + n);
}

// Two lowercase digits a byte, high nibble first: 0xBA becomes "ba". The peer exchanges payloads
// in this form and its answer is compared as text, so the case and digit order matter.
std::string hex(const std::vector<uint8_t>& bytes)
{
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (uint8_t b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

TEST(RadadHeaderRoutines, InitCopyWriteParse)
{
    RadadHeader header;
    // Filled with a non-zero pattern first, so a byte that radad_initHeader left alone would show
    // up as 0xEE in the comparison.
    std::memset(&header, 0xEE, sizeof header);
    radad_initHeader(&header);
    EXPECT_EQ(bytesOf(&header, 16),
              (std::vector<uint8_t>{0xBA, 0xC0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));

    // Edge values for each field: 5 is the last valid profile and 0xFFFF the last sequence before
    // the wrap. The level -256 is 0xFF00, which goes out low byte first as 00 FF at offset 12,
    // followed by the length 3 as 03 00.
    header.profile = 5;
    header.sequence = 0xFFFF;
    header.level = -256;
    header.payloadLength = 3;
    const uint8_t payload[3] = {7, 8, 9};
    uint8_t packet[19] = {};
    ASSERT_EQ(radad_writePacket(&header, payload, packet), 0);
    // The packet carries the number from before the step, FF FF at offsets 6 and 7, while the
    // caller's header already holds the next one. The header therefore has to be kept from packet
    // to packet.
    EXPECT_EQ(header.sequence, 0) << "the sequence wraps at 65536";
    EXPECT_EQ(bytesOf(packet, 19),
              (std::vector<uint8_t>{0xBA, 0xC0, 1, 5, 0, 0, 0xFF, 0xFF, 0, 0, 0, 0, 0x00, 0xFF, 3, 0, 7, 8, 9}));

    RadadHeader parsed;
    const uint8_t* body = nullptr;
    ASSERT_EQ(radad_parseHeader(packet, &parsed, &body), 0);
    // The body is a pointer into the packet, just past the 16 header bytes, and not a copy. It is
    // valid only as long as the packet buffer is.
    EXPECT_EQ(body, packet + 16);
    EXPECT_EQ(parsed.level, -256);

    // Invalid headers: copy writes nothing and leaves the cursor; parse still fills the record.
    const struct {
        // A wrong version gives -1 and a wrong profile -2. The last row, wrong in its first byte,
        // its version and its profile, gives -3, the sum of the two.
        uint8_t b0, b1, version, profile;
        int expected;
    } rows[] = {{0xBA, 0xC0, 2, 5, -1}, {0xBA, 0xC0, 1, 6, -2}, {0xBB, 0xC0, 2, 9, -3}};
    for (const auto& row : rows) {
        // The twelve bytes not named here are zero, so only the first four can cause the
        // rejection.
        uint8_t bad[16] = {row.b0, row.b1, row.version, row.profile};
        ASSERT_EQ(radad_parseHeader(bad, &parsed, &body), row.expected);
        // The record has to be filled even on an error, because the copy below is handed this same
        // record and must reject it with the same code.
        EXPECT_EQ(parsed.profile, row.profile);
        uint8_t out[16] = {};
        // radad_copyHeader takes the address of the cursor and moves it on by 16 when it succeeds,
        // so that a payload can be written right behind the header.
        uint8_t* cursor = out;
        EXPECT_EQ(radad_copyHeader(&parsed, &cursor), row.expected);
        EXPECT_EQ(cursor, out);
        EXPECT_EQ(out[0], 0);
    }
    uint8_t out[20] = {};
    uint8_t* cursor = out;
    radad_initHeader(&header);
    EXPECT_EQ(radad_copyHeader(&header, &cursor), 0);
    EXPECT_EQ(cursor, out + 16);
}

TEST(RadadHeaderRoutines, ProfileTable)
{
    // The packet size is 16 header bytes plus two bytes for each sample of each channel: 16 + 2 *
    // 3000 * 2 = 12016, and 16 + 1 * 480 * 2 = 976. The compressed profiles use the same 16-bit
    // measure, so the bound is larger than their coded blocks.
    const struct {
        int channels, samples;
        uint32_t maxPacket;
        const char* name;
    } rows[] = {{2, 3000, 12016, "CONTENT"},
                {2, 480, 1936, "VOICE"},
                {2, 3000, 12016, "CONTENT(COMPRESSED)"},
                {1, 480, 976, "VOICE(COMPRESSED,MONO)"},
                {1, 3000, 6016, "CONTENT(WAVE2)"},
                {2, 480, 1936, "VOICE(COMPRESSED,STEREO)"}};
    for (uint8_t p = 0; p < 6; ++p) {
        uint16_t channels = 0, samples = 0;
        uint32_t size = 0;
        const char* name = nullptr;
        EXPECT_EQ(radad_getChannelCount(p, &channels), 0);
        EXPECT_EQ(radad_getFrameSamples(p, &samples), 0);
        EXPECT_EQ(radad_getMaxPacketSize(p, &size), 0);
        EXPECT_EQ(radad_getProfileName(p, &name), 0);
        EXPECT_EQ(channels, rows[p].channels) << int(p);
        EXPECT_EQ(samples, rows[p].samples) << int(p);
        EXPECT_EQ(size, rows[p].maxPacket) << int(p);
        EXPECT_STREQ(name, rows[p].name);
    }
    // Starting from 9 shows that a rejected profile overwrites the outputs with zero instead of
    // leaving the old values behind.
    uint16_t channels = 9, samples = 9;
    uint32_t size = 9;
    const char* name = nullptr;
    // 6 is the first number past the table, 200 one far beyond it.
    EXPECT_EQ(radad_getChannelCount(6, &channels), -2);
    EXPECT_EQ(radad_getFrameSamples(200, &samples), -2);
    EXPECT_EQ(radad_getMaxPacketSize(6, &size), -2);
    EXPECT_EQ(radad_getProfileName(6, &name), -2);
    EXPECT_EQ(channels + samples + size, 0u);
    EXPECT_STREQ(name, "INVALID_PROFILE");
    EXPECT_EQ(radad_getMaxChannelCount(), 2);
    EXPECT_EQ(radad_getMaxPacketSizeAll(), 12016u);
    EXPECT_EQ(radad_getMaxFrameSamplesAll(), 3000);
}

TEST(RadadHeaderRoutines, PercentToLevel)
{
    // One percent is 20480 / 100 = 204.8 units below zero. So 1 gives -99 * 204.8 = -20275.2, cut
    // to -20275, and 99 gives -204.8, cut to -204. Values from 101 to 127 are held at 0, while 128
    // and 255 give the lowest int16.
    const struct {
        int percent, level;
    } rows[] = {{0, -20480}, {1, -20275}, {50, -10240}, {99, -204}, {100, 0}, {101, 0}, {127, 0}, {128, -32768}, {255, -32768}};
    for (const auto& row : rows)
        EXPECT_EQ(radad_levelPercentToQ8(uint8_t(row.percent)), row.level) << row.percent;
    // Both conversions truncate toward zero, so a round trip lands on the percent or the next one.
    for (int p = 0; p <= 100; ++p) {
        // For example 1 becomes -20275, which is 98.999 steps below 100 percent. Cut to 98 steps,
        // it reads back as 2.
        const int back = radad_levelQ8ToPercent(radad_levelPercentToQ8(uint8_t(p)));
        EXPECT_TRUE(back == p || back == p + 1) << p << " -> " << back;
    }
}

TEST(RadadAdpcm, KnownCodesAndSaturation)
{
    RadadAdpcmState states[2] = {};
    const int16_t zeros[2] = {0, 0};
    // Preset to 0xFF so that the four zeros checked below must have been written. Two mono samples
    // make one code byte, and the trailer adds three.
    uint8_t block[8] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    ASSERT_EQ(radad_packFrameInt16(states, zeros, nullptr, 2, RADAD_MODE_MONO, block), 4u);
    EXPECT_EQ(bytesOf(block, 4), (std::vector<uint8_t>{0, 0, 0, 0}));
    EXPECT_EQ(states[0].predictor, 0);
    EXPECT_EQ(states[0].index, 0);

    // 400 samples at four bits each fill the 200 code bytes. The run is long enough for the
    // predictor to climb from 0 to the limit.
    std::vector<int16_t> high(400, 32767), low(400, -32768);
    std::vector<uint8_t> codes(200);
    RadadAdpcmState up = {}, down = {};
    // Only the final state matters here; the codes are overwritten by the next call.
    radad_encodeNibblesInt16(&up, high.data(), 1, 400, codes.data(), 1);
    EXPECT_EQ(up.predictor, 32767);
    radad_encodeNibblesInt16(&down, low.data(), 1, 400, codes.data(), 1);
    // The predictor is limited symmetrically, so even a steady -32768 stops at -32767.
    EXPECT_EQ(down.predictor, -32767);
    std::vector<int16_t> decoded(400);
    // The decoder starts from the same zero state as the encoder did, so it retraces the encoder's
    // predictor. The codes are those of the low run, the last one written to the buffer.
    RadadAdpcmState dec = {};
    radad_decodeNibblesInt16(&dec, codes.data(), 1, 400, decoded.data(), 1);
    for (int16_t s : decoded)
        ASSERT_GE(s, -32767);
    EXPECT_EQ(decoded.back(), -32767);

    // Float input beyond full scale saturates instead of wrapping round to the other sign.
    const float over[2] = {1.5f, 1.5f};
    // 1.5 * 32767 is about 49150, which wrapped to int16 would be near -16386 and give codes of
    // the opposite sign. Both coders start from zero, so equal bytes mean equal treatment.
    RadadAdpcmState a = {}, b = {};
    uint8_t c1[1], c2[1];
    radad_encodeNibblesFloat(&a, over, 1, 2, c1, 1);
    const int16_t full[2] = {32767, 32767};
    radad_encodeNibblesInt16(&b, full, 1, 2, c2, 1);
    EXPECT_EQ(c1[0], c2[0]);
}

TEST(RadadAdpcm, BlockSizesAndUnpackModes)
{
    std::vector<int16_t> left(480), right(480);
    // The channels differ in amplitude, frequency and phase, so swapped or mixed channels would
    // fail the comparison with the left input.
    for (int i = 0; i < 480; ++i) {
        left[i] = int16_t(12000 * std::sin(0.05 * i));
        right[i] = int16_t(8000 * std::cos(0.07 * i));
    }
    RadadAdpcmState states[2] = {};
    // Two channels of 480 four-bit codes take 480 bytes, and a three-byte trailer for each channel
    // makes 486. Mono takes 240 + 3 = 243. The 8 extra bytes are slack.
    std::vector<uint8_t> stereo(486 + 8), mono(243 + 8);
    ASSERT_EQ(radad_encodeFrameInt16(states, left.data(), right.data(), 480, RADAD_MODE_STEREO, stereo.data()), 486u);
    // A fresh state, since the stereo call has already moved the other one on.
    RadadAdpcmState monoStates[2] = {};
    ASSERT_EQ(radad_encodeFrameInt16(monoStates, left.data(), nullptr, 480, RADAD_MODE_MONO, mono.data()), 243u);

    // The outputs are twice as long as a block and hold a marker value, so a write past sample 480
    // can be seen. The interleaved form needs the full 960.
    std::vector<int16_t> out0(960, 0x7777), out1(960, 0x7777), both(960);
    EXPECT_EQ(radad_unpackFrameInt16(stereo.data(), RADAD_MODE_STEREO, 486, out0.data(), out1.data()), 480u);
    EXPECT_EQ(radad_unpackFrameInt16(stereo.data(), RADAD_MODE_STEREO, 486, both.data(), nullptr), 480u);
    for (int i = 0; i < 480; ++i) {
        // With a null second output the first one receives both channels interleaved, left at even
        // positions.
        ASSERT_EQ(both[2 * i], out0[i]);
        ASSERT_EQ(both[2 * i + 1], out1[i]);
        if (i > 40) { // once the step size has grown, it follows the signal
            ASSERT_LT(std::abs(out0[i] - left[i]), 1500) << i;
        }
    }
    EXPECT_EQ(out0[480], 0x7777) << "nothing written past the block";

    // From here on out0 holds the mono decode. It is the reference for the dual checks and the
    // float check below.
    EXPECT_EQ(radad_unpackFrameInt16(mono.data(), RADAD_MODE_MONO, 243, out0.data(), out1.data()), 480u);
    std::vector<int16_t> dual0(480), dual1(480), dualInterleaved(960);
    EXPECT_EQ(radad_unpackFrameInt16(mono.data(), RADAD_MODE_MONO_TO_DUAL, 243, dual0.data(), dual1.data()), 480u);
    EXPECT_EQ(radad_unpackFrameInt16(mono.data(), RADAD_MODE_MONO_TO_DUAL, 243, dualInterleaved.data(), nullptr), 480u);
    for (int i = 0; i < 480; ++i) {
        ASSERT_EQ(dual0[i], out0[i]);
        ASSERT_EQ(dual1[i], out0[i]);
        ASSERT_EQ(dualInterleaved[2 * i], out0[i]);
        ASSERT_EQ(dualInterleaved[2 * i + 1], out0[i]);
    }
    // The float form gives predictor / 32767.
    std::vector<float> f0(480), f1(480);
    EXPECT_EQ(radad_unpackFrame(mono.data(), RADAD_MODE_MONO_TO_DUAL, 243, f0.data(), f1.data()), 480u);
    EXPECT_FLOAT_EQ(f0[17], float(out0[17]) * (1.0f / 32767.0f));

    // Mode 1, unknown modes and payloads too short for their trailer write nothing.
    std::vector<int16_t> untouched(960, 0x5555);
    // Averaging is a choice for the encoder only. The block it makes is an ordinary mono one, to
    // be unpacked as mono or mono to dual.
    EXPECT_EQ(radad_unpackFrameInt16(mono.data(), RADAD_MODE_MONO_AVERAGE, 243, untouched.data(), nullptr), 0u);
    EXPECT_EQ(radad_unpackFrameInt16(mono.data(), 9, 243, untouched.data(), nullptr), 0u);
    // A mono trailer needs 3 bytes and a stereo one 6, so lengths of 2 and 5 are each one byte
    // short.
    EXPECT_EQ(radad_unpackFrameInt16(mono.data(), RADAD_MODE_MONO, 2, untouched.data(), nullptr), 0u);
    EXPECT_EQ(radad_unpackFrameInt16(stereo.data(), RADAD_MODE_STEREO, 5, untouched.data(), nullptr), 0u);
    EXPECT_EQ(untouched[0], 0x5555);
    // Packing reports an unknown mode the same way, with a size of 0.
    EXPECT_EQ(radad_packFrameInt16(states, left.data(), right.data(), 480, 7, stereo.data()), 0u);

    // A hostile trailer with an index beyond the table decodes within bounds.
    std::vector<uint8_t> hostile = {0x77, 0x77, 0xFF, 0x7F, 0xFF};
    // Five bytes less the three of the trailer leave two code bytes, hence four samples.
    EXPECT_EQ(radad_unpackFrameInt16(hostile.data(), RADAD_MODE_MONO, 5, out0.data(), nullptr), 4u);
}

TEST(RadadAdpcm, InPlaceInterleavedStereoMatchesSeparateBuffers)
{
    // Two frames are the tightest case: as int16 stereo they occupy 8 bytes, exactly the coded
    // size of 2 + 6. The trailer then lands on input, so it must not be written before those
    // samples are read.
    for (uint32_t frames : {2u, 10u, 480u, 3000u}) {
        std::mt19937 random(frames);
        std::uniform_real_distribution<float> sample(-0.7f, 0.7f);
        std::vector<float> interleaved(2 * frames);
        for (float& x : interleaved)
            x = sample(random);
        // In stereo mode a null second input means that the first is interleaved. This reference
        // run writes to a separate buffer and leaves its input intact.
        RadadAdpcmState reference[2] = {};
        std::vector<uint8_t> expected(frames + 6);
        ASSERT_EQ(radad_encodeFrame(reference, interleaved.data(), nullptr, frames, RADAD_MODE_STEREO, expected.data()),
                  frames + 6);
        // The same stream coded over itself.
        std::vector<float> buffer = interleaved;
        RadadAdpcmState states[2] = {};
        // Coding over the input works because the output grows by one byte a frame while the input
        // advances by eight, or by four for int16, so writing stays behind reading.
        auto* bytes = reinterpret_cast<uint8_t*>(buffer.data());
        ASSERT_EQ(radad_encodeFrame(states, buffer.data(), nullptr, frames, RADAD_MODE_STEREO, bytes), frames + 6);
        EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + frames + 6), expected) << frames;
        // Int16 likewise.
        std::vector<int16_t> ints(2 * frames);
        // The samples stay within 0.7 of full scale, at most about 22937, so the rounded value
        // fits an int16.
        for (size_t i = 0; i < ints.size(); ++i)
            ints[i] = int16_t(std::lround(interleaved[i] * 32767.0));
        RadadAdpcmState r16[2] = {}, s16[2] = {};
        std::vector<uint8_t> expected16(frames + 6);
        radad_encodeFrameInt16(r16, ints.data(), nullptr, frames, RADAD_MODE_STEREO, expected16.data());
        auto* bytes16 = reinterpret_cast<uint8_t*>(ints.data());
        radad_encodeFrameInt16(s16, ints.data(), nullptr, frames, RADAD_MODE_STEREO, bytes16);
        EXPECT_EQ(std::vector<uint8_t>(bytes16, bytes16 + frames + 6), expected16) << frames;
    }
}

// ---- against the python coder ----

Json::Value askPeer(const Json::Value& request)
{
    // Each request starts a new peer process, which keeps nothing between calls. That is why the
    // coder states travel in the request and come back in the answer.
    const std::string peer = testsupport::sourceDir() + "/tests/peers/radad/radad_peer.py";
    Json::StreamWriterBuilder writer;
    const auto r = testsupport::runProcess("/usr/bin/python3", {peer}, Json::writeString(writer, request), 60000);
    // EXPECT and not ASSERT, because a fatal gtest assertion returns without a value and so cannot
    // stand in a function that returns one. After a failure the caller goes on with whatever was
    // parsed.
    EXPECT_EQ(r.exitCode, 0) << r.error;
    Json::Value answer;
    std::istringstream in(r.output);
    Json::CharReaderBuilder reader;
    std::string errors;
    EXPECT_TRUE(Json::parseFromStream(reader, in, &answer, &errors)) << errors << r.output;
    return answer;
}

// Widening a float to double is exact, and jsoncpp writes enough digits by default to restore it.
// The peer thus codes the very same samples, without which a bit-exact comparison would mean
// nothing.
Json::Value floats(const std::vector<float>& v)
{
    Json::Value out(Json::arrayValue);
    for (float x : v)
        out.append(double(x));
    return out;
}

// A list of two [predictor, index] pairs, also when the mode is mono. The peer's answer uses the
// same shape and order.
Json::Value statesJson(const RadadAdpcmState* s)
{
    Json::Value out(Json::arrayValue);
    for (int c = 0; c < 2; ++c) {
        Json::Value pair(Json::arrayValue);
        pair.append(s[c].predictor);
        pair.append(s[c].index);
        out.append(pair);
    }
    return out;
}

// Random blocks that stay clear of full scale, so that neither coder's predictor reaches the
// negative end where the two clamp differently.
std::vector<float> randomBlock(std::mt19937& random, uint32_t n)
{
    std::uniform_real_distribution<float> amplitude(-0.75f, 0.75f);
    std::vector<float> out(n);
    float phase = 0;
    for (uint32_t i = 0; i < n; ++i) {
        phase += 0.05f;
        // The largest magnitude is 0.5 * 0.75 + 0.25 = 0.625 of full scale, which leaves room for
        // the predictor to overshoot the signal.
        out[i] = 0.5f * amplitude(random) + 0.25f * std::sin(phase);
    }
    return out;
}

TEST(RadadPeer, BlocksAreBitExactWithTheIndependentCoder)
{
    // A fixed seed, so a failing block comes up again on the next run.
    std::mt19937 random(20261217);
    for (int mode : {RADAD_MODE_MONO, RADAD_MODE_MONO_AVERAGE, RADAD_MODE_STEREO}) {
        RadadAdpcmState states[2] = {};
        // The two sets of states are never copied into each other. If the coders drift apart in
        // one block, the difference is carried into the next and shows there too.
        RadadAdpcmState peerStates[2] = {};
        for (int block = 0; block < 3; ++block) { // the state runs on from block to block
            // 480 and 3000 are the two frame lengths in the profile table.
            const uint32_t n = block == 2 ? 3000 : 480;
            const auto in0 = randomBlock(random, n);
            const auto in1 = randomBlock(random, n);
            Json::Value request;
            request["op"] = "encode";
            // The mode crosses over as a bare number, so the peer has to use the same numbering as
            // the RADAD_MODE constants.
            request["mode"] = mode;
            request["in0"] = floats(in0);
            request["in1"] = floats(in1);
            request["states"] = statesJson(peerStates);
            const Json::Value answer = askPeer(request);
            for (int c = 0; c < 2; ++c) {
                peerStates[c].predictor = int16_t(answer["states"][c][0].asInt());
                peerStates[c].index = uint8_t(answer["states"][c][1].asInt());
            }
            // Sized for stereo, the largest case, then cut to the size returned. For 480 samples
            // in a mono mode that is 243.
            std::vector<uint8_t> payload(n + 6);
            const uint32_t size = radad_encodeFrame(states, in0.data(), in1.data(), n, mode, payload.data());
            payload.resize(size);
            ASSERT_EQ(hex(payload), answer["payload"].asString()) << "mode " << mode << " block " << block;
            EXPECT_EQ(states[0].predictor, peerStates[0].predictor);
            EXPECT_EQ(states[1].index, peerStates[1].index);

            // And the unpacking of the same block.
            const int decodeMode = mode == RADAD_MODE_STEREO ? RADAD_MODE_STEREO : RADAD_MODE_MONO_TO_DUAL;
            // Both mono modes are unpacked to dual, so out0 and out1 are filled for every mode and
            // can both be compared.
            Json::Value decodeRequest;
            decodeRequest["op"] = "decode";
            decodeRequest["mode"] = decodeMode;
            decodeRequest["payload"] = hex(payload);
            const Json::Value decoded = askPeer(decodeRequest);
            std::vector<int16_t> out0(n), out1(n);
            // No state is passed in. The block has to bring along all that decoding needs,
            // although the encoder's state ran on from the blocks before it.
            ASSERT_EQ(radad_unpackFrameInt16(payload.data(), decodeMode, size, out0.data(), out1.data()), n);
            ASSERT_EQ(decoded["out0"].size(), n);
            for (uint32_t i = 0; i < n; ++i) {
                ASSERT_EQ(out0[i], decoded["out0"][i].asInt()) << "mode " << mode << " sample " << i;
                ASSERT_EQ(out1[i], decoded["out1"][i].asInt()) << "mode " << mode << " sample " << i;
            }
        }
    }
}

// ---- filter ----

TEST(RadadFilter, UnitGainAtZeroAndDeepStopAtNyquist)
{
    // The caller provides the filter's memory: two values for each of three sections and two
    // channels, 12 in all. The filter calls do not take it again, so it must live as long as the
    // filter is in use.
    float state[12];
    RadadFilter filter;
    radad_initFilter(&filter, RADAD_PRE_FILTER_SECTIONS, radadPreFilterCoefficients, state, 1);
    const uint32_t n = 4800;
    std::vector<float> dc(n, 0.5f), tone(n), out0(n), out1(n);
    for (uint32_t i = 0; i < n; ++i)
        tone[i] = (i & 1) ? -0.5f : 0.5f; // 24 kHz at 48 kHz
    radad_filterStereo(&filter, dc.data(), tone.data(), out0.data(), out1.data(), n);
    // Only the last sample is checked, when the response to the step at the start has died away.
    EXPECT_NEAR(out0.back(), 0.5f, 1e-5f);
    double peak = 0;
    // The first half is left out because the start-up transient would hide the steady attenuation.
    for (uint32_t i = n / 2; i < n; ++i)
        peak = std::max(peak, double(std::fabs(out1[i])));
    // The level is relative to the input amplitude of 0.5. The floor of 1e-30 keeps the logarithm
    // finite if the output is exactly zero.
    const double db = 20 * std::log10(std::max(peak, 1e-30) / 0.5);
    EXPECT_LT(db, -100.0) << "24 kHz is attenuated by about 120 dB";

    // Interleaved stereo equals the planar form.
    std::vector<float> interleaved(2 * n), filtered(2 * n);
    for (uint32_t i = 0; i < n; ++i) {
        interleaved[2 * i] = dc[i];
        interleaved[2 * i + 1] = tone[i];
    }
    // Initialised again to clear the state left by the planar run. The comparison below is exact,
    // so both runs must start alike.
    radad_initFilter(&filter, RADAD_PRE_FILTER_SECTIONS, radadPreFilterCoefficients, state, 1);
    radad_filterInterleaved(&filter, interleaved.data(), filtered.data(), n);
    for (uint32_t i = 0; i < n; ++i) {
        ASSERT_EQ(filtered[2 * i], out0[i]);
        ASSERT_EQ(filtered[2 * i + 1], out1[i]);
    }
}

// Runs the same noisy signal through sox, one biquad per pass, and through the whole cascade at
// once. The test is skipped where sox is not installed.
TEST(RadadFilter, CascadeMatchesSoxBiquadThreeTimes)
{
    if (testsupport::findProgram("sox").empty())
        GTEST_SKIP() << "sox is not installed (scripts/install-deps)";
    testsupport::TempDir dir;
    const uint32_t n = 48000;
    std::mt19937 random(3);
    std::uniform_real_distribution<float> noise(-0.4f, 0.4f);
    std::vector<float> input(n);
    for (uint32_t i = 0; i < n; ++i)
        input[i] = noise(random) + 0.3f * std::sin(0.01f * float(i));
    {
        // The inner scope closes the stream, which flushes the file before sox opens it.
        std::ofstream f(dir.file("in.f32"), std::ios::binary);
        f.write(reinterpret_cast<const char*>(input.data()), std::streamsize(n * sizeof(float)));
    }
    // Order b0, b1, b2, a0, a1, a2. At zero frequency the gain is 1.37388564 / 1.3738856,
    // practically 1. At Nyquist it is 0.00987292 / 0.98729446, about 0.01 or -40 dB, and three
    // passes make -120 dB.
    const std::vector<std::string> coefficients = {"0.34593964", "0.68200636", "0.34593964", "1", "0.19329557",
                                                   "0.18059003"};
    std::string previous = dir.file("in.f32");
    for (int pass = 0; pass < 3; ++pass) {
        const std::string wav = dir.file("pass" + std::to_string(pass) + ".wav");
        std::vector<std::string> args = {"-t", pass == 0 ? "f32" : "wav"};
        // Raw floats have no header, so the first pass must be told rate and channels. The later
        // passes read them from the wav file.
        if (pass == 0)
            args.insert(args.end(), {"-r", "48000", "-c", "1"});
        // The files between passes stay 32-bit floating point, as rounding to fewer bits would add
        // an error larger than the tolerance at the end.
        args.insert(args.end(), {previous, "-e", "floating-point", "-b", "32", wav, "biquad"});
        args.insert(args.end(), coefficients.begin(), coefficients.end());
        const auto r = testsupport::runProcess("sox", args);
        ASSERT_EQ(r.exitCode, 0) << r.error;
        previous = wav;
    }
    // Turned back into headerless floats, so the result can be read as plain memory.
    const auto raw = testsupport::runProcess("sox", {previous, "-t", "f32", dir.file("out.f32")});
    ASSERT_EQ(raw.exitCode, 0) << raw.error;
    const std::string bytes = testsupport::readFile(dir.file("out.f32"));
    // Checks that no sample was added or lost, and also keeps the copy below within the bounds of
    // expected.
    ASSERT_EQ(bytes.size(), n * sizeof(float));
    std::vector<float> expected(n);
    std::memcpy(expected.data(), bytes.data(), bytes.size());

    // One channel needs half the stereo memory, 3 * 2 values. The last argument of
    // radad_initFilter is 0 here for mono.
    float state[6];
    RadadFilter filter;
    radad_initFilter(&filter, RADAD_PRE_FILTER_SECTIONS, radadPreFilterCoefficients, state, 0);
    std::vector<float> ours(n);
    // In two calls: the state carries over.
    radad_filterInterleaved(&filter, input.data(), ours.data(), n / 2);
    // Starting this half from a cleared state would cause a transient in the middle that sox's
    // unbroken run does not have.
    radad_filterInterleaved(&filter, input.data() + n / 2, ours.data() + n / 2, n - n / 2);
    double worst = 0;
    for (uint32_t i = 0; i < n; ++i)
        worst = std::max(worst, double(std::fabs(ours[i] - expected[i])));
    // A tolerance and not equality, since sox does its arithmetic in other precisions and rounds
    // between the passes.
    EXPECT_LT(worst, 1e-5);
}

} // namespace

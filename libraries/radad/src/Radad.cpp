/*
 * Codes and decodes audio blocks as 4-bit ADPCM, wraps payloads in a 16-byte header, converts
 * levels and runs a low-pass cascade. The exported functions are mostly thin wrappers: the
 * templates packPlain, packAverage and unpack hold the block layouts for float and 16-bit samples,
 * and encodeRun and decodeRun below them walk the codes one sample at a time. Coder state belongs
 * to the caller and runs on from block to block while packing, whereas unpacking starts afresh
 * from the state stored at the end of each payload. The filter is separate: the packers do not
 * call it, so a caller who wants it runs it beforehand.
 */
#include "radad/Radad.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Quantiser step sizes, indexed by a channel state's index. Each entry is roughly a tenth larger
// than the one before, so moving the index scales the step. Valid indices are 0 to 88, which
// clampIndex enforces after each sample.
const int16_t kStepTable[89] = {
    7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,    28,
    31,    34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,   118,
    130,   143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,   494,
    544,   598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,
    2272,  2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,
    9493,  10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};

// Change of the step index for each code. Bit 3 is the sign and has no influence, so both halves
// are equal. Magnitudes 0 to 3 shrink the step by one entry, 4 to 7 grow it by 2, 4, 6 or 8: the
// step rises fast on an attack and falls slowly afterwards.
const int8_t kIndexTable[16] = {-1, -1, -1, -1, 2, 4, 6, 8, -1, -1, -1, -1, 2, 4, 6, 8};

// `samples` counts per channel, as the packet size calculation multiplies it by `channels`.
struct Profile {
    const char* name;
    uint16_t channels;
    uint16_t samples;
};
// Indexed by the header's profile byte, so the order of the rows is part of the format. The three
// maximum functions further down repeat this table's largest values as constants and must change
// with it.
const Profile kProfiles[RADAD_PROFILE_COUNT] = {
    {"CONTENT", 2, 3000},           {"VOICE", 2, 480},
    {"CONTENT(COMPRESSED)", 2, 3000}, {"VOICE(COMPRESSED,MONO)", 1, 480},
    {"CONTENT(WAVE2)", 1, 3000},    {"VOICE(COMPRESSED,STEREO)", 2, 480},
};

// The range is symmetric: a decoded sample is never -32768, even though the coder accepts that
// value as input.
int clampPredictor(int p) { return std::min(32767, std::max(-32767, p)); }
int clampIndex(int i) { return std::min(88, std::max(0, i)); }

// One sample through the coder; returns the 4-bit code.
uint8_t encodeSample(RadadAdpcmState* state, int sample)
{
    // Successive approximation of the difference by step, step/2 and step/4. Example from a reset
    // state (predictor 0, step 7) with sample 10: 10 >= 7 sets bit 2 and leaves 3, 3 >= 3 sets bit
    // 1 and leaves 0, 0 < 1 leaves bit 0 clear. The code is 6, delta 0 + 7 + 3 = 10, the predictor
    // becomes 10 and the index 6, so the next step is 13.
    int step = kStepTable[state->index];
    int d = sample - state->predictor;
    uint8_t code = d < 0 ? 8 : 0;
    d = std::abs(d);
    // The extra eighth of a step puts the reconstructed value near the middle of the quantiser
    // interval. It is added for each code, so even code 0 moves the predictor once the step is 8
    // or more.
    int delta = step >> 3;
    if (d >= step) {
        code |= 4;
        d -= step;
        delta += step;
    }
    step >>= 1;
    if (d >= step) {
        code |= 2;
        d -= step;
        delta += step;
    }
    step >>= 1;
    if (d >= step) {
        code |= 1;
        delta += step;
    }
    // The predictor follows the quantised delta, not the true sample. This is the value the
    // decoder will reach, so quantisation errors do not pile up between the two sides.
    state->predictor = int16_t(clampPredictor((code & 8) ? state->predictor - delta : state->predictor + delta));
    state->index = uint8_t(clampIndex(state->index + kIndexTable[code]));
    return code;
}

// Inverse of encodeSample. The shifts must give the same integers as the encoder's repeated
// halving, and the predictor and index updates must stay identical, or the two sides drift apart.
// `code` must be 0 to 15, as it indexes kIndexTable.
int16_t decodeCode(RadadAdpcmState* state, uint8_t code)
{
    const int step = kStepTable[state->index];
    int delta = step >> 3;
    if (code & 4)
        delta += step;
    if (code & 2)
        delta += step >> 1;
    if (code & 1)
        delta += step >> 2;
    state->predictor = int16_t(clampPredictor((code & 8) ? state->predictor - delta : state->predictor + delta));
    state->index = uint8_t(clampIndex(state->index + kIndexTable[code]));
    return state->predictor;
}

// Float to 16 bits, nearest with halves away from zero. Out-of-range input saturates: wrapping
// the low 16 bits would turn a small overshoot of the filter into a full-scale click.
int fromFloatRounded(double x)
{
    const double v = std::round(x * 32767.0);
    // The clamp comes before the cast because converting a double outside the range of int is
    // undefined. 1.5 gives 49151 and is held at 32767; -1.0 gives -32767, and only input beyond
    // that reaches -32768.
    return int(std::min(32767.0, std::max(-32768.0, v)));
}

int fromFloatTruncated(double x)
{
    const double v = std::trunc(x * 32767.0);
    return int(std::min(32767.0, std::max(-32768.0, v)));
}

// Codes `count` samples given by sampleAt(k) into `codes` with `codeStride` between full bytes.
template <typename SampleAt>
void encodeRun(RadadAdpcmState* state, uint32_t count, uint8_t* codes, int codeStride, SampleAt sampleAt)
{
    for (uint32_t k = 0; k < count; ++k) {
        const uint8_t code = encodeSample(state, sampleAt(k));
        // The first code of a pair is assigned, which clears whatever the byte held, and the
        // second is OR-ed into the high bits. The output therefore needs no clearing. The sample
        // is read before its code is written, which in-place coding relies on.
        if ((k & 1) == 0) {
            *codes = code;
        } else {
            *codes |= uint8_t(code << 4);
            codes += (k + 1 == count) ? 1 : codeStride;
        }
    }
}

// Hands each decoded sample to emit(k, sample) in order. The code byte is fetched again for its
// second half after the first sample has been emitted, so the output must not overlap the codes.
template <typename Emit>
void decodeRun(RadadAdpcmState* state, const uint8_t* codes, int codeStride, uint32_t count, Emit emit)
{
    for (uint32_t k = 0; k < count; ++k) {
        const uint8_t byte = *codes;
        if ((k & 1) == 0) {
            emit(k, decodeCode(state, byte & 0x0F));
        } else {
            emit(k, decodeCode(state, byte >> 4));
            codes += codeStride;
        }
    }
}

// A byte copy, since the trailer may lie at an odd address. The record is packed, so exactly 3
// bytes are written.
void appendState(uint8_t* out, const RadadAdpcmState& state) { std::memcpy(out, &state, sizeof state); }

RadadAdpcmState readState(const uint8_t* in)
{
    RadadAdpcmState state;
    std::memcpy(&state, in, sizeof state);
    state.index = uint8_t(clampIndex(state.index)); // a peer's trailer must not leave the table
    return state;
}

// Stereo block from one interleaved stream that may share its memory with the output: chunks of
// 2, 8, 32 ... frames, so that the codes written never reach input not yet read.
template <typename T, typename ToInt>
void encodeStereoInterleaved(RadadAdpcmState* states, const T* input, uint32_t count, uint8_t* output, ToInt toInt)
{
    // With 16-bit samples, frame `at` starts at byte 4 × at, while its codes start at byte `at`.
    // Channel 0 of a chunk is written completely before channel 1 is read. For at = 2 and n = 8,
    // channel 0 writes bytes 2, 4, 6 and 8, and the first channel 1 sample still needed lies at
    // byte 10. For at = 10 and n = 32 the last write is byte 40 and the next read byte 42. A
    // faster growth would overwrite input.
    uint32_t chunk = 2;
    for (uint32_t at = 0; at < count;) {
        const uint32_t n = std::min(chunk, count - at);
        // Both channel states carry on from chunk to chunk, so the split does not alter the codes.
        // Chunk sizes are even, so with an even count each chunk ends on a full byte.
        for (int channel = 0; channel < 2; ++channel)
            encodeRun(&states[channel], n, output + at + channel, 2,
                      [&](uint32_t k) { return toInt(input[2 * (at + k) + channel]); });
        at += n;
        chunk = std::min<uint32_t>(chunk * 4, 32768);
    }
}

// Layout of a block: the codes, then 3 bytes of state per channel. 480 samples per channel give
// 240 + 3 = 243 bytes mono and 480 + 6 = 486 stereo, and `output` must have that room. `count`
// must be even: with 5 mono samples the fifth code would sit in byte 2, exactly where the trailer
// is then written.
template <typename T, typename ToInt>
uint32_t packPlain(RadadAdpcmState* states, const T* input0, const T* input1, uint32_t count, int mode,
                   uint8_t* output, ToInt toInt)
{
    if (!states || !input0 || !output)
        return 0;
    // Mode 1 is accepted here too, but codes input0 alone without averaging; the encodeFrame
    // functions route that mode to packAverage instead.
    if (mode == RADAD_MODE_MONO || mode == RADAD_MODE_MONO_AVERAGE) {
        // The trailer carries the state from before the block, which is where a decoder has to
        // start. It must be saved now, because encodeRun advances the caller's state.
        const RadadAdpcmState before = states[0];
        encodeRun(&states[0], count, output, 1, [&](uint32_t k) { return toInt(input0[k]); });
        appendState(output + count / 2, before);
        return count / 2 + 3;
    }
    if (mode == RADAD_MODE_STEREO) {
        const RadadAdpcmState before[2] = {states[0], states[1]};
        // With separate inputs, channel 0's codes are all written before input1 is read, so
        // `output` must not overlap input1.
        if (input1) {
            encodeRun(&states[0], count, output, 2, [&](uint32_t k) { return toInt(input0[k]); });
            encodeRun(&states[1], count, output + 1, 2, [&](uint32_t k) { return toInt(input1[k]); });
        } else {
            encodeStereoInterleaved(states, input0, count, output, toInt);
        }
        appendState(output + count, before[0]);
        appendState(output + count + 3, before[1]);
        return count + 6;
    }
    return 0;
}

// Same mono block as packPlain, with two inputs averaged per sample. Without input1, input0 is
// read as pairs and must hold 2 × count samples.
template <typename T, typename Average>
uint32_t packAverage(RadadAdpcmState* states, const T* input0, const T* input1, uint32_t count, int mode,
                     uint8_t* output, Average average)
{
    if (mode != RADAD_MODE_MONO_AVERAGE || !states || !input0 || !output)
        return 0;
    const RadadAdpcmState before = states[0];
    if (input1)
        encodeRun(&states[0], count, output, 1, [&](uint32_t k) { return average(input0[k], input1[k]); });
    else
        encodeRun(&states[0], count, output, 1,
                  [&](uint32_t k) { return average(input0[2 * k], input0[2 * k + 1]); });
    appendState(output + count / 2, before);
    return count / 2 + 3;
}

// Each payload decodes on its own, because the start state comes from its trailer and is dropped
// afterwards; a lost block does not disturb the next. The number of samples written follows from
// `length` alone, so the caller must size the outputs for it: 243 bytes in mode 0 write 480
// samples.
template <typename T, typename FromInt>
uint32_t unpack(const uint8_t* payload, int mode, uint32_t length, T* output0, T* output1, FromInt fromInt)
{
    if (!payload || !output0)
        return 0;
    if (mode == RADAD_MODE_MONO || mode == RADAD_MODE_MONO_TO_DUAL) {
        // A payload of just the 3 trailer bytes passes but holds no codes, so it also returns 0,
        // like a rejected one.
        if (length < 3)
            return 0;
        const uint32_t bytes = length - 3;
        RadadAdpcmState state = readState(payload + bytes);
        if (mode == RADAD_MODE_MONO) {
            decodeRun(&state, payload, 1, 2 * bytes, [&](uint32_t k, int16_t p) { output0[k] = fromInt(p); });
        } else if (output1) {
            decodeRun(&state, payload, 1, 2 * bytes, [&](uint32_t k, int16_t p) {
                output0[k] = fromInt(p);
                output1[k] = fromInt(p);
            });
        } else {
            // Without output1 each sample is written twice in a row, so output0 needs 4 × bytes
            // entries although the result still counts samples per channel.
            decodeRun(&state, payload, 1, 2 * bytes, [&](uint32_t k, int16_t p) {
                output0[2 * k] = fromInt(p);
                output0[2 * k + 1] = fromInt(p);
            });
        }
        return 2 * bytes;
    }
    if (mode == RADAD_MODE_STEREO) {
        if (length < 6)
            return 0;
        // An odd code area leaves its last byte without a partner: it carries no whole frame.
        const uint32_t perChannel = (length - 6) / 2;
        // The trailers are located from the end of the payload, so an odd code byte does not shift
        // them. For length 9 the code area is 3 bytes, perChannel is 1, and 2 frames are decoded
        // while byte 2 is skipped.
        for (int channel = 0; channel < 2; ++channel) {
            RadadAdpcmState state = readState(payload + length - 6 + 3 * channel);
            if (output1) {
                T* out = channel == 0 ? output0 : output1;
                decodeRun(&state, payload + channel, 2, 2 * perChannel,
                          [&](uint32_t k, int16_t p) { out[k] = fromInt(p); });
            } else {
                decodeRun(&state, payload + channel, 2, 2 * perChannel,
                          [&](uint32_t k, int16_t p) { output0[2 * k + channel] = fromInt(p); });
            }
        }
        return 2 * perChannel;
    }
    return 0;
}

float toFloat(int16_t p) { return float(p) * (1.0f / 32767.0f); }
int16_t toInt16(int16_t p) { return p; }

} // namespace

extern "C" {

// The coefficients are scaled for a leading denominator of 1, and a1 and a2 are subtracted in the
// recursion. Gain per section at zero frequency is 1.373886 / 1.373886 = 1, so cascading sections
// keeps the level there; at half the sample rate it is about 0.01.
const float radadPreFilterCoefficients[5] = {0.34593964f, 0.68200636f, 0.34593964f, 0.19329557f, 0.18059003f};

// The result already passes radad_validateHeader, as profile 0. The caller still sets the profile,
// level and payloadLength it needs.
void radad_initHeader(RadadHeader* header)
{
    std::memset(header, 0, sizeof *header);
    header->marker = 0xC0BA;
    header->version = 1;
}

int radad_validateHeader(const RadadHeader* header)
{
    if (header->marker != 0xC0BA)
        return RADAD_WRONG_MARKER;
    if (header->version != 1)
        return RADAD_WRONG_VERSION;
    // The limit equals RADAD_PROFILE_COUNT - 1 and has to move with it when a profile is added.
    if (header->profile > 5)
        return RADAD_WRONG_PROFILE;
    return RADAD_OK;
}

int radad_copyHeader(const RadadHeader* header, uint8_t** cursor)
{
    const int result = radad_validateHeader(header);
    // On failure neither the target bytes nor the cursor change.
    if (result != RADAD_OK)
        return result;
    std::memcpy(*cursor, header, RADAD_HEADER_SIZE);
    *cursor += RADAD_HEADER_SIZE;
    return RADAD_OK;
}

int radad_writePacket(RadadHeader* header, const uint8_t* payload, uint8_t* output)
{
    const int result = radad_validateHeader(header);
    if (result != RADAD_OK)
        return result;
    std::memcpy(output, header, RADAD_HEADER_SIZE);
    // A null payload writes the header alone, with its payloadLength unchanged. `output` needs
    // room for 16 + payloadLength bytes.
    if (header->payloadLength > 0 && payload)
        std::memcpy(output + RADAD_HEADER_SIZE, payload, header->payloadLength);
    // Incremented after the copy, so the packet carries the old number. It wraps from 65535 to 0,
    // and a rejected header does not use up a number.
    header->sequence = uint16_t(header->sequence + 1);
    return RADAD_OK;
}

int radad_parseHeader(const uint8_t* packet, RadadHeader* header, const uint8_t** payload)
{
    // The packet must have at least 16 readable bytes. The record and the payload pointer are
    // filled in even when the check then fails, so the result has to be looked at first.
    // payloadLength is taken as it stands; comparing it with the received size is up to the
    // caller.
    std::memcpy(header, packet, RADAD_HEADER_SIZE);
    *payload = packet + RADAD_HEADER_SIZE;
    return radad_validateHeader(header);
}

int radad_getChannelCount(uint8_t profile, uint16_t* count)
{
    // An unknown profile still sets the output, here to 0, so the caller never reads an
    // uninitialised value. The other profile getters do likewise.
    if (profile >= RADAD_PROFILE_COUNT) {
        *count = 0;
        return RADAD_WRONG_PROFILE;
    }
    *count = kProfiles[profile].channels;
    return RADAD_OK;
}

int radad_getFrameSamples(uint8_t profile, uint16_t* samples)
{
    if (profile >= RADAD_PROFILE_COUNT) {
        *samples = 0;
        return RADAD_WRONG_PROFILE;
    }
    *samples = kProfiles[profile].samples;
    return RADAD_OK;
}

// Sized for 16-bit PCM in each profile, compressed ones included. Profile 0 gives 2 × 3000 × 2 +
// 16 = 12016. Profile 3 gives 976, although an ADPCM block of its 480 mono samples takes only 243
// bytes after the header.
int radad_getMaxPacketSize(uint8_t profile, uint32_t* size)
{
    if (profile >= RADAD_PROFILE_COUNT) {
        *size = 0;
        return RADAD_WRONG_PROFILE;
    }
    *size = uint32_t(kProfiles[profile].channels) * kProfiles[profile].samples * 2 + RADAD_HEADER_SIZE;
    return RADAD_OK;
}

uint16_t radad_getMaxChannelCount(void) { return 2; }
uint32_t radad_getMaxPacketSizeAll(void) { return 2 * 3000 * 2 + RADAD_HEADER_SIZE; }
uint16_t radad_getMaxFrameSamplesAll(void) { return 3000; }

// The names are string literals, valid for the whole run and not to be freed.
int radad_getProfileName(uint8_t profile, const char** name)
{
    if (profile >= RADAD_PROFILE_COUNT) {
        *name = "INVALID_PROFILE";
        return RADAD_WRONG_PROFILE;
    }
    *name = kProfiles[profile].name;
    return RADAD_OK;
}

uint8_t radad_levelQ8ToPercent(int16_t level)
{
    // Must come before the next test, which would also catch -32768 and report 0 instead of muted.
    if (level == -32768)
        return 255;
    if (level < -20480)
        return 0;
    if (level > 0)
        return 100;
    // -5120 (-20 dB) gives 100 - 25 = 75. The int arithmetic matters, as the product reaches
    // -2048000.
    return uint8_t(100 + int(level) * 100 / 20480);
}

// 75 gives -25 × 20480 / 100 = -5120, and the muted value 255 goes back to -32768. Not every
// percentage survives the round trip: 99 gives -204, which converts back to 100. 0 gives -20480,
// which is not muted.
int16_t radad_levelPercentToQ8(uint8_t percent)
{
    if (percent & 0x80)
        return -32768;
    if (percent > 100)
        return 0;
    return int16_t((int(percent) - 100) * 20480 / 100);
}

void radad_resetChannelState(RadadAdpcmState* state)
{
    state->predictor = 0;
    state->index = 0;
}

// Writes codes only, no trailer: a caller building a block with it must save the state beforehand.
// An inputStride of 2 picks one channel from an interleaved stream. The index is widened before
// multiplying so that long input does not wrap at 32 bits.
void radad_encodeNibblesFloat(RadadAdpcmState* state, const float* input, int inputStride, uint32_t count,
                              uint8_t* codes, int codeStride)
{
    encodeRun(state, count, codes, codeStride,
              [&](uint32_t k) { return fromFloatRounded(input[size_t(k) * inputStride]); });
}

void radad_encodeNibblesFloatAverage(RadadAdpcmState* state, const float* input0, const float* input1,
                                     uint32_t count, uint8_t* codes, int codeStride)
{
    encodeRun(state, count, codes, codeStride, [&](uint32_t k) {
        const double a = input1 ? input0[k] : input0[2 * k];
        const double b = input1 ? input1[k] : input0[2 * k + 1];
        return fromFloatTruncated((a + b) * 0.5);
    });
}

void radad_encodeNibblesInt16(RadadAdpcmState* state, const int16_t* input, int inputStride, uint32_t count,
                              uint8_t* codes, int codeStride)
{
    encodeRun(state, count, codes, codeStride, [&](uint32_t k) { return int(input[size_t(k) * inputStride]); });
}

void radad_encodeNibblesInt16Average(RadadAdpcmState* state, const int16_t* input0, const int16_t* input1,
                                     uint32_t count, uint8_t* codes, int codeStride)
{
    encodeRun(state, count, codes, codeStride, [&](uint32_t k) {
        const int a = input1 ? input0[k] : input0[2 * k];
        const int b = input1 ? input1[k] : input0[2 * k + 1];
        // The shift rounds down, unlike the float path, which cuts towards zero: -1 and -2 average
        // to -2 here.
        return (a + b) >> 1;
    });
}

// The state is used as given, without the index clamp that readState applies, so the caller must
// supply an index of at most 88.
void radad_decodeNibblesFloat(RadadAdpcmState* state, const uint8_t* codes, int codeStride, uint32_t count,
                              float* output, int outputStride)
{
    decodeRun(state, codes, codeStride, count,
              [&](uint32_t k, int16_t p) { output[size_t(k) * outputStride] = toFloat(p); });
}

void radad_decodeNibblesFloatDual(RadadAdpcmState* state, const uint8_t* codes, int codeStride, uint32_t count,
                                  float* output0, float* output1, int outputStride)
{
    decodeRun(state, codes, codeStride, count, [&](uint32_t k, int16_t p) {
        output0[size_t(k) * outputStride] = toFloat(p);
        output1[size_t(k) * outputStride] = toFloat(p);
    });
}

void radad_decodeNibblesInt16(RadadAdpcmState* state, const uint8_t* codes, int codeStride, uint32_t count,
                              int16_t* output, int outputStride)
{
    decodeRun(state, codes, codeStride, count, [&](uint32_t k, int16_t p) { output[size_t(k) * outputStride] = p; });
}

void radad_decodeNibblesInt16Dual(RadadAdpcmState* state, const uint8_t* codes, int codeStride, uint32_t count,
                                  int16_t* output0, int16_t* output1, int outputStride)
{
    decodeRun(state, codes, codeStride, count, [&](uint32_t k, int16_t p) {
        output0[size_t(k) * outputStride] = p;
        output1[size_t(k) * outputStride] = p;
    });
}

uint32_t radad_packFrameFloat(RadadAdpcmState* states, const float* input0, const float* input1, uint32_t count,
                              int mode, uint8_t* output)
{
    return packPlain(states, input0, input1, count, mode, output, [](float x) { return fromFloatRounded(x); });
}

uint32_t radad_packFrameFloatAverage(RadadAdpcmState* states, const float* input0, const float* input1,
                                     uint32_t count, int mode, uint8_t* output)
{
    return packAverage(states, input0, input1, count, mode, output,
                       [](float a, float b) { return fromFloatTruncated((double(a) + b) * 0.5); });
}

uint32_t radad_packFrameInt16(RadadAdpcmState* states, const int16_t* input0, const int16_t* input1, uint32_t count,
                              int mode, uint8_t* output)
{
    return packPlain(states, input0, input1, count, mode, output, [](int16_t s) { return int(s); });
}

uint32_t radad_packFrameInt16Average(RadadAdpcmState* states, const int16_t* input0, const int16_t* input1,
                                     uint32_t count, int mode, uint8_t* output)
{
    return packAverage(states, input0, input1, count, mode, output,
                       [](int16_t a, int16_t b) { return (int(a) + int(b)) >> 1; });
}

uint32_t radad_encodeFrame(RadadAdpcmState* states, const float* input0, const float* input1, uint32_t count,
                           int mode, uint8_t* output)
{
    if (mode == RADAD_MODE_MONO_AVERAGE)
        return radad_packFrameFloatAverage(states, input0, input1, count, mode, output);
    return radad_packFrameFloat(states, input0, input1, count, mode, output);
}

uint32_t radad_encodeFrameInt16(RadadAdpcmState* states, const int16_t* input0, const int16_t* input1,
                                uint32_t count, int mode, uint8_t* output)
{
    if (mode == RADAD_MODE_MONO_AVERAGE)
        return radad_packFrameInt16Average(states, input0, input1, count, mode, output);
    return radad_packFrameInt16(states, input0, input1, count, mode, output);
}

uint32_t radad_unpackFrame(const uint8_t* payload, int mode, uint32_t length, float* output0, float* output1)
{
    return unpack(payload, mode, length, output0, output1, toFloat);
}

uint32_t radad_unpackFrameInt16(const uint8_t* payload, int mode, uint32_t length, int16_t* output0,
                                int16_t* output1)
{
    return unpack(payload, mode, length, output0, output1, toInt16);
}

// The filter keeps the pointers, not copies, so coefficients and state must outlive it. `state`
// needs 2 floats per section and channel: 12 for three stereo sections. Calling this again clears
// the history.
void radad_initFilter(RadadFilter* filter, uint8_t sections, const float* coefficients, float* state, int stereo)
{
    filter->sections = sections;
    filter->coefficients = coefficients;
    filter->state = state;
    filter->stereo = stereo;
    std::memset(state, 0, sizeof(float) * 2 * sections * (stereo ? 2 : 1));
}

void radad_biquadCascade(const float* c, uint8_t sections, const float* input, int inputStride, float* output,
                         int outputStride, uint32_t count, float* state)
{
    const float b0 = c[0], b1 = c[1], b2 = c[2], a1 = c[3], a2 = c[4];
    for (uint32_t n = 0; n < count; ++n) {
        // Each sample passes through all sections before the next one is read, so input and output
        // may be the same buffer with the same stride. With 0 sections the input is copied
        // unchanged.
        float x = input[size_t(n) * inputStride];
        for (uint8_t k = 0; k < sections; ++k) {
            float& z1 = state[2 * k];
            float& z2 = state[2 * k + 1];
            const float y = b0 * x + z1;
            // The order matters: y needs the old z1, and z1 needs the old z2, so z2 is updated
            // last. The values left in `state` carry into the next call, so a stream can be
            // filtered in blocks without a seam.
            z1 = b1 * x - a1 * y + z2;
            z2 = b2 * x - a2 * y;
            x = y;
        }
        output[size_t(n) * outputStride] = x;
    }
}

// Uses the second half of the state whatever the stereo flag says, so the filter must have been
// initialised as stereo. Channel 0 is finished before input1 is read, so output0 must not overlap
// input1.
void radad_filterStereo(RadadFilter* filter, const float* input0, const float* input1, float* output0,
                        float* output1, uint32_t count)
{
    radad_biquadCascade(filter->coefficients, filter->sections, input0, 1, output0, 1, count, filter->state);
    radad_biquadCascade(filter->coefficients, filter->sections, input1, 1, output1, 1, count,
                        filter->state + 2 * filter->sections);
}

void radad_filterInterleaved(RadadFilter* filter, const float* input, float* output, uint32_t count)
{
    if (!filter->stereo) {
        radad_biquadCascade(filter->coefficients, filter->sections, input, 1, output, 1, count, filter->state);
        return;
    }
    // Each pass touches only its own channel's samples, so filtering in place works here too.
    // `count` is in frames: 2 × count floats are read and written.
    radad_biquadCascade(filter->coefficients, filter->sections, input, 2, output, 2, count, filter->state);
    radad_biquadCascade(filter->coefficients, filter->sections, input + 1, 2, output + 1, 2, count,
                        filter->state + 2 * filter->sections);
}
}

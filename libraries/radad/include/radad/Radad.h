#pragma once

#include <cstdint>

// The RaDAd audio packet format of room-dock and peripheral audio: a 16-byte little-endian header
// followed by a payload of 16-bit PCM or IMA ADPCM. Plain routines without global state: every
// record (header, channel states, filter state) belongs to the caller, nothing is allocated and
// nothing is logged.
extern "C" {

// The header as it lies in a packet (the record is the 16 bytes, byte for byte).
#pragma pack(push, 1)
struct RadadHeader {
    uint16_t marker;        // 0xC0BA
    uint8_t version;        // 1
    uint8_t profile;        // 0 .. 5
    uint16_t reserved0;
    uint16_t sequence;
    uint32_t timestamp;     // written as 0 by the codec; the Button's loopback puts its time stamp here
    int16_t level;          // 8.8 fixed-point dB; -32768 muted
    uint16_t payloadLength; // bytes after the header
};

// The coder state of one channel: 3 bytes, as the block trailers carry it.
struct RadadAdpcmState {
    int16_t predictor;
    uint8_t index; // 0 .. 88
};
#pragma pack(pop)

// Low-pass cascade: `sections` identical sections, coefficients b0 b1 b2 a1 a2; the state holds
// two floats per section and channel (channel 1's after channel 0's when stereo).
struct RadadFilter {
    uint8_t sections;
    float* state;
    const float* coefficients;
    int stereo;
};

enum {
    RADAD_OK = 0,
    RADAD_WRONG_VERSION = -1,
    RADAD_WRONG_PROFILE = -2,
    RADAD_WRONG_MARKER = -3,
};

// Block layouts.
enum {
    RADAD_MODE_MONO = 0,         // one channel
    RADAD_MODE_MONO_AVERAGE = 1, // one channel, the average of two inputs
    RADAD_MODE_STEREO = 2,       // two channels, codes alternating byte by byte
    RADAD_MODE_MONO_TO_DUAL = 3, // decode only: one channel written to both outputs
};

enum { RADAD_HEADER_SIZE = 16, RADAD_PROFILE_COUNT = 6, RADAD_PRE_FILTER_SECTIONS = 3 };

// b0, b1, b2, a1, a2 of one section of the pre-filter in front of the ADPCM coder.
extern const float radadPreFilterCoefficients[5];

// --- header and tables -----------------------------------------------------------------------
void radad_initHeader(RadadHeader* header);
// 0 for a marker 0xC0BA, version 1 and a profile of 5 or less; otherwise -3 (marker), -1
// (version) or -2 (profile), checked in that order. Reads nothing else, writes nothing.
int radad_validateHeader(const RadadHeader* header);
// Checks; when valid writes the 16 bytes at *cursor and advances it by 16.
int radad_copyHeader(const RadadHeader* header, uint8_t** cursor);
// Checks; writes the header, then payloadLength bytes of payload; then adds 1 to the sequence.
int radad_writePacket(RadadHeader* header, const uint8_t* payload, uint8_t* output);
// Copies the 16 bytes into the record, points *payload at packet + 16, then checks.
int radad_parseHeader(const uint8_t* packet, RadadHeader* header, const uint8_t** payload);
int radad_getChannelCount(uint8_t profile, uint16_t* count);
int radad_getFrameSamples(uint8_t profile, uint16_t* samples);
int radad_getMaxPacketSize(uint8_t profile, uint32_t* size);
uint16_t radad_getMaxChannelCount(void);
uint32_t radad_getMaxPacketSizeAll(void);
uint16_t radad_getMaxFrameSamplesAll(void);
int radad_getProfileName(uint8_t profile, const char** name);

// The level in 1/256 dB as 0 .. 100: 255 for -32768 (muted), 0 below -20480 (-80 dB), 100 above
// 0, otherwise 100 + level × 100 / 20480 rounded towards zero.
uint8_t radad_levelQ8ToPercent(int16_t level);
// Bit 7 set → -32768 (muted); above 100 → 0; otherwise (percent - 100) × 20480 / 100 truncated.
int16_t radad_levelPercentToQ8(uint8_t percent);

// --- sample coders ---------------------------------------------------------------------------
// Each codes `count` samples of one channel with `state`. Encoders write two codes per byte (the
// earlier in the low four bits) and step `codeStride` bytes after each full byte, except after the
// last sample, where the output moves by exactly 1. Decoders read the same layout.
void radad_resetChannelState(RadadAdpcmState* state);
void radad_encodeNibblesFloat(RadadAdpcmState* state, const float* input, int inputStride, uint32_t count,
                              uint8_t* codes, int codeStride);
// input1 null: pairs of one interleaved stream (input0[2k], input0[2k+1]).
void radad_encodeNibblesFloatAverage(RadadAdpcmState* state, const float* input0, const float* input1,
                                     uint32_t count, uint8_t* codes, int codeStride);
void radad_encodeNibblesInt16(RadadAdpcmState* state, const int16_t* input, int inputStride, uint32_t count,
                              uint8_t* codes, int codeStride);
void radad_encodeNibblesInt16Average(RadadAdpcmState* state, const int16_t* input0, const int16_t* input1,
                                     uint32_t count, uint8_t* codes, int codeStride);
// `count` samples (two per code byte).
void radad_decodeNibblesFloat(RadadAdpcmState* state, const uint8_t* codes, int codeStride, uint32_t count,
                              float* output, int outputStride);
void radad_decodeNibblesFloatDual(RadadAdpcmState* state, const uint8_t* codes, int codeStride, uint32_t count,
                                  float* output0, float* output1, int outputStride);
void radad_decodeNibblesInt16(RadadAdpcmState* state, const uint8_t* codes, int codeStride, uint32_t count,
                              int16_t* output, int outputStride);
void radad_decodeNibblesInt16Dual(RadadAdpcmState* state, const uint8_t* codes, int codeStride, uint32_t count,
                                  int16_t* output0, int16_t* output1, int outputStride);

// --- blocks ----------------------------------------------------------------------------------
// `states` points at two channel states (channel 1 after channel 0); N samples per channel (even).
// Result: payload bytes (N / 2 + 3 mono, N + 6 stereo), 0 for a mode the routine does not handle.
// Stereo with input1 null: input0 is one interleaved stream, which may also be the output (then
// it is coded in growing chunks so that no sample is overwritten before it is read).
uint32_t radad_packFrameFloat(RadadAdpcmState* states, const float* input0, const float* input1, uint32_t count,
                              int mode, uint8_t* output);
uint32_t radad_packFrameFloatAverage(RadadAdpcmState* states, const float* input0, const float* input1,
                                     uint32_t count, int mode, uint8_t* output);
uint32_t radad_packFrameInt16(RadadAdpcmState* states, const int16_t* input0, const int16_t* input1, uint32_t count,
                              int mode, uint8_t* output);
uint32_t radad_packFrameInt16Average(RadadAdpcmState* states, const int16_t* input0, const int16_t* input1,
                                     uint32_t count, int mode, uint8_t* output);
// Mode 1 to the averaging packer, every other mode to the plain one.
uint32_t radad_encodeFrame(RadadAdpcmState* states, const float* input0, const float* input1, uint32_t count,
                           int mode, uint8_t* output);
uint32_t radad_encodeFrameInt16(RadadAdpcmState* states, const int16_t* input0, const int16_t* input1,
                                uint32_t count, int mode, uint8_t* output);
// Modes 0, 2 and 3; output1 null: the two channels interleaved into output0. Result: samples per
// channel, 0 for any other mode or a payload too short for its trailer.
uint32_t radad_unpackFrame(const uint8_t* payload, int mode, uint32_t length, float* output0, float* output1);
uint32_t radad_unpackFrameInt16(const uint8_t* payload, int mode, uint32_t length, int16_t* output0,
                                int16_t* output1);

// --- filter ----------------------------------------------------------------------------------
void radad_initFilter(RadadFilter* filter, uint8_t sections, const float* coefficients, float* state, int stereo);
// Transposed direct form II; state: two floats per section.
void radad_biquadCascade(const float* coefficients, uint8_t sections, const float* input, int inputStride,
                         float* output, int outputStride, uint32_t count, float* state);
void radad_filterStereo(RadadFilter* filter, const float* input0, const float* input1, float* output0,
                        float* output1, uint32_t count);
// One interleaved stereo stream (stereo flag set) or one mono stream; `count` frames.
void radad_filterInterleaved(RadadFilter* filter, const float* input, float* output, uint32_t count);
}

static_assert(sizeof(RadadHeader) == 16, "the RaDAd header is 16 bytes");
static_assert(sizeof(RadadAdpcmState) == 3, "a RaDAd channel state is 3 bytes");

#pragma once

#include <audio/audio.h>

#include <cstdint>
#include <vector>

// The loopback capture's frame conversion: each frame of the endpoint's format becomes a frame of
// `channels` 16-bit little-endian samples (the first channels of the frame). Float samples x
// become trunc(x × 32767 + 0.5), the product in single precision, clamped to the 16-bit range
// (1.0 → 32767, −1.0 → −32766, 1.5 → 32767, −1.5 → −32768; not a number → 0); of integer samples
// the two most significant bytes are kept. Appends to `out` (no allocation once it has room).
void convertFramesTo16Bit(const uint8_t* in, uint32_t frames, const audio::LoopbackFormat& format, int channels,
                          std::vector<int16_t>& out);

// One float sample as the conversion turns it into 16 bits.
int16_t floatSampleTo16Bit(float sample);

#pragma once

// The sample arithmetic shared by the converters. Scale factors are exact powers of two in
// single precision; float to integer clamps first (x >= 1, then x <= -1), then truncates the
// single-precision product toward zero; NaN gives 0. Integer to float rounds the integer to
// single precision, then scales.

#include <cmath>
#include <cstdint>
#include <cstring>

namespace atb::frameworks::wavfile::samples {

constexpr float c_scale15 = 32768.0f;
constexpr float c_scale31 = 2147483648.0f;
constexpr float c_inverse15 = 3.0517578125e-05f;
constexpr float c_inverse31 = 4.656612873077393e-10f;

inline int16_t floatToInt16(float x)
{
    if (x >= 1.0f)
        return 32767;
    if (x <= -1.0f)
        return -32768;
    if (std::isnan(x))
        return 0;
    return int16_t(x * c_scale15);
}

inline int32_t floatToInt32(float x)
{
    if (x >= 1.0f)
        return 2147483647;
    if (x <= -1.0f)
        return int32_t(-2147483647 - 1);
    if (std::isnan(x))
        return 0;
    return int32_t(x * c_scale31);
}

inline float int16ToFloat(int16_t s) { return float(s) * c_inverse15; }
inline float int32ToFloat(int32_t s) { return float(s) * c_inverse31; }

inline int16_t readInt16(const char* p)
{
    const auto* b = reinterpret_cast<const uint8_t*>(p);
    return int16_t(uint16_t(b[0] | (b[1] << 8)));
}
// The 24-bit sample of three bytes in the upper three bytes of a word (value x 256).
inline int32_t readInt24Word(const char* p)
{
    const auto* b = reinterpret_cast<const uint8_t*>(p);
    return int32_t((uint32_t(b[0]) << 8) | (uint32_t(b[1]) << 16) | (uint32_t(b[2]) << 24));
}
inline int32_t readInt32(const char* p)
{
    const auto* b = reinterpret_cast<const uint8_t*>(p);
    return int32_t(uint32_t(b[0]) | (uint32_t(b[1]) << 8) | (uint32_t(b[2]) << 16) | (uint32_t(b[3]) << 24));
}
inline float readFloat(const char* p)
{
    const uint32_t bits = uint32_t(readInt32(p));
    float x;
    std::memcpy(&x, &bits, sizeof x);
    return x;
}

inline void writeInt16(char* p, int16_t s)
{
    p[0] = char(uint16_t(s) & 0xFF);
    p[1] = char(uint16_t(s) >> 8);
}
// The upper three bytes of a word.
inline void writeInt24Word(char* p, int32_t w)
{
    const uint32_t u = uint32_t(w);
    p[0] = char((u >> 8) & 0xFF);
    p[1] = char((u >> 16) & 0xFF);
    p[2] = char(u >> 24);
}
inline void writeFloat(char* p, float x)
{
    uint32_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    for (int i = 0; i < 4; ++i)
        p[i] = char((bits >> (8 * i)) & 0xFF);
}

} // namespace atb::frameworks::wavfile::samples

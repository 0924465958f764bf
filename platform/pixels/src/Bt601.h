#pragma once

#include <cstdint>

namespace pixels::bt601 {

// ITU-R BT.601 studio-range coefficients scaled by 2^16 (see ColorConvert.h); the conversion adds
// the offsets (16, 128) and rounds.
constexpr int32_t YR = 16843, YG = 33030, YB = 6423;
constexpr int32_t UR = -9699, UG = -19071, UB = 28770;
constexpr int32_t VR = 28770, VG = -24117, VB = -4653;

} // namespace pixels::bt601

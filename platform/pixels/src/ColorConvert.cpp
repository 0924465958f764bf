#include "pixels/ColorConvert.h"

#include <cstddef>
#include <cstring>

namespace pixels {
namespace {

// BT.601 studio-range coefficients scaled by 2^16.
constexpr int32_t YR = 16843, YG = 33030, YB = 6423;
constexpr int32_t UR = -9699, UG = -19071, UB = 28770;
constexpr int32_t VR = 28770, VG = -24117, VB = -4653;

inline uint8_t luma(const uint8_t* p)
{
    return static_cast<uint8_t>((YR * p[2] + YG * p[1] + YB * p[0] + (16 << 16) + (1 << 15)) >> 16);
}

// One pair of rows (r1 may equal r0 for an odd last row).
void convertRows(const uint8_t* r0, const uint8_t* r1, int width, uint8_t* y0, uint8_t* y1, bool secondRow,
                 uint8_t* u, uint8_t* v)
{
    const int pairs = width / 2;
    for (int i = 0; i < pairs; ++i) {
        const uint8_t* a = r0 + 8 * i;
        const uint8_t* b = r1 + 8 * i;
        y0[2 * i] = luma(a);
        y0[2 * i + 1] = luma(a + 4);
        if (secondRow) {
            y1[2 * i] = luma(b);
            y1[2 * i + 1] = luma(b + 4);
        }
        const int32_t bs = a[0] + a[4] + b[0] + b[4];
        const int32_t gs = a[1] + a[5] + b[1] + b[5];
        const int32_t rs = a[2] + a[6] + b[2] + b[6];
        u[i] = static_cast<uint8_t>((UR * rs + UG * gs + UB * bs + (128 << 18) + (1 << 17)) >> 18);
        v[i] = static_cast<uint8_t>((VR * rs + VG * gs + VB * bs + (128 << 18) + (1 << 17)) >> 18);
    }
    if (width & 1) {
        const int x = width - 1;
        const uint8_t* a = r0 + 4 * x;
        const uint8_t* b = r1 + 4 * x;
        y0[x] = luma(a);
        if (secondRow)
            y1[x] = luma(b);
        const int32_t bs = 2 * (a[0] + b[0]), gs = 2 * (a[1] + b[1]), rs = 2 * (a[2] + b[2]);
        u[pairs] = static_cast<uint8_t>((UR * rs + UG * gs + UB * bs + (128 << 18) + (1 << 17)) >> 18);
        v[pairs] = static_cast<uint8_t>((VR * rs + VG * gs + VB * bs + (128 << 18) + (1 << 17)) >> 18);
    }
}

} // namespace

bool bgraToI420(const uint8_t* src, int srcStep, int width, int height, uint8_t* y, int yStep, uint8_t* u,
                uint8_t* v, int uvStep)
{
    if (width < 1 || height < 1)
        return false;
    for (int row = 0; row < height; row += 2) {
        const bool second = row + 1 < height;
        const uint8_t* r0 = src + static_cast<ptrdiff_t>(row) * srcStep;
        const uint8_t* r1 = second ? r0 + srcStep : r0;
        uint8_t* y0 = y + static_cast<ptrdiff_t>(row) * yStep;
        convertRows(r0, r1, width, y0, y0 + yStep, second, u + static_cast<ptrdiff_t>(row / 2) * uvStep,
                    v + static_cast<ptrdiff_t>(row / 2) * uvStep);
    }
    return true;
}

void clearBgra(uint8_t* data, int width, int height, int step)
{
    for (int row = 0; row < height; ++row)
        std::memset(data + static_cast<ptrdiff_t>(row) * step, 0, static_cast<size_t>(width) * 4);
}

} // namespace pixels

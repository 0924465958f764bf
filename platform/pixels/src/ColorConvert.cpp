#include "pixels/ColorConvert.h"

#include <cstddef>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define PIXELS_HAVE_AVX2_PATH 1
#endif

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

#ifdef PIXELS_HAVE_AVX2_PATH
#define PIXELS_AVX2 __attribute__((target("avx2")))

PIXELS_AVX2 inline __m256i channelOf(__m256i px, int shift)
{
    return _mm256_and_si256(_mm256_srli_epi32(px, shift), _mm256_set1_epi32(0xFF));
}

PIXELS_AVX2 inline __m256i luma8(__m256i px)
{
    __m256i sum = _mm256_add_epi32(_mm256_mullo_epi32(channelOf(px, 16), _mm256_set1_epi32(YR)),
                                   _mm256_mullo_epi32(channelOf(px, 8), _mm256_set1_epi32(YG)));
    sum = _mm256_add_epi32(sum, _mm256_add_epi32(_mm256_mullo_epi32(channelOf(px, 0), _mm256_set1_epi32(YB)),
                                                 _mm256_set1_epi32((16 << 16) + (1 << 15))));
    return _mm256_srli_epi32(sum, 16);
}

// 16 int32 (a: pixels 0-7, b: 8-15) to 16 bytes.
PIXELS_AVX2 inline void store16(uint8_t* out, __m256i a, __m256i b)
{
    const __m256i words = _mm256_permute4x64_epi64(_mm256_packus_epi32(a, b), 0xD8);
    const __m128i bytes = _mm_packus_epi16(_mm256_castsi256_si128(words), _mm256_extracti128_si256(words, 1));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), bytes);
}

// 8 int32 to 8 bytes.
PIXELS_AVX2 inline void store8(uint8_t* out, __m256i a)
{
    const __m256i words = _mm256_permute4x64_epi64(_mm256_packus_epi32(a, a), 0xD8);
    const __m128i bytes = _mm_packus_epi16(_mm256_castsi256_si128(words), _mm256_castsi256_si128(words));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), bytes);
}

// The 2 x 2 sums of one channel of 16 pixels of two rows, in pixel order (8 sums).
PIXELS_AVX2 inline __m256i blockSums(__m256i a0, __m256i a1, __m256i b0, __m256i b1, int shift)
{
    const __m256i lo = _mm256_add_epi32(channelOf(a0, shift), channelOf(b0, shift));
    const __m256i hi = _mm256_add_epi32(channelOf(a1, shift), channelOf(b1, shift));
    return _mm256_permute4x64_epi64(_mm256_hadd_epi32(lo, hi), 0xD8);
}

PIXELS_AVX2 inline __m256i chroma8(__m256i rs, __m256i gs, __m256i bs, int32_t cr, int32_t cg, int32_t cb)
{
    __m256i sum = _mm256_add_epi32(_mm256_mullo_epi32(rs, _mm256_set1_epi32(cr)),
                                   _mm256_mullo_epi32(gs, _mm256_set1_epi32(cg)));
    sum = _mm256_add_epi32(sum, _mm256_add_epi32(_mm256_mullo_epi32(bs, _mm256_set1_epi32(cb)),
                                                 _mm256_set1_epi32((128 << 18) + (1 << 17))));
    return _mm256_srai_epi32(sum, 18);
}

// The same arithmetic, 16 pixels of a row pair at a time; returns how many leading pixels it did (a
// multiple of 16). Exactly the scalar results: 32-bit products, the same rounding and shifts.
PIXELS_AVX2 int convertRowsAvx2(const uint8_t* r0, const uint8_t* r1, int width, uint8_t* y0, uint8_t* y1,
                                bool secondRow, uint8_t* u, uint8_t* v)
{
    int x = 0;
    for (; x + 16 <= width; x += 16) {
        const __m256i a0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(r0 + 4 * x));
        const __m256i a1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(r0 + 4 * x + 32));
        const __m256i b0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(r1 + 4 * x));
        const __m256i b1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(r1 + 4 * x + 32));
        store16(y0 + x, luma8(a0), luma8(a1));
        if (secondRow)
            store16(y1 + x, luma8(b0), luma8(b1));
        const __m256i bs = blockSums(a0, a1, b0, b1, 0), gs = blockSums(a0, a1, b0, b1, 8),
                      rs = blockSums(a0, a1, b0, b1, 16);
        store8(u + x / 2, chroma8(rs, gs, bs, UR, UG, UB));
        store8(v + x / 2, chroma8(rs, gs, bs, VR, VG, VB));
    }
    return x;
}

bool haveAvx2()
{
    static const bool have = __builtin_cpu_supports("avx2");
    return have;
}
#endif

// One pair of rows, the vector path first where the processor has it.
void convertRowPair(const uint8_t* r0, const uint8_t* r1, int width, uint8_t* y0, uint8_t* y1, bool secondRow,
                    uint8_t* u, uint8_t* v)
{
    int done = 0;
#ifdef PIXELS_HAVE_AVX2_PATH
    if (haveAvx2())
        done = convertRowsAvx2(r0, r1, width, y0, y1, secondRow, u, v);
#endif
    if (done < width)
        convertRows(r0 + 4 * done, r1 + 4 * done, width - done, y0 + done, y1 + done, secondRow, u + done / 2,
                    v + done / 2);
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
        convertRowPair(r0, r1, width, y0, y0 + yStep, second, u + static_cast<ptrdiff_t>(row / 2) * uvStep,
                       v + static_cast<ptrdiff_t>(row / 2) * uvStep);
    }
    return true;
}

bool bgraToI420Padded(const uint8_t* src, int srcStep, int width, int height, int outWidth, int outHeight, uint8_t* y,
                      int yStep, uint8_t* u, uint8_t* v, int uvStep)
{
    if (width < 1 || height < 1 || outWidth < width || outHeight < height)
        return false;
    bgraToI420(src, srcStep, width, height, y, yStep, u, v, uvStep);
    const int chromaWidth = (width + 1) / 2, chromaHeight = (height + 1) / 2;
    const int outChromaWidth = (outWidth + 1) / 2, outChromaHeight = (outHeight + 1) / 2;
    if (outWidth > width) {
        for (int row = 0; row < height; ++row)
            std::memset(y + static_cast<ptrdiff_t>(row) * yStep + width, 16, static_cast<size_t>(outWidth - width));
        for (int row = 0; row < chromaHeight; ++row) {
            std::memset(u + static_cast<ptrdiff_t>(row) * uvStep + chromaWidth, 128,
                        static_cast<size_t>(outChromaWidth - chromaWidth));
            std::memset(v + static_cast<ptrdiff_t>(row) * uvStep + chromaWidth, 128,
                        static_cast<size_t>(outChromaWidth - chromaWidth));
        }
    }
    for (int row = height; row < outHeight; ++row)
        std::memset(y + static_cast<ptrdiff_t>(row) * yStep, 16, static_cast<size_t>(outWidth));
    for (int row = chromaHeight; row < outChromaHeight; ++row) {
        std::memset(u + static_cast<ptrdiff_t>(row) * uvStep, 128, static_cast<size_t>(outChromaWidth));
        std::memset(v + static_cast<ptrdiff_t>(row) * uvStep, 128, static_cast<size_t>(outChromaWidth));
    }
    return true;
}

void clearBgra(uint8_t* data, int width, int height, int step)
{
    for (int row = 0; row < height; ++row)
        std::memset(data + static_cast<ptrdiff_t>(row) * step, 0, static_cast<size_t>(width) * 4);
}

} // namespace pixels

#include "pixels/ColorConvert.h"

#include "Bt601.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define PIXELS_HAVE_AVX2_PATH 1
#endif

namespace pixels {
namespace {

using namespace bt601;

// Byte offsets of red and blue in a source pixel: B, G, R, x (Rgb false) or R, G, B, x.
template <bool Rgb> constexpr int kRed = Rgb ? 0 : 2;
template <bool Rgb> constexpr int kBlue = Rgb ? 2 : 0;

template <bool Rgb> inline uint8_t luma(const uint8_t* p)
{
    return static_cast<uint8_t>((YR * p[kRed<Rgb>] + YG * p[1] + YB * p[kBlue<Rgb>] + (16 << 16) + (1 << 15)) >> 16);
}

// One pair of rows (r1 may equal r0 for an odd last row).
template <bool Rgb>
void convertRows(const uint8_t* r0, const uint8_t* r1, int width, uint8_t* y0, uint8_t* y1, bool secondRow,
                 uint8_t* u, uint8_t* v)
{
    constexpr int R = kRed<Rgb>, B = kBlue<Rgb>;
    const int pairs = width / 2;
    for (int i = 0; i < pairs; ++i) {
        const uint8_t* a = r0 + 8 * i;
        const uint8_t* b = r1 + 8 * i;
        y0[2 * i] = luma<Rgb>(a);
        y0[2 * i + 1] = luma<Rgb>(a + 4);
        if (secondRow) {
            y1[2 * i] = luma<Rgb>(b);
            y1[2 * i + 1] = luma<Rgb>(b + 4);
        }
        const int32_t bs = a[B] + a[B + 4] + b[B] + b[B + 4];
        const int32_t gs = a[1] + a[5] + b[1] + b[5];
        const int32_t rs = a[R] + a[R + 4] + b[R] + b[R + 4];
        u[i] = static_cast<uint8_t>((UR * rs + UG * gs + UB * bs + (128 << 18) + (1 << 17)) >> 18);
        v[i] = static_cast<uint8_t>((VR * rs + VG * gs + VB * bs + (128 << 18) + (1 << 17)) >> 18);
    }
    if (width & 1) {
        const int x = width - 1;
        const uint8_t* a = r0 + 4 * x;
        const uint8_t* b = r1 + 4 * x;
        y0[x] = luma<Rgb>(a);
        if (secondRow)
            y1[x] = luma<Rgb>(b);
        const int32_t bs = 2 * (a[B] + b[B]), gs = 2 * (a[1] + b[1]), rs = 2 * (a[R] + b[R]);
        u[pairs] = static_cast<uint8_t>((UR * rs + UG * gs + UB * bs + (128 << 18) + (1 << 17)) >> 18);
        v[pairs] = static_cast<uint8_t>((VR * rs + VG * gs + VB * bs + (128 << 18) + (1 << 17)) >> 18);
    }
}

#ifdef PIXELS_HAVE_AVX2_PATH
#define PIXELS_AVX2 __attribute__((target("avx2")))

// Each pixel of a 16-byte half as the 16-bit words B, G, R, G (two pixels a half): pixels 0 and 1
// (Low) or 2 and 3 of the half. G twice, so that its coefficient, above what a 16-bit word holds,
// is applied as two halves.
template <bool Rgb, bool Low> PIXELS_AVX2 inline __m256i wordsBgrg(__m256i px)
{
    constexpr char z = char(0x80), p = Low ? 0 : 8; // z: a zero byte
    constexpr char b = char(kBlue<Rgb>), r = char(kRed<Rgb>);
    const __m256i mask = _mm256_setr_epi8(p + b, z, p + 1, z, p + r, z, p + 1, z, p + 4 + b, z, p + 5, z, p + 4 + r, z,
                                          p + 5, z, p + b, z, p + 1, z, p + r, z, p + 1, z, p + 4 + b, z, p + 5, z,
                                          p + 4 + r, z, p + 5, z);
    return _mm256_shuffle_epi8(px, mask);
}

// The luma of 8 pixels, from their words (low: pixels 0, 1 and 4, 5; high: 2, 3 and 6, 7), as int32.
PIXELS_AVX2 inline __m256i luma8(__m256i low, __m256i high)
{
    static_assert(YG % 2 == 0 && YG / 2 < 32768, "G's coefficient is applied as two halves");
    const __m256i coefficients = _mm256_setr_epi16(YB, YG / 2, YR, YG / 2, YB, YG / 2, YR, YG / 2, YB, YG / 2, YR,
                                                   YG / 2, YB, YG / 2, YR, YG / 2);
    const __m256i sums = _mm256_hadd_epi32(_mm256_madd_epi16(low, coefficients), _mm256_madd_epi16(high, coefficients));
    return _mm256_srli_epi32(_mm256_add_epi32(sums, _mm256_set1_epi32((16 << 16) + (1 << 15))), 16);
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

// Each 2 x 2 block's sums (at most 1020 a channel), from its two rows' words, in both 64-bit halves
// of its 128-bit lane.
PIXELS_AVX2 inline __m256i blockWords(__m256i a, __m256i b)
{
    const __m256i columns = _mm256_add_epi16(a, b);
    return _mm256_add_epi16(columns, _mm256_shuffle_epi32(columns, 0x4E));
}

// Cb and Cr of the four 2 x 2 blocks of 8 pixels of two rows, from the rows' words (see luma8):
// int32 Cb0, Cr0, Cb1, Cr1 | Cb2, Cr2, Cb3, Cr3.
PIXELS_AVX2 inline __m256i chroma4(__m256i lowA, __m256i highA, __m256i lowB, __m256i highB)
{
    const __m256i coefficients = _mm256_setr_epi16(UB, UG, UR, 0, VB, VG, VR, 0, UB, UG, UR, 0, VB, VG, VR, 0);
    const __m256i low = _mm256_madd_epi16(blockWords(lowA, lowB), coefficients);
    const __m256i high = _mm256_madd_epi16(blockWords(highA, highB), coefficients);
    return _mm256_srai_epi32(_mm256_add_epi32(_mm256_hadd_epi32(low, high), _mm256_set1_epi32((128 << 18) + (1 << 17))),
                             18);
}

// The same arithmetic, 16 pixels of a row pair at a time; returns how many leading pixels it did (a
// multiple of 16). Exactly the scalar results: 32-bit sums of 16-bit products, the same rounding and
// shifts.
template <bool Rgb>
PIXELS_AVX2 int convertRowsAvx2(const uint8_t* r0, const uint8_t* r1, int width, uint8_t* y0, uint8_t* y1,
                                bool secondRow, uint8_t* u, uint8_t* v)
{
    const __m256i chromaOrder = _mm256_setr_epi32(0, 2, 4, 6, 1, 3, 5, 7);
    int x = 0;
    for (; x + 16 <= width; x += 16) {
        const __m256i a0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(r0 + 4 * x));
        const __m256i a1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(r0 + 4 * x + 32));
        const __m256i b0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(r1 + 4 * x));
        const __m256i b1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(r1 + 4 * x + 32));
        const __m256i a0l = wordsBgrg<Rgb, true>(a0), a0h = wordsBgrg<Rgb, false>(a0);
        const __m256i a1l = wordsBgrg<Rgb, true>(a1), a1h = wordsBgrg<Rgb, false>(a1);
        const __m256i b0l = wordsBgrg<Rgb, true>(b0), b0h = wordsBgrg<Rgb, false>(b0);
        const __m256i b1l = wordsBgrg<Rgb, true>(b1), b1h = wordsBgrg<Rgb, false>(b1);
        store16(y0 + x, luma8(a0l, a0h), luma8(a1l, a1h));
        if (secondRow)
            store16(y1 + x, luma8(b0l, b0h), luma8(b1l, b1h));
        // Cb0-3 then Cr0-3 of each half, then the halves' Cb together and their Cr.
        const __m256i first = _mm256_permutevar8x32_epi32(chroma4(a0l, a0h, b0l, b0h), chromaOrder);
        const __m256i second = _mm256_permutevar8x32_epi32(chroma4(a1l, a1h, b1l, b1h), chromaOrder);
        store8(u + x / 2, _mm256_permute2x128_si256(first, second, 0x20));
        store8(v + x / 2, _mm256_permute2x128_si256(first, second, 0x31));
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
template <bool Rgb>
void convertRowPair(const uint8_t* r0, const uint8_t* r1, int width, uint8_t* y0, uint8_t* y1, bool secondRow,
                    uint8_t* u, uint8_t* v)
{
    int done = 0;
#ifdef PIXELS_HAVE_AVX2_PATH
    if (haveAvx2())
        done = convertRowsAvx2<Rgb>(r0, r1, width, y0, y1, secondRow, u, v);
#endif
    if (done < width)
        convertRows<Rgb>(r0 + 4 * done, r1 + 4 * done, width - done, y0 + done, y1 + done, secondRow, u + done / 2,
                         v + done / 2);
}

template <bool Rgb>
void convertPicture(const uint8_t* src, int srcStep, int width, int height, uint8_t* y, int yStep, uint8_t* u,
                    uint8_t* v, int uvStep)
{
    for (int row = 0; row < height; row += 2) {
        const bool second = row + 1 < height;
        const uint8_t* r0 = src + static_cast<ptrdiff_t>(row) * srcStep;
        const uint8_t* r1 = second ? r0 + srcStep : r0;
        uint8_t* y0 = y + static_cast<ptrdiff_t>(row) * yStep;
        convertRowPair<Rgb>(r0, r1, width, y0, y0 + yStep, second, u + static_cast<ptrdiff_t>(row / 2) * uvStep,
                            v + static_cast<ptrdiff_t>(row / 2) * uvStep);
    }
}

// Black (Y 16, Cb and Cr 128) right of and below a width x height picture in planes of outWidth x
// outHeight.
void blackAround(int width, int height, int outWidth, int outHeight, uint8_t* y, int yStep, uint8_t* u, uint8_t* v,
                 int uvStep)
{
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
}

// A picture fitted into the layout's width x height (see fitInto): each row pair of the frame is
// first put together in the source's own order (the bands black, the picture's pixels by nearest
// pixel) in two rows of scratch, then converted as a picture's rows are.
template <bool Rgb>
void convertFitted(const uint8_t* src, int srcStep, int srcWidth, int srcHeight, uint8_t* dst, const I420Layout& layout)
{
    const Fit fit = fitInto(srcWidth, srcHeight, layout.width, layout.height);
    std::vector<int> columns(static_cast<size_t>(fit.width));
    for (int x = 0; x < fit.width; ++x)
        columns[size_t(x)] = std::min(srcWidth - 1, int(x / fit.scale));
    std::vector<uint32_t> scratch(static_cast<size_t>(layout.width) * 2, 0u);
    const auto fill = [&](int row, uint32_t* out) {
        if (row < fit.top || row >= fit.top + fit.height) {
            std::fill(out, out + layout.width, 0u);
            return;
        }
        const int sy = std::min(srcHeight - 1, int((row - fit.top) / fit.scale));
        const auto* from = reinterpret_cast<const uint32_t*>(src + static_cast<ptrdiff_t>(sy) * srcStep);
        std::fill(out, out + fit.left, 0u);
        for (int x = 0; x < fit.width; ++x)
            out[fit.left + x] = from[columns[size_t(x)]];
        std::fill(out + fit.left + fit.width, out + layout.width, 0u);
    };
    uint32_t* r0 = scratch.data();
    uint32_t* r1 = scratch.data() + layout.width;
    for (int row = 0; row < layout.height; row += 2) {
        const bool second = row + 1 < layout.height;
        fill(row, r0);
        if (second)
            fill(row + 1, r1);
        uint8_t* y0 = layout.y(dst) + static_cast<ptrdiff_t>(row) * layout.yStride;
        convertRowPair<Rgb>(reinterpret_cast<const uint8_t*>(r0), reinterpret_cast<const uint8_t*>(second ? r1 : r0),
                            layout.width, y0, y0 + layout.yStride, second,
                            layout.u(dst) + static_cast<ptrdiff_t>(row / 2) * layout.uvStride,
                            layout.v(dst) + static_cast<ptrdiff_t>(row / 2) * layout.uvStride);
    }
}

} // namespace

bool bgraToI420(const uint8_t* src, int srcStep, int width, int height, uint8_t* y, int yStep, uint8_t* u,
                uint8_t* v, int uvStep)
{
    if (width < 1 || height < 1)
        return false;
    convertPicture<false>(src, srcStep, width, height, y, yStep, u, v, uvStep);
    return true;
}

bool bgraToI420Padded(const uint8_t* src, int srcStep, int width, int height, int outWidth, int outHeight, uint8_t* y,
                      int yStep, uint8_t* u, uint8_t* v, int uvStep)
{
    if (width < 1 || height < 1 || outWidth < width || outHeight < height)
        return false;
    convertPicture<false>(src, srcStep, width, height, y, yStep, u, v, uvStep);
    blackAround(width, height, outWidth, outHeight, y, yStep, u, v, uvStep);
    return true;
}

Fit fitInto(int srcWidth, int srcHeight, int width, int height)
{
    Fit fit;
    if (srcWidth < 1 || srcHeight < 1 || width < 1 || height < 1)
        return fit;
    fit.scale = std::min(double(width) / srcWidth, double(height) / srcHeight);
    fit.width = std::max(1, std::min(width, int(srcWidth * fit.scale + 0.5)));
    fit.height = std::max(1, std::min(height, int(srcHeight * fit.scale + 0.5)));
    fit.left = (width - fit.width) / 2;
    fit.top = (height - fit.height) / 2;
    return fit;
}

bool toI420(const uint8_t* src, int srcStep, int srcWidth, int srcHeight, PixelOrder order, uint8_t* dst,
            const I420Layout& layout)
{
    if (!src || !dst || srcWidth < 1 || srcHeight < 1 || !layout.valid())
        return false;
    const bool rgb = order == PixelOrder::Rgbx;
    if (srcWidth == layout.width && srcHeight == layout.height) {
        if (rgb)
            convertPicture<true>(src, srcStep, srcWidth, srcHeight, layout.y(dst), layout.yStride, layout.u(dst),
                                 layout.v(dst), layout.uvStride);
        else
            convertPicture<false>(src, srcStep, srcWidth, srcHeight, layout.y(dst), layout.yStride, layout.u(dst),
                                  layout.v(dst), layout.uvStride);
    } else if (rgb) {
        convertFitted<true>(src, srcStep, srcWidth, srcHeight, dst, layout);
    } else {
        convertFitted<false>(src, srcStep, srcWidth, srcHeight, dst, layout);
    }
    blackAround(layout.width, layout.height, layout.paddedWidth, layout.paddedHeight, layout.y(dst), layout.yStride,
                layout.u(dst), layout.v(dst), layout.uvStride);
    return true;
}

void i420ToBgrx(const uint8_t* picture, const I420Layout& layout, int x, int y, int width, int height, uint8_t* dst,
                int dstStride)
{
    // The inverse of the studio-range matrix, in 16-bit fixed point:
    //   R = 1.164 (Y - 16) + 1.596 (Cr - 128)
    //   G = 1.164 (Y - 16) - 0.392 (Cb - 128) - 0.813 (Cr - 128)
    //   B = 1.164 (Y - 16) + 2.017 (Cb - 128)
    const auto clamp = [](int32_t value) { return static_cast<uint8_t>(std::min(255, std::max(0, (value + (1 << 15)) >> 16))); };
    for (int row = 0; row < height; ++row) {
        const int py = y + row;
        const uint8_t* yRow = layout.y(picture) + static_cast<ptrdiff_t>(py) * layout.yStride;
        const uint8_t* uRow = layout.u(picture) + static_cast<ptrdiff_t>(py / 2) * layout.uvStride;
        const uint8_t* vRow = layout.v(picture) + static_cast<ptrdiff_t>(py / 2) * layout.uvStride;
        uint8_t* out = dst + static_cast<ptrdiff_t>(row) * dstStride;
        for (int column = 0; column < width; ++column) {
            const int px = x + column;
            const int32_t l = 76284 * (yRow[px] - 16), cb = uRow[px / 2] - 128, cr = vRow[px / 2] - 128;
            out[4 * column] = clamp(l + 132186 * cb);
            out[4 * column + 1] = clamp(l - 25690 * cb - 53281 * cr);
            out[4 * column + 2] = clamp(l + 104595 * cr);
            out[4 * column + 3] = 0xff;
        }
    }
}

void clearBgra(uint8_t* data, int width, int height, int step)
{
    for (int row = 0; row < height; ++row)
        std::memset(data + static_cast<ptrdiff_t>(row) * step, 0, static_cast<size_t>(width) * 4);
}

} // namespace pixels

// NV12 conversion of the GrabKit pixel library: the plain code and its SSE2 / SSSE3 twins, which
// must stay byte-identical to it (same integer formulas, 8 pixels per step).
#include "content_source/grabkit/tolviscale.h"

#include <atomic>
#include <cstddef>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#include <immintrin.h>
#define TOLVISCALE_X86 1
#endif

namespace tolviscale {
namespace {

// Relaxed access is enough because the number guards no other data, and threads that find -1
// together detect the same value.
std::atomic<int> g_variant{-1}; // -1: not determined yet

// The weights add up to 128, so the shift by 7 maps grey onto itself and white to exactly 255
// without clamping.
inline int lumaOf(const uint8_t* p)
{
    return (15 * p[0] + 75 * p[1] + 38 * p[2]) >> 7;
}

// Pixels [from, width) of one row; `even` rows also write chroma. An odd last pixel pairs with itself.
void plainRow(const uint8_t* s, uint8_t* y, uint8_t* uv, int from, int width, bool even)
{
    // `from` must be even, or the pixels would pair up differently from a run that starts at 0.
    for (int x = from; x < width; x += 2) {
        const uint8_t* p0 = s + 4 * x;
        const bool pair = x + 1 < width;
        const uint8_t* p1 = pair ? p0 + 4 : p0;
        const int y0 = lumaOf(p0), y1 = lumaOf(p1);
        y[x] = static_cast<uint8_t>(y0);
        if (pair)
            y[x + 1] = static_cast<uint8_t>(y1);
        if (even) {
            // Each pixel is scaled and shifted before the two are added; summing first would round
            // differently from the vector code. For two pure blue pixels y is 3825 >> 7 = 29, so U
            // is (125 + 125 + 256) >> 1 = 253 and V is (-21 - 21 + 256) >> 1 = 107. The 256
            // becomes the neutral 128 after halving.
            uv[x] = static_cast<uint8_t>((((p0[0] - y0) * 71 >> 7) + ((p1[0] - y1) * 71 >> 7) + 256) >> 1);
            // Written even when the last pixel has no partner, so a chroma row takes the width
            // rounded up to even: 6 bytes for 5 pixels.
            uv[x + 1] = static_cast<uint8_t>((((p0[2] - y0) * 91 >> 7) + ((p1[2] - y1) * 91 >> 7) + 256) >> 1);
        }
    }
}

// The number of pixels the 8-wide loops may take: 16 for 16, 8 for 13, 0 for 7. Their 32-byte
// loads thus stay inside the row, and plainRow() finishes the remaining 1 to 7 pixels from an even
// position.
int simdWidth(int width)
{
    return width % 8 == 0 ? width : (width - 1) / 8 * 8;
}

#ifdef TOLVISCALE_X86

// Shared tail of both variants: Y, B and R of 8 pixels as 16-bit lanes -> stores.
__attribute__((target("sse2"))) inline void storeBlock(__m128i y16, __m128i b16, __m128i r16, uint8_t* y,
                                                         uint8_t* uv, bool even)
{
    _mm_storel_epi64(reinterpret_cast<__m128i*>(y), _mm_packus_epi16(y16, y16));
    if (!even)
        return;
    const __m128i ones = _mm_set1_epi16(1);
    const __m128i c256 = _mm_set1_epi32(256);
    // 16-bit lanes suffice: the largest differences, about 226 for blue and 180 for red, give
    // products near 16400. The arithmetic shift rounds negative values down as the plain code
    // does.
    const __m128i tb = _mm_srai_epi16(_mm_mullo_epi16(_mm_sub_epi16(b16, y16), _mm_set1_epi16(71)), 7);
    const __m128i tr = _mm_srai_epi16(_mm_mullo_epi16(_mm_sub_epi16(r16, y16), _mm_set1_epi16(91)), 7);
    // Multiplying by ones and adding neighbours sums each pixel pair into one 32-bit lane, giving
    // four U and four V values.
    const __m128i u = _mm_srai_epi32(_mm_add_epi32(_mm_madd_epi16(tb, ones), c256), 1);
    const __m128i v = _mm_srai_epi32(_mm_add_epi32(_mm_madd_epi16(tr, ones), c256), 1);
    // Interleaves the lanes as U0 V0 U1 V1 and so on, the byte order of the NV12 chroma plane.
    const __m128i uv16 = _mm_packs_epi32(_mm_unpacklo_epi32(u, v), _mm_unpackhi_epi32(u, v));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(uv), _mm_packus_epi16(uv16, uv16));
}

// Takes one byte of each of eight pixels, four from a and four from b, in order. Shift 0 selects
// blue and shift 16 red, as x86 loads the first byte into the lowest bits.
__attribute__((target("sse2"))) inline __m128i channel16(__m128i a, __m128i b, int shift)
{
    const __m128i mask = _mm_set1_epi32(0xFF);
    const __m128i ca = _mm_and_si128(_mm_srli_epi32(a, shift), mask);
    const __m128i cb = _mm_and_si128(_mm_srli_epi32(b, shift), mask);
    return _mm_packs_epi32(ca, cb);
}

__attribute__((target("sse2"))) void sse2Row(const uint8_t* s, uint8_t* y, uint8_t* uv, int width, bool even)
{
    const int n = simdWidth(width);
    const __m128i zero = _mm_setzero_si128();
    // The zero weight keeps the fourth byte of a pixel out of the luma.
    const __m128i coef = _mm_setr_epi16(15, 75, 38, 0, 15, 75, 38, 0);
    for (int x = 0; x < n; x += 8) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 4 * x));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 4 * x + 16));
        __m128i m[4] = {_mm_madd_epi16(_mm_unpacklo_epi8(a, zero), coef), _mm_madd_epi16(_mm_unpackhi_epi8(a, zero), coef),
                        _mm_madd_epi16(_mm_unpacklo_epi8(b, zero), coef), _mm_madd_epi16(_mm_unpackhi_epi8(b, zero), coef)};
        // Pairwise sums of 32-bit lanes: lanes 0 and 2 of m + swapped(m) hold the two pixels.
        for (auto& v : m)
            v = _mm_add_epi32(v, _mm_shuffle_epi32(v, _MM_SHUFFLE(2, 3, 0, 1)));
        // Picks lanes 0 and 2 of both inputs, which are the four luma sums in pixel order. The
        // casts to float only relabel the bits; nothing is converted.
        const __m128i s03 = _mm_castps_si128(
            _mm_shuffle_ps(_mm_castsi128_ps(m[0]), _mm_castsi128_ps(m[1]), _MM_SHUFFLE(2, 0, 2, 0)));
        const __m128i s47 = _mm_castps_si128(
            _mm_shuffle_ps(_mm_castsi128_ps(m[2]), _mm_castsi128_ps(m[3]), _MM_SHUFFLE(2, 0, 2, 0)));
        const __m128i y16 = _mm_packs_epi32(_mm_srai_epi32(s03, 7), _mm_srai_epi32(s47, 7));
        storeBlock(y16, channel16(a, b, 0), channel16(a, b, 16), y + x, uv + x, even);
    }
    plainRow(s, y, uv, n, width, even);
}

__attribute__((target("ssse3"))) void ssse3Row(const uint8_t* s, uint8_t* y, uint8_t* uv, int width, bool even)
{
    const int n = simdWidth(width);
    const __m128i coef = _mm_setr_epi16(15, 75, 38, 0, 15, 75, 38, 0);
    // Byte shuffles: pixel bytes to 16-bit lanes (B G R A of two pixels), and one channel of four pixels.
    const __m128i lo = _mm_setr_epi8(0, -1, 1, -1, 2, -1, 3, -1, 4, -1, 5, -1, 6, -1, 7, -1);
    const __m128i hi = _mm_setr_epi8(8, -1, 9, -1, 10, -1, 11, -1, 12, -1, 13, -1, 14, -1, 15, -1);
    const __m128i blue = _mm_setr_epi8(0, -1, 4, -1, 8, -1, 12, -1, -1, -1, -1, -1, -1, -1, -1, -1);
    const __m128i red = _mm_setr_epi8(2, -1, 6, -1, 10, -1, 14, -1, -1, -1, -1, -1, -1, -1, -1, -1);
    for (int x = 0; x < n; x += 8) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 4 * x));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 4 * x + 16));
        // The horizontal add joins 15 B + 75 G with 38 R for each pixel and leaves four sums in
        // order, replacing the swap, add and pick of sse2Row().
        const __m128i s03 = _mm_hadd_epi32(_mm_madd_epi16(_mm_shuffle_epi8(a, lo), coef),
                                           _mm_madd_epi16(_mm_shuffle_epi8(a, hi), coef));
        const __m128i s47 = _mm_hadd_epi32(_mm_madd_epi16(_mm_shuffle_epi8(b, lo), coef),
                                           _mm_madd_epi16(_mm_shuffle_epi8(b, hi), coef));
        const __m128i y16 = _mm_packs_epi32(_mm_srai_epi32(s03, 7), _mm_srai_epi32(s47, 7));
        const __m128i b16 = _mm_unpacklo_epi64(_mm_shuffle_epi8(a, blue), _mm_shuffle_epi8(b, blue));
        const __m128i r16 = _mm_unpacklo_epi64(_mm_shuffle_epi8(a, red), _mm_shuffle_epi8(b, red));
        storeBlock(y16, b16, r16, y + x, uv + x, even);
    }
    plainRow(s, y, uv, n, width, even);
}

int detect()
{
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx))
        return 0;
    // CPUID leaf 1 reports SSSE3 in ECX bit 9 and SSE2 in EDX bit 26; the better variant is tested
    // first.
    if (ecx & (1u << 9))
        return 2;
    if (edx & (1u << 26))
        return 1;
    return 0;
}
#else
int detect()
{
    return 0;
}
#endif

} // namespace

int nv12Variant()
{
    int v = g_variant.load(std::memory_order_relaxed);
    if (v < 0) {
        v = detect();
        g_variant.store(v, std::memory_order_relaxed);
    }
    return v;
}

void forceNv12Variant(int variant)
{
    const int best = detect();
    // A request above the processor's ability is lowered to the best it has: 2 becomes 1 where
    // only SSE2 exists. rgb32ToNv12() relies on this, as it runs the chosen variant without
    // another check.
    g_variant.store(variant < 0 || variant > best ? best : variant, std::memory_order_relaxed);
}

int rgb32ToNv12(const uint8_t* src, uint8_t* luma, uint8_t* chroma, int width, int height, int pitch)
{
    // Read once, so a whole picture is converted by a single variant even if another is forced
    // meanwhile.
    const int variant = nv12Variant();
    for (int row = 0; row < height; ++row) {
        const uint8_t* s = src + static_cast<ptrdiff_t>(row) * width * 4;
        uint8_t* y = luma + static_cast<ptrdiff_t>(row) * pitch;
        // Rows 0 and 1 map to chroma row 0, but only the even one writes it. An odd height still
        // needs a chroma row for its last line: 5 rows fill 3.
        uint8_t* uv = chroma + static_cast<ptrdiff_t>(row / 2) * pitch;
        const bool even = (row & 1) == 0;
#ifdef TOLVISCALE_X86
        if (variant == 2) {
            ssse3Row(s, y, uv, width, even);
            continue;
        }
        if (variant == 1) {
            sse2Row(s, y, uv, width, even);
            continue;
        }
#else
        (void)variant;
#endif
        plainRow(s, y, uv, 0, width, even);
    }
    return 0;
}

} // namespace tolviscale

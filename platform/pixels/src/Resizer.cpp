/*
 * Resizes 8-bit images of 1, 3 or 4 channels with a separable filter in fixed point. prepare
 * builds, for each output column and row, a list of source indices and weights; run then makes
 * each output row by blending source rows into one scratch row and filtering that row
 * horizontally. Four-channel images with two taps on both axes take a 16-bit route with SSE2 where
 * available. prepare must succeed before run, and may then serve many images of the same sizes.
 * The scratch rows belong to the Resizer, so one object cannot run twice at the same time.
 */
#include "pixels/Resizer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pixels {
namespace {

// The shifts further down depend on this: the vertical pass drops 7 of the 14 bits, and the
// horizontal one adds 14 to the 7 left and drops all 21. So 255 becomes 255 * 16384 >> 7 = 32640,
// then 32640 * 16384 >> 21 = 255. kOne also has to fit a signed 16-bit word for the SSE2
// multiply-adds.
constexpr int kWeightBits = 14;
constexpr int32_t kOne = 1 << kWeightBits;
constexpr double kPi = 3.14159265358979323846;

// Falls smoothly from 1 at t = 0 to 0 at |t| = 1 and is never negative, so of the four cubic taps
// only the middle two can carry weight. Halfway between two pixels each gets 0.5.
double cubicBC00(double t)
{
    t = std::fabs(t);
    return t < 1.0 ? (2.0 * t - 3.0) * t * t + 1.0 : 0.0;
}

double sinc(double t)
{
    // The formula would be 0 / 0 at t = 0; its limit there is 1.
    if (std::fabs(t) < 1e-9)
        return 1.0;
    return std::sin(kPi * t) / (kPi * t);
}

// Negative for |t| between 1 and 2, so results can overshoot the byte range and are clamped in
// toByte.
double lanczos2(double t)
{
    return std::fabs(t) < 2.0 ? sinc(t) * sinc(t / 2.0) : 0.0;
}

// Turns real weights into fixed point that sums to exactly kOne (the rest goes to the largest tap).
void quantise(const std::vector<double>& w, int32_t* out)
{
    double sum = 0.0;
    for (double v : w)
        sum += v;
    // Avoids a division by zero; kOne then goes whole to the first tap.
    if (sum == 0.0)
        sum = 1.0;
    int32_t total = 0;
    size_t largest = 0;
    for (size_t k = 0; k < w.size(); ++k) {
        out[k] = static_cast<int32_t>(std::lround(w[k] / sum * kOne));
        total += out[k];
        if (std::fabs(w[k]) > std::fabs(w[largest]))
            largest = k;
    }
    // Without this a flat area could change its value. Three equal weights round to 5461 each,
    // 16383 in all, and the first becomes 5462.
    out[largest] += kOne - total;
}

// Taps beyond an edge repeat the border pixel.
int clampIndex(int i, int size)
{
    return i < 0 ? 0 : (i >= size ? size - 1 : i);
}

Resizer::Axis buildAxis(int src, int dst, ResizeMode mode)
{
    Resizer::Axis axis;
    const double scale = static_cast<double>(src) / dst;
    // When enlarging, the box would be narrower than a source pixel, so neighbours are blended
    // instead. Each axis decides this for itself.
    if (mode == ResizeMode::SuperSampling && dst > src)
        mode = ResizeMode::Linear;

    switch (mode) {
    case ResizeMode::Nearest: axis.taps = 1; break;
    case ResizeMode::Linear: axis.taps = 2; break;
    case ResizeMode::Cubic:
    case ResizeMode::Lanczos: axis.taps = 4; break;
    // A box of this length can straddle one pixel more than its rounded-up size; taps it does not
    // reach get weight 0.
    case ResizeMode::SuperSampling: axis.taps = static_cast<int>(std::ceil(scale)) + 1; break;
    }
    axis.indices.resize(static_cast<size_t>(dst) * axis.taps);
    axis.weights.resize(static_cast<size_t>(dst) * axis.taps);
    std::vector<double> w(axis.taps);

    for (int i = 0; i < dst; ++i) {
        int* idx = &axis.indices[static_cast<size_t>(i) * axis.taps];
        int32_t* wt = &axis.weights[static_cast<size_t>(i) * axis.taps];
        // One tap at the pixel under the output pixel's centre: going from 4 to 2 picks pixels 1
        // and 3.
        if (mode == ResizeMode::Nearest) {
            // Integer form of floor((i + 0.5) * scale) so that exact ratios never round the wrong way.
            idx[0] = clampIndex(static_cast<int>((2LL * i + 1) * src / (2LL * dst)), src);
            wt[0] = kOne;
            continue;
        }
        if (mode == ResizeMode::SuperSampling) {
            // Each weight is the length of source pixel that the output pixel's box covers. From 5
            // to 2, output 1 spans 2.5 to 5: overlaps 0.5, 1, 1, 0 on pixels 2, 3, 4 and a clamped
            // 4, which quantise turns into 3277, 6553, 6554, 0.
            const double left = i * scale, right = (i + 1) * scale;
            const int first = static_cast<int>(std::floor(left));
            for (int k = 0; k < axis.taps; ++k) {
                const double a = std::max(left, static_cast<double>(first + k));
                const double b = std::min(right, static_cast<double>(first + k + 1));
                w[k] = b > a ? b - a : 0.0;
                idx[k] = clampIndex(first + k, src);
            }
            quantise(w, wt);
            continue;
        }
        // Lines up pixel centres, not corners. From 4 to 8, output 1 lies at 0.25 and takes 0.75
        // of pixel 0 and 0.25 of pixel 1. Output 0 lies at -0.25, which needs floor and not
        // truncation to give x0 = -1; both its taps clamp to pixel 0.
        const double x = (i + 0.5) * scale - 0.5;
        const int x0 = static_cast<int>(std::floor(x));
        const double f = x - x0;
        if (mode == ResizeMode::Linear) {
            w[0] = 1.0 - f;
            w[1] = f;
            idx[0] = clampIndex(x0, src);
            idx[1] = clampIndex(x0 + 1, src);
        } else {
            for (int k = 0; k < 4; ++k) {
                // Distance from the sampling point to tap k, which sits at x0 - 1 + k: f + 1, f, f
                // - 1, f - 2.
                const double t = f - (k - 1);
                w[k] = mode == ResizeMode::Cubic ? cubicBC00(t) : lanczos2(t);
                idx[k] = clampIndex(x0 - 1 + k, src);
            }
        }
        quantise(w, wt);
    }
    return axis;
}

template <int Taps>
void verticalPass(const uint8_t* const* rows, const int32_t* w, int count, int32_t* out)
{
    for (int j = 0; j < count; ++j) {
        int32_t acc = 0;
        for (int k = 0; k < Taps; ++k)
            acc += rows[k][j] * w[k];
        // Rounds but does not clamp: values may lie below 0 or above 255 << 7 here, and the
        // horizontal pass can still bring them back into range.
        out[j] = (acc + 64) >> 7;
    }
}

// Adds up one source row after another, with out as the accumulator, for tap counts without a
// fixed version. The sums, and so the results, equal those of verticalPass.
void verticalPassAny(const uint8_t* const* rows, const int32_t* w, int taps, int count, int32_t* out)
{
    for (int j = 0; j < count; ++j)
        out[j] = 0;
    for (int k = 0; k < taps; ++k) {
        const uint8_t* r = rows[k];
        const int32_t wk = w[k];
        for (int j = 0; j < count; ++j)
            out[j] += r[j] * wk;
    }
    for (int j = 0; j < count; ++j)
        out[j] = (out[j] + 64) >> 7;
}

// Adding half of 1 << 21 rounds to nearest before the 21 fractional bits are dropped.
inline uint8_t toByte(int32_t acc)
{
    const int32_t v = (acc + (1 << 20)) >> 21;
    return static_cast<uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v));
}

// Taps 0 stands for a count known only at run time, read from the axis. The tables hold pixel
// indices, hence the factor C to reach samples.
template <int C, int Taps>
void horizontalPass(const int32_t* row, const Resizer::Axis& ax, int dstWidth, uint8_t* out)
{
    const int* idx = ax.indices.data();
    const int32_t* wt = ax.weights.data();
    const int taps = Taps > 0 ? Taps : ax.taps;
    for (int x = 0; x < dstWidth; ++x, idx += taps, wt += taps) {
        int32_t acc[C] = {};
        for (int k = 0; k < taps; ++k) {
            const int32_t* p = row + idx[k] * C;
            for (int c = 0; c < C; ++c)
                acc[c] += p[c] * wt[k];
        }
        for (int c = 0; c < C; ++c)
            out[x * C + c] = toByte(acc[c]);
    }
}

template <int C>
void horizontal(const int32_t* row, const Resizer::Axis& ax, int dstWidth, uint8_t* out)
{
    switch (ax.taps) {
    case 1: horizontalPass<C, 1>(row, ax, dstWidth, out); break;
    case 2: horizontalPass<C, 2>(row, ax, dstWidth, out); break;
    case 4: horizontalPass<C, 4>(row, ax, dstWidth, out); break;
    default: horizontalPass<C, 0>(row, ax, dstWidth, out); break;
    }
}

// The two-tap path of 4-channel pictures (linear, and super-sampling where it grows) with the same
// arithmetic as the general one: the vertically filtered row holds 7 fractional bits and at most
// 255 << 7, so it fits 16 bits, and each output channel is one multiply-add of two 16-bit products.
bool nonNegative(const Resizer::Axis& axis)
{
    // The weights are joined with a plain OR, so a negative first weight would overwrite the
    // second one's half.
    return std::all_of(axis.weights.begin(), axis.weights.end(), [](int32_t w) { return w >= 0 && w <= kOne; });
}

void verticalPair16(const uint8_t* r0, const uint8_t* r1, int32_t w0, int32_t w1, int count, int16_t* out)
{
    int j = 0;
#if defined(__SSE2__)
    // Both rows' bytes side by side as 16-bit pairs, one multiply-add with the pair of weights.
    const __m128i weights = _mm_set1_epi32(static_cast<int32_t>((static_cast<uint32_t>(w1) << 16) | static_cast<uint32_t>(w0)));
    const __m128i round = _mm_set1_epi32(64);
    const __m128i zero = _mm_setzero_si128();
    for (; j + 16 <= count; j += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r0 + j));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r1 + j));
        const __m128i lo = _mm_unpacklo_epi8(a, b); // a0 b0 a1 b1 ... as bytes
        const __m128i hi = _mm_unpackhi_epi8(a, b);
        // Interleaving with zero widens the bytes to 16-bit words, so each 32-bit sum is a * w0 +
        // b * w1.
        const __m128i s0 = _mm_madd_epi16(_mm_unpacklo_epi8(lo, zero), weights);
        const __m128i s1 = _mm_madd_epi16(_mm_unpackhi_epi8(lo, zero), weights);
        const __m128i s2 = _mm_madd_epi16(_mm_unpacklo_epi8(hi, zero), weights);
        const __m128i s3 = _mm_madd_epi16(_mm_unpackhi_epi8(hi, zero), weights);
        const __m128i v0 = _mm_packs_epi32(_mm_srai_epi32(_mm_add_epi32(s0, round), 7), _mm_srai_epi32(_mm_add_epi32(s1, round), 7));
        const __m128i v1 = _mm_packs_epi32(_mm_srai_epi32(_mm_add_epi32(s2, round), 7), _mm_srai_epi32(_mm_add_epi32(s3, round), 7));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + j), v0);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + j + 8), v1);
    }
#endif
    // Finishes what is left after the blocks of 16, or does the whole row without SSE2, with the
    // same rounding.
    for (; j < count; ++j)
        out[j] = static_cast<int16_t>((r0[j] * w0 + r1[j] * w1 + 64) >> 7);
}

// `pairs` holds per output pixel the two taps' pixel indices and their weights packed as two
// 16-bit halves (the first tap's in the low half).
void horizontalPair16(const int16_t* row, const int* idx, const int32_t* wt, const int32_t* pairs, int dstWidth,
                      uint8_t* out)
{
    int x = 0;
#if defined(__SSE2__)
    const __m128i round = _mm_set1_epi32(1 << 20);
    for (; x + 2 <= dstWidth; x += 2) {
        const int* i = idx + x * 2;
        // Loads 8 bytes, exactly one pixel of four 16-bit samples, so the last pixel of the row is
        // not read past.
        const __m128i a0 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + i[0] * 4));
        const __m128i b0 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + i[1] * 4));
        const __m128i a1 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + i[2] * 4));
        const __m128i b1 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + i[3] * 4));
        const __m128i w0 = _mm_set1_epi32(pairs[x]);
        const __m128i w1 = _mm_set1_epi32(pairs[x + 1]);
        const __m128i s0 = _mm_srai_epi32(_mm_add_epi32(_mm_madd_epi16(_mm_unpacklo_epi16(a0, b0), w0), round), 21);
        const __m128i s1 = _mm_srai_epi32(_mm_add_epi32(_mm_madd_epi16(_mm_unpacklo_epi16(a1, b1), w1), round), 21);
        // The unsigned saturation does the clamping that toByte does in the loop below.
        const __m128i packed = _mm_packus_epi16(_mm_packs_epi32(s0, s1), _mm_setzero_si128());
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + x * 4), packed);
    }
#endif
    (void)pairs;
    for (; x < dstWidth; ++x) {
        const int16_t* p0 = row + idx[x * 2] * 4;
        const int16_t* p1 = row + idx[x * 2 + 1] * 4;
        for (int c = 0; c < 4; ++c)
            out[x * 4 + c] = toByte(p0[c] * wt[x * 2] + p1[c] * wt[x * 2 + 1]);
    }
}

} // namespace

bool Resizer::prepare(int srcWidth, int srcHeight, int dstWidth, int dstHeight, int channels, ResizeMode mode)
{
    // Stays 0 on each rejected call and gets its value only once the tables are complete, so a
    // failed prepare does not leave the old channel count behind.
    m_channels = 0;
    if (srcWidth < 1 || srcHeight < 1 || dstWidth < 1 || dstHeight < 1 || (channels != 1 && channels != 3 && channels != 4))
        return false;
    // buildAxis has no case for other values and would not set the number of taps, so they are
    // refused here.
    switch (mode) {
    case ResizeMode::Nearest:
    case ResizeMode::Linear:
    case ResizeMode::Cubic:
    case ResizeMode::SuperSampling:
    case ResizeMode::Lanczos: break;
    default: return false;
    }
    m_srcWidth = srcWidth;
    m_srcHeight = srcHeight;
    m_dstWidth = dstWidth;
    m_dstHeight = dstHeight;
    m_mode = mode;
    m_x = buildAxis(srcWidth, dstWidth, mode);
    m_y = buildAxis(srcHeight, dstHeight, mode);
    m_row.assign(static_cast<size_t>(srcWidth) * channels, 0);
    // Both axes must have two taps, since the pair functions read exactly two indices and weights
    // per output pixel or row. Enlarging one side and halving the other by super-sampling gives 2
    // and 3 taps and takes the general route.
    m_pairs = channels == 4 && m_x.taps == 2 && m_y.taps == 2 && nonNegative(m_x) && nonNegative(m_y);
    m_row16.assign(m_pairs ? static_cast<size_t>(srcWidth) * channels : 0, 0);
    m_xPairs.clear();
    for (int x = 0; m_pairs && x < dstWidth; ++x)
        m_xPairs.push_back(static_cast<int32_t>((static_cast<uint32_t>(m_x.weights[x * 2 + 1]) << 16)
                                                | static_cast<uint32_t>(m_x.weights[x * 2])));
    m_channels = channels;
    return true;
}

// src and dst must not overlap: a source row may be read again for later output rows, after
// earlier ones are written.
void Resizer::run(const uint8_t* src, int srcStep, uint8_t* dst, int dstStep)
{
    if (!isPrepared())
        return;
    const int count = m_srcWidth * m_channels;
    if (m_pairs) {
        for (int y = 0; y < m_dstHeight; ++y) {
            const int* idx = &m_y.indices[static_cast<size_t>(y) * 2];
            const int32_t* wt = &m_y.weights[static_cast<size_t>(y) * 2];
            verticalPair16(src + static_cast<ptrdiff_t>(idx[0]) * srcStep, src + static_cast<ptrdiff_t>(idx[1]) * srcStep,
                           wt[0], wt[1], count, m_row16.data());
            horizontalPair16(m_row16.data(), m_x.indices.data(), m_x.weights.data(), m_xPairs.data(), m_dstWidth,
                             dst + static_cast<ptrdiff_t>(y) * dstStep);
        }
        return;
    }
    std::vector<const uint8_t*> rows(m_y.taps);
    for (int y = 0; y < m_dstHeight; ++y) {
        const int* idx = &m_y.indices[static_cast<size_t>(y) * m_y.taps];
        const int32_t* wt = &m_y.weights[static_cast<size_t>(y) * m_y.taps];
        // Near the top and bottom edges several entries may point at the same row, because the
        // indices are clamped.
        for (int k = 0; k < m_y.taps; ++k)
            rows[k] = src + static_cast<ptrdiff_t>(idx[k]) * srcStep;
        switch (m_y.taps) {
        case 1: verticalPass<1>(rows.data(), wt, count, m_row.data()); break;
        case 2: verticalPass<2>(rows.data(), wt, count, m_row.data()); break;
        case 4: verticalPass<4>(rows.data(), wt, count, m_row.data()); break;
        default: verticalPassAny(rows.data(), wt, m_y.taps, count, m_row.data()); break;
        }
        uint8_t* out = dst + static_cast<ptrdiff_t>(y) * dstStep;
        if (m_channels == 4)
            horizontal<4>(m_row.data(), m_x, m_dstWidth, out);
        else if (m_channels == 3)
            horizontal<3>(m_row.data(), m_x, m_dstWidth, out);
        else
            horizontal<1>(m_row.data(), m_x, m_dstWidth, out);
    }
}

// Builds the tables anew on each call; for a series of images of the same sizes, a kept Resizer
// does that work once.
bool resize(const uint8_t* src, int srcWidth, int srcHeight, int srcStep, uint8_t* dst, int dstWidth,
            int dstHeight, int dstStep, int channels, ResizeMode mode)
{
    Resizer r;
    if (!r.prepare(srcWidth, srcHeight, dstWidth, dstHeight, channels, mode))
        return false;
    r.run(src, srcStep, dst, dstStep);
    return true;
}

} // namespace pixels

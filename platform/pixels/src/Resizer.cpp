#include "pixels/Resizer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace pixels {
namespace {

constexpr int kWeightBits = 14;
constexpr int32_t kOne = 1 << kWeightBits;
constexpr double kPi = 3.14159265358979323846;

double cubicBC00(double t)
{
    t = std::fabs(t);
    return t < 1.0 ? (2.0 * t - 3.0) * t * t + 1.0 : 0.0;
}

double sinc(double t)
{
    if (std::fabs(t) < 1e-9)
        return 1.0;
    return std::sin(kPi * t) / (kPi * t);
}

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
    out[largest] += kOne - total;
}

int clampIndex(int i, int size)
{
    return i < 0 ? 0 : (i >= size ? size - 1 : i);
}

Resizer::Axis buildAxis(int src, int dst, ResizeMode mode)
{
    Resizer::Axis axis;
    const double scale = static_cast<double>(src) / dst;
    if (mode == ResizeMode::SuperSampling && dst > src)
        mode = ResizeMode::Linear;

    switch (mode) {
    case ResizeMode::Nearest: axis.taps = 1; break;
    case ResizeMode::Linear: axis.taps = 2; break;
    case ResizeMode::Cubic:
    case ResizeMode::Lanczos: axis.taps = 4; break;
    case ResizeMode::SuperSampling: axis.taps = static_cast<int>(std::ceil(scale)) + 1; break;
    }
    axis.indices.resize(static_cast<size_t>(dst) * axis.taps);
    axis.weights.resize(static_cast<size_t>(dst) * axis.taps);
    std::vector<double> w(axis.taps);

    for (int i = 0; i < dst; ++i) {
        int* idx = &axis.indices[static_cast<size_t>(i) * axis.taps];
        int32_t* wt = &axis.weights[static_cast<size_t>(i) * axis.taps];
        if (mode == ResizeMode::Nearest) {
            // Integer form of floor((i + 0.5) * scale) so that exact ratios never round the wrong way.
            idx[0] = clampIndex(static_cast<int>((2LL * i + 1) * src / (2LL * dst)), src);
            wt[0] = kOne;
            continue;
        }
        if (mode == ResizeMode::SuperSampling) {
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
        out[j] = (acc + 64) >> 7;
    }
}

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

inline uint8_t toByte(int32_t acc)
{
    const int32_t v = (acc + (1 << 20)) >> 21;
    return static_cast<uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v));
}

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

} // namespace

bool Resizer::prepare(int srcWidth, int srcHeight, int dstWidth, int dstHeight, int channels, ResizeMode mode)
{
    m_channels = 0;
    if (srcWidth < 1 || srcHeight < 1 || dstWidth < 1 || dstHeight < 1 || (channels != 3 && channels != 4))
        return false;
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
    m_channels = channels;
    return true;
}

void Resizer::run(const uint8_t* src, int srcStep, uint8_t* dst, int dstStep)
{
    if (!isPrepared())
        return;
    const int count = m_srcWidth * m_channels;
    std::vector<const uint8_t*> rows(m_y.taps);
    for (int y = 0; y < m_dstHeight; ++y) {
        const int* idx = &m_y.indices[static_cast<size_t>(y) * m_y.taps];
        const int32_t* wt = &m_y.weights[static_cast<size_t>(y) * m_y.taps];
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
        else
            horizontal<3>(m_row.data(), m_x, m_dstWidth, out);
    }
}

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

#pragma once

// Measurements of test signals: a least-squares sine fit at a known frequency and the frequency
// at which a signal is strongest.

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstddef>
#include <vector>

namespace atb_test {

struct SineFit {
    double amplitude = 0;   // of the fitted sine
    double residualRms = 0; // of signal - fitted sine - fitted offset
    // Residual relative to the fitted sine's RMS, in dB.
    double residualDb() const { return 20.0 * std::log10(residualRms / (amplitude / std::sqrt(2.0))); }
    double levelDb() const { return 20.0 * std::log10(amplitude); }
};

// Fits a sin + b cos + c at `frequency` (Hz) to x[0 .. n) sampled at `rate`, in double precision.
inline SineFit fitSine(const float* x, size_t n, double frequency, double rate)
{
    // Normal equations of the three basis functions.
    double m[3][3] = {}, v[3] = {};
    const double w = 2.0 * M_PI * frequency / rate;
    for (size_t k = 0; k < n; ++k) {
        const double basis[3] = {std::sin(w * double(k)), std::cos(w * double(k)), 1.0};
        for (int r = 0; r < 3; ++r) {
            v[r] += basis[r] * double(x[k]);
            for (int c = 0; c < 3; ++c)
                m[r][c] += basis[r] * basis[c];
        }
    }
    // Gaussian elimination (the matrix is well conditioned for n >> one period).
    for (int p = 0; p < 3; ++p) {
        for (int r = p + 1; r < 3; ++r) {
            const double f = m[r][p] / m[p][p];
            for (int c = p; c < 3; ++c)
                m[r][c] -= f * m[p][c];
            v[r] -= f * v[p];
        }
    }
    double s[3];
    for (int r = 2; r >= 0; --r) {
        double acc = v[r];
        for (int c = r + 1; c < 3; ++c)
            acc -= m[r][c] * s[c];
        s[r] = acc / m[r][r];
    }
    double sum = 0;
    for (size_t k = 0; k < n; ++k) {
        const double e = double(x[k]) - (s[0] * std::sin(w * double(k)) + s[1] * std::cos(w * double(k)) + s[2]);
        sum += e * e;
    }
    SineFit fit;
    fit.amplitude = std::hypot(s[0], s[1]);
    fit.residualRms = std::sqrt(sum / double(n));
    return fit;
}

// In-place radix-2 FFT; the size is a power of two.
inline void fft(std::vector<std::complex<double>>& a)
{
    const size_t n = a.size();
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap(a[i], a[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        const double angle = -2.0 * M_PI / double(len);
        const std::complex<double> step(std::cos(angle), std::sin(angle));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> w(1.0);
            for (size_t k = 0; k < len / 2; ++k) {
                const std::complex<double> u = a[i + k];
                const std::complex<double> t = w * a[i + k + len / 2];
                a[i + k] = u + t;
                a[i + k + len / 2] = u - t;
                w *= step;
            }
        }
    }
}

// Frequency (Hz) of the largest Fourier magnitude of the Hann-windowed x[0 .. n), zero
// padded to a power of two, refined by a parabola through the peak bin (log magnitudes).
inline double peakFrequency(const float* x, size_t n, double rate)
{
    size_t size = 1;
    while (size < n)
        size <<= 1;
    std::vector<std::complex<double>> a(size);
    for (size_t k = 0; k < n; ++k)
        a[k] = double(x[k]) * 0.5 * (1.0 - std::cos(2.0 * M_PI * double(k) / double(n - 1)));
    fft(a);
    size_t best = 1;
    for (size_t k = 1; k < size / 2; ++k)
        if (std::abs(a[k]) > std::abs(a[best]))
            best = k;
    const double l = std::log(std::abs(a[best - 1]) + 1e-300);
    const double c = std::log(std::abs(a[best]) + 1e-300);
    const double r = std::log(std::abs(a[best + 1]) + 1e-300);
    const double denominator = l - 2.0 * c + r;
    const double offset = denominator != 0.0 ? 0.5 * (l - r) / denominator : 0.0;
    return (double(best) + offset) * rate / double(size);
}

} // namespace atb_test

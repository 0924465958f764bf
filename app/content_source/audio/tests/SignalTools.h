#pragma once

// Comparing captured 16-bit audio with a reference that sox made: the best alignment (whole
// samples by correlation, then a fraction of a sample by linear interpolation of the reference)
// and the signal-to-noise ratio there.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace signaltools {

inline std::vector<int16_t> samplesOf(const std::string& bytes)
{
    std::vector<int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
}

inline std::vector<int16_t> channel(const std::vector<int16_t>& interleaved, int channels, int which)
{
    std::vector<int16_t> out;
    for (size_t i = size_t(which); i < interleaved.size(); i += size_t(channels))
        out.push_back(interleaved[i]);
    return out;
}

struct Alignment {
    double lag = 0;    // captured[i] ~ reference[i - lag]
    double snrDb = -1e9;
    size_t compared = 0;
};

// SNR of `captured` against `reference` over the reference's middle part (edges of `margin`
// samples left out), for a lag given in samples (fractional: the reference is interpolated).
inline double snrAt(const std::vector<int16_t>& captured, const std::vector<int16_t>& reference, double lag,
                    size_t margin, size_t* compared)
{
    double signal = 0, noise = 0;
    size_t n = 0;
    for (size_t r = margin; r + margin + 1 < reference.size(); ++r) {
        const double position = double(r) + lag;
        const long c = long(std::floor(position));
        if (c < 0 || size_t(c) + 1 >= captured.size())
            continue;
        // The captured signal at the reference's sample r: interpolate the captured samples.
        const double t = position - double(c);
        const double value = (1.0 - t) * captured[size_t(c)] + t * captured[size_t(c) + 1];
        const double ref = reference[r];
        signal += ref * ref;
        noise += (value - ref) * (value - ref);
        ++n;
    }
    if (compared)
        *compared = n;
    if (n == 0 || signal == 0)
        return -1e9;
    return 10.0 * std::log10(signal / std::max(noise, 1e-9));
}

// `coverage`: the least share of the reference that must lie inside the capture.
inline Alignment align(const std::vector<int16_t>& captured, const std::vector<int16_t>& reference, size_t margin,
                       double coverage = 0.9)
{
    // Whole samples: the lag with the least error, searched over every possible start.
    Alignment best;
    const long maxLag = long(captured.size());
    const size_t step = std::max<size_t>(1, reference.size() / 1000);
    long bestLag = 0;
    double bestError = 1e300;
    for (long lag = -long(reference.size()) / 2; lag < maxLag; ++lag) {
        double error = 0;
        size_t n = 0;
        for (size_t r = margin; r + margin < reference.size(); r += step) {
            const long c = long(r) + lag;
            if (c < 0 || c >= maxLag)
                continue;
            const double d = double(captured[size_t(c)]) - reference[r];
            error += d * d;
            ++n;
        }
        if (double(n * step + 2 * margin) < double(reference.size()) * coverage)
            continue; // enough of the reference must lie inside the capture
        if (error / double(n) < bestError) {
            bestError = error / double(n);
            bestLag = lag;
        }
    }
    for (int k = -32; k <= 32; ++k) {
        const double lag = double(bestLag) + k / 32.0;
        size_t n = 0;
        const double snr = snrAt(captured, reference, lag, margin, &n);
        if (snr > best.snrDb) {
            best.snrDb = snr;
            best.lag = lag;
            best.compared = n;
        }
    }
    return best;
}

} // namespace signaltools

#include "content_source/audio/SampleConversion.h"

#include <cmath>
#include <cstring>

int16_t floatSampleTo16Bit(float sample)
{
    const float scaled = sample * 32767.0f;
    const double rounded = std::trunc(double(scaled) + 0.5);
    if (std::isnan(rounded))
        return 0;
    if (rounded >= 32767.0)
        return 32767;
    if (rounded <= -32768.0)
        return -32768;
    return int16_t(rounded);
}

void convertFramesTo16Bit(const uint8_t* in, uint32_t frames, const audio::LoopbackFormat& format, int channels,
                          std::vector<int16_t>& out)
{
    const int sampleBytes = format.bitsPerSample / 8;
    const int frameBytes = format.channels * sampleBytes;
    const size_t start = out.size();
    out.resize(start + size_t(frames) * size_t(channels));
    int16_t* target = out.data() + start;
    for (uint32_t f = 0; f < frames; ++f) {
        const uint8_t* frame = in + size_t(f) * size_t(frameBytes);
        for (int c = 0; c < channels; ++c) {
            const uint8_t* sample = frame + c * sampleBytes;
            if (format.floatingPoint) {
                float value;
                std::memcpy(&value, sample, sizeof(value));
                *target++ = floatSampleTo16Bit(value);
            } else {
                // Little-endian: the most significant bytes are the last two.
                *target++ = int16_t(uint16_t(sample[sampleBytes - 2]) | (uint16_t(sample[sampleBytes - 1]) << 8));
            }
        }
    }
}

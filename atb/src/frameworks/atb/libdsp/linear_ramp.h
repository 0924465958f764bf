#pragma once

#include <cstdint>

namespace atb::frameworks::dsp {

// A value that moves linearly to a target over a number of samples: current applies to the
// next sample, advance() moves it one sample on. A ramp over R samples reaches its target
// exactly at sample R + 1 (the last step sets the target itself, so no rounding is left over).
struct LinearRamp {
    LinearRamp() = default;
    explicit LinearRamp(float value) : current(value), target(value) {}

    // samples 0 sets the value at once.
    void setTarget(float value, uint32_t samples)
    {
        target = value;
        remaining = samples;
        if (samples != 0)
            step = (value - current) / float(samples);
        else
            current = value;
    }

    void advance()
    {
        if (remaining < 2) {
            current = target;
            remaining = 0;
        } else {
            current += step;
            --remaining;
        }
    }

    uint32_t remaining = 0; // samples left in the running ramp
    float current = 0.0f;
    float target = 0.0f;
    float step = 0.0f;
};

} // namespace atb::frameworks::dsp

#pragma once

namespace atb::frameworks::dsp {

// Waveforms of the oscillators; other values are stored but refused when generating.
struct WaveformType {
    enum Value : int { Sawtooth = 0, Square = 1, Sine = 2 };
};

} // namespace atb::frameworks::dsp

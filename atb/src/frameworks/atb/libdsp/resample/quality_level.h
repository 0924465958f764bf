#pragma once

namespace atb::frameworks::dsp::resample {

// Conversion quality of SpeexResampler (SpeexDSP qualities 1, 5, 8 and 10).
enum class QualityLevel : int { Low = 0, Medium = 1, High = 2, Maximum = 3 };

} // namespace atb::frameworks::dsp::resample

#pragma once

#include <atb/libaudioprocessing/audio_processing_block_base.h>

#include <cstdint>
#include <memory>

namespace zkt::frameworks::math {
template <typename T>
class Matrix2d;
template <typename T>
class Matrix2dBase;
} // namespace zkt::frameworks::math

namespace atb::frameworks::audioprocessing {

// A mixer whose channel-to-channel gains change without clicks: output channel j is the sum
// over input channels i of gain(i, j) x input i, and a new gain matrix set with setGainMatrix
// is reached by a linear ramp over exactly the next period; later periods hold it. A new mix
// block's gains are 0: it is silent until the first setGainMatrix. Not in place (the base
// throws).
//
// Inside: two key frames (start and end of the period) and an interpolating gain matrix
// over them; setGainMatrix makes the previous target the start and the new matrix the end.
//
// Threads: runs on the pipeline's thread; setGainMatrix writes the key frames without a lock,
// so the owner calls it on that thread or between runs. A run allocates nothing.
class MixBlock : public AudioProcessingBlockBase {
public:
    using GainMatrix = zkt::frameworks::math::Matrix2dBase<float>;

    // Gains of (input channels) x (output channels).
    explicit MixBlock(const ProcessData& processData);
    ~MixBlock() override;

    // newGains: one row per input, one column per output channel; another shape fails the
    // condition check (Assert) and changes nothing.
    void setGainMatrix(const GainMatrix& newGains);
    // The gains the last run ended at.
    const zkt::frameworks::math::Matrix2d<float>& currentGains() const;

    void processNonInplace() override;

private:
    struct Impl;
    static constexpr uint32_t c_keyFrameStart = 0;

    std::unique_ptr<Impl> m_pimpl;
};

// Same shape and no element further apart than tolerance.
bool isAlmostEqual(const zkt::frameworks::math::Matrix2d<float>& a, const zkt::frameworks::math::Matrix2d<float>& b,
                   float tolerance);

} // namespace atb::frameworks::audioprocessing

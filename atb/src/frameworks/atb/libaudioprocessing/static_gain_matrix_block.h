#pragma once

#include <atb/libaudioprocessing/audio_processing_block_base.h>

#include <zkt/libmath/matrix2d.h>

namespace atb::frameworks::audioprocessing {

// Mixes every input channel into every output channel with a fixed gain per pair: output j =
// sum over i of gain(i, j) x input i. The gain matrix has one row per input and one column per
// output channel, all 0 at first (the block is silent until the user sets gains). With
// clear-output off the block adds its mix to what the output holds, so several blocks can sum
// into one buffer. Not in place (the base throws).
//
// Variant: 0, the plain scalar loop (the only one).
//
// Threads: runs on the pipeline's thread and reads the gains without a lock; gains changed
// between runs apply from the next run. A run is one multiply-add pass per (input, output)
// pair and allocates nothing.
template <int Variant>
class StaticGainMatrixBlock : public AudioProcessingBlockBase {
public:
    using GainMatrix = zkt::frameworks::math::Matrix2d<float>;

    explicit StaticGainMatrixBlock(const ProcessData& processData);

    GainMatrix& gainMatrix() { return m_gainMatrix; }
    void setClearOutput(bool clearOutput) { m_clearOutput = clearOutput; }
    bool clearOutput() const { return m_clearOutput; }

    void processNonInplace() override;

private:
    GainMatrix m_gainMatrix{"Matrix2d"};
    bool m_clearOutput = true;
};

extern template class StaticGainMatrixBlock<0>;

} // namespace atb::frameworks::audioprocessing

#pragma once

#include <atb/libaudioprocessing/audio_processing_block_base.h>
#include <atb/libaudioprocessing/igm_traits.h>

#include <zkt/libmath/matrix2d.h>

#include <iosfwd>

namespace atb::frameworks::audioprocessing {

// Mixes input channels into output channels with gains that move linearly, sample by sample,
// from their current values to each used key frame's gains, reaching them at the key frame's
// offset. A key frame beyond the period stops the ramp part-way; the next run goes on from the
// stored gains. A key frame at offset 0 only marks the period's start. Not in place (the base
// throws).
//
// Checks per run (Assert, output of earlier segments stays): the last used key frame at or
// beyond the period ("The last key frame position must be outside of the current block . "),
// offsets strictly increasing ("The key frames must have at least one sample difference. ").
//
// Variant 0 with IGMTraits<0>: float samples, the plain scalar loop (the only instance).
//
// Threads: runs on the pipeline's thread and reads the key frames without a lock; the owner
// changes them only between runs. A run allocates nothing and divides once per segment.
template <int Variant, typename Traits>
class InterpolatingGainMatrixBlock : public AudioProcessingBlockBase {
public:
    using GainMatrix = typename Traits::GainMatrix;
    using KeyFrameCollection = typename Traits::KeyFrameCollection;

    // keyframes: not owned, outlives the block; the current gains start at 0 in its first
    // slot's shape.
    InterpolatingGainMatrixBlock(const ProcessData& processData, KeyFrameCollection& keyframes);

    void processNonInplace() override;

    const GainMatrix& currentGains() const { return m_gainMtx; }
    const KeyFrameCollection& keyframes() const { return *m_keyframes; }

private:
    KeyFrameCollection* m_keyframes;
    GainMatrix m_gainMtx{"Matrix2d"};
};

// "\n\nInterpolating Gain matrix content:\nm_gainMtx=\n<gains>\nm_keyframes=\n<collection>\n\n"
template <int Variant, typename Traits>
std::ostream& operator<<(std::ostream& stream, const InterpolatingGainMatrixBlock<Variant, Traits>& block);

extern template class InterpolatingGainMatrixBlock<0, traits::IGMTraits<0>>;

} // namespace atb::frameworks::audioprocessing

/*
 * Mixes inputs into outputs with gains that ramp from key frame to key frame. A run clears the
 * output, then walks the used key frames as segments of the period, adding each input to each
 * output while the gain moves. The matrix of current gains is the state carried from segment to
 * segment and from run to run, so every ramp starts where the previous one ended.
 */
#include <atb/libaudioprocessing/interpolating_gain_matrix_block.h>

#include <atb/libaudioprocessing/block_key_frame_collection.h>

#include <zkt/libbase/check.h>

#include <algorithm>
#include <ostream>

namespace atb::frameworks::audioprocessing {

template <int Variant, typename Traits>
InterpolatingGainMatrixBlock<Variant, Traits>::InterpolatingGainMatrixBlock(const ProcessData& processData,
                                                                             KeyFrameCollection& keyframes)
    : AudioProcessingBlockBase(processData,
                               "atb::frameworks::audioprocessing::InterpolatingGainMatrixBlock<0, "
                               "atb::frameworks::audioprocessing::traits::IGMTraits<0> >::InterpolatingGainMatrixBlock"),
      m_keyframes(&keyframes)
{
    setBlockType(c_interpolatingGainMatrixBlock);
    const auto& slots = keyframes.keyframes();
    if (!slots.empty())
        m_gainMtx.resize(slots[0].keyFrameData.channels(), slots[0].keyFrameData.samples(), 0.0f);
}

template <int Variant, typename Traits>
void InterpolatingGainMatrixBlock<Variant, Traits>::processNonInplace()
{
    using Sample = typename Traits::Sample;
    const ProcessData::Matrix& input = m_processData.inputBuffer();
    ProcessData::Matrix& output = m_processData.outputBuffer();
    // Cleared first because the loops below only add; it also makes a run without key frames
    // silent.
    output.setAll(Sample(0));
    const auto& slots = m_keyframes->keyframes();
    const uint32_t used = m_keyframes->usedSlots();
    // A used count of 0 must leave here, as slots[used - 1] would index far outside the slots.
    if (slots.empty() || used == 0)
        return;
    const uint32_t bufferSize = input.samples();
    const uint32_t lastKeyFramePos = slots[used - 1].sampleOffset;
    // Guarantees that the segments cover the whole period; samples after the last key frame would
    // otherwise get no input at all.
    ZKT_CHECK_MSG(lastKeyFramePos, >=, bufferSize,
                  "The last key frame position must be outside of the current block . " << *m_keyframes);
    const uint32_t inputs = m_gainMtx.channels();
    const uint32_t outputs = m_gainMtx.samples();
    uint32_t iStart = 0;
    // A first key frame at offset 0 would form a segment of zero length, so it is skipped and its
    // gains are not read.
    for (uint32_t k = slots[0].sampleOffset == 0 ? 1 : 0; k < used; ++k) {
        const uint32_t iEnd = slots[k].sampleOffset;
        ZKT_CHECK_MSG(iStart, <, iEnd, "The key frames must have at least one sample difference. " << *m_keyframes);
        const uint32_t end = std::min(bufferSize, iEnd);
        // The slope uses the full distance to the key frame, even past the period's end. With a
        // period of 4, a key frame at 8 and a gain going from 0 to 1, the step is 0.125 and the
        // run stops at 0.5.
        const Sample f = Sample(1) / Sample(iEnd - iStart);
        const GainMatrix& target = slots[k].keyFrameData;
        for (uint32_t i = 0; i < inputs; ++i) {
            const Sample* in = input.row(i);
            for (uint32_t j = 0; j < outputs; ++j) {
                Sample* out = output.row(j);
                Sample g = m_gainMtx.at(i, j);
                const Sample delta = (target.at(i, j) - g) * f;
                // The gain is applied before it is stepped: from 0 to 1 over 4 samples the factors
                // are 0, 0.25, 0.5 and 0.75, and 1 is stored for the next segment. A segment that
                // starts at or beyond the period's end runs no samples and leaves the gain alone.
                for (uint32_t s = iStart; s < end; ++s) {
                    out[s] += g * in[s];
                    g += delta;
                }
                m_gainMtx.at(i, j) = g;
            }
        }
        iStart = iEnd;
    }
}

template <int Variant, typename Traits>
std::ostream& operator<<(std::ostream& stream, const InterpolatingGainMatrixBlock<Variant, Traits>& block)
{
    return stream << "\n\nInterpolating Gain matrix content:\n"
                  << "m_gainMtx=\n"
                  << block.currentGains() << "\n"
                  << "m_keyframes=\n"
                  << block.keyframes() << "\n\n";
}

template class InterpolatingGainMatrixBlock<0, traits::IGMTraits<0>>;
template std::ostream& operator<<(std::ostream&, const InterpolatingGainMatrixBlock<0, traits::IGMTraits<0>>&);

} // namespace atb::frameworks::audioprocessing

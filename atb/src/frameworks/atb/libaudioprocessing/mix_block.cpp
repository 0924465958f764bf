/*
 * Builds a click-free mixer from a two-slot key frame collection and an interpolating gain matrix
 * block that reads it. setGainMatrix only rewrites the key frames; the next run of the inner block
 * does the ramp and keeps the gains it reached.
 */
#include <atb/libaudioprocessing/mix_block.h>

#include <atb/libaudioprocessing/block_key_frame_collection.h>
#include <atb/libaudioprocessing/interpolating_gain_matrix_block.h>

#include <zkt/libbase/check.h>

#include <cmath>
#include <vector>

namespace atb::frameworks::audioprocessing {

namespace {

using Matrix = zkt::frameworks::math::Matrix2d<float>;
using Collection = BlockKeyFrameCollection<Matrix>;
using Interpolator = InterpolatingGainMatrixBlock<0, traits::IGMTraits<0>>;

} // namespace

struct MixBlock::Impl {
    Impl(const ProcessData& processData, const Matrix& zeroGains)
        : collection(2, zeroGains), block(processData, collection)
    {
    }
    std::vector<BlockKeyFrame<Matrix>>& keyframes() { return collection.keyframes(); }

    // Declared before the block, whose constructor reads the first slot's shape and keeps a
    // pointer to the collection; it is also destroyed after the block.
    Collection collection;
    Interpolator block;
};

MixBlock::MixBlock(const ProcessData& processData)
    : AudioProcessingBlockBase(processData, "atb::frameworks::audioprocessing::MixBlock::MixBlock")
{
    const Matrix zeroGains(processData.inputBuffer().channels(), processData.outputBuffer().channels(), "Matrix2d");
    m_pimpl = std::make_unique<Impl>(processData, zeroGains);
    m_pimpl->collection.setUsedSlots(2);
    m_pimpl->keyframes()[c_keyFrameStart].sampleOffset = 0;
    // The end frame sits exactly at the period's length, which meets the interpolator's check on
    // the last key frame and makes the ramp last one whole period.
    m_pimpl->keyframes()[1].sampleOffset = processData.inputBuffer().samples();
}

MixBlock::~MixBlock() = default;

void MixBlock::setGainMatrix(const GainMatrix& newGains)
{
    ZKT_CONDITION(newGains.channels() == m_pimpl->keyframes()[c_keyFrameStart].keyFrameData.channels());
    ZKT_CONDITION(newGains.samples() == m_pimpl->keyframes()[c_keyFrameStart].keyFrameData.samples());
    // The old target has to be saved before the next line overwrites it. The interpolator skips
    // the frame at offset 0, so after two calls between runs the ramp still begins at the gains
    // the last run ended at.
    m_pimpl->keyframes()[c_keyFrameStart].keyFrameData.copyData(m_pimpl->keyframes()[1].keyFrameData);
    m_pimpl->keyframes()[1].keyFrameData.copyData(newGains);
}

const Matrix& MixBlock::currentGains() const { return m_pimpl->block.currentGains(); }

void MixBlock::processNonInplace() { m_pimpl->block.execute(); }

bool isAlmostEqual(const Matrix& a, const Matrix& b, float tolerance)
{
    // Compared first, so the loops index both matrices within the same bounds. A difference of
    // exactly the tolerance still counts as equal, and so do two empty matrices of one shape.
    if (a.channels() != b.channels() || a.samples() != b.samples())
        return false;
    for (uint32_t r = 0; r < a.channels(); ++r)
        for (uint32_t c = 0; c < a.samples(); ++c)
            if (std::fabs(a.at(r, c) - b.at(r, c)) > tolerance)
                return false;
    return true;
}

} // namespace atb::frameworks::audioprocessing

/*
 * Holds gain key frames in slots, limits how many count as used, and prints them. setUsedSlots
 * only moves a count, so the data in slots beyond it stays and counts again once the number is
 * raised. The templates are defined here, and the instantiations at the end supply them to other
 * source files.
 */
#include <atb/libaudioprocessing/block_key_frame_collection.h>

#include <zkt/libbase/check.h>
#include <zkt/libmath/matrix2d.h>

#include <ostream>

namespace atb::frameworks::audioprocessing {

template <typename T>
std::ostream& operator<<(std::ostream& stream, const BlockKeyFrame<T>& keyFrame)
{
    return stream << " sampleOffset=" << keyFrame.sampleOffset << ", keyFrameData=" << keyFrame.keyFrameData << "; ";
}

template <typename T>
BlockKeyFrameCollection<T>::BlockKeyFrameCollection(uint32_t numSlots, const T& initial)
{
    // Creates the slots at offset 0; the loop then replaces each default matrix with a copy of
    // initial.
    m_blockKeys.resize(numSlots);
    for (BlockKeyFrame<T>& key : m_blockKeys)
        key.keyFrameData = initial;
}

template <typename T>
void BlockKeyFrameCollection<T>::setUsedSlots(uint32_t numUsedSlots)
{
    if (numUsedSlots > m_blockKeys.size()) {
        ZKT_THROW(zkt::frameworks::base::RangeError, "numUsedSlots must be smaller than m_blockKeys.size() (numUsedSlots="
                                                         << numUsedSlots << ", m_blockKeys.size()=" << m_blockKeys.size()
                                                         << "). ");
    }
    m_numUsedSlots = numUsedSlots;
}

template <typename T>
std::ostream& operator<<(std::ostream& stream, const BlockKeyFrameCollection<T>& collection)
{
    stream << "\nm_numUsedSlots=" << collection.usedSlots() << ", size=" << collection.keyframes().size()
           << ", KeyFrames: \n";
    // The size printed above counts all slots, but only used ones are listed: 2 used of 8 print
    // Key[0] and Key[1].
    for (uint32_t i = 0; i < collection.usedSlots(); ++i)
        stream << "\nKey[" << i << "]:" << collection.keyframes()[i] << "\n";
    return stream << ".\n";
}

using GainMatrix = zkt::frameworks::math::Matrix2d<float>;
// Another matrix type needs its own set of these four instantiations, or its uses elsewhere fail
// to link.
template struct BlockKeyFrame<GainMatrix>;
template class BlockKeyFrameCollection<GainMatrix>;
template std::ostream& operator<<(std::ostream&, const BlockKeyFrame<GainMatrix>&);
template std::ostream& operator<<(std::ostream&, const BlockKeyFrameCollection<GainMatrix>&);

} // namespace atb::frameworks::audioprocessing

#pragma once

#include <atb/libaudioprocessing/block_key_frame.h>

#include <cstdint>
#include <iosfwd>
#include <vector>

namespace atb::frameworks::audioprocessing {

// A fixed number of key-frame slots, of which the first numUsedSlots are in use (0 at first).
// The interpolating gain matrix expects the used key frames at strictly increasing offsets,
// the last one at or beyond the end of the period. Instance: Matrix2d<float>.
template <typename T>
class BlockKeyFrameCollection {
public:
    // Every slot gets offset 0 and a copy of initial.
    BlockKeyFrameCollection(uint32_t numSlots, const T& initial);

    // RangeError "numUsedSlots must be smaller than m_blockKeys.size() (numUsedSlots=<n>,
    // m_blockKeys.size()=<s>). " when numUsedSlots exceeds the slots (equal is accepted).
    void setUsedSlots(uint32_t numUsedSlots);
    uint32_t usedSlots() const { return m_numUsedSlots; }
    std::vector<BlockKeyFrame<T>>& keyframes() { return m_blockKeys; }
    const std::vector<BlockKeyFrame<T>>& keyframes() const { return m_blockKeys; }

private:
    std::vector<BlockKeyFrame<T>> m_blockKeys;
    uint32_t m_numUsedSlots = 0;
};

// "\nm_numUsedSlots=<n>, size=<s>, KeyFrames: \n", then "\nKey[i]:<key frame>\n" per used slot,
// then ".\n".
template <typename T>
std::ostream& operator<<(std::ostream& stream, const BlockKeyFrameCollection<T>& collection);

} // namespace atb::frameworks::audioprocessing

#pragma once

#include <cstdint>
#include <iosfwd>

namespace atb::frameworks::audioprocessing {

// A gain matrix (one row per input, one column per output channel) pinned to a sample offset
// from the start of the current period.
template <typename T>
struct BlockKeyFrame {
    uint32_t sampleOffset = 0;
    T keyFrameData{"Matrix2d"};
};

// " sampleOffset=<o>, keyFrameData=<matrix table>; "
template <typename T>
std::ostream& operator<<(std::ostream& stream, const BlockKeyFrame<T>& keyFrame);

} // namespace atb::frameworks::audioprocessing

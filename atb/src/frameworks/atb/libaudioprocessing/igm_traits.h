#pragma once

namespace zkt::frameworks::math {
template <typename T>
class Matrix2d;
} // namespace zkt::frameworks::math

namespace atb::frameworks::audioprocessing {

template <typename T>
class BlockKeyFrameCollection;

namespace traits {

// Types an interpolating gain matrix works with; 0: float samples and gains.
template <int Variant>
struct IGMTraits;

template <>
struct IGMTraits<0> {
    using Sample = float;
    using GainMatrix = zkt::frameworks::math::Matrix2d<float>;
    using KeyFrameCollection = BlockKeyFrameCollection<GainMatrix>;
};

} // namespace traits
} // namespace atb::frameworks::audioprocessing

#pragma once

#include <zkt/libmath/matrix2d_base.h>

namespace zkt::frameworks::math {

// An empty, named matrix meant to be pointed at other matrices' rows with assignView or
// assignSubViewInternal; it never owns samples.
template <typename T>
class Matrix2dView : public Matrix2dBase<T> {
public:
    explicit Matrix2dView(const std::string& name = "Matrix2dView") : Matrix2dBase<T>(0, 0, name) {}
};

} // namespace zkt::frameworks::math

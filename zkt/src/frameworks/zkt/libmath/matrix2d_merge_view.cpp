/*
 * Instantiates the float merge view for modifiable and read-only sources.
 */
#include <zkt/libmath/matrix2d_merge_view_impl.h>

namespace zkt::frameworks::math {

template class Matrix2dMergeView<float, 0>;
template class Matrix2dMergeView<float, 1>;

} // namespace zkt::frameworks::math

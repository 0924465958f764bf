/*
 * Instantiates the matrix base for int and float and streams either one by printing from row 0 to
 * the last row.
 */
#include <zkt/libmath/matrix2d_base_impl.h>

namespace zkt::frameworks::math {

template class Matrix2dBase<int>;
template class Matrix2dBase<float>;

std::ostream& operator<<(std::ostream& stream, const Matrix2dBase<float>& matrix) { return matrix.print(stream, 0, uint32_t(-1)); }

std::ostream& operator<<(std::ostream& stream, const Matrix2dBase<int>& matrix) { return matrix.print(stream, 0, uint32_t(-1)); }

} // namespace zkt::frameworks::math

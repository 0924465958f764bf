#pragma once

#include <zkt/libmath/matrix2d_base.h>

#include <type_traits>

namespace zkt::frameworks::math {

// A matrix over a run of another matrix's rows, with a row table of its own, so that a run
// of channels of one buffer can be handed out as a buffer. ReadOnly 0 takes a modifiable
// source, 1 a read-only one. The source must outlive the view and keep its storage.
// Instances: <float, 0>, <float, 1>.
template <typename T, int ReadOnly>
class Matrix2dMergeView : public Matrix2dBase<T> {
public:
    using Source = std::conditional_t<ReadOnly != 0, const Matrix2dBase<T>, Matrix2dBase<T>>;

    // Rows rowOffset .. rowOffset + rowCount - 1 of matrix (rowCount 0: all from rowOffset
    // on). RangeError when they do not fit.
    Matrix2dMergeView(Source& matrix, uint32_t rowOffset, uint32_t rowCount,
                      const std::string& name = "Matrix2dMergeView");
    Matrix2dMergeView(const Matrix2dMergeView& other);
    Matrix2dMergeView& operator=(const Matrix2dMergeView&) = delete;

    // Shows the first rows of the viewed run and the first columns of the source's rows,
    // touching no samples. RangeError for more rows than the view was made over or more
    // columns than the source has.
    void resize(uint32_t rows, uint32_t columns);

private:
    std::vector<T*> m_rowPointers;
    uint32_t m_sourceColumns = 0;
};

extern template class Matrix2dMergeView<float, 0>;
extern template class Matrix2dMergeView<float, 1>;

} // namespace zkt::frameworks::math

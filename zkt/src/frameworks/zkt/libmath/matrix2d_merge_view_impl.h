/*
 * Builds a view by copying row pointers into its own table, so the table lives with the view while
 * the samples stay in the source. Resizing changes only the shape; table and source width remain
 * as the limits.
 */
#pragma once

// Member definitions of Matrix2dMergeView; included only where the instances are made.

#include <zkt/libmath/matrix2d_merge_view.h>

#include <zkt/libbase/check.h>

namespace zkt::frameworks::math {

template <typename T, int ReadOnly>
Matrix2dMergeView<T, ReadOnly>::Matrix2dMergeView(Source& matrix, uint32_t rowOffset, uint32_t rowCount,
                                                  const std::string& name)
    : Matrix2dBase<T>(rowCount, matrix.samples(), name), m_sourceColumns(matrix.samples())
{
    // Added in 64 bits, since rowCount 2 with rowOffset 0xFFFFFFFF would wrap to 1 in 32 bits and
    // pass.
    if (uint64_t(matrix.channels()) < uint64_t(rowCount) + rowOffset) {
        ZKT_THROW(base::RangeError, "The number of rows to reference (" << rowCount << ") + the start offset ("
                                        << rowOffset << ") is larger than the number of rows in the given matrix ("
                                        << matrix.channels() << "). ");
    }
    // An offset equal to the row count gives a view of 0 rows with a null table.
    if (rowCount == 0)
        rowCount = matrix.channels() - rowOffset;
    m_rowPointers.resize(rowCount);
    for (uint32_t i = 0; i < rowCount; ++i)
        m_rowPointers[i] = matrix.row(rowOffset + i);
    // The base was built with the rowCount as passed, which may have been 0, so the final shape is
    // set here.
    this->setShape(rowCount, matrix.samples());
    this->setDataPointer(m_rowPointers.empty() ? nullptr : m_rowPointers.data());
}

template <typename T, int ReadOnly>
Matrix2dMergeView<T, ReadOnly>::Matrix2dMergeView(const Matrix2dMergeView& other)
    : Matrix2dBase<T>(other), m_rowPointers(other.m_rowPointers), m_sourceColumns(other.m_sourceColumns)
{
    // The base copy still points at other's table; without this the copy would dangle once other
    // is destroyed.
    this->setDataPointer(m_rowPointers.empty() ? nullptr : m_rowPointers.data());
}

template <typename T, int ReadOnly>
void Matrix2dMergeView<T, ReadOnly>::resize(uint32_t rows, uint32_t columns)
{
    // Compared with the full table, not the current shape, so a view that was shrunk can grow
    // back.
    if (rows > m_rowPointers.size()) {
        ZKT_THROW(base::RangeError, "Matrix2dMergeView::resize: " << rows << " rows exceed the " << m_rowPointers.size()
                                        << " rows of the view.");
    }
    if (columns > m_sourceColumns) {
        ZKT_THROW(base::RangeError, "Matrix2dMergeView::resize: " << columns << " columns exceed the "
                                        << m_sourceColumns << " columns of the source.");
    }
    this->setShape(rows, columns);
}

} // namespace zkt::frameworks::math

#pragma once

#include <zkt/libmath/matrix2d_base.h>

namespace zkt::frameworks::math {

// A Matrix2dBase that owns its samples: one contiguous block aligned to 128 bytes, rows back
// to back, plus the row-pointer table into it. Copies are deep and named "<name>copy".
// Instance: float.
template <typename T>
class Matrix2d : public Matrix2dBase<T> {
public:
    explicit Matrix2d(const std::string& name = "Matrix2d");
    Matrix2d(uint32_t rows, uint32_t columns, const std::string& name = "Matrix2d");
    Matrix2d(uint32_t rows, uint32_t columns, T value, const std::string& name = "Matrix2d");
    Matrix2d(const Matrix2d& other);
    // The source owns no storage afterwards; it may only be destroyed or assigned to.
    Matrix2d(Matrix2d&& other) noexcept;
    // Exchanges everything with the source, which releases the old storage with itself.
    Matrix2d& operator=(Matrix2d&& other) noexcept;
    // Resizes when the shapes differ, then copies the samples; the name stays.
    Matrix2d& operator=(const Matrix2d& other);
    ~Matrix2d();

    // Replaces the storage by rows x columns elements of value; 0 elements leave no storage
    // and a null row table (a 2 x 0 matrix is possible). RuntimeError "Failed to allocate
    // memory!" when the size overflows or memory is short; the matrix then holds nothing.
    void resize(uint32_t rows, uint32_t columns, T value = T(0));
    // Deep copy of a block of other; InvalidArgument "Invalid row start offset", "Invalid row
    // count", "Invalid column start offset" or "Invalid column count", checked in that order.
    void init(const Matrix2dBase<T>& other, uint32_t rowStart, uint32_t rowCount, uint32_t columnStart,
              uint32_t columnCount);
    using Matrix2dBase<T>::setDiagonal;
    void setDiagonal(uint32_t rows, uint32_t columns, T value);

    // The owned block (null when there are no elements).
    const T* storage() const { return m_alignedData; }

private:
    void release();

    T* m_alignedData = nullptr;
    std::vector<T*> m_rowPointers;
};

extern template class Matrix2d<float>;

} // namespace zkt::frameworks::math

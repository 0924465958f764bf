#include <zkt/libmath/matrix2d.h>

#include <zkt/libbase/check.h>
#include <zkt/libmath/aligned_allocate.h>

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace zkt::frameworks::math {

template <typename T>
Matrix2d<T>::Matrix2d(const std::string& name) : Matrix2dBase<T>(0, 0, name)
{
}

template <typename T>
Matrix2d<T>::Matrix2d(uint32_t rows, uint32_t columns, const std::string& name) : Matrix2dBase<T>(0, 0, name)
{
    resize(rows, columns, T(0));
}

template <typename T>
Matrix2d<T>::Matrix2d(uint32_t rows, uint32_t columns, T value, const std::string& name)
    : Matrix2dBase<T>(0, 0, name)
{
    resize(rows, columns, value);
}

template <typename T>
Matrix2d<T>::Matrix2d(const Matrix2d& other) : Matrix2dBase<T>(0, 0, other.m_name + "copy")
{
    resize(other.m_rows, other.m_columns, T(0));
    this->copyData(other);
}

template <typename T>
Matrix2d<T>::Matrix2d(Matrix2d&& other) noexcept
    : Matrix2dBase<T>(std::move(other)),
      m_alignedData(other.m_alignedData),
      m_rowPointers(std::move(other.m_rowPointers))
{
    other.m_alignedData = nullptr;
    other.m_rowPointers.clear();
}

template <typename T>
Matrix2d<T>& Matrix2d<T>::operator=(Matrix2d&& other) noexcept
{
    Matrix2dBase<T>::operator=(std::move(other));
    std::swap(m_alignedData, other.m_alignedData);
    std::swap(m_rowPointers, other.m_rowPointers);
    return *this;
}

template <typename T>
Matrix2d<T>& Matrix2d<T>::operator=(const Matrix2d& other)
{
    if (this == &other)
        return *this;
    if (this->m_rows != other.m_rows || this->m_columns != other.m_columns)
        resize(other.m_rows, other.m_columns, T(0));
    this->copyData(other);
    return *this;
}

template <typename T>
Matrix2d<T>::~Matrix2d()
{
    release();
}

template <typename T>
void Matrix2d<T>::release()
{
    releaseAlignedMemory(m_alignedData);
    m_alignedData = nullptr;
}

template <typename T>
void Matrix2d<T>::resize(uint32_t rows, uint32_t columns, T value)
{
    release();
    // Nothing is left to refer to until the new block is in place.
    this->setShape(0, 0);
    this->setDataPointer(nullptr);
    const size_t count = size_t(rows) * size_t(columns);
    if (count == 0) {
        m_rowPointers.clear();
        this->setShape(rows, columns);
        return;
    }
    T* block = allocateAlignedMemory<T>(count);
    try {
        m_rowPointers.resize(rows);
    } catch (...) {
        releaseAlignedMemory(block);
        throw;
    }
    m_alignedData = block;
    this->setShape(rows, columns);
    this->setDataPointer(m_rowPointers.data());
    for (uint32_t r = 0; r < rows; ++r)
        m_rowPointers[r] = block + size_t(r) * columns;
    if constexpr (std::is_trivially_copyable_v<T>) {
        if (value == T(0)) {
            std::memset(static_cast<void*>(block), 0, count * sizeof(T));
            return;
        }
    }
    std::fill_n(block, count, value);
}

template <typename T>
void Matrix2d<T>::init(const Matrix2dBase<T>& other, uint32_t rowStart, uint32_t rowCount, uint32_t columnStart,
                       uint32_t columnCount)
{
    if (rowStart >= other.channels())
        ZKT_THROW(base::InvalidArgument, "Invalid row start offset");
    if (uint64_t(other.channels()) < uint64_t(rowStart) + rowCount)
        ZKT_THROW(base::InvalidArgument, "Invalid row count");
    if (columnStart >= other.samples())
        ZKT_THROW(base::InvalidArgument, "Invalid column start offset");
    if (uint64_t(other.samples()) < uint64_t(columnStart) + columnCount)
        ZKT_THROW(base::InvalidArgument, "Invalid column count");
    resize(rowCount, columnCount, T(0));
    for (uint32_t i = 0; i < rowCount; ++i)
        std::copy_n(other.row(rowStart + i) + columnStart, columnCount, m_rowPointers[i]);
}

template <typename T>
void Matrix2d<T>::setDiagonal(uint32_t rows, uint32_t columns, T value)
{
    resize(rows, columns, T(0));
    Matrix2dBase<T>::setDiagonal(value);
}

template class Matrix2d<float>;

} // namespace zkt::frameworks::math

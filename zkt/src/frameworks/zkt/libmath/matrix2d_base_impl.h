/*
 * Works on samples through the table of row pointers, row by row, and never assumes that two rows
 * are adjacent in memory. Constructors and view functions change only shape, table pointer and
 * name, while the element functions write through the table, so a change made through one view
 * shows in the other matrices sharing those rows. Whole-matrix scaling and normalising go through
 * the per-row functions, whose norms come from math_functions.h. Nothing here allocates or frees
 * the table, so it must stay alive while a matrix refers to it.
 */
#pragma once

// Member definitions of Matrix2dBase; included only where the instances are made.

#include <zkt/libmath/matrix2d_base.h>

#include <zkt/libbase/check.h>
#include <zkt/libmath/math_functions.h>

#include <algorithm>
#include <iomanip>
#include <ostream>

namespace zkt::frameworks::math {

template <typename T>
Matrix2dBase<T>::Matrix2dBase(uint32_t rows, uint32_t columns, const std::string& name)
    : m_rows(rows), m_columns(columns), m_data(nullptr), m_name(name)
{
}

// Copies the pointer to the row table, not the table itself: the copy is usable only while that
// table exists, even if the samples live longer.
template <typename T>
Matrix2dBase<T>::Matrix2dBase(const Matrix2dBase& other)
    : m_rows(other.m_rows), m_columns(other.m_columns), m_data(other.m_data), m_name(other.m_name + " copy")
{
}

template <typename T>
Matrix2dBase<T>::Matrix2dBase(Matrix2dBase&& other) noexcept
    : m_rows(other.m_rows), m_columns(other.m_columns), m_data(other.m_data), m_name(std::move(other.m_name))
{
    // Leaves other as an empty 0 x 0 matrix, so isEmpty() holds for it and loops over its rows do
    // nothing.
    other.m_rows = 0;
    other.m_columns = 0;
    other.m_data = nullptr;
    other.m_name.clear();
}

template <typename T>
Matrix2dBase<T>& Matrix2dBase<T>::operator=(Matrix2dBase&& other) noexcept
{
    // Swapping hands the former shape, table and name to other, and leaves a matrix moved onto
    // itself unchanged.
    std::swap(m_rows, other.m_rows);
    std::swap(m_columns, other.m_columns);
    std::swap(m_data, other.m_data);
    std::swap(m_name, other.m_name);
    return *this;
}

template <typename T>
void Matrix2dBase<T>::assignView(const Matrix2dBase& other)
{
    m_rows = other.m_rows;
    m_columns = other.m_columns;
    m_data = other.m_data;
}

// Points into other's row table at rowOffset instead of building a new one, so the view depends on
// that table as well as on the samples. With 6 rows, rowOffset 2 and rowCount 3, row 0 of the view
// is row 2 of other and row 2 is its row 4.
template <typename T>
void Matrix2dBase<T>::assignSubViewInternal(const Matrix2dBase& other, uint32_t rowOffset, uint32_t rowCount)
{
    ZKT_CHECK(rowOffset + rowCount, <=, other.m_rows);
    ZKT_CHECK(rowCount, >, 0);
    m_rows = rowCount;
    m_columns = other.m_columns;
    m_data = other.m_data + rowOffset;
}

template <typename T>
Matrix2dBase<T>& Matrix2dBase<T>::setAll(T value)
{
    for (uint32_t r = 0; r < m_rows; ++r)
        std::fill_n(m_data[r], m_columns, value);
    return *this;
}

template <typename T>
Matrix2dBase<T>& Matrix2dBase<T>::operator*=(T value)
{
    for (uint32_t r = 0; r < m_rows; ++r)
        multiplyRow(r, value);
    return *this;
}

template <typename T>
Matrix2dBase<T>& Matrix2dBase<T>::operator+=(const Matrix2dBase& other)
{
    ZKT_CHECK(m_rows, ==, other.m_rows);
    ZKT_CHECK(m_columns, ==, other.m_columns);
    for (uint32_t r = 0; r < m_rows; ++r) {
        T* target = m_data[r];
        const T* source = other.m_data[r];
        for (uint32_t c = 0; c < m_columns; ++c)
            target[c] += source[c];
    }
    return *this;
}

template <typename T>
void Matrix2dBase<T>::setDiagonal(T value)
{
    for (uint32_t r = 0; r < m_rows; ++r) {
        // A row past the last column has no diagonal element and is only cleared: in a 3 x 2
        // matrix that is row 2.
        std::fill_n(m_data[r], m_columns, T(0));
        if (r < m_columns)
            m_data[r][r] = value;
    }
}

template <typename T>
void Matrix2dBase<T>::copyData(const Matrix2dBase& other)
{
    ZKT_CHECK(m_rows, ==, other.m_rows);
    ZKT_CHECK(m_columns, ==, other.m_columns);
    for (uint32_t r = 0; r < m_rows; ++r)
        std::copy_n(other.m_data[r], m_columns, m_data[r]);
}

template <typename T>
void Matrix2dBase<T>::copyData(const Matrix2dBase& other, uint32_t numColumns, uint32_t sourceColumnOffset,
                               uint32_t destinationColumnOffset)
{
    // Widths may differ as long as the window fits both sides: copying 4 columns from source
    // offset 2 to destination offset 0 reads columns 2 to 5, so the source needs at least 6
    // columns and the target 4. Columns outside the window keep their values.
    ZKT_CHECK(m_rows, ==, other.m_rows);
    ZKT_CHECK(m_columns, >=, numColumns + destinationColumnOffset);
    ZKT_CHECK(other.m_columns, >=, numColumns + sourceColumnOffset);
    for (uint32_t r = 0; r < m_rows; ++r)
        std::copy_n(other.m_data[r] + sourceColumnOffset, numColumns, m_data[r] + destinationColumnOffset);
}

template <typename T>
Matrix2dBase<T>& Matrix2dBase<T>::multiplyByEachRow(const std::vector<T>& vector)
{
    ZKT_CHECK(m_columns, ==, vector.size());
    for (uint32_t r = 0; r < m_rows; ++r) {
        T* target = m_data[r];
        for (uint32_t c = 0; c < m_columns; ++c)
            target[c] *= vector[c];
    }
    return *this;
}

template <typename T>
Matrix2dBase<T>& Matrix2dBase<T>::multiplyByEachRow(const std::vector<T>& gains,
                                                    const std::vector<uint32_t>& columnList)
{
    const size_t numGains = gains.size();
    ZKT_CHECK(numGains, ==, columnList.size());
    ZKT_CHECK(numGains, <, m_columns);
    for (uint32_t r = 0; r < m_rows; ++r) {
        // Gains apply one after another, so a column listed twice is scaled twice: two gains of
        // 0.5 leave a quarter of its value.
        for (size_t j = 0; j < numGains; ++j)
            m_data[r][columnList[j]] *= gains[j];
    }
    return *this;
}

template <typename T>
Matrix2dBase<T>& Matrix2dBase<T>::multiplyByEachColumn(const std::vector<T>& vector)
{
    ZKT_CHECK(m_rows, ==, vector.size());
    for (uint32_t r = 0; r < m_rows; ++r)
        multiplyRow(r, vector[r]);
    return *this;
}

// Each row is scaled by its own factor, so level differences between non-zero rows are not
// preserved.
template <typename T>
void Matrix2dBase<T>::normalizeRows(T norm)
{
    for (uint32_t r = 0; r < m_rows; ++r)
        normalizeRow(r, norm);
}

template <typename T>
void Matrix2dBase<T>::copyRow(const Matrix2dBase& other, uint32_t fromRow, uint32_t toRow)
{
    ZKT_CHECK(fromRow, <, other.m_rows);
    ZKT_CHECK(toRow, <, m_rows);
    ZKT_CHECK(m_columns, ==, other.m_columns);
    std::copy_n(other.m_data[fromRow], m_columns, m_data[toRow]);
}

// A plain pointer carries no length, so the caller must provide numColumns readable elements; only
// the target side can be checked here.
template <typename T>
void Matrix2dBase<T>::copyRow(const T* source, uint32_t numColumns, uint32_t toRow, uint32_t destinationColumnOffset)
{
    ZKT_CHECK(toRow, <, m_rows);
    ZKT_CHECK(m_columns, >=, numColumns + destinationColumnOffset);
    std::copy_n(source, numColumns, m_data[toRow] + destinationColumnOffset);
}

template <typename T>
void Matrix2dBase<T>::copyMultipleRows(const Matrix2dBase& other, uint32_t fromRow, uint32_t toRow, uint32_t numRows)
{
    ZKT_CHECK(m_columns, ==, other.m_columns);
    // The row ranges are checked as addMultipleRows checks them, so that no row outside
    // either matrix is read or written.
    ZKT_CHECK(fromRow + numRows, <=, other.m_rows);
    ZKT_CHECK(toRow + numRows, <=, m_rows);
    // Rows are copied in ascending order, which matters when other is this matrix and the ranges
    // overlap: copying rows 0 and 1 to rows 1 and 2 leaves the old row 0 in both.
    for (uint32_t i = 0; i < numRows; ++i)
        std::copy_n(other.m_data[fromRow + i], m_columns, m_data[toRow + i]);
}

template <typename T>
void Matrix2dBase<T>::addToRow(const Matrix2dBase& source, uint32_t fromRow, uint32_t toRow)
{
    ZKT_CHECK(fromRow, <, source.m_rows);
    ZKT_CHECK(toRow, <, m_rows);
    ZKT_CHECK(m_columns, ==, source.m_columns);
    T* target = m_data[toRow];
    const T* from = source.m_data[fromRow];
    for (uint32_t c = 0; c < m_columns; ++c)
        target[c] += from[c];
}

template <typename T>
void Matrix2dBase<T>::addToRow(uint32_t row, T value)
{
    T* target = m_data[row];
    for (uint32_t c = 0; c < m_columns; ++c)
        target[c] += value;
}

template <typename T>
void Matrix2dBase<T>::addMultipleRows(const Matrix2dBase& source, uint32_t fromRow, uint32_t toRow, uint32_t numRows)
{
    ZKT_CHECK(fromRow + numRows, <=, source.m_rows);
    ZKT_CHECK(toRow + numRows, <=, m_rows);
    ZKT_CHECK(m_columns, ==, source.m_columns);
    // The ascending order shows when source is this matrix: adding rows 0 and 1 to rows 1 and 2
    // adds the already changed row 1 to row 2.
    for (uint32_t i = 0; i < numRows; ++i) {
        T* target = m_data[toRow + i];
        const T* from = source.m_data[fromRow + i];
        for (uint32_t c = 0; c < m_columns; ++c)
            target[c] += from[c];
    }
}

template <typename T>
void Matrix2dBase<T>::multiplyToRow(uint32_t row, const std::vector<T>& vector)
{
    ZKT_CHECK(row, <, m_rows);
    ZKT_CHECK(vector.size(), ==, m_columns);
    T* target = m_data[row];
    for (uint32_t c = 0; c < m_columns; ++c)
        target[c] *= vector[c];
}

// Inner step of operator*= and multiplyByEachColumn, which pass only row numbers below m_rows;
// other callers must do the same.
template <typename T>
void Matrix2dBase<T>::multiplyRow(uint32_t row, T value)
{
    T* target = m_data[row];
    for (uint32_t c = 0; c < m_columns; ++c)
        target[c] *= value;
}

template <typename T>
void Matrix2dBase<T>::setRow(uint32_t row, T value)
{
    ZKT_CHECK(row, <, m_rows);
    std::fill_n(m_data[row], m_columns, value);
}

template <typename T>
void Matrix2dBase<T>::setRow(uint32_t iRow, uint32_t startColumn, uint32_t count, T value)
{
    ZKT_CHECK(iRow, <, m_rows);
    std::fill_n(m_data[iRow] + startColumn, count, value);
}

template <typename T>
void Matrix2dBase<T>::setArea(uint32_t startRow, uint32_t numRows, uint32_t startColumn, uint32_t numColumns, T value)
{
    // Both ends are exclusive: startRow 1 with numRows 2 fills rows 1 and 2 and needs at least 3
    // rows. A count of zero on either axis writes nothing.
    const uint32_t eRow = startRow + numRows;
    const uint32_t eCol = startColumn + numColumns;
    ZKT_CHECK(eRow, <=, m_rows);
    ZKT_CHECK(eCol, <=, m_columns);
    for (uint32_t r = startRow; r < eRow; ++r)
        std::fill(m_data[r] + startColumn, m_data[r] + eCol, value);
}

template <typename T>
T Matrix2dBase<T>::rowSum(uint32_t row, const std::vector<uint32_t>& columnList) const
{
    // The pointer pair bounds the index list, not the row. Its entries are column numbers and must
    // be below m_columns.
    return sum<T, uint32_t>(m_data[row], columnList.data(), columnList.data() + columnList.size());
}

template <typename T>
void Matrix2dBase<T>::normalizeRow(uint32_t row, T norm)
{
    // Scales the row in place to the Euclidean length norm: for float, 3 and -4 with norm 10
    // become 6 and -8, and a row of zeros stays zero.
    normalizeEuclidean<T>(m_data[row], m_data[row] + m_columns, norm);
}

template <typename T>
void Matrix2dBase<T>::normalizeRow(uint32_t row, const std::vector<uint32_t>& columnList, T norm)
{
    // The length is measured over the listed columns, and only those are scaled.
    normalizeEuclidean<T, uint32_t>(m_data[row], columnList.data(), columnList.data() + columnList.size(), norm);
}

// A list of 64-bit indices does not convert to one of 32-bit indices, so this overload passes it
// on without a copy.
template <typename T>
void Matrix2dBase<T>::normalizeRow(uint32_t row, const std::vector<uint64_t>& columnList, T norm)
{
    normalizeEuclidean<T, uint64_t>(m_data[row], columnList.data(), columnList.data() + columnList.size(), norm);
}

// Scales the listed columns until their absolute values add up to sum, keeping signs: 6 and -8
// with sum 1 are each divided by 14.
template <typename T>
void Matrix2dBase<T>::normalizeRowAbsSum(uint32_t row, const std::vector<uint32_t>& columnList, T sum)
{
    normalizeAbsSum<T, uint32_t>(m_data[row], columnList.data(), columnList.data() + columnList.size(), sum);
}

template <typename T>
void Matrix2dBase<T>::copyRowsFrom(const Matrix2dBase& source, std::vector<uint32_t> rowList, T fillValue)
{
    // List entries beyond m_rows are ignored. The minimum is taken in size_t before the cast, so a
    // very long list cannot be cut to a wrong length.
    const uint32_t listed = static_cast<uint32_t>(std::min<size_t>(m_rows, rowList.size()));
    for (uint32_t j = 0; j < listed; ++j) {
        // With 4 rows here, 3 in source and the list 2, 9, row 0 becomes source row 2, row 1 is
        // filled because 9 names no row, and the loop below fills rows 2 and 3. copyRow also
        // requires equal column counts.
        if (rowList[j] < source.m_rows)
            copyRow(source, rowList[j], j);
        else
            setRow(j, fillValue);
    }
    for (uint32_t j = listed; j < m_rows; ++j)
        setRow(j, fillValue);
}

template <typename T>
std::ostream& Matrix2dBase<T>::printInfo(std::ostream& stream) const
{
    return stream << " " << m_name << " [" << static_cast<const void*>(this) << "]"
                  << ": m_data=" << static_cast<const void*>(m_data) << ", m_rows=" << m_rows
                  << ", m_columns=" << m_columns << ". \t";
}

template <typename T>
std::ostream& Matrix2dBase<T>::print(std::ostream& stream, uint32_t firstRow, uint32_t lastRow) const
{
    stream << "size=" << m_rows << ", " << m_columns << "\n";
    // The caller's format settings are kept here and put back at the end, because precision, float
    // format and fill would otherwise stay changed for later output.
    const std::ios_base::fmtflags flags = stream.flags();
    const std::streamsize precision = stream.precision();
    const std::streamsize width = stream.width();
    const char fill = stream.fill();
    stream.precision(3);
    // The floatfield mask clears a fixed setting first. With precision 3 a positive value such as
    // 1.5 prints as 1.500e+00, exactly the 9 characters of a cell; a minus sign makes the cell one
    // wider.
    stream.setf(std::ios_base::scientific, std::ios_base::floatfield);

    stream << "______[ ";
    stream.fill('_');
    for (uint32_t c = 0; c < m_columns; ++c)
        stream << std::setw(9) << c << "|";
    stream << "];\n";

    const uint32_t first = firstRow == uint32_t(-1) ? 0 : firstRow;
    // For an empty matrix the subtraction wraps to the largest 64-bit value, so the m_rows > 0
    // test in the loop is what stops it. The 64-bit counter can step past any 32-bit last row
    // without wrapping.
    const uint64_t last = lastRow == uint32_t(-1) ? uint64_t(m_rows) - 1 : lastRow;
    for (uint64_t r = first; m_rows > 0 && r <= last; ++r) {
        stream.fill('_');
        stream << std::setw(3) << r << " = [ ";
        stream.fill(' ');
        for (uint32_t c = 0; c < m_columns; ++c) {
            const T value = m_data[r][c];
            // The width holds for one insertion only, so it is set again for each cell.
            stream << std::setw(9);
            // Zeros print as a padded 0 instead of 0.000e+00, which makes the non-zero entries
            // stand out. Negative zero compares equal to zero and prints the same way.
            if (value != T(0))
                stream << value;
            else
                stream << '0';
            stream << "|";
        }
        stream << "] " << r << "\n";
    }

    stream.flags(flags);
    stream.precision(precision);
    stream.width(width);
    stream.fill(fill);
    return stream;
}

} // namespace zkt::frameworks::math

#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace zkt::frameworks::math {

// A named rows x columns matrix that refers to rows living elsewhere: a table of row
// pointers (rows need not be adjacent), the shape and a name for diagnostics. It owns
// nothing, so copies and sub-views share samples with their source. For audio a row is a
// channel (channels()) and a column a sample frame (samples()).
//
// Checked operations test their arguments with ZKT_CHECK before changing anything and throw
// zkt::frameworks::base::Assert on failure. Unchecked ones (row, at, fills, scalar operations,
// normalisations, rowSum, column lists) trust their caller. Not safe for concurrent mutation.
// Instances: int and float.
template <typename T>
class Matrix2dBase {
public:
    Matrix2dBase(uint32_t rows, uint32_t columns, const std::string& name);
    // Shares other's rows; named "<other's name> copy".
    Matrix2dBase(const Matrix2dBase& other);
    Matrix2dBase(Matrix2dBase&& other) noexcept;
    Matrix2dBase& operator=(Matrix2dBase&& other) noexcept;
    Matrix2dBase& operator=(const Matrix2dBase&) = delete;
    ~Matrix2dBase() = default;

    // Refers to all of other's rows; the name stays.
    void assignView(const Matrix2dBase& other);
    // Refers to rows rowOffset .. rowOffset + rowCount - 1 of other (rowCount > 0).
    void assignSubViewInternal(const Matrix2dBase& other, uint32_t rowOffset, uint32_t rowCount);

    uint32_t channels() const { return m_rows; }
    uint32_t samples() const { return m_columns; }
    T** data() const { return m_data; }
    T* row(uint32_t r) const { return m_data[r]; }
    T& at(uint32_t r, uint32_t c) const { return m_data[r][c]; }
    bool isEmpty() const { return m_columns == 0 || m_rows == 0; }
    const std::string& name() const { return m_name; }

    Matrix2dBase& setAll(T value);
    Matrix2dBase& operator*=(T value);
    Matrix2dBase& operator+=(const Matrix2dBase& other);
    // value where row == column, 0 elsewhere (any shape).
    void setDiagonal(T value);
    void copyData(const Matrix2dBase& other);
    void copyData(const Matrix2dBase& other, uint32_t numColumns, uint32_t sourceColumnOffset,
                  uint32_t destinationColumnOffset);
    // Every row times one per-sample vector.
    Matrix2dBase& multiplyByEachRow(const std::vector<T>& vector);
    // Every row's listed columns times their gains.
    Matrix2dBase& multiplyByEachRow(const std::vector<T>& gains, const std::vector<uint32_t>& columnList);
    // Every row times its own gain.
    Matrix2dBase& multiplyByEachColumn(const std::vector<T>& vector);
    void normalizeRows(T norm);

    void copyRow(const Matrix2dBase& other, uint32_t fromRow, uint32_t toRow);
    void copyRow(const T* source, uint32_t numColumns, uint32_t toRow, uint32_t destinationColumnOffset);
    void copyMultipleRows(const Matrix2dBase& other, uint32_t fromRow, uint32_t toRow, uint32_t numRows);
    void addToRow(const Matrix2dBase& source, uint32_t fromRow, uint32_t toRow);
    void addToRow(uint32_t row, T value);
    void addMultipleRows(const Matrix2dBase& source, uint32_t fromRow, uint32_t toRow, uint32_t numRows);
    void multiplyToRow(uint32_t row, const std::vector<T>& vector);
    void multiplyRow(uint32_t row, T value);
    void setRow(uint32_t row, T value);
    void setRow(uint32_t iRow, uint32_t startColumn, uint32_t count, T value);
    void setArea(uint32_t startRow, uint32_t numRows, uint32_t startColumn, uint32_t numColumns, T value);
    T rowSum(uint32_t row, const std::vector<uint32_t>& columnList) const;
    void normalizeRow(uint32_t row, T norm);
    void normalizeRow(uint32_t row, const std::vector<uint32_t>& columnList, T norm);
    void normalizeRow(uint32_t row, const std::vector<uint64_t>& columnList, T norm);
    void normalizeRowAbsSum(uint32_t row, const std::vector<uint32_t>& columnList, T sum);
    // Row j = source row rowList[j]; rows the list does not reach, and entries naming no
    // source row, are filled with fillValue.
    void copyRowsFrom(const Matrix2dBase& source, std::vector<uint32_t> rowList, T fillValue);

    // " <name> [<address>]: m_data=<row table>, m_rows=<r>, m_columns=<c>. \t"
    std::ostream& printInfo(std::ostream& stream) const;
    // Size line, header line and one line per row from firstRow to lastRow (-1: 0 / last).
    std::ostream& print(std::ostream& stream, uint32_t firstRow = uint32_t(-1),
                        uint32_t lastRow = uint32_t(-1)) const;

protected:
    void setShape(uint32_t rows, uint32_t columns)
    {
        m_rows = rows;
        m_columns = columns;
    }
    void setDataPointer(T** rowTable) { m_data = rowTable; }
    void setName(const std::string& name) { m_name = name; }

    uint32_t m_rows = 0;
    uint32_t m_columns = 0;
    T** m_data = nullptr;
    std::string m_name;
};

std::ostream& operator<<(std::ostream& stream, const Matrix2dBase<float>& matrix);
std::ostream& operator<<(std::ostream& stream, const Matrix2dBase<int>& matrix);

extern template class Matrix2dBase<int>;
extern template class Matrix2dBase<float>;

} // namespace zkt::frameworks::math

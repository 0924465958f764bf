/*
 * Exercises Matrix2d, its non-owning base and its two view types against small matrices whose
 * contents can be worked out by hand. A test builds its input from nested lists, applies
 * operations, then reads the rows back into the same nested form, so one comparison covers both
 * shape and values. The tests also pin down who owns the storage after a copy, move or view, and
 * which exception type and text a refused call gives. Expected values within a test build on each
 * other, so reordering or dropping a step changes the numbers after it.
 */
#include <zkt/libbase/exception_types.h>
#include <zkt/libmath/matrix2d.h>
#include <zkt/libmath/matrix2d_merge_view.h>
#include <zkt/libmath/matrix2d_view.h>

#include <gtest/gtest.h>

#include <functional>
#include <regex>

namespace zm = zkt::frameworks::math;
namespace zb = zkt::frameworks::base;

using Matrix = zm::Matrix2d<float>;
using Rows = std::vector<std::vector<float>>;

namespace {

// Used as plain text in substring searches and also inside a regular expression, where its dots
// match any character. Check messages must carry this path.
const std::string c_baseImpl = "zkt/src/frameworks/zkt/libmath/matrix2d_base_impl.h";

// The width comes from the first row alone, and that many floats are read from each row, so later
// rows must be at least as long. An empty list gives a 0 x 0 matrix.
Matrix make(const Rows& rows, const std::string& name = "Matrix2d")
{
    Matrix m(static_cast<uint32_t>(rows.size()), rows.empty() ? 0 : static_cast<uint32_t>(rows[0].size()), name);
    for (uint32_t r = 0; r < rows.size(); ++r)
        m.copyRow(rows[r].data(), m.samples(), r, 0);
    return m;
}

// Taking the base type lets one helper read owning matrices and views alike. Going through row(r)
// means the rows need not lie next to each other in memory.
Rows contents(const zm::Matrix2dBase<float>& m)
{
    Rows rows(m.channels());
    for (uint32_t r = 0; r < m.channels(); ++r)
        rows[r].assign(m.row(r), m.row(r) + m.samples());
    return rows;
}

// Catches only Assert; another exception type leaves the helper and fails the test. The fallback
// text matches none of the expected messages, so a check that does not fire shows up as a
// mismatch.
std::string assertMessage(const std::function<void()>& action)
{
    try {
        action();
    } catch (const zb::Assert& e) {
        return e.what();
    }
    return "(no Assert)";
}

TEST(Matrix, BaseCopySharesRowsAndOwningCopyDoesNot)
{
    Matrix out = make({{1, 2}, {3, 4}}, "out");
    const zm::Matrix2dBase<float>& base = out;

    zm::Matrix2dBase<float> view(base);
    EXPECT_EQ("out copy", view.name());
    view.at(1, 0) = 30;
    EXPECT_EQ(30, out.at(1, 0)) << "a base copy writes through to the source";

    // Copied after the write through the view, so it already holds 30 at (1, 0).
    Matrix owned(out);
    EXPECT_EQ("outcopy", owned.name());
    owned.at(0, 0) = 100;
    EXPECT_EQ(1, out.at(0, 0)) << "a Matrix2d copy has storage of its own";
    EXPECT_EQ((Rows{{100, 2}, {30, 4}}), contents(owned));

    for (const Matrix* m : {&out, &owned}) {
        EXPECT_EQ(0u, reinterpret_cast<uintptr_t>(m->storage()) % 128) << "storage aligned to 128 bytes";
        // Rows have no padding between them: with two floats per row, row 1 starts 8 bytes in, so
        // only the first row is sure to have the 128-byte alignment.
        EXPECT_EQ(m->storage() + m->samples(), m->row(1)) << "rows back to back";
    }
}

TEST(Matrix, AssignmentAndMoveKeepOwnership)
{
    Matrix a = make({{1, 2, 3}}, "a");
    Matrix b(2, 2, 7.0f, "b");
    // Assignment also takes over the shape: b goes from 2 x 2 to 1 x 3.
    b = a;
    EXPECT_EQ("b", b.name()) << "copy assignment keeps the name";
    EXPECT_EQ((Rows{{1, 2, 3}}), contents(b));

    Matrix moved(std::move(b));
    EXPECT_EQ("b", moved.name());
    EXPECT_EQ(nullptr, b.storage());
    EXPECT_EQ((Rows{{1, 2, 3}}), contents(moved));

    Matrix c(1, 1, 5.0f, "c");
    c = std::move(moved);
    EXPECT_EQ((Rows{{1, 2, 3}}), contents(c));
    EXPECT_EQ((Rows{{5}}), contents(moved)) << "move assignment exchanges";
}

TEST(Matrix, ResizeToNothingAndOverflow)
{
    Matrix m(3, 3, "m");
    // With no columns there is nothing to store, yet the row count of 2 is kept.
    m.resize(2, 0, 1.0f);
    EXPECT_EQ(2u, m.channels());
    EXPECT_EQ(0u, m.samples());
    EXPECT_EQ(nullptr, m.data());
    EXPECT_EQ(nullptr, m.storage());
    EXPECT_TRUE(m.isEmpty());

    try {
        // Multiplied in 32 bits, these dimensions would wrap to 1 and a tiny allocation would
        // succeed, so the size has to be worked out without wrapping.
        m.resize(0xFFFFFFFFu, 0xFFFFFFFFu);
        ADD_FAILURE() << "an element count beyond the address space was accepted";
    } catch (const zb::RuntimeError& e) {
        EXPECT_STREQ("Failed to allocate memory!", e.what());
    }
    EXPECT_EQ(nullptr, m.data());
    EXPECT_TRUE(m.isEmpty());
    // A failed resize must leave an object that can still be resized and filled.
    m.resize(2, 3, 0.5f);
    EXPECT_EQ((Rows{{0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}}), contents(m));
}

TEST(Matrix, SubViewsAndMergeViews)
{
    Matrix six = make({{0}, {1}, {2}, {3}, {4}, {5}}, "six");

    zm::Matrix2dView<float> view;
    view.assignSubViewInternal(six, 4, 2); // offset + count = rows: fits
    EXPECT_EQ((Rows{{4}, {5}}), contents(view));
    // A row count of zero is refused here, whereas the merge view below takes it to mean all
    // remaining rows.
    const std::string message = assertMessage([&] { view.assignSubViewInternal(six, 1, 0); });
    EXPECT_TRUE(std::regex_match(message,
                                 std::regex("ZKT_CHECK failed: rowCount\\{0\\} >  0\\{0\\}\\. Occurred in "
                                            "zkt::frameworks::math::Matrix2dBase<float>::assignSubViewInternal\\(\\), " +
                                            c_baseImpl + " at line [0-9]+")))
        << message;
    // 5 + 2 = 7 exceeds the 6 rows. Comparing the find result with 0 requires the message to begin
    // with this text.
    EXPECT_EQ(0u, assertMessage([&] { view.assignSubViewInternal(six, 5, 2); })
                      .find("ZKT_CHECK failed: rowOffset + rowCount{7} <=  other.m_rows{6}."));
    EXPECT_EQ((Rows{{4}, {5}}), contents(view)) << "a failed check changes nothing";

    // Offset 2 with count 0 references 6 - 2 = 4 rows.
    zm::Matrix2dMergeView<float, 0> tail(six, 2, 0);
    EXPECT_EQ((Rows{{2}, {3}, {4}, {5}}), contents(tail));
    tail.at(0, 0) = 20;
    EXPECT_EQ(20, six.at(2, 0));

    const Matrix& constSix = six;
    zm::Matrix2dMergeView<float, 1> one(constSix, 5, 1);
    EXPECT_EQ((Rows{{5}}), contents(one));

    try {
        zm::Matrix2dMergeView<float, 0> tooMany(six, 3, 4);
        ADD_FAILURE();
    } catch (const zb::RangeError& e) {
        EXPECT_STREQ("The number of rows to reference (4) + the start offset (3) is larger than the number of rows "
                     "in the given matrix (6). ",
                     e.what());
    }
}

TEST(Matrix, MergeViewResizeStaysInsideItsSource)
{
    Matrix block = make({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
    zm::Matrix2dMergeView<float, 0> view(block, 0, 2);
    // Narrowing must keep the row starts: the second row still begins at 4. Repacking the data to
    // two columns would give 3 and 4 there instead.
    view.resize(2, 2); // the frames of a shorter packet
    EXPECT_EQ((Rows{{1, 2}, {4, 5}}), contents(view));
    view.resize(1, 3);
    EXPECT_EQ((Rows{{1, 2, 3}}), contents(view));
    view.resize(2, 3); // rows given up earlier come back as the source's rows, never as null rows
    EXPECT_EQ((Rows{{1, 2, 3}, {4, 5, 6}}), contents(view));
    // The limit is the two rows the view was built with, not the three that block has.
    EXPECT_THROW(view.resize(3, 3), zb::RangeError);
    EXPECT_THROW(view.resize(2, 4), zb::RangeError);
    EXPECT_EQ((Rows{{1, 2, 3}, {4, 5, 6}}), contents(view));
}

TEST(Matrix, CopyRowsFromSelectsAndFills)
{
    const Matrix source = make({{0, 0}, {1, 1}, {2, 2}, {3, 3}});
    Matrix target(3, 2, 9.0f);
    // Row 0 takes source row 2. Index 7 is beyond the four source rows and target row 2 has no
    // index, so both are filled with -1.
    target.copyRowsFrom(source, {2, 7}, -1.0f);
    EXPECT_EQ((Rows{{2, 2}, {-1, -1}, {-1, -1}}), contents(target));
    target.copyRowsFrom(source, {3, 0, 1, 2}, 0.0f); // a longer list is cut to the rows
    EXPECT_EQ((Rows{{3, 3}, {0, 0}, {1, 1}}), contents(target));
}

TEST(Matrix, ElementOperations)
{
    Matrix m = make({{1, 2, 3}, {4, 5, 6}});
    m += make({{1, 1, 1}, {1, 1, 1}});
    EXPECT_EQ((Rows{{2, 3, 4}, {5, 6, 7}}), contents(m));
    m.multiplyByEachRow(std::vector<float>{1, 0, 2});
    EXPECT_EQ((Rows{{2, 0, 8}, {5, 0, 14}}), contents(m));
    m.multiplyByEachColumn({0.5f, 2});
    EXPECT_EQ((Rows{{1, 0, 4}, {10, 0, 28}}), contents(m));
    // Gains pair with the listed columns: column 2 is scaled by 3 and column 0 by 10, while column
    // 1 is left alone. Row 0 goes from 1, 0, 4 to 10, 0, 12.
    m.multiplyByEachRow({3, 10}, {2, 0});
    EXPECT_EQ((Rows{{10, 0, 12}, {100, 0, 84}}), contents(m));
    EXPECT_FLOAT_EQ(22, m.rowSum(0, {0, 2}));
    m *= 0.5f;
    m.addToRow(1, 1.0f);
    EXPECT_EQ((Rows{{5, 0, 6}, {51, 1, 43}}), contents(m));
    // The arguments are start and count for rows, then start and count for columns: rows 0 to 1,
    // columns 1 to 2.
    m.setArea(0, 2, 1, 2, 7);
    EXPECT_EQ((Rows{{5, 7, 7}, {51, 7, 7}}), contents(m));
    m.setRow(1, 1, 1, -1);
    EXPECT_EQ((Rows{{5, 7, 7}, {51, -1, 7}}), contents(m));

    Matrix wide(2, 5);
    // Two columns are taken from source column 1 onward and land at column 3; the other columns
    // keep their zeros.
    wide.copyData(m, 2, 1, 3);
    EXPECT_EQ((Rows{{0, 0, 0, 7, 7}, {0, 0, 0, -1, 7}}), contents(wide));
    // Source and target are the same matrix: row 0 is added onto row 1, giving -1 + 7 = 6 and 7 +
    // 7 = 14.
    wide.addMultipleRows(wide, 0, 1, 1);
    EXPECT_EQ((Rows{{0, 0, 0, 7, 7}, {0, 0, 0, 6, 14}}), contents(wide));

    Matrix diagonal;
    diagonal.setDiagonal(2, 3, 4.0f);
    EXPECT_EQ((Rows{{4, 0, 0}, {0, 4, 0}}), contents(diagonal));

    Matrix rows = make({{3, 4}, {0, 0}});
    // Row 0 has length 5, so it becomes 3/5 and 4/5. Row 1 has length 0 and must not be divided by
    // it.
    rows.normalizeRows(1.0f);
    EXPECT_EQ((Rows{{0.6f, 0.8f}, {0, 0}}), contents(rows)) << "a silent row stays silent";

    std::vector<int> a{3, 4}, b{6, 8};
    std::vector<int*> table{a.data(), b.data()};
    // Points a base matrix at a caller's row table. The values stay in a and b, which therefore
    // have to outlive it, and the results are read from them directly.
    struct Access : zm::Matrix2dBase<int> {
        using zm::Matrix2dBase<int>::Matrix2dBase;
        void point(int** rows, uint32_t r, uint32_t c)
        {
            setShape(r, c);
            setDataPointer(rows);
        }
    } external(0, 0, "external");
    external.point(table.data(), 2, 2);
    external.normalizeRows(3); // length 5 and 10: factors 3/5 and 3/10 truncate to 0
    EXPECT_EQ((std::vector<int>{0, 0}), a);
    EXPECT_EQ((std::vector<int>{0, 0}), b);
}

TEST(Matrix, ChecksRefuseAndLeaveTheMatrixUnchanged)
{
    // The extra row of three trips the row checks while its width still fits; the single column of
    // narrow trips the column check.
    Matrix m = make({{1, 2}, {3, 4}});
    const Matrix three = make({{5, 6}, {7, 8}, {9, 10}});
    const Matrix narrow = make({{0}, {0}});
    const std::string in = ". Occurred in zkt::frameworks::math::Matrix2dBase<float>::";
    // Each action breaks one precondition, and the expected text includes the values compared. For
    // instance, the copyData window needs 2 + 1 = 3 columns where the source has 2.
    const struct {
        const char* what;
        std::function<void()> action;
        std::string messageStart;
    } cases[] = {
        {"copyRow from", [&] { m.copyRow(three, 3, 0); }, "ZKT_CHECK failed: fromRow{3} <  other.m_rows{3}" + in + "copyRow()"},
        {"copyRow to", [&] { m.copyRow(three, 0, 2); }, "ZKT_CHECK failed: toRow{2} <  m_rows{2}" + in + "copyRow()"},
        {"copyRow columns", [&] { m.copyRow(narrow, 0, 0); }, "ZKT_CHECK failed: m_columns{2} ==  other.m_columns{1}"},
        {"copyData rows", [&] { m.copyData(three); }, "ZKT_CHECK failed: m_rows{2} ==  other.m_rows{3}" + in + "copyData()"},
        {"copyData window", [&] { m.copyData(m, 2, 1, 0); },
         "ZKT_CHECK failed: other.m_columns{2} >=  numColumns + sourceColumnOffset{3}"},
        {"copyMultipleRows source", [&] { m.copyMultipleRows(three, 2, 0, 2); },
         "ZKT_CHECK failed: fromRow + numRows{4} <=  other.m_rows{3}" + in + "copyMultipleRows()"},
        {"copyMultipleRows target", [&] { m.copyMultipleRows(three, 0, 1, 2); },
         "ZKT_CHECK failed: toRow + numRows{3} <=  m_rows{2}"},
        {"addMultipleRows", [&] { m.addMultipleRows(three, 0, 1, 2); }, "ZKT_CHECK failed: toRow + numRows{3} <=  m_rows{2}"},
        {"addToRow", [&] { m.addToRow(three, 3, 0); }, "ZKT_CHECK failed: fromRow{3} <  source.m_rows{3}"},
        {"+=", [&] { m += three; }, "ZKT_CHECK failed: m_rows{2} ==  other.m_rows{3}" + in + "operator+=()"},
        {"multiplyByEachRow gains", [&] { m.multiplyByEachRow({1, 1}, {0, 1}); },
         "ZKT_CHECK failed: numGains{2} <  m_columns{2}"},
        {"multiplyByEachRow list", [&] { m.multiplyByEachRow({1}, {0, 1}); },
         "ZKT_CHECK failed: numGains{1} ==  columnList.size(){2}"},
        {"multiplyByEachColumn", [&] { m.multiplyByEachColumn({1}); }, "ZKT_CHECK failed: m_rows{2} ==  vector.size(){1}"},
        {"multiplyToRow", [&] { m.multiplyToRow(0, {1}); }, "ZKT_CHECK failed: vector.size(){1} ==  m_columns{2}"},
        {"setRow", [&] { m.setRow(2, 0.0f); }, "ZKT_CHECK failed: row{2} <  m_rows{2}" + in + "setRow()"},
        {"setArea", [&] { m.setArea(1, 1, 1, 2, 0); }, "ZKT_CHECK failed: eCol{3} <=  m_columns{2}"},
        {"copyRow pointer", [&] { m.copyRow(three.row(0), 2, 0, 1); },
         "ZKT_CHECK failed: m_columns{2} >=  numColumns + destinationColumnOffset{3}"},
    };
    for (const auto& c : cases) {
        const std::string message = assertMessage(c.action);
        EXPECT_EQ(0u, message.find(c.messageStart)) << c.what << ": " << message;
        EXPECT_NE(std::string::npos, message.find(c_baseImpl + " at line ")) << c.what << ": " << message;
    }
    // Compared once after the whole table, so a write made before a check fires is caught here,
    // though not tied to its case.
    EXPECT_EQ((Rows{{1, 2}, {3, 4}}), contents(m));
}

TEST(Matrix, InitCopiesABlockOrNamesTheBadArgument)
{
    const Matrix source = make({{1, 2, 3}, {4, 5, 6}});
    Matrix block(1, 1, 42.0f, "block");
    const struct {
        uint32_t rowStart, rowCount, columnStart, columnCount;
        const char* message;
    } bad[] = {
        {2, 0, 0, 0, "Invalid row start offset"}, {1, 2, 0, 1, "Invalid row count"},
        {0, 1, 3, 0, "Invalid column start offset"}, {0, 1, 1, 3, "Invalid column count"},
    };
    for (const auto& c : bad) {
        try {
            block.init(source, c.rowStart, c.rowCount, c.columnStart, c.columnCount);
            ADD_FAILURE() << c.message;
        } catch (const zb::InvalidArgument& e) {
            EXPECT_STREQ(c.message, e.what());
        }
        EXPECT_EQ((Rows{{42}}), contents(block)) << "the target is unchanged";
    }
    EXPECT_THROW(block.init(Matrix(), 0, 0, 0, 0), zb::InvalidArgument) << "no rows: no start offset fits";
    // A valid block reshapes the target from 1 x 1 to 1 x 2, taking columns 1 and 2 of row 1.
    block.init(source, 1, 1, 1, 2);
    EXPECT_EQ((Rows{{5, 6}}), contents(block));
}

} // namespace

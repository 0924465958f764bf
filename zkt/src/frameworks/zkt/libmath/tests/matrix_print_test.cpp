/*
 * Compares the printed form of float matrices character by character, including padding, row
 * ranges and the empty case, so a change to the print format must be matched here.
 */
#include <zkt/libmath/matrix2d.h>

#include <gtest/gtest.h>

#include <iomanip>
#include <regex>
#include <sstream>

namespace zm = zkt::frameworks::math;

namespace {

TEST(MatrixPrint, TableFormIsExact)
{
    zm::Matrix2d<float> m(1, 2, "m");
    // Only one element is set, so the row shows a plain 0 beside a number in scientific form.
    m.at(0, 1) = 1.5f;
    std::ostringstream out;
    out << m;
    EXPECT_EQ("size=1, 2\n"
              "______[ ________0|________1|];\n"
              "__0 = [         0|1.500e+00|] 0\n",
              out.str());
}

TEST(MatrixPrint, RowRangeAndStreamStateRestored)
{
    zm::Matrix2d<float> m(3, 1, 2.0f, "m");
    m.at(2, 0) = -0.25f;
    std::ostringstream out;
    // Settings unlike those print uses, so the 1.25##7 at the end proves that fill, precision and
    // float format came back.
    out << std::setfill('#') << std::setprecision(7);
    m.print(out, 1, uint32_t(-1));
    out << 1.25 << std::setw(3) << 7;
    EXPECT_EQ("size=3, 1\n"
              "______[ ________0|];\n"
              "__1 = [ 2.000e+00|] 1\n"
              "__2 = [ -2.500e-01|] 2\n" // wider than the cell: no padding
              "1.25##7",
              out.str());

    // Without columns or rows only the size line and a header with no cells remain.
    zm::Matrix2d<float> empty("empty");
    std::ostringstream none;
    none << empty;
    EXPECT_EQ("size=0, 0\n______[ ];\n", none.str());
}

TEST(MatrixPrint, InfoLineNamesShapeAndAddresses)
{
    zm::Matrix2d<float> m(2, 3, "buffer");
    std::ostringstream out;
    m.printInfo(out);
    EXPECT_TRUE(std::regex_match(out.str(), std::regex(" buffer \\[0x[0-9a-f]+\\]: m_data=0x[0-9a-f]+, m_rows=2, "
                                                       "m_columns=3\\. \t")))
        << out.str();
}

} // namespace

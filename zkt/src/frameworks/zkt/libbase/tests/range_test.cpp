/*
 * Checks Range over Variant and over unsigned int: membership under the border treatments,
 * clipping, enumerations and the demands on construction. A range is an interval, an enumeration
 * or None, and the tests show how the same calls answer for each. Errors are compared by message
 * through messageOf, since several different mistakes raise the same InvalidArgument type.
 */
#include <zkt/libbase/exception_types.h>
#include <zkt/libbase/types/range.h>

#include <gtest/gtest.h>

using zkt::frameworks::base::Assert;
using zkt::frameworks::base::BorderTreatment;
using zkt::frameworks::base::InvalidArgument;
using zkt::frameworks::base::Range;
using zkt::frameworks::base::RuntimeError;
using zkt::frameworks::base::Variant;

namespace {

using VariantRange = Range<Variant>;

// Runs the action and returns the message of an exception of type E. E is named by the caller and
// F deduced. An exception of another type is not caught here and fails the test by leaving it.
template <typename E, typename F>
std::string messageOf(F&& action)
{
    try {
        action();
    } catch (const E& error) {
        return error.what();
    }
    // A text that no expected message equals, so an action that raises nothing shows up as a
    // failed comparison.
    return "(nothing raised)";
}

TEST(Range, IntervalUnderTheFourBorderTreatments)
{
    const VariantRange range(Variant(1), Variant(5));
    struct Case {
        int value;
        bool excludeBoth, includeMin, includeMax, includeBoth;
    };
    // Columns follow the order of the fields. Value 1 is the minimum, so it counts under
    // IncludeMin and IncludeBoth; value 5 is the maximum and counts under IncludeMax and
    // IncludeBoth. Value 3 is inside under all four, 0 and 6 under none.
    const std::vector<Case> cases = {
        {0, false, false, false, false}, {1, false, true, false, true}, {3, true, true, true, true},
        {5, false, false, true, true},   {6, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(range.isWithin(Variant(c.value), BorderTreatment::ExcludeBoth), c.excludeBoth);
        EXPECT_EQ(range.isWithin(Variant(c.value), BorderTreatment::IncludeMin), c.includeMin);
        EXPECT_EQ(range.isWithin(Variant(c.value), BorderTreatment::IncludeMax), c.includeMax);
        EXPECT_EQ(range.isWithin(Variant(c.value), BorderTreatment::IncludeBoth), c.includeBoth);
    }
    // 3 lies inside the interval under all four treatments, so the exception comes from the
    // treatment value alone.
    EXPECT_EQ(messageOf<RuntimeError>([&] { range.isWithin(Variant(3), static_cast<BorderTreatment::Value>(4)); }),
              "Unknown BorderTreatment value.");
    // The text "3" is not converted to a number: value and bounds must be of the same kind.
    EXPECT_EQ(messageOf<InvalidArgument>([&] { range.isWithin(Variant("3"), BorderTreatment::IncludeBoth); }),
              "Given value types are not compatible.");
}

TEST(Range, ClipMovesToTheNearerBound)
{
    struct Case {
        const char* name;
        VariantRange range;
        Variant value;
        Variant expected;
    };
    // For an enumeration the smallest and largest members act as bounds: 9 becomes 8 and -1
    // becomes 2. A value between them is not moved to a member, so 5 stays 5 among 2, 4 and 8, and
    // a clipped value need not be a member. A range of kind None leaves the value alone, whatever
    // its kind.
    const std::vector<Case> cases = {
        {"above interval", VariantRange(Variant(1), Variant(5)), Variant(7), Variant(5)},
        {"below interval", VariantRange(Variant(1), Variant(5)), Variant(0), Variant(1)},
        {"inside interval", VariantRange(Variant(1), Variant(5)), Variant(3), Variant(3)},
        {"between members", VariantRange({Variant(2), Variant(4), Variant(8)}), Variant(5), Variant(5)},
        {"above members", VariantRange({Variant(2), Variant(4), Variant(8)}), Variant(9), Variant(8)},
        {"below members", VariantRange({Variant(2), Variant(4), Variant(8)}), Variant(-1), Variant(2)},
        {"None of any kind", VariantRange(), Variant("text"), Variant("text")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // clip changes its argument in place, and the table is const.
        Variant value = c.value;
        c.range.clip(value);
        EXPECT_EQ(value, c.expected);
    }
    Variant text("7");
    EXPECT_EQ(messageOf<InvalidArgument>([&] { VariantRange(Variant(1), Variant(5)).clip(text); }),
              "Given value types are not compatible.");
    // The kind is checked before anything is written, so the rejected value is still the text.
    EXPECT_EQ(text, Variant("7"));
}

TEST(Range, EnumerationHoldsExactlyItsMembers)
{
    const VariantRange range({Variant(2), Variant(4), Variant(8)});
    EXPECT_EQ(range.getKind(), VariantRange::Enumeration);
    EXPECT_TRUE(range.isWithin(Variant(4), BorderTreatment::ExcludeBoth));
    // 2 is the smallest member and still counts under ExcludeBoth: border treatments have no
    // effect on an enumeration. In the same way 5 stays outside under IncludeBoth.
    EXPECT_TRUE(range.isWithin(Variant(2), BorderTreatment::ExcludeBoth));
    EXPECT_FALSE(range.isWithin(Variant(5), BorderTreatment::IncludeBoth));
    EXPECT_EQ(range.getMinimum(), Variant(2));
    EXPECT_EQ(range.getMaximum(), Variant(8));

    // None holds every value of every kind.
    EXPECT_TRUE(VariantRange().isWithin(Variant("any"), BorderTreatment::ExcludeBoth));
    // None has no bounds to return. Asking for one raises Assert, not the InvalidArgument used for
    // unfit values.
    EXPECT_THROW(VariantRange().getMinimum(), Assert);
}

TEST(Range, ConstructionChecks)
{
    // 1 and 1.0 are equal as numbers but are of kinds Int32 and Double, which is enough to reject
    // the pair.
    EXPECT_EQ(messageOf<InvalidArgument>([] { VariantRange(Variant(1), Variant(1.0)); }),
              "Given value types are not compatible.");
    EXPECT_EQ(messageOf<InvalidArgument>([] { VariantRange(Variant(5), Variant(1)); }), "Maximum smaller than minimum!");
    EXPECT_EQ(messageOf<InvalidArgument>([] { VariantRange(std::set<Variant>{}); }), "Enumeration values are empty.");
    // The kinds have to agree across an enumeration as well, not just between the two bounds of an
    // interval.
    EXPECT_EQ(messageOf<InvalidArgument>([] { VariantRange(std::set<Variant>{Variant(1), Variant("a")}); }),
              "Given value types are not compatible.");
    // Equal bounds are accepted. The range then stores a single value and contains 3 only if both
    // borders are included: under IncludeMin, 3 is still excluded as the maximum.
    const VariantRange single(Variant(3), Variant(3));
    EXPECT_EQ(single.getValues().size(), 1u);
    EXPECT_TRUE(single.isWithin(Variant(3), BorderTreatment::IncludeMin) == false);
    EXPECT_TRUE(single.isWithin(Variant(3), BorderTreatment::IncludeBoth));
}

// The same rules for a plain element type: 100 is clipped to 48, and the lower bound 16 counts
// when the minimum is included but not when just the maximum is.
TEST(Range, OverUnsignedIntegers)
{
    const Range<unsigned int> range(16u, 48u);
    unsigned int value = 100;
    range.clip(value);
    EXPECT_EQ(value, 48u);
    EXPECT_TRUE(range.isWithin(16u, BorderTreatment::IncludeMin));
    EXPECT_FALSE(range.isWithin(16u, BorderTreatment::IncludeMax));
    EXPECT_EQ(messageOf<InvalidArgument>([] { Range<unsigned int>(2u, 1u); }), "Maximum smaller than minimum!");
}

} // namespace

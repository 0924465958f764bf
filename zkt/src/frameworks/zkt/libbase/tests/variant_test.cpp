/*
 * Specifies Variant for single values: reading as another type, storing into an existing kind,
 * changing the kind, copying, comparing and dumping. Reading, storing and changeType follow
 * different conversion rules, so the same input can give different results; 0.5 reads as true but
 * stores as false in a Bool. The tests are mostly tables run in a loop, with copies of the targets
 * so that the rows stay intact. Errors are compared by message and type text together through
 * runtimeErrorOf.
 */
#include <zkt/libbase/exception_types.h>
#include <zkt/libbase/types/variant.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>

using zkt::frameworks::base::RuntimeError;
using zkt::frameworks::base::Variant;
using zkt::frameworks::base::VariantDictionary;
using zkt::frameworks::base::VariantList;
using zkt::frameworks::base::VariantMap;

namespace {

// Also appended to failed comparisons below, as the dump shows the kind as well as the value.
std::string dumpOf(const Variant& variant)
{
    std::ostringstream stream;
    variant.dump(stream);
    return stream.str();
}

// Catches a RuntimeError and returns its message and type text, or "" when none was raised.
template <typename F>
std::string runtimeErrorOf(F&& action)
{
    // Other exception types pass through and fail the test.
    try {
        action();
    } catch (const RuntimeError& error) {
        // The type text is part of the result because it is not uniform: some errors carry
        // "RuntimeError", others "base::RuntimeError".
        return std::string(error.what()) + " | " + error.getTypeText();
    }
    // An empty text differs from every expected error, so an action that does not raise fails its
    // comparison.
    return "";
}

// One source read as every target type.
struct ReadCase {
    const char* name;
    Variant source;
    // Wide enough for the expected values of all smaller targets, so a row can state 253 for an
    // unsigned 8-bit and 4294967293 for an unsigned 32-bit read without wrapping.
    int64_t i8, u8, i16, u16, i32, u32, i64;
    // Kept apart because 18446744073709551615 does not fit into a signed 64-bit field.
    uint64_t u64;
    float f;
    double d;
    bool b;
    // Expected from toString() and from get<std::string>() alike.
    std::string text;
};

// Reading converts on the way out and leaves the Variant alone, so one const source serves all
// targets of its row.
TEST(VariantRead, EveryKindAsEveryTarget)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Integers keep their low bits. -300 has the low byte 212, read as -44 when signed. 4000000000
    // has a low byte of 0 and low 16 bits of 10240. 300.9 is cut to 300, and 300 - 256 leaves 44
    // for the 8-bit targets. The text "65" gives 54 there, the code of the character 6, but 65 for
    // the wider ones. " 42x" reads as 42, since blanks are skipped and the rest is ignored, while
    // its text form keeps the blank and the x.
    const std::vector<ReadCase> cases = {
        {"Bool true", Variant(true), 1, 1, 1, 1, 1, 1, 1, 1, 1.0f, 1.0, true, "true"},
        {"Bool false", Variant(false), 0, 0, 0, 0, 0, 0, 0, 0, 0.0f, 0.0, false, "false"},
        // 8-bit kinds read as text give digits (the dump shows the character).
        {"Int8 -3", Variant(static_cast<signed char>(-3)), -3, 253, -3, 65533, -3, 4294967293u, -3,
         18446744073709551613u, -3.0f, -3.0, true, "-3"},
        {"UInt8 65", Variant(static_cast<unsigned char>(65)), 65, 65, 65, 65, 65, 65, 65, 65, 65.0f, 65.0, true, "65"},
        {"Int16 -300", Variant(static_cast<short>(-300)), -44, 212, -300, 65236, -300, 4294966996u, -300,
         18446744073709551316u, -300.0f, -300.0, true, "-300"},
        {"UInt16 65535", Variant(static_cast<unsigned short>(65535)), -1, 255, -1, 65535, 65535, 65535, 65535, 65535,
         65535.0f, 65535.0, true, "65535"},
        {"Int32 -1", Variant(-1), -1, 255, -1, 65535, -1, 4294967295u, -1, 18446744073709551615u, -1.0f, -1.0, true,
         "-1"},
        {"UInt32 4000000000", Variant(4000000000u), 0, 0, 10240, 10240, -294967296, 4000000000u, 4000000000,
         4000000000u, 4e9f, 4e9, true, "4000000000"},
        // A 64-bit value is non-zero as bool even when its low 32 bits are zero.
        {"Int64 2^32", Variant(int64_t(1) << 32), 0, 0, 0, 0, 0, 0, int64_t(1) << 32, uint64_t(1) << 32,
         4294967296.0f, 4294967296.0, true, "4294967296"},
        {"UInt64 max", Variant(std::numeric_limits<uint64_t>::max()), -1, 255, -1, 65535, -1, 4294967295u, -1,
         std::numeric_limits<uint64_t>::max(), 18446744073709551615.0f, 18446744073709551615.0, true,
         "18446744073709551615"},
        // Floating values truncate toward zero: through a signed 32-bit integer for the small
        // targets, directly for the unsigned 32-bit and the 64-bit ones.
        {"Float -2.75", Variant(-2.75f), -2, 254, -2, 65534, -2, 4294967294u, -2, 18446744073709551614u, -2.75f,
         -2.75, true, "-2.750000"},
        {"Double 300.9", Variant(300.9), 44, 44, 300, 300, 300, 300, 300, 300, 300.9f, 300.9, true, "300.900000"},
        {"Double 0.5", Variant(0.5), 0, 0, 0, 0, 0, 0, 0, 0, 0.5f, 0.5, true, "0.500000"},
        {"Double 5e9", Variant(5e9), 0, 0, 0, 0, int32_t(INT32_MIN), 705032704u, 5000000000, 5000000000u, 5e9f, 5e9,
         true, "5000000000.000000"},
        // Texts: 8-bit targets take the code of the first non-blank character, the others a
        // formatted read; bool reads "true"/"false" in any case, else an integer.
        {"String 65", Variant("65"), 54, 54, 65, 65, 65, 65, 65, 65, 65.0f, 65.0, true, "65"},
        {"String ' 42x'", Variant(" 42x"), 52, 52, 42, 42, 42, 42, 42, 42, 42.0f, 42.0, true, " 42x"},
        {"String '  abc'", Variant("  abc"), 97, 97, 0, 0, 0, 0, 0, 0, 0.0f, 0.0, false, "  abc"},
        {"String empty", Variant(""), 0, 0, 0, 0, 0, 0, 0, 0, 0.0f, 0.0, false, ""},
        {"String TRUE", Variant("TRUE"), 84, 84, 0, 0, 0, 0, 0, 0, 0.0f, 0.0, true, "TRUE"},
        {"String 2.5", Variant("2.5"), 50, 50, 2, 2, 2, 2, 2, 2, 2.5f, 2.5, true, "2.5"},
        {"String 0", Variant("0"), 48, 48, 0, 0, 0, 0, 0, 0, 0.0f, 0.0, false, "0"},
        {"String yes", Variant("yes"), 121, 121, 0, 0, 0, 0, 0, 0, 0.0f, 0.0, false, "yes"},
        // Containers read as their size, as non-empty, and as their joined text forms.
        {"List", Variant(VariantList{1, "x", 2.5}), 3, 3, 3, 3, 3, 3, 3, 3, 3.0f, 3.0, true, "1,x,2.500000"},
        {"List empty", Variant(VariantList{}), 0, 0, 0, 0, 0, 0, 0, 0, 0.0f, 0.0, false, ""},
        {"Map", Variant(VariantMap{{"b", true}, {"a", 1}}), 2, 2, 2, 2, 2, 2, 2, 2, 2.0f, 2.0, true, "a=1,b=true"},
        {"Dictionary", Variant(VariantDictionary{{2, "y"}, {1, "x"}}, Variant::Empty, Variant::Empty), 2, 2, 2, 2, 2,
         2, 2, 2, 2.0f, 2.0, true, "1=x,2=y"},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Variant& v = c.source;
        // The casts bring the wide table value down to the type that get returns, so both sides
        // are compared in the target type.
        EXPECT_EQ(v.get<signed char>(), static_cast<signed char>(c.i8));
        EXPECT_EQ(v.get<unsigned char>(), static_cast<unsigned char>(c.u8));
        EXPECT_EQ(v.get<short>(), static_cast<short>(c.i16));
        EXPECT_EQ(v.get<unsigned short>(), static_cast<unsigned short>(c.u16));
        EXPECT_EQ(v.get<int>(), static_cast<int>(c.i32));
        EXPECT_EQ(v.get<unsigned int>(), static_cast<unsigned int>(c.u32));
        EXPECT_EQ(v.get<int64_t>(), c.i64);
        EXPECT_EQ(v.get<uint64_t>(), c.u64);
        // Exact comparison is intended: the expected numbers are written in the target type, and
        // the read must add no rounding of its own.
        EXPECT_EQ(v.get<float>(), c.f);
        EXPECT_EQ(v.get<double>(), c.d);
        EXPECT_EQ(v.get<bool>(), c.b);
        EXPECT_EQ(v.toString(), c.text);
        EXPECT_EQ(v.get<std::string>(), c.text);
        // The conversion operator has to agree with get<int>().
        EXPECT_EQ(static_cast<int>(v), static_cast<int>(c.i32));
    }

    // Nothing to read: numbers raise, bool is false, text is empty.
    const Variant empty;
    // The result is discarded through (void) because the call is made for its exception.
    EXPECT_EQ(runtimeErrorOf([&] { (void)empty.get<int>(); }),
              "Can not convert to requested value in Variant class | RuntimeError");
    EXPECT_EQ(runtimeErrorOf([&] { (void)empty.get<double>(); }),
              "Can not convert to requested value in Variant class | RuntimeError");
    // Unlike the numeric reads, bool and text have a natural answer for an empty Variant and do
    // not raise.
    EXPECT_FALSE(empty.get<bool>());
    EXPECT_EQ(empty.toString(), "");
    // NaN is not equal to zero, so it reads as true.
    EXPECT_TRUE(Variant(nan).get<bool>());
}

// The conversion to bool and get<bool>() part ways for texts: the operator raises, while get reads
// "true" in any case. Code that may hold a text therefore has to call get<bool>().
TEST(VariantRead, OperatorBoolReadsEveryKindButText)
{
    EXPECT_TRUE(static_cast<bool>(Variant(true)));
    // The whole value counts, not its lowest byte.
    EXPECT_TRUE(static_cast<bool>(Variant(256)));
    // Compared with zero as a floating value; truncation to an integer first would give false.
    EXPECT_TRUE(static_cast<bool>(Variant(0.5)));
    EXPECT_FALSE(static_cast<bool>(Variant(int64_t(0))));
    EXPECT_FALSE(static_cast<bool>(Variant()));
    // The text "true" is refused like any other, so the outcome does not depend on its content.
    EXPECT_EQ(runtimeErrorOf([] { (void)static_cast<bool>(Variant("true")); }),
              "Could not convert variants string into a bool variable | base::RuntimeError");
}

// A value stored into a Variant of another kind: the target keeps its kind.
struct StoreCase {
    const char* name;
    // Supplies the kind that must survive; its old value matters in the rows where nothing is
    // taken over.
    Variant target;
    Variant source;
    Variant expected;
};

// Storing is not the reverse of reading: the numeric route to Bool and the text form of a Bool
// both differ from what get and toString() return.
TEST(VariantAssign, ConvertsIntoTheTargetsKind)
{
    // 2^32 has 32 low bits of zero, so it stores false in a Bool although it reads as true. 2^32+5
    // leaves 5 in an Int32. The text "  abc" stores 0 and replaces the old 9, so an unreadable
    // text does not preserve the target. true becomes "1" in a String, where toString() would give
    // "true". For the list 1, 2, 3 the value 7.9 cuts it to one element, and that element stays an
    // Int32 and becomes 7.
    const std::vector<StoreCase> cases = {
        // Numbers go to Bool through a signed 32-bit integer: 0.5 stores false.
        {"Float 0.5 into Bool", Variant(true), Variant(0.5f), Variant(false)},
        {"Double 2.0 into Bool", Variant(false), Variant(2.0), Variant(true)},
        {"Int64 2^32 into Bool", Variant(true), Variant(int64_t(1) << 32), Variant(false)},
        {"text TRUE into Bool", Variant(false), Variant("TRUE"), Variant(true)},
        {"text yes into Bool", Variant(true), Variant("yes"), Variant(false)},
        {"Bool into Int32", Variant(0), Variant(true), Variant(1)},
        {"Double -2.9 into Int32", Variant(0), Variant(-2.9), Variant(-2)},
        {"UInt64 2^32+5 into Int32", Variant(0), Variant(uint64_t(0x100000005)), Variant(5)},
        {"text ' 42x' into Int32", Variant(0), Variant(" 42x"), Variant(42)},
        {"text '  abc' into Int32", Variant(9), Variant("  abc"), Variant(0)},
        {"text 65 into Int8", Variant(static_cast<signed char>(0)), Variant("65"), Variant(static_cast<signed char>(54))},
        {"Int32 -1 into UInt16", Variant(static_cast<unsigned short>(0)), Variant(-1),
         Variant(static_cast<unsigned short>(65535))},
        {"text into Float", Variant(0.0f), Variant("0.25"), Variant(0.25f)},
        {"Int64 into Double", Variant(0.0), Variant(int64_t(-7)), Variant(-7.0)},
        // Into a text: a Bool gives "1" or "0", numbers their decimal text.
        {"Bool into String", Variant(""), Variant(true), Variant("1")},
        {"Int8 into String", Variant("old"), Variant(static_cast<signed char>(65)), Variant("65")},
        {"Double into String", Variant(""), Variant(0.5), Variant("0.500000")},
        {"String into String", Variant("old"), Variant("new"), Variant("new")},
        // Into a list: one element remains and takes the value; a fresh element is Empty and
        // takes nothing.
        {"Int32 into empty List", Variant(VariantList{}), Variant(7), Variant(VariantList{Variant()})},
        {"Double into List of three", Variant(VariantList{1, 2, 3}), Variant(7.9), Variant(VariantList{7})},
        {"text into List", Variant(VariantList{1}), Variant("x"), Variant(VariantList{1})},
        {"Int32 into Map", Variant(VariantMap{{"a", 1}}), Variant(5), Variant(VariantMap{{"a", 1}})},
        {"text into Dictionary", Variant(VariantDictionary{}, Variant::Empty, Variant::Empty), Variant("x"),
         Variant(VariantDictionary{}, Variant::Empty, Variant::Empty)},
        {"Int32 into Empty", Variant(), Variant(5), Variant()},
    };
    for (const StoreCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The target of the row is needed again for the kind comparison below, so the copy is the
        // one that changes.
        Variant target = c.target;
        target.assign(c.source, true);
        // Checked on its own so that a changed kind is reported as such and not as a mere
        // difference of values.
        EXPECT_EQ(target.getType(), c.target.getType());
        // Equality includes the kind: Variant(1) and Variant(1.0) would not match.
        EXPECT_EQ(target, c.expected) << dumpOf(target);
    }
}

TEST(VariantAssign, WithoutTheFlagOnlyTheSameKind)
{
    // A Double target, so that the Int32 sources below are of a different kind.
    Variant target(1.5);
    EXPECT_EQ(runtimeErrorOf([&] { target.assign(Variant(3), false); }),
              "Could not assign variant because it has not the same type. | RuntimeError");
    // The refused assignment must not have touched the old value.
    EXPECT_EQ(target, Variant(1.5));

    target.assign(Variant(3), true);
    // Same source as in the refused call; with the flag set the 3 arrives as 3.0 and the kind
    // stays Double.
    EXPECT_EQ(target, Variant(3.0));
    // Without the flag a source of the same kind is accepted.
    target.assign(Variant(2.5), false);
    EXPECT_EQ(target, Variant(2.5));

    // A plain value converts into the current kind; a Variant replaces kind and value.
    target = 4;
    // The int 4 was converted, just as assign does with the flag set.
    EXPECT_EQ(target, Variant(4.0));
    // Wrapping the value in a Variant changes the meaning of =: the target becomes an Int32.
    // Callers that rely on a fixed kind have to assign the plain value.
    target = Variant(4);
    EXPECT_EQ(target.getType(), Variant::Int32);
    Variant flag(true);
    // Takes the same route as assign, by way of an integer: 0.5 is cut to 0 and gives false.
    flag = 0.5;
    EXPECT_EQ(flag, Variant(false));
    Variant text("");
    text = true;
    EXPECT_EQ(text, Variant("1"));
    Variant list(VariantList{1, 2});
    // A text has no effect on a list, while a number would have cut the list down to one element.
    list = "ignored";
    EXPECT_EQ(list, Variant(VariantList{1, 2}));
}

// Changing the kind keeps the value for scalars alone. It also differs from storing, where a text
// is read as a number.
TEST(VariantAssign, ChangeType)
{
    // Same kind: nothing changes, not even the container kinds.
    Variant list(VariantList{1}, Variant::Int32);
    // The request for Double elements is ignored because the Variant already is a list, so this
    // call cannot retype the elements of an existing one.
    list.changeType(Variant::List, Variant::Double);
    EXPECT_EQ(list.getContainerValueType(), Variant::Int32);
    EXPECT_EQ(list.getList().size(), 1u);

    struct Case {
        const char* name;
        Variant before;
        Variant::Type type;
        Variant expected;
    };
    // 0.5 becomes true because it is compared with zero and not cut to an integer. 258 does not
    // fit into 8 bits and leaves 258 - 256 = 2. The text "42" becomes 0, not 42, and a list of two
    // becomes 0.0, although both could be read as 42 and 2.0. A number turned into a String leaves
    // an empty text, so its digits have to be fetched before the change.
    const std::vector<Case> cases = {
        // Scalar to scalar takes the read conversion (so 0.5 becomes true).
        {"Double to Bool", Variant(0.5), Variant::Bool, Variant(true)},
        {"Double to Int32", Variant(-2.5), Variant::Int32, Variant(-2)},
        {"Int32 to UInt8", Variant(258), Variant::UInt8, Variant(static_cast<unsigned char>(2))},
        // From a text, a container or nothing to a scalar: zero.
        {"String to Int32", Variant("42"), Variant::Int32, Variant(0)},
        {"List to Double", Variant(VariantList{1, 2}), Variant::Double, Variant(0.0)},
        {"Empty to Int64", Variant(), Variant::Int64, Variant(int64_t(0))},
        // To a text or container: empty storage.
        {"Int32 to String", Variant(42), Variant::String, Variant("")},
        {"String to Map", Variant("x"), Variant::Map, Variant(VariantMap{})},
        {"Int32 to Empty", Variant(42), Variant::Empty, Variant()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Variant v = c.before;
        // The container kinds are left at their defaults, so a Variant turned into a map starts
        // untyped.
        v.changeType(c.type);
        EXPECT_EQ(v, c.expected) << dumpOf(v);
    }
}

// Containers own their content. A change through a reference must stay within one copy, and an
// assignment must cope with a source that lives inside its own target.
TEST(VariantValue, CopiesAreDeepAndMovesLeaveEmpty)
{
    // Two levels deep, a map inside a list, so that a copy which shared the inner map would be
    // found out.
    Variant nested(VariantList{Variant(VariantMap{{"k", "v"}}), "text"});
    Variant copy = nested;
    // The getters return references into the stored content, so these lines write directly into
    // the copy, first in the nested map and then in the text.
    copy.getList()[0].getMap()["k"] = Variant("changed");
    copy.getList()[1].getString() = "other";
    // The original still holds "v" and "text" after both writes.
    EXPECT_EQ(nested.getList()[0].getMap().at("k"), Variant("v"));
    EXPECT_EQ(nested.getList()[1], Variant("text"));

    Variant moved = std::move(copy);
    EXPECT_TRUE(copy.isEmpty()); // NOLINT(bugprone-use-after-move): the source is specified to be Empty
    // Both elements came along with the move, the changed ones of the copy.
    EXPECT_EQ(moved.getList().size(), 2u);

    // Assigning an element of the Variant's own list to it.
    moved = moved.getList()[1];
    // The source was an element of the list that the assignment discards. Its value has to be
    // secured before the old list is released, or it would be read after its end.
    EXPECT_EQ(moved, Variant("other"));
    Variant again(VariantList{Variant(VariantList{1, 2})});
    // The same situation with a move: the inner list must be taken out before the outer one that
    // holds it goes away.
    again = std::move(again.getList()[0]);
    EXPECT_EQ(again, Variant(VariantList{1, 2}));
}

// References give direct access to the storage and so cannot convert. A wrong kind raises, where
// get<std::string>() on the same number would return "1".
TEST(VariantValue, ReferenceGettersCheckTheKind)
{
    Variant number(1);
    EXPECT_EQ(runtimeErrorOf([&] { number.getString(); }),
              "Could not return string reference if variant type is not a string! | base::RuntimeError");
    EXPECT_EQ(runtimeErrorOf([&] { number.getList(); }),
              "Could not return list reference if variant type is not a list! | base::RuntimeError");
    EXPECT_EQ(runtimeErrorOf([&] { number.getMap(); }),
              "Could not return map reference if variant type is not a map! | base::RuntimeError");
    EXPECT_EQ(runtimeErrorOf([&] { number.getDictionary(); }),
              "Could not return dictionary reference if variant type is not a dictionary! | base::RuntimeError");
    // The four refused calls have left kind and value as they were.
    EXPECT_EQ(number, Variant(1));
}

TEST(VariantCompare, EqualityAndOrder)
{
    // Less and greater are stated separately, because for some pairs neither holds although the
    // values are not equal.
    struct Case {
        const char* name;
        Variant a;
        Variant b;
        bool equal;
        bool less;
        bool greater;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Kinds are compared before values, so Int32 7 sorts before UInt32 1. 2^63 has only zeros in
    // its low half and must still sort after 0xFFFFFFFF, so all 64 bits count. The byte FF is 255
    // and sorts after "a", 97, which a signed comparison would reverse. A list that is the
    // beginning of another sorts first. In a map the key decides before the value: "a" with 9
    // comes before "b" with 0. Declared container kinds play no part.
    const std::vector<Case> cases = {
        {"same Int32", Variant(3), Variant(3), true, false, false},
        {"kinds differ: by kind number", Variant(7), Variant(1u), false, true, false},
        {"Empty sorts first", Variant(), Variant(false), false, true, false},
        {"Bool", Variant(false), Variant(true), false, true, false},
        {"Int64 sign", Variant(int64_t(-1)), Variant(int64_t(1) << 40), false, true, false},
        {"UInt64 high half", Variant(uint64_t(1) << 63), Variant(uint64_t(0xFFFFFFFF)), false, false, true},
        {"NaN never equal", Variant(nan), Variant(nan), false, false, false},
        {"texts byte-wise", Variant("\xff"), Variant("a"), false, false, true},
        {"list prefix first", Variant(VariantList{1, 2}), Variant(VariantList{1, 2, 0}), false, true, false},
        {"list greater than its prefix", Variant(VariantList{1, 2}), Variant(VariantList{1}), false, false, true},
        {"list element kinds", Variant(VariantList{1}), Variant(VariantList{1.0}), false, true, false},
        {"list container kinds not compared", Variant(VariantList{1}, Variant::Int32), Variant(VariantList{1}), true,
         false, false},
        {"map keys first", Variant(VariantMap{{"a", 9}}), Variant(VariantMap{{"b", 0}}), false, true, false},
        {"map values second", Variant(VariantMap{{"a", 1}}), Variant(VariantMap{{"a", 2}}), false, true, false},
        {"map prefix", Variant(VariantMap{{"a", 1}, {"b", 1}}), Variant(VariantMap{{"a", 1}}), false, false, true},
        {"dictionary keys", Variant(VariantDictionary{{1, "z"}}, Variant::Empty, Variant::Empty),
         Variant(VariantDictionary{{2, "a"}}, Variant::Empty, Variant::Empty), false, true, false},
        {"dictionary values", Variant(VariantDictionary{{1, "b"}}, Variant::Empty, Variant::Empty),
         Variant(VariantDictionary{{1, "a"}}, Variant::Empty, Variant::Empty), false, false, true},
        {"dictionary equal", Variant(VariantDictionary{{1, "a"}}, Variant::Int32, Variant::String),
         Variant(VariantDictionary{{1, "a"}}, Variant::Empty, Variant::Empty), true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.a == c.b, c.equal);
        EXPECT_EQ(c.a < c.b, c.less);
        // The greater column is tested with swapped operands, so < has to be consistent in both
        // directions.
        EXPECT_EQ(c.b < c.a, c.greater);
    }

    // Two Empty Variants are equal; they order by address, so only an object compared with
    // itself is neither less nor greater.
    Variant pair[2];
    EXPECT_EQ(pair[0], pair[1]);
    // The elements of an array lie at rising addresses, which makes the outcome certain. Two Empty
    // Variants are thus equal under == and still ordered under <, so an ordered container that
    // uses < would keep them as separate keys.
    EXPECT_TRUE(pair[0] < pair[1]);
    EXPECT_FALSE(pair[1] < pair[0]);
    // An object must not sort before itself, or sorting and ordered containers would break.
    EXPECT_FALSE(pair[0] < pair[0]);

    // The number 42 belongs to no kind. Constructing the Variant raises nothing; the comparisons
    // do, even though both sides are the same object.
    const Variant invalid(static_cast<Variant::Type>(42));
    EXPECT_EQ(runtimeErrorOf([&] { (void)(invalid == invalid); }), "Type is not support by Variant | base::RuntimeError");
    EXPECT_EQ(runtimeErrorOf([&] { (void)(invalid < invalid); }), "Type is not support by Variant | base::RuntimeError");
}

TEST(VariantDump, WritesKindNumbersAndValue)
{
    // The value comes with the complete text expected from it, including the blank after the
    // closing full stop.
    struct Case {
        const char* name;
        Variant value;
        std::string dump;
    };
    // A dump gives the kind number, the declared element kind or -1 for none, and the value.
    // Numbers use the stream's own format, so 1e20 shows as "1e+20" and 0.5 as "0.5", where
    // toString() would write six decimals. List elements are dumped in full on lines of their own.
    // Maps and dictionaries are joined into one text instead, in key order: "b" and "a" come out
    // as "a=1,b=x". The Double key kind of the dictionary does not appear, just its value kind 0.
    const std::vector<Case> cases = {
        {"Empty", Variant(), "Variant: m_type=-1 : m_containerValueType=-1 . "},
        {"Bool", Variant(true), "Variant: m_type=0 : m_containerValueType=-1 true. "},
        // The 8-bit kinds show the character.
        {"Int8", Variant(static_cast<signed char>(65)), "Variant: m_type=6 : m_containerValueType=-1 A. "},
        {"UInt8", Variant(static_cast<unsigned char>(66)), "Variant: m_type=9 : m_containerValueType=-1 B. "},
        {"Int16", Variant(static_cast<short>(-5)), "Variant: m_type=7 : m_containerValueType=-1 -5. "},
        {"UInt64", Variant(uint64_t(1) << 40), "Variant: m_type=11 : m_containerValueType=-1 1099511627776. "},
        {"Float", Variant(0.5f), "Variant: m_type=3 : m_containerValueType=-1 0.5. "},
        {"Double", Variant(1e20), "Variant: m_type=4 : m_containerValueType=-1 1e+20. "},
        {"String", Variant("abc"), "Variant: m_type=5 : m_containerValueType=-1 abc. "},
        {"List", Variant(VariantList{1, "x"}, Variant::Int32),
         "Variant: m_type=12 : m_containerValueType=1 \n  Elements:\n"
         "  Variant: m_type=1 : m_containerValueType=-1 1. \n"
         "  Variant: m_type=5 : m_containerValueType=-1 x. \n. "},
        {"Map", Variant(VariantMap{{"b", "x"}, {"a", 1}}),
         "Variant: m_type=13 : m_containerValueType=-1 \n  Elements:\na=1,b=x. "},
        {"Dictionary", Variant(VariantDictionary{{2.5, true}}, Variant::Double, Variant::Bool),
         "Variant: m_type=14 : m_containerValueType=0 \n  Elements:\n2.500000=true. "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(dumpOf(c.value), c.dump);
        std::ostringstream viaOperator;
        // operator<< has to write the same text as dump(), so streaming a Variant gives the
        // diagnostic form and not its plain value.
        viaOperator << c.value;
        EXPECT_EQ(viaOperator.str(), c.dump);
    }
}

} // namespace

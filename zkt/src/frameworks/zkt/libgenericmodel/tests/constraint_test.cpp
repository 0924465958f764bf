/*
 * Checks a constraint on variant values by building it from an interval, an example value, per-key
 * entries or a key-value pair, then asking it to judge or change values. The first two tests run
 * tables of cases, in which one row pairs a constraint with a value and the expected result, and
 * SCOPED_TRACE puts the row's name into a failure message. Judging is done by accepts, once
 * without and once with conversion; changing is done by adjust, which works in place. The last
 * test covers how the setters displace one another, what equality looks at and how independent a
 * copy is.
 */
#include <zkt/libbase/exception_types.h>
#include <zkt/libgenericmodel/model/constraint.h>

#include <gtest/gtest.h>

namespace model = zkt::frameworks::genericmodel::model;
using model::Constraint;
using zkt::frameworks::base::InvalidArgument;
using zkt::frameworks::base::RuntimeError;
using zkt::frameworks::base::Variant;
using zkt::frameworks::base::VariantDictionary;
using zkt::frameworks::base::VariantList;
using zkt::frameworks::base::VariantMap;
using VariantRange = zkt::frameworks::base::Range<Variant>;

namespace {

// Wraps the entries with Empty given as both the key kind and the value kind, so the dictionary
// itself declares neither and the kinds have to be seen from its entries.
Variant dictionary(VariantDictionary entries) { return Variant(std::move(entries), Variant::Empty, Variant::Empty); }

TEST(Constraint, WhatEachFormRequires)
{
    const Constraint ranged(VariantRange(Variant(1), Variant(5)));
    // The bounds describe the elements here, not the list: the element kind comes out as Int32
    // because 1 and 5 are ints.
    const Constraint rangedList(VariantRange(Variant(1), Variant(5)), Variant::List);
    // The example's keys become the allowed keys, and its values fix the kind per key. Keys may be
    // missing from a checked map, as {"a": 7} passes without "b".
    const Constraint fromMap(Variant(VariantMap{{"a", 1}, {"b", "x"}}));
    const Constraint listOfMaps(std::map<std::string, Constraint>{{"a", Constraint(Variant(1))}}, Variant::List);
    // The dictionary is empty, so the kinds String and Double passed beside it are all the
    // constraint can learn from.
    const Constraint fromDictionary(Variant(VariantDictionary{}, Variant::String, Variant::Double));

    struct Case {
        const char* name;
        Constraint constraint;
        Variant value;
        // Expected answer of accepts when no conversion is allowed.
        bool plain;
        // Expected answer when the value may be converted first.
        bool converting;
    };
    // Both bounds belong to the interval, so 5 passes and 6 does not. The text "3" fails as it
    // stands, but converts to 3 and then lies in 1 to 5. In the list {1, 2.0} the second element
    // is a double, so the list passes only once 2.0 may become 2. Conversion does not rescue a
    // wrong structure: a map given to an interval, or an unknown key, fails both ways.
    const std::vector<Case> cases = {
        {"unset takes anything", Constraint(), Variant("x"), true, true},
        {"interval: inside", ranged, Variant(5), true, true},
        {"interval: outside", ranged, Variant(6), false, false},
        {"interval: a text only with conversion", ranged, Variant("3"), false, true},
        {"interval: a map never", ranged, Variant(VariantMap{}), false, false},
        {"ranged list", rangedList, Variant(VariantList{1, 5}), true, true},
        {"ranged list, element outside", rangedList, Variant(VariantList{1, 9}), false, false},
        {"ranged list, element of another kind", rangedList, Variant(VariantList{1, 2.0}), false, true},
        {"map example: known keys", fromMap, Variant(VariantMap{{"a", 7}}), true, true},
        {"map example: unknown key c", fromMap, Variant(VariantMap{{"a", 7}, {"c", 1}}), false, false},
        {"map example: value of another kind", fromMap, Variant(VariantMap{{"a", "7"}}), false, true},
        {"list of maps", listOfMaps, Variant(VariantList{Variant(VariantMap{{"a", 1}})}), true, true},
        {"list of maps, unknown key", listOfMaps, Variant(VariantList{Variant(VariantMap{{"z", 1}})}), false, false},
        {"dictionary example: kinds of keys and values", fromDictionary, dictionary({{"k", 1.5}}), true, true},
        {"dictionary example: key of another kind", fromDictionary, dictionary({{1, 1.5}}), false, true},
        {"example fixes the kind", Constraint(Variant(0.0f)), Variant(1), false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.constraint.accepts(c.value, false), c.plain);
        EXPECT_EQ(c.constraint.accepts(c.value, true), c.converting);
    }

    // The list form has two kinds to report: List for the value itself and Int32, taken from the
    // bounds, for its elements.
    EXPECT_EQ(rangedList.getRequiredType(), Variant::List);
    EXPECT_EQ(rangedList.getContainerValueType(), Variant::Int32);
    EXPECT_EQ(listOfMaps.getContainerValueType(), Variant::Map);
    EXPECT_FALSE(Constraint().isSet());
    // A range without bounds restricts nothing, so the constraint counts as unset, just like a
    // default one.
    EXPECT_FALSE(Constraint(VariantRange()).isSet());
    EXPECT_TRUE(Constraint(Variant(1)).isSet());

    // A list element that is no map raises the map access error.
    EXPECT_THROW(listOfMaps.accepts(Variant(VariantList{1}), true), RuntimeError);
    // A value of another kind that reaches a range test raises.
    Constraint untyped;
    // setRange leaves the required kind unset, unlike the constructor that takes a range. The text
    // "3" is therefore not converted to an int first and meets the int bounds as text, where the
    // earlier interval case accepted it.
    untyped.setRange(VariantRange(Variant(1), Variant(5)));
    EXPECT_THROW(untyped.accepts(Variant("3"), true), InvalidArgument);
}

TEST(Constraint, AdjustClipsOrConverts)
{
    struct Case {
        const char* name;
        Constraint constraint;
        Constraint::AdjustMode mode;
        Variant value;
        Variant expected;
    };
    const VariantRange oneToFive(Variant(1), Variant(5));
    // Clip moves a value to the nearest bound: 7 becomes 5, and {0, 3, 9} becomes {1, 3, 5}.
    // ConvertType changes the kind and leaves the bounds aside: 2.7 is cut to 2, and an empty
    // value becomes 0 although 0 lies below 1. Map key "b" has no entry and keeps its 9. In the
    // dictionary the value 1 becomes 1.0 while the key "3" stays a text.
    const std::vector<Case> cases = {
        {"clip a scalar", Constraint(oneToFive), Constraint::Clip, Variant(7), Variant(5)},
        {"clip list elements", Constraint(oneToFive, Variant::List), Constraint::Clip, Variant(VariantList{0, 3, 9}),
         Variant(VariantList{1, 3, 5})},
        {"convert a scalar", Constraint(oneToFive), Constraint::ConvertType, Variant(2.7), Variant(2)},
        {"convert an empty value", Constraint(oneToFive), Constraint::ConvertType, Variant(), Variant(0)},
        {"convert list elements", Constraint(oneToFive, Variant::List), Constraint::ConvertType,
         Variant(VariantList{1.5, 4}), Variant(VariantList{1, 4})},
        {"a map is left alone", Constraint(oneToFive), Constraint::Clip, Variant(VariantMap{{"a", 9}}),
         Variant(VariantMap{{"a", 9}})},
        {"per-key entries", Constraint(std::map<std::string, Constraint>{{"a", Constraint(oneToFive)}}, -1),
         Constraint::Clip, Variant(VariantMap{{"a", 9}, {"b", 9}}), Variant(VariantMap{{"a", 5}, {"b", 9}})},
        {"dictionary values, keys kept",
         Constraint(Constraint::KeyValueConstraint(Constraint(), Constraint(VariantRange(Variant(0.0), Variant(1.0))))),
         Constraint::ConvertType, dictionary({{"3", 1}}), dictionary({{"3", 1.0}})},
        {"unranged constraint changes nothing", Constraint(Variant(1)), Constraint::ConvertType, Variant("x"),
         Variant("x")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // adjust changes its argument, and the table is const, so the case's value is copied
        // first.
        Variant value = c.value;
        c.constraint.adjust(value, c.mode);
        EXPECT_EQ(value, c.expected);
        // The kind is compared on its own because it is the point of ConvertType: 1 and 1.0 must
        // not pass for each other.
        EXPECT_EQ(value.getType(), c.expected.getType());
    }
}

TEST(Constraint, SettersEqualityAndCopies)
{
    Constraint constraint(VariantRange(Variant(1), Variant(5)));
    // Setting a per-key entry turns the interval constraint into a map constraint: the required
    // kind becomes Map and the range 1 to 5 is dropped.
    constraint.setSubConstraint("a", VariantRange(Variant(0.0), Variant(1.0)));
    EXPECT_EQ(constraint.getRequiredType(), Variant::Map);
    EXPECT_EQ(constraint.getRange().getKind(), VariantRange::None);
    EXPECT_TRUE(constraint.accepts(Variant(VariantMap{{"a", 0.5}}), false));
    EXPECT_FALSE(constraint.accepts(Variant(VariantMap{{"a", 2.0}}), false));
    // The opposite step drops the per-key entries but keeps the required kind at Map, so the order
    // of setter calls matters.
    constraint.setRange(VariantRange(Variant(1), Variant(2)));
    EXPECT_TRUE(constraint.getSubConstraints().empty());
    EXPECT_EQ(constraint.getRequiredType(), Variant::Map);

    try {
        Constraint().getKeyValueConstraint();
        FAIL() << "no RuntimeError";
    } catch (const RuntimeError& error) {
        EXPECT_STREQ(error.what(), "No key value constraint set.");
        EXPECT_EQ(error.getTypeText(), "base::RuntimeError");
    }

    // A copy holds its own key-value pair and compares equal.
    Constraint withPair(Variant(VariantDictionary{}, Variant::String, Variant::Int32));
    const Constraint copy = withPair;
    EXPECT_EQ(copy, withPair);
    // The original gets a new pair after the copy was taken. If the two shared one pair, they
    // would still compare equal and the copy would lose its Int32 value kind.
    withPair.setKeyValueConstraint({Constraint(VariantRange(Variant("a"), Variant("b"))), Constraint()});
    EXPECT_NE(copy, withPair);
    EXPECT_EQ(copy.getKeyValueConstraint().second.getRequiredType(), Variant::Int32);

    // Equality compares ranges and per-key constraints, not the kinds.
    EXPECT_EQ(Constraint(Variant(1)), Constraint(Variant("x")));
    // One differing bound, 5 against 6, is enough to make two constraints unequal.
    EXPECT_NE(Constraint(VariantRange(Variant(1), Variant(5))), Constraint(VariantRange(Variant(1), Variant(6))));
    EXPECT_NE(Constraint(Variant(VariantMap{{"a", 1}})), Constraint(Variant(VariantMap{{"b", 1}})));
    EXPECT_NE(Constraint(Variant(VariantMap{})), withPair);
}

} // namespace

/*
 * Checks how a Variant that holds a list, map or dictionary takes over another container. A table
 * gives target, source and expected result for assign with conversion allowed, and a second test
 * goes through the assignment operators for the raw container types. Results are compared as texts
 * from describe, which also records the declared key and value kinds that operator== on Variants
 * ignores. Empty as a declared kind means that the container is untyped and keeps entries as they
 * come.
 */
#include <zkt/libbase/types/variant.h>

#include <gtest/gtest.h>

#include <sstream>

using zkt::frameworks::base::Variant;
using zkt::frameworks::base::VariantDictionary;
using zkt::frameworks::base::VariantList;
using zkt::frameworks::base::VariantMap;

namespace {

using T = Variant::Type;

// Shortens the table below, as the Variant constructor for dictionaries is given both kinds. Left
// out, they default to Empty, an untyped dictionary.
Variant dictionary(VariantDictionary entries, T keyType = Variant::Empty, T valueType = Variant::Empty)
{
    return Variant(std::move(entries), keyType, valueType);
}

// Builds the list form of a map: each entry becomes a list of exactly two elements, so {{1, "a"}}
// turns into a list holding the list 1, "a".
Variant pairs(std::initializer_list<std::pair<Variant, Variant>> items)
{
    VariantList list;
    for (const auto& [first, second] : items)
        list.push_back(Variant(VariantList{first, second}));
    return Variant(std::move(list));
}

// Compares kinds, container kinds and values, element by element.
std::string describe(const Variant& v)
{
    std::ostringstream stream;
    // The three kinds come first in the text, so an Int32 list holding 1 and an untyped list
    // holding 1 give different descriptions.
    stream << v.getType() << "/" << v.getContainerKeyType() << "/" << v.getContainerValueType() << " ";
    switch (v.getType()) {
    case Variant::List:
        stream << "[";
        // Recurses for the elements, so a difference of kind deep inside a nested container still
        // changes the text.
        for (const Variant& e : v.getList())
            stream << describe(e) << ";";
        stream << "]";
        break;
    case Variant::Map:
        stream << "{";
        for (const auto& [k, e] : v.getMap())
            stream << k << ":" << describe(e) << ";";
        stream << "}";
        break;
    case Variant::Dictionary:
        // Dictionary keys are Variants and are described with their kind, which keeps the key 1
        // apart from the key "1". Map keys are plain texts and are written as they are.
        stream << "{";
        for (const auto& [k, e] : v.getDictionary())
            stream << describe(k) << ":" << describe(e) << ";";
        stream << "}";
        break;
    // Scalars, texts and Empty have no inner elements; their kind is already in the prefix, so the
    // text form is enough.
    default:
        stream << v.toString();
    }
    return stream.str();
}

// The declared kinds of the target steer the conversion, so expected normally repeats them; a
// target replaced by a list's first element is the exception.
struct ContainerCase {
    const char* name;
    Variant target;
    Variant source;
    Variant expected;
};

TEST(VariantContainers, AssignmentRules)
{
    // An Int32 list turns 1.5, "7" and true into 1, 7 and 1. In a map the keys 1, 2, 1 become "1",
    // "2", "1", and the later "c" replaces "a". An untyped dictionary keeps 1 and "1" as two keys.
    // With String keys, 2.5 becomes "2.500000". When an entry is not a pair, when a pair holds a
    // container, or when the list is empty, the old content stays. Otherwise earlier entries such
    // as "old" are dropped, not merged.
    const std::vector<ContainerCase> cases = {
        // 1. List into List: an untyped list takes the source over, a typed one converts.
        {"list into untyped list", Variant(VariantList{9}), Variant(VariantList{1, "a"}), Variant(VariantList{1, "a"})},
        {"list into Int32 list", Variant(VariantList{}, Variant::Int32), Variant(VariantList{1.5, "7", true}),
         Variant(VariantList{1, 7, 1}, Variant::Int32)},
        // 2. A list of pairs into a map: key text form, later pair wins, values converted
        //    only when typed and of another kind.
        {"pairs into map", Variant(VariantMap{{"old", 0}}), pairs({{1, "a"}, {2, "b"}, {1, "c"}}),
         Variant(VariantMap{{"1", "c"}, {"2", "b"}})},
        {"pairs into Int32 map", Variant(VariantMap{}, Variant::Int32), pairs({{"k", "5"}, {true, 6}}),
         Variant(VariantMap{{"k", 5}, {"true", 6}}, Variant::Int32)},
        // ... into a dictionary: untyped keeps both as they are.
        {"pairs into dictionary", dictionary({}), pairs({{1, "a"}, {"1", 2.5}}), dictionary({{1, "a"}, {"1", 2.5}})},
        {"pairs into typed dictionary", dictionary({}, Variant::String, Variant::Int32), pairs({{1, "5"}, {2, 6}}),
         dictionary({{"1", 5}, {"2", 6}}, Variant::String, Variant::Int32)},
        {"pairs already of both kinds", dictionary({}, Variant::Int32, Variant::String), pairs({{1, "a"}}),
         dictionary({{1, "a"}}, Variant::Int32, Variant::String)},
        // A typed key with an untyped value: both inserted as they are.
        {"typed keys, untyped values", dictionary({}, Variant::Int32, Variant::Empty), pairs({{"7", "x"}}),
         dictionary({{"7", "x"}}, Variant::Int32, Variant::Empty)},
        {"untyped keys, typed values", dictionary({}, Variant::Empty, Variant::Double), pairs({{"k", 1}}),
         dictionary({{"k", 1.0}}, Variant::Empty, Variant::Double)},
        // Not a list of pairs: the target stays.
        {"three-element entry", Variant(VariantMap{{"keep", 1}}),
         Variant(VariantList{Variant(VariantList{1, 2}), Variant(VariantList{1, 2, 3})}), Variant(VariantMap{{"keep", 1}})},
        {"pair holding a list", dictionary({{1, 1}}), Variant(VariantList{Variant(VariantList{1, Variant(VariantList{})})}),
         dictionary({{1, 1}})},
        {"element not a list", Variant(VariantMap{{"keep", 1}}), Variant(VariantList{Variant(VariantList{1, 2}), 3}),
         Variant(VariantMap{{"keep", 1}})},
        {"empty list into map", Variant(VariantMap{{"keep", 1}}), Variant(VariantList{}), Variant(VariantMap{{"keep", 1}})},
        // 3. Map into Map.
        {"map into untyped map", Variant(VariantMap{{"x", 0}}), Variant(VariantMap{{"a", "3"}}),
         Variant(VariantMap{{"a", "3"}})},
        {"map into Int32 map", Variant(VariantMap{{"x", 0}}, Variant::Int32), Variant(VariantMap{{"a", "3"}}),
         Variant(VariantMap{{"a", 3}}, Variant::Int32)},
        // 4. Map into Dictionary: keys become texts, or the key kind.
        {"map into dictionary", dictionary({{0, 0}}), Variant(VariantMap{{"a", 1}}), dictionary({{"a", 1}})},
        {"map into typed dictionary", dictionary({}, Variant::Int32, Variant::Double), Variant(VariantMap{{"5", 1}}),
         dictionary({{5, 1.0}}, Variant::Int32, Variant::Double)},
        // 5. Dictionary into Map: keys become their text forms.
        {"dictionary into map", Variant(VariantMap{{"x", 0}}), dictionary({{5, "x"}, {true, 2}}),
         Variant(VariantMap{{"5", "x"}, {"true", 2}})},
        {"dictionary into Int32 map", Variant(VariantMap{}, Variant::Int32), dictionary({{1, "2"}}),
         Variant(VariantMap{{"1", 2}}, Variant::Int32)},
        // 6. Dictionary into Dictionary.
        {"dictionary into untyped dictionary", dictionary({{0, 0}}), dictionary({{1, "a"}}, Variant::Int32, Variant::String),
         dictionary({{1, "a"}})},
        {"dictionary into typed dictionary", dictionary({{0, 0}}, Variant::String, Variant::Int32),
         dictionary({{1, "2"}, {2.5, 3}}), dictionary({{"1", 2}, {"2.500000", 3}}, Variant::String, Variant::Int32)},
        {"dictionary into value-typed dictionary", dictionary({}, Variant::Empty, Variant::Bool), dictionary({{1, 2}}),
         dictionary({{1, true}}, Variant::Empty, Variant::Bool)},
        // 7. A non-empty list into anything else becomes its first element, kind and all.
        {"list into Int32", Variant(5), Variant(VariantList{2.5, 1}), Variant(2.5)},
        {"list into String", Variant("x"), Variant(VariantList{Variant(VariantList{1}, Variant::Int32)}),
         Variant(VariantList{1}, Variant::Int32)},
        {"list into Empty", Variant(), Variant(VariantList{"first"}), Variant("first")},
        {"empty list into Int32", Variant(5), Variant(VariantList{}), Variant(5)},
        // 8. Map or Dictionary into anything else: no change.
        {"map into Int32", Variant(5), Variant(VariantMap{{"a", 1}}), Variant(5)},
        {"dictionary into String", Variant("x"), dictionary({{1, 1}}), Variant("x")},
        {"map into List", Variant(VariantList{1}), Variant(VariantMap{{"a", 1}}), Variant(VariantList{1})},
    };
    for (const ContainerCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The row is const and its target is the starting state, so the assignment works on a
        // copy.
        Variant target = c.target;
        // The flag allows a source of another kind; without it a differing kind is an error and
        // not a conversion.
        target.assign(c.source, true);
        EXPECT_EQ(describe(target), describe(c.expected));
    }
}

TEST(VariantContainers, AssignmentOperatorsFromContainers)
{
    // An empty map with a declared value kind: the kind alone must be enough to steer later
    // assignments.
    Variant map(VariantMap{}, Variant::Double);
    // A list with one pair is accepted as map content, and the 1 is stored as 1.0. Assigning a
    // whole Variant with = would replace the kind instead; a raw container is converted into the
    // existing one.
    map = VariantList{Variant(VariantList{"a", 1})};
    EXPECT_EQ(describe(map), describe(Variant(VariantMap{{"a", 1.0}}, Variant::Double)));
    // The new map takes the place of the entry "a" and its text "2" becomes 2.0, so the declared
    // Double has survived the first assignment.
    map = VariantMap{{"b", "2"}};
    EXPECT_EQ(describe(map), describe(Variant(VariantMap{{"b", 2.0}}, Variant::Double)));

    Variant typed(VariantDictionary{}, Variant::Int32, Variant::Empty);
    // The key "3" becomes the number 3 although the values are untyped. This differs from a list
    // of pairs with the same kinds, where the table above expects the key "7" to stay a text.
    typed = VariantDictionary{{"3", "x"}};
    EXPECT_EQ(describe(typed), describe(dictionary({{3, "x"}}, Variant::Int32)));
}

} // namespace

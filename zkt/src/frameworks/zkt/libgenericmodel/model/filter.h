#pragma once

#include <zkt/libgenericmodel/model/element_type.h>

#include <cstdint>
#include <memory>
#include <regex>
#include <string>

namespace zkt::frameworks::genericmodel::model {

// One rule: a category mask for value transfer and resets, and, in a FilterList, whether it
// includes or excludes the elements of a type whose dotted path its pattern matches in full.
// A copy owns its own copy of the pattern.
class Filter {
public:
    enum Mode : int32_t {
        Include = 0,
        Exclude = 1,
    };

    // Passes every category, includes every element.
    Filter() = default;
    explicit Filter(uint32_t categoryMask, Mode mode = Include, ElementType elementType = ElementType::Any);
    // The pattern is an ECMAScript regular expression matched against the whole path text;
    // an invalid one raises std::regex_error.
    Filter(uint32_t categoryMask, Mode mode, ElementType elementType, const std::string& pattern);
    Filter(const Filter& other);
    Filter& operator=(const Filter& other);
    Filter(Filter&&) noexcept = default;
    Filter& operator=(Filter&&) noexcept = default;
    ~Filter();

    // The rule applies to the type (or to Any) and has no pattern or its pattern matches the
    // whole text.
    bool matches(const std::string& text, ElementType type) const;
    bool matchesCategories(int32_t categories) const;
    bool appliesTo(ElementType type) const { return elementType == ElementType::Any || elementType == type; }

    uint32_t categoryMask = 0xFFFFFFFFu;
    Mode mode = Include;
    ElementType elementType = ElementType::Any;
    std::unique_ptr<std::regex> pattern;
};

} // namespace zkt::frameworks::genericmodel::model

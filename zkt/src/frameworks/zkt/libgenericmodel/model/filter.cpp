#include <zkt/libgenericmodel/model/filter.h>

namespace zkt::frameworks::genericmodel::model {

Filter::Filter(uint32_t categoryMask, Mode mode, ElementType elementType)
    : categoryMask(categoryMask), mode(mode), elementType(elementType)
{
}

Filter::Filter(uint32_t categoryMask, Mode mode, ElementType elementType, const std::string& pattern)
    : categoryMask(categoryMask), mode(mode), elementType(elementType),
      pattern(std::make_unique<std::regex>(pattern, std::regex::ECMAScript))
{
}

Filter::Filter(const Filter& other)
    : categoryMask(other.categoryMask), mode(other.mode), elementType(other.elementType),
      pattern(other.pattern ? std::make_unique<std::regex>(*other.pattern) : nullptr)
{
}

Filter& Filter::operator=(const Filter& other)
{
    if (this != &other) {
        Filter copy(other);
        *this = std::move(copy);
    }
    return *this;
}

Filter::~Filter() = default;

bool Filter::matches(const std::string& text, ElementType type) const
{
    return appliesTo(type) && (!pattern || std::regex_match(text, *pattern));
}

bool Filter::matchesCategories(int32_t categories) const
{
    return (categoryMask & static_cast<uint32_t>(categories)) != 0;
}

} // namespace zkt::frameworks::genericmodel::model

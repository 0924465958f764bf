#pragma once

#include <string>

// Text searches of the link parsers. Internal to the calendar data library.
namespace calendar_service::uclink::text {

inline bool startsWith(const std::u16string& text, const std::u16string& prefix)
{
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

inline bool contains(const std::u16string& text, const std::u16string& part)
{
    return text.find(part) != std::u16string::npos;
}

// Position of the first occurrence of `part` at or after `from`, in time linear in both lengths
// whatever their content (a long needle taken from the text itself must not make it quadratic).
std::size_t findLinear(const std::u16string& text, const std::u16string& part, std::size_t from = 0);

} // namespace calendar_service::uclink::text

#pragma once

#include <string>

// Text tests of the link parsers. Internal to the calendar data library.
namespace calendar_service::uclink::text {

inline bool startsWith(const std::u16string& text, const std::u16string& prefix)
{
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

inline bool contains(const std::u16string& text, const std::u16string& part)
{
    return text.find(part) != std::u16string::npos;
}

} // namespace calendar_service::uclink::text

#include "calendar_service/mapi/PropValueText.h"

#include "calendar_service/mapi/PropValue.h"

#include <cstring>
#include <type_traits>

namespace calendar_service::mapi {

namespace {

std::u16string decimal(std::int32_t value)
{
    // Through 64 bits, so that the smallest value has a magnitude to print.
    std::int64_t number = value;
    const bool negative = number < 0;
    if (negative)
        number = -number;
    char16_t digits[12];
    std::size_t count = 0;
    do {
        digits[count++] = static_cast<char16_t>(u'0' + number % 10);
        number /= 10;
    } while (number != 0);
    std::u16string text;
    if (negative)
        text.push_back(u'-');
    while (count)
        text.push_back(digits[--count]);
    return text;
}

template <typename Text>
Text replaceUnprintable(const Text& text, bool keepLineBreaks)
{
    using Char = typename Text::value_type;
    using Unit = std::make_unsigned_t<Char>;
    if (text.empty())
        return text;
    Text result(text);
    for (auto& character : result) {
        const Unit unit = static_cast<Unit>(character);
        const bool lineBreak = unit == 0x09 || unit == 0x0A || unit == 0x0D;
        if ((unit >= 0x80 && unit <= 0x9F) || (unit < 0x20 && !(keepLineBreaks && lineBreak)))
            character = static_cast<Char>('.');
    }
    if (static_cast<Unit>(text.back()) == 0)
        result.back() = static_cast<Char>(0);
    return result;
}

} // namespace

std::u16string PropValueToText(const SPropValue* value)
{
    if (!value)
        return {};
    switch (propType(value->ulPropTag)) {
    case PT_LONG:
        return decimal(value->Value.l);
    case PT_UNICODE:
        return value->Value.lpszW ? std::u16string(value->Value.lpszW) : std::u16string();
    case PT_STRING8: {
        if (!value->Value.lpszA)
            return {};
        const auto* bytes = reinterpret_cast<const unsigned char*>(value->Value.lpszA);
        return std::u16string(bytes, bytes + std::strlen(value->Value.lpszA));
    }
    default:
        return {};
    }
}

std::string ReplaceUnprintableChars(const std::string& text, bool keepLineBreaks)
{
    return replaceUnprintable(text, keepLineBreaks);
}

std::u16string ReplaceUnprintableChars(const std::u16string& text, bool keepLineBreaks)
{
    return replaceUnprintable(text, keepLineBreaks);
}

} // namespace calendar_service::mapi

#pragma once

#include <cstddef>
#include <cstdint>

// The MAPI property value record as the calendar service reads it: a 32-bit tag (identifier in the
// upper 16 bits, type in the lower 16) and a value of that type. Only the value kinds that the
// service asks MAPI for have a member here.
namespace calendar_service::mapi {

using ULONG = std::uint32_t;

constexpr std::uint16_t PT_LONG = 0x0003;
constexpr std::uint16_t PT_ERROR = 0x000A;
constexpr std::uint16_t PT_BOOLEAN = 0x000B;
constexpr std::uint16_t PT_STRING8 = 0x001E;
constexpr std::uint16_t PT_UNICODE = 0x001F;
constexpr std::uint16_t PT_SYSTIME = 0x0040;
constexpr std::uint16_t PT_BINARY = 0x0102;

constexpr std::uint16_t propType(ULONG tag) { return static_cast<std::uint16_t>(tag & 0xFFFF); }
constexpr std::uint16_t propId(ULONG tag) { return static_cast<std::uint16_t>(tag >> 16); }
constexpr ULONG propTag(std::uint16_t type, std::uint16_t id) { return (ULONG(id) << 16) | type; }

struct SBinary {
    ULONG cb = 0;
    std::uint8_t* lpb = nullptr;
};

struct FILETIME {
    std::uint32_t dwLowDateTime = 0;
    std::uint32_t dwHighDateTime = 0;
};

union PropValueUnion {
    std::int32_t l;      // PT_LONG
    std::uint16_t b;     // PT_BOOLEAN
    FILETIME ft;         // PT_SYSTIME
    char* lpszA;         // PT_STRING8, NUL-terminated bytes
    char16_t* lpszW;     // PT_UNICODE, NUL-terminated UTF-16
    SBinary bin;         // PT_BINARY
    std::int32_t err;    // PT_ERROR
};

struct SPropValue {
    ULONG ulPropTag = 0;
    ULONG dwAlignPad = 0;
    PropValueUnion Value{};
};

// The bytes of a binary property value ({nullptr, 0} when it has none).
struct BlobView {
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
};

// A blob property is present when there is a value of type PT_BINARY; a value of any other type
// (an error value, say) counts as absent rather than being read as bytes.
inline bool isBlob(const SPropValue* value) { return value && propType(value->ulPropTag) == PT_BINARY; }

inline BlobView blobOf(const SPropValue& value)
{
    if (!value.Value.bin.lpb)
        return {};
    return {value.Value.bin.lpb, value.Value.bin.cb};
}

} // namespace calendar_service::mapi

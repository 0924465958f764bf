#pragma once

// Helpers of the calendar data tests: hex fixtures, little-endian blob writing, property values,
// times computed through the C library (independently of the code under test), a settable clock.

#include "calendar_service/Clock.h"
#include "calendar_service/mapi/PropValue.h"

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

namespace calendar_test {

using Bytes = std::vector<std::uint8_t>;

inline Bytes fromHex(const std::string& hex)
{
    Bytes bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

inline std::string toHex(const Bytes& bytes)
{
    static const char* digits = "0123456789ABCDEF";
    std::string hex;
    for (auto b : bytes) {
        hex.push_back(digits[b >> 4]);
        hex.push_back(digits[b & 15]);
    }
    return hex;
}

// Little-endian writer of blob fields.
class BlobWriter {
public:
    BlobWriter& u8(std::uint32_t v) { m_bytes.push_back(static_cast<std::uint8_t>(v)); return *this; }
    BlobWriter& u16(std::uint32_t v) { return u8(v).u8(v >> 8); }
    BlobWriter& u32(std::uint32_t v) { return u16(v).u16(v >> 16); }
    BlobWriter& ascii(const std::string& text)
    {
        m_bytes.insert(m_bytes.end(), text.begin(), text.end());
        return *this;
    }
    BlobWriter& utf16(const std::u16string& text)
    {
        for (char16_t c : text)
            u16(c);
        return *this;
    }
    BlobWriter& raw(const Bytes& bytes)
    {
        m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
        return *this;
    }
    BlobWriter& fill(std::size_t count, std::uint8_t value = 0)
    {
        m_bytes.insert(m_bytes.end(), count, value);
        return *this;
    }
    const Bytes& bytes() const { return m_bytes; }
    std::size_t size() const { return m_bytes.size(); }

private:
    Bytes m_bytes;
};

// A PT_BINARY property value over bytes that the caller keeps alive.
inline calendar_service::mapi::SPropValue binaryValue(Bytes& bytes)
{
    calendar_service::mapi::SPropValue value;
    value.ulPropTag = calendar_service::mapi::propTag(calendar_service::mapi::PT_BINARY, 0x8216);
    value.Value.bin.cb = static_cast<std::uint32_t>(bytes.size());
    value.Value.bin.lpb = bytes.empty() ? nullptr : bytes.data();
    return value;
}

// Seconds since 1970 of a UTC date and time, by the C library.
inline std::int64_t unixSeconds(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    std::tm parts{};
    parts.tm_year = year - 1900;
    parts.tm_mon = month - 1;
    parts.tm_mday = day;
    parts.tm_hour = hour;
    parts.tm_min = minute;
    parts.tm_sec = second;
    return static_cast<std::int64_t>(timegm(&parts));
}

constexpr std::int64_t kSeconds1601To1970 = 11644473600;

// A UTC date and time as a FILETIME.
inline std::uint64_t fileTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    return static_cast<std::uint64_t>(unixSeconds(year, month, day, hour, minute, second) + kSeconds1601To1970)
           * 10'000'000;
}

// A date and time as blob minutes (minutes since 1601-01-01 00:00).
inline std::uint32_t blobMinutes(int year, int month, int day, int hour = 0, int minute = 0)
{
    return static_cast<std::uint32_t>((unixSeconds(year, month, day, hour, minute) + kSeconds1601To1970) / 60);
}

// A UTC FILETIME as "YYYY-MM-DD hh:mm:ss", for messages.
inline std::string isoTime(std::uint64_t fileTime)
{
    const std::time_t seconds = static_cast<std::time_t>(static_cast<std::int64_t>(fileTime / 10'000'000) - kSeconds1601To1970);
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts);
    return text;
}

class FakeClock final : public calendar_service::Clock {
public:
    calendar_service::FileTime utcNow() const override { return utc; }
    calendar_service::LocalDateTime localNow() const override { return local; }

    void setLocal(int year, int month, int day, int hour = 12, int minute = 0, int second = 0)
    {
        local = {year, month, day, hour, minute, second, 0};
    }

    calendar_service::FileTime utc = 0;
    calendar_service::LocalDateTime local;
};

} // namespace calendar_test

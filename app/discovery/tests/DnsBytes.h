/*
 * Builds DNS messages byte by byte, so that a parser can be fed both well-formed and deliberately
 * broken datagrams. A message is header() followed by record() results, whose owner comes from
 * labels() or pointer() and whose data comes from the other builders. Counts, offsets and lengths
 * are written as given, so the caller has to make them agree with the bytes that follow, or break
 * them on purpose.
 */
#pragma once

#include <QByteArray>

#include <cstdint>
#include <initializer_list>
#include <string>

// Hand-built DNS message fragments for the parser tables.
namespace dnsbytes {

// High byte first, as DNS wants it: 0x8400 becomes 84 00.
inline QByteArray u16(uint16_t v)
{
    QByteArray b;
    b.append(char(v >> 8)).append(char(v & 0xFF));
    return b;
}

inline QByteArray u32(uint32_t v)
{
    return u16(uint16_t(v >> 16)) + u16(uint16_t(v & 0xFFFF));
}

inline QByteArray header(uint16_t flags, uint16_t answers, uint16_t questions = 0)
{
    return u16(0) + u16(flags) + u16(questions) + u16(answers) + u16(0) + u16(0);
}

// Labels followed by the zero byte (or by nothing, when `terminate` is false).
inline QByteArray labels(std::initializer_list<std::string> parts, bool terminate = true)
{
    QByteArray b;
    for (const auto& p : parts) {
        // A label must stay within 63 bytes, because the two top bits of this byte mark a pointer.
        b.append(char(p.size()));
        b.append(p.data(), int(p.size()));
    }
    if (terminate)
        b.append('\0');
    return b;
}

// The offset counts from the start of the message and has 14 bits: pointer(12) gives C0 0C, the
// first byte after the header.
inline QByteArray pointer(uint16_t offset)
{
    return u16(uint16_t(0xC000 | offset));
}

// The override changes only the length field, not the data, which makes records that claim more or
// less than they carry. Class 0x8001 is IN with the mDNS cache-flush bit.
inline QByteArray record(const QByteArray& owner, uint16_t type, uint32_t ttl, const QByteArray& data,
                         int lengthOverride = -1)
{
    return owner + u16(type) + u16(0x8001) + u32(ttl) + u16(uint16_t(lengthOverride < 0 ? data.size() : lengthOverride))
        + data;
}

inline QByteArray srv(uint16_t port)
{
    return u16(0) + u16(0) + u16(port) + labels({"host", "local"});
}

inline QByteArray a(uint8_t p, uint8_t q, uint8_t r, uint8_t s)
{
    QByteArray b;
    b.append(char(p)).append(char(q)).append(char(r)).append(char(s));
    return b;
}

inline QByteArray txt(std::initializer_list<std::string> strings)
{
    QByteArray b;
    for (const auto& s : strings) {
        b.append(char(s.size()));
        b.append(s.data(), int(s.size()));
    }
    return b;
}

inline const QByteArray& roomOwner()
{
    static const QByteArray o = labels({"RoomA", "_reflexia2s", "_tcp", "local"});
    return o;
}

} // namespace dnsbytes

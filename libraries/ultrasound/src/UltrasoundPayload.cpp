#include "ultrasound/UltrasoundPayload.h"

#include <cstdint>
#include <cstdio>

namespace ultrasound {

namespace {

constexpr unsigned char kSerialAndPasscode = 1;
constexpr unsigned char kSerialOnly = 3;
constexpr unsigned char kNoPasscodeByte = 0x2C; // ','

unsigned byteAt(const std::string& payload, size_t index)
{
    return static_cast<unsigned char>(payload[index]);
}

std::string serialAt(const std::string& payload)
{
    const std::uint32_t serial = (std::uint32_t(byteAt(payload, 1)) << 24) | (std::uint32_t(byteAt(payload, 2)) << 16)
        | (std::uint32_t(byteAt(payload, 3)) << 8) | std::uint32_t(byteAt(payload, 4));
    return std::to_string(serial);
}

} // namespace

bool decodePayload(const std::string& payload, std::string& baseunitSN, std::string& passcode)
{
    baseunitSN.clear();
    passcode.clear();
    if (payload.empty())
        return false;
    const unsigned kind = byteAt(payload, 0);
    if (kind == kSerialOnly) {
        if (payload.size() < 5)
            return false;
        baseunitSN = serialAt(payload);
        return true;
    }
    if (kind != kSerialAndPasscode || payload.size() < 7)
        return false;
    baseunitSN = serialAt(payload);
    if (byteAt(payload, 5) == kNoPasscodeByte && byteAt(payload, 6) == kNoPasscodeByte)
        return true;
    char digits[8];
    std::snprintf(digits, sizeof(digits), "%04u", byteAt(payload, 5) * 256 + byteAt(payload, 6));
    passcode = digits;
    return true;
}

} // namespace ultrasound

#pragma once

// The two control messages on channel 0 (little-endian numbers, reserved bytes zero).
#include <array>
#include <cstdint>
#include <string>

namespace channelcontrol {

constexpr uint8_t controlMessageVersion = 1;
constexpr uint8_t openMessageType = 0;
constexpr uint8_t closeMessageType = 1;
constexpr uint32_t openMessageLength = 52;
constexpr uint32_t closeMessageLength = 12;
constexpr uint32_t controlHeaderLength = 8;
constexpr uint32_t channelNameFieldLength = 40;

// version 1, type 0, length 52, id, the name in a 40-byte zero-filled field (cut to 39 bytes so it
// always ends with a zero byte), a reserved byte, the port.
std::array<uint8_t, openMessageLength> encodeOpenChannelMessage(uint8_t id, const std::string& name, uint16_t port);
// version 1, type 1, length 12, id, three reserved bytes.
std::array<uint8_t, closeMessageLength> encodeCloseChannelMessage(uint8_t id);
// 52 for type 0, 12 for type 1, 0 (invalid) for any other type.
uint32_t expectedMessageLength(uint8_t type);

} // namespace channelcontrol

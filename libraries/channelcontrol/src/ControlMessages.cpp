#include "channelcontrol/ControlMessages.h"

#include <algorithm>
#include <cstring>

namespace channelcontrol {
namespace {
void putLe32(uint8_t* out, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out[i] = uint8_t(value >> (8 * i));
}
} // namespace

std::array<uint8_t, openMessageLength> encodeOpenChannelMessage(uint8_t id, const std::string& name, uint16_t port)
{
    std::array<uint8_t, openMessageLength> message{};
    message[0] = controlMessageVersion;
    message[1] = openMessageType;
    putLe32(&message[4], openMessageLength);
    message[8] = id;
    const size_t nameLength = std::min<size_t>(name.size(), channelNameFieldLength - 1);
    std::memcpy(&message[9], name.data(), nameLength);
    message[50] = uint8_t(port);
    message[51] = uint8_t(port >> 8);
    return message;
}

std::array<uint8_t, closeMessageLength> encodeCloseChannelMessage(uint8_t id)
{
    std::array<uint8_t, closeMessageLength> message{};
    message[0] = controlMessageVersion;
    message[1] = closeMessageType;
    putLe32(&message[4], closeMessageLength);
    message[8] = id;
    return message;
}

uint32_t expectedMessageLength(uint8_t type)
{
    switch (type) {
    case openMessageType: return openMessageLength;
    case closeMessageType: return closeMessageLength;
    default: return 0;
    }
}

} // namespace channelcontrol

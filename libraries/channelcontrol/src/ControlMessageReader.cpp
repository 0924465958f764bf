#include "channelcontrol/ControlMessageReader.h"

#include "channelcontrol/ControlMessages.h"

#include <algorithm>
#include <cstring>

namespace channelcontrol {

void ControlMessageReader::read(const uint8_t* data, uint16_t length)
{
    if (!data)
        return;
    uint16_t offset = 0;
    while (offset < length) {
        const uint16_t room = uint16_t(sizeof(buffer_) - used_);
        const uint16_t take = std::min<uint16_t>(room, uint16_t(length - offset));
        std::memcpy(buffer_ + used_, data + offset, take);
        used_ = uint16_t(used_ + take);
        offset = uint16_t(offset + take);
        if (!process()) {
            used_ = 0; // drop the rest of this piece
            return;
        }
    }
}

// Handles every complete message at the front of the buffer; false on a malformed header.
bool ControlMessageReader::process()
{
    while (used_ >= controlHeaderLength) {
        const uint32_t length = uint32_t(buffer_[4]) | uint32_t(buffer_[5]) << 8 | uint32_t(buffer_[6]) << 16 |
                                uint32_t(buffer_[7]) << 24;
        if (buffer_[0] != controlMessageVersion || length == 0 || length != expectedMessageLength(buffer_[1]))
            return false;
        if (used_ < length)
            return true;
        const uint8_t id = buffer_[8];
        if (buffer_[1] == openMessageType) {
            const char* name = reinterpret_cast<const char*>(buffer_ + 9);
            const std::string text(name, strnlen(name, channelNameFieldLength));
            const uint16_t port = uint16_t(buffer_[50] | buffer_[51] << 8);
            if (open_)
                open_(id, text, port);
        } else if (close_) {
            close_(id);
        }
        std::memmove(buffer_, buffer_ + length, used_ - length);
        used_ = uint16_t(used_ - length);
    }
    return true;
}

} // namespace channelcontrol

#pragma once

#include <cstdint>
#include <functional>

namespace channelcontrol {

// What the channel control sends through and hears from: the data pump implements it. The muxer
// calls onDataReceived for every piece of data that arrives, whatever its channel.
class Muxer {
public:
    using DataReceived = std::function<void(const uint8_t* data, uint16_t length, uint8_t channelId)>;

    virtual ~Muxer() = default;
    virtual bool send(const uint8_t* data, uint16_t length, uint8_t channelId) = 0;

    DataReceived onDataReceived;
};

} // namespace channelcontrol

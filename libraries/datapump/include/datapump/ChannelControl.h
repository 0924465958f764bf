#pragma once

#include <cstdint>
#include <string>

namespace datapump {

// The channels of a data pump as its users see them. Any thread.
class ChannelControl {
public:
    class Listener {
    public:
        virtual ~Listener() = default;
        // Payload bytes of the listener's channel as they arrive, on the receiving thread.
        virtual void onDataReceived(const uint8_t* data, uint16_t length) = 0;
    };

    virtual ~ChannelControl() = default;
    // The new channel's id; 0 when no id was free (nothing opened, the listener not registered).
    // The listener is not owned; it is not called any more once closeChannel has returned.
    virtual uint8_t openChannel(const std::string& name, uint16_t port, Listener* listener) = 0;
    virtual void closeChannel(uint8_t id) = 0;
    // False when nothing or not all of it reached the byte connection.
    virtual bool send(const uint8_t* data, int64_t length, uint8_t id) = 0;
};

} // namespace datapump

#pragma once

#include "channelcontrol/Muxer.h"

#include <memory>

namespace datapump {

class StreamMuxer;

// The channel control's view of the stream: control messages go out through the stream muxer.
class ChannelControlMuxer : public channelcontrol::Muxer {
public:
    explicit ChannelControlMuxer(std::weak_ptr<StreamMuxer> stream);
    // False when the stream muxer is gone or the frame did not reach the connection.
    bool send(const uint8_t* data, uint16_t length, uint8_t channelId) override;

private:
    std::weak_ptr<StreamMuxer> stream_;
};

} // namespace datapump

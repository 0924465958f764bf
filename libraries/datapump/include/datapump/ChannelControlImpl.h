#pragma once

#include "channelcontrol/ChannelControl.h"
#include "commsstack/LowerLayersConnection.h"
#include "datapump/ChannelControl.h"

#include <mutex>
#include <memory>

namespace datapump {

class ChannelControlMuxer;
class StreamMuxer;

// The data pump's channels over one stream: the channel table (with its control messages on
// channel 0) beside the stream muxer.
class ChannelControlImpl : public ChannelControl {
public:
    explicit ChannelControlImpl(std::weak_ptr<commsstack::LowerLayersConnection> connection);
    ~ChannelControlImpl() override;

    uint8_t openChannel(const std::string& name, uint16_t port, Listener* listener) override;
    void closeChannel(uint8_t id) override;
    bool send(const uint8_t* data, int64_t length, uint8_t id) override;

    // The channel table, for the channels the peer announced (any thread).
    std::shared_ptr<channelcontrol::Channel> getChannel(uint8_t id);
    StreamMuxer& stream() { return *stream_; }

private:
    std::unique_ptr<ChannelControlMuxer> muxer_;
    std::unique_ptr<channelcontrol::ChannelControl> control_;
    std::shared_ptr<StreamMuxer> stream_;
    // What the stream's frame handler reaches: set once the channel control exists (frames before
    // are dropped), cleared under its mutex before the table goes, so a frame being handled on the
    // receiving thread finishes first and a later one finds nothing.
    struct Gate {
        std::recursive_mutex mutex;
        ChannelControlMuxer* muxer = nullptr;
    };
    std::shared_ptr<Gate> gate_ = std::make_shared<Gate>();
};

} // namespace datapump

#pragma once

#include "channelcontrol/Channel.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace channelcontrol {

// The table of channels shared with the peer; channel 0 carries the control messages.
class ChannelControl {
public:
    using ClosedHandler = std::function<void(Channel::Id)>;

    virtual ~ChannelControl() = default;
    // The id of the new channel; id 0 (the control channel) means that no id was free and nothing
    // was opened.
    virtual Channel::Id openChannel(Channel::Name name, Channel::Port port) = 0;
    virtual void closeChannel(Channel::Id id) = 0;
    virtual std::shared_ptr<Channel> getChannel(Channel::Id id) = 0;
    virtual void setChannelClosedHandler(ClosedHandler handler) = 0;
};

} // namespace channelcontrol

#include "datapump/ChannelControlImpl.h"

#include "channelcontrol/ChannelControlImpl.h"
#include "datapump/ChannelControlMuxer.h"
#include "datapump/StreamMuxer.h"

namespace datapump {

ChannelControlImpl::ChannelControlImpl(std::weak_ptr<commsstack::LowerLayersConnection> connection)
{
    // The stream attaches to the connection at once, so a frame can arrive before the channel
    // control exists: until the gate is set, frames reach only the channel listeners (none yet).
    std::shared_ptr<Gate> gate = gate_;
    stream_ = StreamMuxer::create(std::move(connection), [gate](const uint8_t* data, uint16_t length, uint8_t id) {
        std::lock_guard<std::recursive_mutex> lock(gate->mutex);
        if (gate->muxer && gate->muxer->onDataReceived)
            gate->muxer->onDataReceived(data, length, id);
    });
    muxer_ = std::make_unique<ChannelControlMuxer>(stream_);
    control_ = std::make_unique<channelcontrol::ChannelControlImpl>(muxer_.get());
    std::lock_guard<std::recursive_mutex> lock(gate_->mutex);
    gate_->muxer = muxer_.get();
}

ChannelControlImpl::~ChannelControlImpl()
{
    {
        std::lock_guard<std::recursive_mutex> lock(gate_->mutex);
        gate_->muxer = nullptr;
    }
    // The stream next: it detaches from the connection (a delivery under way holds it alive but
    // reaches neither the table nor a closed channel's listener).
    stream_.reset();
    control_.reset();
    muxer_.reset();
}

uint8_t ChannelControlImpl::openChannel(const std::string& name, uint16_t port, Listener* listener)
{
    const uint8_t id = control_->openChannel(channelcontrol::Channel::Name{name}, channelcontrol::Channel::Port{port}).value;
    if (id != 0)
        stream_->registerListener(id, listener);
    return id;
}

void ChannelControlImpl::closeChannel(uint8_t id)
{
    stream_->unregisterListener(id);
    control_->closeChannel(channelcontrol::Channel::Id{id});
}

bool ChannelControlImpl::send(const uint8_t* data, int64_t length, uint8_t id)
{
    return stream_->send(data, length, id);
}

std::shared_ptr<channelcontrol::Channel> ChannelControlImpl::getChannel(uint8_t id)
{
    return control_->getChannel(channelcontrol::Channel::Id{id});
}

} // namespace datapump

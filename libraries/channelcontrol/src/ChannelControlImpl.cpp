#include "channelcontrol/ChannelControlImpl.h"

#include "channelcontrol/ControlMessages.h"

#include <algorithm>

namespace channelcontrol {

ChannelControlImpl::ChannelControlImpl(Muxer* muxer) : muxer_(muxer)
{
    reader_.setOpenHandler([this](uint8_t id, const std::string& name, uint16_t port) {
        std::lock_guard<std::mutex> lock(mutex_);
        channels_.push_back(std::make_shared<Channel>(Channel::Id{id}, Channel::Name{name}, Channel::Port{port}));
    });
    reader_.setCloseHandler([this](uint8_t id) {
        std::shared_ptr<Channel> removed; // released outside the lock
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = std::find_if(channels_.begin(), channels_.end(),
                               [id](const std::shared_ptr<Channel>& c) { return c->getId().value == id; });
        if (it != channels_.end()) {
            removed = std::move(*it);
            channels_.erase(it);
        }
    });
    muxer_->onDataReceived = [this](const uint8_t* data, uint16_t length, uint8_t channelId) {
        onDataReceived(data, length, channelId);
    };
    channels_.push_back(std::make_shared<Channel>(Channel::Id{0}, Channel::Name{"control"}, Channel::Port{0}));
}

ChannelControlImpl::~ChannelControlImpl()
{
    std::lock_guard<std::mutex> lock(mutex_);
    channels_.clear();
}

bool ChannelControlImpl::inUse(uint8_t id) const
{
    return std::any_of(channels_.begin(), channels_.end(),
                       [id](const std::shared_ptr<Channel>& c) { return c->getId().value == id; });
}

Channel::Id ChannelControlImpl::openChannel(Channel::Name name, Channel::Port port)
{
    uint8_t id = 0;
    std::string nameText = name.value;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // At most 256 steps: every id once. 0 is the control channel and never given out.
        for (int step = 0; step < 256 && id == 0; ++step) {
            const uint8_t candidate = nextId_++;
            if (candidate != 0 && !inUse(candidate))
                id = candidate;
        }
        if (id == 0)
            return Channel::Id{0};
        channels_.push_back(std::make_shared<Channel>(Channel::Id{id}, std::move(name), port));
    }
    const auto message = encodeOpenChannelMessage(id, nameText, port.value);
    muxer_->send(message.data(), uint16_t(message.size()), 0);
    return Channel::Id{id};
}

void ChannelControlImpl::closeChannel(Channel::Id id)
{
    std::shared_ptr<Channel> removed;
    ClosedHandler handler;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = std::find_if(channels_.begin(), channels_.end(),
                               [id](const std::shared_ptr<Channel>& c) { return c->getId().value == id.value; });
        if (it == channels_.end())
            return;
        // Taken out before the message goes, so that a second close of the same id, on any thread,
        // finds nothing and sends nothing.
        removed = std::move(*it);
        channels_.erase(it);
        handler = closedHandler_;
    }
    const auto message = encodeCloseChannelMessage(id.value);
    muxer_->send(message.data(), uint16_t(message.size()), 0);
    removed.reset();
    if (handler)
        handler(id);
}

std::shared_ptr<Channel> ChannelControlImpl::getChannel(Channel::Id id)
{
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& channel : channels_)
        if (channel->getId().value == id.value)
            return channel;
    return nullptr;
}

void ChannelControlImpl::setChannelClosedHandler(ClosedHandler handler)
{
    std::lock_guard<std::mutex> lock(mutex_);
    closedHandler_ = std::move(handler);
}

void ChannelControlImpl::onDataReceived(const uint8_t* data, uint16_t length, uint8_t channelId)
{
    if (channelId != 0)
        return;
    std::lock_guard<std::mutex> lock(readerMutex_);
    reader_.read(data, length);
}

} // namespace channelcontrol

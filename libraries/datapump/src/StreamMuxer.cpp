#include "datapump/StreamMuxer.h"

#include <lol/lol.h>

#include <algorithm>
#include <cstdlib>

namespace datapump {
namespace {
void* allocate(size_t size) { return std::malloc(size); }
void release(void* pointer) { std::free(pointer); }
} // namespace

std::shared_ptr<StreamMuxer> StreamMuxer::create(std::weak_ptr<commsstack::LowerLayersConnection> connection,
                                                 FrameHandler frameHandler)
{
    auto muxer = std::make_shared<StreamMuxer>(std::move(frameHandler));
    muxer->setConnection(std::move(connection));
    return muxer;
}

StreamMuxer::StreamMuxer(FrameHandler frameHandler) : frameHandler_(std::move(frameHandler))
{
    frame_.reserve(4 + maxChunk + 4);
    allocator_.allocate = allocate;
    allocator_.free = release;
    codec_.reset(framemux_create(&allocator_));
    if (codec_) {
        codec_->setOutputCallback(codec_.get(), &StreamMuxer::onMuxedData, this);
        codec_->setFrameCallback(codec_.get(), &StreamMuxer::deliverFrame, this);
    }
}

StreamMuxer::~StreamMuxer()
{
    // Detach, so that the connection stops handing us data even though the receive function would
    // find this muxer gone anyway.
    if (auto connection = currentConnection())
        connection->setDataReceivedCallback([](const uint8_t*, int64_t) {});
}

std::shared_ptr<commsstack::LowerLayersConnection> StreamMuxer::currentConnection()
{
    std::lock_guard<std::mutex> lock(connectionMutex_);
    return connection_.lock();
}

void StreamMuxer::setConnection(std::weak_ptr<commsstack::LowerLayersConnection> connection)
{
    std::lock_guard<std::mutex> attach(attachMutex_);
    if (auto old = currentConnection())
        old->setDataReceivedCallback([](const uint8_t*, int64_t) {});
    {
        std::lock_guard<std::mutex> lock(connectionMutex_);
        connection_ = connection;
    }
    if (auto next = connection.lock()) {
        std::weak_ptr<StreamMuxer> self = weak_from_this();
        next->setDataReceivedCallback([self](const uint8_t* data, int64_t length) {
            if (auto muxer = self.lock())
                muxer->onServerDataReceived(data, length);
        });
    }
}

bool StreamMuxer::send(const uint8_t* data, int64_t length, uint8_t channelId)
{
    if (length <= 0)
        return true;
    for (int64_t offset = 0; offset < length; offset += maxChunk) {
        const uint16_t chunk = uint16_t(std::min(maxChunk, length - offset));
        const uint32_t ticket = nextTicket_.fetch_add(1);
        bool ok = false;
        std::shared_ptr<commsstack::LowerLayersConnection> connection;
        {
            std::unique_lock<std::mutex> lock(sendMutex_);
            turn_.wait(lock, [&] { return nowServing_ == ticket; });
            connection = currentConnection();
            if (connection) {
                frame_.clear();
                if (codec_ && codec_->send(codec_.get(), data + offset, chunk, channelId)) {
                    ok = connection->send(frame_.data(), int64_t(frame_.size()));
                    if (!ok)
                        LOL_ERROR << "[DatapumpChannelConverter::onMuxedData]: Failed to send data to the button";
                }
            }
            ++nowServing_;
        }
        turn_.notify_all();
        if (!ok) {
            // A connection that still calls itself connected but did not take the frame may have
            // taken part of it: the peer would read the rest of the stream out of step. Closed
            // outside the send mutex, since closing may wait for a delivery that sends.
            if (connection && connection->isConnected())
                connection->close();
            return false;
        }
    }
    return true;
}

// The codec's output: one part of the frame being built (header, aligned payload or padded tail),
// gathered until the frame is whole.
void StreamMuxer::onMuxedData(void* user, const uint8_t* data, uint16_t length)
{
    auto* self = static_cast<StreamMuxer*>(user);
    self->frame_.insert(self->frame_.end(), data, data + length);
}

void StreamMuxer::onServerDataReceived(const uint8_t* data, int64_t length)
{
    if (!currentConnection()) {
        LOL_ERROR << "[datapump::StreamMuxer::onServerDataReceived] _connection is invalid!";
        return;
    }
    std::lock_guard<std::mutex> lock(receiveMutex_);
    if (!codec_ || !data)
        return;
    for (int64_t offset = 0; offset < length; offset += 65535) {
        const uint16_t piece = uint16_t(std::min<int64_t>(65535, length - offset));
        if (!codec_->feed(codec_.get(), data + offset, piece))
            break;
    }
}

void StreamMuxer::deliverFrame(void* user, const uint8_t* data, uint16_t length, uint8_t channelId)
{
    auto* self = static_cast<StreamMuxer*>(user);
    {
        std::lock_guard<std::recursive_mutex> lock(self->listenerMutex_);
        auto it = self->listeners_.find(channelId);
        if (it != self->listeners_.end() && it->second)
            it->second->onDataReceived(data, length);
    }
    if (self->frameHandler_)
        self->frameHandler_(data, length, channelId);
}

void StreamMuxer::registerListener(uint8_t channelId, ChannelControl::Listener* listener)
{
    std::lock_guard<std::recursive_mutex> lock(listenerMutex_);
    listeners_[channelId] = listener;
}

void StreamMuxer::unregisterListener(uint8_t channelId)
{
    std::lock_guard<std::recursive_mutex> lock(listenerMutex_);
    listeners_.erase(channelId);
}

} // namespace datapump

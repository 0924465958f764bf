#pragma once

#include "commsstack/LowerLayersConnection.h"
#include "datapump/ChannelControl.h"
#include "datapump/framemux.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace datapump {

// Frames the sends of every channel onto one byte connection and takes the received stream apart.
//
// Threads: send runs on the callers' threads; concurrent senders take turns chunk by chunk in the
// order of their 32-bit tickets, and the connection's send is only called with the send mutex held.
// onServerDataReceived runs on the connection's receiving thread under the receive mutex; a
// channel's listener is called with the listener mutex held, so that unregisterListener (from any
// other thread) returns only after a delivery under way has ended. Lock order: receive mutex, then
// listener mutex; the send mutex is never held together with the receive mutex here.
class StreamMuxer : public std::enable_shared_from_this<StreamMuxer> {
public:
    using FrameHandler = std::function<void(const uint8_t* data, uint16_t length, uint8_t channelId)>;
    static constexpr int64_t maxChunk = 2048;

    // Makes the muxer and attaches it to the connection. The receive function holds the muxer
    // weakly, so no delivery reaches a muxer that is gone.
    static std::shared_ptr<StreamMuxer> create(std::weak_ptr<commsstack::LowerLayersConnection> connection,
                                               FrameHandler frameHandler);
    explicit StreamMuxer(FrameHandler frameHandler); // use create
    ~StreamMuxer();
    StreamMuxer(const StreamMuxer&) = delete;
    StreamMuxer& operator=(const StreamMuxer&) = delete;

    // Detaches from the current connection (its receive function becomes a no-op), then attaches
    // to the new one. Any thread; calls are serialised.
    void setConnection(std::weak_ptr<commsstack::LowerLayersConnection> connection);
    // Cuts the data into chunks of at most 2048 bytes, one frame each, and writes each frame with
    // one call of the connection's send (header, payload and padding gathered: a frame is never
    // half handed over, and a TCP connection with Nagle off sends one segment, not three). True
    // when every frame was taken (0 bytes: nothing to write, true); false without a connection or
    // at the first frame the connection refused, which is then closed when it still calls itself
    // connected (it may have taken part of the frame).
    bool send(const uint8_t* data, int64_t length, uint8_t channelId);
    void registerListener(uint8_t channelId, ChannelControl::Listener* listener);
    void unregisterListener(uint8_t channelId);
    void onServerDataReceived(const uint8_t* data, int64_t length);

private:
    struct CodecDeleter {
        void operator()(FrameMux* codec) const { framemux_destroy(&codec); }
    };
    static void onMuxedData(void* user, const uint8_t* data, uint16_t length);
    static void deliverFrame(void* user, const uint8_t* data, uint16_t length, uint8_t channelId);
    std::shared_ptr<commsstack::LowerLayersConnection> currentConnection();

    std::mutex attachMutex_;     // serialises setConnection
    std::mutex connectionMutex_; // guards connection_ (held only to copy or replace it)
    std::weak_ptr<commsstack::LowerLayersConnection> connection_;
    FrameHandler frameHandler_;
    FrameMuxAllocator allocator_;
    std::unique_ptr<FrameMux, CodecDeleter> codec_;
    std::recursive_mutex listenerMutex_; // recursive: a listener may close its channel from its call
    std::map<uint8_t, ChannelControl::Listener*> listeners_;
    std::mutex sendMutex_;
    std::mutex receiveMutex_;
    std::condition_variable turn_;
    std::atomic<uint32_t> nextTicket_{0};
    uint32_t nowServing_ = 0; // under sendMutex_
    // The frame being gathered (under sendMutex_): header, payload and padding.
    std::vector<uint8_t> frame_;
};

} // namespace datapump

#pragma once

#include <unifiedprotocoldataplane/StreamStatistics.h>

#include <cstdint>
#include <memory>
#include <string>

namespace unifiedprotocol {
class Channel;
}

namespace unifiedprotocoldataplane {

class EventListener;
struct FrameAck;
struct FrameHeader;
struct MediaHeader;

// The sending side of the data plane. Expected order: setEventListener, setKeys, setChannel with a
// channel to the peer's data port, wait for connectedEvent, then send. Answer disconnectedEvent with
// closeChannel and connect anew later. One thread; no locks (see DataPacketStream).
class DataPlaneClient {
public:
    virtual ~DataPlaneClient() = default;
    virtual void setEventListener(EventListener* listener) = 0;
    // Base64 keys from the compositor exchange; must be set before the accept message arrives.
    virtual void setKeys(const std::string& encryptionKey, const std::string& authenticationKey) = 0;
    virtual void setChannel(std::unique_ptr<unifiedprotocol::Channel> channel) = 0;
    virtual void closeChannel() = 0;
    // At most 1,048,534 data bytes per frame with the factories' buffers; larger frames are refused.
    virtual bool sendFrame(const FrameHeader& header, const uint8_t* data, uint32_t length) = 0;
    virtual bool sendAck(const FrameAck& ack) = 0;
    virtual bool sendMediaData(const MediaHeader& header, const uint8_t* data, uint32_t length) = 0;
    // The stream's four message counters (diagnostics and tests).
    virtual StreamNonces nonces() const = 0;
};

} // namespace unifiedprotocoldataplane

/*
 * Declares the client end of the data plane as a thin layer over a DataPacketStream: sending,
 * closing and listener calls forward to it, and the class itself adds the handling of accept
 * messages.
 */
#pragma once

#include <unifiedprotocoldataplane/DataPacketStream.h>
#include <unifiedprotocoldataplane/DataPlaneClient.h>

namespace unifiedprotocoldataplane {

// A forward declaration is enough for the constructor's declaration; code that calls the
// constructor needs the full type.
struct EncryptionSet;

class DataPlaneClientImpl : public DataPlaneClient {
public:
    DataPlaneClientImpl(unifiedprotocol::Platform* platform, EncryptionSet set, uint32_t bufferSize);

    void setEventListener(EventListener* listener) override { _stream.setEventListener(listener); }
    void setKeys(const std::string& encryptionKey, const std::string& authenticationKey) override;
    void setChannel(std::unique_ptr<unifiedprotocol::Channel> channel) override;
    void closeChannel() override { _stream.closeChannel(); }
    bool sendFrame(const FrameHeader& header, const uint8_t* data, uint32_t length) override;
    bool sendAck(const FrameAck& ack) override { return _stream.sendAck(ack); }
    bool sendMediaData(const MediaHeader& header, const uint8_t* data, uint32_t length) override;
    StreamNonces nonces() const override { return _stream.nonces(); }

private:
    // Installed as the stream's message handler: the accept message first, everything else to the
    // stream's own dispatcher once encryption is on.
    void parseAcceptMessage(const uint8_t* payload, uint32_t length, uint16_t type);

    // Not owned; parseAcceptMessage logs through it, so it must outlive the client.
    unifiedprotocol::Platform* _platform;
    DataPacketStream _stream;
};

} // namespace unifiedprotocoldataplane

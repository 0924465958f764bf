#pragma once

#include <unifiedprotocoldataplane/DataPacketStream.h>
#include <unifiedprotocoldataplane/DataPlaneServer.h>

namespace unifiedprotocoldataplane {

struct EncryptionSet;

class DataPlaneServerImpl : public DataPlaneServer {
public:
    DataPlaneServerImpl(unifiedprotocol::Platform* platform, EncryptionSet set, uint32_t bufferSize);

    void setEventListener(EventListener* listener) override { _stream.setEventListener(listener); }
    void setKeys(const std::string& encryptionKey, const std::string& authenticationKey) override;
    void setChannel(std::unique_ptr<unifiedprotocol::Channel> channel) override;
    void closeChannel() override { _stream.closeChannel(); }
    bool sendFrame(const FrameHeader& header, const uint8_t* data, uint32_t length) override;
    bool sendAck(const FrameAck& ack) override { return _stream.sendAck(ack); }
    bool sendMediaData(const MediaHeader& header, const uint8_t* data, uint32_t length) override;
    StreamNonces nonces() const override { return _stream.nonces(); }
    void setNonceRange(uint64_t base, uint64_t range) override;

    // Sends an accept message with the given counters as they stand, touching neither the stream's
    // counters nor its encryption.
    void sendAcceptMessageToClient(uint64_t sendCipher, uint64_t receiveCipher, uint64_t sendAuthenticator,
                                   uint64_t receiveAuthenticator);

private:
    unifiedprotocol::Platform* _platform;
    uint64_t _base = 0;
    uint64_t _range = 0;
    StreamNonces _counters; // the server's own: send cipher, receive cipher, send MAC, receive MAC
    DataPacketStream _stream;
};

} // namespace unifiedprotocoldataplane

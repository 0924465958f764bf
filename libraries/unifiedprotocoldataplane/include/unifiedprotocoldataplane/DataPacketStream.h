#pragma once

#include <unifiedprotocoldataplane/FrameAck.h>
#include <unifiedprotocoldataplane/FrameHeader.h>
#include <unifiedprotocoldataplane/MediaHeader.h>
#include <unifiedprotocoldataplane/StreamStatistics.h>

#include <unifiedprotocol/Channel.h>
#include <unifiedprotocol/Platform.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace unifiedprotocoldataplane {

class EventListener;
class SalsaEncryption;
class VMACAuthentication;

// The data plane's transport over one byte channel: messages with a 6-byte big-endian prefix (u32
// length of what follows it, u16 type), Salsa20-then-VMAC once encryption is on (one counter value per
// message and direction), reassembly from the channel's bytes, dispatch by type, alive messages and
// the alive time-out, and a once-per-second progress check with statistics.
//
// Threads: no lock. Everything, sends included, runs on the thread that delivers the channel's and the
// platform's events. All buffers are allocated at construction; no allocation per message.
class DataPacketStream : public unifiedprotocol::PlatformEventListener,
                         public unifiedprotocol::ChannelEventListener {
public:
    // Receives every complete, checked (and decrypted) message: payload, payload length, type.
    using MessageHandler = std::function<void(const uint8_t*, uint32_t, uint16_t)>;

    DataPacketStream(unifiedprotocol::Platform* platform, std::unique_ptr<SalsaEncryption> sendCipher,
                     std::unique_ptr<SalsaEncryption> receiveCipher,
                     std::unique_ptr<VMACAuthentication> sendAuthenticator,
                     std::unique_ptr<VMACAuthentication> receiveAuthenticator, uint32_t bufferSize);
    ~DataPacketStream() override;
    DataPacketStream(const DataPacketStream&) = delete;
    DataPacketStream& operator=(const DataPacketStream&) = delete;

    void setEventListener(EventListener* listener) { _listener = listener; }
    // Destroys any channel held, attaches and connects the new one in plain mode (null: none).
    void setChannel(std::unique_ptr<unifiedprotocol::Channel> channel);
    // Destroys the channel and stops the alive checking; the progress timer keeps running.
    void closeChannel();
    // Base64 keys: the first to both ciphers, the second to both authenticators.
    void setKeys(const std::string& encryptionKey, const std::string& authenticationKey);
    void setNonces(uint64_t sendCipher, uint64_t receiveCipher, uint64_t sendAuthenticator,
                   uint64_t receiveAuthenticator);
    StreamNonces nonces() const;
    // Encrypted mode from now on: starts alive supervision and progress ticks, tells connectedEvent.
    void enableEncryption();
    bool encryptionEnabled() const { return _encrypted; }

    // Each send returns true when the message was handed to the channel. A message that cannot be sent
    // whole (no channel, larger than the buffer, no key in encrypted mode) is refused with an error log
    // before any byte is written, and no counter moves.
    bool sendFrame(const FrameHeader& header, const uint8_t* data, uint32_t length);
    bool sendAck(const FrameAck& ack);
    bool sendMediaData(const MediaHeader& header, const uint8_t* data, uint32_t length);
    bool sendAlive();
    bool send(const uint8_t* subHeader, uint32_t subHeaderLength, const uint8_t* data, uint32_t dataLength,
              uint16_t type);
    bool send(const uint8_t* bytes, uint32_t length, uint16_t type);

    // Disconnects the channel (it stays attached), stops alive checking, tells "shutdown".
    void shutDownConnection();

    void setMessageHandler(MessageHandler handler) { _handler = std::move(handler); }
    // The stream's own dispatcher by type.
    void handleMessage(const uint8_t* payload, uint32_t length, uint16_t type);

    const StreamStatistics& statistics() const { return _statistics; }

    // PlatformEventListener
    void timerEvent(int timerId, void* context) override;
    // ChannelEventListener
    void dataAvailableEvent() override;
    void connectedEvent() override;
    void disconnectedEvent(std::string reason) override;

private:
    void readMessages();
    bool processMessage();
    bool readExactly(uint8_t* target, uint32_t length);
    bool sealInto(const uint8_t* prefix, const uint8_t* subHeader, uint32_t subHeaderLength,
                  const uint8_t* data, uint32_t dataLength);
    void startAliveChecking();
    void stopAliveChecking();
    void checkAlive();
    void checkProgress();
    void unregister(int& timerId);
    int registerTimer(int64_t timeoutMs, bool singleShot);
    void log(int level, const std::string& text);     // prefixed "[DataPacketStream] "
    void logFull(int level, const std::string& text); // as given

    unifiedprotocol::Platform* _platform;
    std::unique_ptr<unifiedprotocol::Channel> _channel;
    EventListener* _listener = nullptr;

    bool _lengthRead = false;
    uint32_t _length = 0;
    // Bumped by every shut-down, attach and close: a read loop that sees it change stops at once, so
    // nothing is dispatched from a connection that was shut down under it.
    uint64_t _epoch = 0;

    uint32_t _bufferSize;
    std::unique_ptr<uint8_t[]> _readBuffer;
    std::unique_ptr<uint8_t[]> _subHeaderBuffer;
    std::unique_ptr<uint8_t[]> _writeBuffer;
    std::unique_ptr<uint8_t[]> _decryptBuffer;

    FrameHeader _frameHeader;
    MediaHeader _mediaHeader;
    FrameAck _frameAck;

    bool _encrypted = false;
    std::unique_ptr<SalsaEncryption> _sendCipher;
    std::unique_ptr<SalsaEncryption> _receiveCipher;
    std::unique_ptr<VMACAuthentication> _sendAuthenticator;
    std::unique_ptr<VMACAuthentication> _receiveAuthenticator;

    int _aliveCheckTimer = -1;
    bool _aliveCheckSingleShot = false;
    // When the alive check is due, and its period: a check that comes much later than due does
    // not judge (see checkAlive).
    int64_t _aliveCheckDue = 0;
    int64_t _aliveCheckPeriod = 0;
    int _aliveSendTimer = -1;
    int _progressTimer = -1;
    int64_t _lastReceived = 0;
    int64_t _lastTick = 0;

    StreamStatistics _statistics;
    MessageHandler _handler;
};

} // namespace unifiedprotocoldataplane

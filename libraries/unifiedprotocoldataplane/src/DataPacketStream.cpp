/*
 * Frames, seals and dispatches data-plane messages over one byte channel. The send helpers
 * serialize a sub-header and meet in the long send overload, which checks limits, seals through
 * sealInto when encrypted, and writes. Channel events lead to readMessages, which gathers one
 * message at a time, and on to processMessage, which verifies, decrypts and calls _handler. A
 * connection starts plain in setChannel and turns encrypted in enableEncryption, so keys and
 * counters must be in place by then. Callbacks may close or replace the channel; _epoch lets the
 * read loop notice.
 */
#include <unifiedprotocoldataplane/DataPacketStream.h>

#include "BigEndian.h"

#include <unifiedprotocoldataplane/EventListener.h>
#include <unifiedprotocoldataplane/MessageType.h>
#include <unifiedprotocoldataplane/SalsaEncryption.h>
#include <unifiedprotocoldataplane/VMACAuthentication.h>

#include <cstring>

namespace unifiedprotocoldataplane {

namespace {
constexpr uint32_t kPrefixSize = 6;
constexpr uint32_t kTagSize = VMACAuthentication::kTagSize;
// Smallest encrypted length: the 2 type bytes and the tag.
constexpr uint32_t kMinEncryptedLength = 2 + kTagSize;

// Looks at all 16 bytes whatever they hold, so the time taken does not reveal where the first
// difference lies.
bool tagsEqual(const uint8_t* a, const uint8_t* b)
{
    uint8_t difference = 0;
    for (unsigned i = 0; i < kTagSize; ++i)
        difference |= static_cast<uint8_t>(a[i] ^ b[i]);
    return difference == 0;
}
} // namespace

DataPacketStream::DataPacketStream(unifiedprotocol::Platform* platform, std::unique_ptr<SalsaEncryption> sendCipher,
                                   std::unique_ptr<SalsaEncryption> receiveCipher,
                                   std::unique_ptr<VMACAuthentication> sendAuthenticator,
                                   std::unique_ptr<VMACAuthentication> receiveAuthenticator, uint32_t bufferSize)
    : _platform(platform),
      _bufferSize(bufferSize),
      _readBuffer(new uint8_t[bufferSize]),
      _subHeaderBuffer(new uint8_t[bufferSize]),
      _writeBuffer(new uint8_t[bufferSize]),
      _decryptBuffer(new uint8_t[bufferSize]),
      _sendCipher(std::move(sendCipher)),
      _receiveCipher(std::move(receiveCipher)),
      _sendAuthenticator(std::move(sendAuthenticator)),
      _receiveAuthenticator(std::move(receiveAuthenticator))
{
    // A handler set later replaces this one entirely and must call handleMessage itself for the
    // messages it does not consume. Capturing this is sound because the stream cannot be copied or
    // moved.
    _handler = [this](const uint8_t* payload, uint32_t length, uint16_t type) { handleMessage(payload, length, type); };
}

DataPacketStream::~DataPacketStream()
{
    if (_channel) {
        // Detach before destroying, so that the channel's teardown cannot call back into a
        // half-destroyed stream.
        _channel->setEventListener(nullptr);
        _channel.reset();
        stopAliveChecking();
    }
    unregister(_progressTimer);
}

void DataPacketStream::log(int level, const std::string& text)
{
    // The text goes through %s because it can contain outside words, such as a disconnect reason,
    // whose percent signs must not act as format directives.
    _platform->log(level, "[DataPacketStream] %s", text.c_str());
}

void DataPacketStream::logFull(int level, const std::string& text)
{
    _platform->log(level, "%s", text.c_str());
}

void DataPacketStream::setChannel(std::unique_ptr<unifiedprotocol::Channel> channel)
{
    // Tells a read loop further up the call stack, when a handler called this, that its connection
    // is gone.
    ++_epoch;
    if (_channel) {
        _channel->setEventListener(nullptr);
        _channel.reset();
        stopAliveChecking();
    }
    _channel = std::move(channel);
    if (!_channel)
        return;
    _channel->setEventListener(this);
    // Each connection begins plain, since the accept message has to be readable before encryption
    // starts. A half-read length from the previous channel must not carry over either.
    _encrypted = false;
    _lengthRead = false;
    _length = 0;
    _lastReceived = _platform->elapsedMilliseconds();
    if (_aliveCheckTimer != -1)
        stopAliveChecking();
    // A single expiry; the platform forgets it when it fires, and so does timerEvent.
    _aliveCheckTimer = registerTimer(2000, true);
    _aliveCheckSingleShot = _aliveCheckTimer != -1;
    _aliveCheckPeriod = 2000;
    // With 5000 ms elapsed at attach, the first check is due at 7000.
    _aliveCheckDue = _lastReceived + _aliveCheckPeriod;
    _channel->connect();
    // Picks up bytes that were already waiting in the channel when it was attached.
    readMessages();
}

void DataPacketStream::closeChannel()
{
    if (!_channel)
        return;
    ++_epoch;
    // With the listener detached first, closing does not produce a disconnectedEvent for the user.
    _channel->setEventListener(nullptr);
    _channel.reset();
    stopAliveChecking();
}

void DataPacketStream::setKeys(const std::string& encryptionKey, const std::string& authenticationKey)
{
    _sendCipher->setKey(encryptionKey);
    _receiveCipher->setKey(encryptionKey);
    _sendAuthenticator->setKey(authenticationKey);
    _receiveAuthenticator->setKey(authenticationKey);
}

void DataPacketStream::setNonces(uint64_t sendCipher, uint64_t receiveCipher, uint64_t sendAuthenticator,
                                 uint64_t receiveAuthenticator)
{
    // No counter travels with a message, so each value must equal the one the peer uses for the
    // same direction; a mismatch makes the first encrypted message fail its tag check.
    _sendCipher->setNonce(sendCipher);
    _receiveCipher->setNonce(receiveCipher);
    _sendAuthenticator->setNonce(sendAuthenticator);
    _receiveAuthenticator->setNonce(receiveAuthenticator);
}

StreamNonces DataPacketStream::nonces() const
{
    return StreamNonces{_sendCipher->getNonce(), _receiveCipher->getNonce(), _sendAuthenticator->getNonce(),
                        _receiveAuthenticator->getNonce()};
}

void DataPacketStream::enableEncryption()
{
    log(1, "DataPacketStream::enableEncryption");
    // Set before the listener is told, so whatever it sends from connectedEvent is already sealed.
    _encrypted = true;
    logFull(1, "[DataPacketStream::onEncryptionActive]");
    startAliveChecking();
    // The progress timer survives closeChannel, so one from an earlier connection may still run;
    // without this a reconnect would leave two ticking.
    unregister(_progressTimer);
    _lastTick = _platform->elapsedMilliseconds();
    _progressTimer = registerTimer(1000, false);
    if (_listener)
        _listener->connectedEvent();
}

// ---- sending ----

bool DataPacketStream::sendFrame(const FrameHeader& header, const uint8_t* data, uint32_t length)
{
    const size_t size = serialize(header, _subHeaderBuffer.get(), _bufferSize);
    return send(_subHeaderBuffer.get(), static_cast<uint32_t>(size), data, length,
                static_cast<uint16_t>(MessageType::Frame));
}

bool DataPacketStream::sendAck(const FrameAck& ack)
{
    const size_t size = serialize(ack, _subHeaderBuffer.get(), _bufferSize);
    return send(_subHeaderBuffer.get(), static_cast<uint32_t>(size), nullptr, 0,
                static_cast<uint16_t>(MessageType::FrameAck));
}

bool DataPacketStream::sendMediaData(const MediaHeader& header, const uint8_t* data, uint32_t length)
{
    const size_t size = serialize(header, _subHeaderBuffer.get(), _bufferSize);
    return send(_subHeaderBuffer.get(), static_cast<uint32_t>(size), data, length,
                static_cast<uint16_t>(MessageType::MediaData));
}

bool DataPacketStream::sendAlive()
{
    return send(nullptr, 0, nullptr, 0, static_cast<uint16_t>(MessageType::Alive));
}

bool DataPacketStream::send(const uint8_t* bytes, uint32_t length, uint16_t type)
{
    return send(bytes, length, nullptr, 0, type);
}

bool DataPacketStream::send(const uint8_t* subHeader, uint32_t subHeaderLength, const uint8_t* data,
                            uint32_t dataLength, uint16_t type)
{
    if (!_channel) {
        log(3, "No connection to write available.");
        return false;
    }
    // The sum is made in 64 bits because two large u32 lengths could wrap and slip under the limit
    // below.
    const uint64_t body = uint64_t(subHeaderLength) + dataLength;
    // The length field counts the type, body and tag but not itself. An encrypted frame with
    // 1,048,534 data bytes gives 20 + 1,048,534 + 2 + 16 = 1,048,572, and the 4 length bytes then
    // fill a 1,048,576-byte buffer exactly.
    const uint64_t length = body + 2 + (_encrypted ? kTagSize : 0);
    // Every receiver of this design refuses 4 + length above its buffer, and the sealed body must fit
    // the write buffer: refuse the whole message before anything leaves.
    if (4 + length > _bufferSize) {
        log(3, "Message too big " + std::to_string(length) + " for sending. Message of type " +
                   std::to_string(type) + " not sent.");
        return false;
    }
    uint8_t prefix[kPrefixSize];
    bigEndian::put32(prefix, static_cast<uint32_t>(length));
    bigEndian::put16(prefix + 4, type);
    if (_encrypted) {
        if (!_sendCipher->hasKey() || !_sendAuthenticator->hasKey()) {
            log(3, "No key for an encrypted message. Message of type " + std::to_string(type) + " not sent.");
            return false;
        }
        if (!sealInto(prefix, subHeader, subHeaderLength, data, dataLength)) {
            log(3, "Encryption failed. Message of type " + std::to_string(type) + " not sent.");
            return false;
        }
    }
    _statistics.sentMessages += 1;
    _statistics.sentBytes += static_cast<uint32_t>(body + kPrefixSize);
    bool written = _channel->write(reinterpret_cast<const char*>(prefix), kPrefixSize) >= 0;
    if (_encrypted) {
        _statistics.sentBytes += kTagSize;
        written = _channel->write(reinterpret_cast<const char*>(_writeBuffer.get()),
                                  static_cast<int>(body + kTagSize)) >= 0 && written;
    } else {
        if (subHeaderLength > 0)
            written = _channel->write(reinterpret_cast<const char*>(subHeader), static_cast<int>(subHeaderLength)) >= 0 && written;
        if (dataLength > 0)
            written = _channel->write(reinterpret_cast<const char*>(data), static_cast<int>(dataLength)) >= 0 && written;
    }
    return written;
}

// Encrypt-then-MAC into the write buffer: ciphertext of sub-header and data as one keystream stretch,
// then the tag over prefix and ciphertext. On a refusal both objects go back to the start of the same
// counter, so nothing of the half-built message survives and the counters stay where they were.
bool DataPacketStream::sealInto(const uint8_t* prefix, const uint8_t* subHeader, uint32_t subHeaderLength,
                                const uint8_t* data, uint32_t dataLength)
{
    uint8_t* out = _writeBuffer.get();
    // The prefix is sent in clear but enters the tag first, so a changed length or type is
    // detected.
    bool ok = _sendAuthenticator->update(prefix, kPrefixSize);
    if (ok && subHeaderLength > 0)
        ok = _sendCipher->crypt(subHeader, subHeaderLength, out) && _sendAuthenticator->update(out, subHeaderLength);
    if (ok && dataLength > 0)
        ok = _sendCipher->crypt(data, dataLength, out + subHeaderLength) &&
             _sendAuthenticator->update(out + subHeaderLength, dataLength);
    if (!ok) {
        _sendCipher->setNonce(_sendCipher->getNonce());
        _sendAuthenticator->setNonce(_sendAuthenticator->getNonce());
        return false;
    }
    // Both counters advance once per message, even for an empty one. An alive message never calls
    // crypt, yet the cipher counter must still move, because the receiver's cryptMessage advances
    // on zero bytes too.
    _sendCipher->nextNonce();
    _sendAuthenticator->finish(out + subHeaderLength + dataLength);
    return true;
}

// ---- receiving ----

void DataPacketStream::dataAvailableEvent()
{
    readMessages();
}

void DataPacketStream::connectedEvent()
{
    logFull(0, "[DataPacketStream::connectedEvent]");
    readMessages();
}

void DataPacketStream::disconnectedEvent(std::string reason)
{
    logFull(1, "[DataPacketStream::disconnectedEvent] " + reason);
    // The channel stays attached here; the listener is expected to answer with closeChannel.
    if (_listener)
        _listener->disconnectedEvent(reason);
}

// Can stop and resume at any point, as _lengthRead and _length persist between events. If 60 bytes
// of a message with length 122 are waiting, 4 are consumed and 56 are too few, so it returns; once
// 122 are waiting, it goes straight to processMessage.
void DataPacketStream::readMessages()
{
    if (!_channel) {
        log(3, "No connection to read available");
        return;
    }
    const uint64_t epoch = _epoch;
    for (;;) {
        int available = _channel->bytesAvailable();
        if (available <= 0)
            return;
        // Waiting bytes of an unfinished message count as a sign of life too.
        _lastReceived = _platform->elapsedMilliseconds();
        if (!_lengthRead) {
            // One byte beyond the length field must be waiting.
            if (available < 5)
                return;
            if (!readExactly(_readBuffer.get(), 4)) {
                shutDownConnection();
                return;
            }
            available -= 4;
            _length = bigEndian::get32(_readBuffer.get());
            // In 32 bits, 4 + 0xFFFFFFFF would wrap to 3 and pass this check.
            if (4 + uint64_t(_length) > _bufferSize) {
                log(3, "Message too big " + std::to_string(_length) + " for buffer");
                shutDownConnection();
                return;
            }
            _lengthRead = true;
        }
        if (static_cast<uint32_t>(available) < _length)
            return;
        if (!processMessage()) {
            // If the epoch has already moved, the failed connection was dealt with, and shutting
            // down now could hit its successor.
            if (_epoch == epoch)
                shutDownConnection();
            return;
        }
        // The handler may have shut down, closed or replaced the channel: nothing more from it here.
        if (_epoch != epoch || !_channel)
            return;
        // Cleared only after the epoch check: following a replacement, this flag belongs to the
        // new connection.
        _lengthRead = false;
        available -= static_cast<int>(_length);
        if (available <= 0)
            return;
    }
}

bool DataPacketStream::readExactly(uint8_t* target, uint32_t length)
{
    uint32_t done = 0;
    while (done < length) {
        const int n = _channel->read(reinterpret_cast<char*>(target + done), static_cast<int>(length - done));
        // The caller has already seen enough bytes waiting, so an empty read counts as a failure,
        // while a short one just continues the loop.
        if (n <= 0) {
            log(3, "Channel read failed. Shutting down connection.");
            return false;
        }
        done += static_cast<uint32_t>(n);
    }
    return true;
}

bool DataPacketStream::processMessage()
{
    uint8_t* buffer = _readBuffer.get();
    // The body lands behind the 4 length bytes, which have stayed in the buffer since readMessages
    // read them, because the tag covers them as well.
    if (!readExactly(buffer + 4, _length))
        return false;
    _statistics.receivedMessages += 1;
    if (!_encrypted) {
        // Without room for the type there is no message to read.
        if (_length < 2) {
            log(3, "Too few bytes for message. Shutting down connection.");
            return false;
        }
        const uint16_t type = bigEndian::get16(buffer + 4);
        const uint32_t payloadLength = _length - 2;
        // The handler may call enableEncryption; the mode is looked up anew for each message, so
        // the next one is then treated as encrypted. The payload pointer is good only during the
        // call, as the buffer is reused.
        _handler(buffer + kPrefixSize, payloadLength, type);
        _statistics.receivedBytes += payloadLength + 22;
        return true;
    }
    if (_length < kMinEncryptedLength) {
        log(3, "Too few bytes for encrypted message. Shutting down connection.");
        return false;
    }
    const uint16_t type = bigEndian::get16(buffer + 4);
    // For a frame with 100 data bytes, _length is 2 + 120 + 16 = 138, so 126 bytes are covered by
    // the tag, which starts at offset 126, and the payload is 120 bytes.
    const uint32_t sealedLength = _length - 12; // prefix and ciphertext
    uint8_t tag[kTagSize] = {};
    // The tag is checked before anything is decrypted or dispatched; until then the type serves
    // only the log text. A mismatch has already advanced the authenticator's counter, so the
    // connection cannot simply carry on.
    if (!_receiveAuthenticator->calculate(buffer, sealedLength, tag) || !tagsEqual(tag, buffer + sealedLength)) {
        log(3, "VMAC failure. MT=" + std::to_string(type) + ". Shutting down connection.");
        return false;
    }
    const uint32_t payloadLength = _length - kMinEncryptedLength;
    if (!_receiveCipher->cryptMessage(buffer + kPrefixSize, payloadLength, _decryptBuffer.get())) {
        log(3, "Decryption failed. MT=" + std::to_string(type) + ". Shutting down connection.");
        return false;
    }
    _handler(_decryptBuffer.get(), payloadLength, type);
    _statistics.receivedBytes += payloadLength + 22;
    return true;
}

void DataPacketStream::handleMessage(const uint8_t* payload, uint32_t length, uint16_t type)
{
    switch (static_cast<MessageType>(type)) {
    case MessageType::Alive:
        break; // its arrival already refreshed the time of the last received bytes
    case MessageType::Frame:
        _statistics.receivedFrames += 1;
        // A payload shorter than the header makes parse return 0, which drops the message and
        // keeps the subtraction from wrapping. The listener gets the number of bytes that arrived,
        // not the header's dataLength.
        if (parse(_frameHeader, payload, length) && _listener)
            _listener->videoFrameEvent(_frameHeader, payload + FrameHeader::kSize, length - FrameHeader::kSize);
        break;
    case MessageType::FrameAck:
        if (parse(_frameAck, payload, length) && _listener)
            _listener->videoAckEvent(_frameAck);
        break;
    case MessageType::MediaData:
        _statistics.receivedMediaData += 1;
        if (parse(_mediaHeader, payload, length) && _listener)
            _listener->mediaDataEvent(_mediaHeader, payload + MediaHeader::kSize, length - MediaHeader::kSize);
        break;
    default:
        // Accept has no case and ends here too, so a user who needs it must catch it with
        // setMessageHandler. An unknown type does not end the connection.
        log(2, "Unhandled message type " + std::to_string(type));
        break;
    }
}

void DataPacketStream::shutDownConnection()
{
    // Comes first so that a read loop whose handler called this stops instead of dispatching
    // further messages.
    ++_epoch;
    logFull(1, "[DataPacketStream::shutDownConnection]");
    if (_channel)
        _channel->disconnect();
    stopAliveChecking();
    logFull(1, "[DataPacketStream::disconnectedEvent] shutdown");
    // Told last, because the listener may close or replace the channel, and any step after that
    // would act on the new connection.
    if (_listener)
        _listener->disconnectedEvent("shutdown");
}

} // namespace unifiedprotocoldataplane

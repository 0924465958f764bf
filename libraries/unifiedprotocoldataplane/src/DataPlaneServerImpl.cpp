/*
 * Runs the server end of an encrypted stream and decides the starting counters for both ends.
 * setNonceRange only stores them, so it has to come before setChannel, which loads them into the
 * stream, sends them to the client in an accept message and then enables encryption. Frames and
 * media data pass straight through to the DataPacketStream.
 */
#include "DataPlaneServerImpl.h"

#include <unifiedprotocoldataplane/AcceptMessage.h>
#include <unifiedprotocoldataplane/EncryptionFactories.h>
#include <unifiedprotocoldataplane/MessageType.h>
#include <unifiedprotocoldataplane/SalsaEncryption.h>
#include <unifiedprotocoldataplane/VMACAuthentication.h>

namespace unifiedprotocoldataplane {

DataPlaneServerImpl::DataPlaneServerImpl(unifiedprotocol::Platform* platform, EncryptionSet set, uint32_t bufferSize)
    : _platform(platform),
      _stream(platform, std::move(set.sendCipher), std::move(set.receiveCipher), std::move(set.sendAuthenticator),
              std::move(set.receiveAuthenticator), bufferSize)
{
}

void DataPlaneServerImpl::setKeys(const std::string& encryptionKey, const std::string& authenticationKey)
{
    _stream.setKeys(encryptionKey, authenticationKey);
}

// Splits the range into four equal parts and starts one counter at the beginning of each. With
// base 1000 and range 400 the step is 100, giving 1000, 1100, 1200 and 1300; a range not divisible
// by 4 leaves up to three values over at the end.
void DataPlaneServerImpl::setNonceRange(uint64_t base, uint64_t range)
{
    _base = base;
    _range = range;
    const uint64_t step = range >> 2;
    _counters.sendCipher = base;
    _counters.receiveCipher = base + step;
    _counters.sendAuthenticator = base + 2 * step;
    _counters.receiveAuthenticator = base + 3 * step;
}

void DataPlaneServerImpl::setChannel(std::unique_ptr<unifiedprotocol::Channel> channel)
{
    // Has to be read before the move, which leaves channel null.
    const bool attached = channel != nullptr;
    _stream.setChannel(std::move(channel));
    // After a null channel no counters are loaded and no accept is sent.
    if (!attached)
        return;
    _stream.setNonces(_counters.sendCipher, _counters.receiveCipher, _counters.sendAuthenticator,
                      _counters.receiveAuthenticator);
    // The client's send counters are our receive counters and the other way round.
    sendAcceptMessageToClient(_counters.receiveCipher, _counters.sendCipher, _counters.receiveAuthenticator,
                              _counters.sendAuthenticator);
    // Comes after the accept, since the client needs the counters in it before it can decrypt
    // anything.
    _stream.enableEncryption();
}

void DataPlaneServerImpl::sendAcceptMessageToClient(uint64_t sendCipher, uint64_t receiveCipher,
                                                    uint64_t sendAuthenticator, uint64_t receiveAuthenticator)
{
    _platform->log(1, "%s", "[DataPacketStreamServerSide::sendAcceptMessageToClient]");
    AcceptMessage accept;
    accept.encrypted = true;
    accept.sendCipher = sendCipher;
    accept.receiveCipher = receiveCipher;
    accept.sendAuthenticator = sendAuthenticator;
    accept.receiveAuthenticator = receiveAuthenticator;
    // Exactly the record's size, so serialize cannot refuse it and return 0.
    uint8_t bytes[AcceptMessage::kSize];
    serialize(accept, bytes, sizeof(bytes));
    _stream.send(bytes, sizeof(bytes), static_cast<uint16_t>(MessageType::Accept));
}

bool DataPlaneServerImpl::sendFrame(const FrameHeader& header, const uint8_t* data, uint32_t length)
{
    return _stream.sendFrame(header, data, length);
}

bool DataPlaneServerImpl::sendMediaData(const MediaHeader& header, const uint8_t* data, uint32_t length)
{
    return _stream.sendMediaData(header, data, length);
}

} // namespace unifiedprotocoldataplane

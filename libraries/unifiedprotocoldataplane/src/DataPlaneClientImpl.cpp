/*
 * Runs the client end of an encrypted stream by passing calls on to one DataPacketStream and
 * filtering the messages it delivers. The constructor installs parseAcceptMessage as the stream's
 * handler. An accept message supplies the four starting counters and switches encryption on; other
 * types go back to the stream's own dispatcher only once encryption is on.
 */
#include "DataPlaneClientImpl.h"

#include <unifiedprotocoldataplane/AcceptMessage.h>
#include <unifiedprotocoldataplane/EncryptionFactories.h>
#include <unifiedprotocoldataplane/MessageType.h>
#include <unifiedprotocoldataplane/SalsaEncryption.h>
#include <unifiedprotocoldataplane/VMACAuthentication.h>

namespace unifiedprotocoldataplane {

DataPlaneClientImpl::DataPlaneClientImpl(unifiedprotocol::Platform* platform, EncryptionSet set, uint32_t bufferSize)
    : _platform(platform),
      _stream(platform, std::move(set.sendCipher), std::move(set.receiveCipher), std::move(set.sendAuthenticator),
              std::move(set.receiveAuthenticator), bufferSize)
{
    // The lambda keeps this object's address, so the client must stay where it was built while the
    // stream can deliver messages.
    _stream.setMessageHandler(
        [this](const uint8_t* payload, uint32_t length, uint16_t type) { parseAcceptMessage(payload, length, type); });
}

void DataPlaneClientImpl::setKeys(const std::string& encryptionKey, const std::string& authenticationKey)
{
    _stream.setKeys(encryptionKey, authenticationKey);
}

// Unlike the server's setChannel, this sets no counters and enables nothing: the client has to
// learn the counters from the accept message.
void DataPlaneClientImpl::setChannel(std::unique_ptr<unifiedprotocol::Channel> channel)
{
    _stream.setChannel(std::move(channel));
}

bool DataPlaneClientImpl::sendFrame(const FrameHeader& header, const uint8_t* data, uint32_t length)
{
    return _stream.sendFrame(header, data, length);
}

bool DataPlaneClientImpl::sendMediaData(const MediaHeader& header, const uint8_t* data, uint32_t length)
{
    return _stream.sendMediaData(header, data, length);
}

void DataPlaneClientImpl::parseAcceptMessage(const uint8_t* payload, uint32_t length, uint16_t type)
{
    if (type != static_cast<uint16_t>(MessageType::Accept)) {
        // Before the accept nothing is authenticated: a Base Unit always sends the accept first, so a
        // plain message of another type is dropped rather than handed to the user.
        if (!_stream.encryptionEnabled()) {
            _platform->log(2,
                           "[DataPacketStreamClientSide::parseAcceptMessage] Message of type %u before the accept "
                           "message dropped.",
                           static_cast<unsigned>(type));
            return;
        }
        _stream.handleMessage(payload, length, type);
        return;
    }
    AcceptMessage accept;
    // parse returns 0 only when the payload is shorter than the record; extra bytes after it are
    // ignored.
    if (parse(accept, payload, length) == 0) {
        _platform->log(3, "%s",
                       "[DataPacketStreamClientSide::parseAcceptMessage] Wrong message size. Shutting down connection.");
        _stream.shutDownConnection();
        return;
    }
    if (!accept.encrypted) {
        _platform->log(3, "%s",
                       "[DataPacketStreamClientSide::parseAcceptMessage] Message not encrypted. Shutting down "
                       "connection.");
        _stream.shutDownConnection();
        return;
    }
    // The server has already swapped send and receive, so the values are used as they come. With
    // server counters 0, 100, 200, 300 the accept holds 100, 0, 300, 200, and the client sends
    // from 100, where the server receives.
    _stream.setNonces(accept.sendCipher, accept.receiveCipher, accept.sendAuthenticator, accept.receiveAuthenticator);
    // Comes after setNonces so that encryption starts from the agreed counters.
    _stream.enableEncryption();
}

} // namespace unifiedprotocoldataplane

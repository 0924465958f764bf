/*
 * Answers the passcode box's questions from the channel's recordings and computes keyed HMACs in
 * software, passing each result to the listener before the call returns.
 */
#include "PeerCryptoProvider.h"

#include "connection/EDSAbstractConnectionChannel.h"

#include <cryptutils/CryptoProviderListener.h>
#include <cryptutils/Hmac.h>
#include <cryptutils/cryptutils.h>

namespace baseunitpeer {

void PeerCryptoProvider::stopRecordingIncomingData() { m_channel->stopRecordingReceived(); }
void PeerCryptoProvider::stopRecordingOutgoingData() { m_channel->stopRecordingSent(); }

std::string PeerCryptoProvider::getIncomingData()
{
    // The size is passed along because the recording is binary and may contain zero bytes.
    const QByteArray bytes = m_channel->recordedReceived();
    return std::string(bytes.constData(), size_t(bytes.size()));
}

std::string PeerCryptoProvider::getOutgoingData()
{
    const QByteArray bytes = m_channel->recordedSent();
    return std::string(bytes.constData(), size_t(bytes.size()));
}

void PeerCryptoProvider::hmacSignWithKey(std::string keyBase64, const uint8_t* data, uint32_t length,
                                         cryptutils::CallbackStates state)
{
    std::string result;
    if (!keyBase64.empty()) {
        auto hmac = cryptutils::createHmac();
        if (hmac->setKey(keyBase64))
            result = hmac->sign(data, length);
        // The HMAC object reports failure as the text "ERROR". It is turned into an empty result,
        // so the listener sees a failed signing just as it sees an empty key.
        if (result == "ERROR")
            result.clear();
    }
    if (m_listener)
        m_listener->onHmacSignResult(state, result);
}

} // namespace baseunitpeer

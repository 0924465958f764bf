/*
 * Answers a session's authentication requests from key material held in memory. Signing results go
 * to the listener before the call returns, while the recorded traffic that authentication covers
 * is read from the connection channel. A failed signature or HMAC reaches the listener as an empty
 * string, so the requester gets an answer either way.
 */
#include "PeerButtonAuthority.h"

#include "connection/EDSAbstractConnectionChannel.h"

#include <cryptutils/Base64.h>
#include <cryptutils/CryptoProviderListener.h>
#include <cryptutils/Hmac.h>
#include <cryptutils/Signer.h>
#include <cryptutils/cryptutils.h>

namespace baseunitpeer {

namespace {
std::string base64(const std::string& bytes)
{
    std::string text;
    cryptutils::createBase64()->encode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), text);
    return text;
}
} // namespace

PeerButtonAuthority::PeerButtonAuthority(std::string buttonRootPem, std::string pairingKey,
                                         std::string certificatePem, std::string keyPem,
                                         EDSAbstractConnectionChannel* channel)
    : m_buttonRoot(std::move(buttonRootPem)), m_pairingKey(std::move(pairingKey)),
      m_certificate(std::move(certificatePem)), m_key(std::move(keyPem)), m_channel(channel)
{
}

// The whole PEM text is encoded, header and footer lines included, so decoding gives PEM back and
// not DER.
std::string PeerButtonAuthority::getDeviceCertificate() { return base64(m_certificate); }

void PeerButtonAuthority::stopRecordingIncomingData()
{
    if (m_channel)
        m_channel->stopRecordingReceived();
}

std::string PeerButtonAuthority::getIncomingData()
{
    // Without a channel the recording reads as empty.
    return m_channel ? m_channel->recordedReceived().toStdString() : std::string();
}

void PeerButtonAuthority::stopRecordingOutgoingData()
{
    if (m_channel)
        m_channel->stopRecordingSent();
}

std::string PeerButtonAuthority::getOutgoingData()
{
    return m_channel ? m_channel->recordedSent().toStdString() : std::string();
}

void PeerButtonAuthority::hmacSign(const uint8_t* data, uint32_t length, cryptutils::CallbackStates state)
{
    // The raw pairing key goes through getSharedKey() because hmacSignWithKey() expects base64
    // text.
    hmacSignWithKey(getSharedKey(), data, length, state);
}

void PeerButtonAuthority::hmacSignWithKey(std::string keyBase64, const uint8_t* data, uint32_t length,
                                          cryptutils::CallbackStates state)
{
    std::string result;
    auto hmac = cryptutils::createHmac();
    // An empty key, or one setKey() turns down, skips signing and leaves the result empty.
    if (!keyBase64.empty() && hmac->setKey(keyBase64))
        result = hmac->sign(data, length);
    // The text "ERROR" is turned into the empty result, so the listener has one form of failure to
    // handle.
    if (result == "ERROR")
        result.clear();
    if (m_listener)
        m_listener->onHmacSignResult(state, result);
}

void PeerButtonAuthority::ecdsaSign(const uint8_t* data, uint32_t length, cryptutils::CallbackStates state)
{
    auto signer = cryptutils::createSigner();
    std::string signature;
    // The certificate is loaded only after the key, and signing needs both; if either fails to
    // load, the signature stays empty.
    if (signer->loadKey(reinterpret_cast<const uint8_t*>(m_key.data()), int(m_key.size()))
        && signer->loadCert(reinterpret_cast<const uint8_t*>(m_certificate.data()), int(m_certificate.size())))
        signature = signer->sign(data, int(length));
    if (m_listener)
        m_listener->onEcdsaSignResult(state, signature);
}

std::string PeerButtonAuthority::getSharedKey() { return base64(m_pairingKey); }

} // namespace baseunitpeer

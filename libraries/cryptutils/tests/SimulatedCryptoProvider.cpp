#include "SimulatedCryptoProvider.h"

#include "cryptutils/Base64.h"
#include "cryptutils/CryptoProviderListener.h"
#include "cryptutils/Hmac.h"
#include "cryptutils/Sha256.h"
#include "cryptutils/Signer.h"
#include "cryptutils/cryptutils.h"

#include <algorithm>

using cryptutils::CallbackStates;

std::string base64Of(const std::vector<uint8_t>& bytes)
{
    std::string text;
    cryptutils::createBase64()->encode(bytes, text);
    return text;
}

std::vector<uint8_t> decodeBase64(const std::string& text)
{
    std::vector<uint8_t> bytes;
    cryptutils::createBase64()->decode(text, bytes);
    return bytes;
}

std::string hmacBase64(const std::vector<uint8_t>& key, const std::string& data)
{
    auto hmac = cryptutils::createHmac();
    if (!hmac->setKey(base64Of(key)))
        return std::string();
    return hmac->sign(reinterpret_cast<const uint8_t*>(data.data()), data.size());
}

std::vector<uint8_t> sha256Of(const std::string& data)
{
    auto hash = cryptutils::createSha256();
    hash->update(data);
    return hash->digest();
}

void SimulatedCryptoProvider::setDevice(const std::string& certificatePem, const std::string& keyPem)
{
    m_deviceCertificatePem = certificatePem;
    m_deviceKeyPem = keyPem;
    m_deviceCertificateBase64 = base64Of(std::vector<uint8_t>(certificatePem.begin(), certificatePem.end()));
}

void SimulatedCryptoProvider::recordIncoming(const std::string& bytes)
{
    if (m_recordIncoming)
        m_incoming += bytes;
}

void SimulatedCryptoProvider::recordOutgoing(const std::string& bytes)
{
    if (m_recordOutgoing)
        m_outgoing += bytes;
}

int SimulatedCryptoProvider::requests(const std::string& kind) const
{
    return static_cast<int>(std::count(m_requests.begin(), m_requests.end(), kind));
}

void SimulatedCryptoProvider::answer(Kind kind, CallbackStates state, std::string result)
{
    Answer a{kind, state, std::move(result)};
    if (m_mode == Mode::Immediate)
        deliver(a);
    else
        m_pending.push_back(std::move(a));
}

void SimulatedCryptoProvider::deliver(const Answer& a)
{
    // Looked up at delivery time: a box that withdrew itself hears nothing.
    if (!m_listener)
        return;
    switch (a.kind) {
    case Kind::Hmac:
        m_listener->onHmacSignResult(a.state, a.result);
        break;
    case Kind::Ecdsa:
        m_listener->onEcdsaSignResult(a.state, a.result);
        break;
    case Kind::SessionKey:
        m_listener->onVerifySessionKeyResult(a.state, a.result);
        break;
    }
}

int SimulatedCryptoProvider::deliverPending()
{
    int delivered = 0;
    while (!m_pending.empty()) {
        const Answer a = m_pending.front();
        m_pending.pop_front();
        deliver(a);
        ++delivered;
    }
    return delivered;
}

void SimulatedCryptoProvider::hmacSign(const uint8_t* data, uint32_t length, CallbackStates state)
{
    m_requests.push_back("hmacSign");
    answer(Kind::Hmac, state, hmacBase64(m_buttonKey, std::string(reinterpret_cast<const char*>(data), length)));
}

void SimulatedCryptoProvider::hmacSignWithKey(std::string keyBase64, const uint8_t* data, uint32_t length,
                                              CallbackStates state)
{
    m_requests.push_back("hmacSignWithKey");
    std::string result;
    if (!keyBase64.empty()) {
        auto hmac = cryptutils::createHmac();
        hmac->setKey(keyBase64);
        result = hmac->sign(data, length);
    }
    answer(Kind::Hmac, state, result);
}

void SimulatedCryptoProvider::ecdsaSign(const uint8_t* data, uint32_t length, CallbackStates state)
{
    m_requests.push_back("ecdsaSign");
    std::vector<uint8_t> bytes(data, data + length);
    if (m_ecdsaFilter)
        bytes = m_ecdsaFilter(bytes);
    auto signer = cryptutils::createSigner();
    signer->loadKey(reinterpret_cast<const uint8_t*>(m_deviceKeyPem.data()), static_cast<int>(m_deviceKeyPem.size()));
    signer->loadCert(reinterpret_cast<const uint8_t*>(m_deviceCertificatePem.data()),
                     static_cast<int>(m_deviceCertificatePem.size()));
    answer(Kind::Ecdsa, state, signer->sign(bytes.data(), static_cast<int>(bytes.size())));
}

void SimulatedCryptoProvider::getVerifySessionKey(const uint8_t* serverChallenge, const uint8_t* clientChallenge,
                                                  CallbackStates state)
{
    m_requests.push_back("getVerifySessionKey");
    const std::vector<uint8_t> shared = decodeBase64(m_sharedKey);
    std::string material(shared.begin(), shared.end());
    material.append(reinterpret_cast<const char*>(serverChallenge), 32);
    material.append(reinterpret_cast<const char*>(clientChallenge), 32);
    answer(Kind::SessionKey, state, base64Of(sha256Of(material)));
}

/*
 * Answers a session's signing and key requests by sending them to the Button and handing the
 * results to the session's listener. A request goes through sendToButton, whose callback emits a
 * signal on a shared relay object; the matching slot here then calls the listener with the state
 * given at the start. The two certificates are requested once, at construction, and stored as they
 * arrive. HMACs under a caller's key are computed locally instead, and the recorded traffic is
 * read from the connection channel.
 */
#include "upserver/UPCryptoProvider.h"

#include "connection/DongleCryptoProvider.h"
#include "connection/EDSAbstractConnectionChannel.h"
#include "upserver/DongleCryptoProviderSafeListener.h"

#include <cryptutils/CryptoProviderListener.h>
#include <cryptutils/Base64.h>
#include <cryptutils/Hmac.h>
#include <cryptutils/Signer.h>
#include <cryptutils/cryptutils.h>
#include <lol/lol.h>

namespace {

// These overloads pass the size explicitly, so binary data with zero bytes is not cut short. Each
// one returns a copy that does not depend on its argument.
std::string bytes(const QByteArray& data) { return std::string(data.constData(), size_t(data.size())); }

QByteArray bytes(const std::string& data) { return QByteArray(data.data(), int(data.size())); }

QByteArray bytes(const std::vector<uint8_t>& data)
{
    return QByteArray(reinterpret_cast<const char*>(data.data()), int(data.size()));
}

// A request the Button failed answers with nothing, as an answer the session cannot use.
QByteArray answer(uint8_t errorFlag, const std::string& result)
{
    // Any nonzero flag discards the result, even if it holds data. The signal is still emitted, so
    // the listener is called with an empty string for that state and not left waiting.
    if (errorFlag != 0) {
        LOL_WARNING << "[UPCryptoProvider] The Button failed a request, error " << int(errorFlag);
        return QByteArray();
    }
    return bytes(result);
}

} // namespace

UPCryptoProvider::UPCryptoProvider(std::string caCertificatePem, std::weak_ptr<donglecontroller::CryptoProvider> buttonProvider)
    : m_buttonProvider(std::move(buttonProvider)),
      // Freed on its own thread, whichever completion drops the last reference.
      m_safeListener(new upserver::DongleCryptoProviderSafeListener,
                     [](upserver::DongleCryptoProviderSafeListener* l) { l->deleteLater(); }),
      m_caCertificate(std::move(caCertificatePem))
{
    using L = upserver::DongleCryptoProviderSafeListener;
    // Connected before the certificate requests below, so that even an answer given at once finds
    // its slot. With Qt's default connection type, a signal emitted on a thread other than this
    // object's is queued to this object's thread.
    connect(m_safeListener.get(), &L::signEcdsaDataResponse, this, &UPCryptoProvider::onSignEcdsaDataResponse);
    connect(m_safeListener.get(), &L::signHmacDataResponse, this, &UPCryptoProvider::onSignHmacDataResponse);
    connect(m_safeListener.get(), &L::getSessionVerificationKeyResponse, this,
            &UPCryptoProvider::onGetSessionVerificationKeyResponse);
    connect(m_safeListener.get(), &L::getCertificateResponse, this, &UPCryptoProvider::onGetCertificateResponse);
    connect(m_safeListener.get(), &L::getPinnedCertificateResponse, this,
            &UPCryptoProvider::onGetPinnedCertificateResponse);
    if (auto button = m_buttonProvider.lock()) {
        // The callbacks capture the shared listener and not this object: an answer may come after
        // the provider is gone, and the captured reference keeps the listener alive until then.
        std::shared_ptr<L> listener = m_safeListener;
        button->getPinnedCertificate([listener](std::vector<uint8_t> certificate) {
            emit listener->getPinnedCertificateResponse(bytes(certificate));
        });
        button->getCertificate(
            [listener](std::vector<uint8_t> certificate) { emit listener->getCertificateResponse(bytes(certificate)); });
    }
}

UPCryptoProvider::~UPCryptoProvider()
{
    LOL_DEBUG << "[UPCryptoProvider::~UPCryptoProvider]";
    // Answers still in flight reach the safe listener only; nothing connects it to us any more.
    m_safeListener->disconnect(this);
}

bool UPCryptoProvider::isButtonReady() const
{
    // The Button is held weakly and locked for each use; once it is gone, this and
    // isButtonProvider answer false.
    auto button = m_buttonProvider.lock();
    return button && button->isAvailable();
}

bool UPCryptoProvider::isButtonProvider() const
{
    auto button = m_buttonProvider.lock();
    return button && button->isButtonBacked();
}

// Common path of the three Button requests. The caller's bytes arrive here already copied into
// data, and the answer comes back through the signal that belongs to the request.
void UPCryptoProvider::sendToButton(Request request, std::string data, cryptutils::CallbackStates state)
{
    auto button = m_buttonProvider.lock();
    if (!button)
        return; // no Button: nothing is sent and no answer will come
    std::shared_ptr<upserver::DongleCryptoProviderSafeListener> listener = m_safeListener;
    // The state travels as an int, which Qt can queue between threads without registering a type;
    // the slots cast it back. It is what lets the listener tell which step an answer belongs to.
    const int tag = int(state);
    // Points into data, so it is valid only until this function returns.
    const auto* bytesIn = reinterpret_cast<const uint8_t*>(data.data());
    const uint32_t length = uint32_t(data.size());
    switch (request) {
    case Request::Ecdsa:
        button->signEcdsaData(bytesIn, length, [listener, tag](uint8_t errorFlag, std::string result) {
            emit listener->signEcdsaDataResponse(tag, answer(errorFlag, result));
        });
        break;
    case Request::Hmac:
        button->signHmacData(bytesIn, length, [listener, tag](uint8_t errorFlag, std::string result) {
            emit listener->signHmacDataResponse(tag, answer(errorFlag, result));
        });
        break;
    case Request::SessionKey:
        button->getSessionVerificationKey(bytesIn, length, [listener, tag](uint8_t errorFlag, std::string result) {
            emit listener->getSessionVerificationKeyResponse(tag, answer(errorFlag, result));
        });
        break;
    }
}

void UPCryptoProvider::hmacSign(const uint8_t* data, uint32_t length, cryptutils::CallbackStates state)
{
    sendToButton(Request::Hmac, std::string(reinterpret_cast<const char*>(data), length), state);
}

void UPCryptoProvider::ecdsaSign(const uint8_t* data, uint32_t length, cryptutils::CallbackStates state)
{
    sendToButton(Request::Ecdsa, std::string(reinterpret_cast<const char*>(data), length), state);
}

void UPCryptoProvider::getVerifySessionKey(const uint8_t* first, const uint8_t* second, cryptutils::CallbackStates state)
{
    // Both inputs must have at least 32 readable bytes, as no length is passed. They are joined in
    // order: first fills bytes 0 to 31 and second bytes 32 to 63 of a 64-byte request.
    std::string challenge(reinterpret_cast<const char*>(first), 32);
    challenge.append(reinterpret_cast<const char*>(second), 32);
    sendToButton(Request::SessionKey, std::move(challenge), state);
}

void UPCryptoProvider::onSignEcdsaDataResponse(int state, QByteArray signedData)
{
    // An answer that arrives while no listener is set is dropped, here and in the two slots below.
    if (m_listener)
        m_listener->onEcdsaSignResult(cryptutils::CallbackStates(state), bytes(signedData));
}

void UPCryptoProvider::onSignHmacDataResponse(int state, QByteArray signedData)
{
    if (m_listener)
        m_listener->onHmacSignResult(cryptutils::CallbackStates(state), bytes(signedData));
}

void UPCryptoProvider::onGetSessionVerificationKeyResponse(int state, QByteArray sessionVerificationKey)
{
    if (m_listener)
        m_listener->onVerifySessionKeyResult(cryptutils::CallbackStates(state), bytes(sessionVerificationKey));
}

void UPCryptoProvider::onGetCertificateResponse(QByteArray certificate)
{
    // The signer serves only to check that the bytes load as a certificate. If they do not, or if
    // the encoding fails, m_deviceCertificate keeps its previous value.
    auto signer = cryptutils::createSigner();
    if (!signer->loadCert(reinterpret_cast<const uint8_t*>(certificate.constData()), certificate.size())) {
        LOL_ERROR << "[UPCryptoProvider::onGetCertificate] Could not load certificate.";
        return;
    }
    std::string text;
    // What is stored is the Base64 text of the bytes received, not the raw bytes as for the pinned
    // certificate.
    if (cryptutils::createBase64()->encode(reinterpret_cast<const uint8_t*>(certificate.constData()),
                                           size_t(certificate.size()), text))
        m_deviceCertificate = text;
}

void UPCryptoProvider::onGetPinnedCertificateResponse(QByteArray certificate)
{
    // Both members are set before the signal, so a directly connected slot already sees them. The
    // flag records that an answer came, even an empty one, which the certificate's text alone
    // could not show.
    m_pinnedCertificate = bytes(certificate);
    m_hasPinnedCertificate = true;
    emit sgPinnedCertificateReceived(m_pinnedCertificate);
}

void UPCryptoProvider::stopRecordingIncomingData()
{
    // Without a channel there is nothing to stop, and the call does nothing.
    if (m_channel)
        m_channel->stopRecordingReceived();
}

void UPCryptoProvider::stopRecordingOutgoingData()
{
    if (m_channel)
        m_channel->stopRecordingSent();
}

std::string UPCryptoProvider::getIncomingData()
{
    // An empty string stands both for no channel and for a channel that has recorded nothing.
    if (!m_channel)
        return {};
    const QByteArray bytes = m_channel->recordedReceived();
    return std::string(bytes.constData(), size_t(bytes.size()));
}

std::string UPCryptoProvider::getOutgoingData()
{
    if (!m_channel)
        return {};
    const QByteArray bytes = m_channel->recordedSent();
    return std::string(bytes.constData(), size_t(bytes.size()));
}

// Unlike hmacSign, this needs no Button and reports before it returns, so the listener is called
// from inside the caller's own call.
void UPCryptoProvider::hmacSignWithKey(std::string keyBase64, const uint8_t* data, uint32_t length,
                                       cryptutils::CallbackStates state)
{
    std::string result;
    if (!keyBase64.empty()) {
        auto hmac = cryptutils::createHmac();
        if (hmac->setKey(keyBase64))
            result = hmac->sign(data, length);
        // The text "ERROR" is the signer's failure result. It is cleared so that an empty key, a
        // refused key and a failed signing all reach the listener as an empty string, just as a
        // failed Button request does.
        if (result == "ERROR")
            result.clear();
    }
    if (m_listener)
        m_listener->onHmacSignResult(state, result);
}

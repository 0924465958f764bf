#pragma once

#include <QObject>

#include <cryptutils/CryptoProvider.h>

#include <memory>
#include <string>

class EDSAbstractConnectionChannel;

namespace donglecontroller {
class CryptoProvider;
}
namespace upserver {
class DongleCryptoProviderSafeListener;
}

// The session's crypto provider for the authentication boxes. Signatures, certificates and the
// session verification key come from the Button's provider (asynchronously, answered later on this
// provider's thread); an HMAC under a key the box supplies is computed here. Without a Button
// (a network session, or the Button gone) requests are dropped and never answered; the session's
// connect watchdog ends such an attempt. Every answer carries the callback state of its own
// request, so overlapping requests are never misrouted. Lives in the session's connection thread.
class UPCryptoProvider : public QObject, public cryptutils::CryptoProvider {
    Q_OBJECT
public:
    // caCertificatePem: the trusted CA as PEM text, read into memory by the session.
    // buttonProvider: asked at once for the pinned and the device certificate when alive.
    explicit UPCryptoProvider(std::string caCertificatePem = std::string(),
                              std::weak_ptr<donglecontroller::CryptoProvider> buttonProvider = {});
    ~UPCryptoProvider() override;

    void setChannel(EDSAbstractConnectionChannel* channel) { m_channel = channel; }
    // The Button behind the provider is ready to answer / a Button is behind it at all.
    bool isButtonReady() const;
    bool isButtonProvider() const;
    bool hasPinnedCertificate() const { return m_hasPinnedCertificate; }
    std::string pinnedCertificate() const { return m_pinnedCertificate; }

    bool isValid() override { return true; }
    std::string getDeviceCertificate() override { return m_deviceCertificate; }
    std::string getRootCertificate() override { return m_caCertificate; }
    void stopRecordingIncomingData() override;
    std::string getIncomingData() override;
    void stopRecordingOutgoingData() override;
    std::string getOutgoingData() override;
    void hmacSign(const uint8_t* data, uint32_t length, cryptutils::CallbackStates state) override;
    // Local HMAC-SHA-256 with a Base64 key; the answer arrives before the call returns.
    void hmacSignWithKey(std::string keyBase64, const uint8_t* data, uint32_t length,
                         cryptutils::CallbackStates state) override;
    void ecdsaSign(const uint8_t* data, uint32_t length, cryptutils::CallbackStates state) override;
    std::string getSharedKey() override { return {}; }
    // Sends one 64-byte challenge to the Button: the 32 bytes at first, then the 32 at second.
    void getVerifySessionKey(const uint8_t* first, const uint8_t* second, cryptutils::CallbackStates state) override;
    bool isSupported(int) override { return true; }
    void setListener(cryptutils::CryptoProviderListener* listener) override { m_listener = listener; }
    cryptutils::CryptoProviderListener* getListener() const override { return m_listener; }

signals:
    void sgPinnedCertificateReceived(std::string pinnedCertificate);

private slots:
    void onSignEcdsaDataResponse(int state, QByteArray signedData);
    void onSignHmacDataResponse(int state, QByteArray signedData);
    void onGetSessionVerificationKeyResponse(int state, QByteArray sessionVerificationKey);
    void onGetCertificateResponse(QByteArray certificate);
    void onGetPinnedCertificateResponse(QByteArray certificate);

private:
    enum class Request { Ecdsa, Hmac, SessionKey };
    // Sends one request to the Button with a completion bound to this request's state.
    void sendToButton(Request request, std::string data, cryptutils::CallbackStates state);

    std::weak_ptr<donglecontroller::CryptoProvider> m_buttonProvider;
    std::shared_ptr<upserver::DongleCryptoProviderSafeListener> m_safeListener;
    EDSAbstractConnectionChannel* m_channel = nullptr;
    std::string m_deviceCertificate;
    std::string m_pinnedCertificate;
    bool m_hasPinnedCertificate = false;
    std::string m_caCertificate;
    cryptutils::CryptoProviderListener* m_listener = nullptr;
};

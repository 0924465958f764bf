#pragma once

#include <QObject>

#include <cryptutils/CryptoProvider.h>

#include <string>

class EDSAbstractConnectionChannel;

// The session's crypto provider for the authentication boxes. On a network session there is no
// Button: its operations never answer and isButtonReady/isButtonProvider are false. The passcode
// box needs only the software HMAC and the bytes the control channel recorded during the exchange.
// Lives in the session's connection thread.
class UPCryptoProvider : public QObject, public cryptutils::CryptoProvider {
    Q_OBJECT
public:
    // caCertificatePem: the trusted CA as PEM text, read into memory by the session.
    explicit UPCryptoProvider(std::string caCertificatePem = std::string());
    ~UPCryptoProvider() override;

    void setChannel(EDSAbstractConnectionChannel* channel) { m_channel = channel; }
    bool isButtonReady() const { return false; }
    bool isButtonProvider() const { return false; }
    bool hasPinnedCertificate() const { return m_hasPinnedCertificate; }
    std::string pinnedCertificate() const { return m_pinnedCertificate; }

    bool isValid() override { return true; }
    std::string getDeviceCertificate() override { return m_deviceCertificate; }
    std::string getRootCertificate() override { return m_caCertificate; }
    void stopRecordingIncomingData() override;
    std::string getIncomingData() override;
    void stopRecordingOutgoingData() override;
    std::string getOutgoingData() override;
    void hmacSign(const uint8_t*, uint32_t, cryptutils::CallbackStates) override {}
    // Local HMAC-SHA-256 with a Base64 key; the answer arrives before the call returns.
    void hmacSignWithKey(std::string keyBase64, const uint8_t* data, uint32_t length,
                         cryptutils::CallbackStates state) override;
    void ecdsaSign(const uint8_t*, uint32_t, cryptutils::CallbackStates) override {}
    std::string getSharedKey() override { return {}; }
    void getVerifySessionKey(const uint8_t*, const uint8_t*, cryptutils::CallbackStates) override {}
    bool isSupported(int) override { return true; }
    void setListener(cryptutils::CryptoProviderListener* listener) override { m_listener = listener; }
    cryptutils::CryptoProviderListener* getListener() const override { return m_listener; }

signals:
    void sgPinnedCertificateReceived(std::string pinnedCertificate);

private:
    EDSAbstractConnectionChannel* m_channel = nullptr;
    std::string m_deviceCertificate;
    std::string m_pinnedCertificate;
    bool m_hasPinnedCertificate = false;
    std::string m_caCertificate;
    cryptutils::CryptoProviderListener* m_listener = nullptr;
};

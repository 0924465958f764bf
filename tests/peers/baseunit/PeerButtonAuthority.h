#pragma once

#include <cryptutils/CryptoProvider.h>

#include <string>

class EDSAbstractConnectionChannel;

namespace baseunitpeer {

// The Base Unit's side of the "dca" authentication of a session carried by a Button: it shares the
// pairing key with the Button (HMACs, the session verification key), trusts the Button CA for the
// Button's certificate and signs with its own TLS key and certificate (tests/pki/server.*). Every
// answer is given inside the request. Lives on the peer's thread.
class PeerButtonAuthority : public cryptutils::CryptoProvider {
public:
    // buttonRootPem: PEM text of the Button CA; pairingKey: the raw secret the Button holds too;
    // certificatePem and keyPem: this Base Unit's certificate and key (PEM text).
    PeerButtonAuthority(std::string buttonRootPem, std::string pairingKey, std::string certificatePem,
                        std::string keyPem, EDSAbstractConnectionChannel* channel);

    bool isValid() override { return true; }
    std::string getDeviceCertificate() override;
    std::string getRootCertificate() override { return m_buttonRoot; }
    void stopRecordingIncomingData() override;
    std::string getIncomingData() override;
    void stopRecordingOutgoingData() override;
    std::string getOutgoingData() override;
    void hmacSign(const uint8_t* data, uint32_t length, cryptutils::CallbackStates state) override;
    void hmacSignWithKey(std::string keyBase64, const uint8_t* data, uint32_t length,
                         cryptutils::CallbackStates state) override;
    void ecdsaSign(const uint8_t* data, uint32_t length, cryptutils::CallbackStates state) override;
    std::string getSharedKey() override;
    void getVerifySessionKey(const uint8_t*, const uint8_t*, cryptutils::CallbackStates) override {}
    bool isSupported(int) override { return true; }
    void setListener(cryptutils::CryptoProviderListener* listener) override { m_listener = listener; }
    cryptutils::CryptoProviderListener* getListener() const override { return m_listener; }

private:
    std::string m_buttonRoot;
    std::string m_pairingKey;
    std::string m_certificate;
    std::string m_key;
    EDSAbstractConnectionChannel* m_channel;
    cryptutils::CryptoProviderListener* m_listener = nullptr;
};

} // namespace baseunitpeer

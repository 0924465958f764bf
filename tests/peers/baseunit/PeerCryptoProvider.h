/*
 * Declares a crypto provider that answers queries at once and leaves the asynchronous operations
 * empty, except for signing with a given key. That one operation reports through the listener, so
 * setListener() has to come before it for the result to reach anyone.
 */
#pragma once

#include <cryptutils/CryptoProvider.h>

class EDSAbstractConnectionChannel;

namespace baseunitpeer {

// The peer's software provider for the passcode box: HMAC in software, the transcript from the
// peer's channel recordings. No Button operations (they never answer).
class PeerCryptoProvider : public cryptutils::CryptoProvider {
public:
    // The channel is borrowed and is used without a null check by the recording methods, so it
    // must be valid and outlive this provider.
    explicit PeerCryptoProvider(EDSAbstractConnectionChannel* channel) : m_channel(channel) {}

    bool isValid() override { return true; }
    std::string getDeviceCertificate() override { return {}; }
    std::string getRootCertificate() override { return {}; }
    void stopRecordingIncomingData() override;
    std::string getIncomingData() override;
    void stopRecordingOutgoingData() override;
    std::string getOutgoingData() override;
    // No result is reported here, so a caller that waits for onHmacSignResult must use
    // hmacSignWithKey() instead.
    void hmacSign(const uint8_t*, uint32_t, cryptutils::CallbackStates) override {}
    void hmacSignWithKey(std::string keyBase64, const uint8_t* data, uint32_t length,
                         cryptutils::CallbackStates state) override;
    void ecdsaSign(const uint8_t*, uint32_t, cryptutils::CallbackStates) override {}
    std::string getSharedKey() override { return {}; }
    void getVerifySessionKey(const uint8_t*, const uint8_t*, cryptutils::CallbackStates) override {}
    bool isSupported(int) override { return true; }
    void setListener(cryptutils::CryptoProviderListener* listener) override { m_listener = listener; }
    cryptutils::CryptoProviderListener* getListener() const override { return m_listener; }

private:
    EDSAbstractConnectionChannel* m_channel;
    cryptutils::CryptoProviderListener* m_listener = nullptr;
};

} // namespace baseunitpeer

#pragma once

#include "cryptutils/CallbackStates.h"

#include <cstdint>
#include <string>

namespace cryptutils {

class CryptoProviderListener;

// What the authentication boxes ask of the application: the device certificate and root
// certificate, the Button's HMAC, ECDSA and session-key operations, the recorded control traffic
// and the shared secret. Results come back to the one current listener, either inside the request
// or later on the same thread. A provider must drop results while no listener is set.
class CryptoProvider {
public:
    virtual ~CryptoProvider() = default;

    virtual bool isValid() = 0;
    // Base64 text of this side's PEM device certificate.
    virtual std::string getDeviceCertificate() = 0;
    // PEM text of the certificates the peer's device certificate must chain to.
    virtual std::string getRootCertificate() = 0;
    virtual void stopRecordingIncomingData() = 0;
    // Raw bytes received on the control connection since the recording began.
    virtual std::string getIncomingData() = 0;
    virtual void stopRecordingOutgoingData() = 0;
    // Raw bytes sent on the control connection since the recording began.
    virtual std::string getOutgoingData() = 0;
    // HMAC by the Button with the key it shares with the Base Units -> onHmacSignResult.
    virtual void hmacSign(const uint8_t* data, uint32_t length, CallbackStates state) = 0;
    // HMAC-SHA256 in software with a Base64 key (empty key: empty result) -> onHmacSignResult.
    virtual void hmacSignWithKey(std::string keyBase64, const uint8_t* data, uint32_t length,
                                 CallbackStates state) = 0;
    // ECDSA signature by the Button, Base64 -> onEcdsaSignResult.
    virtual void ecdsaSign(const uint8_t* data, uint32_t length, CallbackStates state) = 0;
    // Base64 text of the secret this device shares with the peer.
    virtual std::string getSharedKey() = 0;
    // Session verification key of the 32-byte server and client challenges (S then C), Base64
    // -> onVerifySessionKeyResult.
    virtual void getVerifySessionKey(const uint8_t* serverChallenge, const uint8_t* clientChallenge,
                                     CallbackStates state) = 0;
    virtual bool isSupported(int what) = 0;
    virtual void setListener(CryptoProviderListener* listener) = 0;
    // The current listener; a box asks on destruction so that it withdraws only itself.
    virtual CryptoProviderListener* getListener() const = 0;
};

} // namespace cryptutils

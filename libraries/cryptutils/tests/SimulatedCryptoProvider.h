#pragma once

#include "cryptutils/CryptoProvider.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

// A CryptoProvider for tests: a software "Button" with an HMAC key shared with the peer's
// provider, ECDSA with a test device key and certificate, session verification key
// SHA-256(dec(shared key) || S || C), and recordings fed by the test's channels. Answers are given
// at once (Immediate) or queued and delivered by deliverPending() on the same thread (Queued).
class SimulatedCryptoProvider : public cryptutils::CryptoProvider {
public:
    enum class Mode { Immediate, Queued };

    explicit SimulatedCryptoProvider(Mode mode = Mode::Immediate) : m_mode(mode) {}

    // Set-up.
    void setButtonKey(std::vector<uint8_t> key) { m_buttonKey = std::move(key); }
    void setDevice(const std::string& certificatePem, const std::string& keyPem);
    void setRoot(std::string pem) { m_root = std::move(pem); }
    void setSharedKey(std::string base64) { m_sharedKey = std::move(base64); }
    // Changes the bytes the "Button" signs (to forge a signature over the wrong data).
    void setEcdsaDataFilter(std::function<std::vector<uint8_t>(std::vector<uint8_t>)> filter)
    {
        m_ecdsaFilter = std::move(filter);
    }

    // Recordings, fed by the channels while the switches are on.
    void recordIncoming(const std::string& bytes);
    void recordOutgoing(const std::string& bytes);

    // Delivers queued answers (also those queued while delivering); returns how many.
    int deliverPending();
    size_t pendingCount() const { return m_pending.size(); }
    int requests(const std::string& kind) const;

    // CryptoProvider
    bool isValid() override { return true; }
    std::string getDeviceCertificate() override { return m_deviceCertificateBase64; }
    std::string getRootCertificate() override { return m_root; }
    void stopRecordingIncomingData() override { m_recordIncoming = false; }
    std::string getIncomingData() override { return m_incoming; }
    void stopRecordingOutgoingData() override { m_recordOutgoing = false; }
    std::string getOutgoingData() override { return m_outgoing; }
    void hmacSign(const uint8_t* data, uint32_t length, cryptutils::CallbackStates state) override;
    void hmacSignWithKey(std::string keyBase64, const uint8_t* data, uint32_t length,
                         cryptutils::CallbackStates state) override;
    void ecdsaSign(const uint8_t* data, uint32_t length, cryptutils::CallbackStates state) override;
    std::string getSharedKey() override { return m_sharedKey; }
    void getVerifySessionKey(const uint8_t* serverChallenge, const uint8_t* clientChallenge,
                             cryptutils::CallbackStates state) override;
    bool isSupported(int) override { return true; }
    void setListener(cryptutils::CryptoProviderListener* listener) override { m_listener = listener; }
    cryptutils::CryptoProviderListener* getListener() const override { return m_listener; }

private:
    enum class Kind { Hmac, Ecdsa, SessionKey };
    struct Answer {
        Kind kind;
        cryptutils::CallbackStates state;
        std::string result;
    };
    void answer(Kind kind, cryptutils::CallbackStates state, std::string result);
    void deliver(const Answer& answer);

    Mode m_mode;
    std::vector<uint8_t> m_buttonKey;
    std::string m_deviceCertificatePem;
    std::string m_deviceCertificateBase64;
    std::string m_deviceKeyPem;
    std::string m_root;
    std::string m_sharedKey;
    std::function<std::vector<uint8_t>(std::vector<uint8_t>)> m_ecdsaFilter;
    bool m_recordIncoming = true;
    bool m_recordOutgoing = true;
    std::string m_incoming;
    std::string m_outgoing;
    cryptutils::CryptoProviderListener* m_listener = nullptr;
    std::deque<Answer> m_pending;
    std::vector<std::string> m_requests;
};

// HMAC-SHA256 as Base64, SHA-256 and Base64 for the tests' own expectations.
std::string hmacBase64(const std::vector<uint8_t>& key, const std::string& data);
std::vector<uint8_t> sha256Of(const std::string& data);
std::string base64Of(const std::vector<uint8_t>& bytes);
std::vector<uint8_t> decodeBase64(const std::string& text);

#include "ClientDeviceCertificatePinAuthenticationBox.h"

#include "AuthenticationValues.h"
#include "cryptutils/Base64.h"
#include "cryptutils/CryptoProvider.h"
#include "cryptutils/Random.h"
#include "cryptutils/Verifier.h"
#include "cryptutils/cryptutils.h"

namespace cryptutils {

using namespace authvalues;

namespace {
std::vector<uint8_t> bytesOf(const std::string& text)
{
    return std::vector<uint8_t>(text.begin(), text.end());
}
} // namespace

ClientDeviceCertificatePinAuthenticationBox::ClientDeviceCertificatePinAuthenticationBox(
    CryptoProvider* provider, std::unique_ptr<Random> random, bool withPin)
    : m_provider(provider)
    , m_random(std::move(random))
    , m_codec(createBase64())
    , m_verifier(createVerifier())
    , m_clientChallenge(kChallengeSize, 0)
    , m_serverChallenge(kChallengeSize, 0)
    , m_withPin(withPin)
{
    if (!m_provider)
        return;
    // One verification per box: the chain check uses the CA text up.
    const std::string root = m_provider->getRootCertificate();
    m_verifier->loadCa(reinterpret_cast<const uint8_t*>(root.data()), static_cast<int>(root.size()));
    m_provider->setListener(this);
}

ClientDeviceCertificatePinAuthenticationBox::~ClientDeviceCertificatePinAuthenticationBox()
{
    if (m_provider && m_provider->getListener() == static_cast<CryptoProviderListener*>(this))
        m_provider->setListener(nullptr);
}

void ClientDeviceCertificatePinAuthenticationBox::fail(const std::function<void(bool)>& verdict)
{
    m_state = Failed;
    verdict(false);
}

void ClientDeviceCertificatePinAuthenticationBox::handleAuthenticationNegotiationReply(
    const ServerAuthenticationBox::AuthenticationNegotiation& reply)
{
    if (m_state != Idle || !m_provider)
        return fail(m_onVerifyChallenge);
    m_state = ChallengeChecked;
    std::vector<uint8_t> serverChallenge;
    if (!m_codec->decode(reply.serverChallenge, serverChallenge) || serverChallenge.size() != kChallengeSize)
        return fail(m_onVerifyChallenge);
    m_serverChallenge = std::move(serverChallenge);
    m_negotiationAuth = reply.messageAuth;
    if (!m_withPin) {
        m_provider->hmacSign(m_serverChallenge.data(), kChallengeSize, CallbackStates::ClientCheckNegotiationReply);
        return;
    }
    const std::vector<uint8_t> key = sha256({m_onPinRequest(), m_provider->getSharedKey()});
    if (key.empty())
        return fail(m_onVerifyChallenge);
    m_provider->hmacSignWithKey(toBase64(key), m_serverChallenge.data(), kChallengeSize,
                                CallbackStates::ClientCheckNegotiationReply);
}

void ClientDeviceCertificatePinAuthenticationBox::sendAuthenticationPerform()
{
    if (m_state != ChallengeChecked || !m_random->generate(m_clientChallenge.data(), kChallengeSize)) {
        m_state = Failed;
        m_onSendPerform(AuthenticationPerform{});
        return;
    }
    m_state = PerformSent;
    m_perform = AuthenticationPerform{};
    m_perform.clientCertificate = m_provider->getDeviceCertificate();
    m_perform.clientChallenge = toBase64(m_clientChallenge);
    const std::vector<uint8_t> signed_ = concat({&m_serverChallenge, &m_clientChallenge});
    m_provider->ecdsaSign(signed_.data(), static_cast<uint32_t>(signed_.size()), CallbackStates::ClientPerform);
}

void ClientDeviceCertificatePinAuthenticationBox::handleAuthenticationPerformReply(
    const ServerAuthenticationBox::AuthenticationPerform& reply)
{
    if (m_state != PerformSent)
        return fail(m_onVerifyResponse);
    m_state = ResponseChecked;
    // The received bytes through this perform reply are the ones the verify round confirms.
    m_provider->stopRecordingIncomingData();
    m_expectedPerformReplyAuth = reply.messageAuth;
    m_serverCertificate = reply.serverCertificate;
    m_serverSignature = reply.serverSignature;
    const std::vector<uint8_t> signature = fromBase64(m_serverSignature);
    const std::vector<uint8_t> certificate = fromBase64(m_serverCertificate);
    const std::vector<uint8_t> data = concat({&signature, &certificate});
    m_provider->hmacSign(data.data(), static_cast<uint32_t>(data.size()), CallbackStates::ClientCheckPerformReply);
}

void ClientDeviceCertificatePinAuthenticationBox::checkPerformReply(const std::string& result)
{
    const bool match = proofMatches(result, m_expectedPerformReplyAuth);
    m_expectedPerformReplyAuth.clear();
    if (!match)
        return fail(m_onVerifyResponse);
    const std::vector<uint8_t> certificate = fromBase64(m_serverCertificate);
    if (!m_verifier->loadCert(certificate.data(), static_cast<int>(certificate.size())))
        return fail(m_onVerifyResponse);
    const std::vector<uint8_t> data = concat({&m_clientChallenge, &m_serverChallenge});
    if (m_verifier->verify(data.data(), static_cast<int>(data.size()), m_serverSignature) != Verifier::Valid)
        return fail(m_onVerifyResponse);
    m_onVerifyResponse(true);
}

void ClientDeviceCertificatePinAuthenticationBox::sendAuthenticationVerify()
{
    if (m_state != ResponseChecked) {
        m_state = Failed;
        m_onSendVerify(std::string());
        return;
    }
    m_state = VerifySent;
    m_provider->stopRecordingOutgoingData();
    m_provider->getVerifySessionKey(m_serverChallenge.data(), m_clientChallenge.data(), CallbackStates::ClientVerify);
}

void ClientDeviceCertificatePinAuthenticationBox::handleAuthenticationVerifyReply(const std::string& serverAuthVerify)
{
    if (m_state != VerifySent)
        return fail(m_onVerifyDone);
    const std::string received = m_provider->getIncomingData();
    m_provider->stopRecordingIncomingData();
    m_expectedVerifyReply = serverAuthVerify;
    m_state = Done;
    const std::vector<uint8_t> data = bytesOf(received);
    m_provider->hmacSignWithKey(m_sessionKey, data.data(), static_cast<uint32_t>(data.size()),
                                CallbackStates::ClientCheckVerifyReply);
}

void ClientDeviceCertificatePinAuthenticationBox::onEcdsaSignResult(CallbackStates state, std::string result)
{
    if (state != CallbackStates::ClientPerform)
        return;
    m_perform.clientSignature = result;
    const std::vector<uint8_t> signature = fromBase64(result);
    const std::vector<uint8_t> certificate = fromBase64(m_provider->getDeviceCertificate());
    const std::vector<uint8_t> data = concat({&signature, &certificate, &m_clientChallenge});
    m_provider->hmacSign(data.data(), static_cast<uint32_t>(data.size()), CallbackStates::ClientPerform);
}

void ClientDeviceCertificatePinAuthenticationBox::onVerifySessionKeyResult(CallbackStates state, std::string result)
{
    if (state != CallbackStates::ClientVerify)
        return;
    m_sessionKey = std::move(result);
    const std::vector<uint8_t> data = bytesOf(m_provider->getOutgoingData());
    m_provider->hmacSignWithKey(m_sessionKey, data.data(), static_cast<uint32_t>(data.size()),
                                CallbackStates::ClientVerify);
}

void ClientDeviceCertificatePinAuthenticationBox::onHmacSignResult(CallbackStates state, std::string result)
{
    switch (state) {
    case CallbackStates::ClientVerify:
        m_onSendVerify(result);
        break;
    case CallbackStates::ClientPerform:
        m_perform.messageAuth = std::move(result);
        m_onSendPerform(m_perform);
        break;
    case CallbackStates::ClientCheckNegotiationReply: {
        const bool match = proofMatches(result, m_negotiationAuth);
        if (!match)
            m_state = Failed;
        m_onVerifyChallenge(match);
        break;
    }
    case CallbackStates::ClientCheckPerformReply:
        checkPerformReply(result);
        break;
    case CallbackStates::ClientCheckVerifyReply: {
        const bool match = proofMatches(result, m_expectedVerifyReply);
        m_expectedVerifyReply.clear();
        if (!match)
            m_state = Failed;
        m_onVerifyDone(match);
        break;
    }
    default:
        break;
    }
}

} // namespace cryptutils

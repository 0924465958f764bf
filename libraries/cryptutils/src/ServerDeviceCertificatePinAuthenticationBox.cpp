/*
 * Runs the server's side of the exchange: it sends a challenge, checks the client's HMAC,
 * certificate and signature, answers with its own, and finally confirms the recorded messages
 * under a session key derived from both challenges. Public steps check and advance m_state, then
 * start a provider request; onHmacSignResult and onEcdsaSignResult complete them and call the
 * callbacks of the base class. Failures set Failed, after which further steps answer with empty
 * values or false. The PIN option changes only the key of the negotiation proof.
 */
#include "ServerDeviceCertificatePinAuthenticationBox.h"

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

ServerDeviceCertificatePinAuthenticationBox::ServerDeviceCertificatePinAuthenticationBox(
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
    // The root is loaded before any exchange, so the verifier has it when checkPerform loads the
    // client's certificate.
    const std::string root = m_provider->getRootCertificate();
    m_verifier->loadCa(reinterpret_cast<const uint8_t*>(root.data()), static_cast<int>(root.size()));
    m_provider->setListener(this);
}

ServerDeviceCertificatePinAuthenticationBox::~ServerDeviceCertificatePinAuthenticationBox()
{
    // Only the box's own registration is removed; a newer box that took over the provider keeps
    // receiving its results.
    if (m_provider && m_provider->getListener() == static_cast<CryptoProviderListener*>(this))
        m_provider->setListener(nullptr);
}

void ServerDeviceCertificatePinAuthenticationBox::failChallenge()
{
    m_state = Failed;
    m_onVerifyChallenge(false);
}

void ServerDeviceCertificatePinAuthenticationBox::sendAuthenticationNegotiationReply()
{
    // A repeated negotiation is allowed until a perform arrives. Each one draws a new challenge,
    // so a perform that answers an earlier challenge no longer passes the signature check. The
    // draw stands last in the condition and is skipped when the state or provider already rules
    // the step out.
    if ((m_state != Idle && m_state != NegotiationReplied) || !m_provider
        || !m_random->generate(m_serverChallenge.data(), kChallengeSize)) {
        m_state = Failed;
        m_onSendNegotiationReply(AuthenticationNegotiation{});
        return;
    }
    m_state = NegotiationReplied;
    m_random->seed(m_serverChallenge.data(), kChallengeSize);
    // The reply is prepared before the HMAC request, because onHmacSignResult only adds
    // messageAuth and sends it.
    m_negotiation = AuthenticationNegotiation{std::string(), toBase64(m_serverChallenge)};
    if (!m_withPin) {
        m_provider->hmacSign(m_serverChallenge.data(), kChallengeSize, CallbackStates::ServerNegotiationReply);
        return;
    }
    // The shared key goes in as the string the provider returns, while handleAuthenticationVerify
    // decodes it from Base64 first. The two derivations are not interchangeable.
    const std::vector<uint8_t> key = sha256({m_onPinRequest(), m_provider->getSharedKey()});
    if (key.empty()) {
        m_state = Failed;
        m_onSendNegotiationReply(AuthenticationNegotiation{});
        return;
    }
    m_provider->hmacSignWithKey(toBase64(key), m_serverChallenge.data(), kChallengeSize,
                                CallbackStates::ServerNegotiationReply);
}

void ServerDeviceCertificatePinAuthenticationBox::handleAuthenticationPerform(
    const AuthenticationPerformRequest& request)
{
    // NegotiationReplied also implies that m_provider is set, so this step and those after it use
    // it without a test.
    if (m_state != NegotiationReplied)
        return failChallenge();
    // Set before the checks, so a second perform is refused even while the HMAC result is
    // outstanding; a failed check replaces it with Failed.
    m_state = PerformChecked;
    m_provider->stopRecordingIncomingData();
    std::vector<uint8_t> clientChallenge;
    if (!m_codec->decode(request.clientChallenge, clientChallenge) || clientChallenge.size() != kChallengeSize)
        return failChallenge();
    m_clientChallenge = std::move(clientChallenge);
    m_clientAuth = request.messageAuth;
    m_clientCertificate = request.clientCertificate;
    m_clientSignature = request.clientSignature;
    const std::vector<uint8_t> signature = fromBase64(m_clientSignature);
    const std::vector<uint8_t> certificate = fromBase64(m_clientCertificate);
    // The HMAC covers the decoded bytes in this order: signature, certificate, client challenge.
    // Hashing the Base64 texts, or another order, would not match the client.
    const std::vector<uint8_t> data = concat({&signature, &certificate, &m_clientChallenge});
    m_provider->hmacSign(data.data(), static_cast<uint32_t>(data.size()), CallbackStates::ServerCheckPerform);
}

void ServerDeviceCertificatePinAuthenticationBox::checkPerform(const std::string& result)
{
    // The cheap HMAC comparison comes first, so the certificate is parsed only for a message that
    // carries the right proof.
    const bool match = proofMatches(result, m_clientAuth);
    m_clientAuth.clear();
    if (!match)
        return failChallenge();
    const std::vector<uint8_t> certificate = fromBase64(m_clientCertificate);
    // verify takes no certificate argument, so the client's certificate has to be loaded before
    // it.
    if (!m_verifier->loadCert(certificate.data(), static_cast<int>(certificate.size())))
        return failChallenge();
    // The client signs server challenge then client challenge; the server's own signature uses the
    // reverse order, so neither can stand in for the other.
    const std::vector<uint8_t> data = concat({&m_serverChallenge, &m_clientChallenge});
    if (m_verifier->verify(data.data(), static_cast<int>(data.size()), m_clientSignature) != Verifier::Valid)
        return failChallenge();
    m_onVerifyChallenge(true);
}

void ServerDeviceCertificatePinAuthenticationBox::sendAuthenticationPerformReply()
{
    if (m_state != PerformChecked) {
        m_state = Failed;
        m_onSendPerformReply(AuthenticationPerform{});
        return;
    }
    m_state = PerformReplied;
    m_performReply = AuthenticationPerform{};
    // The reply is built in three stages: the certificate here, the signature in
    // onEcdsaSignResult, and the HMAC over both in onHmacSignResult, which sends it.
    m_performReply.serverCertificate = m_provider->getDeviceCertificate();
    const std::vector<uint8_t> data = concat({&m_clientChallenge, &m_serverChallenge});
    m_provider->ecdsaSign(data.data(), static_cast<uint32_t>(data.size()), CallbackStates::ServerPerformReply);
}

void ServerDeviceCertificatePinAuthenticationBox::handleAuthenticationVerify(const std::string& clientAuthVerify)
{
    if (m_state != PerformReplied) {
        m_state = Failed;
        m_onVerifyDone(false);
        return;
    }
    m_state = VerifyChecked;
    const std::vector<uint8_t> received = bytesOf(m_provider->getIncomingData());
    m_provider->stopRecordingIncomingData();
    const std::vector<uint8_t> shared = fromBase64(m_provider->getSharedKey());
    // The session key is SHA-256 over the shared key and both challenges, 32 bytes, and so changes
    // with each exchange. It is kept for sendAuthenticationVerifyReply.
    const std::vector<uint8_t> key = sha256(concat({&shared, &m_serverChallenge, &m_clientChallenge}));
    if (key.empty()) {
        m_state = Failed;
        m_onVerifyDone(false);
        return;
    }
    m_sessionKey = toBase64(key);
    // Set before the request, since the result may come back inside hmacSignWithKey.
    m_expectedVerify = clientAuthVerify;
    m_provider->hmacSignWithKey(m_sessionKey, received.data(), static_cast<uint32_t>(received.size()),
                                CallbackStates::ServerCheckVerify);
}

void ServerDeviceCertificatePinAuthenticationBox::sendAuthenticationVerifyReply()
{
    // After a failed verify the state is Failed, so the client gets an empty value and no HMAC.
    // VerifyReplying likewise refuses a second call.
    if (m_state != VerifyChecked) {
        m_state = Failed;
        m_onSendVerifyReply(std::string());
        return;
    }
    m_state = VerifyReplying;
    // Copied before m_onSendVerifyReply runs, so the reply's own text is not part of the data it
    // confirms.
    const std::vector<uint8_t> sent = bytesOf(m_provider->getOutgoingData());
    m_provider->stopRecordingOutgoingData();
    m_provider->hmacSignWithKey(m_sessionKey, sent.data(), static_cast<uint32_t>(sent.size()),
                                CallbackStates::ServerVerifyReply);
}

void ServerDeviceCertificatePinAuthenticationBox::onEcdsaSignResult(CallbackStates state, std::string result)
{
    if (state != CallbackStates::ServerPerformReply)
        return;
    m_performReply.serverSignature = result;
    const std::vector<uint8_t> signature = fromBase64(result);
    const std::vector<uint8_t> certificate = fromBase64(m_provider->getDeviceCertificate());
    // This HMAC spans signature and certificate only; the challenges are bound through the
    // signature itself.
    const std::vector<uint8_t> data = concat({&signature, &certificate});
    // Reuses the tag of the signing request. The two results stay apart because they arrive
    // through different listener methods.
    m_provider->hmacSign(data.data(), static_cast<uint32_t>(data.size()), CallbackStates::ServerPerformReply);
}

void ServerDeviceCertificatePinAuthenticationBox::onHmacSignResult(CallbackStates state, std::string result)
{
    switch (state) {
    case CallbackStates::ServerNegotiationReply:
        m_negotiation.messageAuth = std::move(result);
        m_onSendNegotiationReply(m_negotiation);
        break;
    case CallbackStates::ServerCheckPerform:
        checkPerform(result);
        break;
    case CallbackStates::ServerPerformReply:
        m_performReply.messageAuth = std::move(result);
        m_onSendPerformReply(m_performReply);
        break;
    case CallbackStates::ServerCheckVerify: {
        const bool match = proofMatches(result, m_expectedVerify);
        // Dropped before the callback, so the client's value is compared once.
        m_expectedVerify.clear();
        if (!match)
            m_state = Failed;
        m_onVerifyDone(match);
        break;
    }
    case CallbackStates::ServerVerifyReply:
        // Done is reached when the HMAC is ready, before the callback passes it on; no answer from
        // the client is awaited.
        m_state = Done;
        m_onSendVerifyReply(result);
        break;
    default:
        break;
    }
}

// Does nothing, as this box computes its session key itself and requests no such result.
void ServerDeviceCertificatePinAuthenticationBox::onVerifySessionKeyResult(CallbackStates, std::string)
{
}

} // namespace cryptutils

/*
 * Proves the passcode to the server in three rounds: the negotiation reply supplies the server's
 * challenge, the perform round exchanges HMACs over both challenges, and the verify round
 * exchanges HMACs over the recorded messages. Each public step checks m_state, stores what it
 * needs and asks the provider for an HMAC; onHmacSignResult then finishes the step and calls the
 * matching callback. A step called out of turn sets Failed and still reports, so the caller gets
 * an answer either way.
 */
#include "ClientPinAuthenticationBox.h"

#include "AuthenticationValues.h"
#include "cryptutils/Base64.h"
#include "cryptutils/CryptoProvider.h"
#include "cryptutils/Random.h"
#include "cryptutils/cryptutils.h"

namespace cryptutils {

using namespace authvalues;

ClientPinAuthenticationBox::ClientPinAuthenticationBox(CryptoProvider* provider, std::unique_ptr<Random> random)
    : m_provider(provider)
    , m_random(std::move(random))
    , m_codec(createBase64())
    , m_clientChallenge(kChallengeSize, 0)
    , m_serverChallenge(kChallengeSize, 0)
{
    // The provider holds one listener, so creating a box takes over from the previous one, and the
    // results of its requests arrive here.
    if (m_provider)
        m_provider->setListener(this);
}

ClientPinAuthenticationBox::~ClientPinAuthenticationBox()
{
    // A late answer must not reach a destroyed box; a newer box's registration stays.
    if (m_provider && m_provider->getListener() == static_cast<CryptoProviderListener*>(this))
        m_provider->setListener(nullptr);
}

void ClientPinAuthenticationBox::requestHmac(const std::string& key, const std::vector<uint8_t>& data,
                                             CallbackStates state)
{
    m_provider->hmacSignWithKey(key, data.data(), static_cast<uint32_t>(data.size()), state);
}

void ClientPinAuthenticationBox::handleAuthenticationNegotiationReply(
    const ServerAuthenticationBox::AuthenticationNegotiation& reply)
{
    // The later steps use m_provider without a test of their own: their states can only be reached
    // through ChallengeChecked, which is set after this check.
    if (m_state != Idle || !m_provider) {
        m_state = Failed;
        m_onVerifyChallenge(false);
        return;
    }
    m_state = ChallengeChecked;
    std::vector<uint8_t> serverChallenge;
    // Decoding goes into a local vector, so m_serverChallenge keeps its full kChallengeSize bytes
    // when the reply is malformed. The PIN is requested only after this test has passed.
    if (!m_codec->decode(reply.serverChallenge, serverChallenge) || serverChallenge.size() != kChallengeSize) {
        m_state = Failed;
        m_onVerifyChallenge(false);
        return;
    }
    // K1 is kept as Base64 text because hmacSignWithKey takes its key as a string.
    m_k1 = toBase64(sha256({m_onPinRequest()}));
    if (m_k1.empty()) {
        m_state = Failed;
        m_onVerifyChallenge(false);
        return;
    }
    m_serverChallenge = std::move(serverChallenge);
    m_onVerifyChallenge(true);
}

void ClientPinAuthenticationBox::sendAuthenticationPerform()
{
    if (m_state != ChallengeChecked || !m_random->generate(m_clientChallenge.data(), kChallengeSize)) {
        m_state = Failed;
        m_onSendPerform(AuthenticationPerform{});
        return;
    }
    m_state = PerformSent;
    // State and m_perform must be complete before requestHmac, since the result may arrive inside
    // that call and is sent at once.
    m_perform = AuthenticationPerform{};
    m_perform.clientChallenge = toBase64(m_clientChallenge);
    // The client proves server challenge then client challenge; the reply is checked over the
    // reverse order. The two proofs therefore differ, and the client's own value sent back does
    // not match.
    requestHmac(m_k1, concat({&m_serverChallenge, &m_clientChallenge}), CallbackStates::ClientPerform);
}

void ClientPinAuthenticationBox::handleAuthenticationPerformReply(
    const ServerAuthenticationBox::AuthenticationPerform& reply)
{
    if (m_state != PerformSent) {
        m_state = Failed;
        m_onVerifyResponse(false);
        return;
    }
    m_state = ResponseChecked;
    // Stored before the request, because onHmacSignResult compares against it and may run before
    // requestHmac returns.
    m_expectedPerformReplyAuth = reply.messageAuth;
    requestHmac(m_k1, concat({&m_clientChallenge, &m_serverChallenge}), CallbackStates::ClientCheckPerformReply);
}

void ClientPinAuthenticationBox::sendAuthenticationVerify()
{
    if (m_state != ResponseChecked) {
        m_state = Failed;
        m_onSendVerify(std::string());
        return;
    }
    m_state = VerifySent;
    // Taken before m_onSendVerify runs, so the HMAC cannot cover the verify message that carries
    // it.
    const std::string outgoing = m_provider->getOutgoingData();
    // K2 hashes the decoded bytes of K1, not its Base64 text; hashing the text would give a
    // different key.
    m_k2 = toBase64(sha256(fromBase64(m_k1)));
    requestHmac(m_k2, std::vector<uint8_t>(outgoing.begin(), outgoing.end()), CallbackStates::ClientVerify);
}

void ClientPinAuthenticationBox::handleAuthenticationVerifyReply(const std::string& serverAuthVerify)
{
    if (m_state != VerifySent) {
        m_state = Failed;
        m_onVerifyDone(false);
        return;
    }
    m_state = VerifyReplyReceived;
    const std::string cut = cutToTwoLines(m_provider->getIncomingData());
    m_expectedVerifyReply = serverAuthVerify;
    requestHmac(m_k2, std::vector<uint8_t>(cut.begin(), cut.end()), CallbackStates::ClientCheckVerifyReply);
}

void ClientPinAuthenticationBox::onHmacSignResult(CallbackStates state, std::string result)
{
    // The tag given with the request selects the step to finish. Tags of the server side fall
    // through to default and are ignored.
    switch (state) {
    case CallbackStates::ClientPerform:
        m_perform.messageAuth = std::move(result);
        m_onSendPerform(m_perform);
        break;
    case CallbackStates::ClientCheckPerformReply: {
        const bool match = proofMatches(result, m_expectedPerformReplyAuth);
        // Cleared before the callback, so an expected proof serves for one comparison only.
        m_expectedPerformReplyAuth.clear();
        if (!match)
            m_state = Failed;
        m_onVerifyResponse(match);
        break;
    }
    case CallbackStates::ClientVerify:
        m_onSendVerify(result);
        break;
    case CallbackStates::ClientCheckVerifyReply: {
        const bool match = proofMatches(result, m_expectedVerifyReply);
        m_expectedVerifyReply.clear();
        // The final state is set before the callback, so code called from there already meets Done
        // or Failed.
        m_state = match ? Done : Failed;
        m_onVerifyDone(match);
        break;
    }
    default:
        break;
    }
}

void ClientPinAuthenticationBox::onEcdsaSignResult(CallbackStates, std::string)
{
}

void ClientPinAuthenticationBox::onVerifySessionKeyResult(CallbackStates, std::string)
{
}

} // namespace cryptutils

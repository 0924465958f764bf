#include "ServerPinAuthenticationBox.h"

#include "AuthenticationValues.h"
#include "cryptutils/Base64.h"
#include "cryptutils/CryptoProvider.h"
#include "cryptutils/Random.h"
#include "cryptutils/cryptutils.h"

namespace cryptutils {

using namespace authvalues;

ServerPinAuthenticationBox::ServerPinAuthenticationBox(CryptoProvider* provider, std::unique_ptr<Random> random)
    : m_provider(provider)
    , m_random(std::move(random))
    , m_codec(createBase64())
    , m_clientChallenge(kChallengeSize, 0)
    , m_serverChallenge(kChallengeSize, 0)
{
    if (m_provider)
        m_provider->setListener(this);
}

ServerPinAuthenticationBox::~ServerPinAuthenticationBox()
{
    if (m_provider && m_provider->getListener() == static_cast<CryptoProviderListener*>(this))
        m_provider->setListener(nullptr);
}

void ServerPinAuthenticationBox::requestHmac(const std::string& key, const std::vector<uint8_t>& data,
                                             CallbackStates state)
{
    m_provider->hmacSignWithKey(key, data.data(), static_cast<uint32_t>(data.size()), state);
}

void ServerPinAuthenticationBox::sendAuthenticationNegotiationReply()
{
    if ((m_state != Idle && m_state != NegotiationReplied) || !m_provider
        || !m_random->generate(m_serverChallenge.data(), kChallengeSize)) {
        m_state = Failed;
        m_onSendNegotiationReply(AuthenticationNegotiation{});
        return;
    }
    m_state = NegotiationReplied;
    m_k1 = toBase64(sha256({m_onPinRequest()}));
    m_random->seed(m_serverChallenge.data(), kChallengeSize);
    const std::string challenge = toBase64(m_serverChallenge);
    if (m_k1.empty() || challenge.empty()) {
        m_state = Failed;
        m_onSendNegotiationReply(AuthenticationNegotiation{});
        return;
    }
    m_onSendNegotiationReply(AuthenticationNegotiation{std::string(), challenge});
}

void ServerPinAuthenticationBox::handleAuthenticationPerform(const AuthenticationPerformRequest& request)
{
    if (m_state != NegotiationReplied) {
        m_state = Failed;
        m_onVerifyChallenge(false);
        return;
    }
    m_state = PerformChecked;
    std::vector<uint8_t> clientChallenge;
    if (!m_codec->decode(request.clientChallenge, clientChallenge) || clientChallenge.size() != kChallengeSize) {
        m_state = Failed;
        m_onVerifyChallenge(false);
        return;
    }
    m_clientChallenge = std::move(clientChallenge);
    m_expectedPerformAuth = request.messageAuth;
    requestHmac(m_k1, concat({&m_serverChallenge, &m_clientChallenge}), CallbackStates::ServerCheckPerform);
}

void ServerPinAuthenticationBox::sendAuthenticationPerformReply()
{
    if (m_state != PerformChecked) {
        m_state = Failed;
        m_onSendPerformReply(AuthenticationPerform{});
        return;
    }
    m_state = PerformReplied;
    requestHmac(m_k1, concat({&m_clientChallenge, &m_serverChallenge}), CallbackStates::ServerPerformReply);
}

void ServerPinAuthenticationBox::handleAuthenticationVerify(const std::string& clientAuthVerify)
{
    const std::string cut = cutToTwoLines(m_provider ? m_provider->getIncomingData() : std::string());
    if (m_state != PerformReplied) {
        m_state = Failed;
        m_onVerifyDone(false);
        return;
    }
    m_state = VerifyChecked;
    m_expectedVerify = clientAuthVerify;
    m_k2 = toBase64(sha256(fromBase64(m_k1)));
    requestHmac(m_k2, std::vector<uint8_t>(cut.begin(), cut.end()), CallbackStates::ServerCheckVerify);
}

void ServerPinAuthenticationBox::sendAuthenticationVerifyReply()
{
    if (m_state != VerifyChecked) {
        m_state = Failed;
        m_onSendVerifyReply(std::string());
        return;
    }
    m_state = VerifyReplying;
    const std::string outgoing = m_provider->getOutgoingData();
    requestHmac(m_k2, std::vector<uint8_t>(outgoing.begin(), outgoing.end()), CallbackStates::ServerVerifyReply);
}

void ServerPinAuthenticationBox::onHmacSignResult(CallbackStates state, std::string result)
{
    switch (state) {
    case CallbackStates::ServerCheckPerform: {
        const bool match = proofMatches(result, m_expectedPerformAuth);
        m_expectedPerformAuth.clear();
        if (!match)
            m_state = Failed;
        m_onVerifyChallenge(match);
        break;
    }
    case CallbackStates::ServerPerformReply:
        m_onSendPerformReply(AuthenticationPerform{result, std::string(), std::string()});
        break;
    case CallbackStates::ServerCheckVerify: {
        const bool match = proofMatches(result, m_expectedVerify);
        m_expectedVerify.clear();
        if (!match)
            m_state = Failed;
        m_onVerifyDone(match);
        break;
    }
    case CallbackStates::ServerVerifyReply:
        m_state = Done;
        m_onSendVerifyReply(result);
        break;
    default:
        break;
    }
}

void ServerPinAuthenticationBox::onEcdsaSignResult(CallbackStates, std::string)
{
}

void ServerPinAuthenticationBox::onVerifySessionKeyResult(CallbackStates, std::string)
{
}

} // namespace cryptutils

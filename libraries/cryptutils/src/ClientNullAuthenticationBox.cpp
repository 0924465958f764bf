/*
 * Runs the handshake without cryptography: the negotiation reply, the verify and its answer each
 * advance m_state, and a call out of turn moves it to Failed. Values are only tested for
 * emptiness, and verdicts go out through the callbacks of the base class.
 */
#include "ClientNullAuthenticationBox.h"

namespace cryptutils {

void ClientNullAuthenticationBox::handleAuthenticationNegotiationReply(
    const ServerAuthenticationBox::AuthenticationNegotiation& reply)
{
    if (m_state != Idle) {
        m_state = Failed;
        m_onVerifyChallenge(false);
        return;
    }
    m_state = Negotiated;
    m_onVerifyChallenge(reply.messageAuth.empty() && reply.serverChallenge.empty());
}

void ClientNullAuthenticationBox::sendAuthenticationPerform()
{
}

void ClientNullAuthenticationBox::sendAuthenticationVerify()
{
    // Only the first verify after a negotiation gets the empty value; a second call finds
    // VerifySent, answers "NOTOK" and ends in Failed.
    if (m_state == Negotiated) {
        m_state = VerifySent;
        m_onSendVerify(std::string());
        return;
    }
    m_state = Failed;
    m_onSendVerify("NOTOK");
}

void ClientNullAuthenticationBox::handleAuthenticationPerformReply(
    const ServerAuthenticationBox::AuthenticationPerform& reply)
{
    m_onVerifyResponse(reply.messageAuth.empty() && reply.serverCertificate.empty()
                       && reply.serverSignature.empty());
}

void ClientNullAuthenticationBox::handleAuthenticationVerifyReply(const std::string& serverAuthVerify)
{
    if (m_state == VerifySent && serverAuthVerify.empty()) {
        m_state = Done;
        m_onVerifyDone(true);
        return;
    }
    m_state = Failed;
    m_onVerifyDone(false);
}

} // namespace cryptutils

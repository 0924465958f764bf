#include "ServerNullAuthenticationBox.h"

namespace cryptutils {

void ServerNullAuthenticationBox::sendAuthenticationNegotiationReply()
{
    if (m_state == Idle || m_state == NegotiationReplied) {
        m_state = NegotiationReplied;
        m_onSendNegotiationReply(AuthenticationNegotiation{});
        return;
    }
    m_state = Failed;
    m_onSendNegotiationReply(AuthenticationNegotiation{"NOTOK", "NOTOK"});
}

void ServerNullAuthenticationBox::handleAuthenticationPerform(const AuthenticationPerformRequest& request)
{
    m_onVerifyChallenge(request.messageAuth.empty() && request.clientChallenge.empty()
                        && request.clientCertificate.empty() && request.clientSignature.empty());
}

void ServerNullAuthenticationBox::sendAuthenticationPerformReply()
{
}

void ServerNullAuthenticationBox::handleAuthenticationVerify(const std::string& clientAuthVerify)
{
    if (m_state == NegotiationReplied && clientAuthVerify.empty()) {
        m_state = Verified;
        m_onVerifyDone(true);
        return;
    }
    m_state = Failed;
    m_onVerifyDone(false);
}

void ServerNullAuthenticationBox::sendAuthenticationVerifyReply()
{
    if (m_state == Verified) {
        m_state = Done;
        m_onSendVerifyReply(std::string());
        return;
    }
    m_state = Failed;
    m_onSendVerifyReply("NOTOK");
}

} // namespace cryptutils

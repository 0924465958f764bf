#pragma once

#include "cryptutils/ClientAuthenticationBoxBase.h"

namespace cryptutils {

// Box type "null": no perform round; every value is empty, "NOTOK" marks a refused verify.
class ClientNullAuthenticationBox : public ClientAuthenticationBoxBase {
public:
    enum State { Idle = 0, Negotiated = 1, VerifySent = 2, Done = 3, Failed = 4 };

    void sendAuthenticationPerform() override;
    void sendAuthenticationVerify() override;
    void handleAuthenticationNegotiationReply(
        const ServerAuthenticationBox::AuthenticationNegotiation& reply) override;
    void handleAuthenticationPerformReply(const ServerAuthenticationBox::AuthenticationPerform& reply) override;
    void handleAuthenticationVerifyReply(const std::string& serverAuthVerify) override;

private:
    int m_state = Idle;
};

} // namespace cryptutils

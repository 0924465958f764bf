#pragma once

#include "cryptutils/ServerAuthenticationBoxBase.h"

namespace cryptutils {

// Box type "null" on the receiving side.
class ServerNullAuthenticationBox : public ServerAuthenticationBoxBase {
public:
    enum State { Idle = 0, NegotiationReplied = 1, Verified = 2, Replying = 3, Done = 4, Failed = 5 };

    void sendAuthenticationNegotiationReply() override;
    void sendAuthenticationPerformReply() override;
    void sendAuthenticationVerifyReply() override;
    void handleAuthenticationPerform(const AuthenticationPerformRequest& request) override;
    void handleAuthenticationVerify(const std::string& clientAuthVerify) override;

private:
    int m_state = Idle;
};

} // namespace cryptutils

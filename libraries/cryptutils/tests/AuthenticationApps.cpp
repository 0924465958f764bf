#include "AuthenticationApps.h"

using namespace unifiedprotocol;

void ClientAuthApp::start(const std::vector<AuthenticationType>& offered)
{
    module->setEventListener(this);
    module->authenticationNegotiate(offered);
}

void ClientAuthApp::fail()
{
    done = false;
    if (module)
        module->authenticationFailed();
}

void ClientAuthApp::authenticationNegotiateReplyEvent(const AuthNegotiateReplyParam& reply, int)
{
    box = makeBox(reply.boxType);
    if (!box)
        return fail();
    box->registerOnPinRequest([this] { return passcode; });
    box->registerOnVerifyChallenge([this](bool ok) {
        if (!ok)
            return fail();
        box->sendAuthenticationPerform();
    });
    box->registerOnSendAuthenticationPerform([this](const cryptutils::ClientAuthenticationBox::AuthenticationPerform& p) {
        if (p.messageAuth.empty() && p.clientChallenge.empty())
            return fail();
        module->authenticationPerform(AuthPerformRequestParam{p.clientChallenge, p.clientSignature,
                                                              p.clientCertificate, p.messageAuth});
    });
    box->registerOnVerifyResponse([this](bool ok) {
        if (!ok)
            return fail();
        box->sendAuthenticationVerify();
    });
    box->registerOnSendAuthenticationVerify([this](const std::string& text) {
        if (text.empty())
            return fail();
        module->authenticationVerify(AuthVerifyRequestParam{text});
    });
    box->registerOnVerifyDone([this](bool ok) { done = ok; });
    box->handleAuthenticationNegotiationReply({reply.messageAuth, reply.serverChallenge});
}

void ClientAuthApp::authenticationPerformReplyEvent(const AuthPerformReplyParam& reply, int)
{
    if (box)
        box->handleAuthenticationPerformReply({reply.messageAuth, reply.serverCertificate, reply.serverSignature});
}

void ClientAuthApp::authenticationVerifyReplyEvent(const AuthVerifyReplyParam& reply, int)
{
    if (box)
        box->handleAuthenticationVerifyReply(reply.serverAuthVerify);
}

void ServerAuthApp::authenticationNegotiateRequestEvent(std::shared_ptr<AM::IncomingAuthNegotiateRequest> request)
{
    m_negotiation = std::move(request);
    box = makeBox();
    box->registerOnPinRequest([this] { return passcode; });
    box->registerOnSendAuthenticationNegotiationReply(
        [this](const cryptutils::ServerAuthenticationBox::AuthenticationNegotiation& n) {
            AuthNegotiateReplyParam reply;
            reply.boxType = boxType;
            reply.serverChallenge = n.serverChallenge;
            reply.messageAuth = n.messageAuth;
            reply.pinType = PIN_NUMERIC;
            reply.pinLength = static_cast<uint8_t>(passcode.size());
            m_negotiation->sendReply(reply);
        });
    box->registerOnVerifyChallenge([this](bool ok) {
        challengeVerdict = ok;
        if (!ok) {
            done = false;
            module->authenticationFailed();
            return;
        }
        box->sendAuthenticationPerformReply();
    });
    box->registerOnSendAuthenticationPerformReply([this](const cryptutils::ServerAuthenticationBox::AuthenticationPerform& r) {
        m_perform->sendReply(AuthPerformReplyParam{r.serverSignature, r.serverCertificate, r.messageAuth});
    });
    box->registerOnVerifyDone([this](bool ok) {
        done = ok;
        if (!ok) {
            module->authenticationFailed();
            return;
        }
        box->sendAuthenticationVerifyReply();
    });
    box->registerOnSendAuthenticationVerifyReply(
        [this](const std::string& text) { m_verify->sendReply(AuthVerifyReplyParam{text}); });
    box->sendAuthenticationNegotiationReply();
}

void ServerAuthApp::authenticationPerformRequestEvent(std::shared_ptr<AM::IncomingAuthPerformRequest> request)
{
    m_perform = std::move(request);
    const AuthPerformRequestParam& p = m_perform->getRequest();
    box->handleAuthenticationPerform({p.messageAuth, p.clientChallenge, p.clientCertificate, p.clientSignature});
}

void ServerAuthApp::authenticationVerifyRequestEvent(std::shared_ptr<AM::IncomingAuthVerifyRequest> request)
{
    m_verify = std::move(request);
    box->handleAuthenticationVerify(m_verify->getRequest().clientAuthVerify);
}

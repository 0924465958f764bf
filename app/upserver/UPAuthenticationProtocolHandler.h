#pragma once

#include "connection/Protocol.h" // unifiedprotocol::ErrorCodes as a Qt meta-type

#include <QObject>
#include <QString>

#include <unifiedprotocol/AuthenticationModule.h>

#include <memory>
#include <string>

class EDSAbstractConnectionChannel;
class UPCryptoProvider;
class UPServer;

namespace cryptutils {
class ClientAuthenticationBox;
}

// The client side of the authentication exchange: offers the types (null, pa, dca), reacts to the
// Base Unit's choice, drives one client box and reports the outcome as signals. Made once per
// session and reused for every opening of the control channel. Connection thread only; no locks.
class UPAuthenticationProtocolHandler : public QObject,
                                        public unifiedprotocol::AuthenticationModule::AuthenticationModuleEventListener {
    Q_OBJECT
public:
    UPAuthenticationProtocolHandler(UPServer* session, std::weak_ptr<UPCryptoProvider> cryptoProvider,
                                    unifiedprotocol::AuthenticationModule* module);
    ~UPAuthenticationProtocolHandler() override;

    void enablePasscodeAuthentication(bool enabled);
    void setNullAuthenticationAllowed(bool allowed) { m_nullAuthenticationAllowed = allowed; }
    void setChannel(EDSAbstractConnectionChannel* channel);
    // Each channel opening hands over that channel's authentication module.
    void setAuthenticationModule(unifiedprotocol::AuthenticationModule* module);
    void startAuthentication();
    void replyForPasscode(const QString& passcode);
    bool isWaitingForPasscode() const { return m_waitingForPasscode; }

    // AuthenticationModuleEventListener
    using AM = unifiedprotocol::AuthenticationModule;
    void authenticationNegotiateReplyEvent(const unifiedprotocol::AuthNegotiateReplyParam& reply, int context) override;
    void authenticationPerformReplyEvent(const unifiedprotocol::AuthPerformReplyParam& reply, int context) override;
    void authenticationVerifyReplyEvent(const unifiedprotocol::AuthVerifyReplyParam& reply, int context) override;
    void authenticationNegotiateRequestEvent(std::shared_ptr<AM::IncomingAuthNegotiateRequest>) override {}
    void authenticationPerformRequestEvent(std::shared_ptr<AM::IncomingAuthPerformRequest>) override {}
    void authenticationVerifyRequestEvent(std::shared_ptr<AM::IncomingAuthVerifyRequest>) override {}
    void authenticationFailedEvent(const unifiedprotocol::ProtocolError& error) override;
    void authenticationAbortedEvent(const unifiedprotocol::ProtocolError& error) override;
    void moduleRemoved() override { m_authenticationModule = nullptr; }

signals:
    void sgAuthenticationSucceeded();
    // The Base Unit's verdict (its failed notification), or the user cancelled the passcode.
    void sgAuthenticationFailed(unifiedprotocol::ErrorCodes errorCode);
    // The client could not complete the exchange with what the Base Unit sent (a box it did not
    // offer, missing or unusable values, proofs that do not verify); the Base Unit was told.
    void sgAuthenticationAborted(unifiedprotocol::ErrorCodes errorCode);
    void sgAskForPasscode(int pinType, int pinLength);

private:
    void registerAuthenticationBoxCallbacks();
    std::string providePasscode() const;
    void sendAuthenticationPerRequest(const std::string& clientCertificate, const std::string& clientChallenge,
                                      const std::string& clientSignature, const std::string& messageAuth);
    void sendAuthenticationVerRequest(const std::string& clientAuthVerify);
    void verifyServerChallengeSlot(bool status);
    void verifyServerResponseSlot(bool status);
    void verifyServerDoneSlot(bool status);
    // Tells the Base Unit (5003) and reports sgAuthenticationFailed (the user's doing) or, when
    // the Base Unit's messages are at fault, sgAuthenticationAborted.
    void failAuthentication(bool baseUnitAtFault = true);
    void forgetPasscode();

    EDSAbstractConnectionChannel* m_channel = nullptr;
    bool m_nullAuthenticationAllowed = true;
    bool m_passcodeAuthenticationEnabled = false;
    UPServer* m_session;
    std::weak_ptr<UPCryptoProvider> m_cryptoProvider;
    unifiedprotocol::AuthenticationModule* m_authenticationModule;
    std::unique_ptr<cryptutils::ClientAuthenticationBox> m_authenticationBox;
    int m_authenticationType = 0;
    unifiedprotocol::AuthNegotiateReplyParam m_negotiateReply;
    std::string m_passcode;
    bool m_waitingForPasscode = false;
};

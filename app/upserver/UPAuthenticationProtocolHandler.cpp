/*
 * Runs the client side of the authentication exchange between the protocol module, which carries
 * the messages, and an authentication box, which works out their contents. startAuthentication
 * offers the types; the negotiate reply settles one and creates the box, at once for AT_NULL and
 * AT_DCA, but only after replyForPasscode for AT_PA. From then on the module's replies go into the
 * box and the box's callbacks send the next request, until verifyServerDoneSlot reports success or
 * a failure ends the exchange. The agreed type in m_authenticationType is shared by these steps
 * and decides which messages are sent and whether they may be empty.
 */
#include "upserver/UPAuthenticationProtocolHandler.h"

#include "connection/EDSAbstractConnectionChannel.h"
#include "upserver/UPCryptoProvider.h"

#include <cryptutils/ClientAuthenticationBox.h>
#include <cryptutils/cryptutils.h>
#include <lol/lol.h>

#include <exception>

using namespace unifiedprotocol;

namespace {

// Overwrites the text before releasing it, so that the passcode does not linger in freed memory.
void wipe(std::string& text)
{
    // The volatile access keeps the compiler from dropping writes to text that is cleared right
    // after; clear() alone need not overwrite the characters.
    for (char& c : text)
        *static_cast<volatile char*>(&c) = 0;
    text.clear();
}

} // namespace

UPAuthenticationProtocolHandler::UPAuthenticationProtocolHandler(UPServer* session,
                                                                 std::weak_ptr<UPCryptoProvider> cryptoProvider,
                                                                 AuthenticationModule* module)
    : m_session(session), m_cryptoProvider(std::move(cryptoProvider)), m_authenticationModule(module)
{
    // Registering as listener is what brings the module's replies and errors to the Event methods
    // below.
    if (m_authenticationModule)
        m_authenticationModule->setEventListener(this);
}

UPAuthenticationProtocolHandler::~UPAuthenticationProtocolHandler()
{
    // The box goes first because its callbacks capture this. The listener is reset only if it is
    // still this handler, so another one registered in the meantime keeps its events. The module
    // is a bare pointer and must still exist here, unless setAuthenticationModule has replaced it
    // before.
    m_authenticationBox.reset();
    if (m_authenticationModule && m_authenticationModule->getEventListener() == this)
        m_authenticationModule->setEventListener(nullptr);
    forgetPasscode();
}

void UPAuthenticationProtocolHandler::enablePasscodeAuthentication(bool enabled)
{
    LOL_INFO << "[UPAuthenticationProtocolHandler::enablePasscodeAuthentication(" << (enabled ? 1 : 0);
    m_passcodeAuthenticationEnabled = enabled;
}

void UPAuthenticationProtocolHandler::setChannel(EDSAbstractConnectionChannel* channel)
{
    // Without a provider the channel is not taken over either, and m_channel keeps its earlier
    // value.
    auto provider = m_cryptoProvider.lock();
    if (!provider)
        return;
    LOL_DEBUG << "[UPAuthenticationProtocolHandler::setChannel";
    m_channel = channel;
    provider->setChannel(channel);
}

void UPAuthenticationProtocolHandler::setAuthenticationModule(AuthenticationModule* module)
{
    // Setting the same module again must not disturb a running exchange, since the steps below
    // drop its box.
    if (m_authenticationModule == module)
        return;
    m_authenticationBox.reset();
    if (m_authenticationModule && m_authenticationModule->getEventListener() == this)
        m_authenticationModule->setEventListener(nullptr);
    m_authenticationModule = module;
    if (m_authenticationModule)
        m_authenticationModule->setEventListener(this);
}

void UPAuthenticationProtocolHandler::forgetPasscode()
{
    // With the flag cleared, a passcode that arrives late is refused by replyForPasscode until the
    // next request sets it again.
    m_waitingForPasscode = false;
    wipe(m_passcode);
}

void UPAuthenticationProtocolHandler::startAuthentication()
{
    // A new exchange: nothing of an earlier one is kept (its passcode least of all).
    forgetPasscode();
    if (!m_authenticationModule)
        return;
    // The offer is built in a fixed order: with null authentication allowed, the passcode enabled
    // and a Button ready it is AT_NULL, AT_PA, AT_DCA; with only the passcode enabled it is AT_PA
    // alone. The text mirrors the list for the log.
    std::vector<AuthenticationType> types;
    std::string text;
    if (m_nullAuthenticationAllowed) {
        types.push_back(AT_NULL);
        text += "AT_NULL, ";
    }
    if (m_passcodeAuthenticationEnabled) {
        types.push_back(AT_PA);
        text += "AT_PA, ";
    }
    LOL_INFO << "[UPAuthenticationProtocolHandler::startAuthentication] type: " << text;
    // Readiness is sampled now for the offer and tested again when the reply arrives, as the
    // Button or the provider may be gone by then.
    auto provider = m_cryptoProvider.lock();
    if (provider && provider->isButtonReady()) {
        types.push_back(AT_DCA);
        text += "AT_DCA ";
        LOL_INFO << "[UPAuthenticationProtocolHandler::startAuthentication] type: " << text;
    } else {
        LOL_WARNING << "[UPAuthenticationProtocolHandler::startAuthentication]: DCAAuthentication not supported";
    }
    try {
        m_authenticationModule->authenticationNegotiate(types);
    } catch (const std::exception& e) {
        LOL_ERROR << "[UnifiedProtocolAuthenticationHandler::startAuthentication] Exception: " << e.what();
    }
}

void UPAuthenticationProtocolHandler::authenticationNegotiateReplyEvent(const AuthNegotiateReplyParam& reply, int)
{
    LOL_DEBUG << "[UPAuthenticationProtocolHandler::authenticationNegotiateReplyEvent]";
    if (!m_authenticationModule)
        return;
    // Kept beyond this call: the type steers the perform and verify steps, and the AT_PA road
    // needs the reply's messageAuth and serverChallenge again once the passcode has been entered.
    m_authenticationType = reply.boxType;
    m_negotiateReply = reply;
    // Each branch tests both the type in the reply and that this side permits it now. A reply
    // naming AT_PA while the passcode is disabled therefore matches nothing and ends in the
    // failure at the bottom.
    if (m_nullAuthenticationAllowed && reply.boxType == AT_NULL) {
        LOL_DEBUG << "[UPAuthenticationProtocolHandler::authenticationNegotiateReplyEvent] Using NA.";
        m_authenticationBox = cryptutils::createClientNullAuthenticationBox();
        // The callbacks are registered before the reply is handed over, so that none is missing if
        // the box answers during that call.
        registerAuthenticationBoxCallbacks();
        m_authenticationBox->handleAuthenticationNegotiationReply({reply.messageAuth, reply.serverChallenge});
        // The length is 0 and m_waitingForPasscode stays false, so a passcode given in answer to
        // this signal would be refused.
        emit sgAskForPasscode(reply.pinType, 0);
        return;
    }
    if (m_passcodeAuthenticationEnabled && reply.boxType == AT_PA) {
        LOL_DEBUG << "[UPAuthenticationProtocolHandler::authenticationNegotiateReplyEvent] Using PA.";
        // No box is made yet; replyForPasscode does that. The flag is set before the signal
        // because a directly connected receiver may answer from within the emit.
        m_waitingForPasscode = true;
        emit sgAskForPasscode(reply.pinType, reply.pinLength);
        return;
    }
    // The Button road (dca): the Button signs through the session's provider.
    auto provider = m_cryptoProvider.lock();
    if (provider && provider->isButtonReady() && reply.boxType == AT_DCA) {
        LOL_DEBUG << "[UPAuthenticationProtocolHandler::authenticationNegotiateReplyEvent] Using DCA.";
        if (!provider->isValid()) {
            LOL_ERROR << "[UPAuthenticationProtocolHandler::authenticationNegotiateReplyEvent] Authentication failed. "
                         "Crypto provider is invalid";
            return failAuthentication(false);
        }
        m_authenticationBox = cryptutils::createClientDeviceCertificatePinAuthenticationBox(provider.get());
        registerAuthenticationBoxCallbacks();
        m_authenticationBox->handleAuthenticationNegotiationReply({reply.messageAuth, reply.serverChallenge});
        return;
    }
    LOL_ERROR << "[UPAuthenticationProtocolHandler::authenticationNegotiateReplyEvent] Authentication failed. "
                 "No matching authentication type.";
    failAuthentication();
}

void UPAuthenticationProtocolHandler::replyForPasscode(const QString& passcode)
{
    if (!m_waitingForPasscode) {
        LOL_ERROR << "[UPAuthenticationProtocolHandler::replyForPasscode] Not waiting for passcode.";
        return;
    }
    // One answer per request: a second call finds the flag cleared.
    m_waitingForPasscode = false;
    // An empty passcode counts as a cancel by the person and ends the exchange as a failure on
    // this side.
    if (passcode.isEmpty()) {
        LOL_ERROR << "[UPAuthenticationProtocolHandler::replyForPasscode] Authentication failed. Cancel passcode.";
        return failAuthentication(false);
    }
    // The provider is held weakly and may have gone, or become invalid, while the person was
    // typing.
    auto provider = m_cryptoProvider.lock();
    if (!provider || !provider->isValid()) {
        LOL_ERROR << "[UPAuthenticationProtocolHandler::replyForPasscode] Authentication failed. Crypto provider is invalid";
        return failAuthentication(false);
    }
    LOL_INFO << "[UPAuthenticationProtocolHandler::replyForPasscode] passcode inputted";
    // Stored before the box handles the reply, because the box fetches the passcode through its
    // pin request callback.
    m_passcode = passcode.toUtf8().toStdString();
    m_authenticationBox = cryptutils::createClientPinAuthenticationBox(provider.get());
    registerAuthenticationBoxCallbacks();
    m_authenticationBox->handleAuthenticationNegotiationReply(
        {m_negotiateReply.messageAuth, m_negotiateReply.serverChallenge});
}

// Ties a newly made box to this handler and has to run again for each new box. The lambdas capture
// this without owning it, which is why the destructor drops the box before anything else.
void UPAuthenticationProtocolHandler::registerAuthenticationBoxCallbacks()
{
    auto* box = m_authenticationBox.get();
    box->registerOnPinRequest([this] {
        // The copy has to be taken before the wipe. A second pin request from the same box gets an
        // empty string.
        std::string copy = providePasscode();
        // The box has the passcode now; this handler keeps no copy of it.
        wipe(m_passcode);
        return copy;
    });
    box->registerOnSendAuthenticationVerify([this](const std::string& verify) { sendAuthenticationVerRequest(verify); });
    box->registerOnSendAuthenticationPerform([this](const cryptutils::ClientAuthenticationBox::AuthenticationPerform& p) {
        sendAuthenticationPerRequest(p.clientCertificate, p.clientChallenge, p.clientSignature, p.messageAuth);
    });
    box->registerOnVerifyChallenge([this](bool ok) { verifyServerChallengeSlot(ok); });
    box->registerOnVerifyResponse([this](bool ok) { verifyServerResponseSlot(ok); });
    box->registerOnVerifyDone([this](bool ok) { verifyServerDoneSlot(ok); });
}

std::string UPAuthenticationProtocolHandler::providePasscode() const
{
    // Only AT_PA has a passcode to give; a request under another type gets an empty string.
    return m_authenticationType == AT_PA ? m_passcode : std::string();
}

void UPAuthenticationProtocolHandler::authenticationPerformReplyEvent(const AuthPerformReplyParam& reply, int)
{
    LOL_DEBUG << "[UPAuthenticationProtocolHandler::authenticationPerformReplyEvent]";
    // A reply that arrives while there is no box, for example before the passcode was entered, is
    // ignored.
    if (m_authenticationBox)
        m_authenticationBox->handleAuthenticationPerformReply(
            {reply.messageAuth, reply.serverCertificate, reply.serverSignature});
}

void UPAuthenticationProtocolHandler::authenticationVerifyReplyEvent(const AuthVerifyReplyParam& reply, int)
{
    LOL_DEBUG << "[UPAuthenticationProtocolHandler::authenticationVerifyReplyEvent]";
    if (m_authenticationBox)
        m_authenticationBox->handleAuthenticationVerifyReply(reply.serverAuthVerify);
}

// Here the module itself reports the failure, so it is not told again as in failAuthentication;
// the passcode is dropped and the module's own error code passed on. authenticationAbortedEvent
// works the same way with the other signal.
void UPAuthenticationProtocolHandler::authenticationFailedEvent(const ProtocolError& error)
{
    LOL_ERROR << "[UPAuthenticationProtocolHandler::authenticationFailedEvent] Error code: " << error.code;
    forgetPasscode();
    emit sgAuthenticationFailed(ErrorCodes(error.code));
}

void UPAuthenticationProtocolHandler::authenticationAbortedEvent(const ProtocolError& error)
{
    LOL_ERROR << "[UPAuthenticationProtocolHandler::authenticationAbortedEvent] Error code: " << error.code;
    forgetPasscode();
    emit sgAuthenticationAborted(ErrorCodes(error.code));
}

void UPAuthenticationProtocolHandler::sendAuthenticationPerRequest(const std::string& clientCertificate,
                                                                   const std::string& clientChallenge,
                                                                   const std::string& clientSignature,
                                                                   const std::string& messageAuth)
{
    LOL_DEBUG << "[UPAuthenticationProtocolHandler::sendAuthenticationPerRequest]";
    if (!m_authenticationModule)
        return;
    const bool allEmpty = clientCertificate.empty() && clientChallenge.empty() && clientSignature.empty() &&
                          messageAuth.empty();
    // AT_NULL must have all four fields empty, any other type at least one filled. AT_PA with only
    // messageAuth set passes; AT_PA with four empty strings, or AT_NULL with one filled, fails
    // before anything is sent.
    const bool acceptable = (!allEmpty && m_authenticationType != AT_NULL) || (allEmpty && m_authenticationType == AT_NULL);
    if (!acceptable) {
        LOL_ERROR << "[UPAuthenticationProtocolHandler::sendAuthenticationPerRequest] Authentication failed. "
                     "clientChallengeMap is empty.";
        return failAuthentication();
    }
    try {
        AuthPerformRequestParam params;
        params.clientChallenge = clientChallenge;
        params.clientSignature = clientSignature;
        params.clientCertificate = clientCertificate;
        params.messageAuth = messageAuth;
        m_authenticationModule->authenticationPerform(params);
    } catch (const std::exception& e) {
        LOL_ERROR << "[UnifiedProtocolAuthenticationHandler::sendAuthenticationPerRequest] Exception in "
                     "authentication perform: "
                  << e.what();
        failAuthentication();
    }
}

void UPAuthenticationProtocolHandler::sendAuthenticationVerRequest(const std::string& clientAuthVerify)
{
    LOL_DEBUG << "[UPAuthenticationProtocolHandler::sendAuthenticationVerRequest]";
    if (!m_authenticationModule)
        return;
    // An empty text is valid for AT_NULL only; with AT_PA or AT_DCA it leads to the failure below.
    if (m_authenticationType == AT_NULL || !clientAuthVerify.empty()) {
        try {
            m_authenticationModule->authenticationVerify(AuthVerifyRequestParam{clientAuthVerify});
        } catch (const std::exception& e) {
            LOL_ERROR << "[UnifiedProtocolAuthenticationHandler::sendAuthenticationVerRequest] Exception in "
                         "authentication verify: "
                      << e.what();
        }
        return;
    }
    LOL_ERROR << "[UPAuthenticationProtocolHandler::sendAuthenticationVerRequest] Authentication failed. "
                 "ClientAuthVerify is empty.";
    failAuthentication();
}

void UPAuthenticationProtocolHandler::verifyServerChallengeSlot(bool status)
{
    LOL_DEBUG << "[UPAuthenticationProtocolHandler::verifyServerChallengeSlot] Status: " << (status ? 1 : 0);
    if (!m_authenticationModule)
        return;
    if (!status) {
        LOL_ERROR << "[UPAuthenticationProtocolHandler::verifyServerChallengeSlot] Authentication failed. Status is false.";
        return failAuthentication();
    }
    // AT_PA and AT_DCA need the perform round before the verify message; AT_NULL skips it and goes
    // straight to verify.
    if (m_authenticationType == AT_DCA || m_authenticationType == AT_PA)
        m_authenticationBox->sendAuthenticationPerform();
    else if (m_authenticationType == AT_NULL)
        m_authenticationBox->sendAuthenticationVerify();
}

void UPAuthenticationProtocolHandler::verifyServerResponseSlot(bool status)
{
    LOL_DEBUG << "[UPAuthenticationProtocolHandler::verifyServerResponseSlot] Status: " << (status ? 1 : 0);
    if (!m_authenticationModule)
        return;
    if (!status) {
        LOL_ERROR << "[UPAuthenticationProtocolHandler::verifyServerResponseSlot] Authentication failed. Status is false.";
        return failAuthentication();
    }
    // Reached once the server's response has been accepted; the box hands its text back through
    // the callback to sendAuthenticationVerRequest, which still checks it for being empty.
    m_authenticationBox->sendAuthenticationVerify();
}

void UPAuthenticationProtocolHandler::verifyServerDoneSlot(bool status)
{
    if (!m_authenticationModule)
        return;
    if (!status) {
        LOL_ERROR << "[UPAuthenticationProtocolHandler::verifyServerDoneSlot] Authentication failed.";
        return failAuthentication();
    }
    // Success is announced first, so directly connected receivers run while the recorded data
    // still exists. Recording is then stopped before it is cleared, so that nothing new is added
    // after the clearing.
    emit sgAuthenticationSucceeded();
    if (m_channel) {
        LOL_DEBUG << "[UPAuthenticationProtocolHandler::verifyServerDoneSlot] stopRecordingOutgoingData.";
        m_channel->stopRecordingSent();
        m_channel->stopRecordingReceived();
        m_channel->clearRecordedSent();
        m_channel->clearRecordedReceived();
    }
}

// Ends the exchange from this side: wipes the passcode, signals the outcome, then tells the
// module. The flag picks the signal: sgAuthenticationAborted when set, sgAuthenticationFailed for
// causes on this side such as a cancelled passcode or an invalid provider. Both carry the same
// error code.
void UPAuthenticationProtocolHandler::failAuthentication(bool baseUnitAtFault)
{
    forgetPasscode();
    if (baseUnitAtFault)
        emit sgAuthenticationAborted(EC_UNDEFINED_AUTHENTICATION_ERROR);
    else
        emit sgAuthenticationFailed(EC_UNDEFINED_AUTHENTICATION_ERROR);
    // Tested only after the signal, so the outcome is reported even without a module, and a module
    // changed by a directly connected receiver is respected.
    if (!m_authenticationModule)
        return;
    // An exception from the module is logged and goes no further, as the outcome has already been
    // signalled.
    try {
        m_authenticationModule->authenticationFailed(EC_UNDEFINED_AUTHENTICATION_ERROR);
    } catch (const std::exception& e) {
        LOL_ERROR << "[UnifiedProtocolAuthenticationHandler::failAuthentication] Exception in authentication failed:"
                  << e.what();
    }
}

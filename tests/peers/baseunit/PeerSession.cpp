/*
 * Runs the answering end of one accepted control connection, from authentication through connect
 * and module setup to the end of the session. The constructor stacks socket, optional TLS, packet
 * channel and protocol engine; from then on the engine drives everything through listener
 * callbacks, which fill the record and call the change callback. A life state decides which events
 * count: a lost connection interrupts a live session, and a second session object can hand its
 * channel over to resume it. Since engine, modules and authentication box refer to each other by
 * plain pointers, the order of setup and teardown matters.
 */
#include "PeerSession.h"

#include "PeerButtonAuthority.h"
#include "PeerCompositor.h"
#include "PeerHostFeatures.h"
#include "PeerSharingFeatures.h"

#include "upserver/UPCryptoProvider.h"

#include "connection/EDSAbstractConnectionTLSChannel.h"
#include "connection/EDSNetworkConnection.h"
#include "connection/MyPlatform.h"

#include <cryptutils/ServerAuthenticationBox.h>
#include <cryptutils/cryptutils.h>
#include <lumaportalmodule/LumaportalNames.h>
#include <unifiedprotocol/CompositorModuleServer.h>
#include <unifiedprotocol/DefaultPacketChannel.h>
#include <unifiedprotocol/JsonRpcMessage.h>
#include <unifiedprotocol/Module.h>
#include <unifiedprotocol/ModuleType.h>

#include <json/value.h>

#include <QFile>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <csignal>

#include <sys/socket.h>

using namespace unifiedprotocol;

namespace baseunitpeer {

namespace {

// LUMA_PKI_DIR has to be a string literal, because it is joined to the slash at compile time.
QString pkiPath(const char* name) { return QStringLiteral(LUMA_PKI_DIR "/") + QLatin1String(name); }

// Gives an empty string when the file cannot be opened, so the caller cannot tell a missing file
// from an empty one.
std::string readText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

// The peer's packet channel: every message it sends passes the options' rewrite first.
class RewritingPacketChannel : public DefaultPacketChannel {
public:
    RewritingPacketChannel(Platform* platform, Channel* channel, std::function<std::string(const std::string&)> rewrite)
        : DefaultPacketChannel(platform, channel), m_rewrite(std::move(rewrite))
    {
    }
    // Rewrites just the JSON text of a copy; the other contents of the packet go out as they came.
    // Without a rewrite function, or with empty JSON, the packet passes through untouched.
    int64_t send(const Packet& packet) override
    {
        if (!m_rewrite || packet.json.empty())
            return DefaultPacketChannel::send(packet);
        Packet rewritten = packet;
        rewritten.json = m_rewrite(packet.json);
        return DefaultPacketChannel::send(rewritten);
    }

private:
    std::function<std::string(const std::string&)> m_rewrite;
};

// The answering half of the "lumaportal" extension: the peer only sends its notification.
class PeerLumaportalModule : public ExtensionModule {
public:
    using ExtensionModule::ExtensionModule;
    void handleResponse(const std::string&, const JsonRpcMessage&, UserData) override {}
    void handleMessage(const JsonRpcMessage&, const std::vector<char>&) override {}
    void handleMessage(const JsonRpcMessage&) override {}
    void notify(const Json::Value& params)
    {
        JsonRpcMessage message;
        message.setType(RPC_NOTIFICATION);
        message.setMethod(lumaportalnames::METHOD_BASE_UNIT_NOTIFICATION);
        message.setParams(params);
        sendMessage(message);
    }
};

} // namespace

// The change callback is moved into m_changed first and m_sharingFeatures is then built from the
// member. This relies on m_changed being declared earlier in the class, as members are initialised
// in declaration order.
PeerSession::PeerSession(const PeerOptions& options, QTcpSocket* socket, std::function<void()> changed,
                         SessionFinder findSession, std::function<int()> nextNumber)
    : m_options(options), m_changed(std::move(changed)), m_platform(std::make_unique<MyPlatform>()),
      m_findSession(std::move(findSession)), m_nextNumber(std::move(nextNumber)),
      m_sharingFeatures(std::make_unique<PeerSharingFeatures>(m_changed))
{
    m_hostFeatures = std::make_unique<PeerHostFeatures>(m_options.pointerIdentity, m_options.roomDockCaCertificate,
                                                         m_options.roomDockCaKey);
    auto* connection = new EDSNetworkConnection(socket);
    if (m_options.tls) {
        auto* tls = new EDSAbstractConnectionTLSChannel(connection, false);
        tls->setCertificateFile(pkiPath("server.pem"));
        tls->setPrivateKeyFile(pkiPath("server.key"));
        tls->addCipher(QStringLiteral("ECDHE-ECDSA-AES256-GCM-SHA384"));
        m_channel = tls;
    } else {
        m_channel = new EDSAbstractConnectionChannel(connection, false);
    }
    // Recording starts before the engine is given the channel, so what the engine exchanges is
    // recorded from its first message.
    m_channel->startRecordingReceived();
    m_channel->startRecordingSent();
    m_provider = std::make_unique<UPCryptoProvider>();
    m_provider->setChannel(m_channel);
    // Both the root certificate and the pairing key are needed. With either one empty there is no
    // authority, and the negotiation will not pick the AT_DCA box by itself.
    if (!m_options.buttonRootCertificate.empty() && !m_options.buttonPairingKey.empty())
        m_buttonAuthority = std::make_unique<PeerButtonAuthority>(
            m_options.buttonRootCertificate, m_options.buttonPairingKey, readText(pkiPath("server.pem")),
            readText(pkiPath("server.key")), m_channel);
    // A silent session ends its setup here: m_packets, m_protocol and m_authModule stay null,
    // which is why other methods test them.
    if (m_options.silent)
        return; // the socket stays open and unanswered
    m_packets = std::make_unique<RewritingPacketChannel>(m_platform.get(), m_channel, m_options.rewriteOutgoing);
    m_protocol = std::make_unique<Protocol>(m_platform.get(), false);
    ProtocolConfig config;
    config.vendor = "Velto";
    config.productRange = "Base Unit";
    config.productName = m_options.productName.toStdString();
    config.productVersion = "1.0.0";
    // The upper bound is included: a highest minor version of 2 announces 1.0, 1.1 and 1.2.
    for (int minor = 0; minor <= m_options.highestMinorVersion; ++minor)
        config.versions.insert(Version(1, uint16_t(minor)));
    m_protocol->configure(config);
    // The listener is set before the packet channel, so events raised by attaching the channel
    // already reach this session.
    m_protocol->setProtocolEventListener(this);
    m_protocol->setPacketChannel(m_packets.get());
    m_authModule = m_protocol->getAuthenticationModule();
    if (m_authModule)
        m_authModule->setEventListener(this);
}

// Takes things down from the users to the used. The box goes first because its callbacks capture
// this session; the listeners are detached so that the dying engine does not call back; the engine
// goes before the lumaportal module and the packet channels it was given as plain pointers. After
// a handover m_packets is already empty and its reset does nothing.
PeerSession::~PeerSession()
{
    m_box.reset();
    if (m_authModule)
        m_authModule->setEventListener(nullptr);
    if (m_protocol && m_protocol->getBaseModule())
        m_protocol->getBaseModule()->setEventListener(nullptr);
    m_protocol.reset();
    m_lumaportal.reset();
    m_packets.reset();
    m_lostPackets.clear();
    if (m_options.silent)
        delete m_channel; // never handed to a packet channel
}

// Does nothing on a session that has handed its channel to another one, since m_channel is null
// there.
void PeerSession::drop()
{
    if (m_channel && m_channel->connection())
        m_channel->connection()->mpDisconnect();
}

void PeerSession::reset()
{
    EDSAbstractConnection* connection = m_channel ? m_channel->connection() : nullptr;
    // The socket is found as a child object of the connection. A descriptor below zero means it is
    // already closed, and then there is nothing to reset.
    QTcpSocket* socket = connection ? connection->findChild<QTcpSocket*>() : nullptr;
    if (!socket || socket->socketDescriptor() < 0)
        return;
    const linger hard{1, 0}; // a close with no time to linger sends a reset
    ::setsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
    // The linger option must be set before this call, because abort closes the socket at once and
    // drops unsent data.
    socket->abort();
}

void PeerSession::dropAndStop()
{
    // Set before dropping, so the flag already stands if the loss is noticed while drop is still
    // running. It is consumed by the next interruption of a live session.
    m_stopAtInterruption = true;
    drop();
}

// Fetches the authentication module again, since the pointer taken in the constructor may have
// been null or cleared by moduleRemoved.
void PeerSession::channelOpenedEvent()
{
    m_authModule = m_protocol->getAuthenticationModule();
    if (m_authModule)
        m_authModule->setEventListener(this);
}

// Chooses the authentication box and wires its callbacks to the engine's requests. The exchange
// then runs: negotiation reply, perform request, challenge check, perform reply, verify request,
// final check, verify reply. A failed check ends it through failAuthentication.
void PeerSession::authenticationNegotiateRequestEvent(std::shared_ptr<AM::IncomingAuthNegotiateRequest> request)
{
    // Kept in a member because the reply is sent later, from a callback of the box.
    m_negotiation = std::move(request);
    for (AuthenticationType type : m_negotiation->getRequest())
        m_record.offeredBoxTypes.push_back(type);
    m_changed();
    if (m_options.dropAtNegotiation > 0) {
        drop();
        return;
    }
    if (m_options.failAuthenticationCode != 0) {
        m_authModule->authenticationFailed(ErrorCodes(m_options.failAuthenticationCode));
        return;
    }
    const bool pa = !m_options.passcode.empty();
    const auto& offered = m_record.offeredBoxTypes;
    const bool dca = m_buttonAuthority && std::find(offered.begin(), offered.end(), int(AT_DCA)) != offered.end();
    // The first match wins: forced type, unknown box, AT_DCA, AT_PA, AT_NULL. With a four-digit
    // passcode and a button authority, a client offering AT_DCA gets AT_DCA, and one that does not
    // offer it gets AT_PA. This value is what the reply announces; the box built below depends on
    // dca and pa alone, so a forced type changes the announcement and not the box.
    m_boxType = m_options.chooseBoxType != 0
                    ? m_options.chooseBoxType
                    : (m_options.offerUnknownBox ? AT_DCAP : (dca ? AT_DCA : (pa ? AT_PA : AT_NULL)));
    m_record.boxType = m_boxType;
    if (dca)
        m_box = cryptutils::createServerDeviceCertificatePinAuthenticationBox(m_buttonAuthority.get(), false);
    else
        m_box = pa ? cryptutils::createServerPinAuthenticationBox(m_provider.get())
                   : cryptutils::createServerNullAuthenticationBox();
    m_box->registerOnPinRequest([this] { return m_options.passcode; });
    m_box->registerOnSendAuthenticationNegotiationReply(
        [this](const cryptutils::ServerAuthenticationBox::AuthenticationNegotiation& n) {
            AuthNegotiateReplyParam reply;
            reply.boxType = m_boxType;
            reply.serverChallenge = n.serverChallenge;
            reply.messageAuth = n.messageAuth;
            reply.pinType = PIN_NUMERIC;
            reply.pinLength = static_cast<uint8_t>(m_options.passcode.size());
            m_negotiation->sendReply(reply);
            // Tests the announced type, so a forced type other than AT_PA is not counted as a
            // passcode request even when a passcode is set.
            if (m_boxType == AT_PA) { // the client must now give the passcode
                ++m_record.passcodeRequests;
                report("PASSCODE ASKED");
                m_changed();
            }
        });
    m_box->registerOnVerifyChallenge([this](bool ok) {
        if (!ok)
            return failAuthentication();
        m_box->sendAuthenticationPerformReply();
    });
    m_box->registerOnSendAuthenticationPerformReply(
        [this](const cryptutils::ServerAuthenticationBox::AuthenticationPerform& r) {
            m_perform->sendReply(AuthPerformReplyParam{r.serverSignature, r.serverCertificate, r.messageAuth});
        });
    m_box->registerOnVerifyDone([this](bool ok) {
        if (!ok)
            return failAuthentication();
        m_record.authenticated = true;
        m_box->sendAuthenticationVerifyReply();
    });
    m_box->registerOnSendAuthenticationVerifyReply(
        [this](const std::string& text) { m_verify->sendReply(AuthVerifyReplyParam{text}); });
    // Must come after all the registrations, as it starts the exchange that calls them.
    m_box->sendAuthenticationNegotiationReply();
}

void PeerSession::authenticationPerformRequestEvent(std::shared_ptr<AM::IncomingAuthPerformRequest> request)
{
    // Stored before the box is called, because the box's callback answers through m_perform. A
    // perform request with no box made by a negotiation is refused.
    m_perform = std::move(request);
    if (!m_box)
        return failAuthentication();
    const AuthPerformRequestParam& p = m_perform->getRequest();
    m_box->handleAuthenticationPerform({p.messageAuth, p.clientChallenge, p.clientCertificate, p.clientSignature});
}

void PeerSession::authenticationVerifyRequestEvent(std::shared_ptr<AM::IncomingAuthVerifyRequest> request)
{
    // As with the perform request, the handle must be in place before the box runs its callback.
    m_verify = std::move(request);
    if (!m_box)
        return failAuthentication();
    m_box->handleAuthenticationVerify(m_verify->getRequest().clientAuthVerify);
}

void PeerSession::authenticationFailedEvent(const ProtocolError& error)
{
    m_record.failedNotifications.push_back(error.code);
    m_changed();
}

// Clears the pointer so that failAuthentication and the destructor do not touch a module that is
// gone.
void PeerSession::moduleRemoved() { m_authModule = nullptr; }

void PeerSession::failAuthentication()
{
    if (m_authModule)
        m_authModule->authenticationFailed(EC_UNDEFINED_AUTHENTICATION_ERROR);
}

// The point where a session becomes live. The number is drawn here and not in the constructor, so
// a connection that just resumes another session uses none up and keeps 0.
void PeerSession::connectRequestEvent(std::shared_ptr<Protocol::IncomingConnectRequest> request)
{
    m_record.connectRequests.push_back(request->getParams());
    request->accept();
    m_record.sessionID = m_protocol->getSessionID();
    m_number = m_nextNumber ? m_nextNumber() : 1;
    m_life = Life::Live;
    report("SESSION STARTED " + std::to_string(m_number));
    m_changed();
}

void PeerSession::resumeSessionStartedEvent(PacketChannel*)
{
    // Ignores a loss reported before the start, during an interruption or after the end, so one
    // loss is counted and reported once.
    if (m_life != Life::Live)
        return;
    m_life = Life::Interrupted;
    ++m_record.interruptions;
    report("SESSION INTERRUPTED " + std::to_string(m_number));
    if (m_stopAtInterruption) {
        // Cleared before the signal, so that a later interruption does not stop the process again.
        m_stopAtInterruption = false;
        report("STOPPED");
        ::raise(SIGSTOP); // every thread of the Base Unit, until SIGCONT
    }
    // Started after the stop above, so time spent stopped does not use up the window: with 500 ms
    // and a stop of three seconds, the client still has 500 ms after SIGCONT. With 0 no timer is
    // made, and the end comes from the engine's events.
    if (m_options.resumeWindowMs > 0) {
        m_resumeWindow = std::make_unique<QTimer>();
        m_resumeWindow->setSingleShot(true);
        m_resumeWindow->setTimerType(Qt::PreciseTimer);
        QObject::connect(m_resumeWindow.get(), &QTimer::timeout, [this] { end("resume window over"); });
        m_resumeWindow->start(m_options.resumeWindowMs);
    }
    m_changed();
}

void PeerSession::end(const std::string& why)
{
    // The first reason wins: if the window runs out and the connection is then reported closed,
    // the record keeps "resume window over". A session that never started stays New and reports no
    // end.
    if (m_life != Life::Live && m_life != Life::Interrupted)
        return;
    // Set before the compositor is told, so a nested call to end or takeOffShown finds the session
    // over and does nothing.
    m_life = Life::Ended;
    m_record.endReason = why;
    if (m_resumeWindow)
        m_resumeWindow->stop();
    if (m_compositor)
        m_compositor->endWithSession();
    report("SESSION ENDED " + std::to_string(m_number) + " " + why);
    m_changed();
}

// Gives an empty list when there is no compositor or the session is not live, an interrupted one
// included.
std::vector<std::string> PeerSession::takeOffShown(const std::string& reason)
{
    return m_compositor && m_life == Life::Live ? m_compositor->takeOffShown(reason) : std::vector<std::string>();
}

// Runs in the session object of the new connection, while owner is the older session whose id the
// client named. On success the channel moves to the owner, and this object stays behind without
// one.
void PeerSession::resumeSessionRequestEvent(std::shared_ptr<Protocol::IncomingConnectRequest> request,
                                            PacketChannel*)
{
    m_record.connectRequests.push_back(request->getParams());
    PeerSession* owner = m_findSession ? m_findSession(request->getParams().sessionID) : nullptr;
    // An owner that is still Live is accepted: the client may be back before the owner has noticed
    // the loss.
    if (m_options.refuseResume || !owner || owner == this || owner->life() == Life::Ended) {
        request->reject(EC_INVALID);
        // A refusal also ends the session the client wanted back; for one that has already ended
        // this changes nothing.
        if (owner && owner != this)
            owner->end("resume refused");
        m_changed();
        return;
    }
    const JsonRpcID id = request->getId(); // the handle forgets it once answered
    request->accept();                    // this engine lets go of the channel
    owner->adoptResumed(std::move(m_packets), m_channel, id);
    // The owner now holds the packet channel that owns this pointer, so it is cleared here and
    // drop or reset on this object cannot hit the resumed connection.
    m_channel = nullptr;
    m_changed();
}

void PeerSession::adoptResumed(std::unique_ptr<DefaultPacketChannel> packets, EDSAbstractConnectionChannel* channel,
                               const JsonRpcID& id)
{
    // The engine still has a plain pointer to the old packet channel at this point, so the channel
    // is set aside and not destroyed.
    if (m_packets)
        m_lostPackets.push_back(std::move(m_packets));
    m_packets = std::move(packets);
    m_channel = channel;
    m_protocol->resumeSession(m_packets.get(), id);
    ++m_record.resumes;
    // A timer left running would end the resumed session, because end also accepts a live one.
    if (m_resumeWindow)
        m_resumeWindow->stop();
    // When the client returned before the loss was noticed, the state is still Live: the resume is
    // counted, but no "SESSION RESUMED" is reported, as no interruption was.
    if (m_life == Life::Interrupted) {
        m_life = Life::Live;
        report("SESSION RESUMED " + std::to_string(m_number));
    }
}

void PeerSession::baseModuleAddedEvent(BaseModule* module)
{
    module->setEventListener(this);
    Capability capability;
    capability.optionalModules.push_back({MT_COMPOSITOR, {SRT_SERVER}});
    ExtensionModuleCapability lumaportal;
    lumaportal.name = lumaportalnames::MODULE_NAME;
    lumaportal.roles = {SRT_SERVER};
    // Offers 1.0 up to and including 1.6.
    for (uint16_t minor = 0; minor <= 6; ++minor)
        lumaportal.versions.insert(Version(1, minor));
    capability.extensionModules.push_back(lumaportal);
    PeerHostFeatures::addCapabilities(capability, m_options.remoteControl);
    PeerSharingFeatures::addCapabilities(capability);
    capability.canResumeSession = true;
    module->setCapability(capability);
}

// Records what the client asked for, answers with the extension modules the peer has, and then
// attaches the feature halves and the compositor to the engine.
void PeerSession::setupModulesRequestEvent(std::shared_ptr<BM::IncomingSetupModules> request)
{
    const SetupModulesParams& modules = request->getModules();
    for (ModuleType type : modules.optionalModules)
        m_record.setupModules.push_back(type);
    // The entries carry plain pointers to the modules. m_lumaportal keeps its module alive, and
    // the destructor releases it after the engine. Extensions other than the two handled below are
    // recorded but left out of the reply.
    std::vector<ExtensionModulesConfigParam> provided;
    for (const ExtensionModulesConfigParam& entry : modules.extensionModules) {
        m_record.setupExtensions.push_back(entry.name);
        if (entry.name == lumaportalnames::MODULE_NAME) {
            m_lumaportal = std::make_unique<PeerLumaportalModule>(m_platform.get(), m_protocol.get(), entry.version);
            provided.push_back({entry.name, entry.version, m_lumaportal.get()});
        }
        if (entry.name == "hostflow")
            provided.push_back(m_hostFeatures->provideHostFlow(m_platform.get(), m_protocol.get(), entry));
    }
    request->sendReply(provided);
    m_hostFeatures->attach(m_protocol.get());
    m_sharingFeatures->attach(m_protocol.get());
    // The cast gives null when the engine has no such module, and m_compositor then stays empty.
    auto* compositor = dynamic_cast<CompositorModuleServer*>(m_protocol->getOptionalModule(MT_COMPOSITOR, MR_SERVER));
    if (compositor) {
        m_compositor = std::make_shared<PeerCompositor>(m_options, compositor, m_changed);
        m_compositor->setConnectionReset([this] { reset(); });
        // The listener is in place before the receiver is announced, so an answer from the client
        // finds it.
        compositor->setEventListener(m_compositor);
        m_compositor->announceReceiver();
    }
    m_changed();
    if (m_lumaportal)
        sendBaseUnitNotification();
}

// Needs m_lumaportal to be set, which the caller checks. The static cast holds because
// setupModulesRequestEvent stores no other type there.
void PeerSession::sendBaseUnitNotification()
{
    namespace ln = lumaportalnames;
    Json::Value params(Json::objectValue);
    params[ln::BASE_UNIT_VERSION] = "01.20.0";
    params[ln::CLIENT_VERSION] = "04.00.0";
    params[ln::CLIENT_GEN2_VERSION] = "04.00.0";
    params[ln::CLIENT_GEN3_VERSION] = "04.00.0";
    params[ln::BUTTON_FIRMWARE_VERSION] = "02.00.0";
    params[ln::ROOM_NAME] = m_options.roomName.toStdString();
    params[ln::BASE_UNIT_SERIAL_NUMBER] = "1863552437";
    params[ln::WIRED_IP_ADDRESS] = "127.0.0.1";
    params[ln::ACCESS_POINT_IP_ADDRESS] = "";
    params[ln::CLIENT_MODE_IP_ADDRESS] = "";
    params[ln::SONIC_HANDOFF_SUPPORTED] = false;
    params[ln::HARDWARE_VERSION] = m_options.hardwareVersion.toStdString();
    params[ln::AUDIO_AVAILABLE] = m_options.audioAvailable;
    static_cast<PeerLumaportalModule*>(m_lumaportal.get())->notify(params);
    // Naming the base class bypasses the rewriting send, so these texts go out exactly as the
    // options give them.
    for (const std::string& text : m_options.afterNotification)
        m_packets->DefaultPacketChannel::send(Packet{text, {}});
    // Set after the extra texts too, so whoever waits for this flag knows they have been handed to
    // the channel.
    m_record.notificationSent = true;
    m_changed();
}

void PeerSession::modulesConfiguredEvent(std::vector<OptionalModulesConfigParam>, const SupportedRoleTypes&)
{
    m_sharingFeatures->modulesConfigured(m_protocol.get());
}

// Both kinds go into one list, optional modules first. Their types are turned into names, while
// extensions already come with one.
void PeerSession::closedModulesNotificationEvent(const ClosedModulesParams& modules, bool)
{
    for (const auto& entry : modules.optionalModules)
        m_closedModules.push_back(moduleToString(entry.first));
    for (const auto& entry : modules.extensionModules)
        m_closedModules.push_back(entry.first);
}

} // namespace baseunitpeer

#pragma once

#include "PeerOptions.h"

#include <unifiedprotocol/AuthenticationModule.h>
#include <unifiedprotocol/BaseModule.h>
#include <unifiedprotocol/Protocol.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class EDSAbstractConnectionChannel;
class MyPlatform;
class UPCryptoProvider;
class QTcpSocket;
class QTimer;

namespace cryptutils {
class CryptoProvider;
class ServerAuthenticationBox;
}
namespace unifiedprotocol {
class DefaultPacketChannel;
class ExtensionModule;
}

namespace baseunitpeer {

class PeerCompositor;
class PeerHostFeatures;
class PeerSharingFeatures;

// What one peer session saw; read by the tests on the peer's thread (or after it stopped).
struct PeerRecord {
    std::vector<int> offeredBoxTypes;
    std::vector<int> failedNotifications;  // codes of the client's failed notifications
    std::vector<unifiedprotocol::ConnectParams> connectRequests;
    std::vector<int> setupModules;          // optional module types the client asked for
    std::vector<std::string> setupExtensions;
    bool authenticated = false;
    int boxType = 0;                        // the box the peer chose (AuthenticationType)
    int resumes = 0;                        // lost channels replaced by a resuming connection
    int interruptions = 0;                  // control connections lost while a resume may come
    int passcodeRequests = 0;               // times this connection was asked for the passcode
    std::string endReason;                  // why the session ended (see PeerSession::end); empty while it lasts
    std::string sessionID;
    bool notificationSent = false;
};

// One accepted control connection in the server role: the engine, a server authentication box
// ("null" or "pa"), the base module's answering side and the "lumaportal" notification sender.
// Lives on the peer's thread; every callback runs there.
// Its session's life, reported through PeerOptions::report with the session's number: "SESSION
// STARTED <n>" (connect accepted), "SESSION INTERRUPTED <n>" (the control connection lost, a resume
// may come), "SESSION RESUMED <n>" (a new connection took it over), "SESSION ENDED <n> <why>", the
// sources still shown first reported "ENDED WITH SESSION <id>". A connection that resumes another
// session starts none of its own.
class PeerSession : public unifiedprotocol::Protocol::ProtocolEventListener,
                    public unifiedprotocol::AuthenticationModule::AuthenticationModuleEventListener,
                    public unifiedprotocol::BaseModule::BaseModuleEventListener {
public:
    using SessionFinder = std::function<PeerSession*(const std::string& sessionID)>;
    enum class Life { New, Live, Interrupted, Ended };
    // nextNumber numbers the session when it starts (1 when not given).
    PeerSession(const PeerOptions& options, QTcpSocket* socket, std::function<void()> changed,
                SessionFinder findSession = SessionFinder(), std::function<int()> nextNumber = std::function<int()>());
    ~PeerSession() override;

    const PeerRecord& record() const { return m_record; }
    Life life() const { return m_life; }
    // The session's number once it started (0 before).
    int number() const { return m_number; }
    // The Base Unit takes every source of this session off its display (see PeerCompositor::takeOffShown).
    std::vector<std::string> takeOffShown(const std::string& reason);
    EDSAbstractConnectionChannel* channel() const { return m_channel; }
    // Closes the current control connection (a scripted loss).
    void drop();
    // Resets it: the socket is closed with a TCP reset, what the client sends next meets a closed port.
    void reset();
    // The same, and once the session noticed the loss the whole Base Unit stops (SIGSTOP of its own
    // process, "STOPPED" reported first) until the caller's SIGCONT: a room held while the client
    // resumes, however soon the client would have been back.
    void dropAndStop();
    std::string sessionID() const { return m_protocol ? m_protocol->getSessionID() : std::string(); }
    // The compositor half, once the client set the module up (else null).
    PeerCompositor* compositor() const { return m_compositor.get(); }
    // Host flow, pointer, remote control and room dock of the Base Unit (their parts null until set up).
    PeerHostFeatures* hostFeatures() const { return m_hostFeatures.get(); }
    // Moderation and file offers of the Base Unit (their parts null until set up).
    PeerSharingFeatures* sharingFeatures() const { return m_sharingFeatures.get(); }
    // The names of the optional modules the client closed ("base.closedModulesNotification"), in order.
    const std::vector<std::string>& closedModules() const { return m_closedModules; }

    // Protocol::ProtocolEventListener
    void channelOpenedEvent() override;
    void channelClosedEvent() override { end("connection lost"); }
    void connectRequestEvent(std::shared_ptr<unifiedprotocol::Protocol::IncomingConnectRequest> request) override;
    void resumeSessionRequestEvent(std::shared_ptr<unifiedprotocol::Protocol::IncomingConnectRequest> request,
                                   unifiedprotocol::PacketChannel* channel) override;
    void resumeSessionStartedEvent(unifiedprotocol::PacketChannel*) override;
    void resumeSessionClosedEvent() override { end("resume window over"); }
    void connectReplyEvent(const unifiedprotocol::ConnectReplyParams&, int) override {}
    void baseModuleAddedEvent(unifiedprotocol::BaseModule* module) override;
    void disconnectedEvent() override { end("client disconnected"); }
    void mediaChannelRequestEvent(std::shared_ptr<unifiedprotocol::Protocol::IncomingConnectRequest>,
                                  unifiedprotocol::PacketChannel*) override {}
    void mediaChannelConnectedEvent(const unifiedprotocol::ConnectParams&, unifiedprotocol::PacketChannel*) override {}

    // AuthenticationModuleEventListener (server role)
    using AM = unifiedprotocol::AuthenticationModule;
    void authenticationNegotiateReplyEvent(const unifiedprotocol::AuthNegotiateReplyParam&, int) override {}
    void authenticationPerformReplyEvent(const unifiedprotocol::AuthPerformReplyParam&, int) override {}
    void authenticationVerifyReplyEvent(const unifiedprotocol::AuthVerifyReplyParam&, int) override {}
    void authenticationNegotiateRequestEvent(std::shared_ptr<AM::IncomingAuthNegotiateRequest> request) override;
    void authenticationPerformRequestEvent(std::shared_ptr<AM::IncomingAuthPerformRequest> request) override;
    void authenticationVerifyRequestEvent(std::shared_ptr<AM::IncomingAuthVerifyRequest> request) override;
    void authenticationFailedEvent(const unifiedprotocol::ProtocolError& error) override;
    void moduleRemoved() override;

    // BaseModuleEventListener (answering side)
    using BM = unifiedprotocol::BaseModule;
    void showMessageRequestEvent(std::shared_ptr<BM::IncomingShowMessage>) override {}
    void showMessageReplyEvent(unifiedprotocol::ProtocolError, int) override {}
    void capsNotificationEvent(const unifiedprotocol::Capability&) override {}
    void setupModulesRequestEvent(std::shared_ptr<BM::IncomingSetupModules> request) override;
    void setupModulesReplyEvent(unifiedprotocol::ProtocolError, int) override {}
    void modulesConfiguredEvent(std::vector<unifiedprotocol::OptionalModulesConfigParam>,
                                const unifiedprotocol::SupportedRoleTypes&) override;
    void closedModulesNotificationEvent(const unifiedprotocol::ClosedModulesParams& modules, bool) override;

private:
    void failAuthentication();
    void report(const std::string& line) const
    {
        if (m_options.report)
            m_options.report(line);
    }
    // Ends a started session once, whatever tells it first: "client disconnected" (its
    // "protocol.disconnect"), "resume window over", "resume refused", "connection lost" (closed and
    // not resumable).
    void end(const std::string& why);
    // Takes over the packet channel of a resuming connection and answers its connect request.
    void adoptResumed(std::unique_ptr<unifiedprotocol::DefaultPacketChannel> packets,
                      EDSAbstractConnectionChannel* channel, const unifiedprotocol::JsonRpcID& id);
    void sendBaseUnitNotification();

    PeerOptions m_options;
    std::function<void()> m_changed;
    PeerRecord m_record;
    std::unique_ptr<MyPlatform> m_platform;
    EDSAbstractConnectionChannel* m_channel = nullptr; // owned by m_packets
    std::unique_ptr<unifiedprotocol::DefaultPacketChannel> m_packets;
    std::vector<std::unique_ptr<unifiedprotocol::DefaultPacketChannel>> m_lostPackets; // kept until the end
    SessionFinder m_findSession;
    std::function<int()> m_nextNumber;
    Life m_life = Life::New;
    int m_number = 0;
    std::unique_ptr<QTimer> m_resumeWindow; // the options' shorter resume window, while interrupted
    bool m_stopAtInterruption = false; // dropAndStop: the process stops once the loss is noticed
    std::unique_ptr<UPCryptoProvider> m_provider; // the session's own network provider: software HMAC, channel transcript
    std::unique_ptr<cryptutils::CryptoProvider> m_buttonAuthority; // "dca" of a Button session, when configured
    std::unique_ptr<unifiedprotocol::Protocol> m_protocol;
    std::unique_ptr<unifiedprotocol::ExtensionModule> m_lumaportal;
    std::unique_ptr<PeerHostFeatures> m_hostFeatures; // outlives the engine: the destructor resets m_protocol first
    std::unique_ptr<PeerSharingFeatures> m_sharingFeatures; // made by the constructor; outlives the engine likewise
    std::vector<std::string> m_closedModules;
    std::shared_ptr<PeerCompositor> m_compositor;
    std::unique_ptr<cryptutils::ServerAuthenticationBox> m_box;
    unifiedprotocol::AuthenticationModule* m_authModule = nullptr;
    int m_boxType = 0;
    std::shared_ptr<AM::IncomingAuthNegotiateRequest> m_negotiation;
    std::shared_ptr<AM::IncomingAuthPerformRequest> m_perform;
    std::shared_ptr<AM::IncomingAuthVerifyRequest> m_verify;
};

} // namespace baseunitpeer

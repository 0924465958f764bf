#pragma once

#include "unifiedprotocol/JsonRpcID.h"
#include "unifiedprotocol/PacketChannel.h"
#include "unifiedprotocol/Platform.h"
#include "unifiedprotocol/ProtocolConfig.h"
#include "unifiedprotocol/Version.h"

#include <json/forwards.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace unifiedprotocol {

class AuthenticationModule;
class BaseModule;
class ExtensionModule;
class JsonRpcMessage;
class Module;
class State;

// The control-protocol engine: one instance per connection, client (sender) or server (receiver) role.
// Owns its state, its base, authentication and optional modules and its pending requests; borrows the
// Platform, the packet channel, the listener and the extension modules.
//
// Threads: everything (calls, packets, timer expiries, listener callbacks) runs on the one thread that
// drives the channel and the Platform; no locks. Listeners and modules are called synchronously and may
// call back in (send, set state), so the engine holds no iterator across a callback.
//
// Robustness: nothing a peer sends escapes as an exception from packetReceived, connectedEvent,
// disconnectedEvent or timerEvent; each logs and continues.
class Protocol : public PacketChannelEventListener, public PlatformEventListener {
public:
    class IncomingConnectRequest;

    class ProtocolEventListener {
    public:
        virtual ~ProtocolEventListener() = default;
        virtual void channelOpenedEvent() = 0;
        // The session ended on this side (lost and not resumable).
        virtual void channelClosedEvent() = 0;
        virtual void connectRequestEvent(std::shared_ptr<IncomingConnectRequest> request) = 0;
        virtual void resumeSessionRequestEvent(std::shared_ptr<IncomingConnectRequest> request,
                                               PacketChannel* channel) = 0;
        // The connection was lost and a resume began; the application calls resumeSession with a new channel.
        virtual void resumeSessionStartedEvent(PacketChannel* lostChannel) = 0;
        virtual void resumeSessionClosedEvent() = 0;
        // The reply to connect, success or error (error.set).
        virtual void connectReplyEvent(const ConnectReplyParams& reply, int context) = 0;
        void connectReplyEvent(const ConnectReplyParams& reply) { connectReplyEvent(reply, 0); }
        virtual void baseModuleAddedEvent(BaseModule* module) = 0;
        // The peer sent "protocol.disconnect".
        virtual void disconnectedEvent() = 0;
        virtual void mediaChannelRequestEvent(std::shared_ptr<IncomingConnectRequest> request,
                                              PacketChannel* channel) = 0;
        virtual void mediaChannelConnectedEvent(const ConnectParams& params, PacketChannel* channel) = 0;
        // A message of the peer could not be used (unreadable, of the wrong shape, a reply to no
        // request, or refused by the module it was meant for) and was dropped. The reason names
        // the fault, never the message's content.
        virtual void unusableMessageEvent(const std::string& reason) { (void)reason; }
    };

    // A received "protocol.connect" (server role), answered once with accept or reject.
    class IncomingConnectRequest {
    public:
        IncomingConnectRequest(ConnectParams params, JsonRpcID id, Protocol* protocol)
            : _params(std::move(params)), _id(std::move(id)), _protocol(protocol) {}
        void accept();
        void reject(const int& code);
        const ConnectParams& getParams() const { return _params; }
        const JsonRpcID& getId() const { return _id; }

    private:
        ConnectParams _params;
        JsonRpcID _id; // empty once answered
        Protocol* _protocol;
    };

    struct PendingRequest {
        Module* module = nullptr; // null for the engine's own "protocol.connect"
        std::string method;
        std::intptr_t context = 0;
    };

    static constexpr int64_t KEEPALIVE_INTERVAL_MS = 2000;
    static constexpr int64_t KEEPALIVE_TIMEOUT_TRESHOLD = 5000;
    static constexpr uint32_t KEEPALIVE_MISSES_TO_DISCONNECT = 2;
    static constexpr int64_t DEFAULT_AUTHENTICATION_TIMEOUT_MS = 120000;
    static constexpr int64_t RESUME_SESSION_TIMEOUT_MS = 15000;

    Protocol(Platform* platform, bool isClient);
    ~Protocol() override;

    // PacketChannelEventListener
    void packetReceived(const Packet& packet) override;
    void connectedEvent() override;
    void disconnectedEvent(std::string reason) override;

    virtual void setProtocolEventListener(ProtocolEventListener* listener);
    // Becomes the channel's listener, replaces the authentication module and connects the channel.
    virtual bool setPacketChannel(PacketChannel* channel);
    virtual void configure(const ProtocolConfig& config, const std::string& correlationID);
    virtual void configure(const ProtocolConfig& config);
    // Client only: sends "protocol.connect"; the reply arrives as connectReplyEvent.
    virtual void connect(bool useForMedia, int context);
    void connect(bool useForMedia = false) { connect(useForMedia, 0); }
    virtual Version getVersion() const;
    virtual BaseModule* getBaseModule() const;
    virtual AuthenticationModule* getAuthenticationModule() const;

    // PlatformEventListener; the context is the Module a module timer was registered for, else null.
    void timerEvent(int timerId, void* context) override;

    // Module registry.
    void createOptionalModule(int moduleType, int role);
    Module* getOptionalModule(int moduleType, int role);
    void removeOptionalModule(int moduleType, int role);
    void addExtensionModule(const std::string& name, ExtensionModule* module, int role);
    Module* getExtensionModule(const std::string& name, int role);
    void removeExtensionModule(const std::string& name, int role);

    // Sending (modules and application). Refusals of the state arrive as exceptions.
    JsonRpcID sendRequest(JsonRpcMessage& message, Module* module, std::intptr_t context,
                          const std::vector<char>& binary = std::vector<char>());
    void sendMessage(JsonRpcMessage& message, const std::vector<char>& binary = std::vector<char>());
    void sendErrorPacket(const int& code, const std::string& message, const JsonRpcID& id);
    void sendError(const int& code, const JsonRpcID& id);
    int64_t sendTextMessage(const std::string& text);
    void cancelPendingRequests(Module* module);
    bool isClient() const { return _isClient; }
    // The platform's time at which the last packet came from the peer (0: none yet); unlike the
    // keep-alive's own mark, a missed keep-alive never moves it.
    int64_t lastPacketReceivedMs() const { return _lastPacketReceivedTime; }
    // 3006 becomes 3002 for peers below 1.10 (they do not know it); other codes are unchanged.
    static int mapErrorCodeForPeerVersion(int code, Version peer);
    int mapErrorCode(int code) const { return mapErrorCodeForPeerVersion(code, _negotiatedVersion); }
    // Sends "protocol.disconnect".
    void disconnect();
    // Modules and the engine: a message of the peer was dropped as unusable (unusableMessageEvent).
    void reportUnusableMessage(const std::string& reason);

    // Called by the states.
    void dispatchMessage(const JsonRpcMessage& message, const std::vector<char>& binary);
    void handleReply(const JsonRpcMessage& message, const std::vector<char>& binary);
    int64_t sendPacket(const JsonRpcMessage& message, const std::vector<char>& binary);
    void setState(State* state);
    State* getState() const { return _state; }
    void detachChannel();
    void disconnectChannel();
    void decideOnResume();
    void resetResumeCounter() { _resumeCounter = _resumeAttemptsPerLoss; }
    // How many resumes one loss of a connected session may start (1 unless set; a loss during a
    // resume uses up one more). The count starts afresh with each loss after a connect reply.
    void setResumeAttemptsPerLoss(uint32_t attempts) { _resumeAttemptsPerLoss = attempts; }
    void resetSession();
    void closeSession(const std::string& reason);
    ProtocolEventListener* getProtocolEventListener() const { return _protocolEventListener; }
    Platform* getPlatform() const { return _platform; }
    PacketChannel* getPacketChannel() const { return _packetChannel; }

    // Timers.
    void setAuthenticationTimeout(int64_t milliseconds);
    void registerAuthenticationTimer();
    void unregisterAuthenticationTimer();
    void registerKeepAliveTimer();
    void registerResumeSessionTimer();
    void unregisterTimer(int timerId);
    int registerModuleTimer(int64_t intervalMs, Module* module);
    int registerSingleShotTimer(int64_t intervalMs);
    void checkAlive();

    // Carries the session over to a new channel: client with an empty id after resumeSessionStartedEvent,
    // server with the id of the peer's resuming "protocol.connect".
    void resumeSession(PacketChannel* channel, const JsonRpcID& id);

    const std::set<Version>& getSupportedVersions() const { return _supportedVersions; }
    const ProtocolConfig& getLocalConfig() const { return _localConfig; }
    const ProtocolConfig& getPeerConfig() const { return _peerConfig; }
    const std::string& getSessionID() const { return _sessionID; }

protected:
    // The last request id handed out (ids run 1 .. 2,147,483,647, then 1 again). Protected so that a
    // subclass can start a session at a chosen point of the cycle.
    int32_t _requestIdCounter = 0;

private:
    friend class IncomingConnectRequest;

    void validateProtocolVersion(const std::set<Version>& versions);
    void connectCreateConfig(const Json::Value& json, ConnectParams& out, std::string& errors);
    void handleConnectReply(const JsonRpcMessage& message, int context);
    void createBaseModuleAndNotify();
    void handleProtocolModuleRequest(const JsonRpcMessage& message);
    void handleServerConnectRequest(const JsonRpcMessage& message);
    void acceptConnect(IncomingConnectRequest& request);
    void rejectConnect(IncomingConnectRequest& request, int code);
    void sendAcceptReply(const JsonRpcID& id, bool useForMedia);
    void handleOptionalModuleRequest(int moduleType, const JsonRpcMessage& message, const std::vector<char>& binary);
    void handleExtensionModuleRequest(const std::string& name, const JsonRpcMessage& message,
                                      const std::vector<char>& binary);
    void handleErrorPacket(const Json::Value& error, ProtocolError& out);
    void handleDisconnect();
    void closeChannel();
    JsonRpcID nextRequestId();
    void validateAndClearExistingJsonID(const JsonRpcID& id);
    int registerProtocolTimer(int64_t intervalMs, Module* module, bool singleShot);
    int registerOrThrow(int64_t intervalMs, bool singleShot, const char* function);
    void releaseTimer(int& timerId);
    void clearChannelListener();

    int _keepAliveTimerId = 0;
    int _resumeSessionTimerId = 0;
    int _authenticationTimerId = 0;
    std::string _sessionID;
    std::string _correlationID;
    int64_t _authenticationTimeout = DEFAULT_AUTHENTICATION_TIMEOUT_MS;
    PacketChannel* _packetChannel = nullptr;
    Platform* _platform;
    ProtocolEventListener* _protocolEventListener = nullptr;
    bool _isClient;
    std::set<Version> _supportedVersions;
    Version _negotiatedVersion;
    int64_t _lastMessageTime = 0;
    int64_t _lastPacketReceivedTime = 0;
    int64_t _previousLastMessageTime = 0;
    int64_t _lastCheckTime = 0;
    int64_t _previousCheckTime = 0;
    uint32_t _keepAliveMisses = 0;
    BaseModule* _baseModule = nullptr;
    AuthenticationModule* _authenticationModule = nullptr;
    bool _resumed = false;
    std::map<JsonRpcID, PendingRequest> _pendingRequests;
    ProtocolConfig _localConfig;
    ProtocolConfig _peerConfig;
    std::map<int, Module*> _clientModules;
    std::map<int, Module*> _serverModules;
    std::map<std::string, Module*> _clientExtensionModules;
    std::map<std::string, Module*> _serverExtensionModules;
    State* _state = nullptr;
    uint32_t _resumeCounter = 0;
    uint32_t _resumeAttemptsPerLoss = 1;
};

} // namespace unifiedprotocol

#pragma once

#include "unifiedprotocol/CompositorTypes.h"
#include "unifiedprotocol/Module.h"
#include "unifiedprotocol/ModuleFrame.h"
#include "unifiedprotocol/ModuleVersionFlags.h"
#include "unifiedprotocol/PeerText.h"

#include <json/forwards.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace unifiedprotocol {

class ResourceModuleClient;

// The sender (client) half of module 3. Keeps the sender's view of the exchange (announced sources,
// shared slots, open share/unshare requests, the receiver's capabilities, pointers on shared sources)
// and refuses locally, with a typed exception and without sending, every request that does not fit it.
// Flags: flag1 thumbnails (1.1), flag2 audio (1.3), flag3 content view (1.4), flag4 multiple streams (1.8).
// Threads: the engine's thread only; no locks.
class CompositorModuleClient : public Module {
public:
    template <typename Params>
    class IncomingCompositorRequest {
    public:
        IncomingCompositorRequest(Params params, CompositorModuleClient* module, JsonRpcID id)
            : _params(std::move(params)), _module(module), _state(std::move(id))
        {
        }
        const Params& getParams() const { return _params; }
        const JsonRpcID& getId() const { return _state.getId(); }
        // Sends the result "OK".
        void sendReply();
        void sendError(int code);

    private:
        Params _params;
        CompositorModuleClient* _module;
        IncomingRequestState _state;
    };
    using RequestSetupSourceHandle = IncomingCompositorRequest<RequestSetupSourceParams>;
    using RequestSourceHandle = IncomingCompositorRequest<RequestSourceParams>;
    using RegisterThumbnailsHandle = IncomingCompositorRequest<RegisterSourceForThumbnailParams>;
    using UnregisterThumbnailsHandle = IncomingCompositorRequest<UnRegisterSourceForThumbnailParams>;

    class EventListener {
    public:
        virtual void shareSourceReplyEvent(const ShareSourceReply& reply, UserData userData) = 0;
        virtual void unshareSourceReplyEvent(const ReplyError& reply, UserData userData) = 0;
        virtual void setupSourceReplyEvent(const SetupSourceReply& reply, UserData userData) = 0;
        virtual void replaceSourceReplyEvent(const ReplyError& reply, UserData userData) = 0;
        virtual void showResourceReplyEvent(const ReplyError& reply, UserData userData) = 0;
        virtual void receiverNotificationEvent(const ReceiverNotificationParams& params) = 0;
        virtual void sourcesUnsharedNotificationEvent(const SourcesUnsharedNotificationParams& params) = 0;
        virtual void requestSetupSourceEvent(std::shared_ptr<RequestSetupSourceHandle> request) = 0;
        virtual void requestSourceEvent(std::shared_ptr<RequestSourceHandle> request) = 0;
        virtual void moduleDeletedEvent() = 0;
        virtual void sourceLayoutNotificationEvent(const SourceLayoutNotificationParams& params) = 0;
        virtual void sourceStateNotificationEvent(const SourceStateNotificationParams& params) = 0;
        virtual void registerSourceForThumbnailsRequestEvent(std::shared_ptr<RegisterThumbnailsHandle> request) = 0;
        virtual void unregisterSourceForThumbnailsRequestEvent(std::shared_ptr<UnregisterThumbnailsHandle> request) = 0;
        virtual void contentViewStoppedNotificationEvent(const std::string& reason) = 0;
        virtual void startContentViewReplyEvent(const StartContentViewReply& reply, UserData userData) = 0;
        virtual ~EventListener() = default;
    };

    static constexpr uint32_t MAX_THUMBNAIL_BYTES = 5242880;

    CompositorModuleClient(Platform* platform, Protocol* protocol, CompositorFeatures features);
    ~CompositorModuleClient() override;

    void handleResponse(const std::string& method, const JsonRpcMessage& reply, UserData userData) override;
    void handleMessage(const JsonRpcMessage& message, const std::vector<char>& binary) override;
    void handleMessage(const JsonRpcMessage& message) override { handleMessage(message, std::vector<char>()); }

    virtual void setEventListener(const std::shared_ptr<EventListener>& listener);
    virtual void sendErrorMessage(int code, const std::string& message, const JsonRpcID& id);
    virtual void shareSource(const ShareSourceParams& params, UserData userData = 0);
    virtual void unshareSource(const std::string& sharedSourceID, UserData userData = 0);
    virtual void setupSource(const SetupSourceParams& params, UserData userData = 0);
    virtual void setSources(const std::vector<SourceParams>& sources);
    virtual void showResource(const ShowResourceParams& params, UserData userData = 0);
    virtual void replaceSource(const ReplaceSourceParams& params, UserData userData = 0);
    virtual void startContentView(const StartContentViewParams& params, UserData userData = 0);
    virtual void stopContentViewNotification();
    virtual bool existsSharedSource(const std::string& sharedSourceID) const;
    virtual void addPointerToSharedSource(const std::string& sharedSourceID, const std::string& pointerID);
    virtual void deletePointerOfSharedSource(const std::string& pointerID);
    virtual void sendThumbnail(const ThumbnailNotificationParams& params, const std::vector<char>& picture);

    // Sends the result "OK" for a request of the receiver.
    void replyOK(const JsonRpcID& id);
    std::shared_ptr<EventListener> getEventListener() const;
    const CompositorFeatures& getFeatures() const { return _features; }
    const ReceiverNotificationParams& getReceiverCapabilities() const { return _receiver; }
    const std::map<std::string, SourceParams>& getSources() const { return _sources; }
    const std::map<std::string, std::string>& getSharedSources() const { return _sharedSources; }

private:
    void handleRequest(const JsonRpcMessage& message);
    void handleNotification(const JsonRpcMessage& message);
    void handleShareSourceReply(const JsonRpcMessage& reply, UserData userData);
    void handleUnshareSourceReply(const JsonRpcMessage& reply, UserData userData);
    void handleSetupSourceReply(const JsonRpcMessage& reply, UserData userData);
    void handleReplaceSourceReply(const JsonRpcMessage& reply, UserData userData);
    void handleShowResourceReply(const JsonRpcMessage& reply, UserData userData);
    void handleStartContentViewReply(const JsonRpcMessage& reply, UserData userData);
    void handleReceiverNotification(const Json::Value& params);
    void handleSourcesUnsharedNotification(const Json::Value& params);
    void sendSenderNotification();
    void validateEncryptionType(int type);
    void validateSharedSourceID(const std::string& sharedSourceID, const char* function);
    JsonRpcID sendCompositorRequest(JsonRpcMessage& message, UserData userData, const char* tag,
                                    const char* function);
    ResourceModuleClient* getResourceModuleClient();

    WeakListenerSlot<EventListener> _listener;
    CompositorFeatures _features;
    ReceiverNotificationParams _receiver;
    PeerCutLog _cuts; // limits of CompositorLimits.h the peer ran into this session
    std::map<std::string, SourceParams> _sources;
    std::map<std::string, std::string> _sharedSources;  // sharedSourceID -> sourceID
    std::map<JsonRpcID, std::string> _pendingShare;     // request id -> sourceID
    std::map<JsonRpcID, std::string> _pendingUnshare;   // request id -> sharedSourceID
    std::map<std::string, std::set<std::string>> _pointersOfSource;
    std::map<std::string, std::string> _sourceOfPointer;
};

template <typename Params>
void CompositorModuleClient::IncomingCompositorRequest<Params>::sendReply()
{
    _state.ensureUnanswered(3, "unifiedprotocol::CompositorModuleClient::IncomingCompositorRequest::sendReply");
    _module->replyOK(_state.getId());
    _state.markAnswered();
}

void compositorClientSendMappedError(CompositorModuleClient* module, int code, const JsonRpcID& id);

template <typename Params>
void CompositorModuleClient::IncomingCompositorRequest<Params>::sendError(int code)
{
    _state.ensureUnanswered(3, "unifiedprotocol::CompositorModuleClient::IncomingCompositorRequest::sendError");
    compositorClientSendMappedError(_module, code, _state.getId());
    _state.markAnswered();
}

} // namespace unifiedprotocol

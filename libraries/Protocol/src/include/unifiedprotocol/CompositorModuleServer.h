#pragma once

#include "unifiedprotocol/CompositorTypes.h"
#include "unifiedprotocol/Module.h"
#include "unifiedprotocol/ModuleFrame.h"
#include "unifiedprotocol/ModuleVersionFlags.h"

#include <json/forwards.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace unifiedprotocol {

class PointerModuleServer;

// The receiver (Base Unit) half of module 3: reads the sender's requests and notifications into handles
// and records for the receiver application, sends the receiver's announcements and requests, and keeps
// the receiver's view (shared ids handed out, the sender's sources, pointers on shared sources).
// Flags as in CompositorModuleClient. Threads: the engine's thread only; no locks.
class CompositorModuleServer : public Module {
public:
    // A request answered with "OK" (unshare, replace, show resource).
    template <typename Params>
    class IncomingCompositorRequest {
    public:
        IncomingCompositorRequest(Params params, CompositorModuleServer* module, JsonRpcID id)
            : _params(std::move(params)), _module(module), _state(std::move(id))
        {
        }
        const Params& getParams() const { return _params; }
        const JsonRpcID& getId() const { return _state.getId(); }
        void sendReply();
        void sendError(int code);

    private:
        Params _params;
        CompositorModuleServer* _module;
        IncomingRequestState _state;
    };

    // A request answered with a result record (setup, share, start content view).
    template <typename Params, typename Reply>
    class IncomingCompositorRequestWithReplyParameter {
    public:
        IncomingCompositorRequestWithReplyParameter(Params params, CompositorModuleServer* module, JsonRpcID id)
            : _params(std::move(params)), _module(module), _state(std::move(id))
        {
        }
        const Params& getParams() const { return _params; }
        const JsonRpcID& getId() const { return _state.getId(); }
        void sendReply(const Reply& reply);
        void sendError(int code);

    private:
        Params _params;
        CompositorModuleServer* _module;
        IncomingRequestState _state;
    };

    using SetupSourceRequest = IncomingCompositorRequestWithReplyParameter<SetupSourceParams, SetupSourceReply>;
    using ShareSourceRequest = IncomingCompositorRequestWithReplyParameter<ShareSourceParams, ShareSourceReply>;
    using StartContentViewRequest =
        IncomingCompositorRequestWithReplyParameter<StartContentViewParams, StartContentViewReply>;
    using UnshareSourceRequest = IncomingCompositorRequest<UnshareSourceParams>;
    using ReplaceSourceRequest = IncomingCompositorRequest<ReplaceSourceParams>;
    using ShowResourceRequest = IncomingCompositorRequest<ShowResourceParams>;

    class EventListener {
    public:
        virtual void shareSourceRequestEvent(std::shared_ptr<ShareSourceRequest> request) = 0;
        virtual void unshareSourceRequestEvent(std::shared_ptr<UnshareSourceRequest> request) = 0;
        virtual void setupSourceRequestEvent(std::shared_ptr<SetupSourceRequest> request) = 0;
        virtual void requestSetupSourceReplyEvent(const ReplyError& reply, UserData userData) = 0;
        virtual void senderNotificationEvent(const std::vector<SourceParams>& sources) = 0;
        virtual void replaceSourceRequestEvent(std::shared_ptr<ReplaceSourceRequest> request) = 0;
        virtual void requestSourceReplyEvent(const ReplyError& reply, UserData userData) = 0;
        virtual void showResourceRequestEvent(std::shared_ptr<ShowResourceRequest> request) = 0;
        virtual void startContentViewRequestEvent(std::shared_ptr<StartContentViewRequest> request) = 0;
        virtual void stopContentViewNotificationEvent() = 0;
        virtual void thumbnailNotificationEvent(const ThumbnailNotificationParams& params,
                                                const std::vector<char>& picture) = 0;
        virtual void registerSourceForThumbnailsReplyEvent(const ReplyError& reply, UserData userData) = 0;
        virtual void unregisterSourceForThumbnailsReplyEvent(const ReplyError& reply, UserData userData) = 0;
        virtual void moduleDeletedEvent() = 0;
        virtual ~EventListener() = default;
    };

    CompositorModuleServer(Platform* platform, Protocol* protocol, CompositorFeatures features);
    ~CompositorModuleServer() override;

    void handleResponse(const std::string& method, const JsonRpcMessage& reply, UserData userData) override;
    void handleMessage(const JsonRpcMessage& message, const std::vector<char>& binary) override;
    void handleMessage(const JsonRpcMessage& message) override { handleMessage(message, std::vector<char>()); }

    virtual void setEventListener(const std::shared_ptr<EventListener>& listener);
    virtual void sendErrorMessage(int code, const std::string& message, const JsonRpcID& id);
    virtual void requestSetupSource(const std::string& sharedSourceID, UserData userData);
    void requestSetupSource(const std::string& sharedSourceID) { requestSetupSource(sharedSourceID, 0); }
    virtual void requestSource(const RequestSourceParams& params, UserData userData);
    void requestSource(const RequestSourceParams& params) { requestSource(params, 0); }
    virtual void setReceiverCapability(const ReceiverNotificationParams& params);
    virtual void updateSharedSourceLayout(const SourceLayoutNotificationParams& params);
    virtual void sourceStateNotification(const SourceStateNotificationParams& params);
    virtual void unshareOnScreenSource(const SourcesUnsharedNotificationParams& params);
    virtual void contentViewStoppedNotification(const std::string& reason);
    virtual void validateAndUnsharePointer(const std::string& sharedSourceID);
    virtual void methodReply(ShowResourceRequest* request);
    virtual void methodReply(ReplaceSourceRequest* request);
    virtual void methodReply(StartContentViewRequest* request, const StartContentViewReply& reply);
    virtual void methodReply(SetupSourceRequest* request, const SetupSourceReply& reply);
    virtual void methodReply(UnshareSourceRequest* request);
    virtual void methodReply(ShareSourceRequest* request, const ShareSourceReply& reply);
    virtual void addPointerToSharedSource(const std::string& sharedSourceID, const std::string& pointerID);
    virtual void deletePointerOfSharedSource(const std::string& pointerID);

    void registerSourceForThumbnails(const RegisterSourceForThumbnailParams& params, UserData userData = 0);
    void unregisterSourceForThumbnails(const UnRegisterSourceForThumbnailParams& params, UserData userData = 0);
    // Maps the code for the peer's version and takes its text from the error table.
    void sendErrorMessage(int code, const JsonRpcID& id);
    void replyOK(const JsonRpcID& id);
    std::shared_ptr<EventListener> getEventListener() const;
    PointerModuleServer* getPointerModuleServer();
    const CompositorFeatures& getFeatures() const { return _features; }
    const std::map<std::string, SourceParams>& getSources() const { return _sources; }
    const std::map<std::string, std::string>& getSharedSources() const { return _sharedSources; }
    const std::map<std::string, std::set<std::string>>& getPointersOfSources() const { return _pointersOfSource; }

private:
    void handleRequest(const JsonRpcMessage& message);
    void handleNotification(const JsonRpcMessage& message, const std::vector<char>& binary);
    void handleSetupSourceRequest(const JsonRpcMessage& message);
    void handleSenderNotification(const JsonRpcMessage& message);
    void handleThumbnailNotification(const JsonRpcMessage& message, const std::vector<char>& binary);
    void handleOkReply(const JsonRpcMessage& reply, UserData userData, const char* tag,
                       void (EventListener::*callback)(const ReplyError&, UserData));
    void sendServerRequest(const std::string& method, const Json::Value& params, UserData userData, const char* tag,
                           const char* function);
    void sendServerNotification(JsonRpcMessage& message, const char* tag);
    void sendReplyMessage(JsonRpcMessage& reply, const char* tag, const char* function);
    void validateKnownSource(const std::string& sourceID, const char* tag, const char* function);

    WeakListenerSlot<EventListener> _listener;
    CompositorFeatures _features;
    std::map<std::string, std::string> _sharedSources; // sharedSourceID -> sourceID; only grows
    std::map<std::string, SourceParams> _sources;
    std::map<std::string, std::set<std::string>> _pointersOfSource;
    std::map<std::string, std::string> _sourceOfPointer;
};

template <typename Params>
void CompositorModuleServer::IncomingCompositorRequest<Params>::sendReply()
{
    _state.ensureUnanswered(3, "unifiedprotocol::CompositorModuleServer::IncomingCompositorRequest::sendReply");
    _module->methodReply(this);
    _state.markAnswered();
}

template <typename Params>
void CompositorModuleServer::IncomingCompositorRequest<Params>::sendError(int code)
{
    _state.ensureUnanswered(3, "unifiedprotocol::CompositorModuleServer::IncomingCompositorRequest::sendError");
    _module->sendErrorMessage(code, _state.getId());
    _state.markAnswered();
}

template <typename Params, typename Reply>
void CompositorModuleServer::IncomingCompositorRequestWithReplyParameter<Params, Reply>::sendReply(const Reply& reply)
{
    _state.ensureUnanswered(3, "unifiedprotocol::CompositorModuleServer::IncomingCompositorRequest::sendReply");
    _module->methodReply(this, reply);
    _state.markAnswered();
}

template <typename Params, typename Reply>
void CompositorModuleServer::IncomingCompositorRequestWithReplyParameter<Params, Reply>::sendError(int code)
{
    _state.ensureUnanswered(3, "unifiedprotocol::CompositorModuleServer::IncomingCompositorRequest::sendError");
    _module->sendErrorMessage(code, _state.getId());
    _state.markAnswered();
}

} // namespace unifiedprotocol

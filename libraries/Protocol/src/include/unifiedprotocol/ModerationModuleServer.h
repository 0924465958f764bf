/*
 * Turns incoming moderation requests into handle objects that a listener can keep and answer
 * later, and carries display, source, state and image messages to the peer. A request comes in
 * through handleMessage, reaches the listener as a shared handle, and its answer goes back out
 * through the module's reply operations. Handles, listener and module are tied together by plain
 * pointers, so their lifetimes have to be arranged by whoever creates them. The set of shared
 * sources links two of the sending operations: a source has to be announced before its thumbnail
 * can go out.
 */
#pragma once

#include "unifiedprotocol/JsonRpcID.h"
#include "unifiedprotocol/ModerationTypes.h"
#include "unifiedprotocol/Module.h"
#include "unifiedprotocol/ModuleFrame.h"
#include "unifiedprotocol/ModuleType.h"

#include <memory>
#include <set>

namespace unifiedprotocol {

// The receiver (Base Unit) half of module 6: serves the six sender requests through handles, sends the
// display, sources, state and wallpaper notifications and the thumbnail requests. Thumbnails go only
// for sources announced SHARE (and not since UNSHARE) in a sources notification. Plain listener form.
class ModerationModuleServer : public Module {
public:
    // What every handle shares: the request id and the error answer (the code mapped for the peer's
    // version, with the text of the code that goes out).
    class IncomingModerationRequest {
    public:
        // Valid only until the request is answered: markAnswered replaces the id with an empty one
        // of kind ID_NULL. Copy it first if it is needed afterwards, and note that the returned
        // reference shows that change too.
        const JsonRpcID& getId() const { return _state.getId(); }
        void sendError(int code);

    protected:
        // Protected, so only the concrete handles below can be created, each of which adds its own
        // sendReply.
        IncomingModerationRequest(ModerationModuleServer* module, JsonRpcID id) : _module(module), _state(std::move(id)) {}
        // Not owned. A shared_ptr keeps the handle alive but not the module, so a listener that
        // stores handles must stop using them once the module is gone.
        ModerationModuleServer* _module;
        // Holds the id and the answered mark as one value; there is no separate flag that could
        // disagree with the id.
        IncomingRequestState _state;
    };

    // The receiver chooses the moderation identity, so this reply takes a value, whereas the other
    // five replies need nothing beyond the request itself.
    class IncomingStartModeration : public IncomingModerationRequest {
    public:
        IncomingStartModeration(ModerationModuleServer* module, JsonRpcID id)
            : IncomingModerationRequest(module, std::move(id)) {}
        // Throws ParameterNotConfiguredError for an empty id (the handle stays answerable).
        void sendReply(const std::string& moderationID);
    };

    // Carries the identity that the peer wants to end, so the listener can compare it with the one
    // it handed out in the start reply.
    class IncomingStopModeration : public IncomingModerationRequest {
    public:
        IncomingStopModeration(std::string moderationID, ModerationModuleServer* module, JsonRpcID id)
            : IncomingModerationRequest(module, std::move(id)), _moderationID(std::move(moderationID)) {}
        const std::string& getModerationID() const { return _moderationID; }
        void sendReply();

    private:
        std::string _moderationID;
    };

    // Common handle for requests whose reply carries no value from the listener. Kind is not read
    // in the body; as part of the type it would keep two handles distinct even if they had the
    // same Params, which matters because the replyFor overload is chosen by handle type.
    template <typename Params, int Kind>
    class IncomingWithParams : public IncomingModerationRequest {
    public:
        IncomingWithParams(Params params, ModerationModuleServer* module, JsonRpcID id)
            : IncomingModerationRequest(module, std::move(id)), _params(std::move(params)) {}
        const Params& getParams() const { return _params; }
        void sendReply();

    private:
        Params _params;
    };

    using IncomingAddSourceToDisplay = IncomingWithParams<AddSourceToDisplayParams, 0>;
    using IncomingRemoveSourceFromDisplay = IncomingWithParams<RemoveSourceFromDisplayParams, 1>;
    using IncomingRegisterSourcesForThumbnails = IncomingWithParams<RegisterSourcesForThumbnailsParams, 2>;
    using IncomingUnregisterSourcesForThumbnails = IncomingWithParams<UnregisterSourcesForThumbnailsParams, 3>;

    // Requests arrive as shared_ptr so that an implementation may return from the callback and
    // answer later. Dropping the last reference without answering sends nothing, which leaves the
    // peer without a reply.
    class ModerationModuleServerEventListener {
    public:
        virtual void startModerationRequestEvent(std::shared_ptr<IncomingStartModeration> request) = 0;
        virtual void stopModerationRequestEvent(std::shared_ptr<IncomingStopModeration> request) = 0;
        virtual void addSourceToDisplayRequestEvent(std::shared_ptr<IncomingAddSourceToDisplay> request) = 0;
        virtual void removeSourceFromDisplayRequestEvent(std::shared_ptr<IncomingRemoveSourceFromDisplay> request) = 0;
        virtual void registerSourcesForThumbnailsRequestEvent(
            std::shared_ptr<IncomingRegisterSourcesForThumbnails> request) = 0;
        virtual void unregisterSourcesForThumbnailsRequestEvent(
            std::shared_ptr<IncomingUnregisterSourcesForThumbnails> request) = 0;
        virtual void moduleDeletedEvent() = 0;
        // The outcome of a sendThumbnail call; userData is the value passed to that call, and
        // reply.isError separates a refusal from a success.
        virtual void sendThumbnailReplyEvent(const ReplyError& reply, UserData userData) = 0;
        virtual ~ModerationModuleServerEventListener() = default;
    };

    ModerationModuleServer(Platform* platform, Protocol* protocol) : Module(platform, protocol) {}
    ~ModerationModuleServer() override;

    void handleResponse(const std::string& method, const JsonRpcMessage& reply, UserData userData) override;
    void handleMessage(const JsonRpcMessage& message, const std::vector<char>& binary) override;
    // Forwards with an empty vector, so the two-argument form has a single code path and cannot
    // tell a missing attachment from an empty one.
    void handleMessage(const JsonRpcMessage& message) override { handleMessage(message, std::vector<char>()); }

    // A plain pointer neither extends the listener's life nor notices its end, so the listener
    // must stay alive for as long as it is registered.
    virtual void setEventListener(ModerationModuleServerEventListener* listener);
    virtual ModerationModuleServerEventListener* getEventListener() const { return _eventListener; }
    virtual void sendErrorMessage(int code, const std::string& message, const JsonRpcID& id);
    virtual void startModerationReply(IncomingStartModeration* request, const std::string& moderationID);
    virtual void stopModerationReply(IncomingStopModeration* request);
    // For the four parameterised requests, sendReply gets here through replyFor, between its
    // answered check and its mark.
    virtual void addSourceToDisplayReply(IncomingAddSourceToDisplay* request);
    virtual void removeSourceFromDisplayReply(IncomingRemoveSourceFromDisplay* request);
    virtual void registerSourcesForThumbnailsReply(IncomingRegisterSourcesForThumbnails* request);
    virtual void unregisterSourcesForThumbnailsReply(IncomingUnregisterSourcesForThumbnails* request);
    // Throw on bad records before anything is sent; JsonError when the engine refuses.
    virtual void displayNotifications(const DisplayNotificationsParams& params);
    virtual void sourcesNotifications(const std::vector<SourcesNotificationParams>& sources);
    // A refused send is only logged.
    virtual void moderationStateNotification(const ModerationState& state);
    // Default arguments of virtual functions come from the static type of the call, so an override
    // should repeat the 0 for userData.
    virtual void sendThumbnail(const ModerationSendThumbnailParams& params, const std::vector<char>& image,
                               UserData userData = 0);
    virtual void sendWallpaper(const WallpaperNotificationParams& params, const std::vector<char>& image);
    virtual void validateEventListener();

    // Refers to the live set, which later sources notifications change; copy it before a loop that
    // sends such notifications.
    const std::set<std::string>& getSharedSources() const { return _sharedSources; }

    // The reply operation of each parameterised handle.
    void replyFor(IncomingAddSourceToDisplay* request) { addSourceToDisplayReply(request); }
    void replyFor(IncomingRemoveSourceFromDisplay* request) { removeSourceFromDisplayReply(request); }
    void replyFor(IncomingRegisterSourcesForThumbnails* request) { registerSourcesForThumbnailsReply(request); }
    void replyFor(IncomingUnregisterSourcesForThumbnails* request) { unregisterSourcesForThumbnailsReply(request); }

private:
    void reply(const JsonRpcID& id, const Json::Value& result, const char* tag, const char* function);
    // The request handlers are private and not virtual: a subclass can change how replies are
    // sent, but not these steps one by one.
    void handleRequest(const JsonRpcMessage& message);
    void handleStartModerationRequest(const JsonRpcMessage& message);
    void handleStopModerationRequest(const JsonRpcMessage& message);
    void handleAddSourceToDisplayRequest(const JsonRpcMessage& message);
    void handleRemoveSourceFromDisplayRequest(const JsonRpcMessage& message);
    void handleRegisterSourcesForThumbnailsRequest(const JsonRpcMessage& message);
    void handleUnregisterSourcesForThumbnailsRequest(const JsonRpcMessage& message);
    // Without a listener: answers 1001 once and returns false (nothing thrown, so no second answer).
    bool validateEventListener(const JsonRpcMessage& request);
    bool readIdentities(const JsonRpcMessage& message, std::string& source, std::string& display, const char* sourceLine,
                        const char* displayLine);

    // Null until a listener is set, so requests can arrive while there is nobody to serve them;
    // the check that takes the request covers that case.
    ModerationModuleServerEventListener* _eventListener = nullptr;
    // A set, not a counter: announcing "a" as SHARE twice and as UNSHARE once leaves "a" out, so
    // its thumbnails are no longer allowed.
    std::set<std::string> _sharedSources;
};

// The order matters. The check comes first, so a second call throws before anything is sent. The
// mark comes last because it erases the id that the reply needs, and because a throw from replyFor
// then skips it. With id 7, the first call replies to 7 and leaves the id at ID_NULL; the next
// call throws InvalidOperationError.
template <typename Params, int Kind>
void ModerationModuleServer::IncomingWithParams<Params, Kind>::sendReply()
{
    _state.ensureUnanswered(MT_MODERATION, "unifiedprotocol::ModerationModuleServer::IncomingRequest::sendReply");
    _module->replyFor(this);
    _state.markAnswered();
}

} // namespace unifiedprotocol

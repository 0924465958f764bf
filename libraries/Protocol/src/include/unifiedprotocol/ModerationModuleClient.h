/*
 * Sends moderation requests to the Base Unit and turns what comes back into calls on one listener.
 * Each request takes a UserData value that returns with its reply event, which is how a caller
 * matches the two. Replies enter through handleResponse; requests and notifications enter through
 * handleMessage and are split among the private handlers. Lists and texts from the peer are cut to
 * the bounds of ModerationLimits.h.
 */
#pragma once

#include "unifiedprotocol/JsonRpcID.h"
#include "unifiedprotocol/ModerationTypes.h"
#include "unifiedprotocol/Module.h"
#include "unifiedprotocol/ModuleFrame.h"
#include "unifiedprotocol/PeerText.h"

#include <json/forwards.h>

#include <memory>

namespace unifiedprotocol {

// The sender (client) half of module 6: starts/stops moderation, places sources on displays, asks for
// thumbnails, and reads the Base Unit's display, sources, state and wallpaper notifications and its
// thumbnail requests. Keeps the moderation id of the last start reply and a start-pending flag.
class ModerationModuleClient : public Module {
public:
    // One thumbnail request awaiting its answer. It is handed out as a shared_ptr, so the listener
    // may keep it and answer later, but it holds a plain pointer to the module and must not be
    // answered once the module is gone.
    class IncomingSendThumbnail {
    public:
        IncomingSendThumbnail(ModerationSendThumbnailParams params, ModerationModuleClient* module, JsonRpcID id)
            : _params(std::move(params)), _module(module), _state(std::move(id)) {}
        const ModerationSendThumbnailParams& getParams() const { return _params; }
        const JsonRpcID& getId() const { return _state.getId(); }
        // JSON-RPC allows one response per request, so call either this or sendError, once.
        void sendReply();
        void sendError(int code);

    private:
        ModerationSendThumbnailParams _params;
        ModerationModuleClient* _module;
        IncomingRequestState _state;
    };

    // Reply events carry the UserData of the call they answer; notification events have none
    // because no call caused them.
    class ModerationModuleClientEventListener {
    public:
        virtual void startModerationReplyEvent(const StartModerationReplyParams& reply, UserData userData) = 0;
        virtual void stopModerationReplyEvent(const ReplyError& reply, UserData userData) = 0;
        virtual void addSourceToDisplayReplyEvent(const ReplyError& reply, UserData userData) = 0;
        virtual void removeSourceFromDisplayReplyEvent(const ReplyError& reply, UserData userData) = 0;
        virtual void registerSourcesForThumbnailsReplyEvent(const ReplyError& reply, UserData userData) = 0;
        virtual void unregisterSourcesForThumbnailsReplyEvent(const ReplyError& reply, UserData userData) = 0;
        virtual void displayNotificationsEvent(const DisplayNotificationsParams& params, int32_t reserved) = 0;
        virtual void sourcesNotificationEvent(const std::vector<SourcesNotificationParams>& sources) = 0;
        virtual void moderationStateNotificationEvent(const ModerationState& state) = 0;
        // The request can be kept, but the image is only a reference; copy the bytes if they are
        // needed after the event returns.
        virtual void sendThumbnailRequestEvent(std::shared_ptr<IncomingSendThumbnail> request,
                                               const std::vector<char>& image) = 0;
        virtual void wallpaperNotificationEvent(const WallpaperNotificationParams& params,
                                                const std::vector<char>& image) = 0;
        virtual void moduleDeletedEvent() = 0;
        virtual ~ModerationModuleClientEventListener() = default;
    };

    ModerationModuleClient(Platform* platform, Protocol* protocol) : Module(platform, protocol) {}
    ~ModerationModuleClient() override;

    // The method is the one of the pending request, since a response on the wire does not name it.
    void handleResponse(const std::string& method, const JsonRpcMessage& reply, UserData userData) override;
    void handleMessage(const JsonRpcMessage& message, const std::vector<char>& binary) override;
    // A message without binary data takes the same path with an empty vector, so handlers see a
    // missing image as zero bytes.
    void handleMessage(const JsonRpcMessage& message) override { handleMessage(message, std::vector<char>()); }

    virtual void setEventListener(ModerationModuleClientEventListener* listener);
    virtual ModerationModuleClientEventListener* getEventListener() const { return _eventListener; }
    // Throws InvalidOperationError while a start is pending.
    virtual void startModeration(UserData userData = 0);
    // Accepts only the id of the last start reply (InvalidParameterError otherwise, nothing sent).
    virtual void stopModeration(const std::string& moderationID, UserData userData = 0);
    // With several calls under way, pass distinct userData values; the default 0 leaves their
    // replies indistinguishable.
    virtual void addSourceToDisplay(const AddSourceToDisplayParams& params, UserData userData = 0);
    virtual void removeSourceFromDisplay(const RemoveSourceFromDisplayParams& params, UserData userData = 0);
    virtual void registerSourcesForThumbnails(const RegisterSourcesForThumbnailsParams& params, UserData userData = 0);
    virtual void unregisterSourcesForThumbnails(const UnregisterSourcesForThumbnailsParams& params,
                                                UserData userData = 0);
    virtual void sendThumbnailReply(IncomingSendThumbnail* request);
    virtual void sendErrorMessage(int code, const std::string& message, const JsonRpcID& id);
    virtual void validateEventListener();

    // Refers to the live member, so a later start reply changes what the caller sees; copy it to
    // keep an id.
    const std::string& getModerationID() const { return _moderationID; }
    bool isStartPending() const { return _startPending; }

private:
    // The first `bound` elements of `array` (all when it has no more), with one warning a session.
    Json::ArrayIndex boundedCount(const Json::Value& array, std::size_t bound, const char* limit);
    std::string takeText(const std::string& text, std::size_t bound, const char* limit);

    // Remembers which limits were already reported: a second list over the same bound is still
    // cut, but not logged again.
    PeerCutLog _cuts; // limits of ModerationLimits.h the peer ran into this session

    void send(JsonRpcMessage& message, UserData userData, const char* tag, const char* function);
    void handleStartModerationReply(const JsonRpcMessage& message, UserData userData);
    // Shared by the replies that only report success or failure; the start reply has its own
    // handler because it also brings the moderation id.
    ReplyError readOkReply(const JsonRpcMessage& message, const char* name, const char* invalidLine);
    void handleRequest(const JsonRpcMessage& message, const std::vector<char>& binary);
    void handleNotification(const JsonRpcMessage& message, const std::vector<char>& binary);
    void handleDisplayNotification(const JsonRpcMessage& message);
    // Fills the display in place and keeps its first 64 sources, so a notification of 32 displays
    // yields at most 32 * 64 = 2048.
    void parseDisplaySources(ModerationDisplayParams& display, const Json::Value& sources);
    void handleSourcesNotification(const JsonRpcMessage& message);
    void handleModerationStateNotification(const JsonRpcMessage& message);
    void handleWallpaperNotification(const JsonRpcMessage& message, const std::vector<char>& binary);
    void handleSendThumbnailRequest(const JsonRpcMessage& message, const std::vector<char>& binary);

    ModerationModuleClientEventListener* _eventListener = nullptr;
    // Empty until a start reply brings an id. After replies with "a" and then "b", stopModeration
    // accepts only "b".
    std::string _moderationID;
    // Keeps starts from overlapping, as there is room for just one moderation id. While it is set,
    // startModeration throws.
    bool _startPending = false;
};

} // namespace unifiedprotocol

#pragma once

#include "upserver/streaming/StreamModeration.h"

#include <QByteArray>

#include <unifiedprotocol/ModerationModuleClient.h>

#include <string>
#include <vector>

class UPServer;

// The session's partner of the moderation module: sends the moderator's requests, keeps the
// moderation id of the last accepted start (stopping needs it) and turns the Base Unit's
// moderation notifications into Qt signals carrying copies. Requests are skipped without a module;
// module exceptions never propagate. The stream strategies drive it through StreamModeration,
// whose signals it emits. Connection thread only.
class UPModerationProtocolHandler
    : public upserver::StreamModeration,
      public unifiedprotocol::ModerationModuleClient::ModerationModuleClientEventListener {
    Q_OBJECT
public:
    // Display notifications listing more displays than this are dropped.
    static constexpr size_t kMaximumDisplays = 2;

    UPModerationProtocolHandler(UPServer* session, unifiedprotocol::ModerationModuleClient* module);
    ~UPModerationProtocolHandler() override;

    void startModeration() override;
    void stopModeration() override;
    void addSourceToDisplay(const unifiedprotocol::AddSourceToDisplayParams& params) override;
    void removeSourceFromDisplay(const unifiedprotocol::RemoveSourceFromDisplayParams& params) override;
    void registerSourcesForThumbnails(const unifiedprotocol::RegisterSourcesForThumbnailsParams& params) override;
    void unRegisterSourcesForThumbnails(const unifiedprotocol::UnregisterSourcesForThumbnailsParams& params) override;

    const std::string& moderationID() const { return m_moderationID; }

    using MMC = unifiedprotocol::ModerationModuleClient;
    void startModerationReplyEvent(const unifiedprotocol::StartModerationReplyParams& reply,
                                   unifiedprotocol::UserData userData) override;
    void stopModerationReplyEvent(const unifiedprotocol::ReplyError& reply, unifiedprotocol::UserData userData) override;
    void addSourceToDisplayReplyEvent(const unifiedprotocol::ReplyError&, unifiedprotocol::UserData) override;
    void removeSourceFromDisplayReplyEvent(const unifiedprotocol::ReplyError&, unifiedprotocol::UserData) override;
    void registerSourcesForThumbnailsReplyEvent(const unifiedprotocol::ReplyError&, unifiedprotocol::UserData) override;
    void unregisterSourcesForThumbnailsReplyEvent(const unifiedprotocol::ReplyError&,
                                                  unifiedprotocol::UserData) override;
    void displayNotificationsEvent(const unifiedprotocol::DisplayNotificationsParams& params, int32_t) override;
    void sourcesNotificationEvent(const std::vector<unifiedprotocol::SourcesNotificationParams>& sources) override;
    void moderationStateNotificationEvent(const unifiedprotocol::ModerationState& state) override;
    void sendThumbnailRequestEvent(std::shared_ptr<MMC::IncomingSendThumbnail> request,
                                   const std::vector<char>& image) override;
    void wallpaperNotificationEvent(const unifiedprotocol::WallpaperNotificationParams& params,
                                    const std::vector<char>& image) override;
    void moduleDeletedEvent() override { m_module = nullptr; }

private:
    template <typename Call>
    void send(Call call);

    UPServer* m_session;
    unifiedprotocol::ModerationModuleClient* m_module;
    std::string m_moderationID = "0";
};

#pragma once

#include <unifiedprotocol/ModerationModuleServer.h>

#include <functional>
#include <string>
#include <vector>

namespace baseunitpeer {

// The Base Unit's half of the moderation module: answers the client's requests (a start with a
// fresh moderation id, or with a scripted refusal code), records them, and sends the notifications
// and thumbnail requests a test asks for. Peer thread only.
class PeerModeration : public unifiedprotocol::ModerationModuleServer::ModerationModuleServerEventListener {
public:
    using MMS = unifiedprotocol::ModerationModuleServer;
    PeerModeration(MMS* module, std::function<void()> changed);
    ~PeerModeration() override;

    // 0: starts are accepted; otherwise they are answered with this error code (6003, ...).
    void setStartDeclineCode(int code) { m_declineCode = code; }
    // Announces the sources (SHARE) and asks the client for a thumbnail of the first.
    void requestThumbnail(const std::string& moderationSourceID, const std::vector<char>& image);
    void sendDisplays(int count);
    void sendState(unifiedprotocol::ModerationState state);
    // Raw notifications for scripted scenes.
    void sendSources(const std::vector<unifiedprotocol::SourcesNotificationParams>& sources);
    void sendDisplayNotification(const unifiedprotocol::DisplayNotificationsParams& params);
    void sendThumbnailImage(const std::string& moderationSourceID, uint32_t width, uint32_t height,
                            const std::vector<char>& image, unifiedprotocol::MimeType type);
    void sendWallpaperImage(const std::string& displayID, uint32_t width, uint32_t height,
                            const std::vector<char>& image, unifiedprotocol::MimeType type);

    // "start", "stop <id>", "add <source> <display> <x> <y> <tile|full>", "remove <source> <display>",
    // "register <n> <id>:<width>x<height>@<ms> ...", ... and "thumbnail OK" / "thumbnail error <code>".
    const std::vector<std::string>& requests() const { return m_requests; }
    bool available() const { return m_module != nullptr; }

    void startModerationRequestEvent(std::shared_ptr<MMS::IncomingStartModeration> request) override;
    void stopModerationRequestEvent(std::shared_ptr<MMS::IncomingStopModeration> request) override;
    void addSourceToDisplayRequestEvent(std::shared_ptr<MMS::IncomingAddSourceToDisplay> request) override;
    void removeSourceFromDisplayRequestEvent(std::shared_ptr<MMS::IncomingRemoveSourceFromDisplay> request) override;
    void registerSourcesForThumbnailsRequestEvent(
        std::shared_ptr<MMS::IncomingRegisterSourcesForThumbnails> request) override;
    void unregisterSourcesForThumbnailsRequestEvent(
        std::shared_ptr<MMS::IncomingUnregisterSourcesForThumbnails> request) override;
    void moduleDeletedEvent() override { m_module = nullptr; }
    void sendThumbnailReplyEvent(const unifiedprotocol::ReplyError& reply, unifiedprotocol::UserData) override;

private:
    void record(std::string line);

    MMS* m_module;
    std::function<void()> m_changed;
    int m_declineCode = 0;
    int m_nextModerationID = 0;
    std::vector<std::string> m_requests;
};

} // namespace baseunitpeer

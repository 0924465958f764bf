#include "PeerModeration.h"

using namespace unifiedprotocol;

namespace baseunitpeer {

PeerModeration::PeerModeration(MMS* module, std::function<void()> changed)
    : m_module(module), m_changed(std::move(changed))
{
    if (m_module)
        m_module->setEventListener(this);
}

PeerModeration::~PeerModeration()
{
    if (m_module && m_module->getEventListener() == this)
        m_module->setEventListener(nullptr);
}

void PeerModeration::record(std::string line)
{
    m_requests.push_back(std::move(line));
    if (m_changed)
        m_changed();
}

void PeerModeration::startModerationRequestEvent(std::shared_ptr<MMS::IncomingStartModeration> request)
{
    if (m_declineCode != 0) {
        request->sendError(m_declineCode);
    } else {
        request->sendReply("moderation-" + std::to_string(++m_nextModerationID));
    }
    record("start");
}

void PeerModeration::stopModerationRequestEvent(std::shared_ptr<MMS::IncomingStopModeration> request)
{
    request->sendReply();
    record("stop " + request->getModerationID());
}

void PeerModeration::addSourceToDisplayRequestEvent(std::shared_ptr<MMS::IncomingAddSourceToDisplay> request)
{
    request->sendReply();
    const auto& p = request->getParams();
    record("add " + p.moderationSourceID + " " + p.displayID + " " + std::to_string(p.positionX) + " " +
           std::to_string(p.positionY) + (p.fullscreen ? " full" : " tile"));
}

void PeerModeration::removeSourceFromDisplayRequestEvent(std::shared_ptr<MMS::IncomingRemoveSourceFromDisplay> request)
{
    request->sendReply();
    record("remove " + request->getParams().moderationSourceID + " " + request->getParams().displayID);
}

void PeerModeration::registerSourcesForThumbnailsRequestEvent(
    std::shared_ptr<MMS::IncomingRegisterSourcesForThumbnails> request)
{
    request->sendReply();
    std::string line = "register " + std::to_string(request->getParams().sources.size());
    for (const auto& e : request->getParams().sources)
        line += " " + e.moderationSourceID + ":" + std::to_string(e.horResolution) + "x" + std::to_string(e.verResolution) +
                "@" + std::to_string(e.timeInterval);
    record(line);
}

void PeerModeration::unregisterSourcesForThumbnailsRequestEvent(
    std::shared_ptr<MMS::IncomingUnregisterSourcesForThumbnails> request)
{
    request->sendReply();
    record("unregister " + std::to_string(request->getParams().sources.size()));
}

void PeerModeration::sendThumbnailReplyEvent(const ReplyError& reply, UserData)
{
    record(reply.isError ? "thumbnail error " + std::to_string(reply.code) : "thumbnail OK");
}

void PeerModeration::requestThumbnail(const std::string& moderationSourceID, const std::vector<char>& image)
{
    if (!m_module)
        return;
    m_module->sourcesNotifications({SourcesNotificationParams{moderationSourceID, "Laptop", SA_SHARE}});
    ModerationSendThumbnailParams params;
    params.moderationSourceID = moderationSourceID;
    params.horResolution = 320;
    params.verResolution = 180;
    m_module->sendThumbnail(params, image);
}

void PeerModeration::sendDisplays(int count)
{
    if (!m_module)
        return;
    DisplayNotificationsParams params;
    for (int i = 0; i < count; ++i) {
        ModerationDisplayParams display;
        display.displayID = "display-" + std::to_string(i + 1);
        display.name = "Display " + std::to_string(i + 1);
        display.width = 1920;
        display.height = 1080;
        params.displays.push_back(display);
    }
    m_module->displayNotifications(params);
}

void PeerModeration::sendSources(const std::vector<SourcesNotificationParams>& sources)
{
    if (m_module)
        m_module->sourcesNotifications(sources);
}

void PeerModeration::sendDisplayNotification(const DisplayNotificationsParams& params)
{
    if (m_module)
        m_module->displayNotifications(params);
}

void PeerModeration::sendThumbnailImage(const std::string& moderationSourceID, uint32_t width, uint32_t height,
                                        const std::vector<char>& image, MimeType type)
{
    if (!m_module)
        return;
    ModerationSendThumbnailParams params;
    params.moderationSourceID = moderationSourceID;
    params.horResolution = width;
    params.verResolution = height;
    params.mimeType = type;
    m_module->sendThumbnail(params, image);
}

void PeerModeration::sendWallpaperImage(const std::string& displayID, uint32_t width, uint32_t height,
                                        const std::vector<char>& image, MimeType type)
{
    if (!m_module)
        return;
    WallpaperNotificationParams params;
    params.displayID = displayID;
    params.horResolution = width;
    params.verResolution = height;
    params.mimeType = type;
    m_module->sendWallpaper(params, image);
}

void PeerModeration::sendState(ModerationState state)
{
    if (m_module)
        m_module->moderationStateNotification(state);
}

} // namespace baseunitpeer

#include "upserver/UPModerationProtocolHandler.h"

#include <lol/QtStream.h>
#include <lol/lol.h>

#include <exception>

using namespace unifiedprotocol;

namespace {
QByteArray bytes(const std::vector<char>& image) { return QByteArray(image.data(), static_cast<int>(image.size())); }
} // namespace

UPModerationProtocolHandler::UPModerationProtocolHandler(UPServer* session, ModerationModuleClient* module)
    : m_session(session), m_module(module)
{
    if (m_module)
        m_module->setEventListener(this);
}

UPModerationProtocolHandler::~UPModerationProtocolHandler()
{
    if (m_module && m_module->getEventListener() == this)
        m_module->setEventListener(nullptr);
}

template <typename Call>
void UPModerationProtocolHandler::send(Call call)
{
    if (!m_module)
        return;
    try {
        call(*m_module);
    } catch (const std::exception& e) {
        LOL_DEBUG << "[UnifiedProtocol] EXCEPTION " << e.what();
    }
}

void UPModerationProtocolHandler::startModeration()
{
    LOL_DEBUG << "[UPModerationProtocolHandler::startModeration]";
    send([](ModerationModuleClient& module) { module.startModeration(); });
}

void UPModerationProtocolHandler::stopModeration()
{
    LOL_DEBUG << "[UPModerationProtocolHandler::stopModeration]";
    // Before any accepted start the id is "0", which the module itself refuses (logged, nothing sent).
    if (m_moderationID.empty())
        return;
    send([this](ModerationModuleClient& module) { module.stopModeration(m_moderationID); });
}

void UPModerationProtocolHandler::addSourceToDisplay(const AddSourceToDisplayParams& params)
{
    LOL_DEBUG << "[UPModerationProtocolHandler::addSourceToDisplay]";
    if (params.moderationSourceID.empty() || params.displayID.empty())
        return;
    send([&params](ModerationModuleClient& module) { module.addSourceToDisplay(params); });
}

void UPModerationProtocolHandler::removeSourceFromDisplay(const RemoveSourceFromDisplayParams& params)
{
    LOL_DEBUG << "[UPModerationProtocolHandler::removeSourceFromDisplay]";
    if (params.moderationSourceID.empty() || params.displayID.empty())
        return;
    send([&params](ModerationModuleClient& module) { module.removeSourceFromDisplay(params); });
}

void UPModerationProtocolHandler::registerSourcesForThumbnails(const RegisterSourcesForThumbnailsParams& params)
{
    LOL_DEBUG << "[UPModerationProtocolHandler::registerSourcesForThumbnails]";
    if (params.sources.empty())
        return;
    send([&params](ModerationModuleClient& module) { module.registerSourcesForThumbnails(params); });
}

void UPModerationProtocolHandler::unRegisterSourcesForThumbnails(const UnregisterSourcesForThumbnailsParams& params)
{
    LOL_DEBUG << "[UPModerationProtocolHandler::unRegisterSourcesForThumbnails]";
    if (params.sources.empty())
        return;
    send([&params](ModerationModuleClient& module) { module.unregisterSourcesForThumbnails(params); });
}

void UPModerationProtocolHandler::startModerationReplyEvent(const StartModerationReplyParams& reply, UserData)
{
    LOL_DEBUG << "[UPModerationProtocolHandler::startModerationReplyEvent]";
    if (reply.isError) {
        emit sgStartModerationDeclined(reply.code);
        return;
    }
    m_moderationID = reply.moderationID;
    emit sgStartModerationAccepted();
}

void UPModerationProtocolHandler::stopModerationReplyEvent(const ReplyError&, UserData)
{
    LOL_DEBUG << "[UPModerationProtocolHandler::stopModerationReplyEvent]";
    m_moderationID.clear();
    emit sgStopModerationReply();
}

void UPModerationProtocolHandler::addSourceToDisplayReplyEvent(const ReplyError&, UserData)
{
    LOL_DEBUG << "[UPModerationProtocolHandler::addSourceToDisplayReplyEvent]";
}

void UPModerationProtocolHandler::removeSourceFromDisplayReplyEvent(const ReplyError&, UserData)
{
    LOL_DEBUG << "[UPModerationProtocolHandler::removeSourceFromDisplayReplyEvent]";
}

void UPModerationProtocolHandler::registerSourcesForThumbnailsReplyEvent(const ReplyError&, UserData)
{
    LOL_DEBUG << "[UPModerationProtocolHandler::registerSourcesForThumbnailsReplyEvent]";
}

void UPModerationProtocolHandler::unregisterSourcesForThumbnailsReplyEvent(const ReplyError&, UserData)
{
    LOL_DEBUG << "[UPModerationProtocolHandler::unregisterSourcesForThumbnailsReplyEvent]";
}

void UPModerationProtocolHandler::displayNotificationsEvent(const DisplayNotificationsParams& params, int32_t)
{
    LOL_DEBUG << "[UPModerationProtocolHandler::displayNotificationsEvent]";
    if (params.isError || params.displays.size() > kMaximumDisplays)
        return;
    emit sgDisplayNotificationEvent(params);
}

void UPModerationProtocolHandler::sourcesNotificationEvent(const std::vector<SourcesNotificationParams>& sources)
{
    LOL_DEBUG << "[UPModerationProtocolHandler::sourcesNotificationEvent]";
    if (sources.empty())
        return;
    emit sgSourceNotificationsEvent(sources);
}

void UPModerationProtocolHandler::moderationStateNotificationEvent(const ModerationState& state)
{
    const bool moderatorExists = state == ES_ENABLED;
    LOL_DEBUG << QStringLiteral("[UPModerationProtocolHandler::moderationStateNotificationEvent] moderatioState <%1>")
                     .arg(moderatorExists ? 1 : 0);
    emit sgIsModeratorExist(moderatorExists);
}

void UPModerationProtocolHandler::sendThumbnailRequestEvent(std::shared_ptr<MMC::IncomingSendThumbnail> request,
                                                            const std::vector<char>& image)
{
    LOL_DEBUG << QStringLiteral("UPModerationProtocolHandler::sendThumbnailRequestEvent size  <%1>").arg(image.size());
    if (!request)
        return;
    if (!request->getParams().moderationSourceID.empty() && !image.empty())
        emit sgModerationSourceThumbnail(request->getParams(), bytes(image));
    // Answered "OK" also when nothing was passed on.
    try {
        request->sendReply();
    } catch (const std::exception& e) {
        LOL_ERROR << "[UPModerationProtocolHandler::sendThumbnailRequestEvent] Exception while trying to reply to "
                     "sendThumbnailRequestEvent request. "
                  << e.what();
    }
}

void UPModerationProtocolHandler::wallpaperNotificationEvent(const WallpaperNotificationParams& params,
                                                             const std::vector<char>& image)
{
    LOL_DEBUG << "[UPModerationProtocolHandler::wallpaperNotificationEvent]";
    if (image.empty())
        return;
    emit sgModerationWallpaperNotification(params, bytes(image));
}

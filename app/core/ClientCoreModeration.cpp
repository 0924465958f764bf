// Moderation and thumbnails: starting and stopping moderation, the moderation window, the view
// model's feed and the PNG images for the local REST interface.
#include "core/ClientCore.h"

#include "connection/BaseUnitConnectionThread.h"
#include "ui/ColorImageProvider.h"
#include "ui/ModerationAppManager.h"

#include <lol/lol.h>
#include <lol/QtStream.h>

#include <QBuffer>
#include <QPixmap>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickWindow>
#include <unifiedprotocol/ModerationTypes.h>

// The moderation view model's requests go to the core; the model itself knows only its Requests.
ModerationAppManager::ModerationAppManager(ClientCore* core, QQmlEngine* engine, QObject* parent)
    : ModerationAppManager(
          Requests{[core](const unifiedprotocol::AddSourceToDisplayParams& p) { core->mpAddSourceToModerationDisplay(p); },
                   [core](const unifiedprotocol::RemoveSourceFromDisplayParams& p) {
                       // These lambdas hold the bare core pointer. mpCreateModeration passes the
                       // core as this model's parent too, so the model is deleted along with the
                       // core.
                       core->mpRemoveSourceFromModerationDisplay(p);
                   },
                   [core](const unifiedprotocol::RegisterSourcesForThumbnailsParams& p) {
                       core->mpRegisterSourcesForThumbnails(p);
                   },
                   [core] { core->mpStopModeration(); }},
          engine, parent)
{
}

// The moderation window's resources live in this static library: bring them in explicitly.
static void initModerationResources()
{
    // The macro declares a function at global scope, so it has to stand in a function outside any
    // namespace and cannot move into one.
    Q_INIT_RESOURCE(moderation);
}

// Makes the QML engine, the view model and the image provider together on first need, either for a
// start of moderation or for a wallpaper that arrives earlier. The engine pointer alone tells
// whether this was done: once it is set, the other two are set as well. No window is loaded here.
void ClientCore::mpCreateModeration()
{
    if (mpModerationEngine)
        return;
    initModerationResources();
    mpModerationEngine = new QQmlApplicationEngine(this);
    mpModerationEngine->addImportPath(QStringLiteral("qrc:/modules/"));
    mpModerationAppManager = new ModerationAppManager(this, mpModerationEngine, this);
    QQmlContext* context = mpModerationEngine->rootContext();
    // The context properties are set before mpOnStartModeration loads the QML, so its bindings
    // find these names when they are first evaluated.
    context->setContextProperty(QStringLiteral("moderationAppManager"), mpModerationAppManager);
    context->setContextProperty(QStringLiteral("displayCount"), QStringLiteral("zero"));
    context->setContextProperty(QStringLiteral("meetingRoomName"), QString());
    mpColorImageProvider = new ColorImageProvider; // the engine owns it
    mpModerationEngine->addImageProvider(QStringLiteral("imageProviderSourceList"), mpColorImageProvider);
    // The model and the core both keep a borrowed pointer, valid only as long as the engine lives;
    // neither may delete it.
    mpModerationAppManager->setImageProvider(mpColorImageProvider);
}

// Only asks the connection for moderation. The window opens later, in mpOnStartModeration, which
// also sets the flag that turns a repeated request away here.
void ClientCore::mpStartModeration()
{
    LOL_INFO << "[ClientCore::mpStartModeration]";
    record(QStringLiteral("mpStartModeration"));
    if (mvModerationStartReply)
        return;
    if (mpConnectionThread)
        mpConnectionThread->mpStartModeration();
}

void ClientCore::mpOnStartModeration()
{
    LOL_DEBUG << "ClientCore::mpOnStartModeration";
    mpCreateModeration();
    // The QML is loaded only while the engine has no root object, so a second start shows the
    // existing window again. A failed load leaves the list empty, which is why it is tested once
    // more before first() is called; the cast gives null if the root is not a window.
    if (mpModerationEngine->rootObjects().isEmpty()) {
        mpModerationEngine->load(QUrl(QStringLiteral("qrc:/qml/moderation.qml")));
        if (!mpModerationEngine->rootObjects().isEmpty())
            mpModerationWindow = qobject_cast<QQuickWindow*>(mpModerationEngine->rootObjects().first());
        if (!mpModerationWindow)
            LOL_ERROR << "[ClientCore::mpOnStartModeration] The moderation window could not be loaded";
    }
    if (mpModerationWindow)
        mpModerationWindow->showFullScreen();
    mvModerationStartReply = true;
    const QString name = mfGetShortMeetingRoomName();
    if (!name.isEmpty())
        mpModerationAppManager->mpSetMeetingRoomName(name);
}

void ClientCore::mpOnStartModerationDeclined(int)
{
    LOL_DEBUG << "ClientCore::mpOnStartModerationDeclined";
}

void ClientCore::mpStopModeration()
{
    LOL_INFO << "[ClientCore::mpStopModeration]";
    record(QStringLiteral("mpStopModeration"));
    // Either flag is enough to go on. Both are cleared before the connection is asked, so a second
    // call, even one made from within the first, returns here and sends no further request.
    if (!mvModerationState && !mvModerationStartReply)
        return;
    mvModerationState = false;
    mvModerationStartReply = false;
    if (mpConnectionThread)
        mpConnectionThread->mpStopModeration();
    mvDisplayInfoList.clear();
}

void ClientCore::mpOnStopModeration()
{
    LOL_DEBUG << "ClientCore::mpOnStopModeration";
    mvModerationState = false;
    mpModerationStarted = false;
    if (mpModerationAppManager) {
        // The window is closed here and not in mpStopModeration, which only clears the state and
        // asks the connection. The engine and the model are kept for the next start.
        mpModerationAppManager->closeWindow(mpModerationWindow);
        mpModerationAppManager->mpReset();
    }
    if (mpModerationEngine) {
        mpModerationEngine->collectGarbage();
        mpModerationEngine->clearComponentCache();
    }
}

void ClientCore::mpOnModeratorExist(bool moderatorExists)
{
    lol::logf(lol::Debug, "[ClientCore::mpOnModeratorExist]mpModerationStarted =%d and mvShouldConnect = %d",
              int(moderatorExists), int(mvShouldConnect));
    // Only the arrival of a moderator is dropped while the core should not connect. News that the
    // moderator has gone passes, so mpModerationStarted can still fall back to false.
    if (!mvShouldConnect && moderatorExists) {
        LOL_DEBUG << "Return without any feedback";
        return;
    }
    mpModerationStarted = moderatorExists;
    // The flag above is stored in either case; while mvModerationState is set, just the event is
    // held back.
    if (mvModerationState)
        return;
    // With a moderator present, ONDISPLAY gives MODERATION_STARTED and NOTONDISPLAY gives
    // MODERATION_ACTIVE. Any other display state, such as REMOVINGFROMDISPLAY, sends no event.
    if (!moderatorExists)
        emit eventNotified(MODERATION_STOPPED);
    else if (mvOnDisplayState == BaseUnitConnection::ONDISPLAY)
        emit eventNotified(MODERATION_STARTED);
    else if (mvOnDisplayState == BaseUnitConnection::NOTONDISPLAY)
        emit eventNotified(MODERATION_ACTIVE);
}

void ClientCore::mpOnSourceNotificationsEvent(const std::vector<unifiedprotocol::SourcesNotificationParams>& sources)
{
    lol::logf(lol::Debug, "ClientCore::mpOnSourceNotificationsEvent  <%d>", int(sources.size()));
    // A list that arrives before the model has been made is dropped, not kept for later.
    if (mpModerationAppManager)
        mpModerationAppManager->mpUpdateSourceList(sources);
}

void ClientCore::mpOnNewThumbnailReceived(const unifiedprotocol::ModerationSendThumbnailParams& params, int,
                                          const QByteArray& image)
{
    LOL_DEBUG << "ClientCore::mpOnNewThumbnailReceived";
    if (!mvModerationState || !mpModerationAppManager)
        return;
    // The window asks the image provider again for images it holds.
    mpModerationEngine->collectGarbage();
    mpModerationEngine->clearComponentCache();
    const QByteArray id = QByteArray::fromStdString(params.moderationSourceID);
    // The first argument of the notifications says where the image is shown: 0 for the source
    // list, 1 and 2 for the two displays. With the source at list index 4 and at position 1 on
    // display one, the image is stored under 4, then (0, 4, 1) and (1, 1, 4) are notified. A
    // source that is on no display gets the first notification only.
    const int c = mpModerationAppManager->findSourceIndex(id);
    if (c >= 0) {
        // Stored before the notification, so that a view reacting to it gets the new image.
        mpColorImageProvider->setThumbnail(image, c);
        mpModerationAppManager->mpNotifyThumbnailReady(0, c, 1);
    }
    const int d = mpModerationAppManager->findSourceIndexOnDisplayOne(id);
    if (d >= 0)
        mpModerationAppManager->mpNotifyThumbnailReady(1, d, c);
    const int e = mpModerationAppManager->findSourceIndexOnDisplayTwo(id);
    if (e >= 0)
        mpModerationAppManager->mpNotifyThumbnailReady(2, e, c);
}

void ClientCore::mpOnModerationWallpaperNotification(const unifiedprotocol::WallpaperNotificationParams&, int,
                                                     const QByteArray& image)
{
    LOL_DEBUG << "ClientCore::mpOnModerationWallpaperNotification";
    // A wallpaper may come before moderation was ever started, so the provider and the model are
    // made here if needed.
    mpCreateModeration();
    // The provider has to hold the new image before the signal makes listeners fetch it.
    mpColorImageProvider->setWallpaper(image);
    emit mpModerationAppManager->signalUpdateWallpaper();
}

void ClientCore::mpAddSourceToModerationDisplay(const unifiedprotocol::AddSourceToDisplayParams& params)
{
    if (mpConnectionThread)
        mpConnectionThread->mpAddSourceToModerationDisplay(params);
}

void ClientCore::mpRemoveSourceFromModerationDisplay(const unifiedprotocol::RemoveSourceFromDisplayParams& params)
{
    if (mpConnectionThread)
        mpConnectionThread->mpRemoveSourceFromModerationDisplay(params);
}

void ClientCore::mpAddSourceToScreen(int source, int screen)
{
    record(QStringLiteral("mpAddSourceToScreen %1 %2").arg(source).arg(screen));
    // The model takes the screen first and the source second, the reverse of this method. Source 2
    // for screen 1 is recorded as "2 1" and passed on as (1, 2). Both are plain integers, so the
    // compiler does not notice a swap.
    if (mpModerationAppManager && mvModerationState)
        mpModerationAppManager->mpAddSourceToScreen(screen, source);
}

void ClientCore::mpRemoveSourceFromScreen(int source, int screen)
{
    record(QStringLiteral("mpRemoveSourceFromScreen %1 %2").arg(source).arg(screen));
    // The arguments change places here as they do when a source is added.
    if (mpModerationAppManager && mvModerationState)
        mpModerationAppManager->mpRemoveSourceFromScreen(screen, source);
}

void ClientCore::mpRegisterSourcesForThumbnails(const unifiedprotocol::RegisterSourcesForThumbnailsParams& params)
{
    // Depends on the connection alone and not on the moderation state; without a connection the
    // request is dropped.
    if (mpConnectionThread)
        mpConnectionThread->mpRegisterSourcesForThumbnails(params);
}

void ClientCore::mpUnRegisterSourcesForThumbnails(const unifiedprotocol::UnregisterSourcesForThumbnailsParams& params)
{
    if (mpConnectionThread)
        mpConnectionThread->mpUnRegisterSourcesForThumbnails(params);
}

std::vector<unsigned char> ClientCore::mfGetThumbnailByIndex(int index)
{
    if (!mpModerationAppManager)
        return {};
    return encodePng(mpModerationAppManager->mfGetThumbnailByIndex(index), "PNG");
}

// The argument is not used: whatever the index, the result is the wallpaper image as PNG. Single
// sources are served by mfGetThumbnailByIndex.
std::vector<unsigned char> ClientCore::mfGetThumbnail(int)
{
    if (!mpModerationAppManager)
        return {};
    return encodePng(QPixmap::fromImage(mpModerationAppManager->mfGetWallpaperImage()), "PNG");
}

// Encodes in memory by letting the pixmap write into a buffer over the byte array; the quality of
// -1 selects Qt's default. A null pixmap writes nothing, so the caller gets an empty vector, the
// same answer as without a model.
std::vector<unsigned char> ClientCore::encodePng(const QPixmap& pixmap, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    pixmap.save(&buffer, format, -1);
    return std::vector<unsigned char>(bytes.begin(), bytes.end());
}

QString ClientCore::mfGetShortMeetingRoomName() const
{
    // A name of up to 30 characters stays whole. One of 31 is cut to its first 30 plus three dots,
    // so the result can be 33 long.
    if (mvMeetingRoomName.size() <= 30)
        return mvMeetingRoomName;
    return QStringLiteral("%1...").arg(mvMeetingRoomName.left(30));
}

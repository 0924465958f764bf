// Displays and notifications: the Base Unit's display reports, refusals, moderation display
// notifications and the laptop's own screens.
#include "core/ClientCore.h"

#include "ui/AnnotationFileHandler.h"
#include "eds/DesktopInterface.h"
#include "ui/ModerationAppManager.h"

#include <lol/lol.h>
#include <lol/QtStream.h>

#include <QDateTime>
#include <QPointer>
#include <QQuickWindow>

#include <exception>

// The annotation file handler of the process, bound to the core: room name and the "downloaded"
// signal come from here; the handler itself knows only its Environment.
AnnotationFileHandler& AnnotationFileHandler::instance(ClientCore* core)
{
    // Turns what the Base Unit reports about its displays into state and signals of the core, and
    // lists the laptop's own screens. Plain reports arrive as a count followed by one entry per
    // display, while a moderation notification replaces the whole list at once and also drives the
    // moderation view. Both fill mvDisplayInfoList, which mpGetDisplayInfo hands out. The
    // annotation file handler is reached through one process-wide instance that follows the core
    // bound last.
    static QPointer<ClientCore> boundCore;
    // A null core leaves the present binding alone, so the handler can be fetched without one. The
    // QPointer becomes null when the bound core is destroyed, and the callbacks below then do
    // nothing or return an empty name.
    if (core && boundCore != core)
        boundCore = core;
    // Built on the first call and kept for the life of the process. The callbacks read the static
    // pointer each time they run, so binding another core takes effect without a new handler.
    static AnnotationFileHandler* handler = new AnnotationFileHandler(Environment{
        [] { return boundCore ? boundCore->mfGetMeetingRoomName() : QString(); },
        [](const QUrl& url) {
            if (boundCore)
                emit boundCore->annotationFileDownloaded(url);
        },
        defaultStorageFolder(), [] { return QDateTime::currentDateTime(); },
        [](const QString& folder) {
            if (boundCore)
                emit boundCore->annotationFileNotSaved(folder);
        }});
    return *handler;
}

void ClientCore::mpIsNotOnDisplay(client::StreamType streamType, Protocol::ErrorCodes errorCode)
{
    // Only a refused content stream leads to a notice for the user, and only for the three codes
    // below. The signal after the switch goes out for each stream type and code.
    if (streamType == client::Content) {
        switch (int(errorCode)) {
        case 3002:
            emit eventNotified(COMPOSITION_FULL);
            break;
        case 3005:
            emit eventNotified(NO_SCREEN_ATTACHED);
            break;
        case 3006:
            emit eventNotified(WIRED_FALLBACK_IN_USE);
            break;
        default:
            break;
        }
    }
    emit sgIsNotOnDisplay(streamType, errorCode);
}

void ClientCore::mpOnScreenRecordingPermissionDenied()
{
    LOL_INFO << "[ClientCore::mpOnScreenRecordingPermissionDenied]";
    emit eventNotified(SCREEN_RECORDING_PERMISSION);
}

void ClientCore::numberOfDisplaysChanged(uint count)
{
    // Has to be known before the display entries arrive, as displayInfoReceived looks for an
    // ultrawide display only when the count is 1.
    _numberOfDisplays = int(count);
    LOL_DEBUG << "[ClientCore::numberOfDisplaysChanged] _numberOfDisplays = " << count;
    if (count == 2)
        emit dualDisplayDetected();
    else
        emit singleDisplayDetected();
}

void ClientCore::displayInfoReceived(const QString& displayID, uint width, uint height)
{
    LOL_DEBUG << "[ClientCore::displayInfoReceived]"
              << " displayID = " << displayID << " width = " << width << " height = " << height;
    DisplayInfo display;
    bool ok = false;
    // An identifier that is not a decimal number becomes 0; the display is still listed with its
    // size.
    display.id = displayID.toInt(&ok, 10);
    if (!ok)
        display.id = 0;
    display.width = int(width);
    display.height = int(height);
    mvDisplayInfoList.append(display);
    if (_numberOfDisplays != 1)
        return;
    // Width 0 gives an infinite (or, with height 0, undefined) aspect: neither compares <= 0.43.
    const double aspect = double(height) / double(width);
    LOL_INFO << "[ClientCore::displayInfoReceived] Ultrawide display checking. Aspect = " << aspect;
    // The aspect is height divided by width: 3440 x 1440 gives about 0.419 and counts as
    // ultrawide, 1920 x 1080 gives 0.5625 and does not.
    if (aspect <= 0.43) {
        mvUltrawideDisplayDetected = true;
        emit ultrawideDisplayDetected();
    }
}

// Works in two passes: the first rebuilds the core's list for all displays, the second passes at
// most two screens to the moderation view. Without a moderation manager the notification is
// dropped and the old list stays.
void ClientCore::mpOnDisplayNotificationEvent(const unifiedprotocol::DisplayNotificationsParams& params)
{
    LOL_DEBUG << "ClientCore::mpOnDisplayNotificationEvent";
    if (!mpModerationAppManager)
        return;
    mvDisplayInfoList.clear();
    int n = 0;
    for (const auto& display : params.displays) {
        DisplayInfo info;
        // Displays are numbered from 1 in the order received, matching the screen numbers used in
        // the second pass; the peer's own display identifier is passed on separately there.
        info.id = ++n;
        info.name = QString::fromStdString(display.name); // REST answers the room's own name of it
        info.positionX = display.positionX;
        info.positionY = display.positionY;
        info.width = display.width;
        info.height = display.height;
        for (const auto& source : display.sources) {
            DisplaySourceLayout layout;
            layout.sourceIndex = mpModerationAppManager->findSourceIndex(QByteArray::fromStdString(source.moderationSourceID));
            layout.positionX = source.positionX;
            layout.positionY = source.positionY;
            layout.width = source.width;
            layout.height = source.height;
            info.sources.append(layout);
        }
        mvDisplayInfoList.append(info);
    }
    const int count = int(params.displays.size());
    // With three or more displays the list above is already updated, but the moderation view keeps
    // its former content and moderation is not started from here.
    if (count > 2)
        return;
    mpModerationAppManager->mpSetScreen(count);
    // Clears the sources of the previous notification before the new ones are filled in, so a
    // source that has been taken off does not linger.
    emit mpModerationAppManager->signalClearSourceOnDisplay();
    if (count == 0) {
        mpModerationAppManager->mpSetDisplayResolution(0, 0, 0);
    } else {
        int screen = 0;
        for (const auto& display : params.displays) {
            ++screen;
            QList<QByteArray> ids;
            QList<QRectF> rectangles;
            for (const auto& source : display.sources) {
                lol::logf(lol::Debug, "ClientCore::mpOnDisplayNotificationEvent  moderationSourceID <%s> screen no <%d>",
                          source.moderationSourceID.c_str(), screen);
                // Both lists grow together: the rectangle at an index belongs to the source at the
                // same index.
                ids.append(QByteArray::fromStdString(source.moderationSourceID));
                rectangles.append(QRectF(source.positionX, source.positionY, source.width, source.height));
            }
            // A negative size from the peer reads as no size.
            const unsigned width = display.width > 0 ? unsigned(display.width) : 0u;
            const unsigned height = display.height > 0 ? unsigned(display.height) : 0u;
            mpModerationAppManager->mpSetDisplayResolution(width, height, screen);
            mpModerationAppManager->mpSetDisplayId(QByteArray::fromStdString(display.displayID), screen);
            LOL_DEBUG << "ClientCore::mpOnDisplayNotificationEvent Display id <" << display.displayID << "> resolution <"
                      << width << " <" << height << "> screen no <" << screen << ">";
            mpModerationAppManager->mpUpdateSourcesOnDisplay(ids, screen);
            if (!rectangles.isEmpty())
                mpModerationAppManager->mpUpdateDisplayLayout(width, height, screen, rectangles);
            // The wallpaper is asked for exactly on the screens that show no source.
            mpModerationAppManager->mpShowWallpaper(screen, display.sources.empty() ? 1 : 0);
        }
    }
    // The first notification marks moderation as running, even one without displays. The window is
    // raised only on this change, so later updates do not push it in front again; the connection
    // clean-up reads the flag to end moderation.
    if (!mvModerationState) {
        mvModerationState = true;
        if (mpModerationWindow) {
            // show() would leave the full screen the start put the window in.
            mpModerationWindow->showFullScreen();
            mpModerationWindow->raise();
        }
    }
}

void ClientCore::mpOnUserMessage(const QString& aMessage, const QString& aID, int aDuration)
{
    LOL_DEBUG << "[ClientCore::mpOnUserMessage] " << aMessage << ", " << aID << " (duration=" << aDuration << ")";
}

void ClientCore::mpOnFileAvailable(QSharedPointer<BaseUnitFileInfo> fileInfo)
{
    AnnotationFileHandler::instance(this).startFileDownload(fileInfo);
}

QList<ClientCore::DisplayInfo> ClientCore::mpGetDisplayInfo() const
{
    LOL_DEBUG << "[ClientCore::mpGetDisplayInfo]";
    return mvDisplayInfoList;
}

QList<ClientCore::DisplayListEntry> ClientCore::mfGetDisplayList() const
{
    QList<DisplayListEntry> entries;
    EDSDesktopConfiguration configuration;
    try {
        configuration = edscommon::desktopinterface::getDesktopConfiguration();
    } catch (const std::exception& error) {
        // If the desktop cannot be queried, the caller gets an empty list and no exception.
        LOL_WARNING << "[ClientCore::mfGetDisplayList] " << error.what();
        return entries;
    }
    // A single screen is preceded by an extra "Extended" entry with id 0 that is not captured. A
    // laptop with one primary screen of id 1 thus yields two entries, 0 "Extended" and 1
    // "Primary".
    if (configuration.screens.size() == 1)
        entries.append(DisplayListEntry{0, false, QStringLiteral("Extended"), QString()});
    for (const EDSScreenInfo& screen : configuration.screens) {
        DisplayListEntry entry;
        entry.id = screen.id;
        entry.captured = screen.id == configuration.capturedId;
        // Primary is tested first, so a virtual screen that is also the primary one is listed as
        // "Primary".
        entry.type = screen.primary         ? QStringLiteral("Primary")
                     : screen.virtualScreen ? QStringLiteral("Virtual Extended")
                                            : QStringLiteral("Extended");
        entries.append(entry);
    }
    return entries;
}

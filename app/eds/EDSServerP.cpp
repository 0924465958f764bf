#include "eds/EDSServerP.h"

#include "codecs/EDSCodec.h"
#include "codecs/EDSH264Codec.h"
#include "codecs/EDSHybridCodec.h"
#include "codecs/EDSTimerTimestampProvider.h"
#include "codecs/EDSTimestampProxy.h"
#include "eds/Desktop.h"
#include "eds/DesktopInterface.h"
#include "eds/EDSImageHelpers.h"
#include "eds/EDSScreenGrabberElement.h"
#include "eds/EDSScreenGrabberImage.h"

#include <QAbstractSocket>
#include <QCoreApplication>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QMutexLocker>
#include <QThread>
#include <QTimer>

#include <lol/QtStream.h>
#include <lol/lol.h>

#include <algorithm>
#include <cmath>

namespace {

const char* kBlackOverlay = "<EDSOverlay margin='30' backgroundColor='#000000'></EDSOverlay>";

qint64 monotonicMs()
{
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return clock.elapsed();
}

QString sixDigits(double v) { return QString::number(v, 'g', 6); }

} // namespace

EDSServerP::EDSServerP(bool aRunsAsService, HandlerFactory aHandlerFactory, GrabbersFactory aGrabbersFactory,
                       Clock aClock)
    : mvClock(aClock ? std::move(aClock) : Clock(monotonicMs)), mvRunsAsService(aRunsAsService)
{
    LOL_DEBUG << "[EDSServerP::EDSServerP] Begin";
    qRegisterMetaType<EDSCursor>("EDSCursor");
    qRegisterMetaType<QAbstractSocket::SocketError>("QAbstractSocket::SocketError");
    qRegisterMetaType<EDSScreenGrabberDataWrapper>("EDSScreenGrabberDataWrapper");
    qRegisterMetaType<EDSExtendedDesktopMode>("EDSExtendedDesktopMode");

    mvOverridingOverlay = QString::fromLatin1(kBlackOverlay);
    mvInputDesktopOverlay = QStringLiteral(
        "<EDSOverlay margin='30' backgroundColor='#000000'><EDSOverlayLabel text='Please install EDS as a service "
        "to view the winlogon desktop' fontSize='20' color='#FFFF00' x='10' y='10' width='100%' "
        "horizontalAlign='center' verticalAlign='center'/></EDSOverlay>");
    mvDesktop = edscommon::desktopinterface::createDesktop();

    mvAdaptFrameRateTimer = new QTimer(this);
    mvAdaptFrameRateTimer->setInterval(1000);
    connect(mvAdaptFrameRateTimer, &QTimer::timeout, this, &EDSServerP::mpOnAdaptFrameRate);
    mvStatisticsStart = now();
    mvScreenCaptureTimer = new QTimer(this);
    mvScreenCaptureTimer->setInterval(1000);
    connect(mvScreenCaptureTimer, &QTimer::timeout, this, &EDSServerP::mpOnUpdateScreenCaptureTimer);
    mvScreenCaptureTimer->start();

    const EDSDesktopConfiguration config = edscommon::desktopinterface::getDesktopConfiguration();
    int width = 0, height = 0;
    if (config.capturedScreen) {
        width = config.capturedScreen->geometry.width();
        height = config.capturedScreen->geometry.height();
    } else {
        LOL_ERROR << "Problem with desktop config, no screen geometry info for active display path --- fallback";
        const QRect primary = edscommon::desktopinterface::getPrimaryScreenGeometry();
        width = primary.width();
        height = primary.height();
    }
    LOL_DEBUG << "Initial primary screen geometry: " << width << "x" << height;
    {
        QMutexLocker lock(&mvLock);
        mvCaptureWidth = width;
        mvCaptureHeight = height;
    }
    mvCaptureFullScreen = true;
    emit sgCaptureRegionChanged(0, 0, width, height);

    mvTimestampProvider = new EDSTimerTimestampProvider();
    mvTimestampProxy = new EDSTimestampProxy(mvTimestampProvider);

    mvHandler = aHandlerFactory ? aHandlerFactory(this) : new EDSServerSideConnectionHandler(this);
    mvGrabbers = aGrabbersFactory ? aGrabbersFactory(this, mvTimestampProxy)
                                  : EDSServerGrabbers::createDefault(this, mvTimestampProxy);

    mpSetEncoderType(EDSCodecTypeHybrid);
    mpSetCapturingEngineType(EDSCapturingEngineTypeTolviAdvanced);

    if (mvHandler) {
        connect(mvHandler, &EDSServerSideConnectionHandler::sgConnectionAdded, this, &EDSServerP::sgConnectionAdded);
        connect(mvHandler, &EDSServerSideConnectionHandler::sgConnectionRemoved, this,
                &EDSServerP::sgConnectionRemoved);
        connect(mvHandler, &EDSServerSideConnectionHandler::sgConnectionAdded, this, &EDSServerP::mpOnConnectionAdded);
        connect(mvHandler, &EDSServerSideConnectionHandler::sgConnectionRemoved, this,
                &EDSServerP::mpOnConnectionRemoved);
        connect(mvHandler, &EDSServerSideConnectionHandler::sgBandwidthMeasurementDone, this,
                &EDSServerP::sgBandwidthMeasurementDone);
        connect(mvHandler, &EDSServerSideConnectionHandler::sgRemoteSessionIDChanged, this,
                &EDSServerP::sgRemoteSessionIDChanged);
        connect(mvHandler, &EDSServerSideConnectionHandler::sgTargetResolutionChanged, this,
                &EDSServerP::mpOnTargetResolutionChanged);
        connect(mvHandler, &EDSServerSideConnectionHandler::sgNativeResolutionChanged, this,
                &EDSServerP::mpOnNativeResolutionChanged);
    }

    mvScaledResolutionTimer = new QTimer(this);
    mvScaledResolutionTimer->setSingleShot(true);
    mvScaledResolutionTimer->setInterval(0);
    connect(mvScaledResolutionTimer, &QTimer::timeout, this, &EDSServerP::mpOnUpdateScaledResolutionTimeout);
    mvScaledResolutionTimer->start();
    LOL_DEBUG << "[EDSServerP::EDSServerP] End";
}

EDSServerP::~EDSServerP()
{
    LOL_DEBUG << "[EDSServerP::~EDSServerP]";
    mvGrabbers->controlStop();
    LOL_DEBUG << "[EDSServerP::~EDSServerP] Suspending threads.";
    mpSuspendGrabbers();
    LOL_DEBUG << "[EDSServerP::~EDSServerP] Process event loop.";
    const auto flags = QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers;
    QCoreApplication::processEvents(flags, 100);
    LOL_DEBUG << "[EDSServerP::~EDSServerP] Delete connection handler.";
    delete mvHandler;
    mvHandler = nullptr;
    LOL_DEBUG << "[EDSServerP::~EDSServerP] Process event loops.";
    QCoreApplication::processEvents(flags, 100);
    if (mvControlAllowed)
        mvGrabbers->controlSetInputBlocked(false);
    // The grabbers read the codec and the desktop while they run: they go first.
    LOL_DEBUG << "[EDSServerP::~EDSServerP] Delete screen grabber thread.";
    delete mvGrabbers;
    mvGrabbers = nullptr;
    delete mvCodec;
    mvCodec = nullptr;
    mvDesktop.reset();
    mvTimestampProxy->setTimestampProvider(nullptr);
    if (mvOwnsTimestampProvider)
        delete mvTimestampProvider;
    delete mvTimestampProxy;
}

// ---- lifecycle and grabber control ----

bool EDSServerP::mpStartServer()
{
    if (!mvHandler)
        return false;
    LOL_DEBUG << "Server about to be started.";
    const bool ok = mvHandler->mpStart();
    LOL_DEBUG << (ok ? "Server started successfully." : "Server not started successfully.");
    return ok;
}

void EDSServerP::mpStopServer()
{
    if (!mvHandler)
        return;
    LOL_DEBUG << "Server about to be stopped.";
    mvHandler->mpStop();
    LOL_DEBUG << "Server stopped.";
}

void EDSServerP::mpSetConnectionClient(EDSConnectionClient* apClient)
{
    if (!mvHandler)
        return;
    mvHandler->mpSetConnectionClient(apClient, false);
}

void EDSServerP::mpSetOutgoingConnections(const QList<QPair<QString, QString>>& aTargets)
{
    if (!mvHandler)
        return;
    auto& entries = mvHandler->mfOutgoingEntries();
    QList<EDSServerSideConnectionHandler::OutgoingEntry> kept;
    for (const auto& pair : aTargets) {
        auto it = std::find_if(entries.begin(), entries.end(), [&](const auto& e) {
            return e.mvTarget == pair.first && e.mvIdentifier == pair.second;
        });
        if (it != entries.end()) {
            kept.append(*it);
            entries.erase(it);
            continue;
        }
        EDSServerSideConnectionHandler::OutgoingEntry entry;
        entry.mvTarget = pair.first;
        entry.mvIdentifier = pair.second;
        entry.mvTimer = new QTimer(mvHandler);
        entry.mvTimer->setSingleShot(true);
        // A coarse timer may fire 5 % early: receivers are promised 3000 ms between attempts.
        entry.mvTimer->setTimerType(Qt::PreciseTimer);
        connect(entry.mvTimer, &QTimer::timeout, mvHandler,
                &EDSServerSideConnectionHandler::mpOnOutgoingConnectionTimerTimeout);
        if (mvHandler->mfIsStarted())
            entry.mvTimer->start(0);
        kept.append(entry);
    }
    // What is left was not asked for any more.
    const auto dropped = entries;
    entries = kept;
    for (const auto& e : dropped) {
        if (e.mvSession)
            mvHandler->mpRemoveConnection(e.mvSession);
        delete e.mvTimer;
    }
}

QList<QPair<QString, QString>> EDSServerP::mpGetOutgoingConnections() const
{
    QList<QPair<QString, QString>> out;
    if (mvHandler)
        for (const auto& e : mvHandler->mfOutgoingEntries())
            out.append(qMakePair(e.mvTarget, e.mvIdentifier));
    return out;
}

void EDSServerP::mpAddIncomingConnection(QObject* apConnection, const QString& aDescriptor)
{
    if (mvHandler)
        mvHandler->mpMatchSessionID(apConnection, aDescriptor);
}

void EDSServerP::mpSetPaused(bool aPaused)
{
    if (aPaused == mvPaused)
        return;
    mvPaused = aPaused;
    mpUpdateState();
    // Nothing was grabbed while paused and a receiver that came meanwhile holds no picture yet:
    // the stream goes on with a key frame of the screen as it is now (the grabber, resuming,
    // takes the whole screen again).
    if (!aPaused)
        mpRequestKeyFrame();
}

void EDSServerP::mpSetOffersVideo(bool aOn)
{
    if (aOn == mvOffersVideo)
        return;
    mvOffersVideo = aOn;
    mpUpdateState();
    mpSendSettingsToAllClients();
}

void EDSServerP::mpSetOffersAudio(bool aOn)
{
    if (aOn == mvOffersAudio)
        return;
    mvOffersAudio = aOn;
    mpUpdateState();
    mpSendSettingsToAllClients();
}

void EDSServerP::mpSetMouseGrabberEnabled(bool aOn)
{
    mpSuspendGrabbers();
    mvMouseGrabberEnabled = aOn;
    mpUpdateState();
}

void EDSServerP::mpSetCapturingEngineType(EDSCapturingEngineType aType)
{
    if (aType == mvCapturingEngineType.load())
        return;
    mpSuspendGrabbers();
    mvCapturingEngineType = aType;
    mpUpdateState();
}

void EDSServerP::mpBackupComposition() { mvGrabbers->screenRequestCompositionBackup(); }

void EDSServerP::mpUpdateState()
{
    if (!mvHandler)
        return;
    if (mvHandler->mpHasConnectedClient()) {
        if (mvBlanking)
            mpBlockLocalInput();
        else
            mpUnblockLocalInput();
        if (mvOffersVideo && mvHandler->mpHasClientRequestingVideo()) {
            if (!mvPreviewRequests.isEmpty())
                mvGrabbers->screenRequestPreview();
            if (mvPaused)
                mvGrabbers->screenPause();
            else
                mvGrabbers->screenResume();
            mvGrabbers->screenStart(false);
        } else {
            mvGrabbers->screenStop();
        }
        if (mvOffersAudio && mvHandler->mpHasClientRequestingAudio())
            mvGrabbers->audioStartRecording();
        else
            mvGrabbers->audioStopRecording();
        if (mvMouseGrabberEnabled && !mvOverridden && !mvPaused)
            mvGrabbers->mouseStart();
        else
            mvGrabbers->mouseStop();
        if (mvControlAllowed)
            mvGrabbers->controlStart();
        else
            mvGrabbers->controlStop();
        mvAdaptFrameRateTimer->start();
    } else {
        if (mvBlanking && mvBlankingPolicy == EDSBlankingPolicyAlwaysBlank)
            mpBlockLocalInput();
        else
            mpUnblockLocalInput();
        mpSuspendGrabbers();
        if (!mvPreviewRequests.isEmpty())
            mvGrabbers->screenStart(true);
        mvGrabbers->controlStop();
        mvAdaptFrameRateTimer->stop();
    }
}

void EDSServerP::mpSuspendGrabbers()
{
    mvGrabbers->mouseStop();
    mvGrabbers->screenStop();
    mvGrabbers->audioStopRecording();
    mvMeasuredFrameRates.clear();
}

void EDSServerP::mpRefreshClients()
{
    mvGrabbers->screenRequestRefresh();
    mvGrabbers->mouseSendPosition();
    mpRequestAudioHeaders();
}

void EDSServerP::mpBlockLocalInput()
{
    if (mvControlAllowed)
        mvGrabbers->controlSetInputBlocked(true);
}

void EDSServerP::mpUnblockLocalInput()
{
    if (mvControlAllowed)
        mvGrabbers->controlSetInputBlocked(false);
}

int EDSServerP::mpGetNumberOfConnections() const
{
    return mvHandler ? mvHandler->mpGetNumberOfActiveConnections() : 0;
}

QStringList EDSServerP::mpGetRemoteSessionIDs() const
{
    QStringList ids;
    if (mvHandler)
        for (auto* s : mvHandler->mfGetSessions())
            ids << s->mfGetRemoteSessionID();
    return ids;
}

void EDSServerP::mpOnConnectionAdded(QString)
{
    mpUpdateState();
    mpRefreshClients();
    const int active = mpGetNumberOfConnections();
    if (active == 1)
        mpResetFrameRate();
    emit sgNumberOfConnectionsChanged(active);
}

void EDSServerP::mpOnConnectionRemoved(QString)
{
    mpUpdateState();
    emit sgNumberOfConnectionsChanged(mpGetNumberOfConnections());
}

void EDSServerP::mpOnMouseChanged(int aX, int aY, const EDSCursor& acCursor)
{
    if (!mvHandler)
        return;
    for (auto* s : mvHandler->mfGetSessions())
        if (s->mfGetState() == EDSConnectionStateConnected)
            s->mpSendMouse(aX, aY, acCursor);
}

void EDSServerP::mpOnResetMouseCursors()
{
    if (!mvHandler)
        return;
    for (auto* s : mvHandler->mfGetSessions())
        s->mpSendResetMouseCursors();
}

bool EDSServerP::event(QEvent* apEvent)
{
    if (apEvent->type() == EDSCommandEvent::kType) {
        const QString command = static_cast<EDSCommandEvent*>(apEvent)->command();
        if (command == QLatin1String("restartGrabberThreads")) {
            LOL_DEBUG << "Restarting grabber threads for new input desktop.";
            mpSuspendGrabbers();
            mpUpdateState();
        } else if (command == QLatin1String("restartKeyboardMouseControlThread")) {
            LOL_DEBUG << "Restarting keyboard mouse control thread for new input desktop.";
            mvGrabbers->controlStop();
            if (mvControlAllowed)
                mvGrabbers->controlStart();
        } else if (command == QLatin1String("sendAudioHeaders")) {
            mpRequestAudioHeaders();
        }
    } else if (apEvent->type() == EDSServerSideMessageEvent::kType) {
        auto* e = static_cast<EDSServerSideMessageEvent*>(apEvent);
        emit sgMessageReceivedFromClient(e->mvSessionID, e->mvMessage);
    } else if (apEvent->type() == EDSPreviewCapturedEvent::kType && !mvPreviewRequests.isEmpty()) {
        auto* e = static_cast<EDSPreviewCapturedEvent*>(apEvent);
        const QImage captured = e->image() ? e->image()->toQImage().copy() : QImage();
        const qint64 at = now();
        while (!mvPreviewRequests.isEmpty()) {
            const PreviewRequest r = mvPreviewRequests.first();
            mpDeliverPreview({r.mvWidth, r.mvHeight, captured, scalePreviewImage(captured, r.mvWidth, r.mvHeight), at});
        }
    }
    return EDSGrabberHost::event(apEvent);
}

// ---- capture region and stream resolution ----

void EDSServerP::mpSetCaptureFullScreen(bool aOn)
{
    if (aOn == mvCaptureFullScreen)
        return;
    if (aOn)
        LOL_DEBUG << "Capture full screen activated.";
    mvCaptureFullScreen = aOn;
}

void EDSServerP::mpSetCapturePosition(int aX, int aY)
{
    mpSetCaptureFullScreen(false);
    int w, h;
    {
        QMutexLocker lock(&mvLock);
        mvCaptureX = aX;
        mvCaptureY = aY;
        w = mvCaptureWidth;
        h = mvCaptureHeight;
    }
    LOL_DEBUG << "Position set to " << aX << "x" << aY << ".";
    mpRestartScaledResolutionTimer();
    emit sgCaptureRegionChanged(aX, aY, w, h);
}

void EDSServerP::mpStoreCaptureSize(int aWidth, int aHeight)
{
    int x, y;
    {
        QMutexLocker lock(&mvLock);
        mvCaptureWidth = aWidth;
        mvCaptureHeight = aHeight;
        x = mvCaptureX;
        y = mvCaptureY;
    }
    LOL_DEBUG << "Size set to " << aWidth << "x" << aHeight << ".";
    mpRestartScaledResolutionTimer();
    emit sgCaptureRegionChanged(x, y, aWidth, aHeight);
}

void EDSServerP::mpSetCaptureSize(int aWidth, int aHeight)
{
    mpSetCaptureFullScreen(false);
    mpStoreCaptureSize(aWidth, aHeight);
}

void EDSServerP::mpSetCaptureRegion(int aX, int aY, int aWidth, int aHeight)
{
    {
        QMutexLocker lock(&mvLock);
        mvCaptureX = aX;
        mvCaptureY = aY;
        mvCaptureWidth = aWidth;
        mvCaptureHeight = aHeight;
    }
    mpRestartScaledResolutionTimer();
    emit sgCaptureRegionChanged(aX, aY, aWidth, aHeight);
}

void EDSServerP::mpGetCaptureRegion(int& aX, int& aY, int& aWidth, int& aHeight) const
{
    QMutexLocker lock(&mvLock);
    aX = mvCaptureX;
    aY = mvCaptureY;
    aWidth = mvCaptureWidth;
    aHeight = mvCaptureHeight;
}

void EDSServerP::mpGetCaptureOffset(int& aX, int& aY) const
{
    QMutexLocker lock(&mvLock);
    aX = mvCaptureX;
    aY = mvCaptureY;
}

void EDSServerP::mpGetCaptureSize(int& aWidth, int& aHeight) const
{
    QMutexLocker lock(&mvLock);
    aWidth = mvCaptureWidth;
    aHeight = mvCaptureHeight;
}

int EDSServerP::mpGetRotation() const
{
    QMutexLocker lock(&mvLock);
    return mvRotation;
}

QSize EDSServerP::mpGetStreamResolution() const
{
    QMutexLocker lock(&mvLock);
    return mvScaledResolution;
}

QRect EDSServerP::mfGetCaptureRect(int* rotation) const
{
    QMutexLocker lock(&mvLock);
    if (rotation)
        *rotation = mvRotation;
    return QRect(mvCaptureX, mvCaptureY, mvCaptureWidth, mvCaptureHeight);
}

void EDSServerP::mpSetCaptureAlphaBlendingEnabled(bool aOn)
{
    LOL_DEBUG << (aOn ? "Capture Alpha-blending is turned on." : "Capture Alpha-blending is turned off.");
    mvGrabbers->screenSetCaptureAlphaBlending(aOn);
}

bool EDSServerP::mpIsCaptureAlphaBlendingEnabled() const { return mvGrabbers->screenIsCaptureAlphaBlending(); }

void EDSServerP::mpSetMaximumResolution(int aWidth, int aHeight)
{
    if (QSize(aWidth, aHeight) == mvMaximumResolution)
        return;
    mvMaximumResolution = QSize(aWidth, aHeight);
    mpRestartScaledResolutionTimer();
}

void EDSServerP::mpSetSenderSideScalingEnabled(bool aOn)
{
    if (aOn == mvSenderSideScaling)
        return;
    mvSenderSideScaling = aOn;
    mpRestartScaledResolutionTimer();
}

void EDSServerP::mpRestartScaledResolutionTimer() { mvScaledResolutionTimer->start(); }

bool EDSServerP::mfIsScaledResolutionPending() const { return mvScaledResolutionTimer->isActive(); }

bool EDSServerP::mfConfigurationDiffers(const EDSDesktopConfiguration& c) const
{
    const EDSDesktopConfiguration& s = mvStoredConfig;
    return c.capturedId != s.capturedId || c.extendedDesktopSupport != s.extendedDesktopSupport ||
           c.totalDesktopCount != s.totalDesktopCount || c.physicalScreenCount != s.physicalScreenCount ||
           c.virtualScreenCount != s.virtualScreenCount || c.captureMode != s.captureMode ||
           c.screens != s.screens || c.inTransition != s.inTransition || c.validConfig != s.validConfig;
}

void EDSServerP::mpOnUpdateScreenCaptureTimer()
{
    const EDSDesktopConfiguration config = edscommon::desktopinterface::getDesktopConfiguration();
    if (!mfConfigurationDiffers(config))
        return;
    if (!mvGrabbers || config.inTransition || !config.validConfig)
        return;
    const EDSScreenInfo* match = nullptr;
    for (const EDSScreenInfo& screen : config.screens)
        if (screen.id == config.capturedId)
            match = &screen;
    // Without the captured screen there is no rectangle to capture (its size would be 0 x 0, and the
    // stream scaling divides by it): leave everything as it is and look again on the next tick.
    if (!match) {
        if (!mvMissingScreenLogged)
            LOL_ERROR << "The captured screen " << config.capturedId
                      << " is not in the desktop configuration; the capture region is kept.";
        mvMissingScreenLogged = true;
        return;
    }
    mvMissingScreenLogged = false;
    const QRect g = match->geometry;
    const int rotation = match->rotation / 90;
    mpSuspendGrabbers();
    {
        QMutexLocker lock(&mvLock);
        mvCaptureX = g.left();
        mvCaptureY = g.top();
        mvCaptureWidth = g.width();
        mvCaptureHeight = g.height();
        mvRotation = rotation;
    }
    mvGrabbers->screenSetScreenID(config.capturedId);
    mvGrabbers->screenSetScreenRect(g.left(), g.top(), g.right(), g.bottom());
    mvGrabbers->screenSetRotation(rotation);
    if (mvCaptureFullScreen)
        mpStoreCaptureSize(g.width(), g.height());
    mpUpdateState();
    mpRestartScaledResolutionTimer();
    mvStoredConfig = config;
    edscommon::desktopinterface::logDesktopConfiguration();
    emit sgCapturedScreenLost(static_cast<EDSExtendedDesktopMode>(config.captureMode));
}

void EDSServerP::mpOnNativeResolutionChanged()
{
    if (!mvHandler)
        return;
    const QSize size = mvHandler->mpGetMaximumNativeResolution();
    if (size == mvNativeResolution)
        return;
    mvNativeResolution = size;
    LOL_DEBUG << QStringLiteral("New native resolution received: %1x%2").arg(size.width()).arg(size.height());
    emit sgNativeResolutionChanged(size);
}

void EDSServerP::mpOnTargetResolutionChanged()
{
    if (!mvHandler)
        return;
    const QSize size = mvHandler->mpGetMaximumTargetResolution();
    if (size == mvTargetResolution)
        return;
    mvTargetResolution = size;
    LOL_DEBUG << QStringLiteral("New target resolution received: %1x%2").arg(size.width()).arg(size.height());
    emit sgTargetResolutionChanged(size);
    mpRestartScaledResolutionTimer();
}

void EDSServerP::mpOnUpdateScaledResolutionTimeout()
{
    int captureW, captureH;
    mpGetCaptureSize(captureW, captureH);
    LOL_DEBUG << "Scaling -> Current resolutions:";
    LOL_DEBUG << QStringLiteral("\t Maximum: %1x%2").arg(mvMaximumResolution.width()).arg(mvMaximumResolution.height());
    LOL_DEBUG << QStringLiteral("\t BaseUnit: %1x%2").arg(mvNativeResolution.width()).arg(mvNativeResolution.height());
    LOL_DEBUG << QStringLiteral("\t Target: %1x%2").arg(mvTargetResolution.width()).arg(mvTargetResolution.height());
    LOL_DEBUG << QStringLiteral("\t Local: %1x%2").arg(captureW).arg(captureH);

    if (mvTargetResolution.width() == 0 || mvTargetResolution.height() == 0)
        mvTargetResolution = QSize(-1, -1);
    double takenW = captureW, takenH = captureH;
    if (mvSenderSideScaling && captureW > 0 && captureH > 0) {
        const bool targetKnown = mvTargetResolution.width() >= 0 && mvTargetResolution.height() >= 0;
        const bool maximumKnown = mvMaximumResolution.width() >= 0 && mvMaximumResolution.height() >= 0;
        QSize box(captureW, captureH);
        if (targetKnown && maximumKnown)
            box = QSize(std::min(mvTargetResolution.width(), mvMaximumResolution.width()),
                        std::min(mvTargetResolution.height(), mvMaximumResolution.height()));
        else if (targetKnown)
            box = mvTargetResolution;
        else if (maximumKnown)
            box = mvMaximumResolution;
        const QRectF r = fitRectKeepingAspectRatio(captureW, captureH, 0, 0, box.width(), box.height());
        const float factor = static_cast<float>(r.width()) / static_cast<float>(captureW);
        if (factor > 0.8f) {
            LOL_DEBUG << QStringLiteral("No sender side scaling is done because scale factor %1 is bigger than %2.")
                             .arg(sixDigits(factor))
                             .arg(sixDigits(0.8));
        } else if (r.width() == box.width()) {
            // The fit works with a single-precision aspect and truncates, which makes 1920x1080 into
            // a 1280x720 box 1280x719: the free side is taken from the exact ratio instead.
            takenW = box.width();
            takenH = static_cast<double>(captureH) * box.width() / captureW;
        } else {
            takenW = static_cast<double>(captureW) * box.height() / captureH;
            takenH = box.height();
        }
    }
    const int width = static_cast<int>(std::ceil(takenW - 1e-9));
    const int height = static_cast<int>(std::ceil(takenH - 1e-9));
    const int padX = static_cast<int>(roundUpToMultiple(static_cast<uint32_t>(std::max(width, 0)), 16)) - width;
    const int padY = static_cast<int>(roundUpToMultiple(static_cast<uint32_t>(std::max(height, 0)), 2)) - height;
    if (QSize(width, height) == mpGetStreamResolution() && QSize(padX, padY) == mvPadding) {
        mpUpdateMouseTransformation();
        return;
    }
    {
        QMutexLocker lock(&mvLock);
        mvScaledResolution = QSize(width, height);
    }
    mvPadding = QSize(padX, padY);
    LOL_DEBUG << QStringLiteral("New scaled resolution is %1x%2. New padding is %3x%4.")
                     .arg(width)
                     .arg(height)
                     .arg(padX)
                     .arg(padY);
    mvGrabbers->screenSetTargetResolution(width, height, padX, padY);
    mpUpdateMouseTransformation();
    mpSendSettingsToAllClients();
}

void EDSServerP::mpUpdateMouseTransformation()
{
    int x, y, w, h;
    mpGetCaptureRegion(x, y, w, h);
    const QSize scaled = mpGetStreamResolution();
    float sx = 1.0f, sy = 1.0f;
    if (scaled.width() >= 0 && scaled.height() >= 0) {
        if (w != 0)
            sx = static_cast<float>(scaled.width()) / static_cast<float>(w);
        if (h != 0)
            sy = static_cast<float>(scaled.height()) / static_cast<float>(h);
    }
    mvGrabbers->mouseSetTransformation(x, y, sx, sy);
}

// ---- encoding and frame rate ----

void EDSServerP::mpSetEncoderType(EDSCodecType aType)
{
    if (aType == mvEncoderType.load())
        return;
    mpSuspendGrabbers();
    delete mvCodec;
    mvCodec = nullptr;
    mvEncoderType = aType;
    if (aType == EDSCodecTypeHybrid) {
        LOL_DEBUG << "EDS Encoding is running.";
        mvCodec = new EDSHybridCodec();
    } else if (aType == EDSCodecTypeH264) {
        mvCodec = new EDSH264Codec();
    }
    mpApplyCodecSettings();
    if (mvHandler)
        mvHandler->mpSendEncoderTypeToAllClients(aType);
    mpUpdateState();
}

void EDSServerP::mpApplyCodecSettings()
{
    if (!mvCodec || mvEncoderType != EDSCodecTypeHybrid)
        return;
    auto* hybrid = static_cast<EDSHybridCodec*>(mvCodec);
    hybrid->setMultiThreaded(mvMultiprocessor);
    hybrid->setCompressionEnabled(mvCompressed);
    hybrid->setModeAndBlockSize(0, 96);
}

void EDSServerP::mpSetMultiprocessorEnabled(bool aOn)
{
    if (aOn == mvMultiprocessor)
        return;
    mvMultiprocessor = aOn;
    if (aOn) {
        LOL_DEBUG << "Multiprocessor is enabled.";
        LOL_DEBUG << QStringLiteral("Ideal number of threads: %1").arg(QThread::idealThreadCount());
    } else {
        LOL_DEBUG << "Multiprocessor is disabled.";
    }
    mpApplyCodecSettings();
}

void EDSServerP::mpSetDataConnectionCompressed(bool aOn)
{
    if (aOn == mvCompressed)
        return;
    mvCompressed = aOn;
    mpApplyCodecSettings();
}

void EDSServerP::mpSetDataConnectionEncrypted(bool aOn) { mvEncrypted = aOn; }

void EDSServerP::mpSetImageQuality(int aQuality)
{
    if (!mvHandler)
        return;
    if (mvCodec && mvEncoderType == EDSCodecTypeHybrid) {
        mpSuspendGrabbers();
        static_cast<EDSHybridCodec*>(mvCodec)->setImageQuality(aQuality);
        mpUpdateState();
    }
    mpSendSettingsToAllClients();
    mvHandler->mpSendMessageToAllClients(
        tr("<Velto><Notify><Action command='setImageQuality'/><Result value='%1'/></Notify></Velto>").arg(aQuality));
}

int EDSServerP::mpGetImageQuality() const
{
    if (mvCodec && mvEncoderType == EDSCodecTypeHybrid)
        return static_cast<EDSHybridCodec*>(mvCodec)->imageQuality();
    return 0;
}

void EDSServerP::mpSetVideoJPEGQuality(int aQuality)
{
    if (aQuality == mvVideoJPEGQuality)
        return;
    mvVideoJPEGQuality = aQuality;
    if (mvCodec && mvEncoderType == EDSCodecTypeHybrid)
        static_cast<EDSHybridCodec*>(mvCodec)->setVideoJPEGQuality(aQuality);
}

void EDSServerP::mpSetEncodingStatisticsLog(EDSEncoderSettings aSettings)
{
    if (!mvCodec)
        return;
    const uint16_t flags = static_cast<uint16_t>((aSettings.mvShowStatistics ? 1 : 0) | (aSettings.mvOpenCL ? 0x100 : 0));
    if (flags == mvCodec->encoderFlags())
        return;
    mpSuspendGrabbers();
    mvCodec->setEncoderFlags(flags);
    if (mvHandler)
        mvHandler->mpSendShowStatisticsToAllClients(aSettings.mvShowStatistics, aSettings.mvOpenCL);
    mpUpdateState();
}

void EDSServerP::mpBitrateChangeRequest(float aBitrate)
{
    if (mvCodec)
        mvCodec->setBitrate(aBitrate);
}

void EDSServerP::mpRequestKeyFrame()
{
    if (mvCodec)
        mvCodec->requestReset();
}

void EDSServerP::mpSetAVSyncTestEnabled(bool aOn)
{
    if (aOn == mvAVSyncTest)
        return;
    mvAVSyncTest = aOn;
    mvGrabbers->screenSetAVSyncTest(aOn);
}

void EDSServerP::mpSetTimestampProvider(EDSTimestampProvider* apProvider)
{
    EDSTimestampProvider* old = mvTimestampProvider;
    mvTimestampProxy->setTimestampProvider(apProvider);
    mvTimestampProvider = apProvider;
    if (mvOwnsTimestampProvider && old != apProvider)
        delete old;
    mvOwnsTimestampProvider = false;
}

void EDSServerP::mpSetMaximumFrameRate(float aRate)
{
    if (aRate == mvMaximumFrameRate.load() || !mvHandler)
        return;
    const float stored = aRate <= 0.0f ? 1.0f : aRate;
    mvMaximumFrameRate = stored;
    mpResetFrameRate();
    mpSendSettingsToAllClients();
    // The receivers are told the rate that is in force.
    mvHandler->mpSendMessageToAllClients(
        tr("<Velto><Notify><Action command='setMaximumFrameRate'/><Result value='%1'/></Notify></Velto>")
            .arg(sixDigits(stored)));
}

void EDSServerP::mpResetFrameRate()
{
    mvCurrentFrameRate = mvMaximumFrameRate.load();
    mvMeasuredFrameRates.clear();
}

void EDSServerP::mpSetFrameRateControlEnabled(bool aOn)
{
    if (aOn == mvFrameRateControl)
        return;
    mvFrameRateControl = aOn;
    LOL_DEBUG << (aOn ? "Frame rate control has been turned on." : "Frame rate control has been turned off.");
}

void EDSServerP::mpSetMaximumCPULoad(unsigned aPercent)
{
    if (aPercent == mvMaximumCPULoad.load())
        return;
    const unsigned p = std::min(aPercent, 100u);
    mvMaximumCPULoad = p;
    mvMaximumCPULoadFraction = static_cast<float>(p) * 0.01f;
    mpSuspendGrabbers();
    mpUpdateState();
}

void EDSServerP::mpOnVideoDataAvailable(EDSScreenGrabberDataWrapper aData)
{
    if (!mvOffersVideo)
        return;
    auto* frame = dynamic_cast<EDSScreenGrabberData*>(aData.data());
    if (!frame || frame->mvCodecType != mvEncoderType.load())
        return;
    mvFrameSizes.append({now(), frame->mvEncodedOutput.size()});
    ++mvFramesSinceAdaptation;
    if (mvHandler)
        mvHandler->mpSendVideoData(aData);
}

void EDSServerP::mpOnActualFrameRateInfoAvailable(float aActualFrameRate)
{
    mvMeasuredFrameRates.append(aActualFrameRate);
    const int limit = std::min(static_cast<int>(std::ceil(mvCurrentFrameRate.load())), 20);
    if (mvMeasuredFrameRates.size() > limit)
        mvMeasuredFrameRates.removeFirst();
}

void EDSServerP::mpOnAudioDataAvailable(QByteArray aAudioData)
{
    if (mvHandler && mvOffersAudio)
        mvHandler->mpSendAudioData(aAudioData);
}

void EDSServerP::mpOnAdaptFrameRate()
{
    if (!mvHandler)
        return;
    const float clientRate = mvHandler->mpGetLowestClientFrameRate();
    const float maximum = mvMaximumFrameRate.load();
    float channelRate = maximum;
    const qint64 t = now();
    mvFrameSizes.erase(std::remove_if(mvFrameSizes.begin(), mvFrameSizes.end(),
                                      [t](const FrameSize& f) { return t - f.mvAt > 2000; }),
                       mvFrameSizes.end());
    qint64 sum = 0;
    int smallest = 1000000, largest = 0;
    for (const FrameSize& f : mvFrameSizes) {
        sum += f.mvBytes;
        smallest = std::min(smallest, f.mvBytes);
        largest = std::max(largest, f.mvBytes);
    }
    const int count = mvFrameSizes.size();
    const int average = count ? static_cast<int>(static_cast<float>(sum) / static_cast<float>(count)) : 0;
    if (mvFramesSinceAdaptation > 0 && mvChannelBandwidth != 0 && average != 0)
        channelRate = static_cast<float>(mvChannelBandwidth) / static_cast<float>(average);
    const float current = std::max(1.0f, std::min({clientRate, maximum, channelRate}));
    mvCurrentFrameRate = current;
    if (t - mvStatisticsStart > 10000) {
        LOL_DEBUG << QStringLiteral("Average frame size: %1. Min: %2. Max: %3.").arg(average).arg(smallest).arg(largest);
        LOL_DEBUG << QStringLiteral("Framerate client %1 channel %2 total %3")
                         .arg(sixDigits(clientRate))
                         .arg(sixDigits(channelRate))
                         .arg(sixDigits(current));
        mvStatisticsStart = t;
    }
    mvFramesSinceAdaptation = 0;
}

// ---- previews ----

QImage EDSServerP::scalePreviewImage(const QImage& aImage, int aWidth, int aHeight)
{
    if (aImage.isNull())
        return QImage();
    return aImage.scaled(2 * aWidth, 2 * aHeight, Qt::KeepAspectRatio, Qt::FastTransformation)
        .scaled(aWidth, aHeight, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

void EDSServerP::mpRequestPreview(int aWidth, int aHeight, uint aID, int aMaxAgeMs)
{
    const qint64 t = now();
    if (!mvPreviewCache.isEmpty() && t - mvPreviewCache.last().mvAt < aMaxAgeMs) {
        const PreviewEntry newest = mvPreviewCache.last();
        if (newest.mvWidth == aWidth && newest.mvHeight == aHeight) {
            emit sgPreviewCalculated(aID, newest.mvScaled);
        } else {
            PreviewEntry entry{aWidth, aHeight, newest.mvCaptured, scalePreviewImage(newest.mvCaptured, aWidth, aHeight),
                               newest.mvAt};
            mpDeliverPreview(entry);
            emit sgPreviewCalculated(aID, entry.mvScaled);
        }
        return;
    }
    mvPreviewRequests.append({aWidth, aHeight, aID, t, aMaxAgeMs});
    mpUpdateState();
}

void EDSServerP::mpDeliverPreview(const PreviewEntry& aEntry)
{
    if (mvPreviewCache.size() > 4)
        mvPreviewCache.removeFirst();
    mvPreviewCache.append(aEntry);
    for (int i = 0; i < mvPreviewRequests.size();) {
        if (mvPreviewRequests[i].mvWidth == aEntry.mvWidth && mvPreviewRequests[i].mvHeight == aEntry.mvHeight) {
            emit sgPreviewCalculated(mvPreviewRequests[i].mvID, aEntry.mvScaled);
            mvPreviewRequests.remove(i);
        } else {
            ++i;
        }
    }
}

// ---- audio ----

bool EDSServerP::mpSetRecordingDevice(const QString& aName)
{
    if (aName == mvRecordingDevice)
        return true;
    mvRecordingDevice = aName;
    const bool ok = mvGrabbers->audioOpenDevice(aName);
    return ok;
}

QList<EDSAudioFormat> EDSServerP::mpGetSupportedAudioFormats() const { return mvGrabbers->audioSupportedFormats(); }
bool EDSServerP::mpIsValidRecordingDevice() const { return mvGrabbers->audioIsDeviceOpen(); }
EDSAudioCodec EDSServerP::mpGetAudioCodec() const { return static_cast<EDSAudioCodec>(mvGrabbers->audioCodec()); }
void EDSServerP::mpSetAudioCodec(EDSAudioCodec aCodec) { mvGrabbers->audioSetCodec(aCodec); }
void EDSServerP::mpGetAudioFormat(int& aSampleRate, uchar& aChannels, uchar& aBits) const
{
    mvGrabbers->audioFormat(aSampleRate, aChannels, aBits);
}
bool EDSServerP::mpSetAudioFormat(int aSampleRate, uchar aChannels, uchar aBits)
{
    return mvGrabbers->audioSetFormat(aSampleRate, aChannels, aBits);
}
void EDSServerP::mpRequestAudioHeaders() { mvGrabbers->audioRequestHeaders(); }

// ---- receiver-facing settings ----

void EDSServerP::mpSetBlankingPolicy(EDSBlankingPolicy aPolicy)
{
    if (aPolicy == mvBlankingPolicy)
        return;
    mvBlankingPolicy = aPolicy;
    if (aPolicy == EDSBlankingPolicyAlwaysBlank || aPolicy == EDSBlankingPolicyAlwaysBlankWhenScraping)
        mvBlanking = true;
    else if (aPolicy == EDSBlankingPolicyNeverBlank)
        mvBlanking = false;
    mpUpdateState();
    mpSendSettingsToAllClients();
}

void EDSServerP::mpSetKeyboardMouseControlAllowed(bool aOn)
{
    if (aOn == mvControlAllowed.load())
        return;
    mvControlAllowed = aOn;
    LOL_DEBUG << (aOn ? "Keyboard mouse control is allowed from now on." : "Keyboard mouse control is no longer allowed.");
    mpUpdateState();
    mpSendSettingsToAllClients();
}

void EDSServerP::mpSendSettingsToAllClients()
{
    if (!mvHandler)
        return;
    for (auto* s : mvHandler->mfGetSessions())
        s->mpSendSettings();
}

void EDSServerP::mpSetPassword(const QString& aPassword)
{
    if (!mvHandler)
        return;
    mpStopServer();
    mvHandler->mpSetPassword(aPassword);
}

QString EDSServerP::mpGetPassword() const { return mvHandler ? mvHandler->mpGetPassword() : QString(); }

void EDSServerP::mpSetConnectionPermissions(const QMap<QString, EDSConnectionPermissions>& aMap)
{
    if (mvHandler)
        mvHandler->mpSetConnectionPermissions(aMap);
}

QMap<QString, EDSConnectionPermissions> EDSServerP::mpGetConnectionPermissions() const
{
    return mvHandler ? mvHandler->mpGetConnectionPermissions() : QMap<QString, EDSConnectionPermissions>();
}

void EDSServerP::mpSetConnectionPermissionsEnabled(bool aOn)
{
    if (!mvHandler || aOn == mvHandler->mpIsConnectionPermissionsEnabled())
        return;
    mvHandler->mpSetPermissionsActive(aOn);
}

bool EDSServerP::mpIsConnectionPermissionsEnabled() const
{
    return mvHandler && mvHandler->mpIsConnectionPermissionsEnabled();
}

bool EDSServerP::mpSendMessageToClient(const QString& aSessionID, const QString& aMessage)
{
    if (!mvHandler)
        return false;
    for (auto* s : mvHandler->mfGetSessions())
        if (s->mpIsConnected() && s->mfGetSessionID() == aSessionID)
            return s->mpSendUserMessage(aMessage);
    return false;
}

bool EDSServerP::mpSendMessageToAllClients(const QString& aMessage)
{
    if (!mvHandler)
        return false;
    bool all = true;
    for (auto* s : mvHandler->mfGetSessions())
        if (s->mpIsConnected())
            all = s->mpSendUserMessage(aMessage) && all;
    return all;
}

void EDSServerP::mpSetOverlay(const QString& aOverlay)
{
    if (aOverlay == mvTopOverlay)
        return;
    mvTopOverlay = aOverlay;
    LOL_DEBUG << "The following overlay is drawn on top of the captured contents:" << aOverlay << ".";
    mvGrabbers->screenSetOnTopOverlay(aOverlay);
}

void EDSServerP::mpSetInputDesktopOverlay(const QString& aOverlay)
{
    if (aOverlay == mvInputDesktopOverlay)
        return;
    mvInputDesktopOverlay = aOverlay;
    LOL_DEBUG << "The message to be shown when the input desktop cannot be scraped is defined by following overlay:"
              << aOverlay;
    mvGrabbers->screenSetInputDesktopMessage(aOverlay);
}

bool EDSServerP::mpOverrideCaptureContents(const QString& aOverlay)
{
    mvOverridden = true;
    QDomDocument doc;
    const bool parsed = doc.setContent(aOverlay);
    if (parsed) {
        mvOverridingOverlay = aOverlay;
        LOL_DEBUG << QStringLiteral("Capture contents are overridden by following overlay:\n%1.").arg(aOverlay);
    } else {
        mvOverridingOverlay = QString::fromLatin1(kBlackOverlay);
        LOL_DEBUG << "Capture contents are overridden but overlay that was specified is not valid.";
    }
    mpUpdateState();
    mvGrabbers->screenSetOverrideOverlay(aOverlay);
    mpSendSettingsToAllClients();
    return parsed;
}

void EDSServerP::mpStopOverridingCaptureContents()
{
    mvOverridden = false;
    LOL_DEBUG << "Capture contents are no longer overridden.";
    mpUpdateState();
    mvGrabbers->screenClearOverrideOverlay();
    mpSendSettingsToAllClients();
}

bool EDSServerP::mpIsCaptureContentsOverridden(QString& aOverlay) const
{
    aOverlay = mvOverridingOverlay;
    return mvOverridden.load();
}

// ---- remote input (admin connection threads) ----

void EDSServerP::mpHandleKeyEvent(int aKeyCode, int aModifiers, const QString& aText, bool aPressed)
{
    if (!mvControlAllowed || mvOverridden)
        return;
    {
        QMutexLocker lock(&mvLock);
        mvLastInput = now();
    }
    mvGrabbers->controlSendKeyEvent(aKeyCode, aModifiers, aText, aPressed);
}

void EDSServerP::mpHandleMouseEvent(bool aLeft, bool aMiddle, bool aRight, int aX, int aY, int aWheelDelta)
{
    if (!mvControlAllowed || mvOverridden)
        return;
    {
        QMutexLocker lock(&mvLock);
        if (aX < mvCaptureX || aX > mvCaptureX + mvCaptureWidth || aY < mvCaptureY || aY > mvCaptureY + mvCaptureHeight)
            return;
        // The far edge counts as inside; its pixel belongs to the neighbour screen, so the point goes
        // to the last pixel of the captured one.
        if (mvCaptureWidth > 0)
            aX = std::min(aX, mvCaptureX + mvCaptureWidth - 1);
        if (mvCaptureHeight > 0)
            aY = std::min(aY, mvCaptureY + mvCaptureHeight - 1);
        mvLastInput = now();
    }
    const EDSDesktopConfiguration config = edscommon::desktopinterface::getDesktopConfiguration();
    if (!config.capturedScreen)
        return;
    // Desktop coordinates: the control injects that root pixel.
    mvGrabbers->controlSendMouseEvent(aLeft, aMiddle, aRight, aX, aY, aWheelDelta,
                                      config.capturedScreen->geometry.width(), config.capturedScreen->geometry.height());
}

void EDSServerP::mpHandleKeyCombination(const QString& aName)
{
    if (!mvControlAllowed || mvOverridden)
        return;
    // Receivers are told these are unavailable unless the server can produce them; a request for
    // one anyway is refused.
    static const QStringList secure = {QStringLiteral("ctrlAltDel"), QStringLiteral("doubleCtrlAltDel"),
                                       QStringLiteral("winLock")};
    if (secure.contains(aName) && !mpIsCtrlAltDeleteAvailable())
        return;
    {
        QMutexLocker lock(&mvLock);
        mvLastInput = now();
    }
    mvGrabbers->controlSimulateKeyCombination(aName);
}

void EDSServerP::mpLockDesktop()
{
    if (!mvControlAllowed || !mpIsCtrlAltDeleteAvailable() || mvOverridden)
        return;
    mvGrabbers->controlSimulateKeyCombination(QStringLiteral("winLock"));
}

qint64 EDSServerP::mpGetTimeSinceLastInput() const
{
    QMutexLocker lock(&mvLock);
    return mvLastInput < 0 ? -1 : now() - mvLastInput;
}

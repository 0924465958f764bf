// The sharing commands of the user-interface controller and its reaction to the application state.
#include "ui/UIController.h"

#include "settings/AboutInfo.h"
#include "settings/ApplicationSettings.h"
#include "core/IClientCore.h"
#include "core/ClientStatus.h"
#include "settings/FeatureSettings.h"
#include "content_source/ShareWindowList.h"
#include "content_source/SourceDescriptor.h"
#include "content_source/picker/ContentSourceController.h"
#include "content_source/picker/PPTMonitor.h"
#include "discovery/BaseunitListModel.h"
#include "ui/ConnectionErrorText.h"
#include "ui/ShareStatus.h"
#include "ui/UIPeripheralInfoViewHandler.h"

#include <lol/QtStream.h>
#include <lol/lol.h>
#include <meetingia/UCMonitor.h>
#include <platform_utils/WindowsHelpers.h>
#include <screen/screen.h>
#include <screencast/ScreenCast.h>
#include <screencast/ScreenCastEvents.h>

#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QScreen>
#include <QWindow>

namespace {
void noCore() { qCritical("mpClientCore is a nullptr"); }
} // namespace

void UIController::connectByName(const QString& nameBaseunit)
{
    LOL_INFO << "[UIController::connectByName] baseunit = " << nameBaseunit;
    if (!m_clientCore)
        return noCore();
    if (m_clientCore->mfGetConnectionMethod() == IClientCore::BUTTON)
        return;
    m_shareStatus->setTypedRoom(nameBaseunit.trimmed());
    m_clientCore->mpConnectToBaseUnitOverNetwork(nameBaseunit.trimmed());
}

QString UIController::connectionErrorText(const QString& error) const
{
    if (m_shareStatus && ConnectionErrorText::classify(error) == ConnectionErrorText::Failure::ConnectionLost)
        return m_shareStatus->connectionLostText(); // names the share it ended
    return ConnectionErrorText::text(error);
}

void UIController::disconnect()
{
    qDebug("[UIController::disconnect]");
    if (!m_clientCore)
        return noCore();
    m_clientCore->mpSafeDisconnectFromBaseUnit();
    m_clientCore->mpSetBaseUnitAddress(QString(), 0);
    m_clientCore->mpResumeDiscovery();
}

void UIController::startToShare(bool bShowMeOnly)
{
    LOL_DEBUG << "[UIController::startToShare] bShowMeOnly = " << (bShowMeOnly ? 1 : 0);
    if (!m_clientCore)
        return noCore();
    if (!bShowMeOnly && m_currentSourceKind != 2)
        setContentSource(1, QString());
    // Before the share is asked for: the core's thread may open the desktop's dialog at once.
    tellDesktopOurWindow();
    m_clientCore->mpAddToDisplay(bShowMeOnly);
}

void UIController::startContentShare(bool bShowMeOnly, const QString& sourceType, const QString& sourceID)
{
    LOL_DEBUG << "[UIController::startContentShare] bShowMeOnly = " << bShowMeOnly << ", sourceID = " << sourceID;
    if (!m_clientCore) {
        LOL_ERROR << "mpClientCore is a nullptr";
        return;
    }
    if (!switchContentShare(sourceType, sourceID))
        return; // gone: nothing is asked of the room
    tellDesktopOurWindow(); // before the desktop's dialog can open (as in startToShare)
    m_clientCore->mpAddToDisplay(bShowMeOnly);
    m_hostFlowHandler.checkAndRetryStartingContentShareIfFailed(bShowMeOnly, sourceType, sourceID);
}

void UIController::onShareAsked()
{
    m_hostFlowShare = m_hostFlowAsking;
    // ShareStatus heard it first (it was connected to the core before the controller): what the
    // window says of the share already waits for the room's answer.
    tellDesktopOurWindow();
    watchFirstWindowFrame();
}

void UIController::tellDesktopOurWindow()
{
    if (!platform::screen::capturesThroughPortal())
        return;
    // The desktop's dialog belongs to the window the person works in: an X11 window (through
    // XWayland) is named by its id; a window not shown (in the tray) or of another kind names none.
    QString parent;
    if (QGuiApplication::platformName() == QLatin1String("xcb") && m_engine) {
        for (QObject* root : m_engine->rootObjects()) {
            const QWindow* window = qobject_cast<QWindow*>(root);
            if (window && window->handle() && window->isVisible()) {
                parent = platform::screencast::ScreenCast::x11ParentWindow(window->winId());
                break;
            }
        }
    }
    if (parent != m_dialogParent) {
        m_dialogParent = parent;
        LOL_INFO << "[UIController::tellDesktopOurWindow] the desktop's dialog belongs to "
                 << (parent.isEmpty() ? QStringLiteral("no window (none shown)") : parent);
    }
    platform::screencast::ScreenCast::setParentWindow(parent);
}

bool UIController::sourceStillThere(const QString& sourceType, const QString& sourceID) const
{
    // (A screen named by no id, or 0, is the primary one: always there.)
    const bool there = (sourceType != QLatin1String("Window") && sourceType != QLatin1String("Desktop"))
                       || (sourceType == QLatin1String("Desktop") && sourceID.toLongLong() <= 0)
                       || m_environment.sourceThere(sourceType, sourceID);
    if (!there)
        LOL_WARNING << "[UIController::switchContentShare] " << sourceType << " " << sourceID
                    << " is gone: nothing is asked for it";
    return there;
}

void UIController::tellGoneChoice(const QString& sourceType, const QString& sourceID)
{
    // Whatever the desktop says of it now: the person saw it marked gone.
    const bool hidden = sourceType == QLatin1String("Window") && m_environment.sourceThere(sourceType, sourceID);
    LOL_WARNING << "[UIController::tellGoneChoice] " << sourceType << " " << sourceID
                << (hidden ? " was hidden" : " went") << " while the picker showed it: its tile is marked gone, "
                << "nothing is asked for it";
    if (hidden)
        emit sourceHidden(sourceType);
    else
        emit sourceClosed(sourceType);
}

bool UIController::switchContentShare(const QString& sourceType, const QString& sourceID)
{
    if (!m_clientCore) {
        LOL_ERROR << "mpClientCore is a nullptr";
        return false;
    }
    if (!sourceStillThere(sourceType, sourceID)) {
        emit sourceClosed(sourceType);
        return false;
    }
    // A share going shows this source from now on: the meeting's share where the meeting asked for
    // it, else the person's (or another road's), which the meeting's stop leaves alone.
    if (m_shareStatus->shareGoing() && m_hostFlowShare != m_hostFlowAsking) {
        LOL_INFO << "[UIController::switchContentShare] the share going now shows "
                 << (m_hostFlowAsking ? "the meeting's window" : "what the meeting did not ask for");
        m_hostFlowShare = m_hostFlowAsking;
    }
    if (sourceType == QLatin1String("Window")) {
        const qint64 handle = sourceID.toLongLong();
        // In front, so that it is seen whole, but the keyboard stays with the client: the user goes
        // on with its buttons (Stop, Pause, another source) without reaching for the mouse.
        platform_utils::raiseWindow(platform_utils::WindowHandle(handle), true);
        setContentSource(2, QString::number(handle));
        if (m_featureSettings && m_featureSettings->useNewUI())
            m_contentSourceController->setSharingSourceId(handle);
    } else if (sourceType == QLatin1String("Desktop")) {
        setContentSource(1, sourceID);
        m_contentSourceController->setSharingSourceId(0);
    }
    return true;
}

void UIController::connectScreenCast()
{
    // Emitted on the capture thread: delivered here queued.
    connect(platform::screencast::ScreenCastEvents::instance(), &platform::screencast::ScreenCastEvents::started, this,
            [this](const QString& kind, const QString& name) {
                if (kind == m_castSourceKind && name == m_castSourceName)
                    return;
                m_castSourceKind = kind;
                m_castSourceName = name;
                emit sharedSourceChanged();
            });
    connect(platform::screencast::ScreenCastEvents::instance(), &platform::screencast::ScreenCastEvents::dialogWaiting,
            this, [this](bool waiting) {
                if (waiting == m_desktopDialogWaiting)
                    return;
                m_desktopDialogWaiting = waiting;
                emit desktopDialogWaitingChanged();
            });
    // Read when told (a later askAgain may have come before an earlier start's news).
    const auto readChoice = [this] {
        using platform::screencast::ScreenCast;
        const platform::screencast::CastChoice kept = ScreenCast::keptChoice();
        m_shareStatus->setKeptChoice(kept.kept() ? kept.kind : QString(), kept.name);
        m_shareStatus->setChoiceAsked(ScreenCast::choiceAsked(), ScreenCast::newChoiceAsked());
    };
    // Queued also when told on this thread (shareGoes, from ShareStatus's own change).
    connect(platform::screencast::ScreenCastEvents::instance(), &platform::screencast::ScreenCastEvents::choiceAsked,
            m_shareStatus, readChoice, Qt::QueuedConnection);
    connect(platform::screencast::ScreenCastEvents::instance(), &platform::screencast::ScreenCastEvents::screensOnly,
            this, [this] {
                if (m_desktopSharesScreensOnly)
                    return;
                m_desktopSharesScreensOnly = true;
                emit desktopSharesScreensOnlyChanged();
            });
    // The running cast's service stopped answering, or answers again: every place reads it from
    // ShareStatus.
    connect(platform::screencast::ScreenCastEvents::instance(), &platform::screencast::ScreenCastEvents::serviceSilent,
            this, [this](const QString& program) { m_shareStatus->setDesktopServiceSilent(program); });
    connect(platform::screencast::ScreenCastEvents::instance(),
            &platform::screencast::ScreenCastEvents::unansweredAnswers, this,
            [this] { m_shareStatus->setDesktopServiceAnswersAgain(); });
    if (!platform::screen::capturesThroughPortal())
        return;
    readChoice();
    // A share's captures come and go (a reconnect, the passcode asked again, the desktop's screens
    // changing): its cast lives as long as the share, which goes on with its own source.
    connect(m_shareStatus, &ShareStatus::changed, this,
            [this] { platform::screencast::ScreenCast::shareGoes(m_shareStatus->shareGoing()); });
}

bool UIController::capturesThroughDesktop() const { return platform::screen::capturesThroughPortal(); }

bool UIController::chooseThroughDesktop()
{
    if (!platform::screen::capturesThroughPortal())
        return false;
    // Greyed out for the person (a share starting, its dialog waiting): nothing for any road either.
    // A new choice now would open a second dialog after the first one's answer, the first cast unseen.
    if (!m_shareStatus->canChoose()) {
        m_shareStatus->notePressWhileGreyed(QStringLiteral("Choose"));
        return true;
    }
    LOL_INFO << "[UIController::chooseThroughDesktop] the desktop's dialog chooses the screen or window";
    if (m_shareStatus->choiceSwitches())
        m_hostFlowShare = false; // what the person chooses replaces what the meeting asked for
    tellDesktopOurWindow();
    platform::screencast::ScreenCast::askAgain();
    if (m_clientCore && m_shareStatus->canShare())
        startToShare(false);
    return true;
}

void UIController::withdrawChoice()
{
    if (platform::screen::capturesThroughPortal())
        platform::screencast::ScreenCast::withdrawNewChoice();
}

void UIController::stopSharing()
{
    LOL_DEBUG << "[UIController::stopSharing]";
    // A window stopped before its first picture is not given up afterwards; what the room said of
    // an earlier share is no longer the news.
    m_shareStatus->personStopped();
    m_firstFrameTimer.stop();
    m_contentSourceController->setSharingSourceId(0);
    if (!m_clientCore)
        return noCore();
    m_ucLinked = false;
    if (m_hostFlowSecondContent) {
        // The meeting's window beside the share goes first: the room takes the whole picture back.
        m_hostFlowSecondContent = false;
        m_clientCore->onUcStopMeeting(QString());
    }
    m_clientCore->mpRemoveFromDisplay();
    m_hostFlowHandler.stopRetryContentShare();
}

void UIController::pauseSharing()
{
    if (m_clientCore)
        m_clientCore->mpPauseSharing(true);
    watchFirstWindowFrame(); // no pictures come while paused: nothing to watch for
}

void UIController::resumeSharing()
{
    if (m_clientCore)
        m_clientCore->mpPauseSharing(false);
    watchFirstWindowFrame();
}

void UIController::replyForAuthenticationPasscode(const QString& passcode)
{
    LOL_INFO << "[UIController::replyForAuthenticationPasscode]";
    m_shareStatus->setPasscodeAsked(false); // answered: the connection goes on
    if (!m_clientCore)
        return noCore();
    m_clientCore->mpSetPasscodeForConnection(passcode);
}

void UIController::replyForWiFiSwitch(const QString& baseunitSSID, bool isAcceptSwitch)
{
    if (!m_clientCore)
        return noCore();
    if (!isAcceptSwitch) {
        m_clientCore->mpSafeDisconnectFromBaseUnit();
        return;
    }
    LOL_DEBUG << "[UIController::replyForWiFiSwitch] baseunit BSSID = " << baseunitSSID;
    BaseunitListModel::ItemPtr item;
    if (m_baseunitListModel) {
        item = m_baseunitListModel->findByName(baseunitSSID);
        if (!item)
            item = m_baseunitListModel->findBySsid(baseunitSSID);
    }
    if (!item) {
        LOL_CRITICAL << "[UIController::replyForWiFiSwitch] Can not find baseunit by BSSID: " << baseunitSSID;
        return;
    }
    m_clientCore->mpDirectConnectToBaseunitWiFi(item->ssid, QString());
}

void UIController::connectBackToOrginalWifi(const QString& ssid, const QString& password)
{
    LOL_DEBUG << "[UIController::connectBackToOrginalWifi] SSID = " << ssid;
    if (!m_clientCore)
        return noCore();
    m_clientCore->mpConnectBackToOriginalWiFi(ssid, password);
}

void UIController::startUpdatingBaseunitList()
{
    if (!m_clientCore)
        return;
    m_clientCore->mpResumeDiscovery();
    m_clientCore->mpStartScan();
}

void UIController::stopUpdatingBaseunitList()
{
    if (m_clientCore)
        m_clientCore->mpSuspendDiscovery();
}

void UIController::updateContentSourceList(bool updateDesktopOnly)
{
    if (!m_featureSettings || !m_featureSettings->useNewUI()) {
        m_contentSourceController->updateWindowList(6);
        // The compact picker shows a single screen from the desktop list: the combined list
        // leaves it out, and without it there is no way back to the screen while a window is shared.
        m_contentSourceController->updateDesktopList();
        return;
    }
    if (!updateDesktopOnly && !m_contentSourceController->updateContentSourceList(0))
        return;
    m_contentSourceController->updateDesktopList();
}

void UIController::refreshContentSourceList(bool holdRows)
{
    if (!m_featureSettings || !m_featureSettings->useNewUI())
        m_contentSourceController->refreshWindowList(6, holdRows);
    else
        m_contentSourceController->refreshContentSourceList(0, holdRows);
    m_contentSourceController->refreshDesktopList(holdRows);
}

void UIController::clearAllThumbnails() { m_contentSourceController->clearAllThumbnails(); }

QString UIController::getBaseUnitProductName()
{
    return m_clientCore && m_clientCore->mfIsConnected() ? m_clientCore->mfGetAboutInfo().getBaseUnitProductName()
                                                          : QString();
}

QVariantMap UIController::getAboutInfo()
{
    QVariantMap about;
    if (m_clientCore) {
        about = m_clientCore->mfGetAboutInfo().toVariantMap();
        about.insert(QStringLiteral("clientVersion"), m_clientCore->mfGetClientVersion());
        about.insert(QStringLiteral("meetingRoomName"), m_clientCore->mfGetMeetingRoomName());
        // The build date ("Mmm d yyyy") in the user's language.
        const QDate built = QLocale::c().toDate(about.value(QStringLiteral("clientBuildDate")).toString().simplified(),
                                                QStringLiteral("MMM d yyyy"));
        if (built.isValid())
            about.insert(QStringLiteral("clientBuildDate"), QLocale().toString(built, QLocale::LongFormat));
    }
    return about;
}

void UIController::showPasscodeUI(int pinType, int pinLength)
{
    if (!m_clientCore || m_clientCore->mfGetConnectionMethod() != IClientCore::NETWORK)
        return;
    LOL_INFO << "[UIController::showPasscodeUI] pinType=" << pinType << ", pinLength=" << pinLength;
    if (pinLength == 0 || pinLength == 4) {
        m_shareStatus->setPasscodeAsked(true);
        emit sgShowNumPasscodeUI(pinLength);
        return;
    }
    LOL_ERROR << "[UIController::showPasscodeUI] The pincode with ALPHANUMERIC type is not supported";
    // Nobody could ever answer: the user is told now and the attempt ends here, instead of the
    // connect watchdog ending it a minute later as if the Base Unit could not be reached. Queued:
    // the core is still inside the signal that asked.
    emit sgPasscodeNotSupported();
    QMetaObject::invokeMethod(this, [this] { disconnect(); }, Qt::QueuedConnection);
}

QString UIController::sharedSourceId() const
{
    // Share without a chosen screen hands the capture no id: it takes the primary screen.
    if (m_currentSourceKind != 2 && m_currentSourceId.isEmpty())
        return m_environment.defaultScreenId();
    return m_currentSourceId;
}

void UIController::setContentSource(int kind, const QString& id)
{
    QByteArray description;
    QString windowName;
    if (kind == 1) {
        description = QJsonDocument(QJsonObject{{QStringLiteral("sourceType"), QStringLiteral("Desktop")},
                                                {QStringLiteral("sourceID"), id}})
                          .toJson(QJsonDocument::Compact);
    } else if (kind == 2) {
        const int64_t handle = id.toLongLong();
        std::unique_ptr<content_source::ShareWindowInfo> info = content_source::createShareWindowInfo(handle);
        description = info ? content_source::makeWindowSourceJson(*info) : content_source::makeWindowSourceJson(handle);
        if (info)
            windowName = QString::fromStdString(info->name);
        if (m_pptMonitor && client::PPTMonitor::isPowerPointWindow(handle))
            m_pptMonitor->start();
    } else {
        description = content_source::makeInitSourceJson();
    }
    if (m_clientCore)
        m_clientCore->mpSetContentSource(QString::fromUtf8(description));
    const int newKind = kind == 1 || kind == 2 ? kind : 0;
    const QString newId = newKind == 0 ? QString() : id;
    if (newKind == m_currentSourceKind && newId == m_currentSourceId && windowName == m_currentWindowName)
        return;
    if (newKind != m_currentSourceKind || newId != m_currentSourceId) {
        m_previousSourceKind = m_currentSourceKind;
        m_previousSourceId = m_currentSourceId;
    }
    const bool newSource = newKind != m_currentSourceKind || newId != m_currentSourceId;
    m_currentSourceKind = newKind;
    m_currentSourceId = newId;
    m_currentWindowName = windowName;
    m_minimizedTold = false;
    if (newSource) {
        m_windowFrameSeen = false;
        m_firstFrameTimer.stop(); // a new window is given the whole time
        watchFirstWindowFrame();
    }
    emit sharedSourceChanged();
}

int UIController::sharedThing() const
{
    if (sharingAWindow())
        return SharedWindow;
    return m_clientCore && m_clientCore->mfIsExtendedDesktopShared() ? SharedExtendedDesktop : SharedScreen;
}

void UIController::onWindowRetitled(qint64 window)
{
    if (m_currentSourceKind != 2 || QString::number(window) != m_currentSourceId)
        return;
    const std::unique_ptr<content_source::ShareWindowInfo> info = content_source::createShareWindowInfo(window);
    const QString name = info ? QString::fromStdString(info->name) : QString();
    if (name.isEmpty() || name == m_currentWindowName)
        return;
    LOL_INFO << "[UIController::onWindowRetitled] the shared window " << window << " has a new title";
    m_currentWindowName = name;
    emit sharedSourceChanged();
}

void UIController::watchFirstWindowFrame()
{
    const int state = m_clientCore ? m_clientCore->mfGetAppState() : IClientCore::INACTIVE;
    // A share that is asked for reaches "sharing" only once a frame has gone out: a window that
    // never gives one would wait there without end, so it is watched from the request on.
    const bool sharing = state == IClientCore::SHARING || (state == IClientCore::READYTOSHARE && m_shareStatus->shareAsked());
    if (sharing && !m_clientCore->mfIsSharingPaused() && m_currentSourceKind == 2 && !m_windowFrameSeen) {
        if (!m_firstFrameTimer.isActive()) // counted from the pick, not from the share's progress
            m_firstFrameTimer.start();
    } else {
        m_firstFrameTimer.stop();
    }
}

void UIController::takeBackWindow(const QString& sourceType, QString id)
{
    // Only the window chosen last is taken back: an older failure changed nothing still shown.
    if (m_currentSourceKind == 2 && sourceType == QLatin1String("Window") && id == m_currentSourceId) {
        const int state = m_clientCore ? m_clientCore->mfGetAppState() : IClientCore::INACTIVE;
        const int kind = m_previousSourceKind;
        const QString previous = m_previousSourceId;
        if (kind == 0 && (state == IClientCore::READYTOSHARE || state == IClientCore::SHARING)) {
            // Nothing chosen before: the share asked for this window is taken back, so that the
            // Base Unit keeps nothing of it and Share starts afresh.
            stopSharing();
        }
        setContentSource(kind, previous);
        // The source before was shown already: it is not watched again (a window given up must
        // not lead back to itself).
        m_windowFrameSeen = true;
        m_firstFrameTimer.stop();
        m_previousSourceKind = kind;
        m_previousSourceId = previous;
        m_contentSourceController->setSharingSourceId(kind == 2 ? previous.toLongLong() : 0);
    }
    emit sourceNotCapturable(sourceType, id);
}

void UIController::onContentSourceEvent(const QString& event)
{
    const QJsonObject object = QJsonDocument::fromJson(event.toUtf8()).object();
    const QString type = object.value(QStringLiteral("type")).toString();
    if (type == QLatin1String("onFrameUpdated")) {
        const QJsonObject param = object.value(QStringLiteral("param")).toObject();
        const QString result = param.value(QStringLiteral("result")).toString();
        if (result == QLatin1String("OK"))
            m_minimizedTold = false;
        // The first picture of the chosen window ends its watch; a frame of the source before it
        // (still on its way) does not. Frames that name no source or result count.
        const qint64 frameId = param.value(QStringLiteral("id")).toVariant().toLongLong();
        if ((result.isEmpty() || result == QLatin1String("OK")) &&
            (frameId == 0 || QString::number(frameId) == m_currentSourceId)) {
            m_windowFrameSeen = true;
            m_firstFrameTimer.stop();
        }
        return;
    }
    if (!m_clientCore)
        return;
    const int state = m_clientCore->mfGetAppState();
    if (type == QLatin1String("onSourceNotCapturable")) {
        const QString sourceType = object.value(QStringLiteral("SourceType")).toString();
        const QString sourceId = object.value(QStringLiteral("SourceID")).toVariant().toString();
        LOL_WARNING << "[UIController::onContentSourceEvent] " << sourceType << " " << sourceId
                    << " cannot be captured";
        takeBackWindow(sourceType, sourceId);
    } else if (type == QLatin1String("onSourceLost")) {
        // A source that cannot be captured (or whose desktop dialog was cancelled) is told also when
        // the share has not reached "sharing" yet: the person reads why nothing is shown.
        const int reason = object.value(QStringLiteral("Reason")).toInt();
        // A share asked for and not shown yet (the desktop's dialog comes while the room already has
        // the request, from this window or another road such as the REST interface) is taken back as
        // a shown one is: the room hears that nothing is shared, the capture stops with it, and the
        // next Share starts afresh (with the desktop's dialog).
        const int onDisplay = m_clientCore->mfGetOnDisplayState();
        const bool shareGoing =
            state == IClientCore::SHARING || m_shareStatus->shareAsked() || onDisplay == 1 || onDisplay == 2;
        if (!shareGoing && reason == 0)
            return;
        // A window chosen in the desktop's dialog is the controller's screen share (kind 1): its close
        // is told as the window's end (reason 6).
        const int kind = reason == 6 ? 2 : m_currentSourceKind;
        LOL_WARNING << "[UIController::onContentSourceEvent] the shared source is "
                    << (reason == 0   ? "gone"
                        : reason == 2 ? "not chosen (dialog cancelled)"
                        : reason == 3 ? "ended by the desktop"
                        : reason == 4 ? "not captured: the desktop's screen-sharing service did not answer"
                        : reason == 5 ? "not chosen: the desktop's dialog was not answered in time"
                        : reason == 6 ? "gone (the shared window was closed)"
                                      : "not capturable")
                    << (shareGoing ? "; sharing stops" : "");
        if (shareGoing)
            stopSharing();
        if (reason == 4)
            m_shareStatus->setDesktopServiceUnanswered(); // the card says it until the next share
        else if (shareGoing)
            m_shareStatus->setCaptureLost(reason, kind == 2); // so does it say why the share ended
        if (reason == 0 || reason == 6)
            emit sharedSourceLost(kind);
        else
            emit shareCaptureFailed(reason);
    } else if (type == QLatin1String("onRemoteControlUnavailable")) {
        emit remoteControlUnavailable(object.value(QStringLiteral("Reason")).toString() == QLatin1String("notAllowed"));
    } else if (type == QLatin1String("onSourceMinimized")) {
        if (state != IClientCore::SHARING || m_minimizedTold)
            return;
        m_minimizedTold = true;
        emit sharedWindowMinimized();
    }
}

void UIController::updateSharingHistory()
{
    ApplicationSettings* s = settings();
    if (!s)
        return;
    m_sharingHistory.record();
    s->setSharingHistory(m_sharingHistory.serialize());
}

void UIController::onAppStateChanged()
{
    if (!m_clientCore)
        return;
    const int state = m_clientCore->mfGetAppState();
    switch (state) {
    case IClientCore::INACTIVE:
        m_hostFlowHandler.reset();
        if (m_ucMonitor)
            m_ucMonitor->stop();
        if (m_inUCMeeting) {
            m_inUCMeeting = false;
            emit isInUCMeetingChanged(QString(), QString(), QString(), 0, QString());
        }
        if (m_featureSettings) {
            m_featureSettings->setFeature0Flag(false);
            m_featureSettings->setBaseunitInfo(QString(), false);
        }
        m_hostFlowHandler.setScreenSize(0, 0);
        updateRatingEligibility();
        if (checkIfAskUserRating())
            emit showRatingView();
        m_ratingEligible = false;
        if (m_peripheralInfoViewHandler)
            m_peripheralInfoViewHandler->reInit();
        m_ucToolVersion.clear();
        break;
    case IClientCore::CONNECTINGWITHBASEUNIT:
        m_hostFlowHandler.reset();
        if (m_ucMonitor)
            m_ucMonitor->stop();
        break;
    case IClientCore::READYTOSHARE: {
        // A share may be asked for by another road than this window (the REST interface, the
        // Button): the desktop knows the dialog's parent from here on.
        tellDesktopOurWindow();
        updateRatingEligibility();
        setContentSource(0, QString());
        if (m_pptMonitor)
            m_pptMonitor->stop();
        if (m_featureSettings)
            m_hostFlowHandler.setHostFlowIntegrationEnabled(m_featureSettings->isHostFlowIntegrationEnabled());
        const QScreen* screen = QGuiApplication::primaryScreen();
        const QRect available = screen ? screen->availableGeometry() : QRect();
        m_hostFlowHandler.setScreenSize(available.width(), available.height());
        if (m_ucMonitor)
            m_ucMonitor->start();
        break;
    }
    case IClientCore::SHARING:
        m_ratingTimerStart = m_environment.monotonicMs();
        updateSharingHistory();
        break;
    default:
        break;
    }
    watchFirstWindowFrame(); // runs only while sharing or asked to

    // The tray menu offers "About" again once sharing ends.
    mpUpdateSysTrayMenu();
    clientstatus::writeStatus(state);
}

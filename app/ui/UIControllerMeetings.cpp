// What the meeting-application monitor detects, as the host-flow handler passes it on: the shared
// and the meeting window follow the detections, and the view learns when a meeting starts or stops
// and when the user shares or stops sharing from inside the meeting application. GUI thread.
#include "ui/UIController.h"

#include "core/IClientCore.h"

#include <lol/QtStream.h>
#include <lol/lol.h>
#include <meetingia/UCMonitor.h>
#include <platform_utils/WindowsHelpers.h>

namespace {
constexpr int kTeamsPopUp = 3;
} // namespace

QString UIController::ucAppName(int type)
{
    switch (type) {
    case 1:
        return QStringLiteral("webex");
    case 2:
    case 3:
    case 4:
        return QStringLiteral("teams");
    case 5:
        return QStringLiteral("zoom");
    default:
        return QStringLiteral("unknown");
    }
}

QString UIController::officialUCAppName(int type)
{
    switch (type) {
    case 1:
        return QStringLiteral("Cisco Webex");
    case 2:
    case 3:
    case 4:
        return QStringLiteral("Microsoft Teams");
    case 5:
    case 6:
        return QStringLiteral("Zoom");
    default:
        return QString();
    }
}

void UIController::onUCSharingDetected(int type, qlonglong sourceId, const std::string& sourceType,
                                       bool isUserTriggered)
{
    const QString ucApp = ucAppName(type);
    LOL_INFO << "[UIController::onUCSharingDetected] Sharing = " << sourceId;
    const QString type_ = QString::fromStdString(sourceType);
    m_hostFlowHandler.setContentSourceId(sourceId);
    m_hostFlowHandler.setContentSourceType(type_);
    m_ucTool = ucApp == QLatin1String("teams") ? m_ucToolVersion : ucApp;
    const bool ownWindow = m_isOwnWindow ? m_isOwnWindow(sourceId) : meetingia::isOwnProcessWindow(sourceId);
    if (ownWindow) {
        emit ucTriggeredShare(QStringLiteral("Roomview"), m_ucTool, sourceId);
        m_ucLinked = false;
        m_roomViewShared = true;
        LOL_INFO << "[UIController::onUCSharingDetected] Roomview detected = " << sourceId;
        return;
    }
    m_roomViewShared = false;
    if (m_clientCore && m_clientCore->mfGetAppState() == IClientCore::SHARING)
        return;
    if ((type == kTeamsPopUp && !isHostFlowUser()) || !isUserTriggered)
        return;
    m_ucLinked = true;
    LOL_INFO << "[UIController::onUCSharingDetected] emit ucTriggeredShare id = " << sourceId << " type = " << type_;
    emit ucTriggeredShare(type_, m_ucTool, sourceId);
}

void UIController::onUCSwitchSharingDetected(int type, qlonglong sourceId, const std::string& sourceType, bool)
{
    const QString type_ = QString::fromStdString(sourceType);
    m_hostFlowHandler.setContentSourceType(type_);
    m_hostFlowHandler.setContentSourceId(sourceId);
    m_ucTool = ucAppName(type);
    LOL_INFO << "[UIController::onUCSwitchSharingDetected] SwitchSharing = " << sourceId << "  type = " << type_;
    if (m_ucLinked || isHostFlowUser())
        switchContentShare(type_, QString::number(sourceId));
    m_roomViewShared = false;
}

void UIController::onUCUnsharingDetected(int type, qlonglong sourceId, const std::string& sourceType)
{
    const QString ucApp = ucAppName(type);
    m_hostFlowHandler.setContentSourceType(QString());
    m_hostFlowHandler.setContentSourceId(0);
    m_ucTool.clear();
    m_hostFlowHandler.checkAndRetryStartingContentShareIfFailed();
    if (isContentViewStarted()) {
        m_ucLinked = false;
        if (m_roomViewShared) {
            emit ucTriggeredUnshare(QStringLiteral("Roomview"), ucApp, sourceId);
            m_roomViewShared = false;
        }
        return;
    }
    LOL_INFO << "[UIController::onUCUnsharingDetected] unsharing = " << sourceId
             << " type = " << QString::fromStdString(sourceType);
    if (m_ucLinked || isHostFlowUser()) {
        if (sourceId != 0)
            emit ucTriggeredUnshare(QStringLiteral("Window"), ucApp, sourceId);
        else
            emit ucTriggeredUnshare(QStringLiteral("Desktop"), ucApp, 0);
    }
    m_ucLinked = false;
}

void UIController::onUCUnsupportedSharingDetected(int type, const std::string&)
{
    const QString ucApp = ucAppName(type);
    LOL_INFO << "[UIController::onUCUnsupportedSharingDetected] Sharing = " << ucApp;
    if (isHostFlowUser())
        emit unsupportedSharingDetected(ucApp);
}

void UIController::onUCStartMeetingDetected(int type, qlonglong sourceId, const std::string& detectToolType,
                                            const std::string& ucApp, int locale, const std::string& winOS)
{
    m_hostFlowHandler.setUCMeetingSourceId(sourceId);
    if (!m_inUCMeeting) {
        m_inUCMeeting = true;
        emit isInUCMeetingChanged(officialUCAppName(type), QString::fromStdString(detectToolType),
                                  QString::fromStdString(ucApp), locale, QString::fromStdString(winOS));
    }
    LOL_INFO << "[UIController::onUCStartMeetingDetected] = " << sourceId;
}

void UIController::onUCStopMeetingDetected(int, qlonglong sourceId)
{
    m_hostFlowHandler.setUCMeetingSourceId(0);
    m_hostFlowHandler.tryStoppingUCMeeting();
    if (m_inUCMeeting) {
        m_inUCMeeting = false;
        emit isInUCMeetingChanged(QString(), QString(), QString(), 0, QString());
    }
    LOL_INFO << "[UIController::onUCStopMeetingDetected] = " << sourceId;
}

void UIController::onUCMeetingRoomLayoutChanged(int, qlonglong sourceId)
{
    m_hostFlowHandler.setUCMeetingSourceId(sourceId);
    m_hostFlowHandler.tryStartingUCMeeting();
    LOL_INFO << "[UIController::onUCMeetingRoomLayoutChanged] = " << sourceId;
}

void UIController::onUCFocusDetected(int, qlonglong sourceId)
{
    if (!m_clientCore || !canProvideContentView())
        return;
    const int64_t roomDisplay = meetingia::findRoomDisplayWindow();
    if (roomDisplay != 0)
        platform_utils::placeWindowAbove(platform_utils::WindowHandle(roomDisplay), platform_utils::WindowHandle(sourceId));
}

void UIController::onUCMeetingStatusUpdated(int, qlonglong, bool isMinimized)
{
    if (isMinimized)
        m_hostFlowHandler.requestWindowRestore();
}

void UIController::shareUCMeetingIfPossible()
{
    m_hostFlowHandler.tryStartingUCMeeting();
    const QString type = m_hostFlowHandler.getContentSourceType();
    if (type.isEmpty())
        return;
    if (m_clientCore && m_clientCore->mfGetAppState() == IClientCore::SHARING)
        return;
    m_ucLinked = true;
    emit ucTriggeredShare(type, m_ucTool, m_hostFlowHandler.getContentSourceId());
}

void UIController::restartUCMonitor()
{
    if (!m_ucMonitor)
        return;
    m_inUCMeeting = false; // no notice: the restarted monitor reports the meeting again
    m_hostFlowHandler.setUCMeetingSourceId(0);
    m_ucMonitor->stop();
    m_ucMonitor->start();
}

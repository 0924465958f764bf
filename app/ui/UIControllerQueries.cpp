// Switches, helper control and the answers the local REST API and start-up ask for.
#include "ui/UIController.h"
#include "ui/ShareRefusalText.h"
#include "ui/ShareStatus.h"

#include "startup/AppTypeDetector.h"
#include "core/IClientCore.h"
#include "settings/FeatureSettings.h"
#include "content_source/picker/ContentSourceController.h"
#include "content_source/picker/ContentSourceListModel.h"
#include "calendar/CalendarFetcher.h"
#include "ultrasound/UltrasoundHandler.h"

#include <lol/QtStream.h>
#include <lol/lol.h>

#include "sslogger/SSUnit.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

bool UIController::shouldSendTrackEvent() const
{
    if (m_testMode || !m_featureSettings)
        return false;
    return m_featureSettings->isUsageStatisticsAllowed();
}

void UIController::applyCalendarSettings()
{
    if (m_calendarFetcher && m_featureSettings)
        m_calendarFetcher->applyCalendarSetting(m_featureSettings->isCalendarReadMultiAccount());
}

bool UIController::setHostFlowEnabled(bool enabled)
{
    // Host flow needs the large user interface.
    if (m_clientCore)
        m_clientCore->mpSetHostFlowEnabled(enabled && m_featureSettings && m_featureSettings->useNewUI());
    m_hostFlowHandler.setHostFlowIntegrationEnabled(enabled);
    return true;
}

bool UIController::startUltrasoundSonicHandoff()
{
    if (!m_ultrasoundHandler)
        return false;
    LOL_INFO << "[UIController::startUltrasoundSonicHandoff]";
    m_ultrasoundHandler->startListening(0);
    return true;
}

void UIController::stopUltrasoundSonicHandoff()
{
    if (!m_ultrasoundHandler)
        return;
    LOL_INFO << "[UIController::stopUltrasoundSonicHandoff]";
    m_ultrasoundHandler->stopListening();
}

void UIController::shutdownUltrasoundSonicHandoff()
{
    if (m_ultrasoundHandler) {
        LOL_INFO << "[UIController::shutdownUltrasoundSonicHandoff]";
        m_ultrasoundHandler->stopListening();
        m_ultrasoundHandler->quit();
    }
    emit helperShutdown(QStringLiteral("sonichandoff"));
}

void UIController::quitCalendarService()
{
    if (m_calendarFetcher)
        m_calendarFetcher->quitCalendarService();
    emit helperShutdown(QStringLiteral("calendar"));
}

void UIController::restartApp(bool showUI)
{
    apptypedetector::RestartCommand command;
    if (!apptypedetector::getRestartCommand(showUI, command))
        return;
    // A restart the user asked for (shown) keeps the client's own options; the quiet restarts (a
    // new version, "-needrestart") start the path with "--minimized" alone, as they always did.
    emit setRestartCommand(command.program, showUI ? command.arguments + m_restartOptions : command.arguments);
    emit appExit();
}

void UIController::showLogStorage(const QString& logMessage, const QString& logFilePath)
{
    if (!logFilePath.isEmpty())
        emit showLogStorageDialog(logMessage, logFilePath);
}

void UIController::onPowerStatusChanged(int status)
{
    switch (status) {
    case 1:
        emit powerStateChangedNotify(QStringLiteral("PowerUnplugged"));
        break;
    case 2:
        emit powerStateChangedNotify(QStringLiteral("LidOpened"));
        break;
    case 4:
        emit powerStateChangedNotify(QStringLiteral("SystemSuspended"));
        break;
    case 5:
        emit powerStateChangedNotify(QStringLiteral("SystemResumed"));
        break;
    default:
        break;
    }
}

// What the room said of the share reaches ShareStatus from the core directly.
void UIController::onIsOnDisplay(client::StreamType streamType) { m_hostFlowHandler.setStreamIsOnDisplay(streamType, true); }

void UIController::onIsNotOnDisplay(client::StreamType streamType, Protocol::ErrorCodes errorCode)
{
    m_hostFlowHandler.setStreamIsOnDisplay(streamType, false);
    if (streamType != client::Content)
        return;
    if (ShareRefusalText::isRefusal(int(errorCode)))
        LOL_INFO << "[UIController::onIsNotOnDisplay] the room did not show the share: code " << int(errorCode);
    // The share asked for was refused (and told as such) or ended: no window picture is awaited.
    watchFirstWindowFrame();
}

void UIController::onUCRetryContentSharing(bool bShowMeOnly, const QString& sourceType, const QString& sourceID)
{
    // A share asked again on its own never starts while the last one is being taken back.
    if (const QString refusal = m_shareStatus->shareStartRefusal(); !refusal.isEmpty()) {
        LOL_INFO << "[UIController::onUCRetryContentSharing] not asked again: " << refusal;
        return;
    }
    if (!switchContentShare(sourceType, sourceID))
        return;
    m_clientCore->mpAddToDisplay(bShowMeOnly);
}

void UIController::onUCMeetingAreaChanged(qlonglong, const QRect& rect)
{
    if (m_clientCore)
        m_clientCore->mpOnUcMeetingAreaChanged(rect);
}

void UIController::onUCToolVersionDetected(const std::string& ucToolVersion)
{
    m_ucToolVersion = QString::fromStdString(ucToolVersion);
    emit sendHostflowUCInstalledEvent(m_ucToolVersion);
}

void UIController::mpOnWiFiPasscodeVerified(const QString&, const QString&) {}

void UIController::onUcStartMeeting(const QString& sourceInfo)
{
    if (!m_clientCore)
        return;
    // Host flow off: the core logs it and adds nothing.
    if (!m_clientCore->mfIsHostFlowEnabled())
        return m_clientCore->onUcStartMeeting(sourceInfo);
    // As every other share, none is asked for while the room still has the last one taken back.
    if (const QString refusal = m_shareStatus->shareStartRefusal(); !refusal.isEmpty()) {
        LOL_INFO << "[UIController::onUcStartMeeting] the meeting's window is not shared: " << refusal;
        return;
    }
    // A room that mixes puts the meeting window beside a share that goes, as its second content
    // (the share's Stop takes both back).
    const bool beside = m_clientCore->mfMixesSecondContent() && m_shareStatus->canStop();
    m_hostFlowHandler.setMeetingSharedAsContent(!beside);
    if (beside) {
        LOL_INFO << "[UIController::onUcStartMeeting] the meeting's window goes beside the share";
        m_hostFlowSecondContent = true;
        return m_clientCore->onUcStartMeeting(sourceInfo);
    }
    // Otherwise the meeting's window is the share, asked for as the window's Share asks for a window
    // (the room gets that window, every place tells it, Stop ends it).
    const QJsonObject source = QJsonDocument::fromJson(sourceInfo.toUtf8()).object();
    const QString type = source.value(QStringLiteral("sourceType")).toString();
    const QJsonValue idValue = source.value(QStringLiteral("sourceID"));
    const QString id = idValue.isString() ? idValue.toString() : QString::number(qint64(idValue.toDouble()));
    if (type != QLatin1String("Window") || id.toLongLong() <= 0) {
        LOL_INFO << "[UIController::onUcStartMeeting] no window to share in " << sourceInfo;
        return;
    }
    LOL_INFO << "[UIController::onUcStartMeeting] the meeting's window " << id << " is shared";
    tellDesktopOurWindow();
    // This road's: the switch of a share going (which then shows the meeting's window, whoever's
    // share it was) and what the core tells of a new request.
    m_hostFlowAsking = true;
    if (switchContentShare(type, id))
        m_clientCore->mpAddToDisplay(false);
    m_hostFlowAsking = false;
}

bool UIController::meetingShown() const
{
    // Going, also while its session is resumed; taken back and not answered yet: nothing to end.
    const bool going = m_shareStatus->shareGoing() && !m_shareStatus->roomHoldsTakenBack();
    return going && (m_hostFlowShare || m_hostFlowSecondContent);
}

QString UIController::meetingStopRefusal() const { return m_shareStatus->meetingStopRefusal(meetingShown()); }

void UIController::onUcStopMeeting(const QString& sourceInfo)
{
    if (!m_clientCore)
        return;
    // The share that shows what the meeting asked for (and no other) ends as the person's Stop ends it.
    if (m_hostFlowShare && meetingShown()) {
        LOL_INFO << "[UIController::onUcStopMeeting] the meeting's share is stopped";
        stopSharing();
    } else if (!meetingShown()) {
        LOL_INFO << "[UIController::onUcStopMeeting] nothing the meeting asked for is shown: nothing is stopped";
    }
    m_hostFlowShare = false;
    m_hostFlowSecondContent = false;
    m_clientCore->onUcStopMeeting(sourceInfo);
}

void UIController::unShareUCMeetingIfPossible() { m_hostFlowHandler.tryStoppingUCMeeting(); }

QJsonDocument UIController::getShareableAppListModel()
{
    std::unique_ptr<SSLogger::SSUnit> unit(new SSLogger::SSUnit("root"));
    m_contentSourceController->getWindowSourceListModel()->getShareableAppList(unit.get());
    return QJsonDocument(unit->toJsonObject());
}


QString UIController::getUIVersion()
{
    return m_featureSettings && m_featureSettings->useNewUI() ? QStringLiteral("LARGE") : QStringLiteral("MINI");
}

void UIController::setUIVersion(const QString& version)
{
    if (m_featureSettings)
        m_featureSettings->writeUserValue(QStringLiteral("UIVersion"), version);
    restartApp(true);
}

void UIController::setUltrasoundIntegration(bool enable)
{
    if (m_featureSettings)
        m_featureSettings->setUltrasoundIntegration(enable);
}


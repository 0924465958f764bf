// The view's small pieces of user state (pass-throughs to the user settings), the moderation and
// extended-desktop switches and the leave-room answer. Without settings a read answers its empty
// value and a write does nothing.
#include "ui/UIController.h"

#include "settings/ApplicationSettings.h"
#include "core/IClientCore.h"
#include "presence/UserPositionMonitor.h"
#include "discovery/BaseunitListModel.h"

#include <lol/QtStream.h>
#include <lol/lol.h>
#include <platform_utils/SystemQueries.h>

#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScreen>

namespace {
// The read and the write of the auto-connection answer share this key. Renaming it would orphan
// the answer a user has already stored, and the read would fall back to false.
const QString kAutoConnection = QStringLiteral("AutoConnection");
} // namespace

QString UIController::getConsentPopUpHistory()
{
    ApplicationSettings* s = settings();
    return s ? s->getConsentPopUpHistory() : QString();
}

void UIController::setConsentPopUpHistory(const QString& history)
{
    if (ApplicationSettings* s = settings())
        s->setConsentPopUpHistory(history);
}

int UIController::incrementGuidanceDisplayTimes(const QString& name)
{
    ApplicationSettings* s = settings();
    if (!s)
        return -1;
    // Read, add one, write back: a counter at 2 is stored and returned as 3. The -1 above can't be
    // mistaken for a count that started at zero.
    const int times = s->readInt(name) + 1;
    s->writeInt(name, times);
    return times;
}

bool UIController::isDialogReachMaximumCount(const QString& name)
{
    ApplicationSettings* s = settings();
    // Reads the counter that incrementGuidanceDisplayTimes() raises under the same name. A stored
    // 4 still answers false and 5 answers true, so five increments from zero reach the limit.
    // Without settings the limit counts as reached, since no count could be kept.
    return !s || s->readInt(name) > 4;
}

bool UIController::isFeatureNotified(const QString& featureName)
{
    ApplicationSettings* s = settings();
    return s && s->isNotified(featureName);
}

void UIController::setFeatureNotified(const QString& featureName, bool notified)
{
    if (ApplicationSettings* s = settings())
        s->setNotified(featureName, notified);
}

bool UIController::isAutoConnectionAllowed()
{
    // Tested before the settings, so a yes stored earlier has no effect in a run from the Button.
    if (isAppFromButton())
        return false;
    ApplicationSettings* s = settings();
    return s && s->readBool(kAutoConnection, false);
}

void UIController::setResponseForAutoConnection(bool response)
{
    // A run from the Button leaves the stored answer as it was for later runs without it.
    if (isAppFromButton())
        return;
    if (ApplicationSettings* s = settings())
        s->writeBool(kAutoConnection, response);
}

QVariantMap UIController::getWindowPositionInfo()
{
    ApplicationSettings* s = settings();
    if (!s)
        return QVariantMap();
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no primary screen the height passed is 0. Otherwise it is the available height, which
    // leaves out areas such as a taskbar.
    return s->getWindowPositionInfo(screen ? screen->availableGeometry().height() : 0);
}

void UIController::setWindowPositionInfo(const QVariantMap& info)
{
    ApplicationSettings* s = settings();
    if (!s)
        return;
    s->setWindowPositionInfo(info);
    LOL_INFO << "[UIController::setWindowPositionInfo] positionInfo = "
             << QString::fromUtf8(QJsonDocument(QJsonObject::fromVariantMap(info)).toJson(QJsonDocument::Compact))
             << ".";
}

bool UIController::isMsiInstalled()
{
    ApplicationSettings* s = settings();
    return s && s->isMsiInstalled();
}

QString UIController::getMsiInstallMode()
{
    ApplicationSettings* s = settings();
    return s ? s->getMsiInstallationMode() : QString();
}

QString UIController::getMsiInstallVersion()
{
    ApplicationSettings* s = settings();
    return s ? s->getMsiInstallationVersion() : QString();
}

// Not a pure query: a call that gets past all the early returns uses up one of the counted alerts.
bool UIController::checkIsFirewallAllowed()
{
    if (isAppFromButton())
        return true;
    ApplicationSettings* s = settings();
    if (!s)
        return false;
    // Counts 0 to 3 go on and the fourth such call stores 4, so from the fifth call on the answer
    // is true without a further check.
    if (s->isMsiInstalled() || s->getFirewallAlertCount() > 3)
        return true;
    // No firewall that would prompt for the client: nothing to ask the user.
    if (!s->isFirewallNotificationEnabled())
        return true;
    // Counted only after the notification check, so calls where no firewall would prompt don't use
    // up the limit.
    s->incrementFirewallAlertCount();
    return s->isRunningFromInstall();
}

bool UIController::isMultiEmailsCalendarEnabled() { return platform_utils::isCalendarMultiAccountEnabled(); }

void UIController::setVisualDebugging(bool enable)
{
    if (m_baseunitListModel)
        m_baseunitListModel->setVisualDebugging(enable);
}

void UIController::setDockIconVisible(bool visible) { platform_utils::setDockIconVisible(visible); }

bool UIController::moderationSupported()
{
    if (!m_clientCore || !m_clientCore->mfIsModerationSupported())
        return false;
    // For a room that supports moderation, this is false only when moderation is off here, the
    // client can connect and moderation has already started.
    return m_clientCore->mfIsModerationEnabled() || !m_clientCore->mfCanConnect() || !m_clientCore->moderationStarted();
}

bool UIController::moderationEnabled() { return m_clientCore && m_clientCore->mfIsModerationEnabled(); }

void UIController::setModerationEnabled(bool enabled)
{
    if (!m_clientCore)
        return;
    if (enabled)
        m_clientCore->mpStartModeration();
    else
        m_clientCore->mpStopModeration();
}

bool UIController::extendedDesktopEnabled() { return m_clientCore && m_clientCore->mfIsExtendedDesktopEnabled(); }

bool UIController::setExtendedDesktopEnabled(bool enabled)
{
    if (m_clientCore)
        m_clientCore->mpSetExtendedDesktopEnabled(enabled);
    // True even without a core, so the result doesn't show that the switch happened;
    // extendedDesktopEnabled() reads the actual state.
    return true;
}

void UIController::leaveRoom(bool bLeaved)
{
    // The answer itself is not kept (the improvement programme records nothing here).
    UserPositionMonitor* monitor = UserPositionMonitor::instance();
    // This is the controller's own disconnect(), not the QObject one: it leaves the Base Unit,
    // clears its address and resumes discovery. Only the other answer reaches the position
    // monitor, as a false alarm.
    if (bLeaved)
        disconnect();
    else if (monitor)
        monitor->setFalseAlaramOnLeaveRoomDetection();
}

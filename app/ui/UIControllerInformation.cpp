// Facts about the laptop, its displays, how the client was started, the connected Base Unit and
// the product's drivers, for the view and its usage events. Nothing here changes state except the
// region cache of getGeoInfo (UIControllerWhatsNew.cpp).
#include "ui/UIController.h"

#include "settings/AboutInfo.h"
#include "startup/AppTypeDetector.h"
#include "content_source/audio/AudioDeviceQueries.h"
#include "core/IClientCore.h"
#include "content_source/DisplayHelper.h"
#include "content_source/ShareWindowList.h"
#include "content_source/picker/ContentSourceController.h"
#include "discovery/BaseunitListModel.h"

#include <platform_utils/SystemQueries.h>

#include <QCryptographicHash>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QSysInfo>

namespace {
const char* const kConferencingModels[] = {"TK-4", "TK-6", "TK-9"};
} // namespace

QString UIController::ledStateText(int ledState)
{
    static const char* const texts[] = {"Error",
                                        "Sharing",
                                        "ReadyToShare",
                                        "Connecting",
                                        "ButtonPressedWhileConnecting",
                                        "PairingAndUpdatingOnGoing",
                                        "PairingAndUpdatingReady",
                                        "WaitingForClientToBeStarted",
                                        "ButtonBusy"};
    if (ledState < 1 || ledState > 9)
        return QStringLiteral("Unknown");
    return QString::fromLatin1(texts[ledState - 1]);
}

QString UIController::connectionModeText(bool connected, int connectionMethod, bool onBaseUnitWiFi)
{
    if (!connected)
        return QString();
    if (connectionMethod != IClientCore::NETWORK)
        return QStringLiteral("Button");
    return onBaseUnitWiFi ? QStringLiteral("AP") : QStringLiteral("CNI");
}

QVariantMap UIController::getOSInfos()
{
    QString systemType = QStringLiteral("UNKNOWN");
    switch (platform_utils::isWow64Process()) {
    case platform_utils::System32Bit:
        systemType = QStringLiteral("32-bit");
        break;
    case platform_utils::System64Bit:
        systemType = QStringLiteral("64-bit");
        break;
    default:
        break;
    }
    return QVariantMap{{QStringLiteral("osName"), QSysInfo::productType()},
                       {QStringLiteral("osVersion"), QSysInfo::productVersion()},
                       {QStringLiteral("systemType"), systemType}};
}

QString UIController::getComputerInfo() { return m_clientCore ? m_clientCore->mfGetComputerInfo() : QString(); }
QString UIController::getOpenGLVersion() { return QString::fromStdString(platform_utils::getOpenGLVersion()); }
QString UIController::getCPUInfo() { return platform_utils::getCpuBrandString(); }

QString UIController::getOutlookArchitecture()
{
    switch (platform_utils::getOutlookBitness()) {
    case platform_utils::Outlook32:
        return QStringLiteral("x86");
    case platform_utils::Outlook64:
        return QStringLiteral("x64");
    default:
        return QStringLiteral("NA");
    }
}

QString UIController::getHashedBaseUnitSerialNumber()
{
    const QString serial = m_clientCore ? m_clientCore->mfGetAboutInfo().getBaseUnitSerialNumber() : QString();
    return QString::fromLatin1(QCryptographicHash::hash(serial.toUtf8(), QCryptographicHash::Sha256).toHex());
}

bool UIController::isConferencingSupported()
{
    if (!m_clientCore)
        return false;
    const QString model = m_clientCore->mfGetAboutInfo().getBaseUnitProductName();
    for (const char* name : kConferencingModels)
        if (model == QLatin1String(name))
            return true;
    return false;
}

bool UIController::isAppConferencingSupported() { return m_clientCore && m_clientCore->mfIsAppConferencingSupported(); }

QString UIController::getLedState() { return m_clientCore ? ledStateText(m_clientCore->mfGetLedState()) : QString(); }

QString UIController::getConnectionMode()
{
    if (!m_clientCore)
        return QString();
    bool onBaseUnitWiFi = false;
    if (m_clientCore->mfIsConnected() && m_clientCore->mfGetConnectionMethod() == IClientCore::NETWORK) {
        const QString ssid = m_clientCore->mfGetCurrentSsid();
        onBaseUnitWiFi = !ssid.isEmpty() && m_baseunitListModel && m_baseunitListModel->findBySsid(ssid);
    }
    return connectionModeText(m_clientCore->mfIsConnected(), m_clientCore->mfGetConnectionMethod(), onBaseUnitWiFi);
}

QString UIController::getCorrelationId() { return m_clientCore ? m_clientCore->mfGetClientSessionName() : QString(); }
QString UIController::getDeviceID() { return m_clientCore ? m_clientCore->mfGetDeviceId() : QString(); }

QString UIController::getNumberOfDisplays()
{
    return m_clientCore ? QString::number(m_clientCore->mfGetDisplayCount()) : QString();
}

QString UIController::getDisplaySize(uint index)
{
    if (!m_clientCore)
        return QString();
    const QSize size = m_clientCore->mfGetDisplayResolution(index);
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

int UIController::getDesktopAmount() { return m_contentSourceController->getDesktopAmount(); }

bool UIController::isPrimaryDesktop(const QString& desktopId)
{
    return content_source::helper::isPrimaryScreen(desktopId.toLongLong());
}

bool UIController::isVirtualDisplayDevice(const QString& desktopId)
{
    return content_source::helper::isVirtualDisplayDevice(desktopId.toLongLong());
}

QRect UIController::getScreenAvailableGeometry()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QRect UIController::getActiveWindowGeometry()
{
    const std::vector<content_source::ShareWindowInfo> windows = content_source::getShareWindowList(1, 1);
    if (windows.empty())
        return QRect();
    const content_source::Rect& r = windows.front().rect;
    return QRect(r.x, r.y, r.width, r.height);
}

QString UIController::getProcessName(const QString& sourceId)
{
    const std::unique_ptr<content_source::ShareWindowInfo> info = content_source::createShareWindowInfo(sourceId.toLongLong());
    if (!info || !info->extraInfo)
        return QString();
    return QString::fromStdString(info->extraInfo->getProcessName());
}

bool UIController::isMSWhiteboardInstalled()
{
    const QString folder = QDir::homePath() + QStringLiteral("/AppData/Local/Packages/Microsoft.Whiteboard_8wekyb3d8bbwe");
    return QDir(folder).exists();
}

bool UIController::isAudioInputMuted()
{
    if (coreaudiocapture::getActiveDeviceCount(1) < 1)
        return false;
    return coreaudiocapture::isDefaultDeviceMuted(1);
}

void UIController::unmuteAudioInput()
{
    if (isAudioInputMuted())
        coreaudiocapture::setDefaultDeviceMute(1, false);
}

bool UIController::isScreenRecordingPermissionGranted() { return platform_utils::isScreenRecordingPermissionGranted(); }
bool UIController::isAppAlreadyInstalled() { return apptypedetector::isAppAlreadyInstalled(); }

bool UIController::isAppLaunchedFromDriver() const
{
    return qEnvironmentVariable("USERPROFILE").contains(QLatin1String("systemprofile"));
}

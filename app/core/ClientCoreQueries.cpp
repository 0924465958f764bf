// Queries of the user interface, the REST API and the tester, the automation helpers, the
// periodic version lines and the state dump. GUI thread.
#include "core/ClientCore.h"

#include "settings/AboutInfo.h"
#include "settings/ApplicationSettings.h"
#include "startup/IClientApplication.h"
#include "presence/UserPositionMonitor.h"
#include "connection/BaseUnitConnectionThread.h"
#include "discovery/BaseunitListModel.h"
#include "discovery/IDeviceFinder.h"
#include "sslogger/SSLogger.h"
#include "sslogger/SSUnit.h"
#include "wlan/WlanManagerProxy.h"

#include <lol/QtStream.h>
#include <lol/lol.h>
#include <platform_utils/SystemQueries.h>

#include <QJsonObject>

#include <ctime>

// Answers questions from the user interface, the REST API and the tester, and passes test commands
// on to the part that carries them out. The up-to-date checks and part of the dump read the about
// data, which mpJoinEstablishedSession connects to the session's reports, so they can only tell
// what has been reported so far. The network answers ask the WLAN proxy on each call. The
// performance test needs a connection thread, and the leave-room test needs a user position
// monitor that is running. dumpState writes core members and about data into a logging unit that
// stays the caller's.
QString ClientCore::mfGetDeviceId() const
{
    if (IClientApplication* application = IClientApplication::instance())
        if (ApplicationSettings* settings = application->getApplicationSettings())
            return settings->getDeviceId();
    return QString();
}

// Joins the two parts of the system information with one blank. The blank is left out when the
// second part is empty, so a lone first part comes back without a trailing space.
QString ClientCore::mfGetComputerInfo() const
{
    const auto system = platform_utils::getComputerSystemInfo();
    QString text = system.first;
    if (!system.second.isEmpty())
        text += QLatin1Char(' ') + system.second;
    return text;
}

// The proxy is asked twice: for the current interface, then for the network on it. Nothing is kept
// here, so this and mfGetCurrentSsid are separate lookups, and a change of network between the two
// calls can give a BSSID and an SSID that do not belong together. mpWlanManagerProxy must exist
// before either is called.
QString ClientCore::mfGetCurrentBssid() const
{
    return QString::fromStdString(mpWlanManagerProxy->currentNetwork(mpWlanManagerProxy->currentInterfaceId()).bssid);
}

QString ClientCore::mfGetCurrentSsid() const
{
    return QString::fromStdString(mpWlanManagerProxy->currentNetwork(mpWlanManagerProxy->currentInterfaceId()).ssid);
}

// The index counts from 0: with two displays in the list, 0 and 1 give their sizes and 2 gives
// QSize(0, 0). Callers should test that answer with isEmpty(), because isValid() is true for
// QSize(0, 0).
QSize ClientCore::mfGetDisplayResolution(unsigned index) const
{
    // The unsigned comparison also catches a negative number that a caller let convert, since it
    // becomes a huge index. It has to come before at(), which requires an index inside the list.
    if (index >= unsigned(mvDisplayInfoList.size()))
        return QSize(0, 0);
    const ClientCoreDisplayInfo& display = mvDisplayInfoList.at(int(index));
    return QSize(display.width, display.height);
}

int ClientCore::mfGetLedState() const { return mpConnectionThread ? mpConnectionThread->getLedState() : 0; }

std::string ClientCore::mfGetUtcTimeString()
{
    char text[50] = {};
    const std::time_t now = std::time(nullptr);
    // gmtime_r fills this local struct instead of the static one that gmtime shares between calls.
    // The format gives 20 characters for a four-digit year (10 for the date, T, 8 for the time,
    // Z), so they fit the 50 bytes with the terminator.
    std::tm utc{};
    gmtime_r(&now, &utc);
    std::strftime(text, sizeof text, "%FT%TZ", &utc);
    return text;
}

// The pointer carries three answers: null when the about data holds no offered version, otherwise
// a bool that is true or false. Testing the pointer alone tells only whether the answer is known;
// callers must dereference it for the answer itself.
std::shared_ptr<bool> ClientCore::mfIsClientUpToDate() const
{
    const QString offered = info->getVersionOfClientSoftwareOnBaseUnit();
    if (offered.isEmpty())
        return nullptr;
    // Compares the whole text for equality and knows no order of versions: an offer that differs
    // in one digit gives false, whether it is higher or lower.
    return std::make_shared<bool>(offered == QLatin1String("04.32.00.0013"));
}

std::shared_ptr<bool> ClientCore::mfIsButtonFirmwareUpToDate() const
{
    const QString offered = info->getVersionOfButtonFirmwareOnBaseUnit();
    const QString own = info->getButtonVersion();
    // Both versions must be known. With only one of them the comparison below would come out false
    // and report a difference that nobody has established.
    if (offered.isEmpty() || own.isEmpty())
        return nullptr;
    return std::make_shared<bool>(offered == own);
}

QVariant ClientCore::mfGetBaseUnitListModel()
{
    // The search is asked for before the list is read. The result is a snapshot of what the list
    // holds at that moment, so units added later show up only in another call.
    if (mpDeviceFinder)
        mpDeviceFinder->findBaseUnitFromWiFi();
    const std::shared_ptr<BaseunitListModel> model = mfGetBaseUnitList();
    // An invalid QVariant means there is no list at all. A list without units gives a map whose
    // "items" entry is an empty list.
    if (!model)
        return QVariant();
    std::unique_ptr<SSLogger::SSUnit> unit(SSLogger::createUnit("baseunitListModel"));
    QVariantList items;
    for (const BaseunitListModel::ItemPtr& item : model->items()) {
        QVariantMap entry;
        entry[QStringLiteral("meetingRoomName")] = item->meetingRoomName;
        entry[QStringLiteral("ssid")] = item->ssid;
        entry[QStringLiteral("bssid")] = item->bssid;
        entry[QStringLiteral("wiredIP")] = item->wiredIP;
        entry[QStringLiteral("wirelessIP")] = item->wirelessIP;
        entry[QStringLiteral("serialNumber")] = item->serialNumber;
        items << entry;
    }
    QVariantMap result = unit->toJsonObject().toVariantMap();
    // Set after the unit's own fields have been copied, so this list wins should the unit bring a
    // field of the same name.
    result[QStringLiteral("items")] = items;
    return result;
}

bool ClientCore::mpDoPerformanceTest(const QString& fileName)
{
    if (!mpConnectionThread)
        return false;
    mpConnectionThread->mpDoPerformanceTest(fileName);
    // True means that the request was handed to the connection thread; it says nothing about the
    // outcome of the test.
    return true;
}

bool ClientCore::startAutoTestLeaveRoom()
{
    // A monitor that exists but is not monitoring counts the same as none: the answer is false and
    // nothing is started. updateNetworkInAutoTest applies the same rule to the networks it feeds
    // in.
    if (!mpUserPositionMonitor || !mpUserPositionMonitor->isMonitoring())
        return false;
    return mpUserPositionMonitor->startAutoTestLeaveRoom();
}

bool ClientCore::updateNetworkInAutoTest(const std::vector<wlan::Network>& networks)
{
    if (!mpUserPositionMonitor || !mpUserPositionMonitor->isMonitoring())
        return false;
    return mpUserPositionMonitor->updateNetworkInAutoTest(networks);
}

void ClientCore::stopAutoTestLeaveRoom()
{
    // Unlike the start, the stop does not ask whether the monitor is monitoring, so it is still
    // passed on after monitoring has ended.
    if (mpUserPositionMonitor)
        mpUserPositionMonitor->stopAutoTestLeaveRoom();
}

void ClientCore::mpAddInfoToLogging()
{
    LOL_INFO << "VERSION:" << mfGetClientVersion();
    LOL_INFO << "VERSION BUTTON:" << info->getButtonVersion();
    LOL_INFO << "VERSION BASE:" << info->getBaseUnitVersion();
}

// Plain units get the first table only; debug units the rest as well. No passcode, passphrase or
// key is ever part of the dump.
bool ClientCore::dumpState(SSLogger::SSUnit* unit)
{
    if (!unit)
        return false;
    unit->addValue("mpModerationStarted", mpModerationStarted);
    unit->addValue("mvShouldConnect", mvShouldConnect);
    if (mpDeviceFinder) {
        // The unique_ptr owns the child until the finder has filled it, and release() then hands
        // it to the parent. If the finder's dump returns false, the child is deleted here and the
        // dump goes on without it.
        std::unique_ptr<SSLogger::SSUnit> finder(SSLogger::createChildUnit(*unit, "mpDeviceFinder"));
        if (mpDeviceFinder->dumpState(finder.get()))
            unit->addChild(finder.release());
    }
    unit->addValue("mvConnectionMethod", mvConnectionMethod);
    unit->addValue("mvBaseUnitAddress", mvBaseUnitAddress);
    unit->addValue("mvBaseUnitPort", int(mvBaseUnitPort));
    unit->addValue("mvGStreamerSource", mvGStreamerSource);
    unit->addValue("mvMeetingRoomName", mvMeetingRoomName);
    unit->addValue("mvSSID", mvSSID);
    unit->addValue("mvDongleDetected", mvDongleDetected);
    unit->addValue("mvIsConnectedWithDongle", mvIsConnectedWithDongle);
    unit->addValue("mvIsConnectedWithBaseUnit", mvIsConnectedWithBaseUnit);
    unit->addValue("mvOnDisplayState", mvOnDisplayState);
    unit->addValue("mvProtocolType", mvProtocolType);
    // The key is named like a core member, but the value is read from the about data, as are the
    // connection ID and the version and serial number keys further down.
    unit->addValue("mvBaseUnitProductName", info->getBaseUnitProductName());
    unit->addValue("mvConnectionID", info->getConnectionId());
    unit->addValue("mvAuthenticationFailed", mvAuthenticationFailed);
    // A plain unit ends here and still counts as dumped. The user name and the Button's serial
    // number come after this check; moved above it, they would appear in plain dumps too.
    if (!unit->isDebug())
        return true;
    unit->addValue("mvModerationState", mvModerationState);
    unit->addValue("mpModerationSupport", mpModerationSupport);
    unit->addValue("mvModerationStartReply", mvModerationStartReply);
    unit->addValue("mvWaitingForBaseUnitConnectionThreadToFinish", mvWaitingForBaseUnitConnectionThreadToFinish);
    unit->addValue("mvAutoShow", mvAutoShow);
    unit->addValue("mvEnableUSBAudio", mvEnableUSBAudio);
    unit->addValue("mvMaximumFrameRate", unsigned(mvMaximumFrameRate));
    unit->addValue("mvMaximumCPULoad", unsigned(mvMaximumCPULoad));
    unit->addValue("mvMaximumResolution", mvMaximumResolution);
    unit->addValue("mvVideoJPEGQuality", unsigned(mvVideoJPEGQuality));
    unit->addValue("mvFrameRateControlEnabled", mvFrameRateControlEnabled);
    unit->addValue("mvAVSyncTestEnabled", mvAVSyncTestEnabled);
    unit->addValue("mvExtDesktopInTransistion", mvExtDesktopInTransistion);
    unit->addValue("mvUserName", mvUserName);
    unit->addValue("mvSystemIsLocked", mvSystemIsLocked);
    unit->addValue("mvCurrentDesktopIsOriginalDesktop", mvCurrentDesktopIsOriginalDesktop);
    unit->addValue("mvConsoleIsConnected", mvConsoleIsConnected);
    unit->addValue("mvSerialNumberButton", info->getButtonSerialNumber());
    unit->addValue("mvButtonVersionNumber", info->getButtonVersion());
    unit->addValue("mvBaseUnitVersionNumber", info->getBaseUnitVersion());
    unit->addValue("mvVersionOfClientSoftwareOnBaseUnit", info->getVersionOfClientSoftwareOnBaseUnit());
    unit->addValue("mvVersionOfButtonFirmwareOnBaseUnit", info->getVersionOfButtonFirmwareOnBaseUnit());
    unit->addValue("mvVersionOfButtonPairingDevice", info->getButtonPairingVersion());
    unit->addValue("mvTargetResolution", mvTargetResolution);
    unit->addValue("mvNativeResolution", mvNativeResolution);
    unit->addValue("mvCompositionEnabled", mvCompositionEnabled);
    unit->addValue("mvIgnoreNextCompositionSwitch", mvIgnoreNextCompositionSwitch);
    unit->addValue("mvIsExiting", mvIsExiting);
    unit->addValue("mvCodecType", mvCodecType);
    unit->addValue("mvCapturingEngineType", mvCapturingEngineType);
    unit->addValue("mvTargetBitrate", mvTargetBitrate);
    unit->addValue("mvGlobalConnectionTrackingActive", mvGlobalConnectionTrackingActive);
    unit->addValue("mvSenderSideScalingEnabled", mvSenderSideScalingEnabled);
    unit->addValue("mvShowBatteryMonitor", mvShowBatteryMonitor);
    unit->addValue("mvBatteryThreshold", mvBatteryThreshold);
    // The value -1 is what mpOnBatteryMonitorChanged takes as "no reading recorded yet"; likewise
    // a negative mvTimeToReachBatteryThreshold means the threshold has not been reached.
    unit->addValue("mvInitialBatteryPercentage", mvInitialBatteryPercentage);
    unit->addValue("mvTimeToReachBatteryThreshold", mvTimeToReachBatteryThreshold);
    unit->addValue("mvConnectionSliderProgressEstimated", mvConnectionSliderProgressEstimated);
    unit->addValue("mvConnectionSliderProgressTheoric", mvConnectionSliderProgressTheoric);
    unit->addValue("mvMillisecondsSinceLastConnectionCheck", mvMillisecondsSinceLastConnectionCheck);
    return true;
}

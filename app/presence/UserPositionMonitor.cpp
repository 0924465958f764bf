/*
 * Runs the Wi-Fi scan loop that feeds a presence detector and turns the detector's states into the
 * two motion signals. Starting asks each interface for a scan; a completed scan goes to the
 * detector and, while the monitoring flag is set, asks for the next one, so clearing the flag ends
 * the loop. The detector's states come back queued and either bring in the stored exit gain or end
 * the scans. The auto test sends its networks along the same path.
 */
#include "presence/UserPositionMonitor.h"

#include "settings/ApplicationSettings.h"
#include "discovery/BaseunitListModel.h"
#include "discovery/IDeviceFinder.h"
#include "presence/BaseUnitCandidateSettings.h"
#include "wlan/WlanManagerProxy.h"

#include <lol/QtStream.h>
#include <lol/lol.h>
#include <presence/WiFiSonicHandoffImpl.h>

#include <QJsonObject>
#include <QThread>
#include <QTimer>

namespace {

// Guards the process-wide instance pointer; the reference count changes under it too, so that a
// release on a session thread and a create on the GUI thread agree on which instance is alive.
std::mutex gInstanceMutex;
// Does not own the monitor: gReferences decides when it is deleted, and a null here makes the next
// create build a new one.
UserPositionMonitor* gInstance = nullptr;
std::atomic<int> gReferences{0};

} // namespace

std::shared_ptr<UserPositionMonitor> UserPositionMonitor::create(std::shared_ptr<client::IDeviceFinder> deviceFinder,
                                                                 std::shared_ptr<client::WlanManagerProxy> wlanManager,
                                                                 Options options)
{
    UserPositionMonitor* monitor = nullptr;
    {
        // Finding, making and counting happen under one lock, so no release can drop the last
        // reference between the look-up and the increment.
        std::lock_guard<std::mutex> lock(gInstanceMutex);
        // The constructor runs with gInstanceMutex held, so it must not call create, instance or
        // addRef: the mutex is not recursive.
        if (!gInstance)
            gInstance = new UserPositionMonitor(std::move(deviceFinder), std::move(wlanManager), std::move(options));
        monitor = gInstance;
        // Each call makes a handle with a control block of its own, so it counts once here; copies
        // of that handle share this one count.
        ++gReferences;
    }
    // The handle's reference goes back as the client core's tear-down does it: scans off first.
    return std::shared_ptr<UserPositionMonitor>(monitor, [](UserPositionMonitor* m) {
        m->stopMonitoring();
        m->release();
    });
}

// The pointer is not counted: a caller that keeps it needs addRef to hold the monitor alive.
UserPositionMonitor* UserPositionMonitor::instance()
{
    std::lock_guard<std::mutex> lock(gInstanceMutex);
    return gInstance;
}

UserPositionMonitor::UserPositionMonitor(std::shared_ptr<client::IDeviceFinder> deviceFinder,
                                         std::shared_ptr<client::WlanManagerProxy> wlanManager, Options options)
    : QObject(nullptr), m_wlanManager(std::move(wlanManager)), m_deviceFinder(std::move(deviceFinder)),
      m_settings(std::move(options.settings))
{
    if (m_wlanManager) {
        // The proxy emits from the Wi-Fi manager's threads: these run queued, on this thread.
        connect(m_wlanManager.get(), &client::WlanManagerProxy::sgScanComplete, this,
                &UserPositionMonitor::onScanComplete);
        connect(m_wlanManager.get(), &client::WlanManagerProxy::sgScanFailed, this, &UserPositionMonitor::onScanFailed);
    }
    // The factory may answer null; the monitor then goes on without a detector, which is why later
    // calls check m_detector.
    if (options.makeDetector) {
        m_detector = options.makeDetector();
    } else {
        WiFiSonicHandoffOptions detectorOptions;
        // The rules are read here once, so a changed machine setting reaches only a monitor made
        // afterwards.
        detectorOptions.rules = std::make_shared<const BaseUnitCandidateRules>(configuredBaseUnitCandidateRules());
        m_detector = createWiFiSonicHandoff(std::move(detectorOptions));
    }
    if (m_detector) {
        // Captured by value: the filter holds its own share of the finder and never reaches back
        // into the monitor or its mutex.
        std::shared_ptr<client::IDeviceFinder> finder = m_deviceFinder;
        m_detector->init([finder](const std::string& bssid) {
            if (!finder)
                return false;
            // The model is fetched at each call, so Base Units found after this point count too.
            // Without a finder or a model no BSSID is confirmed.
            const std::shared_ptr<BaseunitListModel> model = finder->baseunitListModel();
            return model && model->findByBssid(QString::fromUtf8(bssid.data(), int(bssid.size())));
        });
        // Queued: the detector emits with its mutex held, often inside a call this monitor made
        // under its own; the slot runs after both are released, in the order of the states.
        connect(m_detector.get(), &WiFiSonicHandoff::sgMotionStateChanged, this,
                &UserPositionMonitor::onMotionStateChanged, Qt::QueuedConnection);
    }
}

UserPositionMonitor::~UserPositionMonitor()
{
    LOL_DEBUG << "[UserPositionMonitor::~UserPositionMonitor]";
    {
        std::lock_guard<std::mutex> lock(gInstanceMutex);
        // After a release from another thread the deletion comes later, and a new monitor may
        // exist by then; the comparison keeps this one from clearing the newer pointer.
        if (gInstance == this)
            gInstance = nullptr;
    }
    stopMonitoring();
    if (m_detector) {
        m_detector->deinit();
        m_detector.reset();
    }
    m_deviceFinder.reset();
    m_wlanManager.reset();
}

void UserPositionMonitor::addRef()
{
    std::lock_guard<std::mutex> lock(gInstanceMutex);
    ++gReferences;
}

void UserPositionMonitor::release()
{
    {
        std::lock_guard<std::mutex> lock(gInstanceMutex);
        // With two handles the count goes from 2 to 1 and the first release returns here; the
        // second reaches 0, clears the pointer and deletes the monitor.
        if (--gReferences > 0)
            return;
        if (gInstance == this)
            gInstance = nullptr; // a later create makes a new monitor
    }
    // The monitor belongs to its thread: a release from a session thread leaves the deletion to
    // it (deleteLater), where the timers and connections live.
    if (QThread::currentThread() == thread())
        delete this;
    else
        deleteLater();
}

void UserPositionMonitor::startMonitoring()
{
    stopMonitoring();
    // Set before the scans are asked for, so that even a quick completion finds it true and asks
    // for the next scan.
    m_monitoring.store(true);
    // Without a proxy the flag stays set, though no scan will run.
    if (!m_wlanManager)
        return;
    for (const wlan::Interface& wlanInterface : m_wlanManager->interfaces())
        m_wlanManager->scan(wlanInterface.id);
}

// Only clears the flag: a scan under way still completes and reaches the detector. It takes no
// lock, so it can be called with m_mutex held.
void UserPositionMonitor::stopMonitoring() { m_monitoring.store(false); }

bool UserPositionMonitor::startLeaveRoomDetection(const QString& bssid, bool logEnable)
{
    LOL_DEBUG << QStringLiteral("[UserPositionMonitor::startLeaveRoomDetection] bssid = %1 logEnable = %2")
                     .arg(bssid)
                     .arg(logEnable ? 1 : 0);
    std::lock_guard<std::mutex> lock(m_mutex);
    // m_mutex is held until the detector has started, so a result of these scans that arrives
    // meanwhile waits in onScanComplete and cannot reach the detector before its start.
    startMonitoring();
    m_logEnable = logEnable;
    m_bssid = bssid;
    if (m_detector)
        m_detector->start(WiFiSonicHandoff::kExitMode, bssid.toUtf8().toStdString());
    return true;
}

// m_bssid keeps its value, so an auto test started afterwards watches the same access point.
bool UserPositionMonitor::stopLeaveRoomDetection()
{
    LOL_DEBUG << "[UserPositionMonitor::stopLeaveRoomDetection]";
    std::lock_guard<std::mutex> lock(m_mutex);
    stopMonitoring();
    if (m_detector)
        m_detector->stop();
    m_logEnable = false;
    return true;
}

ApplicationSettings* UserPositionMonitor::settings() const { return m_settings ? m_settings() : nullptr; }

float UserPositionMonitor::storedExitThresholdGain(ApplicationSettings& settings, const QString& bssid) const
{
    float gain = kDefaultExitThresholdGain;
    float stored = 0.0f;
    if (settings.getExitThresholdGain(bssid, stored)) // only values above 0 count
        gain = stored;
    return gain;
}

bool UserPositionMonitor::setFalseAlaramOnLeaveRoomDetection()
{
    LOL_DEBUG << "[UserPositionMonitor::setFalseAlaramOnLeaveRoomDetection]";
    QString accessPoint;
    {
        // Asked of the detector, not taken from m_bssid, because the detector picks an access
        // point itself when none was given. The block ends before stopLeaveRoomDetection, which
        // locks the same non-recursive mutex.
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_detector)
            accessPoint = m_detector->accessPoint();
    }
    ApplicationSettings* store = settings();
    if (!accessPoint.isEmpty() && store) {
        // With nothing stored, 1.25 × 1.1 stores 1.375; the next false alarm starts from that and
        // stores 1.5125.
        const float gain = storedExitThresholdGain(*store, accessPoint) * 1.1f;
        store->setExitThresholdGain(accessPoint, gain);
    }
    stopLeaveRoomDetection();
    return false;
}

bool UserPositionMonitor::onDongleConnectionChanged(bool broken)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_dongleConnectionBroken.store(broken);
    if (!broken) {
        stopMonitoring();
        if (m_detector)
            m_detector->stop();
    }
    return true;
}

void UserPositionMonitor::onScanComplete(int aInterfaceId)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_detector && m_wlanManager)
            m_detector->addScanResults(m_wlanManager->networks(aInterfaceId));
    }
    // The request is for the interface that has just finished, so each interface runs a chain of
    // its own at its own pace.
    if (m_monitoring.load())
        requestScan(aInterfaceId);
}

void UserPositionMonitor::requestScan(int interfaceId)
{
    // The flag is checked again because a retry timer may fire after monitoring has ended.
    if (!m_monitoring.load() || !m_wlanManager)
        return;
    m_wlanManager->scan(interfaceId);
}

void UserPositionMonitor::onScanFailed(int aInterfaceId, std::string aReason)
{
    if (!m_monitoring.load())
        return;
    LOL_ERROR << "[UserPositionMonitor::onScanFailed]WiFi interface " << aInterfaceId << ": " << aReason;
    // A failed scan brings no completion, so without this retry the interface's chain would end
    // here. With this as the timer's context, a deleted monitor is not called.
    QTimer::singleShot(kScanRetryMs, this, [this, aInterfaceId] { requestScan(aInterfaceId); });
}

void UserPositionMonitor::onMotionStateChanged(WiFiSonicHandoff::State state)
{
    const char* name = WiFiSonicHandoff::stateName(state);
    if (!name || state == WiFiSonicHandoff::Idle)
        return;
    LOL_DEBUG << "UserPositionMonitor::onMotionStateChanged::" << name;
    switch (state) {
    case WiFiSonicHandoff::CalibrationSetupCompleted:
        // By the time the timer fires the detector may watch nothing, so applyExitThresholdGain
        // asks it for the access point then, not here.
        QTimer::singleShot(kGainDelayMs, this, [this] { applyExitThresholdGain(); });
        break;
    case WiFiSonicHandoff::ExitMotionDetected:
    case WiFiSonicHandoff::ExitMotionDetectionTimeout:
        // Cleared before the signal, so receivers find monitoring off. No lock is held here, so a
        // receiver may call stopLeaveRoomDetection. An exit time-out counts as leaving, just like
        // a detected exit.
        stopMonitoring();
        emit sgUserExitMotionDetected();
        break;
    case WiFiSonicHandoff::EnterMotionDetected:
        stopMonitoring();
        emit sgUserEnterMotionDetected();
        break;
    // Unlike an exit time-out, this one ends the scans without a signal.
    case WiFiSonicHandoff::EnterMotionDetectionTimeout:
        stopMonitoring();
        break;
    default:
        break;
    }
}

void UserPositionMonitor::applyExitThresholdGain()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    ApplicationSettings* store = settings();
    if (!m_detector || !store)
        return;
    const QString accessPoint = m_detector->accessPoint();
    if (accessPoint.isEmpty())
        return;
    const float gain = storedExitThresholdGain(*store, accessPoint);
    LOL_DEBUG << QStringLiteral("[UserPositionMonitor::applyExitThresholdGain] ap = %1, gain = %2")
                     .arg(accessPoint)
                     .arg(double(gain));
    // The access point is part of the parameter's name, as in "ExitThresholdGain.02A0C1A1B2C3", so
    // the gain is tied to that one.
    m_detector->setParameters(QJsonObject{{QStringLiteral("ExitThresholdGain.") + accessPoint, double(gain)}});
}

void UserPositionMonitor::restartExitDetection()
{
    // Needs a detector: both callers check for one first.
    m_detector->stop();
    ApplicationSettings* store = settings();
    // Overwrites a learned gain, so that the run begins from 1.25 when applyExitThresholdGain
    // reads the store after calibration setup. With no BSSID given nothing is overwritten, and the
    // access point the detector picks keeps its stored gain.
    if (store && !m_bssid.isEmpty())
        store->setExitThresholdGain(m_bssid, kDefaultExitThresholdGain);
    m_detector->start(WiFiSonicHandoff::kExitMode, m_bssid.toUtf8().toStdString());
}

bool UserPositionMonitor::startAutoTestLeaveRoom()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_detector)
        return false;
    restartExitDetection();
    if (m_wlanManager)
        m_wlanManager->startMockWiFi();
    // Set last: updateNetworkInAutoTest reads it without the lock and refuses networks until the
    // detector has restarted and the mock is on.
    m_autoTestRunning.store(true);
    return true;
}

void UserPositionMonitor::stopAutoTestLeaveRoom()
{
    LOL_DEBUG << "[UserPositionMonitor::stopAutoTestLeaveRoom]";
    std::lock_guard<std::mutex> lock(m_mutex);
    // Only a running test is undone: the client core also calls this on every exit, where a
    // restart would put back the default gain over the one that false alarms taught.
    if (!m_autoTestRunning.load())
        return;
    if (m_detector)
        restartExitDetection();
    if (m_wlanManager)
        m_wlanManager->stopMockWiFi();
    m_autoTestRunning.store(false);
}

bool UserPositionMonitor::updateNetworkInAutoTest(const std::vector<wlan::Network>& networks)
{
    if (!m_autoTestRunning.load() || !m_wlanManager) {
        LOL_WARNING << "[UserPositionMonitor::updateNetworkInAutoTest] UserPositionMonitor not start yet";
        return false;
    }
    LOL_DEBUG << "[UserPositionMonitor::updateNetworkInAutoTest]";
    // The networks come back as a completed scan through onScanComplete, which hands them to the
    // detector.
    m_wlanManager->setCachedNetworks(networks);
    return true;
}

void UserPositionMonitor::setDataFolder(const QString& folder)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_dataFolder = folder;
}

void UserPositionMonitor::reportLeaveRoomAnswer(std::uint8_t) {}

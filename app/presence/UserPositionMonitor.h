#pragma once

#include "upserver/UPStateMonitor.h"

#include <presence/WiFiSonicHandoff.h>

#include <QObject>
#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class ApplicationSettings;
namespace client {
class IDeviceFinder;
class WlanManagerProxy;
}
namespace wlan {
struct Network;
}

// Notices, from Wi-Fi signal strength alone, that the user has left the meeting room while the
// client is connected to a Base Unit over the network: keeps scans running back to back while
// detection is on, hands every scan to the presence detector, applies the exit threshold that
// earlier false alarms taught it, and turns the detector's decisions into sgUserExitMotionDetected
// and sgUserEnterMotionDetected. Also serves the leave-room auto test, whose scans come from the
// Wi-Fi manager's mock.
//
// One per process (create/instance, counted references). Lives in the GUI thread: its slots and
// timers run there; the Wi-Fi manager's signals arrive queued, the detector's states queued too,
// so a receiver of the monitor's signals may call back into it. addRef and release may come from
// any thread. m_mutex serialises every call into the detector and the stored texts; the flags are
// atomic because scan requests and onScanFailed do not take it. Lock order: m_mutex, then the
// detector's own.
class UserPositionMonitor : public QObject, public UPStateMonitor {
    Q_OBJECT
public:
    // Where the user settings are (may answer null: then no gain is read or stored).
    using SettingsAccess = std::function<ApplicationSettings*()>;
    struct Options {
        SettingsAccess settings;
        // The presence detector to own (default: createWiFiSonicHandoff with the configured
        // Base Unit candidate rules).
        std::function<std::unique_ptr<WiFiSonicHandoff>()> makeDetector;
    };

    static constexpr float kDefaultExitThresholdGain = 1.25f;
    static constexpr int kScanRetryMs = 1500;
    static constexpr int kGainDelayMs = 100;

    // One more counted reference to the process-wide monitor, made by the first call (later
    // calls ignore their arguments). The handle gives its reference back when it goes (after
    // stopMonitoring); the monitor is deleted with the last reference.
    static std::shared_ptr<UserPositionMonitor> create(std::shared_ptr<client::IDeviceFinder> deviceFinder,
                                                       std::shared_ptr<client::WlanManagerProxy> wlanManager,
                                                       Options options = {});
    static UserPositionMonitor* instance();

    ~UserPositionMonitor() override;

    virtual bool isMonitoring() const { return m_monitoring.load(); }

    // UPStateMonitor: counted references, scans on and off.
    void addRef() override;
    void release() override;
    void start() override { startMonitoring(); }
    void stop() override { stopMonitoring(); }
    void startMonitoring();
    void stopMonitoring();

    bool startLeaveRoomDetection(const QString& bssid, bool logEnable);
    bool stopLeaveRoomDetection();
    // The user says they did not leave: the watched access point's exit threshold grows by a
    // tenth, and detection stops. Answers false.
    bool setFalseAlaramOnLeaveRoomDetection();
    // broken: the Button link broke (changes nothing else); false: it came up (detection stops).
    bool onDongleConnectionChanged(bool broken);
    bool startAutoTestLeaveRoom();
    void stopAutoTestLeaveRoom();
    bool updateNetworkInAutoTest(const std::vector<wlan::Network>& networks);
    void setDataFolder(const QString& folder);
    void reportLeaveRoomAnswer(std::uint8_t code);

signals:
    void sgUserEnterMotionDetected();
    void sgUserExitMotionDetected();

public slots:
    void onScanComplete(int aInterfaceId);
    void onScanFailed(int aInterfaceId, std::string aReason);
    void onMotionStateChanged(WiFiSonicHandoff::State state);

private:
    UserPositionMonitor(std::shared_ptr<client::IDeviceFinder> deviceFinder,
                        std::shared_ptr<client::WlanManagerProxy> wlanManager, Options options);

    void requestScan(int interfaceId);
    void applyExitThresholdGain();
    void restartExitDetection(); // m_mutex held
    float storedExitThresholdGain(ApplicationSettings& settings, const QString& bssid) const;
    ApplicationSettings* settings() const;

    std::shared_ptr<client::WlanManagerProxy> m_wlanManager;
    std::shared_ptr<client::IDeviceFinder> m_deviceFinder;
    SettingsAccess m_settings;
    std::mutex m_mutex;
    std::atomic<bool> m_dongleConnectionBroken{true};
    bool m_logEnable = false;
    QString m_dataFolder; // kept for the Button start; nothing reads it
    QString m_bssid;
    std::atomic<bool> m_monitoring{false};
    std::atomic<bool> m_autoTestRunning{false};
    std::unique_ptr<WiFiSonicHandoff> m_detector;
};

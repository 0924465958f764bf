#pragma once

#include "discovery/BaseUnitRadioIds.h"
#include "discovery/BaseunitListModel.h"
#include "discovery/IDeviceFinder.h"
#include "discovery/IDiscovery.h"
#include "discovery/WiFiBeaconParser.h"

#include <QHash>
#include <QObject>
#include <QSet>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace client {
class OneShotTimer;
class TimerSource;
class WlanManagerProxy;
} // namespace client
namespace wlan {
struct Network;
}

// What the finder takes from outside; each empty member means the production choice.
struct DeviceFinderEnvironment {
    std::shared_ptr<client::TimerSource> timers;                  // real time (QtTimerSource)
    std::function<std::unique_ptr<paapi::IDiscovery>()> makeEngine; // the engine with its three back ends
    BaseUnitRadioIds radioIds = defaultBaseUnitRadioIds();
    // Whether the PC has a network discovery can run on: an interface that is up, not the loopback,
    // with an IPv4 address.
    std::function<bool()> hasNetwork;
};

// Keeps the Base Unit list filled from network discovery and Wi-Fi scans: decides which results are
// Base Units, runs discovery in windows of 15 s, schedules periodic scans, ages the signal of Base
// Units the scans stop seeing and removes them 30 s after the first miss (unless network discovery
// ever reported them).
//
// Threads: the finder lives on the GUI thread; the IDeviceFinder operations, its timers and the scan
// events run there. onNewDevice and onErrorOccurred run on the engine's callback thread and touch
// only the WLAN proxy (serialised by the proxy) and the list (its own locks). `_discoveryMutex`
// guards the engine, the window flag and the stop timer; `_wifiMutex` guards the no-show and the
// non-Base-Unit maps and is taken before the list's locks; the two are never held together.
//
// Ownership: only through create(). The engine locks its weak reference for each report, so the
// last reference can drop on the callback thread; the finder is then destroyed later on its own
// thread, never on the callback thread (whose engine it stops and joins).
class DeviceFinder : public QObject,
                     public paapi::IDiscovery::EventListener,
                     public client::IDeviceFinder,
                     public std::enable_shared_from_this<DeviceFinder> {
    Q_OBJECT
public:
    static std::shared_ptr<DeviceFinder> create(std::shared_ptr<client::WlanManagerProxy> wlanManager,
                                                DeviceFinderEnvironment environment = DeviceFinderEnvironment());
    ~DeviceFinder() override;

    // client::IDeviceFinder (GUI thread).
    void findBaseUnitFromWiFi() override;
    void initialise() override;
    void restartDiscovery() override;
    void startDiscovery() override;
    void stopDiscovery() override;
    void resumeDiscovery() override;
    void suspendDiscovery() override;
    void startScan(qint64 intervalSeconds) override;
    void stopScan() override;
    void clearAll() override;
    std::shared_ptr<BaseunitListModel> baseunitListModel() override { return _model; }
    bool dumpState(SSLogger::SSUnit* unit) override;

    // paapi::IDiscovery::EventListener (the engine's callback thread). Nothing thrown leaves them.
    void onNewDevice(const BaseUnitProperties& device) override;
    void onErrorOccurred(const std::string& message) override;

    // False from the start of a discovery window on a PC without a network (or when the back ends
    // found no interface to send on) until a network or a Base Unit is found; the list model's
    // withoutNetwork mirrors it. Any thread.
    bool hasNetwork() const { return !_model || !_model->withoutNetwork(); }

    // 0 at -100 dBm and below, 100 at -50 dBm and above, 2 per dBm between.
    static int qualityOfRssi(int rssi);
    // A radio of the maker's address blocks whose SSID is not a known other product's.
    static bool isBaseUnitRadio(const wlan::Network& network, const QStringList& ouiList);

public slots:
    void onTimeOutToStopDiscovery();
    void onWiFiScanComplete(int aInterfaceId);

private:
    DeviceFinder(std::shared_ptr<client::WlanManagerProxy> wlanManager, DeviceFinderEnvironment environment);

    void scan();
    void onWiFiScanFailed(int aInterfaceId);
    std::string currentWiFiAddress();
    void applyNoShowRule(const QSet<QString>& seen);
    void startStopTimer(int milliseconds); // _discoveryMutex held
    qint64 stopTimerRemaining();           // _discoveryMutex held; -1 when inactive

    struct NoShow {
        qint64 firstMiss = 0;   // monotonic ms of the first scan that missed it
        qint64 lastRefresh = 0; // monotonic ms its signal was last set (missed or aged)
    };

    std::unique_ptr<paapi::IDiscovery> _discovery;
    std::shared_ptr<client::WlanManagerProxy> _wlanManager;
    std::shared_ptr<BaseunitListModel> _model;
    std::shared_ptr<client::TimerSource> _timers;
    std::function<std::unique_ptr<paapi::IDiscovery>()> _makeEngine;
    std::function<bool()> _probeNetwork;
    const BaseUnitRadioIds _radioIds;
    const WiFiBeaconParser _parser;

    QHash<QString, NoShow> _noShowSince;
    QHash<QString, QString> _nonBaseUnitNetworks;
    std::atomic<bool> _isDiscoveringProlonged{false};
    std::atomic<bool> _isScanDone{true};
    std::atomic<bool> _isScanning{false};
    qint64 _lastScanTime = 0; // GUI thread
    std::mutex _discoveryMutex;
    std::mutex _wifiMutex;
    const std::vector<int32_t> _deviceTypes{paapi::BaseUnit};
    std::unique_ptr<client::OneShotTimer> _scanTimer;
    qint64 _scanDue = 0; // GUI thread
    std::unique_ptr<client::OneShotTimer> _stopTimer;
    qint64 _stopDue = 0; // _discoveryMutex
};

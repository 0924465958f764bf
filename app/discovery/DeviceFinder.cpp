/*
 * Runs two independent schedules that look for Base Units. The discovery window starts the engine
 * and lets a one-shot timer stop it after a limited time; suspending and resuming only move that
 * end. The Wi-Fi schedule plans one scan at a time, and the completion or failure of a scan plans
 * the next. create() has to be used to make the object, because initialise() needs shared
 * ownership to register it as the engine's listener, and initialise() has to run before
 * startDiscovery() can reach an engine. _discoveryMutex guards the engine and the window's timer.
 */
#include "discovery/DeviceFinder.h"

#include "discovery/DeviceDiscovery.h"
#include "clock/OneShotTimer.h"
#include "clock/QtTimerSource.h"
#include "sslogger/SSUnit.h"
#include "wlan/NullWlanManager.h"
#include "wlan/WlanManagerProxy.h"

#include <lol/QtStream.h>
#include <lol/lol.h>

#include <QNetworkInterface>
#include <QThread>

#include <algorithm>

namespace {

constexpr int kDiscoveryWindowMs = 15000;
// suspendDiscovery() uses this as the most time a window may have left, resumeDiscovery() as the
// least.
constexpr int kShortWindowMs = 5000;
constexpr qint64 kShortestScanIntervalS = 2;
constexpr qint64 kLongestScanIntervalS = 30;

// The last owner may let go on any thread (the discovery engine's callback thread among them): the
// object goes on its own thread, where its timers and Qt connections live.
void deleteOnOwnThread(QObject* object)
{
    if (!object)
        return;
    // deleteLater() hands the deletion to the event loop of the object's thread, so that loop has
    // to be running for the object to go.
    if (object->thread() == QThread::currentThread())
        delete object;
    else
        object->deleteLater();
}

bool anyNetwork()
{
    for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
        const auto flags = interface.flags();
        if (!(flags & QNetworkInterface::IsUp) || !(flags & QNetworkInterface::IsRunning) ||
            (flags & QNetworkInterface::IsLoopBack))
            continue;
        // One IPv4 address on a running interface is enough; an interface that has only IPv6
        // addresses does not count.
        for (const QNetworkAddressEntry& entry : interface.addressEntries())
            if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol && !entry.ip().isLoopback())
                return true;
    }
    return false;
}

} // namespace

std::shared_ptr<DeviceFinder> DeviceFinder::create(std::shared_ptr<client::WlanManagerProxy> wlanManager,
                                                   DeviceFinderEnvironment environment)
{
    return std::shared_ptr<DeviceFinder>(new DeviceFinder(std::move(wlanManager), std::move(environment)),
                                         [](DeviceFinder* finder) { deleteOnOwnThread(finder); });
}

// Missing parts are replaced by working defaults, so later code needs no null checks for them.
// _parser and _lastScanTime are built from _radioIds and _timers, which must therefore be declared
// before them. The last scan is set 2 s into the past, so a first startScan(2) gets a delay of
// 2000 - 2000 = 0 ms.
DeviceFinder::DeviceFinder(std::shared_ptr<client::WlanManagerProxy> wlanManager, DeviceFinderEnvironment environment)
    : _wlanManager(wlanManager ? std::move(wlanManager)
                               : std::make_shared<client::WlanManagerProxy>(std::make_shared<client::NullWlanManager>()))
    , _model(std::make_shared<BaseunitListModel>())
    , _timers(environment.timers ? std::move(environment.timers) : std::make_shared<client::QtTimerSource>())
    , _makeEngine(environment.makeEngine ? std::move(environment.makeEngine)
                                         : [] { return std::unique_ptr<paapi::IDiscovery>(new devicediscovery::DeviceDiscovery); })
    , _probeNetwork(environment.hasNetwork ? std::move(environment.hasNetwork) : [] { return anyNetwork(); })
    , _radioIds(std::move(environment.radioIds))
    , _parser(_radioIds.beaconOui)
    , _lastScanTime(_timers->nowMs() - kShortestScanIntervalS * 1000)
    , _scanTimer(_timers->createTimer())
    , _stopTimer(_timers->createTimer())
{
    _scanTimer->setCallback([this] { scan(); });
    _stopTimer->setCallback([this] { onTimeOutToStopDiscovery(); });
    connect(_wlanManager.get(), &client::WlanManagerProxy::sgScanComplete, this, &DeviceFinder::onWiFiScanComplete);
    // A failed scan ends the scan in flight as well: periodic scanning goes on.
    connect(_wlanManager.get(), &client::WlanManagerProxy::sgScanFailed, this,
            [this](int aInterfaceId, std::string) { onWiFiScanFailed(aInterfaceId); });
}

DeviceFinder::~DeviceFinder()
{
    {
        // The timer is stopped before the rest is taken apart, so the window's end cannot fire
        // into a half-destroyed object. The lock is released again because stopDiscovery() takes
        // the same mutex.
        std::lock_guard<std::mutex> lock(_discoveryMutex);
        _stopTimer->stop();
    }
    stopDiscovery();
    stopScan();
    if (_discovery)
        _discovery->setEventListener(std::weak_ptr<paapi::IDiscovery::EventListener>());
    _scanTimer.reset();
    _stopTimer.reset();
    _model.reset();
    _wlanManager.reset();
    // Stops every back end and joins the callback thread: never this thread (see create()).
    _discovery.reset();
}

// ---- Discovery window ----

void DeviceFinder::initialise()
{
    // Repeated calls are harmless: an existing engine is kept, which is also what
    // restartDiscovery() relies on.
    std::lock_guard<std::mutex> lock(_discoveryMutex);
    if (_discovery)
        return;
    // The engine keeps a weak reference to this finder; one that is not shared-owned fails here.
    const std::shared_ptr<DeviceFinder> self = shared_from_this();
    _discovery = _makeEngine();
    if (_discovery)
        _discovery->setEventListener(std::weak_ptr<paapi::IDiscovery::EventListener>(
            std::static_pointer_cast<paapi::IDiscovery::EventListener>(self)));
}

void DeviceFinder::restartDiscovery()
{
    stopDiscovery();
    initialise();
    startDiscovery();
}

void DeviceFinder::startDiscovery()
{
    LOL_INFO << "[DeviceFinder::startDiscovery]";
    const bool network = _probeNetwork();
    if (!network)
        LOL_WARNING << "[DeviceFinder::startDiscovery] no network to discover Base Units on";
    // A missing network is reported to the model but does not prevent the start.
    _model->setWithoutNetwork(!network);
    findBaseUnitFromWiFi();
    std::lock_guard<std::mutex> lock(_discoveryMutex);
    if (!_discovery)
        return;
    try {
        // The result decides whether a window is open. If no back end started, or the start threw,
        // the flag stays false and no stop is planned, and resumeDiscovery() will then try a full
        // start.
        _isDiscoveringProlonged = _discovery->startDiscovery(_deviceTypes);
    } catch (const std::exception& error) {
        LOL_ERROR << "[DeviceFinder::startDiscovery] " << error.what();
        _isDiscoveringProlonged = false;
    }
    if (_isDiscoveringProlonged)
        startStopTimer(kDiscoveryWindowMs);
}

void DeviceFinder::stopDiscovery()
{
    LOL_INFO << "[DeviceFinder::stopDiscovery]";
    std::lock_guard<std::mutex> lock(_discoveryMutex);
    // The engine itself is kept, so the next start can reuse it.
    if (_discovery)
        _discovery->stopDiscovery(_deviceTypes);
    _isDiscoveringProlonged = false;
}

void DeviceFinder::onTimeOutToStopDiscovery()
{
    LOL_DEBUG << "[DeviceFinder::onTimeOutToStopDiscovery]";
    stopDiscovery();
}

void DeviceFinder::suspendDiscovery()
{
    LOL_INFO << "[DeviceFinder::suspendDiscovery]";
    std::lock_guard<std::mutex> lock(_discoveryMutex);
    // The window is only ever shortened here: 12 s left become 5 s, while 3 s left stay as they
    // are.
    if (_isDiscoveringProlonged && stopTimerRemaining() > kShortWindowMs)
        startStopTimer(kShortWindowMs);
}

void DeviceFinder::resumeDiscovery()
{
    LOL_INFO << "[DeviceFinder::resumeDiscovery]";
    // With no open window this is a plain start. It has to come before the lock below, because
    // startDiscovery() takes the same mutex.
    if (!_isDiscoveringProlonged) {
        startDiscovery();
        return;
    }
    findBaseUnitFromWiFi();
    std::lock_guard<std::mutex> lock(_discoveryMutex);
    // The window is only extended here: 2 s left become 5 s, while 9 s left stay. An inactive
    // timer reports -1 and so gets a new 5 s as well.
    if (stopTimerRemaining() < kShortWindowMs)
        startStopTimer(kShortWindowMs);
}

void DeviceFinder::clearAll()
{
    LOL_INFO << "[DeviceFinder::clearAll]";
    // Discovery stops first, so that the lists are not cleared while the back ends are still
    // searching. The engine's records go before the model's.
    stopDiscovery();
    {
        std::lock_guard<std::mutex> lock(_discoveryMutex);
        if (_discovery)
            _discovery->clearDevices();
    }
    _model->clearAll();
}

// The callers hold _discoveryMutex, which keeps _stopDue and the timer in step.
void DeviceFinder::startStopTimer(int milliseconds)
{
    _stopDue = _timers->nowMs() + milliseconds;
    _stopTimer->start(milliseconds);
}

qint64 DeviceFinder::stopTimerRemaining()
{
    // -1 means no stop is planned, while 0 means it is due but has not been handled yet.
    return _stopTimer->isActive() ? std::max<qint64>(0, _stopDue - _timers->nowMs()) : -1;
}

// ---- Wi-Fi scan schedule ----

void DeviceFinder::startScan(qint64 intervalSeconds)
{
    LOL_INFO << "[DeviceFinder::startScan]";
    _isScanning = true;
    const qint64 now = _timers->nowMs();
    // A request for 60 s is cut to 30 s; if the last scan began 12 s ago, the delay is 30 - 12 =
    // 18 s. An interval that has already passed gives 0, not a negative delay.
    const qint64 due = std::clamp(intervalSeconds, kShortestScanIntervalS, kLongestScanIntervalS) * 1000;
    const qint64 delay = std::max<qint64>(0, due - (now - _lastScanTime));
    // A call may bring the planned scan forward, never put it off.
    if (_scanTimer->isActive() && _scanDue - now <= delay)
        return;
    _scanDue = now + delay;
    _scanTimer->start(int(delay));
}

void DeviceFinder::scan()
{
    // While a scan is in flight this does nothing and plans nothing, because the completion of
    // that scan plans the next one.
    if (!_isScanDone || !_isScanning)
        return;
    LOL_DEBUG << "[DeviceFinder::scan]";
    // Both values are set before the request, so a completion that arrives during the call is not
    // overwritten. The interval counts from the start of a scan: after one that took 4 s, the next
    // follows 26 s later.
    _isScanDone = false;
    _lastScanTime = _timers->nowMs();
    _wlanManager->scan(int(_wlanManager->currentInterfaceId()));
}

void DeviceFinder::onWiFiScanComplete(int)
{
    LOL_DEBUG << "[DeviceFinder::onWiFiScanComplete]";
    // The flag is set even when scanning has been stopped; otherwise a later startScan() would
    // find a scan still in flight and scan() would refuse to run.
    _isScanDone = true;
    if (_isScanning)
        startScan(kLongestScanIntervalS);
}

void DeviceFinder::onWiFiScanFailed(int aInterfaceId)
{
    LOL_DEBUG << "[DeviceFinder::onWiFiScanFailed] the next scan is planned as after a completed one";
    onWiFiScanComplete(aInterfaceId);
}

void DeviceFinder::stopScan()
{
    LOL_INFO << "[DeviceFinder::stopScan]";
    // A scan already in flight is not cancelled. Its completion finds this flag cleared and plans
    // no further scan.
    _isScanning = false;
    _scanTimer->stop();
}

// ---- State dump ----

bool DeviceFinder::dumpState(SSLogger::SSUnit* unit)
{
    if (!unit)
        return false;
    unit->addValue("deviceFinderType", true);
    unit->addValue("_isDiscoveringProlonged", _isDiscoveringProlonged.load());
    // Outside debug mode the dump ends after the two values above, without the network lists.
    if (!unit->isDebug())
        return true;
    unit->addValue("LumaportalOuiList", _radioIds.ouiList);
    // The texts are collected under the Wi-Fi mutex and added to the unit after it is released,
    // which keeps the lock short.
    QStringList others;
    {
        std::lock_guard<std::mutex> lock(_wifiMutex);
        for (auto it = _nonBaseUnitNetworks.begin(); it != _nonBaseUnitNetworks.end(); ++it)
            others << QStringLiteral("bssid: %1, ssid: %2").arg(it.key(), it.value());
    }
    unit->addValue("nonLumaportalWiFiList", others);
    return true;
}

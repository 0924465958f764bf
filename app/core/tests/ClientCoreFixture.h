#pragma once
#include "testsupport/EventLoop.h"

// A client core over stand-ins: the list-model finder, a scripted WLAN behind the real proxy, the
// scriptable power observer, delay of sleep and battery, the Button detector, frozen manager timers (the network
// manager never retries on its own) and the core's own delays scaled down.
#include "core/ClientCore.h"
#include "system/UsbDeviceDetector.h"
#include "clock/OneShotTimer.h"
#include "clock/TimerSource.h"
#include "discovery/BaseunitListModel.h"
#include "discovery/FakeDeviceFinder.h"
#include "wlan/ScriptedWlanManager.h"
#include "wlan/WlanManagerProxy.h"

#include <battery/FakeBattery.h>
#include <power/FakePowerEventObserver.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <functional>
#include <map>
#include <mutex>

namespace coretest {

inline bool spinUntil(const std::function<bool()>& done, int timeoutMs = 3000)
{
    return testsupport::spinUntil(done, timeoutMs);
}

inline void spinFor(int ms)
{
    // A condition that is never true leaves the timeout as the only end, so late events get their
    // chance to show up before a test checks that nothing more happened.
    spinUntil([] { return false; }, ms);
}

// Timers that never fire: the manager's retries and resolution rounds stay where they are.
class FrozenTimers : public client::TimerSource {
public:
    struct Timer : client::OneShotTimer {
        // The callback is dropped, not stored, so start() can never lead to a call; only the
        // active flag follows start() and stop().
        void setCallback(std::function<void()>) override {}
        void start(int) override { active = true; }
        void stop() override { active = false; }
        bool isActive() const override { return active; }
        bool active = false;
    };
    // The first call starts the clock and, through the comma operator, returns 0; later calls
    // return the milliseconds since then. Time therefore moves on although no timer fires.
    qint64 nowMs() override { return m_clock.isValid() ? m_clock.elapsed() : (m_clock.start(), 0); }
    std::unique_ptr<client::OneShotTimer> createTimer() override { return std::make_unique<Timer>(); }

private:
    QElapsedTimer m_clock;
};

// The scripted WLAN with a BSSID per network.
class Wlan : public client::ScriptedWlanManager {
public:
    std::map<std::string, std::string> bssids;
    wlan::Network currentNetwork(int aInterfaceId) override
    {
        wlan::Network network = ScriptedWlanManager::currentNetwork(aInterfaceId);
        const auto it = bssids.find(network.ssid);
        // A network without an entry under its SSID keeps the BSSID that the base class reported.
        if (it != bssids.end())
            network.bssid = it->second;
        return network;
    }
};

struct CoreOptions {
    bool buttonApp = false;
    bool desktopApp = false;
    bool batteryStatistics = false;
    int batteryThreshold = 10;
    int processors = 4;
    // Factor for the core's own delays: at 0.05 a delay of 1000 ms shrinks to 50 ms, at 1.0 it
    // keeps its real length.
    double timeScale = 0.05;
    bool realManagerTimers = false; // the manager's own retries and time-outs run
    bool loopbackIsWired = false;   // 127.0.0.1 counts as reachable over a wired adapter
};

// The static inside an inline function is one counter for the whole program, whichever test
// sources include this header.
inline int& serial()
{
    static int n = 0;
    return n;
}

struct CoreRig {
    explicit CoreRig(const CoreOptions& options = CoreOptions())
    {
        wlan = std::make_shared<Wlan>();
        wlan->setCurrentInterface(0);
        proxy = std::make_shared<client::WlanManagerProxy>(wlan);
        finder = std::make_shared<client::FakeDeviceFinder>();
        ClientCoreEnvironment environment;
        environment.wlanManagerProxy = proxy;
        environment.deviceFinder = finder;
        // The detector's lambda shares the list instead of capturing the rig. This matters at the
        // end: buttons is declared after core, so the rig's own pointer is destroyed first, while
        // the detector may still enumerate.
        auto buttonList = buttons;
        environment.deviceDetector = std::make_unique<UsbDeviceDetector>([buttonList] { return buttonList->get(); });
        auto powerObserver = std::make_unique<system_event::FakePowerEventObserver>();
        // The raw pointer is taken before the move, which leaves the unique_ptr empty. The same
        // order is needed for sleepDelay and battery below.
        power = powerObserver.get();
        environment.powerEventObserver = std::move(powerObserver);
        auto delay = std::make_unique<standby::FakeSleepInhibitor>();
        sleepDelay = delay.get();
        environment.sleepDelay = std::move(delay);
        auto batteryStatus = std::make_unique<battery::FakePowerStatus>();
        batteryStatus->status.pluggedIn = true;
        batteryStatus->status.percentage = 80;
        battery = batteryStatus.get();
        environment.batteryStatus = std::move(batteryStatus);
        if (!options.realManagerTimers)
            environment.managerTimers = std::make_shared<FrozenTimers>();
        if (options.loopbackIsWired)
            environment.isReachableOverWiredEthernet = [](const QString& address) {
                return address == QLatin1String("127.0.0.1");
            };
        const bool buttonApp = options.buttonApp;
        const bool desktopApp = options.desktopApp;
        environment.isButtonApp = [buttonApp] { return buttonApp; };
        environment.isDesktopApp = [desktopApp] { return desktopApp; };
        environment.processorCount = options.processors;
        environment.timeScale = options.timeScale;
        // The process id separates test processes running side by side and the serial separates
        // rigs within one process: the second rig of process 4711 is "clientcore-test-4711-2".
        environment.localPeerName = QStringLiteral("clientcore-test-%1-%2").arg(QCoreApplication::applicationPid()).arg(++serial());
        core = std::make_unique<ClientCore>(false, true, nullptr, options.batteryStatistics, options.batteryThreshold,
                                            std::move(environment));
        detector = core->usbDeviceDetector();
        if (detector)
            detector->mpSetPollingInterval(20);
    }

    void listBaseUnit(const QString& name, const QString& ssid, const QString& bssid,
                      const QString& wirelessIP = QString(), const QString& wiredIP = QString())
    {
        BaseunitListModel::Item item;
        item.meetingRoomName = name;
        item.ssid = ssid;
        item.bssid = bssid;
        item.wirelessIP = wirelessIP;
        item.wiredIP = wiredIP;
        finder->baseunitListModel()->insertOrUpdate(item, false);
    }

    std::shared_ptr<Wlan> wlan;
    std::shared_ptr<client::WlanManagerProxy> proxy;
    std::shared_ptr<client::FakeDeviceFinder> finder;
    system_event::FakePowerEventObserver* power = nullptr;
    standby::FakeSleepInhibitor* sleepDelay = nullptr;
    battery::FakePowerStatus* battery = nullptr;
    // Declared after wlan, proxy and finder, so it is destroyed before the rig lets go of them.
    // Once a test resets the core, power, sleepDelay, battery and detector must no longer be used.
    std::unique_ptr<ClientCore> core;
    UsbDeviceDetector* detector = nullptr;

    // The Buttons the detector's enumeration lists; any thread.
    struct ButtonList {
        // Returns a copy made under the lock, so the caller can go through it while a test sets
        // another list.
        QList<USBDeviceMetaData> get()
        {
            std::lock_guard<std::mutex> lock(mutex);
            return list;
        }
        void set(const QList<USBDeviceMetaData>& l)
        {
            std::lock_guard<std::mutex> lock(mutex);
            list = l;
        }
        std::mutex mutex;
        QList<USBDeviceMetaData> list;
    };
    // Although declared last, this initializer runs before the constructor body, which relies on
    // it when it hands the list to the detector.
    std::shared_ptr<ButtonList> buttons = std::make_shared<ButtonList>();
    void setButtons(const QList<USBDeviceMetaData>& list) { buttons->set(list); }
};

} // namespace coretest

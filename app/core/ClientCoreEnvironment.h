#pragma once

#include "system/UsbDeviceDetector.h"

#include <battery/battery.h>
#include <battery/standby.h>
#include <power/power.h>

#include <QString>

#include <functional>
#include <memory>

namespace client {
class IDeviceFinder;
class WlanManagerProxy;
class TimerSource;
}

// What the client core takes from its surroundings. Every empty member gets the real one (the
// platform's power observer, delay of sleep and battery, the Wi-Fi proxy and device finder of the factories
// below, the Button detector, the install kind of the program); tests hand in stand-ins.
struct ClientCoreEnvironment {
    std::shared_ptr<client::WlanManagerProxy> wlanManagerProxy;
    // Made from the Wi-Fi proxy when empty.
    std::shared_ptr<client::IDeviceFinder> deviceFinder;
    std::unique_ptr<system_event::PowerEventObserver> powerEventObserver;
    // Held while a share goes, so that a sleep waits until the share is taken back (make_sleep_delay).
    std::unique_ptr<standby::SleepInhibitor> sleepDelay;
    std::unique_ptr<battery::PowerStatusSource> batteryStatus;
    std::unique_ptr<UsbDeviceDetector> deviceDetector;
    // Timers of the network connection manager.
    std::shared_ptr<client::TimerSource> managerTimers;
    // Whether the route to a Base Unit address leaves through a wired adapter (the manager's own
    // check when empty).
    std::function<bool(const QString& address)> isReachableOverWiredEthernet;
    std::function<bool()> isButtonApp;
    std::function<bool()> isDesktopApp;
    // Name of the local channel to a second instance (the single-instance application key).
    QString localPeerName = QStringLiteral("lumaportalclient");
    // Logical processors (0: ask the system).
    int processorCount = 0;
    // Multiplies the core's own delays (20 s Button exit, 1000 ms retry, 3000 ms soft-Button
    // auto-connect, exit delays), so tests need not wait for them.
    double timeScale = 1.0;
};

// The client core's discovery and Wi-Fi services: null ones for a Button copy; the desktop copy
// gets the device finder over the proxy (the core calls initialise before the first
// startDiscovery).
std::shared_ptr<client::IDeviceFinder> createDeviceFinder(std::shared_ptr<client::WlanManagerProxy> wlanManager);
std::unique_ptr<client::WlanManagerProxy> createWlanManagerProxy();

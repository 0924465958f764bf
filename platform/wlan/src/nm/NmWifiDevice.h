#pragma once

// A Wi-Fi device as NetworkManager lists it, and the interface GUID the service gives it: a
// name-based UUID of the device's permanent hardware address, so that the GUID stays the same
// across restarts, renames and re-plugs (the current address, then the interface name, when the
// device reports no permanent one).
#include "wlanservice/wlanservice.h"

#include <QString>

namespace wlanservice::nm {

// NetworkManager's device states (NMDeviceState).
enum DeviceState : std::uint32_t {
    DeviceUnknown = 0,
    DeviceUnmanaged = 10,
    DeviceUnavailable = 20,
    DeviceDisconnected = 30,
    DevicePrepare = 40,
    DeviceConfig = 50,
    DeviceNeedAuth = 60,
    DeviceIpConfig = 70,
    DeviceIpCheck = 80,
    DeviceSecondaries = 90,
    DeviceActivated = 100,
    DeviceDeactivating = 110,
    DeviceFailed = 120,
};

struct NmWifiDevice {
    QString path;          // NetworkManager's object path
    QString interfaceName; // wlan0
    QString hardwareAddress; // the permanent one when known
    QString description;
    std::uint32_t state = DeviceUnknown;
    Guid guid;
};

Guid guidForHardwareAddress(const QString& hardwareAddress);
// {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}, upper case: the adapter name of the address list.
std::string guidText(const Guid& guid);
std::uint32_t interfaceState(std::uint32_t deviceState);

} // namespace wlanservice::nm

#pragma once

// The state behind NetworkManagerWlanService, shared by its two source files.
//
// Locking: m_mutex guards handles, registrations, the device list and the per-device watches; it
// is never held across a bus call or a client callback. Notifications are delivered on the hub's
// thread; m_delivering names the handle whose callback runs now, so that ending a registration
// can wait for it.
#include "wlanservice/NetworkManagerWlanService.h"

#include "nm/BssReadingTimes.h"
#include "nm/NmBus.h"
#include "nm/NmSignalHub.h"
#include "nm/NmWifiDevice.h"

#include <condition_variable>
#include <map>
#include <mutex>

namespace wlanservice {

struct NetworkManagerWlanService::Impl {
    struct Registration {
        ClientHandle handle = 0;
        std::uint32_t sources = kSourceNone;
        NotificationCallback callback = nullptr;
        void* context = nullptr;
    };
    // What the service knows of a device between calls.
    struct Watch {
        std::uint32_t state = nm::DeviceUnknown;
        bool scanPending = false;
        std::uint64_t scanRequest = 0; // numbers the requests, so a stale deadline does nothing
        qlonglong lastScan = -1;       // CLOCK_BOOTTIME milliseconds
        bool attempting = false;       // an activation runs
        bool requested = false;        // ...asked for by a client of this service
        QByteArray attemptSsid;
        QString attemptProfile;
        bool attemptSecured = false;
        bool connected = false;
        QByteArray connectedSsid;
        QString connectedProfile;
        nm::BssReadingTimes readingTimes;
    };

    explicit Impl(const QString& address);

    // Client side, m_mutex not held.
    bool validHandle(ClientHandle handle);
    // The device of the GUID, reading the list again once when it is unknown.
    bool device(const Guid& guid, nm::NmWifiDevice& out);
    bool refreshDevices(nm::BusError* error);
    std::uint32_t errorCode(const nm::BusError& error) const;

    // Hub thread.
    void deliver(const Notification& notification);
    void onDeviceState(const QString& path, uint newState, uint oldState, uint reason);
    void onLastScan(const QString& path, qlonglong lastScan);
    void scanDeadline(const QString& path, std::uint64_t request);
    Notification scanNotification(const Guid& guid, std::uint32_t failReason) const;
    Notification connectionNotification(const Guid& guid, std::uint32_t code, const QByteArray& ssid,
                                        const QString& profile, bool secured, std::uint32_t reason) const;
    // The SSID and profile of the connection the device activates now (read from the bus).
    void readActivation(const QString& devicePath, QByteArray& ssid, QString& profile, bool& secured);

    nm::NmBus bus;
    std::unique_ptr<nm::NmSignalHub> hub;

    std::mutex m_mutex;
    std::vector<ClientHandle> handles;
    ClientHandle nextHandle = 0x4E10;
    std::vector<Registration> registrations;
    std::vector<nm::NmWifiDevice> devices;
    std::map<QString, Watch> watches; // by device path
    ClientHandle delivering = 0;
    std::condition_variable callbackDone;
    bool bssDeniedLogged = false;
    bool bssMissingLogged = false;
    bool scanRefusalLogged = false;
    int scanDeadlineMs = NetworkManagerWlanService::kScanDeadlineMs;
};

} // namespace wlanservice

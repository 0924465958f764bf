// Construction, handles, notifications, interfaces, scans and the network lists. Profiles,
// connections and addresses are in NetworkManagerWlanServiceProfiles.cpp.
#include "wlanservice/NetworkManagerWlanService.h"

#include "nm/NmAccessPoints.h"
#include "nm/NmDevices.h"
#include "nm/NmReasons.h"
#include "nm/NmServiceImpl.h"
#include "nm/WpaBssList.h"

#include <lol/QtStream.h>
#include <lol/lol.h>

#include <QCoreApplication>

#include <algorithm>
#include <ctime>

namespace wlanservice {

using namespace nm;

namespace {

// Reads the clock that NetworkManager uses for an access point's last-seen second, so a time
// worked out from an age can be compared with one read from NetworkManager. CLOCK_BOOTTIME keeps
// counting during suspend, unlike CLOCK_MONOTONIC.
std::int64_t boottimeSeconds()
{
    timespec now{};
    ::clock_gettime(CLOCK_BOOTTIME, &now);
    return std::int64_t(now.tv_sec);
}

} // namespace

// --- construction ---------------------------------------------------------------------------------

NetworkManagerWlanService::Impl::Impl(const QString& address) : bus(address) {}

// Returns null with the cause in why, or a service that has at least one Wi-Fi device and
// subscribed signals; why then holds the device count. Each check relies on the one before: the
// name lookup needs a connected bus, and the device list needs NetworkManager to own its name.
std::shared_ptr<NetworkManagerWlanService> NetworkManagerWlanService::create(const std::string& busAddress,
                                                                           std::string& why, int scanDeadlineMs)
{
    if (!QCoreApplication::instance()) {
        why = "no QCoreApplication to run the bus connection";
        return nullptr;
    }
    auto impl = std::make_unique<Impl>(QString::fromStdString(busAddress));
    impl->scanDeadlineMs = scanDeadlineMs;
    if (!impl->bus.connected()) {
        why = "no system bus (" + impl->bus.connection().lastError().message().toStdString() + ")";
        return nullptr;
    }
    if (!impl->bus.nameHasOwner(QLatin1String(kNmService))) {
        why = "NetworkManager does not answer on the system bus";
        return nullptr;
    }
    BusError error;
    if (!impl->refreshDevices(&error)) {
        why = "NetworkManager lists no devices: " + error.text().toStdString();
        return nullptr;
    }
    // A listing that succeeds but is empty also ends here, so a machine with only wired devices
    // gets no service.
    if (impl->devices.empty()) {
        why = "NetworkManager manages no Wi-Fi device";
        return nullptr;
    }
    // The hub's callbacks hold this bare pointer. It stays valid when the unique_ptr is moved into
    // the service below, because the move hands over ownership and leaves the Impl object at its
    // address.
    Impl* raw = impl.get();
    impl->hub = std::make_unique<NmSignalHub>(
        [raw](const QString& path, uint newState, uint oldState, uint reason) {
            raw->onDeviceState(path, newState, oldState, reason);
        },
        [raw](const QString& path, qlonglong lastScan) { raw->onLastScan(path, lastScan); });
    if (!impl->hub->start(impl->bus)) {
        // The Impl is destroyed on this return, so the hub is stopped first, while the bus it
        // works on still exists.
        impl->hub->stop(impl->bus);
        why = "NetworkManager's signals cannot be subscribed to";
        return nullptr;
    }
    why = std::to_string(impl->devices.size()) + " Wi-Fi device(s)";
    return std::shared_ptr<NetworkManagerWlanService>(new NetworkManagerWlanService(std::move(impl)));
}

NetworkManagerWlanService::NetworkManagerWlanService(std::unique_ptr<Impl> impl) : d(std::move(impl)) {}

NetworkManagerWlanService::~NetworkManagerWlanService()
{
    // Tasks and signal handlers in the hub use a bare Impl pointer. The hub has to stop in this
    // body, because d and the bus inside it are destroyed right after it.
    if (d->hub)
        d->hub->stop(d->bus);
}

// --- helpers --------------------------------------------------------------------------------------

bool NetworkManagerWlanService::Impl::validHandle(ClientHandle handle)
{
    // The mutex is not recursive, so this must not be called with it held. closeHandle and
    // registerNotification search the handles themselves, since they need the check and the change
    // under one lock.
    std::lock_guard<std::mutex> lock(m_mutex);
    return handle != 0 && std::find(handles.begin(), handles.end(), handle) != handles.end();
}

// Asks the bus without the lock, then swaps the list in under it, so other threads are not held up
// by a slow answer. On failure the previous device list stays in use. Callers must not hold
// m_mutex.
bool NetworkManagerWlanService::Impl::refreshDevices(BusError* error)
{
    std::vector<NmWifiDevice> list;
    if (!listWifiDevices(bus, list, error))
        return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    devices = list;
    // Only the state is overwritten. A pending scan, its request number and the reading times of a
    // known device survive a refresh.
    for (const NmWifiDevice& entry : devices)
        watches[entry.path].state = entry.state;
    return true;
}

// Looks in the known devices first and, on a miss, refreshes the list once and looks again, so an
// adapter plugged in since the last listing is found. A GUID that stays unknown costs one bus
// query and gives false after the second pass.
bool NetworkManagerWlanService::Impl::device(const Guid& guid, NmWifiDevice& out)
{
    for (int pass = 0; pass < 2; ++pass) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            const auto it = std::find_if(devices.begin(), devices.end(), [&](const NmWifiDevice& e) { return e.guid == guid; });
            if (it != devices.end()) {
                out = *it;
                // The state in the watch entry takes precedence over the one in the device list,
                // the same source that enumInterfaces reports from.
                const auto watch = watches.find(it->path);
                if (watch != watches.end())
                    out.state = watch->second.state;
                return true;
            }
        }
        if (pass == 0 && !refreshDevices(nullptr))
            return false;
    }
    return false;
}

// Access denied is tested first, so it wins if both flags are set. A bus error with neither flag
// becomes kErrorInvalidParameter, whatever its text; callers that want the details in the log
// write error.text() themselves.
std::uint32_t NetworkManagerWlanService::Impl::errorCode(const BusError& error) const
{
    if (error.accessDenied)
        return kErrorAccessDenied;
    if (error.serviceGone)
        return kErrorServiceNotActive;
    return kErrorInvalidParameter;
}

Notification NetworkManagerWlanService::Impl::scanNotification(const Guid& guid, std::uint32_t failReason) const
{
    Notification n;
    n.source = kSourceAcm;
    n.code = failReason == kReasonSuccess ? kAcmScanComplete : kAcmScanFail;
    n.interfaceGuid = guid;
    // Only a failure carries a payload: the reason as four bytes, lowest first. kReasonUnknown,
    // 0x10001, becomes 01 00 01 00. A completed scan leaves data empty.
    if (failReason != kReasonSuccess)
        for (int i = 0; i < 4; ++i)
            n.data.push_back(std::uint8_t(failReason >> (8 * i)));
    return n;
}

Notification NetworkManagerWlanService::Impl::connectionNotification(const Guid& guid, std::uint32_t code,
                                                                     const QByteArray& ssid, const QString& profile,
                                                                     bool secured, std::uint32_t reason) const
{
    Notification n;
    n.source = kSourceAcm;
    n.code = code;
    n.interfaceGuid = guid;
    n.connection.profileName = profile.toStdU16String();
    // makeSsid keeps at most 32 bytes, so a longer array is cut rather than written past the
    // record.
    n.connection.ssid = makeSsid(ssid.toStdString());
    n.connection.securityEnabled = secured;
    n.connection.reasonCode = reason;
    return n;
}

// --- handles and notifications --------------------------------------------------------------------

std::uint32_t NetworkManagerWlanService::openHandle(std::uint32_t clientVersion, std::uint32_t& negotiatedVersion,
                                                    ClientHandle& handle)
{
    // The requested version is granted unchanged when it is 1 or 2. Other values are refused
    // before either out-argument is written.
    if (clientVersion != 1 && clientVersion != 2)
        return kErrorInvalidParameter;
    std::lock_guard<std::mutex> lock(d->m_mutex);
    negotiatedVersion = clientVersion;
    // Counting up before use gives each open a new number, so a closed handle does not become
    // valid again when another client opens one.
    handle = ++d->nextHandle;
    d->handles.push_back(handle);
    return kSuccess;
}

std::uint32_t NetworkManagerWlanService::closeHandle(ClientHandle handle)
{
    std::unique_lock<std::mutex> lock(d->m_mutex);
    const auto it = std::find(d->handles.begin(), d->handles.end(), handle);
    if (handle == 0 || it == d->handles.end())
        return kErrorInvalidHandle;
    d->handles.erase(it);
    auto& r = d->registrations;
    // The registration goes together with the handle, so deliver() finds nothing to call for it
    // from here on, even if it had already picked this handle as a target.
    r.erase(std::remove_if(r.begin(), r.end(), [&](const Impl::Registration& e) { return e.handle == handle; }), r.end());
    // Waits until a callback of this handle that is already running has returned, so the caller
    // may then free its context. On the hub thread the wait is skipped: deliver() runs there, and
    // a callback closing its own handle would wait for itself.
    if (!d->hub->onHubThread())
        d->callbackDone.wait(lock, [&] { return d->delivering != handle; });
    return kSuccess;
}

std::uint32_t NetworkManagerWlanService::registerNotification(ClientHandle handle, std::uint32_t sources, bool,
                                                              NotificationCallback callback, void* context)
{
    std::unique_lock<std::mutex> lock(d->m_mutex);
    if (handle == 0 || std::find(d->handles.begin(), d->handles.end(), handle) == d->handles.end())
        return kErrorInvalidHandle;
    auto& r = d->registrations;
    // A handle has at most one registration: the old one is dropped before a new one is added, and
    // ending is the same removal without the addition. Only ending waits for a running callback;
    // replacing returns at once.
    r.erase(std::remove_if(r.begin(), r.end(), [&](const Impl::Registration& e) { return e.handle == handle; }), r.end());
    if (sources == kSourceNone || !callback) {
        if (!d->hub->onHubThread())
            d->callbackDone.wait(lock, [&] { return d->delivering != handle; });
        return kSuccess;
    }
    r.push_back({handle, sources, callback, context});
    return kSuccess;
}

// Runs the callbacks one after another on the calling thread, which is the hub's in the scan paths
// here. It takes m_mutex itself, so callers must release the lock first.
void NetworkManagerWlanService::Impl::deliver(const Notification& notification)
{
    // Handles are collected instead of iterating over the registrations, because a callback or
    // another thread may change that vector while the lock is released.
    std::vector<ClientHandle> targets;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const Registration& r : registrations)
            if (r.sources & notification.source)
                targets.push_back(r.handle);
    }
    for (const ClientHandle handle : targets) {
        NotificationCallback callback = nullptr;
        void* context = nullptr;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            const auto it = std::find_if(registrations.begin(), registrations.end(),
                                         [&](const Registration& r) { return r.handle == handle; });
            if (it == registrations.end() || !(it->sources & notification.source))
                continue; // ended meanwhile
            callback = it->callback;
            context = it->context;
            // Set under the same lock as the lookup above. A thread ending this registration
            // therefore either removes it before the lookup, and no call follows, or sees
            // delivering set and waits.
            delivering = handle;
        }
        // Called without the lock, so the callback can use service calls that take m_mutex, such
        // as scan or getNetworkBssList.
        callback(notification, context);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            delivering = 0;
        }
        callbackDone.notify_all();
    }
}

// --- interfaces and scans -------------------------------------------------------------------------

std::uint32_t NetworkManagerWlanService::enumInterfaces(ClientHandle handle, std::vector<InterfaceRecord>& interfaces)
{
    if (!d->validHandle(handle))
        return kErrorInvalidHandle;
    BusError error;
    if (!d->refreshDevices(&error)) {
        LOL_WARNING << "[NetworkManagerWlanService::enumInterfaces] " << error.text();
        return d->errorCode(error);
    }
    std::lock_guard<std::mutex> lock(d->m_mutex);
    interfaces.clear();
    for (const NmWifiDevice& entry : d->devices)
        interfaces.push_back({entry.guid, entry.description.toStdU16String(), interfaceState(d->watches[entry.path].state)});
    return kSuccess;
}

// kSuccess means that a notification will tell how the scan ended: onLastScan reports completion,
// scanDeadline a missing result, and a request NetworkManager turns down is reported as failed
// from the hub. Only an unknown handle or device, denied access or a vanished service is answered
// directly.
std::uint32_t NetworkManagerWlanService::scan(ClientHandle handle, const Guid& interfaceGuid)
{
    if (!d->validHandle(handle))
        return kErrorInvalidHandle;
    NmWifiDevice device;
    if (!d->device(interfaceGuid, device))
        return kErrorNotFound;
    std::uint64_t request = 0;
    {
        std::lock_guard<std::mutex> lock(d->m_mutex);
        Impl::Watch& watch = d->watches[device.path];
        // Marked before the bus call, since the result can reach the hub thread before RequestScan
        // has returned here. The number tells this request apart from later ones on the same
        // device.
        watch.scanPending = true;
        request = ++watch.scanRequest;
    }
    BusError error;
    d->bus.call(QLatin1String(kNmService), device.path, QLatin1String(kNmWirelessInterface), QStringLiteral("RequestScan"),
                {QVariant::fromValue(QVariantMap())}, &error);
    if (!error.failed) {
        Impl* impl = d.get();
        const QString path = device.path;
        d->hub->postDelayed(d->scanDeadlineMs, [impl, path, request] { impl->scanDeadline(path, request); });
        return kSuccess;
    }
    {
        std::lock_guard<std::mutex> lock(d->m_mutex);
        Impl::Watch& watch = d->watches[device.path];
        // If another thread has asked for a scan of this device meanwhile, the number has moved on
        // and the pending mark belongs to that request, so it is left alone.
        if (watch.scanRequest == request)
            watch.scanPending = false;
    }
    if (error.accessDenied || error.serviceGone) {
        // Callers retry failed scans: the refusal is said once, not on every try.
        std::lock_guard<std::mutex> lock(d->m_mutex);
        if (!d->scanRefusalLogged) {
            d->scanRefusalLogged = true;
            LOL_WARNING << "[NetworkManagerWlanService::scan] " << device.interfaceName << ": " << error.text();
        }
        return d->errorCode(error);
    }
    // NetworkManager turned the request down (too soon after the last scan, the device is not
    // ready, ...): the scan fails as an unknown reason, with NetworkManager's words in the log.
    LOL_INFO << "[NetworkManagerWlanService::scan] NetworkManager refused the scan of " << device.interfaceName
             << ": " << error.text();
    Impl* impl = d.get();
    const Notification failed = d->scanNotification(device.guid, kReasonUnknown);
    // Posted to the hub rather than delivered here, because a notification must not arrive inside
    // the client's own call.
    d->hub->post([impl, failed] { impl->deliver(failed); });
    return kSuccess;
}

void NetworkManagerWlanService::Impl::scanDeadline(const QString& path, std::uint64_t request)
{
    Guid guid;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        Watch& watch = watches[path];
        // The timer is not cancelled when results come in, so it has to recognise that it is
        // stale. If request 3 has finished and request 4 is pending, the timer of 3 sees 4 in the
        // watch and returns without failing the newer scan.
        if (!watch.scanPending || watch.scanRequest != request)
            return;
        watch.scanPending = false;
        const auto it = std::find_if(devices.begin(), devices.end(), [&](const NmWifiDevice& e) { return e.path == path; });
        if (it == devices.end())
            return;
        guid = it->guid;
    }
    LOL_WARNING << "[NetworkManagerWlanService::scanDeadline] no scan result of " << path << " within "
                << scanDeadlineMs << " ms";
    deliver(scanNotification(guid, kReasonUnknown));
}

// Each LastScan report for a known device counts as a completed scan, including scans that other
// programs started. Clearing the pending mark makes the deadline of a request that is still
// waiting end silently.
void NetworkManagerWlanService::Impl::onLastScan(const QString& path, qlonglong lastScan)
{
    Guid guid;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto it = std::find_if(devices.begin(), devices.end(), [&](const NmWifiDevice& e) { return e.path == path; });
        if (it == devices.end())
            return;
        guid = it->guid;
        Watch& watch = watches[path];
        watch.lastScan = lastScan;
        watch.scanPending = false; // whoever started it, the results are in
    }
    // The lock's block has ended by here; deliver() locks the same mutex and would block forever
    // otherwise.
    deliver(scanNotification(guid, kReasonSuccess));
}

// --- network lists --------------------------------------------------------------------------------

std::uint32_t NetworkManagerWlanService::getNetworkBssList(ClientHandle handle, const Guid& interfaceGuid,
                                                           std::uint32_t, bool, std::vector<BssEntry>& entries)
{
    if (!d->validHandle(handle))
        return kErrorInvalidHandle;
    NmWifiDevice device;
    if (!d->device(interfaceGuid, device))
        return kErrorNotFound;
    std::vector<WpaBss> list;
    BusError error;
    if (!readWpaBssList(d->bus, device.interfaceName, list, &error)) {
        std::lock_guard<std::mutex> lock(d->m_mutex);
        // Denied access and other failures have a flag each, so either cause is logged once even
        // if the other came first, and repeated polling does not fill the log.
        bool& logged = error.accessDenied ? d->bssDeniedLogged : d->bssMissingLogged;
        if (!logged) {
            logged = true;
            LOL_WARNING << "[NetworkManagerWlanService::getNetworkBssList] wpa_supplicant gives no BSS list of "
                        << device.interfaceName << " (" << error.text()
                        << "): no beacon elements and no signal in dBm; the beacon finder and presence detection stay off";
        }
        return error.accessDenied ? kErrorAccessDenied : kErrorServiceNotActive;
    }
    // The beacon's own timer is not published: the time the BSS was last seen stands in for it,
    // NetworkManager's last-seen second, else wpa_supplicant's age; BssReadingTimes turns these and
    // the end of the last scan into one time per scan.
    std::vector<NmAccessPoint> points;
    // No error is collected here, because the access points only refine the times. A BSS without a
    // matching point keeps the time worked out from its age.
    readAccessPoints(d->bus, device.path, points, nullptr);
    const QVariant lastScanValue =
        d->bus.property(QLatin1String(kNmService), device.path, QLatin1String(kNmWirelessInterface), QStringLiteral("LastScan"));
    // -1 stands for a property that could not be read.
    const qlonglong lastScan = lastScanValue.isValid() ? lastScanValue.toLongLong() : -1;
    const std::int64_t now = boottimeSeconds();
    std::vector<BssReadingTimes::Sighting> sightings;
    sightings.reserve(list.size());
    for (const WpaBss& bss : list) {
        // With now at 5000 and an age of 12 seconds the BSS was seen at 4988. If NetworkManager's
        // point with the same BSSID says 4990, that value replaces it; a negative last-seen value
        // is ignored.
        std::int64_t seen = now - std::int64_t(bss.ageSeconds);
        const auto point = std::find_if(points.begin(), points.end(),
                                        [&](const NmAccessPoint& p) { return p.hasBssid && p.bssid == bss.entry.bssid; });
        if (point != points.end() && point->lastSeen >= 0)
            seen = point->lastSeen;
        sightings.push_back({bss.entry.bssid, seen});
    }
    std::vector<std::uint64_t> times;
    {
        std::lock_guard<std::mutex> lock(d->m_mutex);
        // The reading times are kept per device between calls, so the assignment needs the lock.
        // Its result is used by index below: one time for each sighting, in the order of list.
        times = d->watches[device.path].readingTimes.assign(lastScan, sightings);
    }
    entries.clear();
    for (size_t i = 0; i < list.size(); ++i) {
        list[i].entry.timestamp = times[i];
        // The entry is moved out, so list must not be read for this BSS afterwards. Its BSSID was
        // copied into the sightings earlier.
        entries.push_back(std::move(list[i].entry));
    }
    return kSuccess;
}

std::uint32_t NetworkManagerWlanService::getAvailableNetworkList(ClientHandle handle, const Guid& interfaceGuid,
                                                                 std::uint32_t, std::vector<AvailableNetwork>& networks)
{
    if (!d->validHandle(handle))
        return kErrorInvalidHandle;
    NmWifiDevice device;
    if (!d->device(interfaceGuid, device))
        return kErrorNotFound;
    std::vector<NmAccessPoint> points;
    BusError error;
    // Here the access points are the result itself, so a failed read is returned as an error,
    // unlike in getNetworkBssList, and networks keeps its old content.
    if (!readAccessPoints(d->bus, device.path, points, &error))
        return d->errorCode(error);
    networks = availableNetworks(points);
    return kSuccess;
}

std::uint32_t NetworkManagerWlanService::reasonCodeToString(std::uint32_t reasonCode, char16_t* buffer,
                                                            std::uint32_t bufferChars)
{
    // A size of zero has to be refused, because bufferChars - 1 below would wrap around to a huge
    // count.
    if (!buffer || bufferChars == 0)
        return kErrorInvalidParameter;
    const std::u16string text = reasonText(reasonCode);
    // One place is kept for the terminating zero. With a buffer of 4, a text of 7 characters is
    // cut to its first 3, and the call still answers kSuccess.
    const size_t n = std::min<size_t>(text.size(), bufferChars - 1);
    std::copy(text.begin(), text.begin() + long(n), buffer);
    buffer[n] = u'\0';
    return kSuccess;
}

} // namespace wlanservice

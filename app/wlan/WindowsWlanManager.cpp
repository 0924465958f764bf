// Construction, the interface list, queries, scans and addresses. Joins and notifications are in
// WindowsWlanManagerJoin.cpp.
#include "wlan/WindowsWlanManager.h"

#include "wlan/CreateWlanManager.h"
#include "wlan/TextConversion.h"
#include "wlan/WlanRecordText.h"

#include <sys/socket.h>

#include <array>
#include <chrono>

namespace wlan {

using namespace wlanservice;

namespace {

constexpr std::uint32_t kClientVersion = 2;
constexpr std::uint32_t kAdapterBufferBytes = 15000;
constexpr int kAdapterCalls = 3;

} // namespace

std::unique_ptr<IWlanManager> createWlanManager() { return std::make_unique<WindowsWlanManager>(make_wlanservice()); }

WindowsWlanManager::WindowsWlanManager(std::shared_ptr<WlanService> service, TaskLauncher launcher)
    : m_service(std::move(service)),
      m_launch(launcher ? std::move(launcher)
                        : TaskLauncher([](std::function<void()> task) {
                              return std::async(std::launch::async, std::move(task));
                          }))
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_clientHandle == 0) {
            std::uint32_t negotiated = 0;
            ClientHandle handle = 0;
            if (m_service->openHandle(kClientVersion, negotiated, handle) == kSuccess)
                m_clientHandle = handle;
        }
        if (m_clientHandle == 0)
            return;
        m_service->registerNotification(m_clientHandle, kSourceAll, true, &WindowsWlanManager::wlanNotification, this);
    }
    refreshInterfaces();
}

WindowsWlanManager::~WindowsWlanManager()
{
    // Not under m_mutex: ending the registration waits for a callback that may be waiting for it.
    const ClientHandle handle = m_clientHandle.exchange(0);
    if (handle != 0) {
        m_service->registerNotification(handle, kSourceNone, true, nullptr, nullptr);
        m_service->closeHandle(handle);
    }
    std::vector<std::future<void>> tasks;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        tasks.swap(m_tasks);
    }
    for (std::future<void>& task : tasks)
        if (task.valid())
            task.wait();
}

void WindowsWlanManager::setEventListener(std::shared_ptr<EventListener> listener)
{
    std::lock_guard<std::mutex> lock(m_listenerMutex);
    m_listener = listener;
}

std::shared_ptr<IWlanManager::EventListener> WindowsWlanManager::listener()
{
    std::lock_guard<std::mutex> lock(m_listenerMutex);
    return m_listener.lock();
}

const int& WindowsWlanManager::currentInterfaceId()
{
    // Tasks read the id on their own threads: the caller gets a copy of this moment's value.
    thread_local int current = 0;
    current = m_currentId.load();
    return current;
}

void WindowsWlanManager::refreshInterfaces()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_clientHandle == 0)
        return;
    std::vector<InterfaceRecord> list;
    if (m_service->enumInterfaces(m_clientHandle, list) != kSuccess)
        return;
    m_interfaceList = std::move(list);
    m_currentId = m_interfaceList.empty() ? kNoInterface : 0;
}

std::vector<Interface> WindowsWlanManager::interfaces()
{
    refreshInterfaces();
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<Interface> out;
    for (size_t i = 0; i < m_interfaceList.size(); ++i)
        out.push_back({int(i), utf16ToUtf8(m_interfaceList[i].description)});
    return out;
}

bool WindowsWlanManager::interfaceGuidLocked(int aInterfaceId, Guid& guid) const
{
    if (m_clientHandle == 0 || aInterfaceId < 0 || size_t(aInterfaceId) >= m_interfaceList.size())
        return false;
    guid = m_interfaceList[size_t(aInterfaceId)].guid;
    return true;
}

bool WindowsWlanManager::interfaceGuid(int aInterfaceId, Guid& guid) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return interfaceGuidLocked(aInterfaceId, guid);
}

Network WindowsWlanManager::currentNetwork(int aInterfaceId)
{
    (void)interfaces();
    std::lock_guard<std::mutex> lock(m_mutex);
    Guid guid;
    if (!interfaceGuidLocked(aInterfaceId, guid) || m_interfaceList[size_t(aInterfaceId)].state != Connected)
        return Network();
    ConnectionAttributes attributes;
    if (m_service->queryCurrentConnection(m_clientHandle, guid, attributes) != kSuccess)
        return Network();
    Network network;
    network.ssid = ssidBytes(attributes.association.ssid);
    network.bssid = bssidText(attributes.association.bssid);
    network.linkQuality = std::int32_t(attributes.association.signalQuality);
    return network;
}

bool WindowsWlanManager::hasProfile(const std::string& profileName)
{
    (void)interfaces();
    std::u16string name;
    if (!utf8ToUtf16(profileName, name))
        return false; // no stored profile can have that name
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_clientHandle == 0)
        return false;
    for (const InterfaceRecord& entry : m_interfaceList) {
        std::vector<ProfileInfo> profiles;
        if (m_service->getProfileList(m_clientHandle, entry.guid, profiles) != kSuccess)
            return false;
        for (const ProfileInfo& profile : profiles)
            if (profile.name == name)
                return true;
    }
    return false;
}

std::string WindowsWlanManager::gatewayAddress(int aInterfaceId) { return networkAddresses(aInterfaceId).gateway; }

std::string WindowsWlanManager::dhcpServerAddress(int aInterfaceId)
{
    return networkAddresses(aInterfaceId).dhcpServer;
}

std::string WindowsWlanManager::dnsServerAddress(int aInterfaceId) { return networkAddresses(aInterfaceId).dnsServer; }

NetworkAddresses WindowsWlanManager::networkAddresses(int aInterfaceId)
{
    Guid guid;
    if (!interfaceGuid(aInterfaceId, guid))
        return NetworkAddresses();
    std::vector<AdapterAddresses> adapters;
    std::uint32_t bufferSize = kAdapterBufferBytes;
    std::uint32_t result = kErrorBufferOverflow;
    for (int call = 0; call < kAdapterCalls && result == kErrorBufferOverflow; ++call)
        result = m_service->getAdaptersAddresses(AF_INET, kIncludeGateways | kIncludePrefix, bufferSize, adapters);
    if (result != kSuccess)
        return NetworkAddresses();
    const std::string name = guidText(guid);
    for (const AdapterAddresses& adapter : adapters) {
        if (adapter.interfaceType != kInterfaceTypeIeee80211 || adapter.adapterName != name)
            continue;
        NetworkAddresses addresses;
        for (const SocketAddress& gateway : adapter.gateways) {
            addresses.gateway = addressText(gateway);
            if (!addresses.gateway.empty())
                break;
        }
        addresses.dhcpServer = addressText(adapter.dhcpv4Server);
        for (const SocketAddress& dns : adapter.dnsServers) {
            addresses.dnsServer = addressText(dns);
            if (!addresses.dnsServer.empty())
                break;
        }
        return addresses;
    }
    return NetworkAddresses();
}

void WindowsWlanManager::scan(int aInterfaceId)
{
    if (m_scanning)
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    Guid guid;
    if (!interfaceGuidLocked(aInterfaceId, guid))
        return;
    m_currentId = aInterfaceId;
    m_scanning = true;
    const std::uint32_t result = m_service->scan(m_clientHandle, guid);
    if (result == kSuccess)
        return;
    // No notification follows a refused request: end the scan here, or every later scan is ignored.
    m_scanning = false;
    startTask([this, result] {
        if (const auto l = listener())
            l->onScanFailed(m_currentId, "WlanScan failed, error code [0x" + hexText(result) + "]");
    });
}

std::vector<Network> WindowsWlanManager::networks(int aInterfaceId)
{
    Guid guid;
    std::vector<BssEntry> entries;
    if (!interfaceGuid(aInterfaceId, guid) ||
        m_service->getNetworkBssList(m_clientHandle, guid, kBssTypeAny, false, entries) != kSuccess)
        return {};
    std::vector<Network> out;
    out.reserve(entries.size());
    for (const BssEntry& entry : entries) {
        Network network;
        network.ssid = ssidBytes(entry.ssid);
        network.bssid = bssidText(entry.bssid);
        network.rssi = entry.rssi;
        network.linkQuality = std::int32_t(entry.linkQuality);
        network.timestamp = std::uint32_t(entry.timestamp / 10000);
        network.informationElements = entry.informationElements;
        out.push_back(std::move(network));
    }
    return out;
}

std::vector<Network> WindowsWlanManager::availableNetworks(int aInterfaceId)
{
    Guid guid;
    std::vector<AvailableNetwork> entries;
    if (!interfaceGuid(aInterfaceId, guid) ||
        m_service->getAvailableNetworkList(m_clientHandle, guid, 0, entries) != kSuccess)
        return {};
    std::vector<Network> out;
    for (const AvailableNetwork& entry : entries) {
        Network network;
        network.ssid = ssidBytes(entry.ssid);
        network.linkQuality = std::int32_t(entry.signalQuality);
        out.push_back(std::move(network));
    }
    return out;
}

void WindowsWlanManager::disconnect(int aInterfaceId)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    Guid guid;
    if (interfaceGuidLocked(aInterfaceId, guid))
        m_service->disconnect(m_clientHandle, guid);
}

std::string WindowsWlanManager::reasonText(std::uint32_t reasonCode)
{
    if (reasonCode == kReasonUnknown)
        return "Unknown reason";
    std::array<char16_t, 256> buffer{};
    m_service->reasonCodeToString(reasonCode, buffer.data(), std::uint32_t(buffer.size()));
    buffer.back() = u'\0';
    return utf16ToUtf8(std::u16string(buffer.data()));
}

void WindowsWlanManager::startTask(std::function<void()> task)
{
    for (auto it = m_tasks.begin(); it != m_tasks.end();) {
        if (!it->valid() || it->wait_for(std::chrono::seconds(0)) == std::future_status::ready)
            it = m_tasks.erase(it);
        else
            ++it;
    }
    m_tasks.push_back(m_launch(std::move(task)));
}

} // namespace wlan

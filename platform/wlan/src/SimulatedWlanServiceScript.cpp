// Construction, scripting, inspection and the delivery thread of the simulated service.
#include "wlanservice/SimulatedWlanService.h"

#include <QFile>
#include <QString>

#include <algorithm>
#include <random>

namespace wlanservice {

namespace {

std::mutex g_lastMadeMutex;
std::weak_ptr<SimulatedWlanService> g_lastMade;

std::string randomSecret()
{
    std::random_device device;
    std::string secret(32, '\0');
    for (char& c : secret)
        c = char(device());
    return secret;
}

} // namespace


SimulatedWlanService::SimulatedWlanService(Scenario scenario)
    : m_scenario(std::move(scenario)), m_protectionSecret(randomSecret())
{
    m_thread = std::thread([this] { deliveryLoop(); });
}

SimulatedWlanService::~SimulatedWlanService()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

std::shared_ptr<SimulatedWlanService> SimulatedWlanService::fromFile(const std::string& path, std::string& error)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) {
        error = "cannot read " + path;
        return nullptr;
    }
    Scenario scenario;
    if (!parseScenario(file.readAll().toStdString(), scenario, error))
        return nullptr;
    return std::make_shared<SimulatedWlanService>(std::move(scenario));
}

std::shared_ptr<SimulatedWlanService> SimulatedWlanService::lastMade()
{
    std::lock_guard<std::mutex> lock(g_lastMadeMutex);
    return g_lastMade.lock();
}

void SimulatedWlanService::setLastMade(const std::shared_ptr<SimulatedWlanService>& service)
{
    std::lock_guard<std::mutex> lock(g_lastMadeMutex);
    g_lastMade = service;
}

// --- scripting and inspection ------------------------------------------------------------------

std::vector<std::string> SimulatedWlanService::calls() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_calls;
}

void SimulatedWlanService::clearCalls()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_calls.clear();
}

std::optional<std::u16string> SimulatedWlanService::storedProfile(int interfaceIndex, const std::u16string& name) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (interfaceIndex < 0 || interfaceIndex >= int(m_scenario.interfaces.size()))
        return std::nullopt;
    for (const StoredProfile& profile : m_scenario.interfaces[size_t(interfaceIndex)].profiles)
        if (profile.name == name)
            return profile.xml;
    return std::nullopt;
}

std::vector<std::u16string> SimulatedWlanService::profileNames(int interfaceIndex) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<std::u16string> names;
    if (interfaceIndex >= 0 && interfaceIndex < int(m_scenario.interfaces.size()))
        for (const StoredProfile& profile : m_scenario.interfaces[size_t(interfaceIndex)].profiles)
            names.push_back(profile.name);
    return names;
}

void SimulatedWlanService::storeUserProfile(int interfaceIndex, const StoredProfile& profile)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto& profiles = m_scenario.interfaces.at(size_t(interfaceIndex)).profiles;
    const auto it = std::find_if(profiles.begin(), profiles.end(),
                                 [&](const StoredProfile& p) { return p.name == profile.name; });
    if (it != profiles.end())
        *it = profile;
    else
        profiles.push_back(profile);
}

void SimulatedWlanService::setScanBehaviour(int interfaceIndex, const ScanBehaviour& behaviour)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_scenario.interfaces.at(size_t(interfaceIndex)).scan = behaviour;
}

void SimulatedWlanService::setConnectOutcome(const std::string& ssid, const ConnectOutcome& outcome)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_scenario.connectOutcomes[ssid] = outcome;
}

void SimulatedWlanService::setAdapterAnswers(std::vector<std::uint32_t> answers)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_scenario.adapterAnswers = std::move(answers);
}

void SimulatedWlanService::systemScan(int interfaceIndex, std::uint32_t failReason)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    schedule(0, scanNotification(interfaceIndex, failReason));
}

void SimulatedWlanService::raiseConnection(int interfaceIndex, const std::string& ssid, std::uint32_t code,
                                           std::uint32_t reason)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    schedule(0, connectionNotification(interfaceIndex, code, makeSsid(ssid),
                                       QString::fromUtf8(ssid.data(), int(ssid.size())).toStdU16String(), reason));
}

int SimulatedWlanService::delivered() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_delivered;
}

// --- helpers (m_mutex held) ----------------------------------------------------------------------

bool SimulatedWlanService::validHandle(ClientHandle handle) const
{
    return handle != 0 && std::find(m_handles.begin(), m_handles.end(), handle) != m_handles.end();
}

int SimulatedWlanService::interfaceIndex(const Guid& guid) const
{
    for (size_t i = 0; i < m_scenario.interfaces.size(); ++i)
        if (m_scenario.interfaces[i].record.guid == guid)
            return int(i);
    return -1;
}

void SimulatedWlanService::log(const std::string& call) { m_calls.push_back(call); }

std::string SimulatedWlanService::interfaceLabel(const Guid& guid) const
{
    const int index = interfaceIndex(guid);
    return index < 0 ? std::string("?") : std::to_string(index);
}

void SimulatedWlanService::schedule(int delayMs, Notification notification)
{
    m_queue.push({std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(0, delayMs)), ++m_order,
                  std::move(notification)});
    m_wake.notify_all();
}

Notification SimulatedWlanService::scanNotification(int interfaceIndex, std::uint32_t failReason) const
{
    Notification n;
    n.source = kSourceAcm;
    n.code = failReason == kReasonSuccess ? kAcmScanComplete : kAcmScanFail;
    n.interfaceGuid = m_scenario.interfaces.at(size_t(interfaceIndex)).record.guid;
    if (n.code == kAcmScanFail) {
        n.data.resize(4);
        for (int i = 0; i < 4; ++i)
            n.data[size_t(i)] = std::uint8_t(failReason >> (8 * i));
    }
    return n;
}

Notification SimulatedWlanService::connectionNotification(int interfaceIndex, std::uint32_t code, const Ssid& ssid,
                                                          const std::u16string& profile, std::uint32_t reason) const
{
    Notification n;
    n.source = kSourceAcm;
    n.code = code;
    n.interfaceGuid = m_scenario.interfaces.at(size_t(interfaceIndex)).record.guid;
    n.connection.profileName = profile;
    n.connection.ssid = ssid;
    n.connection.securityEnabled = true;
    n.connection.reasonCode = reason;
    return n;
}

// --- delivery thread ------------------------------------------------------------------------------

void SimulatedWlanService::deliveryLoop()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_stopping) {
        if (m_queue.empty()) {
            m_wake.wait(lock);
            continue;
        }
        if (m_queue.top().due > std::chrono::steady_clock::now()) {
            m_wake.wait_until(lock, m_queue.top().due);
            continue;
        }
        const Notification notification = m_queue.top().notification;
        m_queue.pop();
        applyConnection(notification);
        const std::vector<Registration> registrations = m_registrations;
        for (const Registration& r : registrations) {
            // A registration may have ended while the previous one was told.
            const bool active = std::any_of(m_registrations.begin(), m_registrations.end(), [&](const Registration& x) {
                return x.handle == r.handle && x.callback == r.callback && x.context == r.context;
            });
            if (!active || !r.callback || (r.sources & notification.source) == 0)
                continue;
            m_delivering = r.handle;
            ++m_delivered;
            lock.unlock();
            r.callback(notification, r.context);
            lock.lock();
            m_delivering = 0;
            m_callbackDone.notify_all();
        }
    }
}

void SimulatedWlanService::applyConnection(const Notification& notification)
{
    const int index = interfaceIndex(notification.interfaceGuid);
    if (index < 0 || notification.source != kSourceAcm)
        return;
    ScenarioInterface& entry = m_scenario.interfaces[size_t(index)];
    if (notification.code == kAcmConnectionComplete && notification.connection.reasonCode == kReasonSuccess) {
        entry.connected = true;
        entry.record.state = Connected;
        entry.connectedProfile = notification.connection.profileName;
        entry.association = AssociationAttributes();
        entry.association.ssid = notification.connection.ssid;
        for (const BssEntry& bss : entry.bss) {
            if (ssidBytes(bss.ssid) == ssidBytes(notification.connection.ssid)) {
                entry.association.bssid = bss.bssid;
                entry.association.signalQuality = bss.linkQuality;
                break;
            }
        }
    } else if (notification.code == kAcmConnectionComplete || notification.code == kAcmConnectionAttemptFail) {
        entry.connected = false;
        entry.record.state = Disconnected;
    }
}

} // namespace wlanservice

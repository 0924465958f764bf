// The calls of the simulated service. Construction, scripting and delivery are in
// SimulatedWlanServiceScript.cpp.
#include "wlanservice/SimulatedWlanService.h"

#include "ProfileDocument.h"

#include <QString>

#include <sys/socket.h>

#include <algorithm>
#include <cstdio>

namespace wlanservice {

namespace {

// Returned by setProfile for a document it cannot read or unprotect, and by connect when the
// stored document turns out to be unreadable.
constexpr std::uint32_t kErrorBadProfile = 1206;
// It also accompanies kErrorAccessDenied when the scenario refuses a profile by name.
constexpr std::uint32_t kReasonProfileInvalid = 0x80006; // the reason setProfile gives for a bad document

std::string utf8(const std::u16string& text) { return QString::fromStdU16String(text).toUtf8().toStdString(); }

// Formats without leading zeros, so 196610 becomes "0x30002". The longest result, "0x" with eight
// digits and the terminator, takes 11 of the 16 bytes.
std::string hexCode(std::uint32_t code)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%x", code);
    return text;
}

// Used for codes the scenario gives no text for. The default branch means an unknown code still
// yields a readable sentence.
std::u16string builtInReasonText(std::uint32_t code)
{
    switch (code) {
    case kReasonSuccess:
        return u"The operation was successful.";
    case kReasonPskMismatchSuspected:
        return u"The network rejected the key: a pre-shared key mismatch is suspected.";
    case 0x30002:
        return u"The network is not available.";
    default:
        return u"The connection attempt failed.";
    }
}

} // namespace

// --- the service ----------------------------------------------------------------------------------

std::uint32_t SimulatedWlanService::openHandle(std::uint32_t clientVersion, std::uint32_t& negotiatedVersion,
                                               ClientHandle& handle)
{
    // The calls in this file take m_mutex before touching shared state. Helpers used under it,
    // such as log, validHandle and schedule, must not lock it again, because std::mutex is not
    // recursive.
    std::lock_guard<std::mutex> lock(m_mutex);
    // Logging comes before the checks, so a refused call is recorded as well.
    log("openHandle " + std::to_string(clientVersion));
    if (!m_scenario.openable)
        return kErrorServiceNotActive;
    if (clientVersion != 1 && clientVersion != 2)
        return kErrorInvalidParameter;
    negotiatedVersion = clientVersion;
    // The outputs are written only once the version is accepted. The value is remembered in
    // m_handles until closeHandle removes it.
    handle = ++m_nextHandle;
    m_handles.push_back(handle);
    return kSuccess;
}

// Ends a client session. The handle and its registration go first, then the call waits for a
// callback still running for that handle, so the caller may free the callback's context after it
// returns.
std::uint32_t SimulatedWlanService::closeHandle(ClientHandle handle)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    log("closeHandle");
    if (!validHandle(handle))
        return kErrorInvalidHandle;
    m_handles.erase(std::remove(m_handles.begin(), m_handles.end(), handle), m_handles.end());
    m_registrations.erase(std::remove_if(m_registrations.begin(), m_registrations.end(),
                                         [&](const Registration& r) { return r.handle == handle; }),
                          m_registrations.end());
    // A callback that closes its own handle runs on m_thread and would wait for itself, so that
    // thread skips the wait. On other threads the wait releases m_mutex; the caller must not hold
    // a lock the callback needs, or neither side can go on.
    if (std::this_thread::get_id() != m_thread.get_id())
        m_callbackDone.wait(lock, [&] { return m_delivering != handle; });
    return kSuccess;
}

// Keeps at most one registration per handle: the old one is removed before the new one is added.
// Passing kSourceNone or a null callback only removes it, with the same wait as in closeHandle.
// The unnamed bool has no effect.
std::uint32_t SimulatedWlanService::registerNotification(ClientHandle handle, std::uint32_t sources, bool,
                                                         NotificationCallback callback, void* context)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    log("registerNotification " + hexCode(sources));
    if (!validHandle(handle))
        return kErrorInvalidHandle;
    m_registrations.erase(std::remove_if(m_registrations.begin(), m_registrations.end(),
                                         [&](const Registration& r) { return r.handle == handle; }),
                          m_registrations.end());
    if (sources == kSourceNone || !callback) {
        if (std::this_thread::get_id() != m_thread.get_id())
            m_callbackDone.wait(lock, [&] { return m_delivering != handle; });
        return kSuccess;
    }
    m_registrations.push_back({handle, sources, callback, context});
    // The scans the system makes on its own begin with the first registration, as nobody could be
    // told about them earlier. The flag lets this happen once, so a second client or a renewed
    // registration does not repeat them, and afterMs counts from that first call.
    if (!m_systemScansStarted) {
        m_systemScansStarted = true;
        for (const SystemScan& scan : m_scenario.systemScans)
            schedule(scan.afterMs, scanNotification(scan.interfaceIndex, scan.failReason));
    }
    return kSuccess;
}

// Returns copies, so a caller sees state changes made by connect or disconnect only by asking
// again.
std::uint32_t SimulatedWlanService::enumInterfaces(ClientHandle handle, std::vector<InterfaceRecord>& interfaces)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    log("enumInterfaces");
    if (!validHandle(handle))
        return kErrorInvalidHandle;
    interfaces.clear();
    for (const ScenarioInterface& entry : m_scenario.interfaces)
        interfaces.push_back(entry.record);
    return kSuccess;
}

std::uint32_t SimulatedWlanService::scan(ClientHandle handle, const Guid& interfaceGuid)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    log("scan " + interfaceLabel(interfaceGuid));
    // The index is looked up before the handle is checked, but a bad handle still decides the
    // result; a negative index means no interface has this GUID.
    const int index = interfaceIndex(interfaceGuid);
    if (!validHandle(handle))
        return kErrorInvalidHandle;
    if (index < 0)
        return kErrorNotFound;
    const ScanBehaviour& behaviour = m_scenario.interfaces[size_t(index)].scan;
    // A scripted refusal is the direct result of the call, and no notification follows it.
    if (behaviour.refuse != kSuccess)
        return behaviour.refuse;
    // With Never the call succeeds but nothing is scheduled, so a client needs its own time limit.
    // Otherwise the reason tells the outcomes apart: kReasonSuccess for a completed scan, the
    // scripted reason for a failed one.
    if (behaviour.outcome != ScanBehaviour::Never)
        schedule(behaviour.delayMs,
                 scanNotification(index, behaviour.outcome == ScanBehaviour::Complete ? kReasonSuccess
                                                                                      : behaviour.reason));
    return kSuccess;
}

std::uint32_t SimulatedWlanService::getNetworkBssList(ClientHandle handle, const Guid& interfaceGuid, std::uint32_t,
                                                      bool, std::vector<BssEntry>& entries)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    log("getNetworkBssList " + interfaceLabel(interfaceGuid));
    const int index = interfaceIndex(interfaceGuid);
    if (!validHandle(handle))
        return kErrorInvalidHandle;
    if (index < 0)
        return kErrorNotFound;
    // The list is the scripted one, whether or not a scan was made: scan only schedules a
    // notification. The unnamed filter arguments are ignored.
    entries = m_scenario.interfaces[size_t(index)].bss;
    return kSuccess;
}

std::uint32_t SimulatedWlanService::getAvailableNetworkList(ClientHandle handle, const Guid& interfaceGuid,
                                                            std::uint32_t, std::vector<AvailableNetwork>& networks)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    log("getAvailableNetworkList " + interfaceLabel(interfaceGuid));
    const int index = interfaceIndex(interfaceGuid);
    if (!validHandle(handle))
        return kErrorInvalidHandle;
    if (index < 0)
        return kErrorNotFound;
    // One entry per SSID, with the best signal among its radios, in the order first seen.
    networks.clear();
    for (const BssEntry& bss : m_scenario.interfaces[size_t(index)].bss) {
        // SSIDs are compared by their bytes. Two radios of "home" with qualities 40 and 70 give
        // one entry with 70, and radios without an SSID fall together into one entry too.
        const auto same = std::find_if(networks.begin(), networks.end(), [&](const AvailableNetwork& n) {
            return ssidBytes(n.ssid) == ssidBytes(bss.ssid);
        });
        if (same != networks.end()) {
            same->signalQuality = std::max(same->signalQuality, bss.linkQuality);
            continue;
        }
        AvailableNetwork network;
        network.ssid = bss.ssid;
        network.signalQuality = bss.linkQuality;
        networks.push_back(network);
    }
    return kSuccess;
}

std::uint32_t SimulatedWlanService::queryCurrentConnection(ClientHandle handle, const Guid& interfaceGuid,
                                                           ConnectionAttributes& attributes)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    log("queryCurrentConnection " + interfaceLabel(interfaceGuid));
    const int index = interfaceIndex(interfaceGuid);
    if (!validHandle(handle))
        return kErrorInvalidHandle;
    if (index < 0)
        return kErrorNotFound;
    const ScenarioInterface& entry = m_scenario.interfaces[size_t(index)];
    // The connected flag decides here, not the state, since a scenario can set the two
    // independently.
    if (!entry.connected)
        return kErrorInvalidParameter; // the state the caller saw may be stale
    // Resetting first keeps values from an earlier query out of the result. It happens after the
    // checks, so a failed call leaves the caller's attributes as they were.
    attributes = ConnectionAttributes();
    attributes.state = entry.record.state;
    attributes.profileName = entry.connectedProfile;
    attributes.association = entry.association;
    attributes.security.enabled = true;
    return kSuccess;
}

// Stores a profile in unprotected form after checking, in this order, the handle, the interface,
// the document, the refused names and an existing profile of that name. reasonCode is written only
// when the profile is stored or its document or name is rejected.
std::uint32_t SimulatedWlanService::setProfile(ClientHandle handle, const Guid& interfaceGuid, std::uint32_t flags,
                                               const std::u16string& profileXml, bool overwrite,
                                               std::uint32_t& reasonCode)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::u16string name;
    std::string ssid;
    // Read ahead of the checks because the log line shows the profile name found inside the
    // document.
    const bool readable = readProfileDocument(profileXml, name, ssid);
    log("setProfile " + interfaceLabel(interfaceGuid) + " " + (readable ? utf8(name) : std::string("<unreadable>")));
    const int index = interfaceIndex(interfaceGuid);
    if (!validHandle(handle))
        return kErrorInvalidHandle;
    if (index < 0)
        return kErrorNotFound;
    std::u16string stored;
    // Unprotecting lets a client hand back what getProfile gave it. A document protected under
    // another secret fails here and is treated like an unreadable one.
    if (!readable || !unprotectKeyMaterial(profileXml, m_protectionSecret, stored)) {
        reasonCode = kReasonProfileInvalid;
        return kErrorBadProfile;
    }
    ScenarioInterface& entry = m_scenario.interfaces[size_t(index)];
    if (std::find(entry.refusedProfiles.begin(), entry.refusedProfiles.end(), name) != entry.refusedProfiles.end()) {
        reasonCode = kReasonProfileInvalid;
        return kErrorAccessDenied;
    }
    const auto it = std::find_if(entry.profiles.begin(), entry.profiles.end(),
                                 [&](const StoredProfile& p) { return p.name == name; });
    if (it != entry.profiles.end()) {
        if (!overwrite)
            return kErrorAlreadyExists;
        // Replacing in place keeps the profile's position in the list; a new one goes to the end.
        it->xml = stored;
        it->flags = flags;
    } else {
        entry.profiles.push_back({name, stored, flags});
    }
    reasonCode = kReasonSuccess;
    return kSuccess;
}

std::uint32_t SimulatedWlanService::getProfile(ClientHandle handle, const Guid& interfaceGuid,
                                               const std::u16string& name, std::u16string& profileXml,
                                               std::uint32_t& flags)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    log("getProfile " + interfaceLabel(interfaceGuid) + " " + utf8(name));
    const int index = interfaceIndex(interfaceGuid);
    if (!validHandle(handle))
        return kErrorInvalidHandle;
    if (index < 0)
        return kErrorNotFound;
    for (const StoredProfile& profile : m_scenario.interfaces[size_t(index)].profiles) {
        if (profile.name == name) {
            // The key is protected only in the copy that leaves the service, while the stored
            // document keeps its form. One that is already marked as protected passes through
            // unchanged.
            profileXml = protectKeyMaterial(profile.xml, m_protectionSecret);
            flags = profile.flags;
            return kSuccess;
        }
    }
    return kErrorNotFound;
}

std::uint32_t SimulatedWlanService::deleteProfile(ClientHandle handle, const Guid& interfaceGuid,
                                                  const std::u16string& name)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    log("deleteProfile " + interfaceLabel(interfaceGuid) + " " + utf8(name));
    const int index = interfaceIndex(interfaceGuid);
    if (!validHandle(handle))
        return kErrorInvalidHandle;
    if (index < 0)
        return kErrorNotFound;
    // Only the stored profile goes; a connection made with it stays up, and its name remains in
    // connectedProfile.
    auto& profiles = m_scenario.interfaces[size_t(index)].profiles;
    const auto it =
        std::find_if(profiles.begin(), profiles.end(), [&](const StoredProfile& p) { return p.name == name; });
    if (it == profiles.end())
        return kErrorNotFound;
    profiles.erase(it);
    return kSuccess;
}

std::uint32_t SimulatedWlanService::getProfileList(ClientHandle handle, const Guid& interfaceGuid,
                                                   std::vector<ProfileInfo>& profiles)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    log("getProfileList " + interfaceLabel(interfaceGuid));
    const int index = interfaceIndex(interfaceGuid);
    if (!validHandle(handle))
        return kErrorInvalidHandle;
    if (index < 0)
        return kErrorNotFound;
    profiles.clear();
    for (const StoredProfile& profile : m_scenario.interfaces[size_t(index)].profiles)
        profiles.push_back({profile.name, profile.flags});
    return kSuccess;
}

// Starts a connection and returns before its outcome is known. The stored profile supplies the
// SSID, the SSID selects the scripted outcome, and the results are scheduled as notifications.
std::uint32_t SimulatedWlanService::connect(ClientHandle handle, const Guid& interfaceGuid,
                                            const ConnectionParameters& parameters)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    log("connect " + interfaceLabel(interfaceGuid) + " " + utf8(parameters.profile));
    const int index = interfaceIndex(interfaceGuid);
    if (!validHandle(handle))
        return kErrorInvalidHandle;
    // An unknown interface is an invalid parameter here, unlike in the profile calls, so
    // kErrorNotFound from connect means that the profile is missing.
    if (index < 0 || parameters.connectionMode != kConnectionModeProfile)
        return kErrorInvalidParameter;
    ScenarioInterface& entry = m_scenario.interfaces[size_t(index)];
    const auto profile = std::find_if(entry.profiles.begin(), entry.profiles.end(),
                                      [&](const StoredProfile& p) { return p.name == parameters.profile; });
    if (profile == entry.profiles.end())
        return kErrorNotFound;
    std::u16string name;
    std::string ssid;
    // Needed even for a stored profile, since those from the scenario were never checked when
    // loaded.
    if (!readProfileDocument(profile->xml, name, ssid))
        return kErrorBadProfile;

    ConnectOutcome outcome;
    const auto scripted = m_scenario.connectOutcomes.find(ssid);
    if (scripted != m_scenario.connectOutcomes.end()) {
        // A copy, so the script stays intact and a repeated connect to the same SSID goes the same
        // way.
        outcome = scripted->second;
    } else {
        // Without a script the outcome follows from the BSS list: if one of its entries has the
        // profile's SSID the attempt completes, otherwise it fails with kReasonUnknown.
        const bool visible = std::any_of(entry.bss.begin(), entry.bss.end(),
                                         [&](const BssEntry& bss) { return ssidBytes(bss.ssid) == ssid; });
        ConnectNotification n;
        n.code = visible ? kAcmConnectionComplete : kAcmConnectionAttemptFail;
        n.reason = visible ? kReasonSuccess : kReasonUnknown;
        outcome.notifications.push_back(n);
    }
    // Tested before any state is changed, so a refused connect leaves the current connection in
    // place.
    if (outcome.refuse != kSuccess)
        return outcome.refuse;
    // The system leaves the current network, says it starts, then reports as scripted.
    entry.connected = false;
    entry.record.state = Associating;
    // The start is scheduled first with no delay, ahead of the scripted notifications.
    schedule(0, connectionNotification(index, kAcmConnectionStart, makeSsid(ssid), parameters.profile, 0));
    // Delays are passed on as they are, not added up: 100 and 300 are scheduled as 100 and 300 ms,
    // not as 100 and 400.
    for (const ConnectNotification& n : outcome.notifications)
        schedule(n.delayMs,
                 connectionNotification(index, n.code, n.hasSsid ? n.ssid : makeSsid(ssid), parameters.profile, n.reason));
    return kSuccess;
}

// Changes the state at once and reports it afterwards. The call also succeeds, with a
// notification, when the interface was not connected.
std::uint32_t SimulatedWlanService::disconnect(ClientHandle handle, const Guid& interfaceGuid)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    log("disconnect " + interfaceLabel(interfaceGuid));
    const int index = interfaceIndex(interfaceGuid);
    if (!validHandle(handle))
        return kErrorInvalidHandle;
    if (index < 0)
        return kErrorNotFound;
    ScenarioInterface& entry = m_scenario.interfaces[size_t(index)];
    // The association and the profile name are not cleared, so they can still say which network
    // was left.
    const Ssid left = entry.association.ssid;
    entry.connected = false;
    entry.record.state = Disconnected;
    schedule(0, connectionNotification(index, kAcmDisconnected, left, entry.connectedProfile, 0));
    return kSuccess;
}

// Copies the text for a reason into the caller's buffer, shortening it if needed. No handle is
// involved, and scripted texts take precedence over the built-in ones.
std::uint32_t SimulatedWlanService::reasonCodeToString(std::uint32_t reasonCode, char16_t* buffer,
                                                       std::uint32_t bufferChars)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    log("reasonCodeToString " + hexCode(reasonCode));
    // The zero test also protects the subtraction below, which would wrap around in unsigned
    // arithmetic.
    if (!buffer || bufferChars == 0)
        return kErrorInvalidParameter;
    const auto scripted = m_scenario.reasonTexts.find(reasonCode);
    const std::u16string text = scripted != m_scenario.reasonTexts.end() ? scripted->second : builtInReasonText(reasonCode);
    // bufferChars includes the terminator: with 4, the text "The operation was successful."
    // becomes "The" plus the zero.
    const size_t n = std::min<size_t>(text.size(), bufferChars - 1);
    std::copy(text.begin(), text.begin() + long(n), buffer);
    buffer[n] = u'\0';
    return kSuccess;
}

std::uint32_t SimulatedWlanService::getAdaptersAddresses(std::uint32_t family, std::uint32_t, std::uint32_t& bufferSize,
                                                         std::vector<AdapterAddresses>& adapters)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    log("getAdaptersAddresses " + std::to_string(bufferSize));
    // Each call uses up one scripted answer, and once they run out calls succeed. A list with a
    // buffer overflow followed by success therefore tests a client that has to retry.
    if (!m_scenario.adapterAnswers.empty()) {
        const std::uint32_t answer = m_scenario.adapterAnswers.front();
        m_scenario.adapterAnswers.erase(m_scenario.adapterAnswers.begin());
        if (answer == kErrorBufferOverflow) {
            // The caller gets the larger size to retry with, for example 19096 after asking with
            // 15000; adapters is not touched.
            bufferSize += 4096; // the list grew since the caller asked
            return answer;
        }
        if (answer != kSuccess)
            return answer;
    }
    // The copy matters, because the filter below erases addresses and must not take them out of
    // the scenario for later calls.
    adapters = m_scenario.adapters;
    for (AdapterAddresses& adapter : adapters) {
        const auto other = [&](const SocketAddress& a) { return a.family != int(family); };
        // Other family values, such as AF_UNSPEC, leave the lists whole. The DHCP server is not
        // filtered, so an IPv6 query still returns it.
        if (family == AF_INET || family == AF_INET6) {
            adapter.gateways.erase(std::remove_if(adapter.gateways.begin(), adapter.gateways.end(), other),
                                   adapter.gateways.end());
            adapter.dnsServers.erase(std::remove_if(adapter.dnsServers.begin(), adapter.dnsServers.end(), other),
                                     adapter.dnsServers.end());
        }
    }
    return kSuccess;
}

} // namespace wlanservice

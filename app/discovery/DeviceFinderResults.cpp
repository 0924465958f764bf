// What the device finder makes of the results: discovery records, scanned networks with or without
// the Base Unit element, and the no-show rule for Base Units the scans stop seeing.
#include "discovery/DeviceFinder.h"

#include "clock/TimerSource.h"
#include "wlan/WlanManagerProxy.h"

#include <lol/QtStream.h>
#include <lol/lol.h>

#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cstring>

namespace {

// Compared with a strict "greater than", and only when a scan result is handled. With a first miss
// at 0 ms and runs every 10 s, the run at exactly 30000 ms keeps the entry and the one at 40000 ms
// removes it.
constexpr qint64 kNoShowRemovalMs = 30000;

// SSID prefixes of networks that are never Base Units, whatever their radio address.
const char* const kNonBaseUnitWiFiNames[] = {"myBeamlet", "Vyk",      "Beam",     "Nubo",     "LiteShow",
                                             "wivia",     "PELIXON", "AirMedia", "ShareLink"};

// The explicit length keeps NUL bytes inside the text, where a plain C-string conversion would
// stop at the first one.
QString fromUtf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), int(text.size()));
}

// The string member `key` of the JSON object in the text before its first NUL; empty otherwise.
QString extraText(const std::string& extraData, const char* key)
{
    // Without a NUL, find() returns npos and substr() takes the whole text, so both forms of input
    // work.
    const std::string text = extraData.substr(0, extraData.find('\0'));
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(text));
    const QJsonValue value = document.object().value(QLatin1String(key));
    // Text that is not JSON, a JSON array, a missing key and a value of another type, such as a
    // number, all end as an empty string.
    return document.isObject() && value.isString() ? value.toString() : QString();
}

BaseunitListModel::Item itemFromNetwork(const wlan::Network& network)
{
    BaseunitListModel::Item item;
    item.bssid = fromUtf8(network.bssid);
    item.ssid = fromUtf8(network.ssid);
    item.rssi = network.rssi;
    item.wifiLinkQuality = network.linkQuality;
    item.timestamp = network.timestamp;
    return item;
}

// The element's ports are not used: connections go to the Base Unit's control port.
BaseunitListModel::Item itemFromBeacon(const wlan::Network& network, const WiFiBeaconInfo& beacon)
{
    BaseunitListModel::Item item = itemFromNetwork(network);
    item.wirelessIP = fromUtf8(beacon.wirelessIP);
    item.wiredIP = fromUtf8(beacon.wiredIP);
    item.clientModeIP = fromUtf8(beacon.clientModeIP);
    item.serialNumber = fromUtf8(beacon.serialNumber);
    item.productName = fromUtf8(beacon.product);
    item.meetingRoomName = fromUtf8(beacon.meetingRoom);
    return item;
}

// The record carries a single address, and `wireless` decides which of the two address fields
// receives it; the other keeps its default. The "guid" text fills the bssid, the same field the
// Wi-Fi paths fill and the no-show rule uses as its key. No signal values are set here.
BaseunitListModel::Item itemFromDiscovery(const BaseUnitProperties& device, bool wireless)
{
    BaseunitListModel::Item item;
    item.bssid = extraText(device.extraData, "guid");
    item.ssid = fromUtf8(device.ssid);
    (wireless ? item.wirelessIP : item.wiredIP) = fromUtf8(device.ip);
    item.meetingRoomName = fromUtf8(device.name);
    item.serialNumber = extraText(device.extraData, "serialnumber");
    item.networkDiscovered = true;
    return item;
}

QString networkLine(const wlan::Network& network)
{
    return QStringLiteral("[DeviceFinder::findBaseUnitFromWiFi] bssid=%1, ssid=%2, rssi=%3, linkQuality=%4")
        .arg(fromUtf8(network.bssid), fromUtf8(network.ssid))
        .arg(network.rssi)
        .arg(network.linkQuality);
}

} // namespace

// For example -75 dBm gives 2 * 25 = 50, and -99 dBm gives 2. Both ends are cut off first, so the
// result stays within 0 to 100 for every input.
int DeviceFinder::qualityOfRssi(int rssi)
{
    if (rssi <= -100)
        return 0;
    if (rssi >= -50)
        return 100;
    return 2 * (rssi + 100);
}

bool DeviceFinder::isBaseUnitRadio(const wlan::Network& network, const QStringList& ouiList)
{
    // Seven characters are the six-character prefix compared below plus at least one more, so the
    // fixed-length read of six stays inside the string.
    if (network.ssid.empty() || network.bssid.size() < 7)
        return false;
    // The comparison is case-sensitive, so the list entries must be written in the same letter
    // case and form as the scanned address.
    if (!ouiList.contains(QString::fromLatin1(network.bssid.data(), 6)))
        return false;
    for (const char* name : kNonBaseUnitWiFiNames) {
        const size_t length = std::strlen(name);
        // Only the start of the SSID counts, in any letter case: "BEAM-12" is rejected through
        // "Beam", while "MyBeam" passes. The size check rules out names shorter than the prefix.
        if (network.ssid.size() >= length
            && fromUtf8(network.ssid.substr(0, length)).compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return false;
    }
    return true;
}

// Takes the first address that is filled in, trying gateway, then DHCP server, then DNS server.
// With none of them the result is empty, and onNewDevice then files a device that has an address
// as wired.
std::string DeviceFinder::currentWiFiAddress()
{
    const int interfaceId = _wlanManager->currentInterfaceId();
    const wlan::NetworkAddresses addresses = _wlanManager->networkAddresses(interfaceId);
    for (const std::string* address : {&addresses.gateway, &addresses.dhcpServer, &addresses.dnsServer}) {
        if (!address->empty())
            return *address;
    }
    return std::string();
}

void DeviceFinder::onNewDevice(const BaseUnitProperties& device)
{
    // This runs on the engine's callback thread, so the whole body is guarded: an exception ends
    // up in the log instead of in the engine, and only this one report is lost.
    try {
        if (device.protocolType != paapi::BaseUnit)
            return;
        // While the PC is on a Base Unit's own Wi-Fi, that network's gateway is the Base Unit.
        const std::string wifiAddress = currentWiFiAddress();
        LOL_DEBUG << "[DeviceFinder::onNewDevice] Current connected WiFi IP: " << wifiAddress;
        const bool wireless = device.ip == wifiAddress;
        LOL_DEBUG << "[DeviceFinder::onNewDevice] BaseUnitProperties: name=" << device.name << ", ssid=" << device.ssid
                  << ", ip=" << device.ip << ", wirelessIP=" << (wireless ? device.ip : std::string())
                  << ", wiredIP=" << (wireless ? std::string() : device.ip) << ", commandPort=" << device.commandPort
                  << ", protocolType=" << device.protocolType << ", productId=" << device.productId
                  << ", vendorId=" << device.vendorId << ", extraData=" << device.extraData;
        const BaseunitListModel::Item item = itemFromDiscovery(device, wireless);
        if (item.isValid()) {
            _model->insertOrUpdate(item, false);
            _model->setWithoutNetwork(false); // a Base Unit answered: there is a network
        }
        else
            LOL_DEBUG << "[DeviceFinder::onNewDevice] Not a base unit";
    } catch (const std::exception& error) {
        LOL_ERROR << "[DeviceFinder::onNewDevice] " << error.what();
    } catch (...) {
        LOL_ERROR << "[DeviceFinder::onNewDevice] unknown exception";
    }
}

void DeviceFinder::onErrorOccurred(const std::string& message)
{
    // Even a failure while logging must not reach the engine's thread, so it is swallowed without
    // a further attempt to log. The network flag is set by matching the message wording; changing
    // that text in a back end would break the link, and other errors leave the flag as it is.
    try {
        LOL_ERROR << "[DeviceFinder::onErrorOccurred] errorMessage: " << message;
        // The back ends found no interface to send on: discovery has no network to run on.
        if (message.find("No sockets available") != std::string::npos && _model)
            _model->setWithoutNetwork(true);
    } catch (...) {
    }
}

// Sorts each network of the current interface into one of three groups: a valid beacon, a maker's
// radio without one, or anything else. The first two go into the list and into `seen`, which the
// no-show rule then compares with everything listed.
void DeviceFinder::findBaseUnitFromWiFi()
{
    LOL_DEBUG << "[DeviceFinder::findBaseUnitFromWiFi]";
    const int interfaceId = _wlanManager->currentInterfaceId();
    const std::vector<wlan::Network> networks = _wlanManager->networks(interfaceId);
    QSet<QString> seen;
    for (const wlan::Network& network : networks) {
        WiFiBeaconInfo beacon;
        // Without information elements the parser is skipped and the beacon keeps its default
        // state.
        if (!network.informationElements.empty())
            beacon = _parser.parse(network.informationElements);
        // A valid beacon is enough by itself: neither the radio address nor the SSID is checked,
        // so the excluded SSID prefixes apply only to networks without one.
        if (beacon.valid) {
            if (!beacon.rawJson.empty())
                LOL_DEBUG << "[DeviceFinder::findBaseUnitFromWiFi] WiFi beacon JSON: " << beacon.rawJson;
            LOL_DEBUG << networkLine(network) << ", beacon:[version=" << beacon.version << ", product=" << beacon.product
                      << ", meetingRoom=" << beacon.meetingRoom << ", wirelessIP=" << beacon.wirelessIP
                      << ", wiredIP=" << beacon.wiredIP << ", clientModeIP=" << beacon.clientModeIP
                      << ", serialNumber=" << beacon.serialNumber << "]";
            seen.insert(fromUtf8(network.bssid));
            _model->insertOrUpdate(itemFromBeacon(network, beacon), true);
        } else if (isBaseUnitRadio(network, _radioIds.ouiList)) {
            LOL_DEBUG << networkLine(network);
            seen.insert(fromUtf8(network.bssid));
            _model->insertOrUpdate(itemFromNetwork(network), true);
        } else {
            // Held for this single insert only. applyNoShowRule locks the same non-recursive
            // mutex, so a lock lasting until that call would deadlock.
            std::lock_guard<std::mutex> lock(_wifiMutex);
            _nonBaseUnitNetworks.insert(fromUtf8(network.bssid), fromUtf8(network.ssid));
        }
    }
    // Also called when the scan returned nothing; every listed entry then counts as missed.
    applyNoShowRule(seen);
}

// Takes each listed entry through its stages: seen again, first miss, removal, or ageing of its
// signal. Entries known from network discovery skip the removal but still age.
void DeviceFinder::applyNoShowRule(const QSet<QString>& seen)
{
    std::lock_guard<std::mutex> lock(_wifiMutex);
    // A monotonic clock: later times of day, midnight and clock changes cannot make an age negative
    // or huge.
    const qint64 now = _timers->nowMs();
    for (const BaseunitListModel::ItemPtr& entry : _model->items()) {
        const QString& key = entry->bssid;
        if (seen.contains(key)) {
            // One sighting wipes the record, so the next miss starts a full new waiting time.
            _noShowSince.remove(key);
            continue;
        }
        const auto missed = _noShowSince.find(key);
        if (missed == _noShowSince.end()) {
            // The first miss only starts both clocks and leaves the signal as it was; ageing
            // begins with a later run. The list gets the low 32 bits of the time, while the ages
            // here are computed from the 64-bit values.
            _noShowSince.insert(key, NoShow{now, now});
            _model->setTimestamp(key, quint32(now));
            continue;
        }
        if (now - missed->firstMiss > kNoShowRemovalMs && !entry->networkDiscovered) {
            LOL_DEBUG << QStringLiteral("[DeviceFinder::findBaseUnitFromWiFi] Remove no show base unit: bssid=%1, "
                                        "ssid=%2, name=%3")
                             .arg(entry->bssid, entry->ssid, entry->meetingRoomName);
            // The miss record goes together with the list entry; otherwise a Base Unit that came
            // back and was missed again would be measured from the old first miss.
            _noShowSince.erase(missed);
            _model->removeByBssid(key);
            continue;
        }
        // An entry without a signal has nothing to lower; it stays listed until it is seen or the
        // removal rule applies.
        if (!entry->hasWiFiSignal())
            continue;
        // One dB per whole second since the signal was last set, down to the floor of the scale. The
        // part of a second not yet counted stays for the next run, however often the runs come.
        const qint64 ageSeconds = std::max<qint64>(0, now - missed->lastRefresh) / 1000;
        if (ageSeconds == 0)
            continue;
        // Advanced by whole seconds, not set to `now`. With lastRefresh 10000 and now 12700 the
        // age is 2 s: -60 dBm becomes -62, the quality 76, and lastRefresh 12000, leaving 700 ms
        // for the next run. Setting it to `now` would lose that rest, and runs less than a second
        // apart would never age anything.
        missed->lastRefresh += ageSeconds * 1000;
        BaseunitListModel::Item aged = *entry;
        // Computed in 64 bits and clamped before narrowing, so a very long gap ends at -100 and
        // cannot overflow.
        aged.rssi = qint32(std::max<qint64>(-100, qint64(entry->rssi) - ageSeconds));
        aged.wifiLinkQuality = qualityOfRssi(aged.rssi);
        aged.timestamp = quint32(now);
        _model->insertOrUpdate(aged, false);
    }
    LOL_DEBUG << "[DeviceFinder::findBaseUnitFromWiFi] number of base units= " << _model->entryCount();
}

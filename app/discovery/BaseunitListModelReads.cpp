// The entry store's read side and the entries themselves: look-ups, copies and the dump, all under
// the shared side of the lock.
#include "discovery/BaseunitListModel.h"

#include "sslogger/SSLogger.h"

#include <shared_mutex>

bool BaseunitListModel::Item::isValid() const
{
    // One identifying text is enough. An entry that carries just IP addresses or a product name
    // counts as invalid, because nothing in it tells one Base Unit from another.
    return !bssid.isEmpty() || !ssid.isEmpty() || !meetingRoomName.isEmpty() || !serialNumber.isEmpty();
}

bool BaseunitListModel::Item::hasWiFiSignal() const
{
    // Zero means "no reading" in both fields, so rssi 0 with wifiLinkQuality 40 still counts as a
    // signal. indexOf() relies on this to decide whether the BSSID alone identifies an entry.
    return rssi != 0 || wifiLinkQuality != 0;
}

QString BaseunitListModel::Item::displayText() const
{
    return meetingRoomName.isEmpty() ? ssid : meetingRoomName;
}

// Empty texts and zero numbers in the update mean "not known" and leave the stored value alone, so
// a merge can add or replace but not clear. `visible` is left out because it belongs to the shown
// list. No lock is taken here.
void BaseunitListModel::Item::mergeFrom(const Item& update, bool fromWiFiScan)
{
    for (QString Item::*text : {&Item::bssid, &Item::ssid, &Item::productName, &Item::meetingRoomName,
                                &Item::serialNumber}) {
        if (!(update.*text).isEmpty())
            this->*text = update.*text;
    }
    // A scan reports the addresses the Base Unit has now; other sources only fill gaps.
    for (QString Item::*address : {&Item::wirelessIP, &Item::wiredIP, &Item::clientModeIP}) {
        // With A stored and B reported, a scan leaves B while another source leaves A; with
        // nothing stored, B is taken from either. An empty report changes nothing, even from a
        // scan.
        if (!(update.*address).isEmpty() && (fromWiFiScan || (this->*address).isEmpty()))
            this->*address = update.*address;
    }
    // Once set, the flag survives later updates that come from Wi-Fi only.
    networkDiscovered = networkDiscovered || update.networkDiscovered;
    if (update.rssi != 0)
        rssi = update.rssi;
    if (update.wifiLinkQuality != 0)
        wifiLinkQuality = update.wifiLinkQuality;
    if (update.timestamp != 0)
        timestamp = update.timestamp;
}

BaseunitListModel::ItemPtr BaseunitListModel::findByBssid(const QString& bssid) const
{
    if (bssid.isEmpty())
        return nullptr;
    std::shared_lock<WriterFirstSharedMutex> lock(_lock);
    const auto found = _itemsByBssid.find(bssid);
    // The copy is made while the lock is still held, so the caller can read it afterwards without
    // locking. Changes to it do not reach the store, and it is not the pointer the shown list
    // holds, so a search by pointer would not find it.
    return found == _itemsByBssid.end() ? nullptr : std::make_shared<Item>(*found->second);
}

BaseunitListModel::ItemPtr BaseunitListModel::findByName(const QString& meetingRoomName) const
{
    return findFirst(&Item::meetingRoomName, meetingRoomName);
}

BaseunitListModel::ItemPtr BaseunitListModel::findBySsid(const QString& ssid) const
{
    return findFirst(&Item::ssid, ssid);
}

// Walks the entries in store order, so when several share the text the first one wins. Like
// findByBssid(), it hands out a copy.
BaseunitListModel::ItemPtr BaseunitListModel::findFirst(QString Item::*field, const QString& text) const
{
    // An empty text would match every entry that lacks the field (a Base Unit without Wi-Fi has no
    // SSID): "not on any Wi-Fi" must never look like "on a Base Unit's Wi-Fi".
    if (text.isEmpty())
        return nullptr;
    std::shared_lock<WriterFirstSharedMutex> lock(_lock);
    for (const ItemPtr& entry : _items) {
        if ((*entry).*field == text)
            return std::make_shared<Item>(*entry);
    }
    return nullptr;
}

std::vector<BaseunitListModel::ItemPtr> BaseunitListModel::items() const
{
    // One lock spans the whole loop, so the copies form a single consistent snapshot.
    std::shared_lock<WriterFirstSharedMutex> lock(_lock);
    std::vector<ItemPtr> copies;
    copies.reserve(_items.size());
    for (const ItemPtr& entry : _items)
        copies.push_back(std::make_shared<Item>(*entry));
    return copies;
}

int BaseunitListModel::entryCount() const
{
    std::shared_lock<WriterFirstSharedMutex> lock(_lock);
    return int(_items.size());
}

bool BaseunitListModel::dumpState(SSLogger::SSUnit* unit) const
{
    if (!unit)
        return false;
    std::shared_lock<WriterFirstSharedMutex> lock(_lock);
    // An empty store is a success, but the dump then has no "baseunitList" value at all.
    if (_items.empty())
        return true;
    QList<SSLogger::SSUnit*> entries;
    for (const ItemPtr& entry : _items) {
        SSLogger::SSUnit* child = SSLogger::createChildUnit(*unit, std::string());
        child->addValue("bssid", entry->bssid);
        child->addValue("ssid", entry->ssid, true);
        child->addValue("rssi", int(entry->rssi));
        child->addValue("wifiLinkQuality", int(entry->wifiLinkQuality));
        child->addValue("timestamp", static_cast<unsigned int>(entry->timestamp));
        child->addValue("wirelessIP", entry->wirelessIP);
        child->addValue("wiredIP", entry->wiredIP);
        child->addValue("clientModeIP", entry->clientModeIP);
        child->addValue("productName", entry->productName, true);
        child->addValue("meetingRoomName", entry->meetingRoomName, true);
        child->addValue("serialNumber", entry->serialNumber);
        child->addValue("visible", entry->visible);
        entries << child;
    }
    // The child units are owned here and have to live until they have been added to the parent,
    // hence the deletion comes last.
    unit->addValue("baseunitList", entries);
    qDeleteAll(entries);
    return true;
}

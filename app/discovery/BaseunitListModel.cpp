#include "discovery/BaseunitListModel.h"

#include "sslogger/SSLogger.h"

#include <algorithm>
#include <shared_mutex>

// ---- Item ----

bool BaseunitListModel::Item::isValid() const
{
    return !bssid.isEmpty() || !ssid.isEmpty() || !meetingRoomName.isEmpty() || !serialNumber.isEmpty();
}

bool BaseunitListModel::Item::hasWiFiSignal() const
{
    return rssi != 0 || wifiLinkQuality != 0;
}

QString BaseunitListModel::Item::displayText() const
{
    return meetingRoomName.isEmpty() ? ssid : meetingRoomName;
}

void BaseunitListModel::Item::mergeFrom(const Item& update, bool fromWiFiScan)
{
    for (QString Item::*text : {&Item::bssid, &Item::ssid, &Item::productName, &Item::meetingRoomName,
                                &Item::serialNumber}) {
        if (!(update.*text).isEmpty())
            this->*text = update.*text;
    }
    // A scan reports the addresses the Base Unit has now; other sources only fill gaps.
    for (QString Item::*address : {&Item::wirelessIP, &Item::wiredIP, &Item::clientModeIP}) {
        if (!(update.*address).isEmpty() && (fromWiFiScan || (this->*address).isEmpty()))
            this->*address = update.*address;
    }
    networkDiscovered = networkDiscovered || update.networkDiscovered;
    if (update.rssi != 0)
        rssi = update.rssi;
    if (update.wifiLinkQuality != 0)
        wifiLinkQuality = update.wifiLinkQuality;
    if (update.timestamp != 0)
        timestamp = update.timestamp;
}

// ---- Entry store ----

namespace {

bool sameBaseUnitByName(const BaseunitListModel::Item& a, const BaseunitListModel::Item& b)
{
    return (!a.meetingRoomName.isEmpty() && a.meetingRoomName == b.meetingRoomName)
        || (!a.ssid.isEmpty() && a.ssid == b.ssid);
}

// Data with a Wi-Fi signal never merges into another entry with a signal except by its BSSID.
bool bothHaveSignal(const BaseunitListModel::Item& a, const BaseunitListModel::Item& b)
{
    return a.hasWiFiSignal() && b.hasWiFiSignal();
}

// One Base Unit: equal serial numbers when both have one, else an equal room name or SSID.
bool sameBaseUnit(const BaseunitListModel::Item& a, const BaseunitListModel::Item& b)
{
    if (!a.serialNumber.isEmpty() && !b.serialNumber.isEmpty())
        return a.serialNumber == b.serialNumber;
    return sameBaseUnitByName(a, b);
}

// `candidate` shows better than `shown`: a lower quality or a lower RSSI of the shown one.
bool showsBetter(const BaseunitListModel::Item& shown, const BaseunitListModel::Item& candidate)
{
    return shown.wifiLinkQuality < candidate.wifiLinkQuality || shown.rssi < candidate.rssi;
}

} // namespace

BaseunitListModel::BaseunitListModel(QObject* parent)
    : QAbstractListModel(parent)
{
    qRegisterMetaType<BaseunitListModel::ItemPtr>("BaseunitListModel::ItemPtr");
    // Queued even on this thread: the shown list changes only in later event-loop turns, never inside
    // a writer's call.
    connect(this, &BaseunitListModel::onClearAll, this, &BaseunitListModel::clearMergedList, Qt::QueuedConnection);
    connect(this, &BaseunitListModel::onInsertNewBaseunit, this, &BaseunitListModel::instertMergedList,
            Qt::QueuedConnection);
    connect(this, &BaseunitListModel::onUpdateBaseunit, this, &BaseunitListModel::updateMergedList,
            Qt::QueuedConnection);
    connect(this, &BaseunitListModel::onReplaceBaseunit, this, &BaseunitListModel::replaceMergedList,
            Qt::QueuedConnection);
    connect(this, &BaseunitListModel::onRemoveBaseunitByBssid, this, &BaseunitListModel::removeMergedListByBssid,
            Qt::QueuedConnection);
}

BaseunitListModel::~BaseunitListModel() = default;

void BaseunitListModel::insertOrUpdate(const Item& item, bool fromWiFiScan)
{
    if (!item.isValid())
        return;
    std::lock_guard<std::mutex> serialised(_updateMutex);
    if (!updateExisting(item, fromWiFiScan))
        insertNew(item);
}

std::vector<BaseunitListModel::ItemPtr> BaseunitListModel::collectMatchingItems(const Item& item) const
{
    std::shared_lock<WriterFirstSharedMutex> lock(_lock);
    if (!item.bssid.isEmpty()) {
        const auto byBssid = _itemsByBssid.find(item.bssid);
        if (byBssid != _itemsByBssid.end() && byBssid->second->bssid == item.bssid)
            return {byBssid->second};
    }
    std::vector<ItemPtr> matching;
    if (!item.serialNumber.isEmpty()) {
        for (auto it = _itemsBySerialNumber.lower_bound(item.serialNumber);
             it != _itemsBySerialNumber.end() && it->second->serialNumber == item.serialNumber; ++it) {
            // One entry can sit under several keys (an old and a new serial number).
            if (!bothHaveSignal(*it->second, item)
                && std::find(matching.begin(), matching.end(), it->second) == matching.end())
                matching.push_back(it->second);
        }
    }
    if (matching.empty()) {
        for (const ItemPtr& entry : _items) {
            if (!bothHaveSignal(*entry, item) && sameBaseUnitByName(item, *entry))
                matching.push_back(entry);
        }
    }
    return matching;
}

BaseunitListModel::ItemPtr BaseunitListModel::findMatchingItem(const Item& item) const
{
    std::shared_lock<WriterFirstSharedMutex> lock(_lock);
    const auto found = findMatchingLocked(item);
    return found == _items.end() ? nullptr : *found;
}

std::vector<BaseunitListModel::ItemPtr>::const_iterator BaseunitListModel::findMatchingLocked(const Item& item) const
{
    // The entry shown for the Base Unit is the one a new entry must beat. The key map may lead to
    // another, hidden one (the latest radio of that serial number), and beating that would leave a
    // better entry hidden or mark one shown that never reaches the list.
    const auto shown = std::find_if(_items.begin(), _items.end(), [&item](const ItemPtr& entry) {
        return entry->visible && (item.bssid.isEmpty() || entry->bssid != item.bssid) && sameBaseUnit(item, *entry);
    });
    if (shown != _items.end())
        return shown;
    if (!item.serialNumber.isEmpty()) {
        for (auto it = _itemsBySerialNumber.lower_bound(item.serialNumber);
             it != _itemsBySerialNumber.end() && it->second->serialNumber == item.serialNumber; ++it) {
            if (it->second->bssid != item.bssid)
                return std::find(_items.begin(), _items.end(), it->second);
        }
    }
    return std::find_if(_items.begin(), _items.end(), [&item](const ItemPtr& entry) {
        if (!item.bssid.isEmpty() && entry->bssid == item.bssid)
            return false;
        return sameBaseUnitByName(item, *entry);
    });
}

bool BaseunitListModel::updateExisting(const Item& item, bool fromWiFiScan)
{
    const std::vector<ItemPtr> matching = collectMatchingItems(item);
    if (matching.empty())
        return false;
    for (const ItemPtr& entry : matching) {
        // Only writers change fields, and they are serialised: reading them here needs no lock.
        const QString oldBssid = entry->bssid;
        const QString oldSerialNumber = entry->serialNumber;
        const qint32 oldRssi = entry->rssi;
        const qint32 oldQuality = entry->wifiLinkQuality;
        {
            Lock lock(_lock);
            entry->mergeFrom(item, fromWiFiScan);
            if (entry->bssid != oldBssid)
                _itemsByBssid[entry->bssid] = entry; // the old key stays and still finds it
            if (entry->serialNumber != oldSerialNumber)
                _itemsBySerialNumber[entry->serialNumber] = entry;
        }
        // A change of texts alone reaches the rows through the shared entry, without a signal.
        if (entry->rssi == oldRssi && entry->wifiLinkQuality == oldQuality)
            continue;
        const ItemPtr other = findMatchingItem(item);
        if (other && showsBetter(*other, *entry))
            emit onReplaceBaseunit(other, entry);
        else
            emit onUpdateBaseunit(entry);
    }
    return true;
}

void BaseunitListModel::insertNew(const Item& item)
{
    const ItemPtr entry = std::make_shared<Item>(item);
    const ItemPtr other = findMatchingItem(item);
    const bool hidden = other && !showsBetter(*other, *entry);
    // Shown only once a slot has put it into the shown list.
    entry->visible = false;
    {
        Lock lock(_lock);
        _items.insert(_items.begin() + std::ptrdiff_t(findInsertPosition(*entry, _items)), entry);
        if (!entry->bssid.isEmpty())
            _itemsByBssid[entry->bssid] = entry;
        if (!entry->serialNumber.isEmpty())
            _itemsBySerialNumber[entry->serialNumber] = entry;
    }
    if (!other)
        emit onInsertNewBaseunit(entry);
    else if (!hidden)
        emit onReplaceBaseunit(other, entry);
}

void BaseunitListModel::removeByBssid(const QString& bssid)
{
    if (bssid.isEmpty())
        return;
    std::lock_guard<std::mutex> serialised(_updateMutex);
    ItemPtr revealed;
    {
        Lock lock(_lock);
        if (_itemsByBssid.find(bssid) == _itemsByBssid.end())
            return;
        const auto found =
            std::find_if(_items.begin(), _items.end(), [&bssid](const ItemPtr& entry) { return entry->bssid == bssid; });
        if (found != _items.end()) {
            const ItemPtr removed = *found;
            _items.erase(found);
            // No key may lead to an entry that is gone (findByBssid would still answer it).
            forgetKeysLocked(removed);
            if (removed->visible)
                revealed = bestHiddenLocked(*removed);
        }
    }
    emit onRemoveBaseunitByBssid(bssid);
    // The Base Unit stays listed while another entry describes it.
    if (revealed)
        emit onInsertNewBaseunit(revealed);
}

void BaseunitListModel::forgetKeysLocked(const ItemPtr& entry)
{
    for (auto* keys : {&_itemsByBssid, &_itemsBySerialNumber}) {
        for (auto it = keys->begin(); it != keys->end();)
            it = it->second == entry ? keys->erase(it) : std::next(it);
    }
}

BaseunitListModel::ItemPtr BaseunitListModel::bestHiddenLocked(const Item& removed) const
{
    ItemPtr best;
    for (const ItemPtr& entry : _items) {
        if (!sameBaseUnit(removed, *entry))
            continue;
        if (entry->visible)
            return nullptr; // already shown (or about to be)
        if (!best || entry->wifiLinkQuality > best->wifiLinkQuality
            || (entry->wifiLinkQuality == best->wifiLinkQuality && entry->rssi > best->rssi))
            best = entry;
    }
    return best;
}

void BaseunitListModel::clearAll()
{
    std::lock_guard<std::mutex> serialised(_updateMutex);
    {
        Lock lock(_lock);
        _items.clear();
        _itemsByBssid.clear();
        _itemsBySerialNumber.clear();
    }
    // Still under the update mutex: no later writer's signal can overtake this one.
    emit onClearAll();
}

BaseunitListModel::ItemPtr BaseunitListModel::findByBssid(const QString& bssid) const
{
    if (bssid.isEmpty())
        return nullptr;
    std::shared_lock<WriterFirstSharedMutex> lock(_lock);
    const auto found = _itemsByBssid.find(bssid);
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
    std::shared_lock<WriterFirstSharedMutex> lock(_lock);
    std::vector<ItemPtr> copies;
    copies.reserve(_items.size());
    for (const ItemPtr& entry : _items)
        copies.push_back(std::make_shared<Item>(*entry));
    return copies;
}

void BaseunitListModel::setTimestamp(const QString& bssid, quint32 timestamp)
{
    std::lock_guard<std::mutex> serialised(_updateMutex);
    Lock lock(_lock);
    // An entry's current BSSID is always one of its keys.
    const auto found = _itemsByBssid.find(bssid);
    if (found != _itemsByBssid.end() && found->second->bssid == bssid)
        found->second->timestamp = timestamp;
}

size_t BaseunitListModel::findInsertPosition(const Item& entry, const std::vector<ItemPtr>& list)
{
    const QString text = entry.displayText();
    const auto after = std::find_if(list.begin(), list.end(), [&](const ItemPtr& x) {
        if (x->wifiLinkQuality != entry.wifiLinkQuality)
            return x->wifiLinkQuality < entry.wifiLinkQuality;
        if (x->rssi != entry.rssi)
            return x->rssi < entry.rssi;
        return QString::compare(text, x->displayText(), Qt::CaseInsensitive) < 0;
    });
    return size_t(after - list.begin());
}

bool BaseunitListModel::dumpState(SSLogger::SSUnit* unit) const
{
    if (!unit)
        return false;
    std::shared_lock<WriterFirstSharedMutex> lock(_lock);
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
    unit->addValue("baseunitList", entries);
    qDeleteAll(entries);
    return true;
}

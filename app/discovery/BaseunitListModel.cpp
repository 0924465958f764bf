// The entry store's writers: merging an item into the entries of its Base Unit or adding it,
// removal and clearing, and the signals that carry each change to the shown list.
#include "discovery/BaseunitListModel.h"

#include <QThread>

#include <algorithm>
#include <shared_mutex>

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

void BaseunitListModel::announce(Announcement announcement)
{
    std::lock_guard<std::mutex> lock(_announcementMutex);
    _announcements.push_back(std::move(announcement));
}

void BaseunitListModel::deliverAnnouncements()
{
    if (QThread::currentThread() == thread()) {
        emitAnnouncements();
        return;
    }
    bool post = false;
    {
        std::lock_guard<std::mutex> lock(_announcementMutex);
        post = !_announcing && !_announcements.empty();
        _announcing = _announcing || post;
    }
    if (post)
        QMetaObject::invokeMethod(this, &BaseunitListModel::emitAnnouncements, Qt::QueuedConnection);
}

void BaseunitListModel::emitAnnouncements()
{
    std::vector<Announcement> batch;
    {
        std::lock_guard<std::mutex> lock(_announcementMutex);
        batch.swap(_announcements);
        _announcing = false;
    }
    for (const Announcement& a : batch) {
        switch (a.kind) {
        case Announcement::Clear:
            emit onClearAll();
            break;
        case Announcement::Insert:
            emit onInsertNewBaseunit(a.entry);
            break;
        case Announcement::Update:
            emit onUpdateBaseunit(a.entry);
            break;
        case Announcement::Replace:
            emit onReplaceBaseunit(a.entry, a.other);
            break;
        case Announcement::Remove:
            // The slot gets the BSSID only; which entry it meant is kept here for it.
            _removedEntries[a.bssid].push_back(a.entry);
            emit onRemoveBaseunitByBssid(a.bssid);
            break;
        }
    }
}

void BaseunitListModel::insertOrUpdate(const Item& item, bool fromWiFiScan)
{
    if (!item.isValid())
        return;
    {
        std::lock_guard<std::mutex> serialised(_updateMutex);
        if (!updateExisting(item, fromWiFiScan))
            insertNew(item);
    }
    deliverAnnouncements();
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
            announce({Announcement::Replace, other, entry, QString()});
        else
            announce({Announcement::Update, entry, nullptr, QString()});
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
        announce({Announcement::Insert, entry, nullptr, QString()});
    else if (!hidden)
        announce({Announcement::Replace, other, entry, QString()});
}

void BaseunitListModel::removeByBssid(const QString& bssid)
{
    if (bssid.isEmpty())
        return;
    {
        std::lock_guard<std::mutex> serialised(_updateMutex);
        removeEntry(bssid);
    }
    deliverAnnouncements();
}

void BaseunitListModel::removeEntry(const QString& bssid)
{
    ItemPtr removed;
    ItemPtr revealed;
    {
        Lock lock(_lock);
        if (_itemsByBssid.find(bssid) == _itemsByBssid.end())
            return;
        const auto found =
            std::find_if(_items.begin(), _items.end(), [&bssid](const ItemPtr& entry) { return entry->bssid == bssid; });
        if (found != _items.end()) {
            removed = *found;
            _items.erase(found);
            // No key may lead to an entry that is gone (findByBssid would still answer it).
            forgetKeysLocked(removed);
            if (removed->visible)
                revealed = bestHiddenLocked(*removed);
        }
    }
    announce({Announcement::Remove, removed, nullptr, bssid});
    // The Base Unit stays listed while another entry describes it.
    if (revealed)
        announce({Announcement::Insert, revealed, nullptr, QString()});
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
    {
        std::lock_guard<std::mutex> serialised(_updateMutex);
        {
            Lock lock(_lock);
            _items.clear();
            _itemsByBssid.clear();
            _itemsBySerialNumber.clear();
        }
        announce({Announcement::Clear, nullptr, nullptr, QString()});
    }
    deliverAnnouncements();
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

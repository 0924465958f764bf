// The shown list of BaseunitListModel and its Qt list-model face. GUI thread only. Entry fields
// are read under the shared lock and `visible` is written under the exclusive one; neither is held
// across the begin/end calls, whose views read rows back through data().
#include "discovery/BaseunitListModel.h"

#include <algorithm>
#include <shared_mutex>

namespace {

// Older code names of the hardware, shown as the product names the user knows.
QString shownProductName(const QString& productName)
{
    // Two codes share one shown name, and an unknown name passes through unchanged. The
    // translation is for display only: the entry keeps its original text.
    if (productName == QLatin1String("Q7ORCA") || productName == QLatin1String("TK-4"))
        return QStringLiteral("TK-6");
    if (productName == QLatin1String("Q7HERON"))
        return QStringLiteral("TK-9");
    return productName;
}

} // namespace

// Returns -1 when no row matches. It reads entry fields without locking, so the caller has to hold
// the lock; updateMergedList() and replaceMergedList() take the shared side around the call.
int BaseunitListModel::indexOf(const ItemPtr& shared) const
{
    // The entry's own row first: fields of other rows may match as well.
    const auto own = std::find(_mergedList.begin(), _mergedList.end(), shared);
    if (own != _mergedList.end())
        return int(own - _mergedList.begin());
    const Item& entry = *shared;
    auto firstRow = [this](QString Item::*field, const QString& value) {
        // Without this, an empty value would match the first row that lacks the field.
        if (value.isEmpty())
            return -1;
        const auto row = std::find_if(_mergedList.begin(), _mergedList.end(),
                                      [&](const ItemPtr& shown) { return (*shown).*field == value; });
        return row == _mergedList.end() ? -1 : int(row - _mergedList.begin());
    };
    // An entry with a signal is identified by its BSSID alone, and a miss is final. Two radios
    // that both send the SSID "Room" with BSSIDs A and B therefore keep separate rows instead of
    // one taking the other's place.
    if (entry.hasWiFiSignal() && !entry.bssid.isEmpty())
        return firstRow(&Item::bssid, entry.bssid);
    // Without a signal the fields are tried in this order, and the first one that hits decides,
    // even if a later field would point to a different row.
    for (QString Item::*field : {&Item::bssid, &Item::serialNumber, &Item::meetingRoomName, &Item::ssid}) {
        const int row = firstRow(field, entry.*field);
        if (row >= 0)
            return row;
    }
    return -1;
}

// The row must exist; it is not checked here. countChanged is left to the caller, so that a
// removal followed by placeRow() is announced once, with the final count.
void BaseunitListModel::removeRow(int row)
{
    {
        Lock lock(_lock);
        _mergedList[size_t(row)]->visible = false;
    }
    beginRemoveRows(QModelIndex(), row, row);
    _mergedList.erase(_mergedList.begin() + row);
    // The count has to be right before endRemoveRows(), because views may ask rowCount() as soon
    // as they are told.
    _count = int(_mergedList.size());
    endRemoveRows();
}

void BaseunitListModel::placeRow(const ItemPtr& entry)
{
    // One row per entry, whatever order the signals of several writers arrive in.
    const auto present = std::find(_mergedList.begin(), _mergedList.end(), entry);
    // Taking the old row out first also keeps the position search below from comparing the entry
    // with itself.
    if (present != _mergedList.end())
        removeRow(int(present - _mergedList.begin()));
    int row = 0;
    {
        Lock lock(_lock);
        entry->visible = true;
        // The search reads fields of many entries, so it needs the lock. The row stays correct
        // after the lock is released because only the GUI thread changes _mergedList.
        row = int(findInsertPosition(*entry, _mergedList));
    }
    beginInsertRows(QModelIndex(), row, row);
    _mergedList.insert(_mergedList.begin() + row, entry);
    _count = int(_mergedList.size());
    endInsertRows();
}

void BaseunitListModel::publishCount()
{
    emit countChanged(_count.load());
}

void BaseunitListModel::clearMergedList()
{
    // The reset brackets the whole change, so views drop their rows once instead of following
    // single removals.
    beginResetModel();
    {
        Lock lock(_lock);
        for (const ItemPtr& entry : _mergedList)
            entry->visible = false;
    }
    _mergedList.clear();
    _count = 0;
    endResetModel();
    publishCount();
}

void BaseunitListModel::instertMergedList(BaseunitListModel::ItemPtr baseunit)
{
    if (!baseunit)
        return;
    placeRow(baseunit);
    publishCount();
}

void BaseunitListModel::updateMergedList(BaseunitListModel::ItemPtr aBaseunit)
{
    if (!aBaseunit)
        return;
    int row = -1;
    {
        std::shared_lock<WriterFirstSharedMutex> lock(_lock);
        row = indexOf(aBaseunit);
    }
    // An entry that is not shown is ignored, not inserted. The row found may also belong to a
    // different entry that matched by a field; that row then gives way to this entry.
    if (row < 0)
        return;
    // Changed fields may alter the sort position, so the row is removed and placed anew rather
    // than updated where it is.
    removeRow(row);
    placeRow(aBaseunit);
    publishCount();
}

void BaseunitListModel::replaceMergedList(BaseunitListModel::ItemPtr replacedItem, BaseunitListModel::ItemPtr newItem)
{
    if (!replacedItem || !newItem)
        return;
    int row = -1;
    {
        std::shared_lock<WriterFirstSharedMutex> lock(_lock);
        row = indexOf(replacedItem);
    }
    if (row < 0)
        return;
    // If newItem already has a row, placeRow() removes that one too and the list shrinks: 5 rows
    // become 4 here, 3 in placeRow(), and 4 after the insertion.
    removeRow(row);
    placeRow(newItem);
    publishCount();
}

void BaseunitListModel::removeMergedListByBssid(QString bssid)
{
    ItemPtr removed;
    // _removedEntries keeps, per BSSID, a queue of the exact entries taken out of the store, and
    // one call uses up one of them. Erasing an emptied queue keeps front() valid for whatever
    // find() returns.
    const auto pending = _removedEntries.find(bssid);
    if (pending != _removedEntries.end()) {
        removed = pending->front();
        pending->pop_front();
        if (pending->empty())
            _removedEntries.erase(pending);
    }
    int row = -1;
    // With a known entry the search goes by pointer, so a newer entry with the same BSSID keeps
    // its row. There is no fallback to the BSSID if that entry is not shown. Comparing pointers
    // reads no fields and needs no lock.
    if (removed) {
        const auto found = std::find(_mergedList.begin(), _mergedList.end(), removed);
        row = found == _mergedList.end() ? -1 : int(found - _mergedList.begin());
    } else {
        std::shared_lock<WriterFirstSharedMutex> lock(_lock);
        const auto found = std::find_if(_mergedList.begin(), _mergedList.end(),
                                        [&bssid](const ItemPtr& shown) { return shown->bssid == bssid; });
        row = found == _mergedList.end() ? -1 : int(found - _mergedList.begin());
    }
    if (row < 0)
        return;
    removeRow(row);
    publishCount();
}

int BaseunitListModel::rowCount(const QModelIndex& parent) const
{
    // A list has no rows under a row (views and testers ask).
    return parent.isValid() ? 0 : _count.load();
}

QVariant BaseunitListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || size_t(index.row()) >= _mergedList.size())
        return QVariant();
    const ItemPtr entry = _mergedList[size_t(index.row())];
    std::shared_lock<WriterFirstSharedMutex> lock(_lock);
    switch (role) {
    case IpRole:
        // The wired address is preferred; the wireless one is used when there is none.
        return entry->wiredIP.isEmpty() ? entry->wirelessIP : entry->wiredIP;
    case NameRole:
    case DisplayNameRole:
        return entry->displayText();
    case QualityRole:
        return int(entry->wifiLinkQuality);
    case DisplayQualityRole:
        // Views get a constant 1 unless visual debugging is on, in which case they get the raw
        // rssi.
        return _visualDebugging.load() ? int(entry->rssi) : 1;
    case BssidRole:
        return entry->bssid;
    case SerialNumberRole:
        return entry->serialNumber;
    case ProductNameRole:
        return shownProductName(entry->productName);
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> BaseunitListModel::roleNames() const
{
    return {{IpRole, "ip"},
            {NameRole, "name"},
            {DisplayNameRole, "displayName"},
            {QualityRole, "quality"},
            {DisplayQualityRole, "displayQuality"},
            {BssidRole, "bssid"},
            {SerialNumberRole, "serialNumber"},
            {ProductNameRole, "productName"}};
}

QVariantMap BaseunitListModel::get(int idxRow) const
{
    QVariantMap row;
    const QModelIndex at = index(idxRow, 0);
    const QHash<int, QByteArray> roles = roleNames();
    // A row outside the list gives a map with every role name and invalid values, not an empty
    // map. data() locks per call, so a writer may change the entry between two roles.
    for (auto it = roles.begin(); it != roles.end(); ++it)
        row.insert(QString::fromLatin1(it.value()), data(at, it.key()));
    return row;
}

void BaseunitListModel::setVisualDebugging(bool on)
{
    _visualDebugging = on;
    // The switch affects displayQuality in every row, so the whole range is announced. An empty
    // list has no last row to name.
    if (!_mergedList.empty())
        emit dataChanged(index(0, 0), index(int(_mergedList.size()) - 1, 0));
}

void BaseunitListModel::setWithoutNetwork(bool without)
{
    // The exchange lets one caller alone see the change, so the signal is not repeated for the
    // same value.
    if (_withoutNetwork.exchange(without) == without)
        return;
    // Called on the model's own thread this emits at once; from another thread the emit is queued
    // to the model's thread.
    QMetaObject::invokeMethod(this, [this] { emit withoutNetworkChanged(); }, Qt::AutoConnection);
}

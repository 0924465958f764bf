#pragma once

#include "discovery/WriterFirstSharedMutex.h"

#include <QAbstractListModel>
#include <QHash>
#include <QString>
#include <QVariantMap>

#include <atomic>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace SSLogger {
class SSUnit;
}

// The client's list of Base Units, in two layers.
//
// The entry store holds every entry any source produced (one Base Unit may have several, say one
// from its beacon and one from network discovery), sorted, with two key maps. Any thread writes it
// (discovery results arrive on the discovery engine's callback thread). Writers are serialised by
// the update mutex and change the store's containers and every entry field under the exclusive
// side of the reader-writer lock; look-ups take its shared side. Lock order: the update mutex, then
// the reader-writer lock; callers may hold their own locks first (the finder's Wi-Fi mutex).
//
// The store's signals are emitted on the model's own (GUI) thread, in the order of the changes they
// announce: a writer on another thread queues them under a mutex of ours and the model's thread
// emits them in its next turn. So no signal argument crosses threads through Qt's event queue, whose
// hand-over ThreadSanitizer cannot see.
//
// The shown list holds one row per Base Unit, the entry with the better signal. It changes only on
// the model's own thread, in slots that the store's signals reach through queued connections, and
// reads entry fields under the shared lock. The row count is mirrored in an atomic.
class BaseunitListModel : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    // Discovery has no network to run on (the device finder says so), so the list stays empty.
    Q_PROPERTY(bool withoutNetwork READ withoutNetwork NOTIFY withoutNetworkChanged)
public:
    struct Item {
        QString bssid; // radio address (12 upper-case hex digits) from a scan, the GUID from discovery
        QString ssid;
        qint32 rssi = 0;            // dBm; 0: not reported
        qint32 wifiLinkQuality = 0; // 0..100; 0: not reported
        quint32 timestamp = 0;      // last refresh; 0: not reported
        QString wirelessIP;
        QString wiredIP;
        QString clientModeIP; // the Base Unit's address on a Wi-Fi it joined as a client
        QString productName;
        QString meetingRoomName;
        QString serialNumber;
        bool visible = true; // in the shown list (set by its slots); false while hidden or on the way
        bool networkDiscovered = false; // ever reported by network discovery: never removed for no-show

        bool isValid() const;       // one of bssid, ssid, meetingRoomName, serialNumber is set
        bool hasWiFiSignal() const; // rssi or wifiLinkQuality is set
        QString displayText() const; // meetingRoomName, else ssid
        // Takes what `update` reports (see the field rules in the source); `visible` stays.
        void mergeFrom(const Item& update, bool fromWiFiScan);
    };
    using ItemPtr = std::shared_ptr<Item>;

    enum Roles {
        IpRole = Qt::UserRole + 1,
        NameRole,
        DisplayNameRole,
        QualityRole,
        DisplayQualityRole,
        BssidRole,
        SerialNumberRole = Qt::UserRole + 8,
        ProductNameRole,
    };

    explicit BaseunitListModel(QObject* parent = nullptr);
    ~BaseunitListModel() override;

    // Entry store, any thread.
    // Merges the item into the entries of the same Base Unit or adds it; an invalid item is ignored.
    // `fromWiFiScan`: the data comes from a scan (its addresses then replace known ones).
    void insertOrUpdate(const Item& item, bool fromWiFiScan);
    // Removes the first entry whose bssid is the text, with every key leading to it; when that entry
    // was shown, the best hidden entry of the same Base Unit is shown in its place.
    void removeByBssid(const QString& bssid);
    void clearAll();
    // A copy of the entry found (taken under the lock, so reading it races with nothing), or empty;
    // an empty text finds nothing. Old BSSIDs of an entry still find it.
    ItemPtr findByBssid(const QString& bssid) const;
    ItemPtr findByName(const QString& meetingRoomName) const;
    ItemPtr findBySsid(const QString& ssid) const;
    // Copies of every entry of the store, in its order.
    std::vector<ItemPtr> items() const;
    int entryCount() const;
    // Stamps the entry whose bssid is the text (the finder's no-show rule).
    void setTimestamp(const QString& bssid, quint32 timestamp);
    void setVisualDebugging(bool on); // GUI thread
    // Adds "baseunitList" (one unit per entry; nothing while the store is empty); true.
    bool dumpState(SSLogger::SSUnit* unit) const;

    // Qt list model, GUI thread.
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    Q_INVOKABLE QVariantMap get(int idxRow) const;
    int count() const { return _count.load(); }
    bool withoutNetwork() const { return _withoutNetwork.load(); }
    // Any thread; a change is announced on the model's own thread.
    void setWithoutNetwork(bool without);

signals:
    void countChanged(int count);
    void withoutNetworkChanged();
    void onClearAll();
    void onInsertNewBaseunit(BaseunitListModel::ItemPtr aBaseunit);
    void onUpdateBaseunit(BaseunitListModel::ItemPtr aBaseunit);
    void onReplaceBaseunit(BaseunitListModel::ItemPtr replacedItem, BaseunitListModel::ItemPtr newItem);
    void onRemoveBaseunitByBssid(QString bssid);

public slots:
    void clearMergedList();
    void instertMergedList(BaseunitListModel::ItemPtr baseunit);
    void updateMergedList(BaseunitListModel::ItemPtr aBaseunit);
    void replaceMergedList(BaseunitListModel::ItemPtr replacedItem, BaseunitListModel::ItemPtr newItem);
    void removeMergedListByBssid(QString bssid);

private:
    using Lock = std::unique_lock<WriterFirstSharedMutex>;

    // One store signal on its way to the model's thread.
    struct Announcement {
        enum Kind { Clear, Insert, Update, Replace, Remove } kind;
        ItemPtr entry; // Insert, Update: the entry; Replace: the replaced one; Remove: the removed one or none
        ItemPtr other; // Replace: the new one
        QString bssid; // Remove
    };
    void announce(Announcement announcement); // update mutex held: the order of changes
    void deliverAnnouncements();              // no lock held: emits now or posts emitAnnouncements
    void emitAnnouncements();                 // the model's thread

    // Update mutex held.
    bool updateExisting(const Item& item, bool fromWiFiScan);
    void removeEntry(const QString& bssid);
    void insertNew(const Item& item);
    std::vector<ItemPtr> collectMatchingItems(const Item& item) const; // takes the shared lock
    ItemPtr findMatchingItem(const Item& item) const;                  // takes the shared lock
    // Reader-writer lock held (either side).
    std::vector<ItemPtr>::const_iterator findMatchingLocked(const Item& item) const;
    ItemPtr bestHiddenLocked(const Item& removed) const;
    void forgetKeysLocked(const ItemPtr& entry);
    static size_t findInsertPosition(const Item& entry, const std::vector<ItemPtr>& list); // fields readable
    ItemPtr findFirst(QString Item::*field, const QString& text) const;

    // Shown list, GUI thread.
    int indexOf(const ItemPtr& entry) const; // shared lock held
    void removeRow(int row);
    void placeRow(const ItemPtr& entry);
    void publishCount();

    std::mutex _updateMutex;
    mutable WriterFirstSharedMutex _lock;
    std::vector<ItemPtr> _items;
    std::map<QString, ItemPtr> _itemsByBssid;
    std::map<QString, ItemPtr> _itemsBySerialNumber;

    std::mutex _announcementMutex; // guards the two below
    std::vector<Announcement> _announcements;
    bool _announcing = false; // an emitAnnouncements is posted or running

    std::vector<ItemPtr> _mergedList;
    // Per BSSID, the entries of the removals whose slot is still to run, in order (GUI thread).
    // Entry fields change while a signal waits: a row is removed as the entry it showed, not as
    // whatever row carries that BSSID by then.
    QHash<QString, std::deque<ItemPtr>> _removedEntries;
    std::atomic<int> _count{0};
    std::atomic<bool> _withoutNetwork{false};
    std::atomic<bool> _visualDebugging{false};
};

Q_DECLARE_METATYPE(BaseunitListModel::ItemPtr)

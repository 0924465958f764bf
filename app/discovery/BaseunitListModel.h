#pragma once

#include <QReadWriteLock>
#include <QString>

#include <memory>
#include <vector>

// The list of discovered Base Units. Minimal for now: the items and the three look-ups that the
// client core and the About data use; discovery grows it into the list model of the UI.
// Thread-safe: the list is written under the write lock and read under the read lock.
class BaseunitListModel {
public:
    struct Item {
        QString meetingRoomName;
        QString ssid;
        QString bssid;
        QString wiredIP;
        QString wirelessIP;
        QString serialNumber;
        QString clientModeIP; // the Base Unit's address on a Wi-Fi it joined as a client
    };
    using ItemPtr = std::shared_ptr<Item>;

    void setItems(std::vector<ItemPtr> items);
    std::vector<ItemPtr> items() const;

    // First item whose field equals the text exactly, or empty; an empty text finds nothing.
    ItemPtr findByName(const QString& meetingRoomName) const;
    ItemPtr findBySsid(const QString& ssid) const;
    ItemPtr findByBssid(const QString& bssid) const;

private:
    ItemPtr findFirst(QString Item::*field, const QString& text) const;

    mutable QReadWriteLock m_lock;
    std::vector<ItemPtr> m_items;
};

#include "discovery/BaseunitListModel.h"

void BaseunitListModel::setItems(std::vector<ItemPtr> items)
{
    QWriteLocker lock(&m_lock);
    m_items = std::move(items);
}

std::vector<BaseunitListModel::ItemPtr> BaseunitListModel::items() const
{
    QReadLocker lock(&m_lock);
    return m_items;
}

BaseunitListModel::ItemPtr BaseunitListModel::findFirst(QString Item::*field, const QString& text) const
{
    // An empty text would match every item that lacks the field (a Base Unit without Wi-Fi has no
    // SSID): "not on any Wi-Fi" must never look like "on a Base Unit's Wi-Fi".
    if (text.isEmpty())
        return {};
    QReadLocker lock(&m_lock);
    for (const ItemPtr& item : m_items) {
        if (item && (*item).*field == text)
            return item;
    }
    return {};
}

BaseunitListModel::ItemPtr BaseunitListModel::findByName(const QString& meetingRoomName) const
{
    return findFirst(&Item::meetingRoomName, meetingRoomName);
}

BaseunitListModel::ItemPtr BaseunitListModel::findBySsid(const QString& ssid) const
{
    return findFirst(&Item::ssid, ssid);
}

BaseunitListModel::ItemPtr BaseunitListModel::findByBssid(const QString& bssid) const
{
    return findFirst(&Item::bssid, bssid);
}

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
    QReadLocker lock(&m_lock);
    for (const ItemPtr& item : m_items) {
        if (item && (*item).*field == text)
            return item;
    }
    return {};
}

BaseunitListModel::ItemPtr BaseunitListModel::findByName(const QString& meetingRoomName) const
{
    if (meetingRoomName.isEmpty())
        return {};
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

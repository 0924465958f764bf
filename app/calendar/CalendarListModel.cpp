/*
 * Holds one sorted list of meetings and serves it to views by row and role. setItems swaps in a
 * whole new list inside a model reset, and data, which get also goes through, reads it under the
 * same lock. The row count is kept apart in an atomic, so rowCount needs no lock.
 */
#include "calendar/CalendarListModel.h"

#include <algorithm>

namespace client {

namespace {

// Pads both parts to two digits: five past nine gives "09:05".
QString clockText(const QDateTime& time)
{
    return QStringLiteral("%1:%2")
        .arg(time.time().hour(), 2, 10, QLatin1Char('0'))
        .arg(time.time().minute(), 2, 10, QLatin1Char('0'));
}

} // namespace

CalendarListModel::CalendarListModel(QObject* parent) : QAbstractListModel(parent)
{
}

int CalendarListModel::rowCount(const QModelIndex& parent) const
{
    // A list: rows have no children.
    return parent.isValid() ? 0 : m_count.load();
}

QVariant CalendarListModel::data(const QModelIndex& index, int role) const
{
    std::lock_guard<std::mutex> lock(m_lock);
    // No list has been set before the first setItems, and an invalid index has row -1; both give
    // an undefined value.
    if (!m_items || index.row() < 0 || index.row() >= int(m_items->size()))
        return QVariant();
    const Item& item = (*m_items)[size_t(index.row())];
    switch (role) {
    case SubjectRole:
        return item.subject;
    case OnlineLinkRole:
        return item.hasOnlineLink ? item.onlineLink : QString();
    case OnlineLinkSourceRole:
        return item.hasOnlineLink ? item.onlineLinkSource : QString();
    case MeetingRoomNameRole:
        return item.meetingRoomName;
    case StartDateRole:
        return item.startDate;
    case EndDateRole:
        return item.endDate;
    case StartTimeRole:
        return clockText(item.startDate);
    case EndTimeRole:
        return clockText(item.endDate);
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> CalendarListModel::roleNames() const
{
    return {
        {SubjectRole, "subject"},
        {OnlineLinkRole, "onlineLink"},
        {OnlineLinkSourceRole, "onlineLinkSource"},
        {MeetingRoomNameRole, "meetingRoomName"},
        {StartDateRole, "startDate"},
        {EndDateRole, "endDate"},
        {StartTimeRole, "startTime"},
        {EndTimeRole, "endTime"},
    };
}

// index() yields an invalid index for a row out of range, so data returns undefined for each role
// and the map still has all its keys.
QVariantMap CalendarListModel::get(int idxRow) const
{
    QVariantMap map;
    const QHash<int, QByteArray> roles = roleNames();
    for (auto role = roles.cbegin(); role != roles.cend(); ++role)
        map.insert(QString::fromLatin1(role.value()), data(index(idxRow, 0), role.key()));
    return map;
}

void CalendarListModel::setItems(std::shared_ptr<std::vector<Item>> items)
{
    if (!items)
        items = std::make_shared<std::vector<Item>>();
    beginResetModel();
    {
        std::lock_guard<std::mutex> lock(m_lock);
        // Sorts the caller's vector in place; meetings with equal starts may end up in either
        // order.
        std::sort(items->begin(), items->end(),
                  [](const Item& a, const Item& b) { return a.startDate < b.startDate; });
        m_items = std::move(items);
        // Counted through m_items, because the move has left items null.
        m_count = int(m_items->size());
    }
    // Runs after the lock is released: views call data in answer to this signal, and the mutex is
    // not recursive.
    endResetModel();
    emit countChanged(m_count);
}

} // namespace client

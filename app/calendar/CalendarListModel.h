#pragma once

#include <QAbstractListModel>
#include <QDateTime>
#include <QString>
#include <QVariantMap>

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace client {

// The meetings the calendar service last reported, earliest first, for QML ("calendarListModel"):
// roles for views, `get` for one meeting as a map, and `count`. GUI thread; the lock makes the swap
// of the list and its count atomic with respect to `data`.
class CalendarListModel : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    struct Item {
        QString subject;
        QString onlineLink;       // shown as text: whoever opens it checks its scheme
        QString onlineLinkSource;
        QString meetingRoomName;
        QDateTime startDate;      // local time
        QDateTime endDate;
        bool hasOnlineLink = false;
    };

    enum Role {
        SubjectRole = Qt::UserRole + 1,
        OnlineLinkRole,
        OnlineLinkSourceRole,
        MeetingRoomNameRole,
        StartDateRole,
        EndDateRole,
        StartTimeRole,
        EndTimeRole,
    };

    explicit CalendarListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Every role's name with its value; all undefined for a row that does not exist.
    Q_INVOKABLE QVariantMap get(int idxRow) const;

    // Replaces the whole content (sorted here by start); countChanged follows every call.
    void setItems(std::shared_ptr<std::vector<Item>> items);

    int count() const { return rowCount(); }

signals:
    void countChanged(int count);

private:
    mutable std::mutex m_lock;
    std::atomic<int> m_count{0};
    std::shared_ptr<std::vector<Item>> m_items;
};

} // namespace client

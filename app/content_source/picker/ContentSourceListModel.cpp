/*
 * Serves the picker's rows to its views, follows changes in the desktops and windows, and fills in
 * the pictures in a separate step. Rows are shared records: updateRows reconciles the list with a
 * fresh listing, and insertItem gives new rows a black placeholder. A thumbnail pass copies the
 * record pointers under the lock, makes the pictures with no lock held, stores them under the
 * exclusive lock and has announceRow signal the change on the model's thread. The atomic count is
 * written together with the list, so counting rows needs no lock.
 */
#include "content_source/picker/ContentSourceListModel.h"

#include "content_source/DisplayHelper.h"
#include "content_source/WindowSnapshot.h"

#include "sslogger/SSLogger.h"

#include <lol/lol.h>

#include <QGuiApplication>
#include <QPixmap>
#include <QRect>
#include <QScreen>
#include <QThread>

#include <mutex>
#include <new>

const QSize ContentSourceListModel::kPlaceholderSize(320, 240);

ContentSourceListModel::ContentSourceListModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

// Rows have no children: a list model that answered its row count for them would read as a tree.
int ContentSourceListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_itemCount.load();
}

QVariant ContentSourceListModel::data(const QModelIndex& index, int role) const
{
    std::shared_lock<std::shared_timed_mutex> lock(m_lock);
    const int row = index.row();
    // Checked under the lock against the list itself, since the row may have been removed after
    // the index was made; an invalid index has row -1 and ends here too.
    if (row < 0 || row >= m_items.size())
        return QVariant();
    const Item& item = *m_items.at(row);
    switch (role) {
    case SourceIdRole:
        return item.sourceID;
    case SourceTypeRole:
        return item.sourceType;
    case SourceNameRole:
        // A desktop shows its desktopName, because its sourceName holds the device name that
        // makeDesktopThumbnail matches against the monitors.
        return item.sourceType == QLatin1String("Desktop") ? item.desktopName : item.sourceName;
    case SourceRectRole: {
        const content_source::Rect& r = item.windowInfo.rect;
        // QRect's two-point constructor takes inclusive corners, hence the -1: x 100 with width 50
        // gives a right edge of 149, and QRect::width() answers 50 again.
        return QRect(QPoint(r.x, r.y), QPoint(r.x + r.width - 1, r.y + r.height - 1));
    }
    case ThumbnailImageRole:
        return item.thumbnail;
    case IconImageRole:
        return item.icon;
    case ProcessNameRole:
        return item.processName;
    case SourceGoneRole:
        return item.gone;
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> ContentSourceListModel::roleNames() const
{
    return {{SourceIdRole, "sourceID"},        {SourceTypeRole, "sourceType"},
            {SourceNameRole, "sourceName"},    {SourceRectRole, "sourceRect"},
            {ThumbnailImageRole, "thumbnailImage"}, {IconImageRole, "iconImage"},
            {ProcessNameRole, "processName"}, {SourceGoneRole, "sourceGone"}};
}

QVariantMap ContentSourceListModel::get(int idxRow) const
{
    QVariantMap map;
    const QHash<int, QByteArray> roles = roleNames();
    // An index out of range reads as the invalid row, so every role answers an invalid value.
    const QModelIndex index = createIndex(idxRow, 0);
    // data() takes the shared lock for each role, so it must not be held here as well: the mutex
    // is not recursive. A thumbnail pass may therefore store a picture between two roles.
    for (auto it = roles.cbegin(); it != roles.cend(); ++it)
        map.insert(QString::fromLatin1(it.value()), data(index, it.key()));
    return map;
}

void ContentSourceListModel::insertItem(int index, const Item& item)
{
    // An index equal to the count is allowed and appends the row.
    if (index < 0 || index > m_itemCount.load()) {
        LOL_ERROR << "[ContentSourceListModel::insertItem] Invalid index: " << index;
        return;
    }
    // The record is built before the lock is taken. Only the copy gets the placeholder, so the
    // caller's item keeps its own thumbnail; the icon is carried over.
    auto copy = std::make_shared<Item>(item);
    copy->thumbnail = QImage(kPlaceholderSize, QImage::Format_ARGB32);
    copy->thumbnail.fill(Qt::black);
    // The begin and end calls stay outside the lock because views may answer them by calling
    // data(), which locks. List and count change together between the two.
    beginInsertRows(QModelIndex(), index, index);
    {
        std::unique_lock<std::shared_timed_mutex> lock(m_lock);
        m_items.insert(index, std::move(copy));
        m_itemCount = m_items.size();
    }
    endInsertRows();
    emit countChanged(m_itemCount.load());
}

void ContentSourceListModel::clear()
{
    const int count = m_itemCount.load();
    // An empty model has no valid range to announce, as the last row would be -1.
    if (count == 0)
        return;
    beginRemoveRows(QModelIndex(), 0, count - 1);
    // The old records leave the list under the lock but are released when this function returns,
    // after the lock is free. Those a thumbnail pass still holds live on until it drops them.
    QList<std::shared_ptr<Item>> gone;
    {
        std::unique_lock<std::shared_timed_mutex> lock(m_lock);
        gone.swap(m_items);
        m_itemCount = 0;
    }
    endRemoveRows();
    emit countChanged(0);
}

void ContentSourceListModel::moveItemToFront(const QString& sourceId)
{
    // The first row with this id wins; unlike rowOf, the type is not compared.
    int found = -1;
    {
        std::shared_lock<std::shared_timed_mutex> lock(m_lock);
        for (int i = 0; i < m_items.size() && found < 0; ++i)
            if (m_items.at(i)->sourceID == sourceId)
                found = i;
    }
    // Covers both no match (-1) and a row already at the front (0), a move that Qt would refuse.
    if (found < 1)
        return;
    beginMoveRows(QModelIndex(), found, found, QModelIndex(), 0);
    {
        std::unique_lock<std::shared_timed_mutex> lock(m_lock);
        m_items.move(found, 0);
    }
    endMoveRows();
    // Every row from 0 to the old position now shows another item: moving row 3 shifts rows 0 to 2
    // down to 1 to 3. The empty role list means that all roles may have changed.
    emit dataChanged(index(0), index(found), {});
}

int ContentSourceListModel::rowOf(const QString& sourceType, const QString& sourceId) const
{
    for (int i = 0; i < m_items.size(); ++i)
        if (m_items.at(i)->sourceID == sourceId && m_items.at(i)->sourceType == sourceType)
            return i;
    return -1;
}

// Works in two passes: the model's rows are checked against `rows`, then `rows` is walked in order
// to update or insert. With A, B, C in the model and A, X, C listed, B is removed and X inserted
// at 1, giving A, X, C. With holdRows, B stays marked gone and X goes to the end: A, B, C, X.
QStringList ContentSourceListModel::updateRows(const QList<Item>& rows, bool holdRows)
{
    const auto listed = [&rows](const Item& item) {
        for (const Item& row : rows)
            if (row.sourceID == item.sourceID && row.sourceType == item.sourceType)
                return true;
        return false;
    };
    // Gone: removed from the bottom up, so the rows above keep their numbers.
    for (int i = m_itemCount.load() - 1; i >= 0; --i) {
        // Holding the pointer keeps the record alive once the lock is released, and its type and
        // id are fixed, so listed() can read them unlocked.
        std::shared_ptr<Item> item;
        {
            std::shared_lock<std::shared_timed_mutex> lock(m_lock);
            item = m_items.at(i);
        }
        if (listed(*item))
            continue;
        if (holdRows) {
            // Held in its place, and said to be gone at once: choosing it shares nothing.
            bool marked = false;
            {
                std::unique_lock<std::shared_timed_mutex> lock(m_lock);
                if (!item->gone) {
                    // A copy replaces the record instead of the flag being set in place, because a
                    // thumbnail pass may be reading the old record without the lock.
                    auto gone = std::make_shared<Item>(*item);
                    gone->gone = true;
                    m_items[i] = std::move(gone);
                    marked = true;
                }
            }
            // Only the first update that misses the source signals; later ones find the row
            // already marked and stay quiet.
            if (marked)
                emit dataChanged(index(i), index(i), {SourceGoneRole});
            continue;
        }
        // Sent before beginRemoveRows and without the lock, so a slot still finds the row in the
        // model at this number and can read it.
        emit rowGoing(i);
        beginRemoveRows(QModelIndex(), i, i);
        {
            std::unique_lock<std::shared_timed_mutex> lock(m_lock);
            m_items.removeAt(i);
            m_itemCount = m_items.size();
        }
        endRemoveRows();
        emit countChanged(m_itemCount.load());
    }
    QStringList inserted;
    int after = -1; // the model row of the previous entry of `rows`
    for (const Item& row : rows) {
        int at = -1;
        bool renamed = false;
        {
            // Exclusive from the search on, so that the row found is still at `at` when its record
            // is replaced.
            std::unique_lock<std::shared_timed_mutex> lock(m_lock);
            at = rowOf(row.sourceType, row.sourceID);
            // Marked gone while held, it stays so whatever the desktop says of it now (a hidden
            // window shown again): the person saw it gone.
            if (at >= 0 && holdRows && m_items.at(at)->gone) {
                after = at;
                continue;
            }
            if (at >= 0) {
                // The row stays; its name and place on the desktop follow the source. A changed
                // item is a new record: a thumbnail pass holding the old one leaves it alone.
                const Item& old = *m_items.at(at);
                const content_source::Rect& a = old.windowInfo.rect;
                const content_source::Rect& b = row.windowInfo.rect;
                // A row marked gone while held differs by that alone: once rows are no longer
                // held, it gets a new record whose flag comes from the listing.
                if (old.gone || old.sourceName != row.sourceName || old.desktopName != row.desktopName
                    || old.processName != row.processName || a.x != b.x || a.y != b.y || a.width != b.width
                    || a.height != b.height) {
                    auto changed = std::make_shared<Item>(row);
                    // The pictures are carried over so that the tile does not fall back to a blank
                    // one. They must be read before m_items[at] is assigned, since `old` refers
                    // into the record that the assignment may free.
                    changed->thumbnail = old.thumbnail;
                    changed->icon = old.icon;
                    m_items[at] = std::move(changed);
                    renamed = true;
                }
            }
        }
        if (at >= 0) {
            if (renamed)
                emit dataChanged(index(at), index(at), {});
            // An existing row is never moved to match the listing; it only sets where the next new
            // one goes. With C, A in the model and A, X, C listed, the result is C, A, X.
            after = at;
            continue;
        }
        if (holdRows)
            after = m_itemCount.load() - 1;
        // `after` lies between -1 and the last row, so this index is within what insertItem
        // accepts. The lock is already released, as insertItem takes it itself.
        insertItem(after + 1, row);
        inserted << row.sourceID;
        after = after + 1;
    }
    return inserted;
}

void ContentSourceListModel::makeThumbnails()
{
    QList<std::shared_ptr<Item>> rows;
    {
        std::shared_lock<std::shared_timed_mutex> lock(m_lock);
        // Copies the pointers, not the records, so the lock is held only briefly and rows removed
        // during the pass stay alive until it ends.
        rows = m_items;
    }
    thumbnailRows(rows);
}

void ContentSourceListModel::makeThumbnails(const QStringList& sourceIds)
{
    QList<std::shared_ptr<Item>> rows;
    {
        std::shared_lock<std::shared_timed_mutex> lock(m_lock);
        for (const auto& item : m_items)
            if (sourceIds.contains(item->sourceID))
                rows << item;
    }
    thumbnailRows(rows);
}

// Each row is announced where it stands when its pictures are made (rows may have moved since the
// list was taken; a row that is gone is not announced).
void ContentSourceListModel::thumbnailRows(const QList<std::shared_ptr<Item>>& rows)
{
    for (int i = 0; i < rows.size(); ++i) {
        const std::shared_ptr<Item>& row = rows.at(i);
        // Type, id, names and window record never change after the insert: read without the lock.
        QImage thumbnail, icon;
        bool changed = false;
        if (row->sourceType == QLatin1String("Window")) {
            {
                // The current pictures serve as starting values: where the make function leaves
                // one untouched, the old picture is simply stored back.
                std::shared_lock<std::shared_timed_mutex> lock(m_lock);
                thumbnail = row->thumbnail;
                icon = row->icon;
            }
            makeWindowThumbnail(*row, thumbnail, icon);
            changed = true;
        } else if (row->sourceType == QLatin1String("Desktop")) {
            {
                std::shared_lock<std::shared_timed_mutex> lock(m_lock);
                thumbnail = row->thumbnail;
            }
            makeDesktopThumbnail(*row, thumbnail);
            changed = true;
        }
        if (changed) {
            // The icon is written for windows only; a desktop row never loaded it above, and
            // storing the empty local one would wipe it.
            std::unique_lock<std::shared_timed_mutex> lock(m_lock);
            row->thumbnail = thumbnail;
            if (row->sourceType == QLatin1String("Window"))
                row->icon = icon;
        }
        // A row that is neither window nor desktop gets no picture but is announced all the same.
        announceRow(row);
    }
}

void ContentSourceListModel::announceRow(const std::shared_ptr<Item>& item)
{
    // A weak pointer, so that a queued announcement does not keep a removed row's pictures in
    // memory.
    std::weak_ptr<Item> weak = item;
    const auto announce = [this, weak] {
        // Announced where the item stands now, and only while the model still holds it.
        const std::shared_ptr<Item> same = weak.lock();
        int row = -1;
        {
            std::shared_lock<std::shared_timed_mutex> lock(m_lock);
            // Compares pointers, not contents: a record that updateRows has replaced is no longer
            // found, and nothing is signalled for it.
            row = same ? int(m_items.indexOf(same)) : -1;
        }
        if (row >= 0)
            emit dataChanged(index(row), index(row), {});
    };
    // On the model's thread the signal goes out at once. From another thread it is queued with the
    // model as context, so Qt drops it if the model is destroyed first.
    if (QThread::currentThread() == thread())
        announce();
    else
        QMetaObject::invokeMethod(this, announce, Qt::QueuedConnection);
}

// The desktops are the display layer's monitors; one QScreen may span several of them, so the
// picture is the monitor's rectangle of the primary screen's grab.
void ContentSourceListModel::makeDesktopThumbnail(const Item& item, QImage& thumbnail) const
{
    content_source::helper::DesktopInfo desktop;
    bool found = false;
    for (const auto& [id, info] : content_source::helper::getDesktopList()) {
        (void)id;
        if (QString::fromStdString(info.deviceName) == item.sourceName) {
            desktop = info;
            found = true;
            break;
        }
    }
    QScreen* screen = QGuiApplication::primaryScreen();
    // With no matching monitor or no screen the thumbnail passed in stays, which for a new row is
    // the placeholder.
    if (!found || !screen)
        return;
    QPixmap pixmap;
    try {
        pixmap = screen->grabWindow(0, desktop.x, desktop.y, desktop.width, desktop.height);
    } catch (const std::bad_alloc&) {
        LOL_ERROR << "[ContentSourceListModel::makeDesktopThumbnail::<lambda_1>::operator ()] Calling "
                     "QScreen::grabWindow() throws std::bad_alloc.";
        pixmap = QPixmap();
    } catch (...) {
        LOL_ERROR << "[ContentSourceListModel::makeDesktopThumbnail::<lambda_1>::operator ()] Calling "
                     "QScreen::grabWindow() throws an unknown exception.";
        pixmap = QPixmap();
    }
    // Makes the picture's size count in plain pixels; with a ratio of 2 a picture 304 pixels wide
    // would be drawn only 152 wide.
    pixmap.setDevicePixelRatio(1);
    // Fits the picture into a 304 by 304 square with its proportions kept: 1920 by 1080 becomes
    // 304 by 171.
    thumbnail = pixmap.toImage().scaled(kMaxThumbnailSide, kMaxThumbnailSide, Qt::KeepAspectRatio,
                                        Qt::SmoothTransformation);
}

void ContentSourceListModel::makeWindowThumbnail(const Item& item, QImage& thumbnail, QImage& icon) const
{
    // Nothing thrown here leaves the function, so one failing window does not end the pass for the
    // rows after it.
    try {
        const std::unique_ptr<QImage> snapshot = content_source::createWindowSnapshot(item.windowInfo);
        const std::unique_ptr<QImage> appIcon = content_source::createWindowIcon(item.windowInfo);
        if (appIcon)
            icon = *appIcon;
        else
            LOL_ERROR << "[ContentSourceListModel::makeThumbnail] " << item.windowInfo.windowId << " can not make icon.";
        if (snapshot) {
            if (snapshot->width() > kMaxThumbnailSide && snapshot->height() > kMaxThumbnailSide)
                thumbnail = snapshot->scaled(kMaxThumbnailSide, kMaxThumbnailSide, Qt::KeepAspectRatio,
                                             Qt::SmoothTransformation);
            else
                thumbnail = *snapshot;
        } else if (appIcon) {
            // Without a snapshot the application icon stands in as the thumbnail; with neither,
            // the picture passed in is kept.
            thumbnail = *appIcon;
        } else {
            LOL_ERROR << "[ContentSourceListModel::makeThumbnail] " << item.windowInfo.windowId
                      << " can not make thumbnail.";
        }
    } catch (const std::bad_alloc&) {
        LOL_ERROR << "[ContentSourceListModel::makeWindowThumbnail] std::bad_alloc.";
    } catch (...) {
        LOL_ERROR << "[ContentSourceListModel::makeWindowThumbnail] unknown exception.";
    }
}

bool ContentSourceListModel::getShareableAppList(SSLogger::SSUnit* unit) const
{
    // No unit to fill counts as success.
    if (!unit)
        return true;
    // Owns the units whose raw pointers go into `list`, so it is declared outside the locked block
    // and outlives the addValue call at the end. Growth of the vector moves only the owners, and
    // the pointers stay valid.
    std::vector<std::unique_ptr<SSLogger::SSUnit>> children;
    QList<SSLogger::SSUnit*> list;
    {
        std::shared_lock<std::shared_timed_mutex> lock(m_lock);
        for (const auto& item : m_items) {
            children.emplace_back(SSLogger::createUnit(std::string()));
            children.back()->addValue("sourceID", item->sourceID);
            // The stored name is reported as it is, without the switch to desktopName that data()
            // makes for desktops.
            children.back()->addValue("sourceName", item->sourceName, true);
            list.append(children.back().get());
        }
    }
    unit->addValue("shareableAppList", list);
    return true;
}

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
    if (row < 0 || row >= m_items.size())
        return QVariant();
    const Item& item = *m_items.at(row);
    switch (role) {
    case SourceIdRole:
        return item.sourceID;
    case SourceTypeRole:
        return item.sourceType;
    case SourceNameRole:
        return item.sourceType == QLatin1String("Desktop") ? item.desktopName : item.sourceName;
    case SourceRectRole: {
        const content_source::Rect& r = item.windowInfo.rect;
        return QRect(QPoint(r.x, r.y), QPoint(r.x + r.width - 1, r.y + r.height - 1));
    }
    case ThumbnailImageRole:
        return item.thumbnail;
    case IconImageRole:
        return item.icon;
    case ProcessNameRole:
        return item.processName;
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> ContentSourceListModel::roleNames() const
{
    return {{SourceIdRole, "sourceID"},        {SourceTypeRole, "sourceType"},
            {SourceNameRole, "sourceName"},    {SourceRectRole, "sourceRect"},
            {ThumbnailImageRole, "thumbnailImage"}, {IconImageRole, "iconImage"},
            {ProcessNameRole, "processName"}};
}

QVariantMap ContentSourceListModel::get(int idxRow) const
{
    QVariantMap map;
    const QHash<int, QByteArray> roles = roleNames();
    // An index out of range reads as the invalid row, so every role answers an invalid value.
    const QModelIndex index = createIndex(idxRow, 0);
    for (auto it = roles.cbegin(); it != roles.cend(); ++it)
        map.insert(QString::fromLatin1(it.value()), data(index, it.key()));
    return map;
}

void ContentSourceListModel::insertItem(int index, const Item& item)
{
    if (index < 0 || index > m_itemCount.load()) {
        LOL_ERROR << "[ContentSourceListModel::insertItem] Invalid index: " << index;
        return;
    }
    auto copy = std::make_shared<Item>(item);
    copy->thumbnail = QImage(kPlaceholderSize, QImage::Format_ARGB32);
    copy->thumbnail.fill(Qt::black);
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
    if (count == 0)
        return;
    beginRemoveRows(QModelIndex(), 0, count - 1);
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
    int found = -1;
    {
        std::shared_lock<std::shared_timed_mutex> lock(m_lock);
        for (int i = 0; i < m_items.size() && found < 0; ++i)
            if (m_items.at(i)->sourceID == sourceId)
                found = i;
    }
    if (found < 1)
        return;
    beginMoveRows(QModelIndex(), found, found, QModelIndex(), 0);
    {
        std::unique_lock<std::shared_timed_mutex> lock(m_lock);
        m_items.move(found, 0);
    }
    endMoveRows();
    emit dataChanged(index(0), index(found), {});
}

void ContentSourceListModel::makeThumbnails()
{
    QList<std::shared_ptr<Item>> rows;
    {
        std::shared_lock<std::shared_timed_mutex> lock(m_lock);
        rows = m_items;
    }
    for (int i = 0; i < rows.size(); ++i) {
        const std::shared_ptr<Item>& row = rows.at(i);
        // Type, id, names and window record never change after the insert: read without the lock.
        QImage thumbnail, icon;
        bool changed = false;
        if (row->sourceType == QLatin1String("Window")) {
            {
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
            std::unique_lock<std::shared_timed_mutex> lock(m_lock);
            row->thumbnail = thumbnail;
            if (row->sourceType == QLatin1String("Window"))
                row->icon = icon;
        }
        announceRow(i, row);
    }
}

void ContentSourceListModel::announceRow(int row, const std::shared_ptr<Item>& item)
{
    if (QThread::currentThread() == thread()) {
        emit dataChanged(index(row), index(row), {});
        return;
    }
    std::weak_ptr<Item> weak = item;
    QMetaObject::invokeMethod(
        this,
        [this, row, weak] {
            // Announced only while the row still holds the item the pass drew for.
            const std::shared_ptr<Item> same = weak.lock();
            bool there = false;
            {
                std::shared_lock<std::shared_timed_mutex> lock(m_lock);
                there = same && row < m_items.size() && m_items.at(row) == same;
            }
            if (there)
                emit dataChanged(index(row), index(row), {});
        },
        Qt::QueuedConnection);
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
    pixmap.setDevicePixelRatio(1);
    thumbnail = pixmap.toImage().scaled(kMaxThumbnailSide, kMaxThumbnailSide, Qt::KeepAspectRatio,
                                        Qt::SmoothTransformation);
}

void ContentSourceListModel::makeWindowThumbnail(const Item& item, QImage& thumbnail, QImage& icon) const
{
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
    if (!unit)
        return true;
    std::vector<std::unique_ptr<SSLogger::SSUnit>> children;
    QList<SSLogger::SSUnit*> list;
    {
        std::shared_lock<std::shared_timed_mutex> lock(m_lock);
        for (const auto& item : m_items) {
            children.emplace_back(SSLogger::createUnit(std::string()));
            children.back()->addValue("sourceID", item->sourceID);
            children.back()->addValue("sourceName", item->sourceName, true);
            list.append(children.back().get());
        }
    }
    unit->addValue("shareableAppList", list);
    return true;
}

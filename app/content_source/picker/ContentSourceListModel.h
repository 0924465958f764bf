#pragma once

#include "content_source/ShareWindowInfo.h"

#include <QAbstractListModel>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <atomic>
#include <memory>
#include <shared_mutex>

namespace SSLogger {
class SSUnit;
}

// The rows of a source picker: one per shareable desktop or window, with its thumbnail, application
// icon and process name. Rows are inserted, moved and removed on the model's (GUI) thread only; a
// thumbnail pass (makeThumbnails) may run on another thread and only replaces row images.
// Locking: `lock` is exclusive while the row list or a row's images change and shared while they are
// read (data, get, the thumbnail pass's row list, getShareableAppList). It is never held while the
// model signals, so views may read the model from their slots. Row changes of a pass on another
// thread are announced (dataChanged) on the model's thread.
class ContentSourceListModel : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
public:
    enum Roles {
        SourceIdRole = Qt::UserRole + 1,
        SourceTypeRole,
        SourceNameRole,
        SourceRectRole,
        ThumbnailImageRole,
        IconImageRole,
        ProcessNameRole,
        SourceGoneRole,
    };

    struct Item {
        QString sourceType; // "Desktop", "Window" or "Invisible"
        QString sourceID;
        QString sourceName;
        QString desktopName;
        QImage thumbnail;
        QImage icon;
        QString processName;
        content_source::ShareWindowInfo windowInfo;
        // Its source went while the row was held (the picker open): it shares nothing.
        bool gone = false;
    };

    static constexpr int kMaxThumbnailSide = 304;
    static const QSize kPlaceholderSize;

    explicit ContentSourceListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    Q_INVOKABLE QVariantMap get(int idxRow) const;

    // A copy of the item at row `index` (0..rowCount) with a black placeholder thumbnail; a bad index
    // is logged and ignored. GUI thread.
    void insertItem(int index, const Item& item);
    void clear();
    // The row with that source id moves to row 0. GUI thread.
    void moveItemToFront(const QString& sourceId);
    // Makes the model show these rows while keeping what it can, so that an open picker follows
    // the screens and windows without a flicker or a jump: rows whose source is gone are removed,
    // rows still there keep their place and thumbnail (a new name or rectangle is changed in
    // place), and new sources are inserted just after the row that precedes them in `rows` (at
    // the top when none does). Answers the source ids of the inserted rows, which have placeholder
    // thumbnails. Rows are told apart by type and id. With holdRows (the picker is open) no row
    // moves: gone rows stay, marked gone (SourceGoneRole: the tile says so and shares nothing) even
    // where their source comes back, and new ones go to the end. GUI thread.
    QStringList updateRows(const QList<Item>& rows, bool holdRows = false);
    // Thumbnails (and for windows icons) of every row; any thread.
    void makeThumbnails();
    // The same for the rows with these source ids only.
    void makeThumbnails(const QStringList& sourceIds);
    bool getShareableAppList(SSLogger::SSUnit* unit) const;

signals:
    void countChanged(int count);
    // updateRows is about to remove this row, its source gone (not told for clear()): a view can
    // move what stands on it elsewhere before the rows below slide up.
    void rowGoing(int row);

private:
    void makeDesktopThumbnail(const Item& item, QImage& thumbnail) const;
    void makeWindowThumbnail(const Item& item, QImage& thumbnail, QImage& icon) const;
    // dataChanged of the row that holds `item` (none when it is gone), sent on the model's thread.
    void announceRow(const std::shared_ptr<Item>& item);
    int rowOf(const QString& sourceType, const QString& sourceId) const; // -1 when none; lock held
    void thumbnailRows(const QList<std::shared_ptr<Item>>& rows);

    mutable std::shared_timed_mutex m_lock;
    QList<std::shared_ptr<Item>> m_items;
    std::atomic<int> m_itemCount{0};
};

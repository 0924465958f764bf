#pragma once

#include <QImage>
#include <QList>
#include <QMutex>
#include <QPixmap>
#include <QQuickImageProvider>

// The moderation window's images, registered as "imageProviderSourceList": one thumbnail per entry
// of the view model's source list (same positions) and the last wallpaper the Base Unit sent.
// Ids: "WallPaper[:...]" names the wallpaper; otherwise the second ":" field is a thumbnail
// position. The scene graph asks from its render thread, the core writes from the GUI thread: every
// operation holds the lock for its whole length. Bytes that are not a complete JPEG or PNG (chosen
// by their signature) store a null image.
class ColorImageProvider : public QQuickImageProvider {
public:
    ColorImageProvider();

    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;
    QPixmap requestPixmap(const QString& id, QSize* size, const QSize& requestedSize) override;

    // A position outside the list is ignored (the list follows the view model's source list).
    void setThumbnail(const QByteArray& imageBytes, int position);
    void setWallpaper(const QByteArray& imageBytes);
    void prependThumbnail();
    void removeThumbnail(int position);
    void clearThumbnails();
    QPixmap thumbnailAt(int position);
    int thumbnailCount();

private:
    QMutex m_lock;
    QList<QPixmap> m_thumbnails;
    QImage m_wallpaper;
};

#include "ui/ColorImageProvider.h"

#include <QMutexLocker>

namespace {

// Peer images are decoded only as what their signature bytes say, and only when complete: a JPEG
// must end with its end-of-image marker, a PNG with its IEND chunk. Anything else is a null image.
QImage decodePeerImage(const QByteArray& bytes)
{
    static const QByteArray jpegStart("\xFF\xD8\xFF", 3);
    static const QByteArray jpegEnd("\xFF\xD9", 2);
    static const QByteArray pngStart("\x89PNG\r\n\x1A\n", 8);
    static const QByteArray pngEnd("\x00\x00\x00\x00IEND\xAE\x42\x60\x82", 12);
    if (bytes.startsWith(jpegStart)) {
        int end = bytes.size();
        while (end > 0 && bytes.at(end - 1) == '\0')
            --end; // padding after the marker
        if (end < 4 || bytes.mid(end - 2, 2) != jpegEnd)
            return QImage();
        return QImage::fromData(bytes, "JPEG");
    }
    if (bytes.startsWith(pngStart) && bytes.endsWith(pngEnd))
        return QImage::fromData(bytes, "PNG");
    return QImage();
}

bool namesWallpaper(const QString& id)
{
    return id.section(QLatin1Char(':'), 0, 0) == QLatin1String("WallPaper");
}

} // namespace

ColorImageProvider::ColorImageProvider() : QQuickImageProvider(QQmlImageProviderBase::Pixmap) {}

QImage ColorImageProvider::requestImage(const QString& id, QSize*, const QSize&)
{
    QMutexLocker lock(&m_lock);
    return namesWallpaper(id) ? m_wallpaper.copy() : QImage();
}

QPixmap ColorImageProvider::requestPixmap(const QString& id, QSize*, const QSize&)
{
    QMutexLocker lock(&m_lock);
    QPixmap pixmap;
    if (namesWallpaper(id)) {
        pixmap = QPixmap::fromImage(m_wallpaper);
    } else {
        bool ok = false;
        int position = id.section(QLatin1Char(':'), 1, 1).toInt(&ok, 10);
        if (!ok)
            position = 0;
        if (position >= 0 && position < m_thumbnails.size())
            pixmap = m_thumbnails.at(position).copy();
    }
    // Nothing to show (yet): one transparent pixel, which the window draws as nothing, instead of a
    // null pixmap, which the engine reports as a failed load.
    if (pixmap.isNull()) {
        pixmap = QPixmap(1, 1);
        pixmap.fill(Qt::transparent);
    }
    return pixmap;
}

void ColorImageProvider::setThumbnail(const QByteArray& imageBytes, int position)
{
    const QImage image = decodePeerImage(imageBytes);
    QMutexLocker lock(&m_lock);
    if (position >= 0 && position < m_thumbnails.size())
        m_thumbnails[position] = QPixmap::fromImage(image);
}

void ColorImageProvider::setWallpaper(const QByteArray& imageBytes)
{
    const QImage image = decodePeerImage(imageBytes);
    QMutexLocker lock(&m_lock);
    m_wallpaper = image;
}

void ColorImageProvider::prependThumbnail()
{
    QMutexLocker lock(&m_lock);
    m_thumbnails.prepend(QPixmap());
}

void ColorImageProvider::removeThumbnail(int position)
{
    QMutexLocker lock(&m_lock);
    if (position >= 0 && position < m_thumbnails.size())
        m_thumbnails.removeAt(position);
}

void ColorImageProvider::clearThumbnails()
{
    QMutexLocker lock(&m_lock);
    m_thumbnails.clear();
}

QPixmap ColorImageProvider::thumbnailAt(int position)
{
    QMutexLocker lock(&m_lock);
    return position >= 0 && position < m_thumbnails.size() ? m_thumbnails.at(position) : QPixmap();
}

int ColorImageProvider::thumbnailCount()
{
    QMutexLocker lock(&m_lock);
    return m_thumbnails.size();
}

#include "ui/ColorImageProvider.h"

#include <QMutexLocker>

namespace {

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
    if (namesWallpaper(id))
        return QPixmap::fromImage(m_wallpaper);
    bool ok = false;
    int position = id.section(QLatin1Char(':'), 1, 1).toInt(&ok, 10);
    if (!ok)
        position = 0;
    return position >= 0 && position < m_thumbnails.size() ? m_thumbnails.at(position).copy() : QPixmap();
}

void ColorImageProvider::setThumbnail(const QByteArray& imageBytes, int position)
{
    QImage image = QImage::fromData(imageBytes);
    QMutexLocker lock(&m_lock);
    if (position >= 0 && position < m_thumbnails.size())
        m_thumbnails[position] = QPixmap::fromImage(image);
}

void ColorImageProvider::setWallpaper(const QByteArray& imageBytes)
{
    QImage image = QImage::fromData(imageBytes);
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

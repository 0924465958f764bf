/*
 * Turns a picture into the bytes of a thumbnail by scaling it and encoding it in memory.
 */
#include "upserver/streaming/ThumbnailEncoding.h"

#include <QBuffer>

namespace upserver {

QImage scaleThumbnail(const QImage& picture, const QSize& size)
{
    return picture.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QByteArray encodeThumbnail(const QImage& picture, const QSize& size, int thumbnailType)
{
    // A null format marks an unsupported type. A 1920x1080 picture with a size of 320x320 is
    // encoded as 320x180.
    const char* format = nullptr;
    if (thumbnailType == 0 || thumbnailType == 1)
        format = "JPEG";
    else if (thumbnailType == 2)
        format = "PNG";
    if (!format || picture.isNull())
        return QByteArray();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    scaleThumbnail(picture, size).save(&buffer, format);
    return bytes;
}

} // namespace upserver

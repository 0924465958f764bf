#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

namespace upserver {

// A thumbnail of `picture`: scaled smoothly to fit `size` keeping its aspect ratio, encoded as
// JPEG (types 0 and 1) or PNG (type 2) at the encoder's default quality. Empty for other types
// or a null picture.
QByteArray encodeThumbnail(const QImage& picture, const QSize& size, int thumbnailType);
// The scaled picture alone (what encodeThumbnail encodes).
QImage scaleThumbnail(const QImage& picture, const QSize& size);

} // namespace upserver

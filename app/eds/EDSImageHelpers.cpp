#include "eds/EDSImageHelpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cstring>

QRectF fitRectKeepingAspectRatio(double sourceWidth, double sourceHeight, double targetX, double targetY,
                                 double targetWidth, double targetHeight)
{
    const float aspect = static_cast<float>(sourceWidth) / static_cast<float>(sourceHeight);
    if (targetWidth / targetHeight > aspect) {
        const double width = aspect * targetHeight;
        return QRectF(targetX + (targetWidth - width) * 0.5, targetY, width, targetHeight);
    }
    const double height = targetWidth / aspect;
    const double y = targetY + (targetHeight - height) * 0.5;
    return QRectF(static_cast<int>(targetX), static_cast<int>(y), static_cast<int>(targetWidth),
                  static_cast<int>(height));
}

bool hasAlphaContent(const QImage& image)
{
    if (image.depth() != 32)
        return false;
    for (int y = 0; y < image.height(); ++y) {
        const uchar* row = image.constScanLine(y);
        for (int x = 0; x < image.width(); ++x)
            if (row[4 * x + 3] != 0)
                return true;
    }
    return false;
}

void setAlphaChannel(QImage& image, uint8_t alpha)
{
    if (image.depth() != 32)
        return;
    for (int y = 0; y < image.height(); ++y) {
        uchar* row = image.scanLine(y);
        for (int x = 0; x < image.width(); ++x)
            row[4 * x + 3] = alpha;
    }
}

void applyMaskToAlpha(QImage& image, const QImage& mask)
{
    if (image.size() != mask.size())
        return;
    image = image.convertToFormat(QImage::Format_ARGB32);
    const QImage m = mask.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        uchar* row = image.scanLine(y);
        const uchar* mrow = m.constScanLine(y);
        for (int x = 0; x < image.width(); ++x)
            row[4 * x + 3] = mrow[4 * x] != 255 ? 255 : 0;
    }
}

void copyImagePixels(const QImage& source, QImage& target, const QPoint& sourcePos, const QPoint& targetPos,
                     const QSize& size)
{
    if (sourcePos.x() < 0 || sourcePos.y() < 0 || targetPos.x() < 0 || targetPos.y() < 0)
        return;
    if (targetPos.x() + size.width() > target.width() || targetPos.y() + size.height() > target.height() ||
        sourcePos.x() + size.width() > source.width() || sourcePos.y() + size.height() > source.height())
        return;
    const int sb = source.depth() / 8, tb = target.depth() / 8;
    if (sb < 3 || tb < 3)
        return;
    for (int y = 0; y < size.height(); ++y) {
        const uchar* s = source.constScanLine(sourcePos.y() + y) + sourcePos.x() * sb;
        uchar* t = target.scanLine(targetPos.y() + y) + targetPos.x() * tb;
        for (int x = 0; x < size.width(); ++x)
            std::memcpy(t + x * tb, s + x * sb, 3);
    }
}

void copyImageRegion(const QImage& source, QImage& target, const QPoint& position, QRegion region)
{
    if (region.isEmpty()) {
        copyImagePixels(source, target, QPoint(0, 0), position, source.size());
        return;
    }
    const QRegion inside = region.intersected(QRect(position, source.size()));
    for (const QRect& rc : inside)
        copyImagePixels(source, target, rc.topLeft() - position, rc.topLeft(), rc.size());
}

uint32_t roundUpToMultiple(uint32_t value, uint32_t multiple)
{
    const uint32_t rest = value % multiple;
    return rest == 0 ? value : value + multiple - rest;
}

bool removeDirectoryRecursively(const QString& path, bool removeItself)
{
    QDir dir(path);
    if (!dir.exists())
        return true;
    const QFileInfoList entries = dir.entryInfoList(
        QDir::Files | QDir::Hidden | QDir::AllDirs | QDir::NoDotAndDotDot | QDir::System, QDir::DirsFirst);
    for (const QFileInfo& entry : entries) {
        const bool ok = entry.isDir() && !entry.isSymLink() ? removeDirectoryRecursively(entry.absoluteFilePath(), true)
                                                            : QFile::remove(entry.absoluteFilePath());
        if (!ok)
            return false;
    }
    return removeItself ? QDir().rmdir(path) : true;
}

namespace edscommon {

bool isVersionAtLeast(const QString& version, const QString& minimum)
{
    const QStringList v = version.split(QLatin1Char('.'));
    const QStringList m = minimum.split(QLatin1Char('.'));
    if (v.size() != 3 || m.size() != 3)
        return false;
    const int v0 = v[0].toInt(), v1 = v[1].toInt(), m0 = m[0].toInt(), m1 = m[1].toInt();
    return v0 > m0 || (v0 == m0 && v1 >= m1);
}

} // namespace edscommon

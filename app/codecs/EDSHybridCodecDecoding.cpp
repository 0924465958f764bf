// EDSHybridCodec::decode: the reference reader of the hybrid stream. Every read is bounds-checked
// (HybridStreamReader): a record cut short or naming a colour outside its table ends the frame,
// blocks read before it stay painted.
#include "codecs/EDSHybridCodec.h"

#include "codecs/EDSFrameUpdateImage.h"
#include "codecs/EDSImageRegionCopy.h"
#include "codecs/HybridStreamReader.h"
#include "codecs/RleBlockCoding.h"

#include <lol/lol.h>

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QtConcurrent/QtConcurrentMap>

#include <cstdio>

namespace {

// A compressed frame may declare at most this many bytes; more is taken as a broken frame.
constexpr quint32 kMaxUncompressedBytes = 64u << 20;
// Canvases above the largest screen a frame shows, an 8K display (7680 x 4320, 127 MiB at 4 bytes),
// are not made: such a frame is dropped. A frame's header alone asks for its canvas, so a larger
// bound let a few bytes cost a quarter of a gigabyte and seconds of filling and copying.
constexpr qint64 kMaxCanvasPixels = qint64(7680) * 4320;

// Returns a new picture that the caller must delete, or null when it is refused. `updated` grows
// only on success. A null `protectedRegion` turns off the early skip for hidden pictures.
QImage* readPicture(const uint8_t* bytes, quint32 length, const char* format, const QSize& canvasSize,
                    const QPoint& position, QRegion* updated, const QRegion* protectedRegion)
{
    // fromRawData makes no copy, so `bytes` must stay valid until the picture has been read.
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes), static_cast<int>(length));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    const QSize size = reader.size();
    // Decoded only when the declared picture fits the canvas at its position.
    if (!size.isValid() || size.isEmpty() || position.x() + qint64(size.width()) > canvasSize.width() ||
        position.y() + qint64(size.height()) > canvasSize.height())
        return nullptr;
    const QRect rect(position, size);
    // A picture wholly under the protected region would paint nothing, so the cost of decoding it
    // is saved.
    if (protectedRegion && QRegion(rect).subtracted(*protectedRegion).isEmpty())
        return nullptr;
    auto* image = new QImage;
    // The fit was checked with the declared size, so the decoded picture must have exactly that
    // size.
    if (!reader.read(image) || image->size() != size) {
        delete image;
        return nullptr;
    }
    if (updated)
        *updated += rect;
    return image;
}

} // namespace

// Null means only that this picture isn't painted; decode goes on with the next record. `position`
// is set as soon as x and y are read, even if the picture is refused later.
QImage* EDSHybridCodec::decodeJpegBlock(HybridStreamReader& reader, quint32 length, const QSize& canvasSize,
                                        QRegion* updated, QPoint* position, const QRegion& protectedRegion)
{
    uint16_t x = 0, y = 0;
    if (!reader.readU16(x) || !reader.readU16(y))
        return nullptr;
    *position = QPoint(x, y);
    // The bytes are taken before the picture is judged, so the reader stands at the next record
    // even when the picture is refused.
    const uint8_t* bytes = reader.readBytes(length);
    if (length == 0 || !bytes)
        return nullptr;
    return readPicture(bytes, length, "JPEG", canvasSize, *position, updated, &protectedRegion);
}

QImage* EDSHybridCodec::decodePngBlock(HybridStreamReader& reader, quint32 length, const QSize& canvasSize,
                                       QRegion* updated, QPoint* position)
{
    uint16_t x = 0, y = 0;
    if (!reader.readU16(x) || !reader.readU16(y))
        return nullptr;
    *position = QPoint(x, y);
    const uint8_t* bytes = reader.readBytes(length);
    if (length == 0 || !bytes)
        return nullptr;
    // No protected region is passed, so a hidden PNG is still decoded; `paint` in decode keeps it
    // off the protected pixels.
    return readPicture(bytes, length, "PNG", canvasSize, *position, updated, nullptr);
}

// Runs on a pool thread with a reader of its own, so tasks share no read position. The picture in
// the result belongs to the caller.
EDSHybridCodec::EDSImageDecodingResult EDSHybridCodec::decodeImageTask(const EDSImageDecodingTask& task)
{
    EDSImageDecodingResult result;
    HybridStreamReader reader(reinterpret_cast<const uint8_t*>(task.data.constData()),
                              static_cast<size_t>(task.data.size()));
    // The data begins with x and y, 4 bytes, which the picture length leaves out. decode builds
    // each task with at least those 4 bytes.
    const quint32 length = static_cast<quint32>(task.data.size() - 4);
    result.image = task.format == QLatin1String("JPG")
                       ? decodeJpegBlock(reader, length, task.canvasSize, &result.updated, &result.position,
                                         task.protectedRegion)
                       : decodePngBlock(reader, length, task.canvasSize, &result.updated, &result.position);
    return result;
}

// Paints one frame onto mvCanvas, which lives on between calls because a frame carries only the
// changed blocks. Pixels in `protectedRegion` are not painted over by picture blocks. When the
// frame is dropped before its blocks are read, `updatedRegion` and `frameImage` stay untouched.
void EDSHybridCodec::decode(const QByteArray* data, EDSFrameUpdateImage* frameImage, QRegion* updatedRegion,
                            QRegion protectedRegion)
{
    if (!data)
        return;
    if (!mvCanvas) {
        // The first call starts from the caller's picture, if there is one. A null picture is fine
        // here, since the size test below replaces it with a black canvas.
        const QImage start = frameImage ? frameImage->toQImage() : QImage();
        mvCanvas = new QImage(start.isNull() ? QImage() : start.convertToFormat(QImage::Format_ARGB32));
    }

    QByteArray uncompressed;
    const QByteArray* bytes = data;
    if (isCompressionEnabled()) {
        const auto* p = reinterpret_cast<const uint8_t*>(data->constData());
        // qCompress puts the uncompressed size in front as four big-endian bytes. It is checked
        // before qUncompress reserves memory for it; data shorter than 4 bytes counts as 0 and
        // fails.
        const quint32 declared = data->size() >= 4 ? (quint32(p[0]) << 24 | quint32(p[1]) << 16 |
                                                      quint32(p[2]) << 8 | p[3])
                                                   : 0;
        if (declared > 0 && declared <= kMaxUncompressedBytes)
            uncompressed = qUncompress(*data);
        if (uncompressed.isEmpty()) {
            std::fputs("Could not uncompress data block\n", stdout);
            std::fflush(stdout);
            return;
        }
        bytes = &uncompressed;
    }

    HybridStreamReader reader(reinterpret_cast<const uint8_t*>(bytes->constData()), static_cast<size_t>(bytes->size()));
    uint32_t timestamp = 0;
    uint16_t width = 0, height = 0;
    if (!reader.readU32(timestamp) || !reader.readU16(width) || !reader.readU16(height)) {
        LOL_WARNING << "[EDSHybridCodec::decode] A frame of " << bytes->size() << " bytes has no complete header.";
        return;
    }
    if (qint64(width) * height > kMaxCanvasPixels) {
        LOL_WARNING << "[EDSHybridCodec::decode] A frame of " << width << "x" << height << " is too large to paint.";
        return;
    }
    // Set only once the header has passed its checks, so a dropped frame leaves the previous size
    // and timestamp in place.
    mvTimestamp = timestamp;
    mvWidth = width;
    mvHeight = height;
    // A new size starts from black, and the old content is not carried over.
    if (mvCanvas->size() != QSize(width, height)) {
        *mvCanvas = QImage(width, height, QImage::Format_ARGB32);
        mvCanvas->fill(Qt::black);
    }
    const QSize canvasSize = mvCanvas->size();
    QRegion updated;

    // Takes over the picture and deletes it after copying; null stands for a refused block and is
    // ignored.
    auto paint = [&](QImage* image, const QPoint& position) {
        if (!image)
            return;
        copyImageOutsideRegion(*image, *mvCanvas, position, protectedRegion);
        delete image;
    };

    QVector<EDSImageDecodingTask> tasks;
    bool broken = false;
    while (!reader.atEnd() && !broken) {
        uint8_t type = 0;
        reader.readU8(type);
        if (type == 0) {
            // Run-length blocks are painted at once in both threading modes; with multi-threading,
            // the pictures follow after the loop.
            broken = decodeRleBlock(reader, *mvCanvas, &updated, protectedRegion) == RleReadResult::Broken;
        } else if (type == 1 || type == 2) {
            uint32_t length = 0;
            // The length leaves out x and y, so a length of 100 needs 104 more bytes. Widening to
            // size_t first keeps the sum from wrapping at 32 bits where size_t is 64 bits wide.
            if (!reader.readU32(length) || reader.remaining() < size_t(length) + 4) {
                broken = true;
                break;
            }
            if (mvMultiThreaded) {
                const uint8_t* record = reader.readBytes(size_t(length) + 4);
                // The task points into the frame's bytes without a copy. They outlast it because
                // blockingMapped returns only when all the tasks are done.
                tasks.append({QByteArray::fromRawData(reinterpret_cast<const char*>(record), int(length) + 4),
                              QString::fromLatin1(type == 1 ? "JPG" : "PNG"), protectedRegion, canvasSize});
            } else {
                QPoint position;
                QImage* image = type == 1
                                    ? decodeJpegBlock(reader, length, canvasSize, &updated, &position, protectedRegion)
                                    : decodePngBlock(reader, length, canvasSize, &updated, &position);
                paint(image, position);
            }
        }
        // Other type bytes are skipped by themselves.
    }
    // No return here: pictures collected before the broken record are still decoded and painted
    // below.
    if (broken)
        LOL_WARNING << "[EDSHybridCodec::decode] A block record at byte " << reader.position()
                    << " is cut short or broken; the rest of the frame is dropped.";

    if (!tasks.isEmpty()) {
        // Workers only decode. Painting stays on this thread in record order, so the canvas needs
        // no lock and a later picture covers an earlier one.
        const QVector<EDSImageDecodingResult> results = QtConcurrent::blockingMapped(tasks, &decodeImageTask);
        for (const EDSImageDecodingResult& r : results) {
            paint(r.image, r.position);
            updated += r.updated;
        }
    }

    // Reports the full frame rather than the painted blocks, in line with the whole canvas being
    // handed to `frameImage`.
    if (updatedRegion)
        *updatedRegion = QRegion(0, 0, width, height);
    if (frameImage)
        frameImage->mpFromQImage(*mvCanvas);
}

// libFuzzer target over EDSHybridCodec::decode. Input: one flags byte (bit 0 compressed, bit 1
// multi-threaded, bit 2 a protected region) and the frame. Each input decodes onto a 64 x 48
// starting picture, then once more onto the canvas it left.
#include "codecs/EDSFrameUpdateImage.h"
#include "codecs/EDSHybridCodec.h"

#include <QByteArray>
#include <QImage>
#include <QRegion>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const uint8_t flags = data[0];
    const QByteArray frame = QByteArray::fromRawData(reinterpret_cast<const char*>(data + 1), int(size - 1));
    EDSHybridCodec codec;
    codec.setCompressionEnabled(flags & 1);
    codec.setMultiThreaded(flags & 2);
    const QRegion protectedRegion = flags & 4 ? QRegion(8, 8, 40, 24) : QRegion();
    QImage start(64, 48, QImage::Format_ARGB32);
    start.fill(0xFF336699);
    EDSFrameUpdateImage picture;
    picture.mpFromQImage(start);
    QRegion updated;
    codec.decode(&frame, &picture, &updated, protectedRegion);
    codec.decode(&frame, &picture, &updated, protectedRegion);
    return 0;
}

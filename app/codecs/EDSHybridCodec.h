#pragma once

#include "codecs/EDSCodec.h"

#include <QList>
#include <QVector>

#include <functional>

class QImage;
class HybridStreamReader;

// The extended-desktop codec of encoder type 1 ("HYBRID"): changed areas are cut into tiles;
// tiles of few colours become lossless run-length blocks, the rest are merged into rectangles and
// sent as JPEG blocks at the video quality (PNG in mode 2), re-sent at the image quality once left
// alone for 500 ms. The codec switches itself between hybrid and JPEG-only mode by how much of what
// it codes ends up as JPEG. decode is the reference reader of the same stream.
//
// Used by one thread at a time (the server's encoding thread); no lock of its own. With the base's
// multi-threaded flag, tiles and rectangles of one area are coded in QtConcurrent runs on the global
// pool; results join in task order, so the stream never depends on the threads.
class EDSHybridCodec : public EDSCodec {
public:
    // Monotonic milliseconds; behind the refinement ages, the refine budget and the mode switch.
    using Clock = std::function<qint64()>;

    explicit EDSHybridCodec(Clock clock = Clock());
    ~EDSHybridCodec() override;

    void beginFrame(const EDSScreenGrabberImage* image, int width, int height) override;
    void endFrame() override;
    void encodeRegion(int frameNumber, const EDSScreenGrabberImage* image, const QRegion& region) override;
    void encodeRect(int frameNumber, const EDSScreenGrabberImage* image, const QRect& rect) override;
    bool setOutputBuffer(QByteArray* buffer) override;
    QByteArray* outputBuffer() override { return mvOutput; }
    bool refine(int timeBudgetMs, const EDSScreenGrabberImage* image) override;
    void decode(const QByteArray* data, EDSFrameUpdateImage* frameImage, QRegion* updatedRegion,
                QRegion protectedRegion) override;
    void setSize(uint16_t width, uint16_t height) override;

    void setImageQuality(int quality) { mvImageQuality = quality; }
    int imageQuality() const { return mvImageQuality; }
    void setVideoJPEGQuality(int quality) { mvVideoJPEGQuality = quality; }
    int videoJPEGQuality() const { return mvVideoJPEGQuality; }
    // Block sizes outside 1..255 are held to that range (the span count must fit 16 bits).
    void setModeAndBlockSize(int mode, int blockSize);
    int mode() const { return mvMode; }
    int phase() const { return mvPhase; }
    int blockSize() const { return mvBlockSize; }

    uint32_t frameArea() const { return mvFrameArea; }
    uint32_t rleArea() const { return mvRleArea; }
    uint32_t jpegArea() const { return mvJpegArea; }
    uint32_t pngArea() const { return mvPngArea; }
    // Areas still waiting for their refinement, oldest first.
    QVector<QRegion> pendingRegions() const;

    // Block writers: one record (type byte 1 or 2, length, x, y, file bytes) appended to `out`;
    // nothing for a null image or a rectangle that is invalid or leaves the image. A writer failure
    // prints "Could not convert image to jpeg\n" ("png") on standard output and writes length 0.
    static void writeJpegBlock(const EDSScreenGrabberImage* image, const QRect& rect, int quality, QByteArray* out);
    static void writePngBlock(const EDSScreenGrabberImage* image, const QRect& rect, QByteArray* out);

private:
    struct PendingEntry {
        QRegion region;
        qint64 since;
    };
    struct _RLEEncodingTask {
        const EDSScreenGrabberImage* image;
        QRect tile;
        int index;
    };
    struct _RLEEncodingResult {
        bool failed;
        QByteArray bytes;
        QRect tile;
        int index;
    };
    struct _JPEGEncodingTask {
        const EDSScreenGrabberImage* image;
        QRect rectangle;
        int quality;
    };
    struct _PNGEncodingTask {
        const EDSScreenGrabberImage* image;
        QRect rectangle;
    };

    void encodeArea(const EDSScreenGrabberImage* image, const QRect& area, bool firstPass);
    // Merges the flagged tiles into rectangles and codes them (JPEG when `png` is false).
    QRegion encodeMerged(const EDSScreenGrabberImage* image, const QRect& area, QByteArray& flags, int rows,
                         int columns, bool png, int quality);
    void addPending(const QRegion& region);
    void removePending(const QRegion& region);
    bool refineOldest(const EDSScreenGrabberImage* image);
    void switchMode();
    void addSample(float total);

    static _RLEEncodingResult encodeRleTask(const _RLEEncodingTask& task);
    static QByteArray encodeJpegTask(const _JPEGEncodingTask& task);
    static QByteArray encodePngTask(const _PNGEncodingTask& task);

    // Decoding (EDSHybridCodecDecoding.cpp).
    struct EDSImageDecodingTask {
        QByteArray data; // x, y and the picture bytes
        QString format;  // "JPG" or "PNG"
        QRegion protectedRegion;
        QSize canvasSize;
    };
    struct EDSImageDecodingResult {
        QImage* image = nullptr;
        QPoint position;
        QRegion updated;
    };
    // Read x, y and `length` picture bytes; a new picture when it fits the canvas at its position
    // (and, for JPEG, lies not wholly inside the protected region), else null.
    static QImage* decodeJpegBlock(HybridStreamReader& reader, quint32 length, const QSize& canvasSize,
                                   QRegion* updated, QPoint* position, const QRegion& protectedRegion);
    static QImage* decodePngBlock(HybridStreamReader& reader, quint32 length, const QSize& canvasSize,
                                  QRegion* updated, QPoint* position);
    static EDSImageDecodingResult decodeImageTask(const EDSImageDecodingTask& task);

    Clock mvClock;
    int mvMode = 0;
    int mvPhase = 0;
    int mvBlockSize = 128;
    int mvImageQuality = 75;
    int mvVideoJPEGQuality = 50;
    QByteArray* mvOutput;
    bool mvOwnsOutput = true;
    QImage* mvCanvas = nullptr;
    QList<PendingEntry> mvPending;
    uint32_t mvFrameArea = 0;
    uint32_t mvRleArea = 0, mvJpegArea = 0, mvPngArea = 0;
    QVector<QPair<float, float>> mvSwitchStats; // (jpegShare, coverage), oldest first
    qint64 mvPhaseStart = -1;
};

/*
 * Codes changed screen areas into one byte stream per frame. beginFrame writes the header and
 * zeroes the area counters, encodeRegion and refine append block records, and endFrame compresses
 * the result if asked and picks the mode for the next frame; calls must keep that order. Areas
 * sent as JPEG at video quality wait in mvPending until refine sends them again at image quality
 * or a run-length tile replaces them. The area counters feed switchMode, whose statistics last
 * across frames.
 */
#include "codecs/EDSHybridCodec.h"

#include "codecs/EDSFrameUpdateImage.h"
#include "codecs/RleBlockCoding.h"

#include <eds/EDSImageHelpers.h>
#include <eds/EDSScreenGrabberImage.h>
#include <lol/lol.h>

#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// An area must have waited 500 ms before it is refined, entries are at most 300 x 300 pixels, and
// JPEG mode probes the hybrid mode after more than 3000 ms.
constexpr qint64 kRefineAfterMs = 500;
constexpr int kPendingTile = 300;
constexpr qint64 kProbeAfterMs = 3000;

// The timer is shared because std::function needs a copyable target; copies of the clock then
// count from the same start.
EDSHybridCodec::Clock monotonicClock()
{
    auto timer = std::make_shared<QElapsedTimer>();
    timer->start();
    return [timer] { return timer->elapsed(); };
}

// Big-endian, high byte first: 0x1234 is written as 12 34. Higher bits of `v` are dropped.
void appendU16(QByteArray* out, uint32_t v)
{
    const char b[2] = {static_cast<char>(v >> 8), static_cast<char>(v)};
    out->append(b, 2);
}

void appendU32(QByteArray* out, uint32_t v)
{
    const char b[4] = {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                       static_cast<char>(v)};
    out->append(b, 4);
}

uint32_t areaOf(const QRect& r)
{
    return static_cast<uint32_t>(r.width()) * static_cast<uint32_t>(r.height());
}

// The first rectangle's two halves: left and right when wider than high, else top and bottom.
// A half may be invalid (a 1 x 1 rectangle has an empty top half); its writer then writes nothing.
std::pair<QRect, QRect> splitInHalves(const QRect& r)
{
    // The second half takes the odd pixel: a 5 x 3 rectangle becomes 2 x 3 and 3 x 3.
    if (r.width() > r.height()) {
        const int left = r.width() / 2;
        return {QRect(r.x(), r.y(), left, r.height()), QRect(r.x() + left, r.y(), r.width() - left, r.height())};
    }
    const int top = r.height() / 2;
    return {QRect(r.x(), r.y(), r.width(), top), QRect(r.x(), r.y() + top, r.width(), r.height() - top)};
}

// The rectangle's pixels as a picture over the frame's own memory (no copy).
QImage viewOf(const EDSScreenGrabberImage* image, const QRect& r)
{
    // The rectangle must lie inside the image, and the frame must outlive the view. The frame's
    // own line length serves as stride, so each row starts in the right place within the wider
    // picture.
    const int bpp = static_cast<int>(image->bytesPerPixel());
    return QImage(image->scanLine(r.y()) + static_cast<size_t>(r.x()) * bpp, r.width(), r.height(),
                  static_cast<int>(image->bytesPerLine()), image->format());
}

bool insideImage(const EDSScreenGrabberImage* image, const QRect& r)
{
    // QRect::right() and bottom() name the last pixel inside, so they must be strictly less than
    // the width and height.
    return image && image->data() && r.isValid() && r.x() >= 0 && r.y() >= 0 && r.right() < image->width() &&
           r.bottom() < image->height();
}

void writeImageBlock(const EDSScreenGrabberImage* image, const QRect& rect, QByteArray* out, char type,
                     const std::function<bool(const QImage&, QIODevice*)>& save, const char* failure)
{
    if (!insideImage(image, rect) || !out)
        return;
    // The picture is coded into its own array first, because its length stands in front of it in
    // the record.
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (!save(viewOf(image, rect), &buffer)) {
            std::fputs(failure, stdout);
            std::fflush(stdout);
        }
    }
    // The 9 bytes are type 1, length 4, x 2 and y 2. The length counts the picture bytes alone, so
    // a reader has to add 4 for the position.
    out->reserve(out->size() + 9 + bytes.size());
    out->append(type);
    appendU32(out, static_cast<uint32_t>(bytes.size()));
    appendU16(out, static_cast<uint32_t>(rect.x()) & 0xFFFF);
    appendU16(out, static_cast<uint32_t>(rect.y()) & 0xFFFF);
    out->append(bytes);
}

} // namespace

EDSHybridCodec::EDSHybridCodec(Clock clock)
    : EDSCodec(QStringLiteral("HYBRID")), mvClock(clock ? std::move(clock) : monotonicClock()),
      mvOutput(new QByteArray)
{
}

EDSHybridCodec::~EDSHybridCodec()
{
    if (mvOwnsOutput)
        delete mvOutput;
    delete mvCanvas;
}

bool EDSHybridCodec::setOutputBuffer(QByteArray* buffer)
{
    if (mvOwnsOutput)
        delete mvOutput;
    if (buffer) {
        mvOutput = buffer;
        mvOwnsOutput = false;
        return false;
    }
    mvOutput = new QByteArray;
    mvOwnsOutput = true;
    return true;
}

// Waiting areas are in the old frame's coordinates, so they are dropped on a size change. The test
// comes before the base call, while the old size is still there to compare with.
void EDSHybridCodec::setSize(uint16_t width, uint16_t height)
{
    if (width != mvWidth || height != mvHeight)
        mvPending.clear();
    EDSCodec::setSize(width, height);
}

void EDSHybridCodec::setModeAndBlockSize(int mode, int blockSize)
{
    mvMode = mode;
    // encodeArea divides by the block size, so it must not be 0.
    mvBlockSize = std::clamp(blockSize, 1, 255);
}

QVector<QRegion> EDSHybridCodec::pendingRegions() const
{
    QVector<QRegion> regions;
    for (const PendingEntry& e : mvPending)
        regions.append(e.region);
    return regions;
}

// Writes the 8-byte header: timestamp 4, width 2, height 2. Only the output and the area counters
// start anew; pending areas, mode, phase and switch statistics carry over from earlier frames.
void EDSHybridCodec::beginFrame(const EDSScreenGrabberImage*, int width, int height)
{
    setSize(static_cast<uint16_t>(width), static_cast<uint16_t>(height));
    mvOutput->clear();
    appendU32(mvOutput, mvTimestamp);
    appendU16(mvOutput, mvWidth);
    appendU16(mvOutput, mvHeight);
    mvRleArea = mvJpegArea = mvPngArea = 0;
    mvFrameArea = static_cast<uint32_t>(mvWidth) * mvHeight;
}

void EDSHybridCodec::encodeRegion(int, const EDSScreenGrabberImage* image, const QRegion& region)
{
    if (!image)
        return;
    // The rectangles of a QRegion don't overlap, so no pixel is coded twice. Each one gets a tile
    // grid of its own, starting at its top left corner.
    for (const QRect& r : region)
        encodeArea(image, r, true);
}

void EDSHybridCodec::encodeRect(int frameNumber, const EDSScreenGrabberImage* image, const QRect& rect)
{
    encodeRegion(frameNumber, image, QRegion(rect));
}

// Sorts the tiles of one area into run-length blocks and picture tiles, then has encodeMerged code
// the latter. `firstPass` selects the video quality and queues the JPEG areas for refinement.
void EDSHybridCodec::encodeArea(const EDSScreenGrabberImage* image, const QRect& requested, bool firstPass)
{
    if (!requested.isValid() || !image->data())
        return;
    // Only the pixels the image has are read.
    const QRect area = requested.intersected(QRect(0, 0, image->width(), image->height()));
    if (!area.isValid())
        return;
    const int bs = mvBlockSize;
    // Rounded up so that the rest gets tiles too: 300 pixels at block size 128 give 3 columns, the
    // last one 44 wide.
    const int rows = static_cast<int>(std::ceil(static_cast<float>(area.height()) / static_cast<float>(bs)));
    const int columns = static_cast<int>(std::ceil(static_cast<float>(area.width()) / static_cast<float>(bs)));
    const int tiles = rows * columns;
    if (tiles <= 0)
        return;
    // Tiles are numbered row by row. The last column and row are cut at the area's edge; the + 1
    // is there because right() and bottom() are inclusive.
    auto tileRect = [&](int i) {
        const int x = area.x() + (i % columns) * bs, y = area.y() + (i / columns) * bs;
        return QRect(x, y, std::min(bs, area.right() + 1 - x), std::min(bs, area.bottom() + 1 - y));
    };
    // A flag of 1 marks a tile that still has to be sent as part of a picture block.
    QByteArray flags(tiles, 0);
    int jpegTiles = 0, pngTiles = 0;

    if (mvMode == 1) {
        flags.fill(1);
        jpegTiles = tiles;
    } else if (mvMode == 2) {
        flags.fill(1);
        pngTiles = tiles;
    } else if (mvMode == 0) {
        QRegion rleRegion;
        auto accept = [&](const QRect& tile) {
            mvRleArea += areaOf(tile);
            rleRegion += tile;
        };
        if (!mvMultiThreaded) {
            for (int i = 0; i < tiles; ++i) {
                const QRect tile = tileRect(i);
                // A tile refused here is sent as JPEG later, so the loop counts on the output
                // having gained nothing from it.
                if (encodeRleBlock(image, tile, mvOutput)) {
                    accept(tile);
                } else {
                    flags[i] = 1;
                    ++jpegTiles;
                }
            }
        } else {
            QVector<_RLEEncodingTask> tasks;
            tasks.reserve(tiles);
            for (int i = 0; i < tiles; ++i)
                tasks.append({image, tileRect(i), i});
            // Each worker fills its own array. The output, flags and counters are touched only by
            // this thread, after the run, in tile order.
            const QVector<_RLEEncodingResult> results = QtConcurrent::blockingMapped(tasks, &encodeRleTask);
            for (const _RLEEncodingResult& r : results) {
                if (r.failed) {
                    flags[r.index] = 1;
                    ++jpegTiles;
                } else {
                    mvOutput->append(r.bytes);
                    accept(r.tile);
                }
            }
        }
        // Run-length tiles are lossless, so an older JPEG of the same pixels needs no refinement
        // any more.
        removePending(rleRegion);
    } else {
        // An unknown mode writes no blocks at all.
        return;
    }

    if (jpegTiles > 0) {
        const QRegion jpegRegion = encodeMerged(image, area, flags, rows, columns, false,
                                                firstPass ? mvVideoJPEGQuality : mvImageQuality);
        if (firstPass)
            addPending(jpegRegion);
    }
    if (pngTiles > 0)
        encodeMerged(image, area, flags, rows, columns, true, 0);
}

// Returns the pixels covered, which encodeArea queues for refinement after a first JPEG pass. The
// areas are counted here, before any coding, so the counts don't depend on the threads.
QRegion EDSHybridCodec::encodeMerged(const EDSScreenGrabberImage* image, const QRect& area, QByteArray& flags,
                                     int rows, int columns, bool png, int quality)
{
    QVector<QRect> cells;
    coverMarkedCells(reinterpret_cast<uint8_t*>(flags.data()), rows, columns, cells);
    const int bs = mvBlockSize;
    QVector<QRect> rects;
    rects.reserve(cells.size());
    QRegion region;
    for (const QRect& c : cells) {
        // Cells count in tiles and are turned into pixels here, cut at the area's edge. With block
        // size 128 and an area of 300 x 200 at 0,0, cell x 1, y 0, 2 wide and 2 high becomes x
        // 128, y 0, 172 x 200.
        const int x = area.x() + c.x() * bs, y = area.y() + c.y() * bs;
        const QRect r(x, y, std::min(c.width() * bs, area.right() + 1 - x),
                      std::min(c.height() * bs, area.bottom() + 1 - y));
        rects.append(r);
        (png ? mvPngArea : mvJpegArea) += areaOf(r);
        region += r;
    }
    if (rects.isEmpty())
        return region;

    if (!mvMultiThreaded) {
        for (const QRect& r : rects)
            png ? writePngBlock(image, r, mvOutput) : writeJpegBlock(image, r, quality, mvOutput);
        return region;
    }
    // The first rectangle goes to the end as two halves, so a single rectangle still gives the
    // pool two tasks.
    const auto halves = splitInHalves(rects.takeFirst());
    rects.append(halves.first);
    rects.append(halves.second);
    QVector<QByteArray> results;
    if (png) {
        QVector<_PNGEncodingTask> tasks;
        for (const QRect& r : rects)
            tasks.append({image, r});
        results = QtConcurrent::blockingMapped(tasks, &encodePngTask);
    } else {
        QVector<_JPEGEncodingTask> tasks;
        for (const QRect& r : rects)
            tasks.append({image, r, quality});
        results = QtConcurrent::blockingMapped(tasks, &encodeJpegTask);
    }
    // blockingMapped keeps the order of the tasks, so the records join in the order of `rects`,
    // whichever worker ends first.
    for (const QByteArray& bytes : results)
        mvOutput->append(bytes);
    return region;
}

// Runs on a pool thread. It is static and gets all it needs in the task, so it can't reach the
// codec's state.
EDSHybridCodec::_RLEEncodingResult EDSHybridCodec::encodeRleTask(const _RLEEncodingTask& task)
{
    _RLEEncodingResult result{false, QByteArray(), task.tile, task.index};
    result.failed = !encodeRleBlock(task.image, task.tile, &result.bytes);
    return result;
}

QByteArray EDSHybridCodec::encodeJpegTask(const _JPEGEncodingTask& task)
{
    QByteArray bytes;
    writeJpegBlock(task.image, task.rectangle, task.quality, &bytes);
    return bytes;
}

QByteArray EDSHybridCodec::encodePngTask(const _PNGEncodingTask& task)
{
    QByteArray bytes;
    writePngBlock(task.image, task.rectangle, &bytes);
    return bytes;
}

void EDSHybridCodec::writeJpegBlock(const EDSScreenGrabberImage* image, const QRect& rect, int quality,
                                    QByteArray* out)
{
    writeImageBlock(
        image, rect, out, 1, [quality](const QImage& view, QIODevice* device) { return saveJpeg(view, device, quality); },
        "Could not convert image to jpeg\n");
}

void EDSHybridCodec::writePngBlock(const EDSScreenGrabberImage* image, const QRect& rect, QByteArray* out)
{
    writeImageBlock(
        image, rect, out, 2, [](const QImage& view, QIODevice* device) { return view.save(device, "PNG"); },
        "Could not convert image to png\n");
}

// Queues the region in tiles of at most 300 x 300, so that refine can look at the clock between
// small pieces. A region 700 wide and 300 high gives three entries, 300, 300 and 100 wide.
void EDSHybridCodec::addPending(const QRegion& region)
{
    // Pixels already waiting are taken out first: no pixel waits twice, and its age starts again
    // with the new JPEG. Appending at the end keeps the list sorted from oldest to newest.
    removePending(region);
    const qint64 now = mvClock();
    for (const QRect& r : region) {
        const int rows = (r.height() + kPendingTile - 1) / kPendingTile;
        const int columns = (r.width() + kPendingTile - 1) / kPendingTile;
        for (int i = 0; i < rows; ++i)
            for (int j = 0; j < columns; ++j) {
                const int x = r.x() + j * kPendingTile, y = r.y() + i * kPendingTile;
                const QRect tile(x, y, std::min(kPendingTile, r.right() + 1 - x),
                                 std::min(kPendingTile, r.bottom() + 1 - y));
                mvPending.append({QRegion(tile), now});
            }
    }
}

void EDSHybridCodec::removePending(const QRegion& region)
{
    if (region.isEmpty())
        return;
    // An entry only partly covered keeps its age and the rest of its region, which may then
    // consist of several rectangles. erase returns the next entry, so the iterator moves on only
    // in the other branch.
    for (auto it = mvPending.begin(); it != mvPending.end();) {
        if (it->region.intersects(region))
            it->region -= region;
        if (it->region.isEmpty())
            it = mvPending.erase(it);
        else
            ++it;
    }
}

bool EDSHybridCodec::refineOldest(const EDSScreenGrabberImage* image)
{
    // The first entry is the oldest; if it is too young, so are all the others.
    if (mvPending.isEmpty() || mvClock() - mvPending.first().since < kRefineAfterMs)
        return false;
    const PendingEntry entry = mvPending.takeFirst();
    for (const QRect& r : entry.region) {
        writeJpegBlock(image, r, mvImageQuality, mvOutput);
        // Refined pixels count as JPEG area too and so weigh in the mode switch.
        mvJpegArea += areaOf(r);
    }
    return true;
}

// Sends waiting areas again at image quality until the time is used up or the oldest is too young.
// Time is checked between entries, so the last one can overrun the budget; a budget of 0 sends
// nothing. Call it between beginFrame and endFrame, as it appends to the current frame.
bool EDSHybridCodec::refine(int timeBudgetMs, const EDSScreenGrabberImage* image)
{
    // Without a picture nothing can be re-sent: the entries keep waiting.
    if (mvPending.isEmpty() || !image || !image->data())
        return false;
    const qint64 start = mvClock();
    bool refined = false;
    while (!mvPending.isEmpty() && mvClock() - start < timeBudgetMs) {
        if (!refineOldest(image))
            return refined;
        refined = true;
        const qint64 elapsed = mvClock() - start;
        if (elapsed >= timeBudgetMs) {
            LOL_DEBUG << "Stopping updating quality due to time: " << elapsed << " vs " << timeBudgetMs << ".";
            break;
        }
    }
    return refined;
}

void EDSHybridCodec::endFrame()
{
    // Compression covers the whole frame, header included, so nothing may be appended afterwards.
    if (isCompressionEnabled())
        *mvOutput = qCompress(*mvOutput);
    // Comes last because it needs the frame's final area counts; a new mode thus starts with the
    // next frame.
    switchMode();
}

// `total` and mvFrameArea must not be 0, which switchMode checks first. With 500000 of 1000000
// pixels coded, 400000 of them as JPEG, the sample is (0.8, 0.5).
void EDSHybridCodec::addSample(float total)
{
    mvSwitchStats.append(qMakePair(static_cast<float>(mvJpegArea) / total, total / static_cast<float>(mvFrameArea)));
}

// Phase 0 with mode 0 is hybrid coding, phase 1 with mode 1 is JPEG only, and phase 1 with mode 0
// is a single hybrid probe frame. Other pairs, such as PNG mode, are left as they are.
void EDSHybridCodec::switchMode()
{
    const float total = static_cast<float>(mvRleArea) + static_cast<float>(mvJpegArea) + static_cast<float>(mvPngArea);
    // C x W / n over the last n samples: C sums the coverage, W the coverage weighted by JPEG share.
    auto score = [this](int n) {
        float c = 0, w = 0;
        for (const auto& s : mvSwitchStats) {
            c += s.second;
            w += s.second * s.first;
        }
        return c * w / static_cast<float>(n);
    };
    if (mvPhase == 0 && mvMode == 0) {
        if (total <= 0 || mvFrameArea == 0)
            return;
        addSample(total);
        // The decision falls at the eleventh sample at the earliest, over the latest ten. Ten
        // samples of coverage 0.5 and JPEG share 0.4 give C = 5, W = 2 and 5 x 2 / 10 = 1.0, which
        // is above 0.8 and switches.
        if (mvSwitchStats.size() > 10) {
            mvSwitchStats.removeFirst();
            if (score(10) > 0.8f) {
                mvMode = mvPhase = 1;
                LOL_DEBUG << "Video encoding switches to JPEG mode.";
                mvSwitchStats.clear();
                mvPhaseStart = mvClock();
            }
        }
    } else if (mvPhase == 1 && mvMode == 1) {
        // In JPEG mode the share says nothing about the content, since every tile is sent as JPEG.
        // So from time to time one frame is coded in hybrid mode to measure it.
        if (mvPhaseStart < 0 || mvClock() - mvPhaseStart > kProbeAfterMs) {
            mvMode = 0;
            mvPhaseStart = mvClock();
        }
    } else if (mvPhase == 1 && mvMode == 0) {
        if (total <= 0 || mvFrameArea == 0)
            return; // the next frame probes again
        // The probe is over, so JPEG mode resumes unless the score below ends the phase.
        mvMode = 1;
        addSample(total);
        // Takes at least six probes, each more than 3 seconds after the last. Five samples of
        // coverage 0.5 and share 0.3 give 2.5 x 0.75 / 5 = 0.375, below 0.5, and hybrid mode
        // returns.
        if (mvSwitchStats.size() > 5) {
            mvSwitchStats.removeFirst();
            if (score(5) < 0.5f) {
                mvPhase = mvMode = 0;
                LOL_DEBUG << "Video encoding switches to hybrid mode.";
                mvSwitchStats.clear();
            }
        }
    }
}

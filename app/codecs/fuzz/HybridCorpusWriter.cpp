// Writes the seed corpus of the decoder's fuzz target: frames of the hybrid codec coded from
// ffmpeg's testsrc2 and from a few-colour page, in every mode (hybrid, JPEG, PNG, multi-threaded
// split, compressed, refinement). Each file is one flags byte (what HybridDecodeFuzzer reads:
// bit 0 compressed, bit 1 multi-threaded, bit 2 protected region) and the frame.
//   codecs_hybrid_corpus <folder>
#include "codecs/EDSHybridCodec.h"

#include <eds/EDSScreenGrabberImage.h>

#include "testsupport/Pictures.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QRegion>

#include <cstdio>
#include <cstring>

namespace {

constexpr int W = 160, H = 120;

struct Item {
    EDSScreenGrabberImage* p = new EDSScreenGrabberImage;
    Item() { p->mpRef(QString()); }
    ~Item() { p->mpUnRef(QString()); }
};

// A page of "text": dark glyph-like marks on a light background, a coloured title bar.
void paintPage(EDSScreenGrabberImage* image)
{
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            uint32_t c = 0xF0F0F0;
            if (y < 12)
                c = 0x3050A0;
            else if ((y % 10) < 7 && ((x * 7 + y / 10 * 13) % 11) < 6 && (x / 5 + y / 10) % 7)
                c = (x + y) % 5 ? 0x101010 : 0x606060;
            uint8_t* q = image->scanLine(y) + x * 4;
            q[0] = uint8_t(c);
            q[1] = uint8_t(c >> 8);
            q[2] = uint8_t(c >> 16);
            q[3] = 0xFF;
        }
}

bool save(const QString& folder, int index, uint8_t flags, const QByteArray& frame)
{
    QFile f(QStringLiteral("%1/frame-%2").arg(folder).arg(index, 2, 10, QLatin1Char('0')));
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(reinterpret_cast<const char*>(&flags), 1);
    f.write(frame);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const std::string source = testsupport::ffmpegTestFrames("testsrc2", W, H, "bgra", 1);
    if (source.size() != size_t(W) * H * 4) {
        std::fprintf(stderr, "ffmpeg could not make the picture\n");
        return 1;
    }
    Item picture, page;
    picture.p->mpSetProperties(W, H, QImage::Format_RGB32);
    std::memcpy(picture.p->data(), source.data(), source.size());
    page.p->mpSetProperties(W, H, QImage::Format_RGB32);
    paintPage(page.p);

    qint64 now = 0;
    int index = 0;
    bool ok = true;
    struct Run {
        int mode, blockSize;
        bool multi, compressed;
        const EDSScreenGrabberImage* image;
        QRegion region;
    };
    const Run runs[] = {
        {0, 32, false, false, page.p, QRegion(0, 0, W, H)},
        {0, 32, false, false, picture.p, QRegion(0, 0, W, H)},
        {0, 48, true, false, picture.p, QRegion(8, 8, 100, 60) + QRegion(40, 90, 120, 30)},
        {1, 96, true, false, picture.p, QRegion(0, 0, W, H)},
        {2, 64, false, false, page.p, QRegion(16, 16, 64, 40)},
        {0, 32, false, true, page.p, QRegion(0, 0, W, H)},
        {0, 255, false, false, page.p, QRegion(0, 0, W, H)},
    };
    for (const Run& run : runs) {
        EDSHybridCodec codec([&now] { return now; });
        codec.setModeAndBlockSize(run.mode, run.blockSize);
        codec.setMultiThreaded(run.multi);
        codec.setCompressionEnabled(run.compressed);
        codec.setTimestamp(uint32_t(1000 + index));
        QByteArray frame;
        codec.setOutputBuffer(&frame);
        codec.beginFrame(nullptr, W, H);
        codec.encodeRegion(index, run.image, run.region);
        codec.refine(10, run.image);
        codec.endFrame();
        const uint8_t flags = uint8_t((run.compressed ? 1 : 0) | (run.multi ? 2 : 0) | (index % 3 == 2 ? 4 : 0));
        ok = save(folder, index++, flags, frame) && ok;
        // The refinement of what was sent as JPEG, 600 ms later, in a header-only frame.
        now += 600;
        codec.beginFrame(nullptr, W, H);
        codec.refine(1000, run.image);
        codec.endFrame();
        if (frame.size() > (run.compressed ? 12 : 8))
            ok = save(folder, index++, uint8_t(run.compressed ? 1 : 0), frame) && ok;
        codec.setOutputBuffer(nullptr);
    }
    return ok ? 0 : 1;
}

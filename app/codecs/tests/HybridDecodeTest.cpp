// The decoder: painting, the protected region, sizes, and frames that are cut short, corrupted
// or hostile (also the fuzz target's seed corpus, decoded single- and multi-threaded).
#include "codecs/EDSFrameUpdateImage.h"
#include "codecs/EDSHybridCodec.h"
#include "codecs/RleBlockCoding.h"

#include "HybridTestSupport.h"
#include "testsupport/Process.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using hybridtest::Frame;

namespace {

// Must differ from every colour the sample paints, or a painted pixel would pass for an untouched
// one. The sample's flat colours are 0, 0x405060 and 0x80A0C0, and its gradient has blue 0x40, far
// from 0x99 even after JPEG loss.
constexpr uint32_t kStart = 0xFF336699; // the starting picture's colour
constexpr int W = 96, H = 64;

struct Decoded {
    QImage canvas;
    QRegion updated;
    std::string printed;
};

Decoded decode(const QByteArray& frame, bool multi, const QRegion& protectedRegion = QRegion(),
               bool compressed = false, QSize startSize = QSize(W, H))
{
    EDSHybridCodec codec;
    codec.setMultiThreaded(multi);
    codec.setCompressionEnabled(compressed);
    QImage start(startSize, QImage::Format_ARGB32);
    start.fill(kStart);
    EDSFrameUpdateImage picture;
    picture.mpFromQImage(start);
    Decoded d;
    // A marker region: a test can tell a decoder that reported an update from one that dropped the
    // frame and left this value alone.
    d.updated = QRegion(1, 1, 1, 1);
    testing::internal::CaptureStdout();
    codec.decode(&frame, &picture, &d.updated, protectedRegion);
    d.printed = testing::internal::GetCapturedStdout();
    // The deep copy keeps the pixels valid after the local picture is gone.
    d.canvas = picture.toQImage().copy();
    return d;
}

// Whether the canvas shows `source` inside rect (exactly, or within `tolerance` per channel),
// and whether it still shows the starting colour there.
bool shows(const QImage& canvas, const QImage& source, const QRect& rect, int tolerance = 0)
{
    // QRect's bottom() and right() are inclusive, hence <=: a rectangle 32 wide at 0 ends at 31.
    // The rectangle must lie inside both images.
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QRgb a = canvas.pixel(x, y), b = source.pixel(x, y);
            // Alpha is left out of the comparison.
            if (std::abs(qRed(a) - qRed(b)) > tolerance || std::abs(qGreen(a) - qGreen(b)) > tolerance ||
                std::abs(qBlue(a) - qBlue(b)) > tolerance)
                return false;
        }
    return true;
}

// One changed pixel is enough for false, so this also catches a block that was painted only in
// part.
bool untouched(const QImage& canvas, const QRect& rect)
{
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (canvas.pixel(x, y) != kStart)
                return false;
    return true;
}

// Eight bytes, big-endian: a 32-bit timestamp of 7, then width and height in 16 bits each. A width
// of 7680 is written as 1E 00. Sizes above 65535 would lose their upper bits.
QByteArray header(int w = W, int h = H)
{
    QByteArray b;
    b.append(char(0)).append(char(0)).append(char(0)).append(char(7));
    b.append(char(w >> 8)).append(char(w)).append(char(h >> 8)).append(char(h));
    return b;
}

// Three blocks: A run-length at (0, 0) 32 x 32, B JPEG at (32, 0) 32 x 32 (quality 95), C
// run-length at (64, 32) 32 x 32; offsets of each record in the frame.
struct Sample {
    Frame source{W, H};
    QByteArray frame;
    // A's record runs from a up to b, B's from b up to c, and C's from c to the end of the frame.
    // The corruption cases patch single fields relative to these offsets.
    int a = 0, b = 0, c = 0;
    const QRect ra{0, 0, 32, 32}, rb{32, 0, 32, 32}, rc{64, 32, 32, 32};
    Sample()
    {
        // B's columns hold a smooth gradient, which JPEG at quality 95 keeps within the tolerance
        // of 8 used below. The rest is 8-pixel squares in three colours, few enough for run-length
        // coding.
        source.paint([](int x, int y) {
            return x >= 32 && x < 64 ? uint32_t((x - 32) * 6) << 16 | uint32_t(y * 4) << 8 | 0x40
                                     : uint32_t((x / 8 + y / 8) % 3) * 0x405060;
        });
        frame = header();
        a = frame.size();
        EXPECT_TRUE(encodeRleBlock(source.p, ra, &frame));
        b = frame.size();
        EDSHybridCodec::writeJpegBlock(source.p, rb, 95, &frame);
        c = frame.size();
        EXPECT_TRUE(encodeRleBlock(source.p, rc, &frame));
    }
    QImage picture() const { return source.view(); }
};

} // namespace

TEST(HybridDecode, PaintsOutsideTheProtectedRegion)
{
    const Sample s;
    const QImage src = s.picture();
    for (bool multi : {false, true}) {
        SCOPED_TRACE(multi);
        const Decoded all = decode(s.frame, multi);
        EXPECT_TRUE(shows(all.canvas, src, s.ra));
        EXPECT_TRUE(shows(all.canvas, src, s.rb, 8));
        EXPECT_TRUE(shows(all.canvas, src, s.rc));
        // No record covers this area, so it must keep the starting colour.
        EXPECT_TRUE(untouched(all.canvas, QRect(0, 32, 64, 32)));
        EXPECT_EQ(all.updated, QRegion(0, 0, W, H)); // always the whole frame

        // The JPEG block wholly protected: not painted; overlapping: painted outside only.
        const Decoded covered = decode(s.frame, multi, QRegion(30, 0, 40, 40));
        // The region spans x 30 to 69 and y 0 to 39. That hides all of B, A's last two columns and
        // a corner of C, leaving A 30 columns and C the 26 x 24 pixels from (70, 40).
        EXPECT_TRUE(untouched(covered.canvas, QRect(30, 0, 40, 40)));
        EXPECT_TRUE(shows(covered.canvas, src, QRect(0, 0, 30, 32)));
        EXPECT_TRUE(shows(covered.canvas, src, QRect(70, 40, 26, 24)));
        const Decoded half = decode(s.frame, multi, QRegion(40, 8, 48, 40));
        EXPECT_TRUE(untouched(half.canvas, QRect(40, 8, 48, 40)));
        // With x 40 to 87 and y 8 to 47 protected, B keeps its left 8 columns and its top 8 rows,
        // and C its lower 16 rows.
        EXPECT_TRUE(shows(half.canvas, src, QRect(32, 0, 8, 32), 8));
        EXPECT_TRUE(shows(half.canvas, src, QRect(40, 0, 24, 8), 8));
        EXPECT_TRUE(shows(half.canvas, src, QRect(64, 48, 32, 16)));
    }
}

TEST(HybridDecode, HeaderSizesAndSkippedRecords)
{
    const Sample s;
    const QImage src = s.picture();
    // Header only: the starting picture stays, the whole frame counts as updated.
    const Decoded empty = decode(header(), false);
    EXPECT_TRUE(untouched(empty.canvas, QRect(0, 0, W, H)));
    EXPECT_EQ(empty.updated, QRegion(0, 0, W, H));
    // Another size: a black canvas of that size.
    const Decoded other = decode(header(40, 20), false);
    EXPECT_EQ(other.canvas.size(), QSize(40, 20));
    // The far corner shows that the new canvas is filled with opaque black to its last pixel.
    EXPECT_EQ(other.canvas.pixel(39, 19), 0xFF000000u);
    // More pixels than an 8K screen holds: the frame is dropped before any canvas is made.
    for (const QSize& size : {QSize(7680, 4321), QSize(6168, 6168), QSize(65535, 65535)}) {
        // The limit is on the area: 7680 x 4321 is one row over 33177600 pixels, and 6168 x 6168
        // gives 38044224 although its width is below 7680. 65535 x 65535 does not fit a signed
        // 32-bit int, so a product computed in one would not show as too large.
        SCOPED_TRACE(size.width());
        const Decoded huge = decode(header(size.width(), size.height()) + QByteArray(64, char(0x18)), false);
        EXPECT_EQ(huge.canvas.size(), QSize(W, H));
        EXPECT_TRUE(untouched(huge.canvas, QRect(0, 0, W, H)));
    }

    // An unknown type byte is skipped by itself; a JPEG record of length 0 paints nothing.
    const QByteArray rleA = s.frame.mid(s.a, s.b - s.a);
    // The second prefix is a whole JPEG record of 9 bytes: type 1, length 0, x 32, y 0. A follows
    // directly, so it only decodes if the reader moved on by exactly 1 or 9 bytes.
    for (const QByteArray& prefix : {QByteArray(1, 7), QByteArray::fromHex("010000000000200000")}) {
        const Decoded d = decode(header() + prefix + rleA, false);
        EXPECT_TRUE(shows(d.canvas, src, s.ra));
        EXPECT_TRUE(untouched(d.canvas, QRect(32, 0, 64, 64)));
    }
}

TEST(HybridDecode, CutShortOrCorruptedFrames)
{
    const Sample s;
    const QImage src = s.picture();
    // Overwrites bytes in a copy without changing its length, so the offsets of the records behind
    // the patch stay right.
    auto patched = [&](int at, const QByteArray& bytes) {
        QByteArray f = s.frame;
        f.replace(at, bytes.size(), bytes);
        return f;
    };
    // Gives two big-endian bytes, for example 70 as 00 46. The value must lie in 0 to 65535, as
    // padding does not shorten a longer number.
    auto be16 = [](int v) { return QByteArray::fromHex(QByteArray::number(v, 16).rightJustified(4, '0')); };
    // A's record: type, x, y, w, h, colour count, colours, span count, spans.
    const int aColours = uint8_t(s.frame[s.a + 9]);
    // Type, four 16-bit fields and the colour count take 10 bytes, then 4 per colour. With A's
    // three colours the span count sits at s.a + 22.
    const int aSpans = s.a + 10 + 4 * aColours;
    const int aSpanCount = int(hybridtest::be(s.frame, aSpans, 2));
    struct Case {
        const char* name;
        QByteArray frame;
        // Whether each block is still expected to show. Damage that ends A's decoding early, such
        // as a bad colour index, takes B and C with it. A block placed off the canvas, or a B
        // whose picture cannot be read, costs just that block, since the next record can still be
        // found. A cut loses the block it falls in and those behind it.
        bool a, b, c;
    } cases[] = {
        {"cut inside C", s.frame.left(s.frame.size() - 3), true, true, false},
        {"cut inside B's picture", s.frame.left(s.c - 10), true, false, false},
        {"cut inside B's length", s.frame.left(s.b + 3), true, false, false},
        {"cut inside A's colours", s.frame.left(s.a + 12), false, false, false},
        {"colour index outside A's table", patched(aSpans + 2, QByteArray(1, char(aColours))), false, false, false},
        {"A's span count beyond the data", patched(aSpans, be16(aSpanCount + 40)), false, false, false},
        {"A's last run past its last pixel", patched(aSpans + 2 * aSpanCount + 1, QByteArray(1, char(255))), true,
         true, true},
        {"A outside the canvas", patched(s.a + 1, be16(65500)), false, true, true},
        {"A reaching past the right edge", patched(s.a + 1, be16(70)), false, true, true},
        {"B outside the canvas", patched(s.b + 5, be16(80)), true, false, true},
        {"B's picture is not a JPEG", patched(s.b + 9, QByteArray(40, 'x')), true, false, true},
        {"B announced as PNG", patched(s.b, QByteArray(1, 2)), true, false, true},
        {"header cut short", header().left(5), false, false, false},
    };
    for (const Case& c : cases)
        for (bool multi : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (multi ? " (multi-threaded)" : ""));
            const Decoded d = decode(c.frame, multi);
            EXPECT_EQ(shows(d.canvas, src, s.ra), c.a);
            EXPECT_EQ(shows(d.canvas, src, s.rb, 8), c.b);
            EXPECT_EQ(shows(d.canvas, src, s.rc), c.c);
            // A block that fails must leave its area in the starting colour, not partly painted. A
            // is not held to this.
            EXPECT_TRUE(c.b || untouched(d.canvas, s.rb));
            EXPECT_TRUE(c.c || untouched(d.canvas, s.rc));
        }

    // Compressed frames: a declared length over 64 MiB, or data that does not uncompress, drop
    // the frame with its message.
    QByteArray huge = qCompress(s.frame);
    // qCompress puts the uncompressed length in front as four big-endian bytes. 0x04000001 is
    // 67108865, one byte over 64 MiB, while the data behind it stays valid, so the declared length
    // alone is at fault.
    huge[0] = char(0x04);
    huge[1] = char(0x00);
    huge[2] = char(0x00);
    huge[3] = char(0x01);
    // The second input declares 16 bytes but holds no zlib stream, and the third is shorter than
    // the length field itself.
    for (const QByteArray& bad : {huge, QByteArray::fromHex("0000001000112233"), QByteArray("ab")}) {
        const Decoded d = decode(bad, false, QRegion(), true);
        EXPECT_EQ(d.printed, "Could not uncompress data block\n");
        EXPECT_TRUE(untouched(d.canvas, QRect(0, 0, W, H)));
        EXPECT_EQ(d.updated, QRegion(1, 1, 1, 1)); // untouched too
    }
    // C is the last record, so its pixels show that the frame was uncompressed and read to the
    // end.
    EXPECT_TRUE(shows(decode(qCompress(s.frame), true, QRegion(), true).canvas, src, s.rc));
}

TEST(HybridDecode, SeedCorpusDecodesAlikeAndSurvivesCuts)
{
    const QDir dir(QString::fromStdString(testsupport::sourceDir()) + QStringLiteral("/app/codecs/fuzz/corpus"));
    const QStringList files = dir.entryList(QDir::Files, QDir::Name);
    // Without this an empty directory would pass with nothing decoded.
    ASSERT_FALSE(files.isEmpty()) << dir.path().toStdString();
    for (const QString& name : files) {
        SCOPED_TRACE(name.toStdString());
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray input = f.readAll();
        // The first byte of a corpus file holds flags and the rest is the frame. Bit 1 marks it as
        // compressed and bit 4 sets a protected region, so 5 means both.
        const uint8_t flags = uint8_t(input[0]);
        const QByteArray frame = input.mid(1);
        const bool compressed = flags & 1;
        const QRegion prot = flags & 4 ? QRegion(8, 8, 40, 24) : QRegion();
        const QSize size(160, 120);
        const Decoded one = decode(frame, false, prot, compressed, size);
        const Decoded two = decode(frame, true, prot, compressed, size);
        EXPECT_TRUE(one.canvas == two.canvas);
        EXPECT_TRUE(one.printed.empty());
        // Every cut of the uncompressed stream paints the same in both ways.
        const QByteArray plain = compressed ? qUncompress(frame) : frame;
        // Limits the number of cuts for large files: 1000 bytes give a step of 10 and 100 cuts,
        // while anything below 194 bytes is cut at every length. The first cut is the empty frame;
        // the full length was decoded above.
        const int step = std::max(1, plain.size() / 97);
        for (int cut = 0; cut < plain.size(); cut += step) {
            const QByteArray part = plain.left(cut);
            // The cuts are made after uncompressing and decoded as plain frames. Cutting the
            // compressed bytes would mostly test the uncompress failure instead of the record
            // reader.
            EXPECT_TRUE(decode(part, false, prot, false, size).canvas == decode(part, true, prot, false, size).canvas)
                << "cut at " << cut;
        }
    }
}

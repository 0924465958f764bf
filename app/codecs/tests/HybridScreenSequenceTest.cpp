// Frames grabbed under Xvfb (an xterm full of text, then a window showing testsrc2, then that
// window moved, then left alone for refinement) coded as the server's encoding stage calls the
// codec, read back by the independent python reader (hybrid_reader.py) and by our decoder.
#include "codecs/EDSFrameUpdateImage.h"
#include "codecs/EDSHybridCodec.h"

#include "HybridScreenScene.h"

#include <eds/EDSImageHelpers.h>

#include "testsupport/Process.h"
#include "testsupport/TempDir.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using hybridtest::Frame;

namespace {

constexpr int W = 1920, H = 1080;

// RGB bytes of a grabbed frame (RGB32) inside rect, and of a python canvas (RGB rows).
struct Pixels {
    const uint8_t* data;
    int stride, bpp; // bpp 4: B, G, R, x; bpp 3: R, G, B
    void rgb(int x, int y, int out[3]) const
    {
        const uint8_t* p = data + size_t(y) * stride + size_t(x) * bpp;
        if (bpp == 4) {
            out[0] = p[2], out[1] = p[1], out[2] = p[0];
        } else {
            out[0] = p[0], out[1] = p[1], out[2] = p[2];
        }
    }
};

// Largest difference per channel and the luma (BT.601) error over rectangles. JPEG's quality
// governs luma; with 4:2:0 chroma the colour edges of testsrc2 stay below 30 dB in RGB at any
// quality, so the picture's fidelity is judged on luma.
struct Compare {
    double squared = 0;
    long samples = 0;
    int largest = 0;
    double psnr() const { return squared == 0 ? 99 : 10 * std::log10(255.0 * 255.0 * samples / squared); }
};

double luma(const int rgb[3])
{
    return 0.299 * rgb[0] + 0.587 * rgb[1] + 0.114 * rgb[2];
}

Compare compare(const Pixels& a, const Pixels& b, const QRect& r, Compare c = Compare())
{
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            int p[3], q[3];
            a.rgb(x, y, p);
            b.rgb(x, y, q);
            for (int i = 0; i < 3; ++i)
                c.largest = std::max(c.largest, std::abs(p[i] - q[i]));
            const double d = luma(p) - luma(q);
            c.squared += d * d;
            ++c.samples;
        }
    return c;
}

} // namespace

TEST(HybridScreenSequence, PythonReaderAndDecoderRebuildEveryCanvas)
{
    if (testsupport::findProgram("python3").empty() || !QFile::exists(QStringLiteral("/usr/bin/python3")))
        GTEST_SKIP() << "/usr/bin/python3 is not installed";
    hybridtest::ScreenScene scene;
    const std::string missing = scene.record();
    if (missing.find("not installed") != std::string::npos || missing == "Xvfb did not start")
        GTEST_SKIP() << missing;
    ASSERT_EQ(missing, "");
    const auto& frames = scene.frames;
    testsupport::TempDir tmp;
    // Coded twice: multi-threaded, and single-threaded with compression.
    for (bool compressed : {false, true}) {
        SCOPED_TRACE(compressed ? "single-threaded, compressed" : "multi-threaded");
        qint64 now = 0;
        EDSHybridCodec codec([&now] { return now; });
        codec.setMultiThreaded(!compressed);
        codec.setCompressionEnabled(compressed);
        codec.setModeAndBlockSize(0, 96);
        QStringList files;
        std::vector<QByteArray> coded;
        for (size_t i = 0; i < frames.size(); ++i) {
            const EDSScreenGrabberImage* image = frames[i]->p;
            const QRegion region = i == 0 ? QRegion(0, 0, W, H)
                                          : findChangedBlocks(32, frames[i - 1]->p->data(), image->data(), W, H, 4);
            now += i == 3 ? 600 : 40; // the frames after the move are left alone
            QByteArray out;
            codec.setTimestamp(uint32_t(now));
            codec.setOutputBuffer(&out);
            codec.beginFrame(nullptr, W, H);
            if (!region.isEmpty())
                codec.encodeRegion(int(i), image, region);
            codec.refine(1000, image);
            codec.endFrame();
            codec.setOutputBuffer(nullptr);
            EXPECT_EQ(codec.mode(), 0);
            const QString name = QString::fromStdString(tmp.file("frame-" + std::to_string(i)));
            testsupport::writeFile(name.toStdString(), out.toStdString());
            files << name;
            coded.push_back(out);
        }
        QStringList args{QString::fromStdString(testsupport::sourceDir() + "/app/codecs/tests/hybrid_reader.py"),
                         QStringLiteral("--out"), QString::fromStdString(tmp.path())};
        if (compressed)
            args << QStringLiteral("--compressed");
        std::vector<std::string> argv;
        for (const QString& a : args + files)
            argv.push_back(a.toStdString());
        const auto reader = testsupport::runProcess("/usr/bin/python3", argv, std::string(), 120000);
        ASSERT_EQ(reader.exitCode, 0) << reader.error;

        EDSHybridCodec decoder;
        decoder.setMultiThreaded(!compressed);
        decoder.setCompressionEnabled(compressed);
        EDSFrameUpdateImage picture;
        double firstPassPsnr = 0;
        QRegion firstPassJpeg;
        for (size_t i = 0; i < frames.size(); ++i) {
            SCOPED_TRACE("frame " + std::to_string(i));
            const std::string canvas = testsupport::readFile(tmp.file("canvas-" + std::to_string(i) + ".rgb"));
            ASSERT_EQ(canvas.size(), size_t(W) * H * 3);
            const QJsonArray blocks =
                QJsonDocument::fromJson(QByteArray::fromStdString(testsupport::readFile(
                                            tmp.file("blocks-" + std::to_string(i) + ".json"))))
                    .array();
            const Pixels python{reinterpret_cast<const uint8_t*>(canvas.data()), W * 3, 3};
            const Pixels source{frames[i]->p->data(), W * 4, 4};
            decoder.decode(&coded[i], &picture, nullptr, QRegion());
            const QImage ours = picture.toQImage();
            const Pixels decoded{ours.constBits(), int(ours.bytesPerLine()), 4};

            Compare jpeg;
            QRegion jpegRegion;
            for (const QJsonValue& v : blocks) {
                const QJsonArray b = v.toArray();
                const QRect r(b[1].toInt(), b[2].toInt(), b[3].toInt(), b[4].toInt());
                if (b[0].toInt() == 0) {
                    EXPECT_EQ(compare(python, source, r).largest, 0) << "run-length block at " << r.x() << "," << r.y();
                    EXPECT_EQ(compare(python, decoded, r).largest, 0);
                } else {
                    ASSERT_EQ(b[0].toInt(), 1);
                    jpeg = compare(python, source, r, jpeg);
                    jpegRegion += r;
                }
            }
            EXPECT_LE(compare(python, decoded, QRect(0, 0, W, H)).largest, 2);
            if (i == 2) { // the moved window, first sent at quality 50
                ASSERT_FALSE(jpegRegion.isEmpty());
                firstPassPsnr = jpeg.psnr();
                firstPassJpeg = jpegRegion;
                EXPECT_GE(firstPassPsnr, 30.0);
            }
            if (i == 1) {
                EXPECT_GE(jpeg.psnr(), 30.0);
            }
            if (i == 3) { // refined at quality 75: the same areas, now closer to the source
                EXPECT_TRUE(firstPassJpeg.subtracted(jpegRegion).isEmpty());
                Compare refined;
                for (const QRect& r : firstPassJpeg)
                    refined = compare(python, source, r, refined);
                EXPECT_GT(refined.psnr(), firstPassPsnr + 1.0);
            }
            if (i == 4) {
                EXPECT_TRUE(blocks.isEmpty());
            }
        }
    }
}

/*
 * Runs EDSH264Codec on the system's real libx264 and checks the bytes it puts in the output
 * buffer: a 16-byte header, then the H.264 payload. The tests also pin down when requested changes
 * take effect and who owns the output buffer. Their shared fixture skips them where the library
 * cannot be loaded.
 */
#include "codecs/EDSH264Codec.h"
#include "codecs/H264VideoEncoder.h"

#include "CodecTestSupport.h"
#include "testsupport/Pictures.h"

#include <eds/EDSScreenGrabberImage.h>

#include <QDataStream>

#include <gtest/gtest.h>

#include <cstring>

namespace {

std::shared_ptr<const X264Library> system264()
{
    // Loaded once for the whole program; a failed load stays null, which the fixture's SetUp turns
    // into a skip.
    static std::shared_ptr<const X264Library> lib = X264Library::load("libx264.so.164");
    return lib;
}

struct Image {
    EDSScreenGrabberImage* p = new EDSScreenGrabberImage;
    Image() { p->mpRef(QString()); }
    // The image is given up through its reference count, not deleted directly.
    ~Image() { p->mpUnRef(QString()); }
    void fill(const std::string& bgra, int w, int h)
    {
        p->mpSetProperties(w, h, QImage::Format_RGB32);
        // One copy for the whole picture: `bgra` must hold packed rows and no more than the w * h
        // * 4 bytes of the image.
        std::memcpy(p->data(), bgra.data(), bgra.size());
    }
};

struct Frame {
    uint32_t timestamp = 0;
    uint16_t width = 0, height = 0;
    qint64 length = -1;
    std::string payload;
};

Frame parse(const QByteArray& bytes)
{
    Frame f;
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_4_0);
    in >> f.timestamp >> f.width >> f.height >> f.length;
    // The header is big-endian, QDataStream's default, and takes 4 + 2 + 2 + 8 = 16 bytes.
    f.payload = bytes.mid(16).toStdString();
    return f;
}

class Codec : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A skip in SetUp also keeps the test body from running, so the bodies need not check for
        // null.
        if (!system264())
            GTEST_SKIP() << "libx264.so.164 is not installed";
    }
};

} // namespace

TEST_F(Codec, FramesCarryHeaderAndExtendedDesktopStream)
{
    const int w = 320, h = 192;
    const std::string frames = testsupport::ffmpegTestFrames("testsrc2", w, h, "bgra", 5);
    EDSH264Codec codec(system264());
    Image image;
    std::string stream;
    for (int i = 0; i < 5; ++i) {
        // One picture is 320 * 192 * 4 = 245760 bytes, so picture 2 starts at byte 491520.
        image.fill(frames.substr(static_cast<size_t>(i) * w * h * 4, static_cast<size_t>(w) * h * 4), w, h);
        QByteArray item;
        codec.setTimestamp(1000u + i);
        EXPECT_FALSE(codec.setOutputBuffer(&item));
        codec.beginFrame(image.p, w, h);
        codec.endFrame();
        const Frame f = parse(item);
        EXPECT_EQ(f.timestamp, 1000u + i);
        EXPECT_EQ(f.width, w);
        EXPECT_EQ(f.height, h);
        ASSERT_GT(f.length, 0);
        ASSERT_EQ(static_cast<size_t>(f.length), f.payload.size());
        stream += f.payload;
    }
    // The buffers were locals of the loop, so the codec must let go of the last one's address.
    codec.setOutputBuffer(nullptr);
    const ProbeResult probe = probeH264(stream);
    ASSERT_EQ(probe.types.size(), 5u);
    EXPECT_EQ(probe.width, w);
    EXPECT_EQ(probe.types[0], "I");
    const std::string sei = x264Settings(stream);
    // vbv_maxrate=10000 is the bitrate in force when none was requested, the same value the next
    // test reads from a new codec.
    for (const char* option : {"keyint=250", "crf_max=0.0", "intra_refresh=1", "vbv_maxrate=10000"})
        EXPECT_NE(sei.find(option), std::string::npos) << option << " in " << sei;
}

TEST_F(Codec, RequestsApplyAtTheNextFrame)
{
    EDSH264Codec codec(system264());
    Image image;
    image.fill(std::string(64 * 32 * 4, '\x22'), 64, 32);
    codec.setBitrate(1.0f);
    codec.setBitrate(2.5f); // only the last one counts
    // Setting a bitrate only stores a request. The encoder still reports its starting value until
    // beginFrame applies 2.5 as 2500.
    EXPECT_EQ(codec.encoder()->bitrate(), 10000);
    codec.beginFrame(image.p, 64, 32);
    EXPECT_EQ(codec.encoder()->bitrate(), 2500);
    x264_param_t p;
    ASSERT_TRUE(codec.encoder()->currentParameters(&p));
    EXPECT_EQ(p.rc.i_vbv_max_bitrate, 2500);

    codec.beginFrame(image.p, 64, 32);
    // The settings text is used as the sign of a restarted stream: absent while the encoder
    // carries on, present again after the reset.
    EXPECT_EQ(parse(*codec.outputBuffer()).payload.find("x264 - core"), std::string::npos); // a P frame
    codec.requestReset();
    codec.beginFrame(image.p, 64, 32);
    EXPECT_NE(parse(*codec.outputBuffer()).payload.find("x264 - core"), std::string::npos); // key frame again

    EXPECT_EQ(codec.encoderFlags(), 0);
    codec.setEncoderFlags(0x0101);
    EXPECT_EQ(codec.encoderFlags(), 0x0101);
}

TEST_F(Codec, EmptyFrameIsSixteenBytesAndBuffersAreNotStolen)
{
    // On the heap so that the codec can be destroyed before the buffer it was lent.
    auto* codec = new EDSH264Codec(system264());
    Image image;
    image.fill(std::string(33 * 2 * 4, '\x22'), 33, 2); // x264 cannot open an odd width
    QByteArray* external = new QByteArray("old");
    EXPECT_FALSE(codec->setOutputBuffer(external));
    codec->setTimestamp(0x01020304);
    codec->beginFrame(image.p, 33, 2);
    // A frame that fails to encode still gets its whole header in place of the old contents: the
    // timestamp, 0x21 = 33 wide, 2 high and a length of 0.
    EXPECT_EQ(external->toHex(), QByteArray("01020304" "0021" "0002" "0000000000000000"));
    EXPECT_EQ(codec->encodedLength(), 0);
    // The result is false for a caller's buffer and true for null, after which the codec writes to
    // a different buffer.
    EXPECT_TRUE(codec->setOutputBuffer(nullptr));
    EXPECT_NE(codec->outputBuffer(), external);
    delete codec;
    EXPECT_EQ(external->size(), 16); // still ours, never deleted by the codec
    delete external;
    EXPECT_EQ(EDSCodec::createCodec(QStringLiteral("hybrid")), nullptr);
}

// The content-view receiver: its start rule, the ring of decoded pictures, what it refuses to
// decode, and pictures arriving over a real data-plane connection from a loopback peer.
#include "DataPlanePeer.h"
#include "LogCapture.h"

#include "upserver/pipeline/UPContentViewHandler.h"

#include <unifiedprotocoldataplane/FrameHeader.h>

#include <QBuffer>
#include <QImage>
#include <QSignalSpy>

#include <gtest/gtest.h>

using pipelinetest::DataPlanePeer;
using pipelinetest::LoopbackConnectionClient;
using pipelinetest::waitUntil;
using upserver::UPContentViewHandler;

namespace {

QByteArray encode(const QImage& image, const char* format, int quality = -1)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, quality);
    return bytes;
}

QImage solid(int width, int height, QRgb colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// A whole 1 x 1 GIF picture.
const char kGif[] = "GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00\x21\xf9\x04\x01\x00\x00\x00\x00"
                    "\x2c\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00\x3b";

void decode(UPContentViewHandler& handler, const QByteArray& bytes)
{
    handler.decodeContentView(reinterpret_cast<const uint8_t*>(bytes.constData()), uint32_t(bytes.size()));
}

// Refuses to connect anywhere (the receiver then retries every second).
struct NoConnections : EDSConnectionClient {
    EDSAbstractConnection* mpAddConnection(QString, QString) override { return nullptr; }
};

} // namespace

TEST(ContentViewHandler, StartsOnlyWithAddressAndBothKeys)
{
    LogCapture::instance().clear();
    NoConnections client;
    struct Case {
        const char *address, *encryption, *authentication;
    };
    for (const Case& c : {Case{"", "e", "a"}, Case{"S/1/1/localview", "", "a"}, Case{"S/1/1/localview", "e", ""}}) {
        UPContentViewHandler handler(&client, "127.0.0.1");
        handler.setAddress(c.address);
        handler.setKeys(c.encryption, c.authentication);
        EXPECT_FALSE(handler.startIfReady());
        EXPECT_FALSE(handler.isRunning());
    }
    UPContentViewHandler handler(&client, "127.0.0.1");
    handler.setAddress("S/1/1/localview");
    handler.setKeys("e", "a");
    EXPECT_TRUE(handler.startIfReady());
    EXPECT_TRUE(handler.isRunning());
    EXPECT_TRUE(handler.startIfReady()) << "a second start while running answers at once";
    EXPECT_EQ(LogCapture::instance().count("[upserver::UPContentViewHandler::startIfReady] Already running"), 1);
}

// Eleven pictures: the eleventh takes the first slot of the ring of ten.
TEST(ContentViewHandler, RingOfTenPictures)
{
    UPContentViewHandler handler(nullptr, "127.0.0.1");
    QSignalSpy received(&handler, &UPContentViewHandler::contentViewReceived);
    for (int i = 0; i < 11; ++i)
        decode(handler, encode(solid(32, 18, qRgb(20 * i, 0, 0)), "PNG"));
    ASSERT_EQ(received.size(), 11);
    EXPECT_EQ(handler.nextImage(), 1);
    EXPECT_EQ(handler.ringImage(0).pixel(0, 0), qRgb(200, 0, 0));
    EXPECT_EQ(handler.ringImage(1).pixel(0, 0), qRgb(20, 0, 0));
    EXPECT_EQ(received.at(10).at(0).value<QImage>().pixel(5, 5), qRgb(200, 0, 0));
}

// Only JPEG and PNG of at most 8192 x 8192 pixels are decoded; the rest emits nothing and is
// logged once per connection.
TEST(ContentViewHandler, DropsWhatItMustNotDecode)
{
    LogCapture::instance().clear();
    UPContentViewHandler handler(nullptr, "127.0.0.1");
    QSignalSpy received(&handler, &UPContentViewHandler::contentViewReceived);
    QImage huge(9000, 9000, QImage::Format_Mono);
    huge.fill(0);
    const QByteArray jpegHead = encode(solid(64, 36, qRgb(0, 0, 255)), "JPEG").left(200);
    struct Refused {
        const char* name;
        QByteArray bytes;
        const char* reason;
    };
    const std::vector<Refused> refused = {
        {"header only", QByteArray(), "0 bytes that are neither JPEG nor PNG"},
        {"text", QByteArray("not a picture at all"), "20 bytes that are neither JPEG nor PNG"},
        {"gif", QByteArray(kGif, sizeof kGif - 1), "that are neither JPEG nor PNG"},
        {"bmp", encode(solid(16, 16, qRgb(1, 2, 3)), "BMP"), "that are neither JPEG nor PNG"},
        {"png of 9000 x 9000", encode(huge, "PNG"), "png picture of 9000x9000 pixels"},
        {"cut jpeg", jpegHead, "Picture dropped: jpeg picture"},
    };
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.name);
        handler.onConnectionUp(); // each drop logged afresh
        LogCapture::instance().clear();
        decode(handler, r.bytes);
        EXPECT_EQ(LogCapture::instance().count(r.reason), 1);
    }
    EXPECT_EQ(received.size(), 0);
    EXPECT_EQ(handler.nextImage(), 0);
    // Within one connection only the first drop is logged.
    LogCapture::instance().clear();
    decode(handler, QByteArray("again"));
    decode(handler, QByteArray("and again"));
    EXPECT_EQ(LogCapture::instance().count("[upserver::UPContentViewHandler::decodeContentView] Picture dropped"), 0);
    handler.onConnectionUp();
    decode(handler, QByteArray("again"));
    decode(handler, QByteArray("and again"));
    EXPECT_EQ(LogCapture::instance().count("[upserver::UPContentViewHandler::decodeContentView] Picture dropped"), 1);

    decode(handler, encode(solid(64, 36, qRgb(0, 0, 255)), "JPEG", 95));
    ASSERT_EQ(received.size(), 1);
    const QImage picture = received.at(0).at(0).value<QImage>();
    EXPECT_EQ(picture.size(), QSize(64, 36));
    EXPECT_LE(qAbs(qBlue(picture.pixel(30, 20)) - 255), 2);
}

// Pictures sent by the Base Unit on "<session>/1/1/localview" arrive decoded on the receiver's
// thread and reach a receiver in this thread queued.
TEST(ContentViewHandler, PicturesOverTheDataPlane)
{
    DataPlanePeer peer;
    LoopbackConnectionClient client(peer.port());
    UPContentViewHandler handler(&client, "127.0.0.1");
    std::vector<QImage> pictures;
    QObject::connect(&handler, &UPContentViewHandler::contentViewReceived, [&](QImage image) { pictures.push_back(image); });
    handler.setAddress("S9/1/1/localview");
    handler.setKeys(QString::fromStdString(peer.encryptionKey), QString::fromStdString(peer.authenticationKey));
    ASSERT_TRUE(handler.startIfReady());
    ASSERT_TRUE(waitUntil([&] { return peer.connected == 1; }, 10000));
    EXPECT_EQ(peer.descriptors, (std::vector<QString>{"S9/1/1/localview"}));
    EXPECT_EQ(client.requests.at(0).second, "127.0.0.1:6545");
    uint32_t number = 0;
    for (const QByteArray& bytes : {encode(solid(64, 36, qRgb(9, 99, 199)), "PNG"), QByteArray("xx"),
                                    encode(solid(80, 45, qRgb(250, 0, 0)), "PNG")}) {
        unifiedprotocoldataplane::FrameHeader header;
        header.word1 = 1;
        header.word2 = 1;
        header.value2 = ++number;
        header.dataLength = uint32_t(bytes.size());
        ASSERT_TRUE(peer.stream->sendFrame(header, reinterpret_cast<const uint8_t*>(bytes.constData()),
                                           uint32_t(bytes.size())));
    }
    ASSERT_TRUE(waitUntil([&] { return pictures.size() == 2; }, 10000));
    EXPECT_EQ(pictures[0].pixel(3, 3), qRgb(9, 99, 199));
    EXPECT_EQ(pictures[1].size(), QSize(80, 45));
}

// The content view as the user interface gets it: the adapter over the session's control, the image
// provider that QML reads and the picture-rate logger.
#include "connection/network/ContentViewControlAdapter.h"
#include "connection/network/SessionLink.h"
#include "content_source/picker/ContentViewImageProvider.h"
#include "content_source/picker/ContentViewLogger.h"
#include "upserver/ContentViewControl.h"

#include "testsupport/EventLoop.h"
#include "testsupport/LogCapture.h"

#include <gtest/gtest.h>

#include <QImage>

#include <thread>

using testsupport::LogCapture;

namespace {

// The session's control as the adapter sees it.
class FakeControl : public upserver::ContentViewControl {
public:
    bool isContentViewAvailable() override { return available; }
    bool isContentViewStarted() override { return started; }
    void startContentView() override { started = true; }
    void stopContentView() override { started = false; }
    bool available = true;
    bool started = false;
};

QImage picture(QRgb colour)
{
    QImage image(64, 36, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

} // namespace

// Signals before any callback are dropped; callbacks get what the session sends; an emptied callback
// makes a later signal do nothing; once the link is cut the operations do nothing.
TEST(ContentViewAdapter, CallbacksAndTheLink)
{
    FakeControl control;
    auto link = std::make_shared<SessionLink>();
    client::ContentViewControlAdapter adapter(link, &control);
    emit control.contentViewReceived(picture(qRgb(1, 2, 3)));
    emit control.contentViewStopped("early");

    QStringList seen;
    adapter.setOnStopped([&](QString reason) { seen << "stopped " + reason; });
    adapter.setOnMaximumAmountReached([&](QString reason) { seen << "maximum " + reason; });
    adapter.setOnDescriptionChanged(
        [&](uint32_t h, uint32_t v, uint32_t rate) { seen << QString("description %1 %2 %3").arg(h).arg(v).arg(rate); });
    EXPECT_TRUE(adapter.isContentViewSupported());
    control.available = false;
    EXPECT_FALSE(adapter.isContentViewSupported());
    adapter.startContentView();
    EXPECT_TRUE(adapter.isContentViewStarted());
    emit control.actualContentViewDescriptionChanged(1920, 1080, 30);
    emit control.maximumAmountReached("full");
    emit control.contentViewStopped("BaseUnit");
    adapter.setOnStopped({});
    emit control.contentViewStopped("after clearing");
    EXPECT_EQ(seen, (QStringList{"description 1920 1080 30", "maximum full", "stopped BaseUnit"}));

    link->cut();
    adapter.stopContentView();
    EXPECT_TRUE(control.started);
    EXPECT_FALSE(adapter.isContentViewStarted());
}

// Pictures from the session's thread reach the provider as the user interface wires it; the
// provider answers a null picture before the first one.
TEST(ContentViewAdapter, PicturesFromAnotherThreadReachTheImageProvider)
{
    FakeControl control;
    auto link = std::make_shared<SessionLink>();
    client::ContentViewControlAdapter adapter(link, &control);
    client::ContentViewImageProvider provider;
    QSize size;
    EXPECT_TRUE(provider.requestImage("frame", &size, QSize()).isNull());
    adapter.setOnFrameReceived([&provider](QImage image) { provider.setImage(image); });
    std::thread session([&control] {
        for (int i = 1; i <= 3; ++i)
            emit control.contentViewReceived(picture(qRgb(10 * i, 0, 0)));
    });
    session.join();
    ASSERT_TRUE(testsupport::spinUntil(
        [&] {
            const QImage shown = provider.requestImage("frame", &size, QSize());
            return !shown.isNull() && shown.pixel(0, 0) == qRgb(30, 0, 0);
        },
        5000));
    // Replacing the callback while pictures arrive on another thread never runs an emptied one.
    std::thread more([&control] {
        for (int i = 0; i < 200; ++i)
            emit control.contentViewReceived(picture(qRgb(0, 50, 0)));
    });
    for (int i = 0; i < 200; ++i) {
        adapter.setOnFrameReceived(i % 2 ? client::ContentView::FrameCallback() : [&provider](QImage image) { provider.setImage(image); });
        QCoreApplication::processEvents();
    }
    more.join();
    QCoreApplication::processEvents();
}

// One picture every 33 ms from the start: the first rate line comes with the first picture at least
// 5000 ms after the start and tells about 30 pictures a second; the null logger says nothing.
TEST(ContentViewLogger, FirstDelayAndPictureRate)
{
    LogCapture::instance().clear();
    int64_t now = 1000;
    client::ContentViewImageProvider provider;
    provider.setImage(picture(qRgb(1, 1, 1))); // null logger: stored, nothing logged
    provider.setLogger(std::make_unique<client::ContentViewLogger>([&now] { return now; }));
    provider.restartLogging();
    int framesAtFirstLine = 0;
    for (int frame = 1; frame <= 400; ++frame) {
        now += 33;
        provider.setImage(picture(qRgb(2, 2, 2)));
        if (!framesAtFirstLine && LogCapture::instance().count("[ContentViewLogger::contentViewFPSLogging] FPS: "))
            framesAtFirstLine = frame;
    }
    EXPECT_EQ(framesAtFirstLine, 152); // 152 x 33 = 5016 ms
    const auto first = LogCapture::instance().matching("First frame is received after");
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].second, "[ContentViewLogger::contentViewFirstFrameLogging] First frame is received after 33 ms");
    const auto rates = LogCapture::instance().matching("[ContentViewLogger::contentViewFPSLogging] FPS: ");
    ASSERT_EQ(rates.size(), 2u); // at 5016 and 10032 ms
    for (const auto& line : rates) {
        EXPECT_EQ(line.first, 7);
        EXPECT_EQ(line.second.rfind("[ContentViewLogger::contentViewFPSLogging] FPS: 30.", 0), 0u) << line.second;
    }
    EXPECT_EQ(provider.requestImage("frame", nullptr, QSize()).pixel(0, 0), qRgb(2, 2, 2));
}

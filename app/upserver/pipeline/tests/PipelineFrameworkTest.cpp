// Element pipeline framework: enabling order, the bounded pool, message routing, the thread-change
// hand-over and the load-factor pause.
#include "LogCapture.h"

#include "upserver/pipeline/UPData.h"
#include "upserver/pipeline/UPElement.h"
#include "upserver/pipeline/UPElementMessage.h"
#include "upserver/pipeline/UPLoadPause.h"
#include "upserver/pipeline/UPPipeline.h"
#include "upserver/pipeline/UPScreenGrabberData.h"
#include "upserver/pipeline/UPThreadChangeElement.h"
#include "upserver/pipeline/UPThumbnailGrabberEndElement.h"
#include "upserver/pipeline/UPThumbnailPictureStore.h"

#include "eds/EDSScreenGrabberImage.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QThread>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

class RecordingElement : public UPElement {
public:
    explicit RecordingElement(const QString& name, std::vector<QString>* order = nullptr)
        : UPElement(name), order(order)
    {
    }
    void mpSetEnabled(bool on) override
    {
        if (order && on)
            order->push_back(name());
        UPElement::mpSetEnabled(on);
    }
    void mpProcessData(EDSScreenGrabberDataBase*) override
    {
        ++processed;
        thread = QThread::currentThread();
    }
    bool mpProcessMessage(UPElementMessage* m) override
    {
        messages.push_back(m->type);
        return consume;
    }
    std::vector<QString>* order;
    std::atomic<int> processed{0};
    std::atomic<QThread*> thread{nullptr};
    std::vector<int> messages;
    bool consume = false;
};

class TestPipeline : public UPPipeline {
public:
    TestPipeline() : UPPipeline(nullptr) {}
    ~TestPipeline() override { stop(); }
    std::vector<UPElement*> toAdd;
    int created = 0;

protected:
    EDSScreenGrabberDataBase* createData(EDSTimestampProvider* provider) override
    {
        return new UPData(++created, provider, UPData::Screen);
    }
    void createElements() override
    {
        for (UPElement* e : toAdd)
            addElement(e);
    }
    void destroyElements() override
    {
        removeAllElements();
        releasePool();
    }
};

} // namespace

TEST(UPPipelineTest, EnablesElementsInNameOrderOnlyWhenStartedAndResumed)
{
    LogCapture::instance().clear();
    std::vector<QString> order;
    TestPipeline pipeline;
    for (const char* n : {"b", "a", "c"})
        pipeline.toAdd.push_back(new RecordingElement(QString::fromLatin1(n), &order));
    pipeline.start();
    pipeline.start(); // second start does nothing
    EXPECT_EQ(LogCapture::instance().count("[UPPipeline::start] Initializing pipeline started."), 1);
    pipeline.startElements(); // started but paused: disables all
    EXPECT_EQ(LogCapture::instance().count("[UPPipeline::stopElements] Disabling "), 3);
    EXPECT_TRUE(order.empty());

    pipeline.resume();
    pipeline.resume();
    EXPECT_EQ(order, (std::vector<QString>{"a", "b", "c"}));
    const auto lines = LogCapture::instance().matching("[UPPipeline::startElements] Enabling ");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].second.find("Enabling a"), std::string::npos);
    EXPECT_NE(lines[2].second.find("Enabling c"), std::string::npos);
    EXPECT_EQ(lines[0].first, lol::Debug);
    for (const char* n : {"a", "b", "c"})
        EXPECT_TRUE(pipeline.element(QString::fromLatin1(n))->isEnabled());

    pipeline.pause();
    for (const char* n : {"a", "b", "c"})
        EXPECT_FALSE(pipeline.element(QString::fromLatin1(n))->isEnabled());

    // A second element under a taken name is not added.
    RecordingElement duplicate(QStringLiteral("a"));
    pipeline.addElement(&duplicate);
    EXPECT_NE(pipeline.element(QStringLiteral("a")), &duplicate);
    pipeline.stop();
    EXPECT_TRUE(pipeline.elements().isEmpty());
}

TEST(UPPipelineTest, PoolOfTenIsTheWindowAndAReleasedItemMovesToTheBack)
{
    TestPipeline pipeline;
    std::vector<EDSScreenGrabberDataBase*> held;
    for (int i = 0; i < UPPipeline::kPoolLimit; ++i) {
        EDSScreenGrabberDataBase* item = pipeline.getData();
        ASSERT_NE(item, nullptr);
        item->mpRef(QStringLiteral("holder"));
        held.push_back(item);
    }
    EXPECT_EQ(pipeline.getData(), nullptr);
    EXPECT_EQ(pipeline.created, 10);

    held[3]->mpUnRef(QStringLiteral("holder"));
    EXPECT_EQ(pipeline.getData(), held[3]);
    EXPECT_EQ(pipeline.pool().back(), held[3]);
    EXPECT_EQ(pipeline.created, 10);
    // Not referenced by the caller: the same item is free again at once.
    EXPECT_EQ(pipeline.getData(), held[3]);

    for (int i = 0; i < 10; ++i)
        if (i != 3)
            held[i]->mpUnRef(QStringLiteral("holder"));
    pipeline.releasePool();
    EXPECT_TRUE(pipeline.pool().isEmpty());
}

TEST(UPElementTest, MessagesTravelThroughEnabledElementsOnly)
{
    RecordingElement source(QStringLiteral("source")), middle(QStringLiteral("middle")), sink(QStringLiteral("sink"));
    UPPipeline::linkElements(&source, &middle);
    UPPipeline::linkElements(&middle, &sink);
    for (UPElement* e : {static_cast<UPElement*>(&source), static_cast<UPElement*>(&middle),
                         static_cast<UPElement*>(&sink)})
        e->mpSetEnabled(true);

    UPElementMessage up;
    sink.mpForwardMessage(&up);
    EXPECT_EQ(middle.messages, std::vector<int>{0});
    EXPECT_EQ(source.messages, std::vector<int>{0});

    middle.mpSetEnabled(false);
    sink.mpForwardMessage(&up);
    EXPECT_EQ(middle.messages.size(), 1u);
    EXPECT_EQ(source.messages.size(), 1u);

    middle.mpSetEnabled(true);
    UPElementMessage sideways;
    sideways.direction = 2;
    sideways.type = 7;
    middle.mpSendMessage(&sideways);
    EXPECT_EQ(middle.messages.back(), 7);
    EXPECT_EQ(source.messages.size(), 1u);
    EXPECT_TRUE(sink.messages.empty());

    // A consumed message stops where it was handled.
    middle.consume = true;
    UPElementMessage down;
    down.direction = UPElementMessage::TowardsSink;
    source.mpSendMessage(&down);
    EXPECT_TRUE(sink.messages.empty());
}

TEST(UPThreadChangeElementTest, HandsItemsToItsThreadDropsWhenPausedAndFreesOnDisable)
{
    UPThreadChangeElement change;
    RecordingElement next(QStringLiteral("next"));
    UPPipeline::linkElements(&change, &next);
    next.mpSetEnabled(true);
    auto* item = new UPData(1, nullptr, UPData::Screen);
    item->mpRef(QString());

    // Disabled: synchronous pass-through on the caller's thread.
    change.mpPushData(item);
    EXPECT_EQ(next.processed.load(), 1);
    EXPECT_EQ(next.thread.load(), QThread::currentThread());

    change.mpSetEnabled(true);
    change.setPaused(true);
    change.mpPushData(item);
    EXPECT_EQ(change.queuedCount(), 0);
    EXPECT_EQ(item->referenceCount(), 1u);

    change.setPaused(false);
    change.mpPushData(item);
    for (int i = 0; i < 200 && next.processed.load() < 2; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(next.processed.load(), 2);
    EXPECT_NE(next.thread.load(), QThread::currentThread());

    change.mpSetEnabled(false);
    change.mpSetEnabled(true); // a new run after a stop
    change.mpPushData(item);
    for (int i = 0; i < 200 && next.processed.load() < 3; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(next.processed.load(), 3);
    change.mpSetEnabled(false);
    EXPECT_EQ(item->referenceCount(), 1u);
    item->mpUnRef(QString());
}

TEST(UPLoadPauseTest, PauseFollowsLoadFactorCappedAndClamped)
{
    struct Case {
        float f;
        int64_t t;
        int64_t expected;
    };
    const Case cases[] = {
        {0.25f, 400, 1000}, // 1200 capped
        {0.5f, 40, 40},     {1.0f, 500, 0},   {0.25f, 100, 300},
        {0.0f, 100, 1000},  // load 0: clamped to 0.01, no division by zero
        {-1.0f, 5, 495},    {0.0f, 0, 0},     {2.0f, 100, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UPLoadPause::pauseMs(c.f, c.t), c.expected) << c.f << " " << c.t;
    EXPECT_EQ(UPLoadPause::capturePauseMs(0.5f, 40, 30), 10);
    EXPECT_EQ(UPLoadPause::capturePauseMs(0.5f, 40, 300), 0);
    EXPECT_EQ(UPLoadPause::capturePauseMs(1.0f, 40, 0), 0);
}

TEST(UPScreenGrabberDataTest, PicturesAreReferencedAndTakenOver)
{
    auto* a = new UPScreenGrabberData(1, nullptr);
    auto* b = new UPScreenGrabberData(2, nullptr);
    a->mpRef(QString());
    b->mpRef(QString());
    EXPECT_EQ(a->payloadCapacity, UPScreenGrabberData::kPayloadCapacity);
    EXPECT_EQ(a->payload[0], 0x30);
    auto* p1 = new EDSScreenGrabberImage(1);
    auto* p2 = new EDSScreenGrabberImage(2);
    p1->mpRef(QStringLiteral("test"));
    p2->mpRef(QStringLiteral("test"));
    a->setImage(p1);
    b->setImage(p2);
    a->paddingWidth = 10;
    a->bitrate = 4000;
    a->containsCursor = true;
    b->keyFrame = true;
    b->frameNumber = 77;
    UPScreenGrabberData::takeOverImage(b, a);
    EXPECT_EQ(b->image(), p1);
    EXPECT_EQ(a->image(), p2);
    EXPECT_EQ(b->paddingWidth, 10);
    EXPECT_EQ(b->bitrate, 4000);
    EXPECT_TRUE(b->containsCursor);
    EXPECT_FALSE(b->keyFrame);
    EXPECT_EQ(b->frameNumber, 77u);
    a->mpUnRef(QString());
    b->mpUnRef(QString());
    EXPECT_EQ(p1->referenceCount(), 1u);
    EXPECT_EQ(p2->referenceCount(), 1u);
    p1->mpUnRef(QStringLiteral("test"));
    p2->mpUnRef(QStringLiteral("test"));
}

TEST(UPThumbnailGrabberEndElementTest, HandsACopyToTheGrabberAndDetachesPictures)
{
    struct Store : UPThumbnailPictureStore {
        void storePicture(const QImage& p) override { picture = p; }
        QImage picture;
    } store;
    UPThumbnailGrabberEndElement end(&store);
    end.mpSetEnabled(true);
    auto* item = new UPScreenGrabberData(1, nullptr);
    item->mpRef(QString());
    auto* picture = new EDSScreenGrabberImage(1);
    ASSERT_TRUE(picture->mpSetProperties(32, 16, QImage::Format_RGB32));
    picture->mpClear();
    picture->scanLine(3)[4 * 5 + 2] = 0xff; // red of (5, 3)
    item->setImage(picture);
    item->setTargetImage(new EDSScreenGrabberImage(2));
    end.mpPushData(item);
    EXPECT_EQ(store.picture.size(), QSize(32, 16));
    EXPECT_EQ(qRed(store.picture.pixel(5, 3)), 0xff);
    EXPECT_EQ(item->image(), nullptr);
    EXPECT_EQ(item->targetImage(), nullptr);
    item->mpUnRef(QString());
}

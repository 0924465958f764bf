// The desktop capturing element over a scripted desktop: thread restarts on property changes,
// queued items filled and stamped, time-stamp jumps, pass-through while disabled, release on delete;
// with frame-rate control: the grab pace and what goes on (changes, restarts, refinement repeats).
#include "LogCapture.h"

#include "upserver/pipeline/UPCapturingElement.h"
#include "upserver/pipeline/UPElementMessage.h"
#include "upserver/pipeline/UPScreenGrabberData.h"

#include "codecs/EDSTimestampProvider.h"
#include "eds/Desktop.h"
#include "eds/DesktopInterface.h"
#include "eds/EDSScreenGrabberImage.h"

#include <windows/windows.h>

#include <gtest/gtest.h>

#include <QThread>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace {

std::atomic<int> g_desktops{0};
std::atomic<int> g_grabs{0};
std::atomic<int> g_fill{0x55}; // the scripted screen's every byte
std::mutex g_rectMutex;
QRect g_lastRect;

// The desktop's news of changes as a test tells them: a wait ends with a change once `change` was
// called, else after its timeout; waits and wakes are counted.
class ScriptedWatch : public platform::windows::ChangeWatch {
public:
    Wait waitForChange(int timeoutMs) override
    {
        std::unique_lock<std::mutex> lock(mutex);
        ++waits;
        condition.notify_all();
        if (!condition.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return changed || woken; }))
            return Wait::Unchanged;
        const Wait answer = changed ? Wait::Changed : Wait::Woken;
        changed = woken = false;
        return answer;
    }
    void wake() override
    {
        std::lock_guard<std::mutex> lock(mutex);
        woken = true;
        ++wakes;
        condition.notify_all();
    }
    void change()
    {
        std::lock_guard<std::mutex> lock(mutex);
        changed = true;
        condition.notify_all();
    }
    int waitCount()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return waits;
    }
    std::mutex mutex;
    std::condition_variable condition;
    bool changed = true; // as a real watch: what was drawn before it began is not known to be taken
    bool woken = false;
    int waits = 0, wakes = 0;
};

// Set by a test whose desktop tells of its changes.
std::shared_ptr<ScriptedWatch> g_watch;

class ForwardingWatch : public platform::windows::ChangeWatch {
public:
    explicit ForwardingWatch(std::shared_ptr<ScriptedWatch> watch) : mvWatch(std::move(watch)) {}
    Wait waitForChange(int timeoutMs) override { return mvWatch->waitForChange(timeoutMs); }
    void wake() override { mvWatch->wake(); }

private:
    std::shared_ptr<ScriptedWatch> mvWatch;
};

class ScriptedDesktop : public edscommon::Desktop {
public:
    std::unique_ptr<platform::windows::ChangeWatch> mfWatchChanges(const QRect&) override
    {
        if (!g_watch)
            return nullptr;
        return std::make_unique<ForwardingWatch>(g_watch);
    }
    bool mfGrabScreen(const QRect& r, bool a, EDSScreenGrabberImage* i, bool) override { return mfGrabScreenRect(r, a, i); }
    bool mfGrabScreenUsingGDI(const QRect& r, bool a, QRegion*, bool*, EDSScreenGrabberImage* i) override
    {
        return mfGrabScreenRect(r, a, i);
    }
    bool mfGrabScreenRect(const QRect& rect, bool, EDSScreenGrabberImage* image) override
    {
        ++g_grabs;
        {
            std::lock_guard<std::mutex> lock(g_rectMutex);
            g_lastRect = rect;
        }
        if (!image->mpSetProperties(rect.width(), rect.height(), QImage::Format_RGB32))
            return false;
        std::fill(image->data(), image->data() + image->byteSize(), uint8_t(g_fill.load()));
        return true;
    }
    bool mfIsOnInputDesktop() override { return true; }
    bool mpSwitchToInputDesktop(QString*) override { return true; }
    QString mfGetThreadDesktopName() override { return {}; }
    bool mfGetCursorPosition(int*, int*, int*) override { return false; }
    bool mfGetCursor(int, EDSCursor*) override { return false; }
    QString mfGetInputDesktopName() override { return {}; }
    bool mpBlockInput(bool) override { return false; }
};

class ScriptedClock : public EDSTimestampProvider {
public:
    uint32_t getTimestamp() override
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (values.empty())
            return last;
        last = values.front();
        values.pop_front();
        return last;
    }
    std::mutex mutex;
    std::deque<uint32_t> values;
    uint32_t last = 0;
};

class Recorder : public UPElement {
public:
    Recorder() : UPElement(QStringLiteral("recorder")) {}
    void mpPushData(EDSScreenGrabberDataBase* item) override
    {
        auto* d = dynamic_cast<UPScreenGrabberData*>(item);
        std::lock_guard<std::mutex> lock(mutex);
        stamps.push_back(d->timestamp);
        threads.push_back(QThread::currentThread());
        filled.push_back(d->image() && d->image()->data() && d->image()->data()[0] == 0x55);
    }
    size_t count()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return stamps.size();
    }
    std::mutex mutex;
    std::vector<uint32_t> stamps;
    std::vector<QThread*> threads;
    std::vector<bool> filled;
};

class CapturingElementTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        edscommon::desktopinterface::Functions functions;
        functions.createDesktop = [] {
            ++g_desktops;
            return std::unique_ptr<edscommon::Desktop>(new ScriptedDesktop);
        };
        edscommon::desktopinterface::setFunctions(functions);
        g_desktops = 0;
        g_grabs = 0;
        g_fill = 0x55;
    }
    void TearDown() override
    {
        edscommon::desktopinterface::setFunctions(edscommon::desktopinterface::Functions());
        g_watch.reset();
    }

    static bool waitFor(const std::function<bool()>& done, int timeoutMs = 2000)
    {
        for (int i = 0; i < timeoutMs / 5 && !done(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return done();
    }
};

struct Items {
    Items(int n, EDSTimestampProvider* clock)
    {
        for (int i = 0; i < n; ++i) {
            auto* d = new UPScreenGrabberData(i + 1, clock);
            d->mpRef(QString());
            d->setImage(new EDSScreenGrabberImage(i + 1));
            list.push_back(d);
        }
    }
    ~Items()
    {
        for (auto* d : list)
            d->mpUnRef(QString());
    }
    std::vector<UPScreenGrabberData*> list;
};

} // namespace

TEST_F(CapturingElementTest, PropertiesRestartTheThreadOnlyWhenChanged)
{
    UPCapturingElement element;
    EXPECT_EQ(element.name(), QStringLiteral("UPCapturingElement"));
    element.mpSetCaptureProperties(QRect(), false, 0, 0, 0); // the initial values: nothing
    EXPECT_FALSE(element.hasCapturingThread());
    element.mpSetCaptureProperties(QRect(10, 20, 64, 32), false, 0, 0, 1);
    ASSERT_TRUE(waitFor([] { return g_desktops.load() == 1; }));
    element.mpSetCaptureProperties(QRect(10, 20, 64, 32), false, 0, 0, 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(g_desktops.load(), 1);
    element.mpSetCaptureProperties(QRect(10, 20, 64, 32), false, 0, 0, 3); // only the method
    EXPECT_TRUE(waitFor([] { return g_desktops.load() == 2; }));
}

TEST_F(CapturingElementTest, FillsQueuedItemsOnItsThreadAndWarnsOnTimestampJumps)
{
    LogCapture::instance().clear();
    ScriptedClock clock;
    clock.values = {100, 200, 150};
    Items items(3, &clock);
    UPCapturingElement element;
    Recorder recorder;
    element.setNext(&recorder);
    element.mpSetEnabled(true);
    for (auto* d : items.list)
        element.mpPushData(d);
    EXPECT_EQ(recorder.count(), 0u); // queued, not yet captured
    element.mpSetCaptureProperties(QRect(10, 20, 64, 32), false, 0, 0, 1);
    ASSERT_TRUE(waitFor([&] { return recorder.count() == 3; }));
    EXPECT_EQ(recorder.stamps, (std::vector<uint32_t>{100, 200, 150}));
    EXPECT_NE(recorder.threads[0], QThread::currentThread());
    EXPECT_EQ(recorder.filled, (std::vector<bool>{true, true, true}));
    {
        std::lock_guard<std::mutex> lock(g_rectMutex);
        EXPECT_EQ(g_lastRect, QRect(10, 20, 64, 32));
    }
    EXPECT_EQ(LogCapture::instance().count("Timestamp jump! From 200 to 150."), 1);
    EXPECT_TRUE(waitFor([&] { return items.list[2]->referenceCount() == 1u; }));
}

TEST_F(CapturingElementTest, DisabledPassesThroughAndDeletionReleasesQueuedItems)
{
    Items items(3, nullptr);
    Recorder recorder;
    {
        UPCapturingElement element;
        element.setNext(&recorder);
        element.mpPushData(items.list[0]); // disabled: at once, nothing grabbed
        EXPECT_EQ(recorder.count(), 1u);
        EXPECT_EQ(recorder.threads[0], QThread::currentThread());
        element.mpSetEnabled(true);
        element.mpPushData(items.list[1]);
        element.mpPushData(items.list[2]);
        EXPECT_EQ(element.queuedCount(), 2);
        EXPECT_EQ(items.list[1]->referenceCount(), 2u);
    }
    EXPECT_EQ(g_grabs.load(), 0);
    for (auto* d : items.list)
        EXPECT_EQ(d->referenceCount(), 1u);
}

TEST_F(CapturingElementTest, StopCaptureJoinsTheThreadSoTheChainCanGo)
{
    Items items(4, nullptr);
    Recorder recorder;
    UPCapturingElement element;
    element.setNext(&recorder);
    element.mpSetEnabled(true);
    element.mpSetCaptureProperties(QRect(0, 0, 32, 16), false, 0, 0, 1);
    for (auto* d : items.list)
        element.mpPushData(d);
    ASSERT_TRUE(waitFor([&] { return recorder.count() >= 1; }));
    element.stopCapture();
    EXPECT_FALSE(element.hasCapturingThread());
    const size_t seen = recorder.count();
    element.setNext(nullptr); // what deleting the rest of the chain amounts to
    for (auto* d : items.list)
        element.mpPushData(d);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(recorder.count(), seen);
}

// Items still queued when the capture stops go back to their owner at once: the screen grabber
// waits for every item before it deletes the chain, and waited out its five seconds at every stop.
TEST_F(CapturingElementTest, StopCaptureHandsBackTheItemsStillQueued)
{
    Items items(4, nullptr);
    Recorder recorder;
    UPCapturingElement element;
    element.setNext(&recorder);
    element.setFrameRateControlEnabled(true);
    element.mpSetMaximumFramesPerSecond(1); // one grab, then a second's wait with three queued
    element.mpSetEnabled(true);
    for (auto* d : items.list)
        element.mpPushData(d);
    element.mpSetCaptureProperties(QRect(0, 0, 32, 16), false, 0, 0, 1);
    ASSERT_TRUE(waitFor([&] { return recorder.count() >= 1; }, 10000));
    element.stopCapture();
    EXPECT_EQ(element.queuedCount(), 0);
    for (auto* d : items.list)
        EXPECT_EQ(d->referenceCount(), 1u);
}

namespace {

// Stands in for the encoder: notes what arrives (with the time), counts frame credits and answers
// the refinement query about the last frame it got.
class EncoderStandIn : public UPElement {
public:
    EncoderStandIn() : UPElement(QStringLiteral("encoder")) { mpSetEnabled(true); }
    void mpPushData(EDSScreenGrabberDataBase* item) override
    {
        auto* d = dynamic_cast<UPScreenGrabberData*>(item);
        std::lock_guard<std::mutex> lock(mutex);
        arrivals.push_back(std::chrono::steady_clock::now());
        repeats.push_back(d->repeatsPicture);
        last = d->frameNumber;
    }
    bool mpProcessMessage(UPElementMessage* m) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (m->type == UPElementMessage::FrameCredit)
            ++credits;
        if (m->type == UPElementMessage::RefinementQuery) {
            m->answered = true;
            m->refining = refining.load();
            m->lastEncodedFrame = last;
        }
        return true;
    }
    size_t count()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return arrivals.size();
    }
    std::mutex mutex;
    std::vector<std::chrono::steady_clock::time_point> arrivals;
    std::vector<bool> repeats;
    uint32_t last = 0;
    int credits = 0;
    std::atomic<bool> refining{false};
};

// An element at 20 frames a second with frame-rate control, passing on to an encoder stand-in, and
// fed as its owner feeds it: every free item goes back in, numbered anew.
struct FedElement {
    FedElement()
    {
        element.setNext(&encoder);
        element.setFrameRateControlEnabled(true);
        element.mpSetMaximumFramesPerSecond(20);
        element.mpSetEnabled(true);
        owner = std::thread([this] {
            while (feeding.load()) {
                for (auto* d : items.list)
                    if (!d->isShared()) {
                        d->frameNumber = ++number;
                        element.mpPushData(d);
                    }
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        });
        element.mpSetCaptureProperties(QRect(0, 0, 64, 32), false, 0, 0, 1);
    }
    ~FedElement() { stop(); }
    // Feeding ends, then the capture.
    void stop()
    {
        feeding = false;
        if (owner.joinable())
            owner.join();
        element.stopCapture();
    }

    ScriptedClock clock;
    Items items{6, &clock};
    UPCapturingElement element;
    EncoderStandIn encoder;
    std::atomic<bool> feeding{true};
    uint32_t number = 0;
    std::thread owner;
};

} // namespace

TEST_F(CapturingElementTest, WithFrameRateControlOnlyChangesRestartsAndRefinementsGoOnAtTheFrameRate)
{
    FedElement fed;
    UPCapturingElement& element = fed.element;
    EncoderStandIn& encoder = fed.encoder;
    const auto settle = [] { std::this_thread::sleep_for(std::chrono::milliseconds(600)); };

    // A static screen: the frame after the enable, then nothing although the grabs go on.
    ASSERT_TRUE(waitFor([&] { return encoder.count() == 1; }));
    const int grabs = g_grabs.load();
    settle();
    EXPECT_EQ(encoder.count(), 1u);
    EXPECT_GT(g_grabs.load(), grabs);
    EXPECT_LE(g_grabs.load() - grabs, 14) << "grabs faster than 20 a second";

    // A restart request (the data connection came up): the next grab goes on once.
    UPElementMessage restart;
    element.mpSendMessage(&restart);
    ASSERT_TRUE(waitFor([&] { return encoder.count() == 2; }));
    settle();
    EXPECT_EQ(encoder.count(), 2u);

    // The encoder still refines: the unchanged picture goes on as repeats, at the frame rate.
    encoder.refining = true;
    ASSERT_TRUE(waitFor([&] { return encoder.count() >= 8; }));
    encoder.refining = false;
    settle();
    const size_t afterRefinement = encoder.count();
    settle();
    EXPECT_EQ(encoder.count(), afterRefinement) << "repeats after the refinement ended";

    // A screen changing every 2 ms: a frame per interval of 50 ms, no more.
    std::atomic<bool> animating{true};
    std::thread painter([&] {
        for (int v = 0; animating.load(); ++v) {
            g_fill = 0x10 + v % 200;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });
    ASSERT_TRUE(waitFor([&] { return encoder.count() >= afterRefinement + 30; }, 10000));
    animating = false;
    painter.join();
    fed.stop();

    std::lock_guard<std::mutex> lock(encoder.mutex);
    // In no second more than 20 frames (+1 for a window that catches both ends).
    for (size_t i = 0; i < encoder.arrivals.size(); ++i) {
        size_t inSecond = 0;
        for (size_t j = i; j < encoder.arrivals.size(); ++j)
            inSecond += encoder.arrivals[j] - encoder.arrivals[i] < std::chrono::seconds(1) ? 1 : 0;
        EXPECT_LE(inSecond, 21u) << "from frame " << i;
    }
    EXPECT_FALSE(encoder.repeats[0]);
    EXPECT_FALSE(encoder.repeats[1]);
    EXPECT_TRUE(encoder.repeats[2]) << "a refinement frame is not marked as a repeat";
    EXPECT_FALSE(encoder.repeats.back()) << "a changed picture is marked as a repeat";
    EXPECT_EQ(encoder.credits, int(encoder.arrivals.size())) << "each frame that goes on is announced";
}

// Where the desktop tells of its changes, a still screen is not grabbed again after its first frame:
// a change is grabbed once and goes on, news without a new picture is grabbed and goes nowhere, a
// restart request and a refining encoder are grabbed without news; stopping wakes the wait.
TEST_F(CapturingElementTest, WithChangeNewsAStillScreenIsNotGrabbedAgain)
{
    g_watch = std::make_shared<ScriptedWatch>();
    FedElement fed;
    UPCapturingElement& element = fed.element;
    EncoderStandIn& encoder = fed.encoder;
    // The thread has looked for news this many more times, each without a grab.
    const auto waitsMore = [&](int n) {
        const int from = g_watch->waitCount();
        return waitFor([&] { return g_watch->waitCount() >= from + n; }, 10000);
    };

    ASSERT_TRUE(waitFor([&] { return encoder.count() == 1; }));
    ASSERT_TRUE(waitsMore(10));
    EXPECT_EQ(g_grabs.load(), 1) << "a still screen was grabbed again";
    EXPECT_EQ(encoder.count(), 1u);

    struct Step {
        const char* what;
        int fill;          // the screen's bytes from now on
        bool news;         // the desktop tells of a change
        bool restart;      // a restart request (the data connection came up)
        int grabs;         // grabs after the step
        size_t forwarded;  // frames passed on after the step
    };
    const Step steps[] = {
        {"a change", 0x66, true, false, 2, 2},
        {"news without a new picture", 0x66, true, false, 3, 2},
        {"a restart request", 0x66, false, true, 4, 3},
        {"another change", 0x77, true, false, 5, 4},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        g_fill = step.fill;
        if (step.news)
            g_watch->change();
        if (step.restart) {
            UPElementMessage restart;
            element.mpSendMessage(&restart);
        }
        ASSERT_TRUE(waitFor([&] { return g_grabs.load() >= step.grabs; }, 10000));
        ASSERT_TRUE(waitsMore(10));
        EXPECT_EQ(g_grabs.load(), step.grabs);
        EXPECT_EQ(encoder.count(), step.forwarded);
    }

    // The encoder refines: the unchanged picture goes on as repeats, grabbed without news; when it
    // stops, the grabs stop too.
    encoder.refining = true;
    ASSERT_TRUE(waitFor([&] { return encoder.count() >= 8; }, 10000));
    encoder.refining = false;
    ASSERT_TRUE(waitsMore(3));
    const int grabsAfterRefinement = g_grabs.load();
    const size_t forwardedAfterRefinement = encoder.count();
    ASSERT_TRUE(waitsMore(10));
    EXPECT_EQ(g_grabs.load(), grabsAfterRefinement);
    EXPECT_EQ(encoder.count(), forwardedAfterRefinement);

    fed.stop();
    EXPECT_FALSE(element.hasCapturingThread());
    {
        std::lock_guard<std::mutex> lock(g_watch->mutex);
        EXPECT_GE(g_watch->wakes, 1) << "the stop did not wake the wait";
    }
    std::lock_guard<std::mutex> lock(encoder.mutex);
    EXPECT_TRUE(encoder.repeats[5]) << "a refinement frame is not marked as a repeat";
}

#include "content_source/AbstractCaptureEngine.h"
#include "content_source/AbstractCaptureEngineAsync.h"
#include "content_source/EngineClock.h"
#include "content_source/FrameImp.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <future>
#include <thread>
#include <vector>

using namespace content_source;
using RR = IContentSource::RenderResult;

namespace {

constexpr int64_t kMs = 1000000;

// Virtual time: a wait jumps to its deadline at once unless it is "in effect never" (then it waits
// for a real wake-up).
class VirtualClock : public EngineClock {
public:
    int64_t nowNs() override { return m_now; }
    bool waitUntil(std::condition_variable& cv, std::unique_lock<std::mutex>& lock, int64_t deadline,
                   const std::function<bool()>& woken) override
    {
        if (woken())
            return true;
        if (deadline - m_now > 3600LL * 1000 * kMs) {
            cv.wait(lock, woken);
            return true;
        }
        if (deadline > m_now)
            m_now = deadline;
        return false;
    }
    std::atomic<int64_t> m_now{1000 * kMs};
};

struct Events : IContentSource::EventListener {
    std::mutex mutex;
    std::vector<int> frames;
    std::vector<int64_t> times;          // of each frame event, on `clock` when one is set
    std::shared_ptr<EngineClock> clock;
    int lost = 0, minimized = 0, resolutionChanges = 0;
    void onFrameUpdated(IContentSource::RenderResult r) override
    {
        std::lock_guard<std::mutex> l(mutex);
        frames.push_back(r);
        times.push_back(clock ? clock->nowNs() : 0);
    }
    void onSourceLost() override
    {
        std::lock_guard<std::mutex> l(mutex);
        ++lost;
    }
    void onNativeResolutionChanged(int32_t, int32_t) override
    {
        std::lock_guard<std::mutex> l(mutex);
        ++resolutionChanges;
    }
    void onNativeRotationChanged(int32_t) override {}
    void onSourceMinimized() override
    {
        std::lock_guard<std::mutex> l(mutex);
        ++minimized;
    }
    size_t frameCount()
    {
        std::lock_guard<std::mutex> l(mutex);
        return frames.size();
    }
};

template <class Pred>
bool eventually(Pred pred, int ms = 3000)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
        if (pred())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return pred();
}

// A synchronous engine whose capture results are scripted; records the virtual time of each capture.
class FakeSyncEngine : public AbstractCaptureEngine {
public:
    explicit FakeSyncEngine(std::shared_ptr<VirtualClock> clock)
        : AbstractCaptureEngine(7, clock)
        , m_vclock(clock)
    {
    }
    ~FakeSyncEngine() override { close(); }

    std::mutex mutex;
    std::deque<RR> script; // results of doUpdateFrame; Success when empty
    std::vector<int64_t> captureTimes;
    std::atomic<bool> lost{false};
    std::atomic<int> blockInSetter{0};
    mutable std::atomic<bool> setterHoldsLock{false}; // a setter is inside, under the settings lock
    std::atomic<int> maxCaptures{1 << 30};
    // Scripted news of the source (1 changed, 0 unchanged: the wait lasts to its deadline); empty:
    // the source tells nothing.
    std::deque<int> changes;

    size_t captures()
    {
        std::lock_guard<std::mutex> l(mutex);
        return captureTimes.size();
    }

protected:
    int32_t doGetSourceType() const override { return SourceTypeWindow; }
    Size doGetNativeResolution() const override { return {640, 480}; }
    int32_t doGetNativeRotation() const override { return 0; }
    ColorFormat doGetNativeColorFormat() const override { return ARGB_32BPP_X888; }
    bool isOutputResolutionSupported(int32_t, int32_t) const override { return true; }
    bool isRotationSupported(int32_t r) const override { return r >= 0 && r <= 3; }
    bool isOutputColorFormatSupported(ColorFormat f) const override { return f == ARGB_32BPP_X888; }
    bool isFrameIntervalSupported(int64_t, int64_t) const override
    {
        setterHoldsLock = true;
        while (blockInSetter == 1)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return true;
    }
    bool isAspectRatioModeSupported(AspectRatioMode) const override { return true; }
    bool isSourceLost() override { return lost; }
    RR doOpen() override { return RR::Success; }
    RR doClose() override { return RR::Success; }
    RR doStart() override { return RR::Success; }
    RR doStop() override { return RR::Success; }
    void doResizeOutputBuffers() override {}
    RR doUpdateFrame() override
    {
        std::unique_lock<std::mutex> l(mutex);
        if (static_cast<int>(captureTimes.size()) >= maxCaptures) {
            l.unlock();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return RR::WrongState;
        }
        captureTimes.push_back(m_vclock->nowNs());
        if (script.empty())
            return RR::Success;
        const RR r = script.front();
        script.pop_front();
        return r;
    }
    std::shared_ptr<Frame> doGetFrame() override { return std::make_shared<FrameImp>(7, 2); }
    SourceChange waitForSourceChange(int64_t deadlineNs) override
    {
        std::lock_guard<std::mutex> l(mutex);
        if (changes.empty())
            return SourceChange::Unknown;
        const int changed = changes.front();
        changes.pop_front();
        if (changed)
            return SourceChange::Changed;
        if (deadlineNs > m_vclock->m_now)
            m_vclock->m_now = deadlineNs;
        return SourceChange::Unchanged;
    }

private:
    std::shared_ptr<VirtualClock> m_vclock;
};

class FakeAsyncEngine : public AbstractCaptureEngineAsync {
public:
    FakeAsyncEngine()
        : AbstractCaptureEngineAsync(3)
    {
    }
    ~FakeAsyncEngine() override { close(); }
    void signal() { notifyFrameReady(); }
    std::atomic<bool> lost{false};

protected:
    int32_t doGetSourceType() const override { return SourceTypeDesktop; }
    Size doGetNativeResolution() const override { return {}; }
    int32_t doGetNativeRotation() const override { return 0; }
    ColorFormat doGetNativeColorFormat() const override { return RGB_24BPP_888; }
    bool isOutputResolutionSupported(int32_t, int32_t) const override { return true; }
    bool isRotationSupported(int32_t) const override { return true; }
    bool isOutputColorFormatSupported(ColorFormat) const override { return true; }
    bool isFrameIntervalSupported(int64_t, int64_t) const override { return true; }
    bool isAspectRatioModeSupported(AspectRatioMode m) const override { return m != KeepNativeSize; }
    bool isSourceLost() override { return lost; }
    RR doOpen() override { return RR::Success; }
    RR doClose() override { return RR::Success; }
    RR doStart() override { return RR::Success; }
    RR doStop() override { return RR::Success; }
    std::shared_ptr<Frame> doGetFrame() override { return std::make_shared<FrameImp>(3, 1); }
};

} // namespace

TEST(CaptureEngineBase, DefaultsAndSettersByState)
{
    auto clock = std::make_shared<VirtualClock>();
    FakeSyncEngine e(clock);
    FakeAsyncEngine a;
    for (IContentSource* s : {static_cast<IContentSource*>(&e), static_cast<IContentSource*>(&a)}) {
        EXPECT_EQ(s->getState(), IContentSource::Closed);
        EXPECT_EQ(s->getMinimumFrameInterval(), 33);
        EXPECT_EQ(s->getMaximumFrameInterval(), 2147483647000LL);
        EXPECT_EQ(s->getAspectRatioMode(), IgnoreAspectRatio);
        EXPECT_EQ(s->getOutputColorFormat(), Unknown);
        EXPECT_EQ(s->getCropRect(), Rect());
        EXPECT_FALSE(s->getFrame());
        EXPECT_EQ(s->setFrameInterval(100, 33), RR::InvalidArgument);
        EXPECT_EQ(s->setOutputResolution(0, 720), RR::InvalidArgument);
        EXPECT_EQ(s->start(), RR::WrongState);
        s->stop();
        s->close();
        EXPECT_EQ(s->getState(), IContentSource::Closed);
    }
    EXPECT_EQ(e.setCropRect(-5, -5, 0, 0), RR::Success);
    EXPECT_EQ(e.getCropRect(), (Rect{-5, -5, 0, 0}));
    EXPECT_EQ(a.setCropRect(-5, -5, 0, 0), RR::NotImplemented);
    EXPECT_EQ(a.getCropRect(), Rect());
    EXPECT_EQ(e.setRotation(4), RR::InvalidArgument);
    EXPECT_EQ(e.setOutputColorFormat(RGB_24BPP_888), RR::InvalidArgument);

    e.maxCaptures = 0;
    ASSERT_EQ(e.open(), RR::Success);
    EXPECT_EQ(e.open(), RR::WrongState);
    EXPECT_EQ(e.setFrameInterval(33, 1000), RR::WrongState);
    EXPECT_EQ(e.setRotation(1), RR::WrongState);
    EXPECT_EQ(e.setOutputResolution(1920, 1080), RR::WrongState);
    EXPECT_EQ(e.setCropRect(1, 2, 3, 4), RR::Success);
    EXPECT_EQ(e.start(), RR::Success);
    EXPECT_EQ(e.getState(), IContentSource::Started);
    EXPECT_TRUE(e.getFrame());
    EXPECT_EQ(e.setCropRect(1, 2, 3, 4), RR::Success);
    e.close();
    EXPECT_EQ(e.getState(), IContentSource::Closed);
    // Opened again with a new worker thread; KeepNativeSize lets the output size change while running.
    EXPECT_EQ(e.setAspectRatioMode(KeepNativeSize), RR::Success);
    ASSERT_EQ(e.open(), RR::Success);
    ASSERT_EQ(e.start(), RR::Success);
    EXPECT_EQ(e.setOutputResolution(1920, 1080), RR::Success);
    e.close();
}

TEST(CaptureEngineBase, OpenAndStartDoNotWaitForAHeldSettingsLock)
{
    auto clock = std::make_shared<VirtualClock>();
    FakeSyncEngine e(clock);
    e.blockInSetter = 1;
    auto setter = std::async(std::launch::async, [&] { return e.setFrameInterval(10, 20); });
    const bool held = eventually([&] { return e.setterHoldsLock.load(); });
    EXPECT_TRUE(held);
    if (held) {
        EXPECT_EQ(e.open(), RR::Unavailable);
    }
    e.blockInSetter = 0;
    EXPECT_EQ(setter.get(), RR::Success);
    // start too only tries the lock.
    e.maxCaptures = 0;
    ASSERT_EQ(e.open(), RR::Success);
    EXPECT_EQ(e.start(), RR::Success);
}

TEST(CaptureEngineBase, PacingFirstFrameAtOnceThenMinimumInterval)
{
    auto clock = std::make_shared<VirtualClock>();
    auto events = std::make_shared<Events>();
    FakeSyncEngine e(clock);
    e.setEventListener(events);
    e.maxCaptures = 4;
    const int64_t startNs = clock->nowNs();
    ASSERT_EQ(e.open(), RR::Success);
    ASSERT_EQ(e.start(), RR::Success);
    ASSERT_TRUE(eventually([&] { return e.captures() == 4; }));
    e.close();
    std::lock_guard<std::mutex> l(e.mutex);
    // The first capture comes 1 ms after start (the earliest time has passed), then every 33 ms.
    EXPECT_EQ(e.captureTimes[0] - startNs, 1 * kMs);
    for (size_t i = 1; i < 4; ++i)
        EXPECT_EQ(e.captureTimes[i] - e.captureTimes[i - 1], 33 * kMs) << i;
    EXPECT_GE(events->frameCount(), 4u);
    EXPECT_EQ(events->resolutionChanges, 1);
}

// A source that tells of its changes: after a frame nothing is captured until it tells of one.
// Without news the last frame is handed out again (a frame event, no capture): at the minimum
// interval for two seconds after the capture (a consumer may be refining that picture), then at the
// maximum; a change is taken at the next round.
TEST(CaptureEngineBase, ASourceThatTellsOfChangesIsCapturedOnlyAfterOne)
{
    auto clock = std::make_shared<VirtualClock>();
    auto events = std::make_shared<Events>();
    events->clock = clock;
    FakeSyncEngine e(clock);
    e.setEventListener(events);
    ASSERT_EQ(e.setFrameInterval(33, 100), RR::Success);
    e.changes = std::deque<int>(70, 0);
    e.changes.push_back(1);
    e.maxCaptures = 2;
    ASSERT_EQ(e.open(), RR::Success);
    ASSERT_EQ(e.start(), RR::Success);
    ASSERT_TRUE(eventually([&] { return e.captures() == 2; }));
    e.close();
    std::lock_guard<std::mutex> l(e.mutex);
    std::lock_guard<std::mutex> l2(events->mutex);
    ASSERT_GE(events->frames.size(), 72u); // the capture, 70 repeats, the capture after the change
    for (size_t i = 0; i < 72; ++i)
        EXPECT_EQ(events->frames[i], RR::Success) << i;
    const int64_t first = e.captureTimes[0];
    EXPECT_EQ(events->times[0], first);
    std::vector<int64_t> gaps;
    for (size_t i = 1; i < 71; ++i)
        gaps.push_back(events->times[i] - events->times[i - 1]);
    // Repeats 33 ms apart (the first one round after the capture) while settling, then 100 ms.
    EXPECT_EQ(gaps.front(), 33 * kMs);
    EXPECT_EQ(gaps.back(), 100 * kMs);
    for (size_t i = 0; i < gaps.size(); ++i) {
        const bool settling = events->times[i] - first < 2000 * kMs;
        EXPECT_LE(gaps[i], (settling ? 34 : 100) * kMs) << i;
    }
    // The change came with the round after the last repeat: the capture is a round (1 ms) later.
    EXPECT_EQ(e.captureTimes[1], events->times[70] + 1 * kMs);
}

TEST(CaptureEngineBase, FailedRoundRetriesOnceAtTheMaximumInterval)
{
    auto clock = std::make_shared<VirtualClock>();
    auto events = std::make_shared<Events>();
    FakeSyncEngine e(clock);
    e.setEventListener(events);
    ASSERT_EQ(e.setFrameInterval(33, 1000), RR::Success);
    e.script = {RR::Error, RR::InvalidArgument};
    e.maxCaptures = 3;
    const int64_t startNs = clock->nowNs();
    ASSERT_EQ(e.open(), RR::Success);
    ASSERT_EQ(e.start(), RR::Success);
    ASSERT_TRUE(eventually([&] { return e.captures() == 3; }));
    e.close();
    std::lock_guard<std::mutex> l(e.mutex);
    // The retry is due at the maximum interval after the previous capture time (start - 33 ms).
    EXPECT_EQ(e.captureTimes[1] - startNs, (1000 - 33) * kMs);
    EXPECT_EQ(e.captureTimes[2] - e.captureTimes[1], 33 * kMs);
    std::lock_guard<std::mutex> l2(events->mutex);
    ASSERT_GE(events->frames.size(), 2u);
    EXPECT_EQ(events->frames[0], RR::InvalidArgument); // only the retry's result is reported
    EXPECT_EQ(events->frames[1], RR::Success);
}

TEST(CaptureEngineBase, DefaultMaximumWaitsForACommandAndMinimisedIsReportedOnce)
{
    auto clock = std::make_shared<VirtualClock>();
    auto events = std::make_shared<Events>();
    FakeSyncEngine e(clock);
    e.setEventListener(events);
    e.script = {RR::Unavailable, RR::Unavailable, RR::Unavailable, RR::Success, RR::Unavailable, RR::Error};
    e.maxCaptures = 6;
    ASSERT_EQ(e.open(), RR::Success);
    ASSERT_EQ(e.start(), RR::Success);
    ASSERT_TRUE(eventually([&] { return e.captures() == 6; }));
    // The Error round waits for a command (the default maximum is in effect never).
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(e.captures(), 6u);
    e.close(); // the Close command ends the wait without a second attempt
    EXPECT_EQ(e.captures(), 6u);
    std::lock_guard<std::mutex> l(events->mutex);
    EXPECT_EQ(events->minimized, 2);
}

// A window minimised while a round failed: the retry finds it minimised and reports it, once.
TEST(CaptureEngineBase, MinimisedFoundByTheRetryIsReportedOnce)
{
    auto clock = std::make_shared<VirtualClock>();
    auto events = std::make_shared<Events>();
    FakeSyncEngine e(clock);
    e.setEventListener(events);
    ASSERT_EQ(e.setFrameInterval(33, 100), RR::Success);
    e.script = {RR::Error, RR::Unavailable, RR::Unavailable, RR::Unavailable};
    e.maxCaptures = 4;
    ASSERT_EQ(e.open(), RR::Success);
    ASSERT_EQ(e.start(), RR::Success);
    ASSERT_TRUE(eventually([&] { return e.captures() == 4; }));
    e.close();
    std::lock_guard<std::mutex> l(events->mutex);
    EXPECT_EQ(events->minimized, 1);
}

TEST(CaptureEngineBase, SourceLostMovesToLostUntilClosed)
{
    auto clock = std::make_shared<VirtualClock>();
    auto events = std::make_shared<Events>();
    FakeSyncEngine e(clock);
    e.setEventListener(events);
    e.maxCaptures = 0;
    ASSERT_EQ(e.open(), RR::Success);
    e.lost = true;
    ASSERT_TRUE(eventually([&] { return e.getState() == IContentSource::Lost; }));
    ASSERT_TRUE(eventually([&] {
        std::lock_guard<std::mutex> l(events->mutex);
        return events->lost == 1;
    }));
    EXPECT_EQ(e.start(), RR::WrongState);
    EXPECT_EQ(e.open(), RR::WrongState);
    e.close();
    e.lost = false;
    EXPECT_EQ(e.open(), RR::Success);

    FakeAsyncEngine a;
    auto aevents = std::make_shared<Events>();
    a.setEventListener(aevents);
    ASSERT_EQ(a.open(), RR::Success);
    ASSERT_EQ(a.start(), RR::Success);
    a.lost = true;
    ASSERT_TRUE(eventually([&] { return a.getState() == IContentSource::Lost; }));
    // The state moves first, the listener hears of it after (on the engine's thread).
    EXPECT_TRUE(eventually([&] {
        std::lock_guard<std::mutex> l(aevents->mutex);
        return aevents->lost == 1;
    }));
    a.close();
    std::lock_guard<std::mutex> l(aevents->mutex);
    EXPECT_EQ(aevents->lost, 1) << "told more than once";
}

// Every frame-ready signal must be followed by an onFrameUpdated at once, never after the 1000 ms
// idle time-out: each signal here waits for its event before the next is sent.
TEST(CaptureEngineBase, AsyncFrameReadyIsNeverLost)
{
    FakeAsyncEngine a;
    auto events = std::make_shared<Events>();
    a.setEventListener(events);
    ASSERT_EQ(a.open(), RR::Success);
    ASSERT_EQ(a.start(), RR::Success);
    const auto begin = std::chrono::steady_clock::now();
    for (size_t i = 1; i <= 500; ++i) {
        a.signal();
        ASSERT_TRUE(eventually([&] { return events->frameCount() >= i; }, 900)) << i;
    }
    EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(5));
    a.close();
}

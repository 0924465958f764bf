// The dispatcher without X: state table, delivery order and thread, the Zoom rules, stop and
// start, listener replacement and loss.
#include "windowevents/WindowObserverImpl.h"

#include <testsupport/LogCapture.h>

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <mutex>
#include <thread>

using namespace system_event;

namespace {

struct FakeInfo : WindowInfo {
    std::string process, cls;
    int64_t id;
    FakeInfo(int64_t window, std::string p, std::string c) : process(std::move(p)), cls(std::move(c)), id(window) {}
    std::string getProcessName(bool) override { return process; }
    std::string getWindowName(bool) override { return "w"; }
    std::string getClassName(bool) override { return cls; }
    bool isVisible() override { return true; }
    bool isValid() override { return true; }
    int64_t getHandle() const override { return id; }
};

struct Recorder : WindowEventObserver::EventListener {
    std::mutex mutex;
    std::vector<std::string> seen;
    std::vector<std::thread::id> threads;
    void onWindowEvent(std::unique_ptr<WindowEvent> event) override
    {
        auto* e = static_cast<WindowEventImpl*>(event.get());
        std::lock_guard<std::mutex> lock(mutex);
        seen.push_back(eventTypeName(e->eventType) + " " + std::to_string(e->hwnd) + " " + e->accObj);
        threads.push_back(std::this_thread::get_id());
    }
    std::vector<std::string> snapshot()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return seen;
    }
};

bool waitFor(const std::function<bool()>& done, int ms = 3000)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

std::unique_ptr<WindowObserverImpl> makeObserver()
{
    // 1: zoom.exe toolbar, 2: "zoom" (no extension) toolbar, 3: other process with a toolbar class,
    // 4: ZOOM.EXE read lower-cased by the info, 5: editor.
    static const std::map<int64_t, std::pair<std::string, std::string>> windows = {
        {1, {"zoom.exe", "zShareSimpleToolbar"}},
        {2, {"zoom", "ZPFloatToolbarClass"}},
        {3, {"other.exe", "zShareSimpleToolbar"}},
        {4, {"zoom.exe", "ConfMainWnd"}},
        {5, {"editor", "Editor"}},
    };
    return std::make_unique<WindowObserverImpl>(
        nullptr,
        [](int64_t id) -> std::unique_ptr<WindowInfo> {
            const auto it = windows.find(id);
            return std::make_unique<FakeInfo>(id, it == windows.end() ? "" : it->second.first,
                                              it == windows.end() ? "" : it->second.second);
        },
        [](int64_t window, int32_t, int32_t) { return "name-" + std::to_string(window); });
}

TEST(WindowDispatcher, StateTable)
{
    using O = WindowObserverImpl;
    const struct {
        O::DispatchState state;
        O::DispatchCommand command;
        O::DispatchState next;
    } table[] = {
        {O::Idle, O::Close, O::Closed},     {O::Running, O::Close, O::Closed},  {O::Stopped, O::Close, O::Closed},
        {O::Idle, O::Start, O::Running},    {O::Idle, O::Stop, O::Stopped},     {O::Idle, O::None, O::Idle},
        {O::Running, O::Stop, O::Stopped},  {O::Running, O::None, O::Running}, {O::Running, O::Start, O::Running},
        {O::Stopped, O::Start, O::Running}, {O::Stopped, O::None, O::Stopped}, {O::Stopped, O::Stop, O::Stopped},
        {O::Closed, O::Start, O::Closed},   {O::Closed, O::None, O::Closed},
    };
    for (const auto& row : table)
        EXPECT_EQ(O::nextState(row.state, row.command), row.next) << row.state << "/" << row.command;
}

TEST(WindowDispatcher, DeliversInOrderOnItsThreadWithTheZoomRules)
{
    auto observer = makeObserver();
    auto recorder = std::make_shared<Recorder>();
    observer->addListener(recorder);
    observer->queueEvent(EVENT_OBJECT_SHOW, 1, 0, 0);
    observer->queueEvent(EVENT_OBJECT_SHOW, 2, 0, 0);
    observer->queueEvent(EVENT_OBJECT_SHOW, 3, 0, 0);
    observer->queueEvent(EVENT_OBJECT_FOCUS, 4, 0, 0); // zoom: delivered
    observer->queueEvent(EVENT_OBJECT_FOCUS, 5, 0, 0); // other process: dropped
    observer->queueEvent(EVENT_OBJECT_HIDE, 5, 0, 0);
    observer->queueEvent(EVENT_SYSTEM_FOREGROUND, 5, 0, 0);
    observer->queueEvent(EVENT_OBJECT_STATECHANGE, 5, 0, 0);
    observer->queueEvent(EVENT_OBJECT_DESTROY, 5, 0, 0);
    const std::vector<std::string> expected = {
        "EVENT_OBJECT_SHOW 1 name-1",  "EVENT_OBJECT_SHOW 2 name-2", "EVENT_OBJECT_SHOW 3 ",
        "EVENT_OBJECT_FOCUS 4 ",       "EVENT_OBJECT_HIDE 5 ",       "EVENT_SYSTEM_FOREGROUND 5 ",
        "EVENT_OBJECT_STATECHANGE 5 ", "EVENT_OBJECT_DESTROY 5 "};
    ASSERT_TRUE(waitFor([&] { return recorder->snapshot().size() >= expected.size(); }));
    EXPECT_EQ(recorder->snapshot(), expected);
    for (const auto& id : recorder->threads)
        EXPECT_NE(id, std::this_thread::get_id());
}

TEST(WindowDispatcher, StoppedQueuesAndStartDeliversOldestFirst)
{
    auto observer = makeObserver();
    auto recorder = std::make_shared<Recorder>();
    observer->addListener(recorder);
    testsupport::LogCapture::instance().clear();
    observer->stop();
    // Stopped: the dispatch thread now waits for a command only.
    ASSERT_TRUE(waitFor([] {
        return testsupport::LogCapture::instance().count("[WindowObserverImpl::eventDispatchThread - Stopped]") > 0;
    }));
    observer->queueEvent(EVENT_OBJECT_HIDE, 7, 0, 0);
    observer->queueEvent(EVENT_OBJECT_DESTROY, 7, 0, 0);
    EXPECT_TRUE(recorder->snapshot().empty());
    observer->start();
    ASSERT_TRUE(waitFor([&] { return recorder->snapshot().size() == 2; }));
    EXPECT_EQ(recorder->snapshot(), (std::vector<std::string>{"EVENT_OBJECT_HIDE 7 ", "EVENT_OBJECT_DESTROY 7 "}));
}

TEST(WindowDispatcher, SecondListenerReplacesAndDeadListenerDropsTheBatch)
{
    auto observer = makeObserver();
    auto first = std::make_shared<Recorder>();
    auto second = std::make_shared<Recorder>();
    observer->addListener(first);
    observer->addListener(second);
    observer->queueEvent(EVENT_OBJECT_HIDE, 9, 0, 0);
    ASSERT_TRUE(waitFor([&] { return second->snapshot().size() == 1; }));
    EXPECT_TRUE(first->snapshot().empty());
    std::weak_ptr<Recorder> gone = second;
    second.reset();
    observer->queueEvent(EVENT_OBJECT_HIDE, 9, 0, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_TRUE(gone.expired());
    EXPECT_TRUE(first->snapshot().empty());
}

TEST(WindowDispatcher, Names)
{
    EXPECT_EQ(eventTypeName(0x8006), "32774");
    EXPECT_EQ(eventTypeName(0x800A), "EVENT_OBJECT_STATECHANGE");
    EXPECT_EQ(objectIdName(7), "OBJID_CUSTOM");
    EXPECT_EQ(objectIdName(-13), "OBJID_CUSTOM");
    EXPECT_EQ(objectIdName(-17), "OBJID_CUSTOM");
    EXPECT_EQ(objectIdName(-16), "OBJID_NATIVEOM");
    EXPECT_EQ(objectIdName(0), "OBJID_WINDOW");
}

} // namespace

// The process-wide monitor: counted references from any thread, and deletion on its own thread.
#include "presence/UserPositionMonitor.h"
#include "wlan/WlanManagerProxy.h"

#include <testsupport/EventLoop.h>

#include <QCoreApplication>
#include <QPointer>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

std::shared_ptr<client::WlanManagerProxy> nullProxy() { return std::make_shared<client::WlanManagerProxy>(nullptr); }

} // namespace

TEST(MonitorReferences, LastReferenceDeletesAndCreateStartsAgain)
{
    ASSERT_EQ(UserPositionMonitor::instance(), nullptr);
    auto first = UserPositionMonitor::create(nullptr, nullProxy());
    auto second = UserPositionMonitor::create(nullptr, nullProxy());
    ASSERT_EQ(first.get(), second.get());
    EXPECT_EQ(UserPositionMonitor::instance(), first.get());
    QPointer<UserPositionMonitor> watched(first.get());
    first->startLeaveRoomDetection(QString(), false);
    first.reset(); // a handle stops the scans as it goes (the client core's tear-down)
    EXPECT_FALSE(watched.isNull());
    EXPECT_EQ(UserPositionMonitor::instance(), second.get());
    EXPECT_FALSE(second->isMonitoring());
    second.reset();
    EXPECT_TRUE(watched.isNull()); // released on its own thread: deleted at once
    EXPECT_EQ(UserPositionMonitor::instance(), nullptr);

    auto again = UserPositionMonitor::create(nullptr, nullProxy());
    EXPECT_NE(again.get(), nullptr);
    EXPECT_FALSE(again->isMonitoring());
}

TEST(MonitorReferences, SessionThreadsCountAndReleaseTheLastOne)
{
    auto handle = UserPositionMonitor::create(nullptr, nullProxy());
    UserPositionMonitor* monitor = handle.get();
    QPointer<UserPositionMonitor> watched(monitor);
    QThread* deletedOn = nullptr;
    QObject::connect(monitor, &QObject::destroyed, [&] { deletedOn = QThread::currentThread(); });

    // Connection monitors of several sessions take and give back references while the GUI
    // thread keeps using the monitor.
    std::atomic<bool> go{false};
    std::vector<std::thread> sessions;
    for (int t = 0; t < 4; ++t) {
        sessions.emplace_back([&] {
            while (!go.load())
                std::this_thread::yield();
            for (int i = 0; i < 500; ++i) {
                monitor->addRef();
                monitor->release();
            }
        });
    }
    go.store(true);
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(UserPositionMonitor::instance(), monitor);
        monitor->startLeaveRoomDetection(QString(), false);
        monitor->stopLeaveRoomDetection();
    }
    for (std::thread& session : sessions)
        session.join();

    // A session keeps the last reference and gives it back on its own thread.
    monitor->addRef();
    handle.reset();
    ASSERT_FALSE(watched.isNull());
    std::thread([monitor] { monitor->release(); }).join();
    EXPECT_EQ(UserPositionMonitor::instance(), nullptr);
    ASSERT_TRUE(testsupport::spinUntil(
        [&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // as the event loop does
            return watched.isNull();
        },
        10000));
    EXPECT_EQ(deletedOn, QThread::currentThread());
}

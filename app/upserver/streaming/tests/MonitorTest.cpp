#include "upserver/streaming/UPConnectionMonitor.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

TEST(ConnectionMonitor, ThresholdFollowsThePictureSize)
{
    EXPECT_EQ(UPConnectionMonitor::thresholdFor(921600), 7716);
    EXPECT_EQ(UPConnectionMonitor::thresholdFor(1920 * 1080), 3429);
    EXPECT_EQ(UPConnectionMonitor::thresholdFor(1), 0); // no picture: no threshold, never a division by 0

    UPConnectionMonitor monitor;
    monitor.setPixelCount(0);
    monitor.setPixelCount(1);
    EXPECT_EQ(monitor.pixelCount(), 921600u);
    monitor.setPixelCount(1920 * 1080);
    monitor.start();
    EXPECT_EQ(monitor.threshold(), 3429);
    monitor.stop();
}

TEST(ConnectionMonitor, AddressNeedsExactlyHostAndPort)
{
    UPConnectionMonitor monitor;
    monitor.setBaseUnitAddress("127.0.0.1:6542");
    EXPECT_EQ(monitor.baseUnitAddress().toString(), "127.0.0.1");
    EXPECT_EQ(monitor.baseUnitPort(), 6542);
    monitor.setBaseUnitAddress("127.0.0.2");
    monitor.setBaseUnitAddress("127.0.0.2:1:2");
    EXPECT_EQ(monitor.baseUnitPort(), 6542);
    monitor.setBaseUnitAddress("127.0.0.3:x");
    EXPECT_EQ(monitor.baseUnitAddress().toString(), "127.0.0.3");
    EXPECT_EQ(monitor.baseUnitPort(), 0);
}

TEST(ConnectionMonitor, SamplesAreBoundedAndNormalised)
{
    UPConnectionMonitor monitor;
    for (int i = 0; i < 92; ++i)
        monitor.addSample(100, 10);
    EXPECT_EQ(monitor.sampleCount(), 32);
    EXPECT_EQ(monitor.measureSendVideoDuration(), 10);
    EXPECT_EQ(monitor.sampleCount(), 0);

    monitor.addSample(8192, 2000); // 2000 * 4096 / 8192
    monitor.addSample(100, 3000);  // small frames count raw
    EXPECT_EQ(monitor.measureSendVideoDuration(), 2000);
    monitor.addSample(100, 3000);
    EXPECT_EQ(monitor.measureSendVideoDuration(), UPConnectionMonitor::kTooFewVideoSamples);
}

TEST(ConnectionMonitor, PoorQualityIsReportedFromItsSecondTick)
{
    UPConnectionMonitor monitor;
    monitor.start();
    monitor.setMeasuringEnabled(true);
    monitor.mpSetEnabled(true);
    QSignalSpy changed(&monitor, &UPConnectionMonitor::sgQualityChanged);
    auto poorTick = [&] {
        for (int i = 0; i < 3; ++i)
            monitor.addSample(100, 5 * monitor.threshold());
        monitor.onMonitorConnectionTimer();
    };
    poorTick();
    EXPECT_EQ(changed.size(), 0);
    EXPECT_EQ(monitor.quality(), 4);
    poorTick();
    EXPECT_EQ(changed.size(), 1);
    poorTick();
    EXPECT_EQ(changed.size(), 2);

    // Exactly one threshold is class 2, just under five thresholds class 3.
    for (int i = 0; i < 3; ++i)
        monitor.addSample(100, monitor.threshold());
    monitor.onMonitorConnectionTimer();
    EXPECT_EQ(monitor.quality(), 2);
    for (int i = 0; i < 3; ++i)
        monitor.addSample(100, 5 * monitor.threshold() - 1);
    monitor.onMonitorConnectionTimer();
    EXPECT_EQ(monitor.quality(), 3);
    monitor.stop();
}

TEST(ConnectionMonitor, ANewMonitorMeasuresNothingButServesStateMonitors)
{
    struct Ticking : UPStateMonitor {
        bool needsTick() override { return true; }
        void onTick() override { ++ticks; }
        void addRef() override { ++refs; }
        void release() override { --refs; }
        int ticks = 0;
        int refs = 0;
    } ticking;
    struct Changing : UPStateMonitor {
        bool hasStateChanged() override { return true; }
    } changing;
    {
        UPConnectionMonitor* monitor = UPConnectionMonitor::instance();
        EXPECT_EQ(UPConnectionMonitor::existingInstance(), monitor);
        UPConnectionMonitor::addStateListener(&ticking);
        UPConnectionMonitor::addStateListener(&changing);
        EXPECT_EQ(ticking.asyncListener(), monitor);
        QSignalSpy state(monitor, &UPConnectionMonitor::sgStateChanged);
        QSignalSpy quality(monitor, &UPConnectionMonitor::sgQualityChanged);
        monitor->addSample(100, 10);
        monitor->onMonitorConnectionTimer();
        EXPECT_EQ(ticking.ticks, 1);
        EXPECT_EQ(state.size(), 1);
        EXPECT_EQ(quality.size(), 0);
        EXPECT_EQ(monitor->quality(), 0);
        delete monitor;
    }
    EXPECT_EQ(UPConnectionMonitor::existingInstance(), nullptr);
    EXPECT_EQ(ticking.refs, 0);
    EXPECT_EQ(ticking.asyncListener(), nullptr);
}

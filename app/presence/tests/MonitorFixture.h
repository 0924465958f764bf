/*
 * Lets a test push one scan or one detector tick at a time and returns when the monitor has dealt
 * with it. Scans enter as auto-test networks or as completions of the driven manager, and both
 * wait for the completion counter to grow. Ticks run the detector by hand and then drain the event
 * loop, because its states arrive queued. Tests judge the outcome by the signal counters, the
 * captured log and the settings file on disk.
 */
#pragma once

// A user position monitor over a Wi-Fi proxy whose real manager the test drives, with a private
// settings file, and a presence detector on a manual clock whose ticks the test calls.
#include "ManualPresenceClock.h"
#include "ScanningWlanManager.h"

#include "settings/ApplicationSettings.h"
#include "presence/UserPositionMonitor.h"
#include "wlan/WlanManagerProxy.h"

#include <presence/WiFiSonicHandoffImpl.h>
#include <scanreplay/ScanLog.h>
#include <testsupport/EventLoop.h>
#include <testsupport/LogCapture.h>
#include <testsupport/Process.h>
#include <testsupport/ScopedEnv.h>
#include <testsupport/TempDir.h>

#include <QCoreApplication>
#include <QDir>

#include <gtest/gtest.h>

class MonitorFixture : public ::testing::Test {
protected:
    static constexpr const char* kRoomAccessPoint = "02A0C1A1B2C3";

    void SetUp() override
    {
        // These names and the paths below decide which files the settings use, so they are set
        // before ApplicationSettings is made. With XDG_CONFIG_HOME unset, the user file lies under
        // HOME/.config, where storedGain looks for it.
        QCoreApplication::setOrganizationName("Velto");
        QCoreApplication::setApplicationName("Lumaportal Client");
        QDir().mkpath(QString::fromStdString(m_dir.file("home")));
        m_env.set("HOME", m_dir.file("home"));
        m_env.unset("XDG_CONFIG_HOME");
        m_env.set("XDG_CONFIG_DIRS", m_dir.file("machine"));
        m_env.set("XDG_DATA_HOME", m_dir.file("data"));
        settings = std::make_unique<ApplicationSettings>();
        settings->init();
        testsupport::LogCapture::instance().clear();
        makeMonitor(nullptr);
    }
    void TearDown() override
    {
        monitor.reset();
        // A reference left over would keep this monitor alive, and the next test's create would
        // hand it out again.
        EXPECT_EQ(UserPositionMonitor::instance(), nullptr);
    }
    void makeMonitor(std::shared_ptr<client::IDeviceFinder> finder)
    {
        // The old monitor must go first: while it lives, create returns it and ignores the new
        // finder, proxy and options.
        monitor.reset();
        proxy = std::make_shared<client::WlanManagerProxy>(wifi);
        UserPositionMonitor::Options options;
        options.settings = [this] { return settings.get(); };
        options.makeDetector = [this] {
            auto made = std::make_unique<WiFiSonicHandoffImpl>(WiFiSonicHandoffOptions{clock, nullptr, 3600 * 1000});
            // Borrowed: the monitor owns the detector, so this pointer is good only until that
            // monitor goes.
            detector = made.get();
            return made;
        };
        monitor = UserPositionMonitor::create(std::move(finder), proxy, std::move(options));
        // Connected after the monitor: runs once the monitor has handled the scan.
        QObject::connect(proxy.get(), &client::WlanManagerProxy::sgScanComplete, [this] { ++completions; });
        QObject::connect(proxy.get(), &client::WlanManagerProxy::sgScanFailed, [this] { ++failures; });
        QObject::connect(monitor.get(), &UserPositionMonitor::sgUserExitMotionDetected, [this] { ++exits; });
        QObject::connect(monitor.get(), &UserPositionMonitor::sgUserEnterMotionDetected, [this] { ++enters; });
    }

    // One tick of the detector two seconds on; the monitor hears the state queued.
    void tick()
    {
        // The clock moves first, so that the detector's step already sees the two seconds;
        // processEvents then delivers the queued state to the monitor.
        clock->advance(2000);
        detector->onStateMonitorProcessTimeout();
        QCoreApplication::processEvents();
    }
    // One scan through the auto test's mock, handled by the monitor before this returns.
    void feed(const std::vector<wlan::Network>& networks)
    {
        // Only growth over this count shows that the new scan was handled. A failed ASSERT leaves
        // just this helper, not the calling test.
        const int before = completions;
        ASSERT_TRUE(monitor->updateNetworkInAutoTest(networks));
        ASSERT_TRUE(testsupport::spinUntil([&] { return completions > before; }, 10000));
    }
    // One scan through the real manager's interface 0.
    void scanned(const std::vector<wlan::Network>& networks)
    {
        // Needs no running auto test, unlike feed.
        const int before = completions;
        wifi->setNetworks(0, networks);
        wifi->completeScan(0);
        ASSERT_TRUE(testsupport::spinUntil([&] { return completions > before; }, 10000));
    }
    static std::vector<scanreplay::ScanBatch> leaveRoomLog()
    {
        std::vector<scanreplay::ScanBatch> batches;
        QString error;
        EXPECT_TRUE(scanreplay::readScanLog(
            QString::fromStdString(testsupport::sourceDir() + "/tools/scan-replay/samples/leave-room.jsonl"), batches,
            error))
            << error.toStdString();
        return batches;
    }
    // The states the monitor has logged, in order.
    static std::vector<int> trail()
    {
        std::vector<int> states;
        const std::string prefix = "UserPositionMonitor::onMotionStateChanged::";
        for (const auto& line : testsupport::LogCapture::instance().matching(prefix)) {
            const std::string name = line.second.substr(line.second.find(prefix) + prefix.size());
            // Turns the logged name back into its number by trying each in turn; numbers without a
            // name are passed over. Idle never shows up, since the monitor returns before logging
            // it.
            for (int s = 0; s <= 10; ++s) {
                const char* known = WiFiSonicHandoff::stateName(WiFiSonicHandoff::State(s));
                if (known && name == known)
                    states.push_back(s);
            }
        }
        return states;
    }
    // A value of the user settings file as python3's configparser reads it.
    std::string storedGain(const std::string& bssid)
    {
        // Reads the file with a parser independent of the application's code. optionxform=str
        // keeps the upper case of the keys, which configparser would otherwise lower, and the
        // fallback text tells a missing key from an empty value.
        const auto result = testsupport::runProcess(
            "/usr/bin/python3",
            {"-c", "import configparser,sys\nc=configparser.ConfigParser(interpolation=None)\nc.optionxform=str\n"
                   "c.read(sys.argv[1])\nprint(c.get('General',sys.argv[2],fallback='<missing>'),end='')",
             m_dir.file("home") + "/.config/Velto/Lumaportal Client.conf", "ExitThresholdGain." + bssid});
        return result.output;
    }
    void writeMachineSetting(const std::string& content)
    {
        // SetUp points XDG_CONFIG_DIRS at this directory, so the file acts as the machine-wide
        // settings.
        QDir().mkpath(QString::fromStdString(m_dir.file("machine") + "/Velto"));
        testsupport::writeFile(m_dir.file("machine") + "/Velto/Lumaportal Client.conf", content);
    }

    // Declared first and so destroyed last, after the members that may still use files in it.
    testsupport::TempDir m_dir;
    testsupport::ScopedEnv m_env;
    std::unique_ptr<ApplicationSettings> settings;
    std::shared_ptr<ScanningWlanManager> wifi = std::make_shared<ScanningWlanManager>();
    std::shared_ptr<client::WlanManagerProxy> proxy;
    std::shared_ptr<ManualPresenceClock> clock = std::make_shared<ManualPresenceClock>();
    WiFiSonicHandoffImpl* detector = nullptr;
    std::shared_ptr<UserPositionMonitor> monitor;
    int completions = 0;
    int failures = 0;
    int exits = 0;
    int enters = 0;
};

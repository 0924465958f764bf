// The Button path over a real connection thread with a scripted transport variant: retry timing,
// the waiting flag, authentication failures, console changes, exit; and the Button's removal and
// insertion for a Button copy and a desktop copy.
#include "ClientCoreFixture.h"
#include "system/BatteryMonitor.h"
#include "FakeProtocol.h"
#include "LogLines.h"

#include "connection/BaseUnitConnectionThread.h"

#include <hid/hid.h>
#include <hid/hidapi_exports.h>

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <thread>

using coretest::CoreRig;
using coretest::spinFor;
using coretest::spinUntil;

namespace {

class ButtonPath : public ::testing::Test {
protected:
    void SetUp() override
    {
        connectiontest::script() = connectiontest::VariantScript{};
        client::setVariantFactory([](const client::VariantRequest& request) {
            return std::unique_ptr<client::BaseUnitConnectionMediator>(new connectiontest::FakeVariant(request));
        });
        client::setButtonFinder([] { return QList<USBDeviceMetaData>{USBDeviceMetaData{1, QStringLiteral("button-1")}}; });
        rig = std::make_unique<CoreRig>();
        rig->core->mpSetConnectionMethod(IClientCore::BUTTON);
    }
    void TearDown() override
    {
        rig.reset();
        client::setVariantFactory(nullptr);
        client::setButtonFinder(nullptr);
    }
    ClientCore& core() { return *rig->core; }
    // Connects over the Button and waits until the session is established.
    BaseUnitConnectionThread* connectOverButton()
    {
        core().mpConnectToBaseUnitOverDongle();
        EXPECT_EQ(core().mfGetAppState(), IClientCore::CONNECTINGWITHBASEUNIT);
        BaseUnitConnectionThread* thread = core().connectionThread().get();
        // The scripted Button variant comes up without a session; the thread reports one.
        if (thread && !spinUntil([&] { return core().mfIsConnected(); }, 300))
            emit thread->sgConnected();
        EXPECT_TRUE(core().mfIsConnected());
        return thread;
    }

    std::unique_ptr<CoreRig> rig;
};

TEST_F(ButtonPath, RetriesOnceTheOldThreadEndedAndNotBefore)
{
    BaseUnitConnectionThread* thread = connectOverButton();
    ASSERT_NE(thread, nullptr);
    QSignalSpy lost(&core(), &ClientCore::baseUnitConnectionLost);
    QElapsedTimer sinceFinished;
    QObject guard; // goes before sinceFinished
    QObject::connect(&core(), &ClientCore::sgBaseUnitDisconnected, &guard, [&] { sinceFinished.start(); });

    emit thread->sgDisconnected(0); // the session broke
    EXPECT_EQ(lost.count(), 1);
    EXPECT_EQ(core().mfGetAppState(), IClientCore::INACTIVE);
    EXPECT_EQ(core().connectionThread(), nullptr);
    // The released thread has not reported its end yet: no new thread now.
    ASSERT_TRUE(core().isWaitingForConnectionThread());
    core().mpCreateBaseunitConnectionOverDongle();
    EXPECT_EQ(core().connectionThread(), nullptr);

    ASSERT_TRUE(spinUntil([&] { return core().connectionThread() != nullptr; }, 5000));
    ASSERT_TRUE(sinceFinished.isValid());
    EXPECT_GE(sinceFinished.elapsed(), core().scaled(1000) - 5);
    EXPECT_NE(core().connectionThread().get(), nullptr);
    EXPECT_EQ(core().mfGetAppState(), IClientCore::CONNECTINGWITHBASEUNIT);

    // The user's disconnect stops the retries.
    core().mpSafeDisconnectFromBaseUnit();
    spinFor(core().scaled(1000) * 4);
    EXPECT_EQ(core().connectionThread(), nullptr);
    EXPECT_EQ(core().mfGetAppState(), IClientCore::INACTIVE);
}

TEST_F(ButtonPath, AuthenticationFailuresStopTheRetries)
{
    const struct {
        int code;
        int repairs;
    } table[] = {{5003, 1}, {5001, 0}};
    for (const auto& row : table) {
        BaseUnitConnectionThread* thread = connectOverButton();
        ASSERT_NE(thread, nullptr);
        QSignalSpy repair(&core(), &ClientCore::needRepairButton);
        emit thread->sgAuthenticationFailed(unifiedprotocol::ErrorCodes(row.code));
        EXPECT_EQ(core().mfGetAppState(), IClientCore::AUTHENTICATIONFAILED) << row.code;
        EXPECT_EQ(repair.count(), row.repairs) << row.code;
        EXPECT_FALSE(core().mfCanConnect());
        emit thread->sgDisconnected(row.code);
        spinFor(core().scaled(1000) * 5);
        EXPECT_EQ(core().connectionThread(), nullptr) << row.code;
        EXPECT_FALSE(core().isWaitingForConnectionThread());
        EXPECT_EQ(core().mfGetAppState(), IClientCore::INACTIVE) << row.code;
    }
}

TEST_F(ButtonPath, ConsoleDisconnectClearsAndConnectReconnects)
{
    ASSERT_NE(connectOverButton(), nullptr);
    core().mpOnConsoleDisconnected();
    EXPECT_EQ(core().connectionThread(), nullptr);
    EXPECT_EQ(core().mfGetAppState(), IClientCore::INACTIVE);
    spinFor(core().scaled(1000) * 5); // the thread's end brings no retry while detached
    EXPECT_EQ(core().connectionThread(), nullptr);

    core().mpOnConsoleConnected();
    ASSERT_TRUE(spinUntil([&] { return core().connectionThread() != nullptr; }, 5000));
    EXPECT_EQ(core().mfGetAppState(), IClientCore::CONNECTINGWITHBASEUNIT);
}

TEST_F(ButtonPath, ExitEndsTheConnectionForGood)
{
    ASSERT_NE(connectOverButton(), nullptr);
    QSignalSpy exiting(&core(), &ClientCore::exiting);
    core().mpExit();
    EXPECT_EQ(exiting.count(), 1);
    EXPECT_EQ(core().connectionThread(), nullptr);
    spinFor(core().scaled(1000) * 5);
    EXPECT_EQ(core().connectionThread(), nullptr);
    core().mpConnectToBaseUnitOverDongle(); // refused while exiting
    EXPECT_EQ(core().connectionThread(), nullptr);
    core().mpOnDongleConnectionEstablished(); // nothing while exiting
    EXPECT_FALSE(core().isConnectedWithDongle());
}

TEST_F(ButtonPath, BatteryAlarmIsShownOnTheRoomDisplay)
{
    ASSERT_NE(connectOverButton(), nullptr);
    ASSERT_TRUE(spinUntil([] { return connectiontest::script().last.lock() != nullptr; }, 3000));
    connectiontest::journal().take();
    rig->battery->status = {false, 4, 300};
    rig->core->batteryMonitor()->mpOnCheckBatteryStatus();
    const QString expected = QStringLiteral("mpShowMessageOnDisplay(%1,Your battery is low! 4% left.)")
                                 .arg(core().mfGetUserName());
    EXPECT_TRUE(spinUntil([&] { return connectiontest::journal().snapshot().contains(expected); }, 3000))
        << connectiontest::journal().snapshot().join('\n').toStdString();
}

// A Button copy exits 20 s (scaled) after its Button went, unless it comes back.
TEST(ButtonCopy, RemovalExitsUnlessTheButtonComesBack)
{
    connectiontest::takeLines();
    coretest::CoreOptions options;
    options.buttonApp = true;
    options.timeScale = 0.02; // 20 s -> 400 ms
    CoreRig rig(options);
    QSignalSpy exiting(rig.core.get(), &ClientCore::exiting);
    QSignalSpy inserted(rig.core.get(), &ClientCore::sgButtonInserted);

    // The detector reports transitions: the Button appears, then goes.
    USBDeviceMetaData gen3;
    gen3.connectionType = 1;
    gen3.devicePath = QStringLiteral("/dev/hidraw-gen3");
    rig.setButtons({gen3});
    ASSERT_TRUE(spinUntil([&] { return inserted.count() == 1; }, 5000));
    rig.setButtons({});
    ASSERT_TRUE(spinUntil([&] { return rig.core->calls().contains(QStringLiteral("mpSafeDisconnectFromBaseUnit")); }));
    spinFor(150);
    USBDeviceMetaData gen4;
    gen4.connectionType = 2;
    rig.setButtons({gen4});
    ASSERT_TRUE(spinUntil([&] { return inserted.count() == 2; }));
    EXPECT_EQ(inserted.at(1).at(0).toString(), QStringLiteral("Gen4"));
    EXPECT_EQ(rig.core->mfGetConnectionMethod(), IClientCore::BUTTON);
    EXPECT_TRUE(rig.core->calls().contains(QStringLiteral("mpConnectToBaseUnitOverDongle")));
    spinFor(600);
    EXPECT_EQ(exiting.count(), 0);
    EXPECT_TRUE(connectiontest::anyContains(connectiontest::takeLines(), "Button is reconnected within 20 sec."));

    rig.setButtons({});
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(spinUntil([&] { return exiting.count() == 1; }, 3000));
    EXPECT_GE(clock.elapsed(), 380);
    EXPECT_TRUE(rig.core->isExiting());
    EXPECT_TRUE(connectiontest::anyContains(connectiontest::takeLines(), "The Button is removed. The application will exit now."));
}

// An exit asked for by the window (quit, or a start again in another window size) says so, not
// that a Button was removed.
TEST(DesktopCopy, AnExitFromTheWindowDoesNotBlameTheButton)
{
    connectiontest::takeLines();
    CoreRig rig;
    QSignalSpy exiting(rig.core.get(), &ClientCore::exiting);
    rig.core->mpOnExitFromApplication();
    ASSERT_TRUE(spinUntil([&] { return exiting.count() == 1; }, 3000));
    const auto lines = connectiontest::takeLines();
    EXPECT_FALSE(connectiontest::anyContains(lines, "The Button is removed"));
    EXPECT_TRUE(connectiontest::anyContains(lines, "[ClientCore::mpOnExitFromApplication] The application will exit now."));
}

// A desktop copy restarts discovery and connects by itself to the Base Unit whose Wi-Fi it is on.
TEST(DesktopCopy, RemovalRestartsDiscoveryAndAutoConnects)
{
    coretest::CoreOptions options;
    options.desktopApp = true;
    CoreRig rig(options);
    EXPECT_TRUE(rig.finder->calls().contains(QStringLiteral("startDiscovery")));
    rig.listBaseUnit(QStringLiteral("Room 3"), QStringLiteral("BU-3"), QStringLiteral("aa:00:00:00:00:03"),
                     QStringLiteral("127.0.0.1"));
    rig.wlan->setNetwork(0, "BU-3");
    rig.wlan->bssids["BU-3"] = "aa:00:00:00:00:03";
    // The construction's own auto-connect step (3000 ms scaled) finds it.
    ASSERT_TRUE(spinUntil([&] { return rig.core->calls().contains(QStringLiteral("mpConnectToBaseUnitOverNetwork BU-3")); }));
    rig.core->mpSafeDisconnectFromBaseUnit();
    rig.finder->takeCalls();

    QSignalSpy exiting(rig.core.get(), &ClientCore::exiting);
    const int before = rig.core->calls().size();
    USBDeviceMetaData gen3;
    gen3.connectionType = 1;
    rig.setButtons({gen3});
    ASSERT_TRUE(spinUntil([&] { return rig.detector->isButtonPresent(); }, 5000));
    rig.setButtons({});
    ASSERT_TRUE(spinUntil([&] { return rig.finder->calls().contains(QStringLiteral("restartDiscovery")); }));
    ASSERT_TRUE(spinUntil(
        [&] { return rig.core->calls().mid(before).contains(QStringLiteral("mpConnectToBaseUnitOverNetwork BU-3")); }));
    EXPECT_EQ(exiting.count(), 0);
}

// The soft-Button step runs on a timer whose context is the core: a core gone before it fires
// cancels it.
TEST(DesktopCopy, AutoConnectStepDiesWithTheCore)
{
    coretest::CoreOptions options;
    options.desktopApp = true;
    auto rig = std::make_unique<CoreRig>(options);
    rig->listBaseUnit(QStringLiteral("Room 3"), QStringLiteral("BU-3"), QStringLiteral("aa:00:00:00:00:03"));
    rig->wlan->bssids["BU-3"] = "aa:00:00:00:00:03";
    rig->wlan->setNetwork(0, "BU-3");
    rig->core.reset();
    spinFor(300); // past the scaled 3000 ms
    SUCCEED();
}

} // namespace

// The detector reports transitions of its enumeration only, with the first Button listed.
TEST(ButtonDetector, ReportsTransitionsWithTheFirstEntry)
{
    auto make = [](int type, const char* path) {
        USBDeviceMetaData m;
        m.connectionType = type;
        m.devicePath = QString::fromLatin1(path);
        return m;
    };
    const USBDeviceMetaData a = make(1, "/a"), b = make(0, "/b");
    CoreRig::ButtonList list;
    std::mutex eventsMutex;
    QStringList events;
    std::atomic<int> steps{0};
    UsbDeviceDetector detector([&] {
        ++steps;
        return list.get();
    });
    QObject::connect(&detector, &UsbDeviceDetector::sgButtonInserted, &detector,
                     [&](USBDeviceMetaData m) {
                         std::lock_guard<std::mutex> lock(eventsMutex);
                         events << QStringLiteral("in %1 %2").arg(m.connectionType).arg(m.devicePath);
                     },
                     Qt::DirectConnection);
    QObject::connect(&detector, &DeviceDetector::sgButtonRemoved, &detector,
                     [&](bool kill) {
                         std::lock_guard<std::mutex> lock(eventsMutex);
                         events << QStringLiteral("out %1").arg(kill);
                     },
                     Qt::DirectConnection);
    detector.mpSetPollingInterval(5);
    detector.mpStart();
    // Each list stays until the detector has looked at it twice.
    const std::vector<QList<USBDeviceMetaData>> script = {{}, {a}, {a, b}, {b}, {}, {b, a}};
    for (const auto& entry : script) {
        list.set(entry);
        const int seen = steps;
        ASSERT_TRUE(spinUntil([&] { return steps >= seen + 2; }, 5000));
    }
    detector.mpStop();
    EXPECT_EQ(events, (QStringList{QStringLiteral("in 1 /a"), QStringLiteral("out 0"), QStringLiteral("in 0 /b")}));
    EXPECT_TRUE(detector.isButtonPresent());
}

// With its default enumeration the detector lists the HID interfaces: simulated ones come and go.
TEST(ButtonDetector, SeesSimulatedInterfacesComeAndGo)
{
    struct Links {
        std::mutex mutex;
        std::vector<rawhid::SimulatedHidLink> links;
    };
    auto links = std::make_shared<Links>();
    hid::setExportedBackEndFactory([links] {
        std::lock_guard<std::mutex> lock(links->mutex);
        return hid::make_simulated_hid(links->links);
    });
    auto plug = [links](std::vector<rawhid::SimulatedHidLink> now) {
        {
            std::lock_guard<std::mutex> lock(links->mutex);
            links->links = std::move(now);
        }
        hid_exit(); // the next enumeration builds the back end again
    };
    rawhid::SimulatedHidLink gen3;
    gen3.path = "/tmp/simulated-gen3";
    gen3.vendorId = uint16_t(buttonIds().vendorId);
    gen3.productId = uint16_t(buttonIds().gen3ProductId);
    rawhid::SimulatedHidLink keyboard = gen3;
    keyboard.path = "/tmp/simulated-keyboard";
    keyboard.productId = 0x7777;
    plug({keyboard});

    std::mutex eventsMutex;
    QStringList events;
    UsbDeviceDetector detector;
    QObject::connect(&detector, &UsbDeviceDetector::sgButtonInserted, &detector,
                     [&](USBDeviceMetaData m) {
                         std::lock_guard<std::mutex> lock(eventsMutex);
                         events << QStringLiteral("in %1 %2").arg(m.connectionType).arg(m.devicePath);
                     },
                     Qt::DirectConnection);
    QObject::connect(&detector, &DeviceDetector::sgButtonRemoved, &detector,
                     [&](bool) {
                         std::lock_guard<std::mutex> lock(eventsMutex);
                         events << QStringLiteral("out");
                     },
                     Qt::DirectConnection);
    auto count = [&] {
        std::lock_guard<std::mutex> lock(eventsMutex);
        return events.size();
    };
    detector.mpSetPollingInterval(5);
    detector.mpStart();
    plug({keyboard, gen3});
    ASSERT_TRUE(spinUntil([&] { return count() == 1; }, 5000));
    plug({keyboard});
    ASSERT_TRUE(spinUntil([&] { return count() == 2; }, 5000));
    detector.mpStop();
    hid::setExportedBackEndFactory(nullptr);
    hid_exit();
    EXPECT_EQ(events, (QStringList{QStringLiteral("in 1 /tmp/simulated-gen3"), QStringLiteral("out")}));
}

// The v3IDU service API against the simulated drivers: monitor indexes, the thread list, frames of the
// IddCx driver, the hook driver's thread and the request records.
#include "V3duTestSupport.h"

#include "eds/v3idu/ALApiHighLevel.h"
#include "eds/v3idu/ALIScreenUpdateQueue.h"

#include <testsupport/LogCapture.h>
#include <testsupport/Process.h>
#include <testsupport/TempDir.h>
#include <testsupport/WaitUntil.h>

#include <virtualdisplay/Handles.h>
#include <virtualdisplay/SimulatedHookDriver.h>
#include <virtualdisplay/SimulatedIddCxDriver.h>
#include <waitable/FakeClock.h>

#include <QSettings>

#include <gtest/gtest.h>

#include <cstdlib>

using namespace std::chrono_literals;
using platform::virtualdisplay::SimulatedHookDriver;
using platform::virtualdisplay::SimulatedIddCxDriver;

namespace {

// The machine scope of the registry lives in a folder of the test; the kit's debug output is on
// (every bit) so that its lines can be checked.
class MachineRegistry : public ::testing::Environment {
public:
    void SetUp() override
    {
        ::setenv("XDG_CONFIG_DIRS", dir.path().c_str(), 1);
        QSettings system(QString::fromStdString(dir.file("System/CurrentControlSet.conf")), QSettings::IniFormat);
        system.setValue("Services/dadaveverService/DebugLevelAL", 0xFFFFFFFFu);
        system.sync();
    }
    static void setAssignment(const std::string& identifier, int index)
    {
        QSettings s(QString::fromStdString(dir.file("darazarerara/v3IDU.conf")), QSettings::IniFormat);
        s.setValue(QString::fromStdString("Enum/" + identifier + "/MonitorAssignment"), index);
    }
    static void clearAssignments()
    {
        QSettings s(QString::fromStdString(dir.file("darazarerara/v3IDU.conf")), QSettings::IniFormat);
        s.clear();
    }
    static testsupport::TempDir dir;
};
testsupport::TempDir MachineRegistry::dir;
::testing::Environment* const g_registry = ::testing::AddGlobalTestEnvironment(new MachineRegistry);

uint32_t wordAt(const std::vector<uint8_t>& bytes, size_t i)
{
    uint32_t w = 0;
    std::memcpy(&w, bytes.data() + 4 * i, 4);
    return w;
}

class IddCxApi : public ::testing::Test {
protected:
    void SetUp() override
    {
        MachineRegistry::clearAssignments();
        driver = std::make_shared<SimulatedIddCxDriver>();
        driver->install();
        api = std::make_unique<ALApiHighLevel>(clock);
        ASSERT_TRUE(api->Initialize(SimulatedIddCxDriver::kPath, V3DK_API_TYPE_IDDCX_DRIVER));
        testsupport::LogCapture::instance().clear();
        handlesBefore = platform::virtualdisplay::openHandleCount();
    }
    void TearDown() override
    {
        api->Destroy(true);
        api.reset();
        driver->uninstall();
        driver.reset();
        // Every event and frame handle the driver handed over was closed again.
        EXPECT_EQ(platform::virtualdisplay::openHandleCount(), handlesBefore);
    }
    int handlesBefore = 0;
    RecordingInstance* instance(const std::string& id, int width = 64, int height = 32)
    {
        records.push_back(std::make_shared<MonitorRecord>());
        return new RecordingInstance(records.back(), id, width, height);
    }
    std::vector<uint32_t> unplugs()
    {
        std::vector<uint32_t> out;
        for (const auto& r : driver->requests())
            if (r.code == 0x224086)
                out.push_back(wordAt(r.in, 0));
        return out;
    }
    std::shared_ptr<platform::waitable::Clock> clock = platform::waitable::systemClock();
    std::shared_ptr<SimulatedIddCxDriver> driver;
    std::unique_ptr<ALApiHighLevel> api;
    std::vector<std::shared_ptr<MonitorRecord>> records;
};

} // namespace

TEST_F(IddCxApi, MonitorIndexesFollowAssignmentsAndTheMonitorCount)
{
    // No stored assignment: 0; then 0 is taken, so the lowest free one; the fourth finds none below 3.
    EXPECT_TRUE(api->DisplayMonitorPlug(instance("a")));
    EXPECT_TRUE(api->DisplayMonitorPlug(instance("b")));
    MachineRegistry::setAssignment("c", 1); // in use: replaced by the lowest free index
    EXPECT_TRUE(api->DisplayMonitorPlug(instance("c")));
    EXPECT_EQ(driver->pluggedIndexes(), (std::vector<uint32_t>{0, 1, 2}));
    // The assignment is written to the read-only machine scope: refused and logged, the plug stands.
    EXPECT_EQ(testsupport::LogCapture::instance().count("ALApiHighLevel::DisplayMonitorPlug MenuItemSaveToRegistry failed!"), 3);

    RecordingInstance* fourth = instance("d");
    EXPECT_FALSE(api->DisplayMonitorPlug(fourth));
    EXPECT_EQ(testsupport::LogCapture::instance().count("MenuSettings.MonitorIndex (3) >= 3"), 1);
    EXPECT_EQ(driver->pluggedIndexes().size(), 3u);
    delete fourth; // a failed plug leaves the instance with the caller

    // A free stored index at or above the count fails; it is not replaced by a lower one.
    api->Destroy(true);
    ASSERT_TRUE(api->Initialize(SimulatedIddCxDriver::kPath, V3DK_API_TYPE_IDDCX_DRIVER));
    MachineRegistry::setAssignment("e", 5);
    RecordingInstance* fifth = instance("e");
    EXPECT_FALSE(api->DisplayMonitorPlug(fifth));
    EXPECT_EQ(testsupport::LogCapture::instance().count("MenuSettings.MonitorIndex (5) >= 3"), 1);
    delete fifth;
    EXPECT_TRUE(driver->pluggedIndexes().empty());
}

TEST_F(IddCxApi, DestroyUnplugsOrLeavesMonitorsMissing)
{
    ASSERT_TRUE(api->DisplayMonitorPlug(instance("a")));
    ASSERT_TRUE(api->DisplayMonitorPlug(instance("b")));
    // The plug record went out with the monitor index in word 1.
    EXPECT_EQ(wordAt(driver->plugRecord(1), 1), 1u);

    api->Destroy(false);
    EXPECT_EQ(driver->pluggedIndexes(), (std::vector<uint32_t>{0, 1}));
    EXPECT_EQ(api->MissingMonitors(), (std::vector<std::pair<int32_t, int32_t>>{{0, 0}, {0, 1}}));
    EXPECT_TRUE(unplugs().empty());
    for (const auto& r : records) {
        EXPECT_EQ(r->count("exit"), 1);
        EXPECT_TRUE(r->deleted);
    }

    // Plugging index 0 again: the driver answers "exists", the plug stands and the entry goes.
    ASSERT_TRUE(api->Initialize(SimulatedIddCxDriver::kPath, V3DK_API_TYPE_IDDCX_DRIVER));
    ASSERT_TRUE(api->DisplayMonitorPlug(instance("a")));
    EXPECT_EQ(api->MissingMonitors(), (std::vector<std::pair<int32_t, int32_t>>{{0, 1}}));

    api->Destroy(true);
    EXPECT_EQ(unplugs(), (std::vector<uint32_t>{0}));
    EXPECT_EQ(driver->pluggedIndexes(), (std::vector<uint32_t>{1}));
    ASSERT_TRUE(api->Initialize(SimulatedIddCxDriver::kPath, V3DK_API_TYPE_IDDCX_DRIVER));
    api->MonitorUnplugMissingUponPowerResume();
    EXPECT_TRUE(api->MissingMonitors().empty());
    EXPECT_TRUE(driver->pluggedIndexes().empty());
}

TEST_F(IddCxApi, InitializeNotificationsAndEnumeration)
{
    EXPECT_FALSE(api->Initialize(SimulatedIddCxDriver::kPath, V3DK_API_TYPE_IDDCX_DRIVER)); // open already
    EXPECT_FALSE(api->Initialize("x", 7));
    EXPECT_EQ(testsupport::LogCapture::instance().count("ALApiHighLevel::Initialize failed! Unknown API Type:7"), 1);
    EXPECT_EQ(driver->registeredProcess(), uint32_t(getpid()));

    bool own = true, arrival = true;
    platform::virtualdisplay::DeviceBroadcast iface;
    iface.deviceType = platform::virtualdisplay::BroadcastDeviceInterface;
    iface.name = SimulatedIddCxDriver::kInterfacePath;
    EXPECT_TRUE(api->OnPnPNotification(0x8000, &iface, own, arrival));
    EXPECT_TRUE(arrival);
    EXPECT_FALSE(own);
    EXPECT_FALSE(api->OnPnPNotification(0x8000, nullptr, own, arrival));

    ASSERT_TRUE(api->DisplayMonitorPlug(instance("a")));
    int32_t index = 0, id = 0;
    std::pair<int32_t, int32_t> value;
    EXPECT_EQ(api->DisplayMonitorAssignmentEnumerate(1, index, id, &value), nullptr);
    EXPECT_EQ(index, -1);
    EXPECT_NE(api->DisplayMonitorAssignmentEnumerate(0, index, id, &value), nullptr);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(id, 0x100); // word 0 of the plug reply

    // Resetting the display configuration would delete machine keys: refused, logged, nothing removed.
    api->DisplayConfigurationReset();
    EXPECT_EQ(testsupport::LogCapture::instance().count("DNSUtilRegistryKeyDelete ALUtilPrivateRegistryKeyCreate failed!"), 3);

    // Notices reach the recipient subscribed before Initialize: the driver's arrival, and the query to
    // remove the device this API holds open.
    std::vector<std::pair<uint32_t, platform::virtualdisplay::DeviceBroadcast>> notices;
    ALApiHighLevel second(clock);
    ASSERT_TRUE(second.PnPNotificationSubscribe(
        [&](uint32_t type, const platform::virtualdisplay::DeviceBroadcast& b) { notices.emplace_back(type, b); }, true));
    EXPECT_FALSE(second.PnPNotificationSubscribe([](uint32_t, const platform::virtualdisplay::DeviceBroadcast&) {}, true));
    ASSERT_TRUE(second.Initialize(SimulatedIddCxDriver::kPath, V3DK_API_TYPE_IDDCX_DRIVER));
    platform::virtualdisplay::notifyInterface(SimulatedIddCxDriver::kInterfaceClass, 0x8000, SimulatedIddCxDriver::kInterfacePath);
    driver->requestRemoval();
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_TRUE(second.OnPnPNotification(notices[0].first, &notices[0].second, own, arrival));
    EXPECT_TRUE(arrival);
    EXPECT_TRUE(second.OnPnPNotification(notices[1].first, &notices[1].second, own, arrival));
    EXPECT_TRUE(own);
    EXPECT_FALSE(arrival);
    EXPECT_TRUE(api->OnPnPNotification(notices[1].first, &notices[1].second, own, arrival)); // not this API's device
    EXPECT_FALSE(own);
    second.Destroy(true); // closed: no more notices for it
    driver->requestRemoval();
    EXPECT_EQ(notices.size(), 2u);

    ALApiHighLevel hookApi(clock);
    EXPECT_FALSE(hookApi.OnPnPNotification(0x8000, &iface, own, arrival)); // type 0 is not served
    EXPECT_FALSE(own);
    EXPECT_FALSE(arrival);
}

TEST_F(IddCxApi, FramesReachTheInstanceWithPitchAndDirtyRectangle)
{
    ASSERT_TRUE(api->DisplayMonitorPlug(instance("a", 70, 20)));
    auto& record = *records.back();
    // Assigned, unassigned, assigned in one signal: drained in the driver's order.
    ASSERT_TRUE(driver->queueSwapChainEvents(0, {0, 1, 0}));
    ASSERT_TRUE(testsupport::waitUntil([&] { return record.count("visible") == 2; }));
    EXPECT_EQ(record.snapshot(), (std::vector<std::string>{"visible", "hidden", "visible"}));

    std::vector<uint8_t> pixels(size_t(70) * 20 * 4);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = uint8_t(i * 7 + 3);
    const int32_t zero[4] = {0, 0, 0, 0};
    const int32_t rect[4] = {5, 2, 40, 17};
    ASSERT_TRUE(driver->publishFrame(0, 70, 20, pixels.data(), 70 * 4, zero)); // nothing changed: not handed on
    ASSERT_TRUE(testsupport::waitUntil([&] { return driver->requests().size() > 0 && record.count("frame") == 0; }));
    ASSERT_TRUE(driver->publishFrame(0, 70, 20, pixels.data(), 70 * 4, rect));
    ASSERT_TRUE(testsupport::waitUntil([&] { return record.count("frame") >= 1; }));
    std::lock_guard<std::mutex> lock(record.mutex);
    const auto& f = record.frames.back();
    EXPECT_EQ(f.frame[0], 70);
    EXPECT_EQ(f.frame[1], 20);
    EXPECT_EQ(f.pitch, 512); // staging rows padded to 256 bytes
    EXPECT_EQ(f.kind, 2);
    EXPECT_EQ(std::vector<int32_t>(f.dirty, f.dirty + 4), std::vector<int32_t>(rect, rect + 4));
    for (int y = 0; y < 20; ++y)
        ASSERT_EQ(0, std::memcmp(f.pixels.data() + y * f.pitch, pixels.data() + y * 70 * 4, 70 * 4)) << "row " << y;
    EXPECT_EQ(record.frames.size(), 1u);
}

TEST_F(IddCxApi, APlugAnsweredExistsWithoutEventStillRuns)
{
    // The driver kept index 0 from before and answers the plug without a reply: the thread waits on
    // its other objects and still ends and unplugs.
    auto quiet = std::make_shared<SimulatedIddCxDriver>(SimulatedIddCxDriver::Options{false, {0x5a11, 0}, false});
    driver->uninstall();
    quiet->install();
    api->Destroy(true);
    ASSERT_TRUE(api->Initialize(SimulatedIddCxDriver::kPath, V3DK_API_TYPE_IDDCX_DRIVER));
    ASSERT_TRUE(api->DisplayMonitorPlug(instance("a")));
    api->Destroy(false);
    ASSERT_TRUE(api->Initialize(SimulatedIddCxDriver::kPath, V3DK_API_TYPE_IDDCX_DRIVER));
    ASSERT_TRUE(api->DisplayMonitorPlug(instance("a")));
    api->Destroy(true);
    EXPECT_TRUE(quiet->pluggedIndexes().empty());
    EXPECT_TRUE(records.back()->deleted);
    quiet->uninstall();
    driver->install();
    ASSERT_TRUE(api->Initialize(SimulatedIddCxDriver::kPath, V3DK_API_TYPE_IDDCX_DRIVER));
}

TEST_F(IddCxApi, InactivityOncePerBurstAndIdleEveryTenSeconds)
{
    auto fake = std::make_shared<platform::waitable::FakeClock>();
    api->Destroy(true);
    api = std::make_unique<ALApiHighLevel>(fake);
    ASSERT_TRUE(api->Initialize(SimulatedIddCxDriver::kPath, V3DK_API_TYPE_IDDCX_DRIVER));
    ASSERT_TRUE(api->DisplayMonitorPlug(instance("a", 16, 8)));
    auto& record = *records.back();
    ASSERT_TRUE(testsupport::waitUntil([&] { return fake->waiters() == 1; }));

    fake->advance(10000ms);
    ASSERT_TRUE(testsupport::waitUntil([&] { return record.count("idle") == 1; }));
    ASSERT_TRUE(testsupport::waitUntil([&] { return fake->waiters() == 1; }));
    fake->advance(9999ms);
    fake->advance(1ms);
    ASSERT_TRUE(testsupport::waitUntil([&] { return record.count("idle") == 2; }));

    ASSERT_TRUE(driver->queueSwapChainEvents(0, {0}));
    ASSERT_TRUE(testsupport::waitUntil([&] { return record.count("visible") == 1; }));
    std::vector<uint8_t> pixels(16 * 8 * 4, 0x55);
    const int32_t rect[4] = {0, 0, 16, 8};
    for (int burst = 1; burst <= 2; ++burst) {
        for (int i = 0; i < 3; ++i) {
            const int before = record.count("frame");
            ASSERT_TRUE(driver->publishFrame(0, 16, 8, pixels.data(), 64, rect));
            ASSERT_TRUE(testsupport::waitUntil([&] { return record.count("frame") > before; }));
            fake->advance(100ms); // within 150 ms of the last frame: no inactivity yet
        }
        EXPECT_EQ(record.count("inactive"), burst - 1);
        fake->advance(100ms);
        ASSERT_TRUE(testsupport::waitUntil([&] { return record.count("inactive") == burst; }));
        fake->advance(1000ms);
        ASSERT_TRUE(testsupport::waitUntil([&] { return fake->waiters() == 1; }));
        EXPECT_EQ(record.count("inactive"), burst);
    }
}

TEST(ScreenUpdateQueue, NewerFramesMergeTheirDirtyRectanglesIntoTheBack)
{
    ALFrameSlot a, b, c, d;
    for (ALFrameSlot* s : {&a, &b, &c, &d})
        s->width = 100, s->height = 50;
    const int32_t rb[4] = {10, 10, 20, 20}, rc[4] = {-5, 30, 15, 60}, rd[4] = {50, 5, 60, 8};
    std::memcpy(b.dirty, rb, 16);
    std::memcpy(c.dirty, rc, 16);
    std::memcpy(d.dirty, rd, 16);
    ALIScreenUpdateQueue q;
    EXPECT_EQ(q.PushBack(&a), nullptr);
    EXPECT_EQ(q.PushBack(&b), &a);
    EXPECT_EQ(q.PushBack(&c), &a);
    EXPECT_EQ(q.Peek(), &a);
    EXPECT_EQ(q.Back(), &c);
    // union(B, C): left and top not below 0, right and bottom not beyond C's size.
    EXPECT_EQ(std::vector<int32_t>(c.dirty, c.dirty + 4), (std::vector<int32_t>{0, 10, 20, 50}));
    EXPECT_FALSE(q.PopFront(&c));
    EXPECT_TRUE(q.PopFront(&a));
    EXPECT_EQ(q.Peek(), &c);
    EXPECT_EQ(q.PushBack(&d), &c);
    EXPECT_EQ(std::vector<int32_t>(d.dirty, d.dirty + 4), (std::vector<int32_t>{50, 5, 60, 8})); // no back to merge
}

namespace {

class HookApi : public ::testing::Test {
protected:
    void start(std::vector<bool> adapters)
    {
        driver = std::make_shared<SimulatedHookDriver>(std::move(adapters));
        driver->install();
        api = std::make_unique<ALApiHighLevel>(clock);
        ASSERT_TRUE(api->Initialize(SimulatedHookDriver::kPath, V3DK_API_TYPE_HOOK_DRIVER));
    }
    void TearDown() override
    {
        if (api)
            api->Destroy(true);
        if (driver)
            driver->uninstall();
    }
    std::shared_ptr<platform::waitable::FakeClock> clock = std::make_shared<platform::waitable::FakeClock>();
    std::shared_ptr<SimulatedHookDriver> driver;
    std::unique_ptr<ALApiHighLevel> api;
    std::shared_ptr<MonitorRecord> record = std::make_shared<MonitorRecord>();
};

} // namespace

TEST_F(HookApi, AMonitorThatExistedIsMappedAtOnceAndOverflowGivesTheWholeFrame)
{
    start({false, true});
    driver->preplug(1, 0, 32, 16);
    ASSERT_TRUE(api->DisplayMonitorPlug(new RecordingInstance(record, "h", 32, 16)));
    EXPECT_EQ(driver->plugged(), (std::vector<std::pair<int32_t, int32_t>>{{1, 0}}));
    // Mapped without a visibility event; the first update (the whole frame) runs at once.
    ASSERT_TRUE(testsupport::waitUntil([&] { return driver->mapped(0) && record->count("frame") == 1; }));
    {
        std::lock_guard<std::mutex> lock(record->mutex);
        EXPECT_EQ(std::vector<int32_t>(record->frames[0].dirty, record->frames[0].dirty + 4),
                  (std::vector<int32_t>{0, 0, 32, 16}));
    }

    std::vector<uint8_t> pixels(32 * 16 * 4, 0x21);
    ASSERT_TRUE(driver->drawFrame(0, pixels, {{1, 1, 4, 4}, {10, 2, 12, 9}}));
    ASSERT_TRUE(testsupport::waitUntil([&] { return record->count("frame") == 2; }));
    std::vector<std::array<int32_t, 4>> many(SimulatedHookDriver::kDirtyCapacity + 2, {3, 3, 5, 5});
    ASSERT_TRUE(driver->drawFrame(0, pixels, many));
    ASSERT_TRUE(testsupport::waitUntil([&] { return record->count("frame") == 3; }));
    std::lock_guard<std::mutex> lock(record->mutex);
    EXPECT_EQ(std::vector<int32_t>(record->frames[1].dirty, record->frames[1].dirty + 4),
              (std::vector<int32_t>{1, 1, 12, 9}));
    EXPECT_EQ(std::vector<int32_t>(record->frames[2].dirty, record->frames[2].dirty + 4),
              (std::vector<int32_t>{0, 0, 32, 16}));
    EXPECT_EQ(record->frames[2].pixels[0], 0x21);
    EXPECT_EQ(record->frames[2].pitch, 128);
}

TEST_F(HookApi, VisibilityMapsAndUnmapsAndNoActiveAdapterGivesUp)
{
    start({true});
    ASSERT_TRUE(api->DisplayMonitorPlug(new RecordingInstance(record, "h", 32, 16)));
    EXPECT_FALSE(driver->mapped(0));
    ASSERT_TRUE(driver->pushMonitorEvent(0, 0, 1));
    ASSERT_TRUE(testsupport::waitUntil([&] { return record->count("visible") == 1 && driver->mapped(0); }));
    ASSERT_TRUE(driver->pushMonitorEvent(0, 0, 0));
    ASSERT_TRUE(testsupport::waitUntil([&] { return record->count("hidden") == 1 && !driver->mapped(0); }));
    api->Destroy(true);
    EXPECT_TRUE(driver->plugged().empty());
    api.reset();
    driver->uninstall();

    start({false, false});
    auto* lost = new RecordingInstance(record, "h");
    const auto before = clock->now();
    EXPECT_FALSE(api->DisplayMonitorPlug(lost));
    EXPECT_EQ(clock->now() - before, 10000ms); // 100 attempts, 100 ms apart
    int asked = 0;
    for (const auto& r : driver->requests())
        asked += r.code == 0x224202;
    EXPECT_EQ(asked, 300);
    delete lost;
}

TEST(V3duRecords, RequestCodesAndTheMonitorDescriptionMatchAnIndependentBuild)
{
    // Every request code recomputed as (0x22 << 16) | (1 << 14) | (function << 2) | 2.
    const std::string script =
        "fns=[0x20,0x21,0x22,0x50,0x51,0x52,0x53,0x55,0x56,0x80,0x810,0x811,0x812,0x813]\n"
        "print(' '.join(hex((0x22<<16)|(1<<14)|(f<<2)|2) for f in fns))\n";
    const auto r = testsupport::runProcess("/usr/bin/python3", {"-c", script});
    ASSERT_EQ(r.exitCode, 0) << r.error;
    const uint32_t ours[] = {IOCTL_MONITOR_PLUG, IOCTL_MONITOR_UNPLUG, IOCTL_MONITOR_EDID_SET,
                             IOCTL_MONITOR_EVENTS_SUBSCRIBE, IOCTL_MONITOR_EVENT_UNSUBSCRIBE,
                             IOCTL_MONITOR_FRAMEBUFFER_MAP, IOCTL_MONITOR_FRAMEBUFFER_UNMAP,
                             IOCTL_MONITOR_FRAMEBUFFER_ZEROCOPY_UNMAP, IOCTL_MONITOR_FRAMEBUFFER_ZEROCOPY_UPDATE,
                             IOCTL_HOOK_DRIVER_ADAPTER_IS_ACTIVE, PRIVATE_IOCTL_PROCESS_APPLICATION_HANDLE_SET,
                             IOCTL_MONITOR_SWAPCHAIN_EVENTS_RETRIEVE, IOCTL_MONITOR_FRAMEBUFFER_DIRECTX_ACQUIRE,
                             IOCTL_MONITOR_PERSIST_ON_CLOSE};
    std::string text;
    for (uint32_t c : ours) {
        char b[16];
        std::snprintf(b, sizeof b, "0x%x", c);
        text += (text.empty() ? "" : " ") + std::string(b);
    }
    EXPECT_EQ(text + "\n", r.output);
}

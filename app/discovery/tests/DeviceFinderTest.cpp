// The device finder over a manual clock: which networks and records are Base Units, the discovery
// window, the scan schedule, the ageing and removal of Base Units the scans lose, and its dump.
#include "FinderFixture.h"
#include "Radios.h"

#include "../../connection/tests/LogLines.h"
#include "discovery/DeviceDiscovery.h"
#include "discovery/NullDeviceFinder.h"
#include "sslogger/SSUnit.h"

#include <testsupport/EventLoop.h>
#include <testsupport/ScopedEnv.h>
#include <testsupport/TempDir.h>

#include <QDir>

#include <QJsonArray>
#include <QSignalSpy>

using namespace findertest;

TEST(DeviceFinderRules, BaseUnitRadioByAddressBlockAndName)
{
    const QStringList ouis = defaultBaseUnitRadioIds().ouiList;
    struct Case {
        const char* bssid;
        const char* ssid;
        bool baseUnit;
    };
    // An accepted network has a listed OUI in its first six characters, at least one character
    // after it, a non-empty SSID and no excluded name in that SSID. Excluded names match anywhere
    // in the text: "myBeamletX" is refused.
    const Case cases[] = {
        {"02A0C100000B", "RoomB", true},
        {"02A0C700000B", "Vy", true},             // shorter than the entry "Vyk": no match
        {"02A0C200000C", "WIVIA-guest", false},   // "wivia" in any case
        {"02A0C200000C", "Beamer", false},
        {"02A0C200000C", "ShareLink 5", false},
        {"02A0C200000C", "myBeamletX", false},
        {"02A0C200000C", "AirMedia", false},
        {"02A0C100000B", "", false},              // no SSID
        {"02A0C10", "Room", true},                // seven characters are enough
        {"02A0C1", "Room", false},                // six are not
        {"02a0c100000b", "Room", false},          // the OUI compares exactly
        {"001A2B3C4D5E", "Office", false},        // another maker
    };
    for (const Case& c : cases)
        EXPECT_EQ(DeviceFinder::isBaseUnitRadio(network(c.bssid, c.ssid, -60, 80), ouis), c.baseUnit)
            << c.bssid << " " << c.ssid;
}

TEST(DeviceFinderRules, RadioIdentifiersFromTheMachineSettings)
{
    struct Case {
        const char* conf; // nullptr: no file
        std::array<std::uint8_t, 3> beaconOui;
        QStringList ouiList;
    };
    const BaseUnitRadioIds defaults = defaultBaseUnitRadioIds();
    // Entries are separated by commas, and "11-22-33" is normalised to "112233", lower case to
    // upper. An entry that is not six hex digits is skipped while its neighbours stay: "nothex"
    // and "1234567" go, "AABBCC" remains. Each setting falls back to its default on its own, and
    // the list does so only when no valid entry is left.
    const Case cases[] = {
        {nullptr, defaults.beaconOui, defaults.ouiList},
        {"BaseUnitBeaconOui=0a:0b:0c\nBaseUnitRadioOuis=aabbcc, 11-22-33\n", {0x0A, 0x0B, 0x0C}, {"AABBCC", "112233"}},
        {"BaseUnitRadioOuis=aabbcc, nothex, 1234567\n", defaults.beaconOui, {"AABBCC"}},
        {"BaseUnitBeaconOui=XYZ\nBaseUnitRadioOuis=zz\n", defaults.beaconOui, defaults.ouiList},
    };
    testsupport::TempDir dir;
    int n = 0;
    for (const Case& c : cases) {
        // Each case gets a directory of its own, so no settings file of an earlier case is found.
        // For the case without a file the directory is not even created.
        const std::string machine = dir.file("machine" + std::to_string(++n));
        if (c.conf) {
            QDir().mkpath(QString::fromStdString(machine + "/Velto"));
            testsupport::writeFile(machine + "/Velto/Lumaportal Client.conf", std::string("[General]\n") + c.conf);
        }
        testsupport::ScopedEnv env;
        // On Linux this variable names the directories searched for system-wide settings, so it
        // has to point at the case's directory before the settings are read.
        env.set("XDG_CONFIG_DIRS", machine);
        const BaseUnitRadioIds ids = configuredBaseUnitRadioIds();
        EXPECT_EQ(ids.beaconOui, c.beaconOui) << n;
        EXPECT_EQ(ids.ouiList, c.ouiList) << n;
    }
}

TEST(DeviceFinderRules, QualityOfRssi)
{
    // Quality is 2 * (rssi + 100), limited to 0..100: -75 gives 50, -99 gives 2, -51 gives 98.
    // From -100 down it stays 0, from -50 up it stays 100.
    const std::pair<int, int> cases[] = {{-100, 0}, {-120, 0}, {-99, 2}, {-75, 50}, {-51, 98}, {-50, 100}, {-30, 100}};
    for (const auto& c : cases)
        EXPECT_EQ(DeviceFinder::qualityOfRssi(c.first), c.second) << c.first;
}

TEST_F(Finder, ScannedNetworksBecomeEntriesAndTheRestIsOnlyDumped)
{
    std::string error;
    const QJsonObject beacons = beaconCases(&error);
    ASSERT_TRUE(error.empty()) << error;
    // A valid element makes a Base Unit of any radio, even without an SSID.
    wlan->setVisibleNetworks(0, {network("001A2B3C4D60", "", -55, 90, bytesOf(beacons, "json")),
                                 network("02A0C100000B", "RoomB", -70, 60),
                                 network("02A0C200000C", "WIVIA-guest", -60, 80),
                                 network("001A2B3C4D5E", "Office", -50, 100)});
    finder->findBaseUnitFromWiFi();
    // Advancing by 0 runs what is due now without letting time pass; the tests do this before they
    // read the list.
    clock->advance(0);
    // The first network has no SSID, so its name comes from its beacon element. It leads because
    // its quality of 90 beats 60.
    EXPECT_EQ(column(*model, "name"), (QStringList{"Room A", "RoomB"}));
    const auto roomA = model->findByName("Room A");
    ASSERT_NE(roomA, nullptr);
    EXPECT_EQ(roomA->bssid, "001A2B3C4D60");
    EXPECT_EQ(roomA->serialNumber, "123456");
    EXPECT_EQ(roomA->wiredIP, "10.99.0.4");
    EXPECT_EQ(roomA->productName, "Q7HERON");
    // Set only for a Base Unit that discovery has reported; the scan alone, even with an IP in the
    // beacon, does not count.
    EXPECT_FALSE(roomA->networkDiscovered);

    SSLogger::SSUnit plain("finder");
    EXPECT_TRUE(finder->dumpState(&plain));
    EXPECT_TRUE(plain.values().value("deviceFinderType").toBool());
    EXPECT_FALSE(plain.values().value("_isDiscoveringProlonged").toBool());
    EXPECT_FALSE(plain.values().contains("nonLumaportalWiFiList"));
    // The networks that were not taken as Base Units are written only to a debug unit; the plain
    // one above must not contain the key at all.
    SSLogger::SSDebugUnit debug("finder");
    EXPECT_TRUE(finder->dumpState(&debug));
    QStringList others;
    for (const QJsonValue& v : debug.values().value("nonLumaportalWiFiList").toArray())
        others << v.toString();
    // Sorted so that the check does not depend on the order in which the finder lists them.
    others.sort();
    EXPECT_EQ(others, (QStringList{"bssid: 001A2B3C4D5E, ssid: Office", "bssid: 02A0C200000C, ssid: WIVIA-guest"}));
    EXPECT_EQ(debug.values().value("LumaportalOuiList").toArray().size(), 7);
}

TEST_F(Finder, DiscoveryRecordsOfBaseUnitsOnly)
{
    const wlan::NetworkAddresses gateway{"192.168.5.1", "192.168.5.2", "192.168.5.9"};
    const wlan::NetworkAddresses dhcpOnly{"", "192.168.5.1", "192.168.5.9"}; // no gateway: the DHCP server
    struct Case {
        BaseUnitProperties device;
        wlan::NetworkAddresses wifi; // of the Wi-Fi the PC is on
        const char* bssid;           // nullptr: nothing listed
        const char* serial;
        const char* wiredIP;
        const char* wirelessIP;
    };
    // A record whose IP is that of the gateway, or of the DHCP server when there is no gateway, is
    // reached over its own Wi-Fi and fills wirelessIP; other addresses fill wiredIP. Types 2 and 4
    // and an empty name are refused. JSON that is broken or holds numbers instead of strings costs
    // only the guid and serial. The "Tail" text needs its explicit length of 19, 13 for the
    // object, 1 for the null and 5 for the junk, as a plain C string would end at the null.
    const Case cases[] = {
        {record(2, "Older", "10.0.0.2"), gateway, nullptr, "", "", ""},
        {record(4, "Upc", "10.0.0.4"), gateway, nullptr, "", "", ""},
        {record(3, "Wired", "10.0.0.3", R"({"guid":"G3","serialnumber":"999"})"), gateway, "G3", "999", "10.0.0.3", ""},
        {record(3, "Own Wi-Fi", "192.168.5.1", R"({"guid":"G5"})"), gateway, "G5", "", "", "192.168.5.1"},
        {record(3, "Own Wi-Fi DHCP", "192.168.5.1"), dhcpOnly, "", "", "", "192.168.5.1"},
        {record(3, "Tail", "10.0.0.6", std::string("{\"guid\":\"G6\"}\0{junk", 19)), gateway, "G6", "", "10.0.0.6", ""},
        {record(3, "Numbers", "10.0.0.7", R"({"guid":7,"serialnumber":8})"), gateway, "", "", "10.0.0.7", ""},
        {record(3, "Broken", "10.0.0.8", "{guid"), gateway, "", "", "10.0.0.8", ""},
        {record(3, "", "10.0.0.9"), gateway, nullptr, "", "", ""},
    };
    finder->initialise();
    // Discards what initialise() logged, so the counts at the end cover the loop alone.
    connectiontest::takeLines();
    for (const Case& c : cases) {
        // Each case starts from an empty list; an entry left by the case before would spoil the
        // check for refused records.
        model->clearAll();
        // Set before the report, because the finder compares the record's IP with these addresses
        // while it handles the report.
        wlan->setAddresses(0, {c.wifi});
        engine->report(c.device);
        clock->advance(0);
        const std::string name = c.device.name;
        if (!c.bssid) {
            EXPECT_TRUE(model->items().empty()) << name;
            continue;
        }
        const auto entry = model->findByName(QString::fromStdString(name));
        ASSERT_NE(entry, nullptr) << name;
        EXPECT_EQ(entry->bssid, c.bssid) << name;
        EXPECT_EQ(entry->serialNumber, c.serial) << name;
        EXPECT_EQ(entry->wiredIP, c.wiredIP) << name;
        EXPECT_EQ(entry->wirelessIP, c.wirelessIP) << name;
        EXPECT_TRUE(entry->networkDiscovered) << name;
        EXPECT_EQ(column(*model, "name"), QStringList{QString::fromStdString(name)});
    }
    const auto lines = connectiontest::takeLines();
    EXPECT_EQ(connectiontest::countContaining(lines, "[DeviceFinder::onNewDevice] Not a base unit"), 1);
    // Seven of the nine records have type 3, the nameless one included.
    EXPECT_EQ(connectiontest::countContaining(lines, "[DeviceFinder::onNewDevice] Current connected WiFi IP: 192.168.5.1"),
              7);
}

namespace {

// A WLAN manager whose address query can hold the caller (to catch it inside the finder's callback)
// or throw.
class HoldingWlan : public client::ScriptedWlanManager {
public:
    // Answer passes the query on to the scripted manager, Hold blocks the caller until the mode
    // changes, Throw raises an exception.
    enum Mode { Answer, Hold, Throw };
    wlan::NetworkAddresses networkAddresses(int aInterfaceId) override
    {
        std::unique_lock<std::mutex> lock(_mutex);
        if (_mode == Throw)
            throw std::runtime_error("adapter table unreadable");
        // `_held` is set and announced before the wait, so waitUntilHeld() returns once the caller
        // is truly stuck here. The 30 s limit keeps a failing test from hanging; it is longer than
        // the 20 s the test waits, so the hold does not end first.
        if (_mode == Hold) {
            _held = true;
            _changed.notify_all();
            _changed.wait_for(lock, std::chrono::seconds(30), [this] { return _mode != Hold; });
        }
        // The base class is called without the lock, so setMode() and waitUntilHeld() are not
        // blocked by it.
        lock.unlock();
        return ScriptedWlanManager::networkAddresses(aInterfaceId);
    }
    void setMode(Mode mode)
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _mode = mode;
        // Wakes a held caller so that it looks at the new mode.
        _changed.notify_all();
    }
    bool waitUntilHeld()
    {
        std::unique_lock<std::mutex> lock(_mutex);
        return _changed.wait_for(lock, std::chrono::seconds(20), [this] { return _held; });
    }

private:
    std::mutex _mutex;
    std::condition_variable _changed;
    Mode _mode = Answer;
    // Not reset after a hold, so waitUntilHeld() tells about the first hold of an object and
    // returns at once from then on.
    bool _held = false;
};

// A back end of the real engine that reports what the test hands it, and notes on which thread it
// is destroyed.
struct BackEndTrace {
    std::mutex mutex;
    std::weak_ptr<paapi::IDiscovery::EventListener> listener;
    bool destroyed = false;
    std::thread::id destroyedOn;
};

// Accepts each start and does nothing else by itself; reports are made by the test through the
// listener kept in the trace. The trace is shared so that it survives the back end and can tell
// where it died.
class ReportingBackEnd : public paapi::IDiscovery {
public:
    explicit ReportingBackEnd(std::shared_ptr<BackEndTrace> trace) : _trace(std::move(trace)) {}
    ~ReportingBackEnd() override
    {
        std::lock_guard<std::mutex> lock(_trace->mutex);
        _trace->destroyed = true;
        _trace->destroyedOn = std::this_thread::get_id();
    }
    void setEventListener(std::weak_ptr<EventListener> listener) override
    {
        std::lock_guard<std::mutex> lock(_trace->mutex);
        _trace->listener = std::move(listener);
    }
    bool startDiscovery() override { return true; }
    void stopDiscovery() override {}
    bool startDiscovery(const std::vector<int32_t>&) override { return true; }
    void stopDiscovery(const std::vector<int32_t>&) override {}
    std::vector<BaseUnitProperties> devices() override { return {}; }
    void clearDevices() override {}

private:
    std::shared_ptr<BackEndTrace> _trace;
};

} // namespace

// The engine's destructor joins its callback thread, and a thread cannot join itself. If the last
// reference to the finder is dropped on that thread, the destruction must therefore be passed to
// the thread the finder belongs to, here the test's.
TEST(DeviceFinderLifetime, TheLastReleaseInsideTheCallbackStopsTheEngineOnTheFindersThread)
{
    auto wlan = std::make_shared<HoldingWlan>();
    auto proxy = std::make_shared<client::WlanManagerProxy>(wlan);
    auto trace = std::make_shared<BackEndTrace>();
    DeviceFinderEnvironment environment;
    environment.timers = std::make_shared<managertest::ManualTimerSource>();
    // A real engine with its real callback thread, since the test is about which thread does what.
    // Only the back end is a fake.
    environment.makeEngine = [trace] {
        std::vector<std::unique_ptr<paapi::IDiscovery>> backEnds;
        backEnds.push_back(std::make_unique<ReportingBackEnd>(trace));
        return std::make_unique<devicediscovery::DeviceDiscovery>(std::move(backEnds));
    };
    std::shared_ptr<DeviceFinder> finder = DeviceFinder::create(proxy, environment);
    // Keeps the list alive beyond the finder, so that the end of the test can still look for the
    // reported Base Unit.
    const std::shared_ptr<BaseunitListModel> model = finder->baseunitListModel();
    QAbstractItemModelTester tester(model.get(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    finder->initialise();
    finder->startDiscovery();

    // Switched on only now, so that an address query made on this thread during the start could
    // not block the test itself.
    wlan->setMode(HoldingWlan::Hold);
    std::shared_ptr<paapi::IDiscovery::EventListener> engineSide;
    {
        std::lock_guard<std::mutex> lock(trace->mutex);
        engineSide = trace->listener.lock();
    }
    ASSERT_NE(engineSide, nullptr);
    // Returns without waiting for the finder: the engine delivers the record on its callback
    // thread, which then gets stuck in the address query.
    engineSide->onNewDevice(record(3, "Room R", "10.0.0.1", R"({"guid":"GR"})"));
    // Dropped so that the test itself does not keep part of the engine's side alive.
    engineSide.reset();
    ASSERT_TRUE(wlan->waitUntilHeld());
    // The owner lets go while the callback thread is inside onNewDevice: that thread now holds the
    // last reference.
    finder.reset();
    // Must follow the release above. The other way round the callback could finish first, and the
    // last reference would be dropped on this thread, which is not the case under test.
    wlan->setMode(HoldingWlan::Answer);

    const bool gone = testsupport::spinUntil(
        [&] {
            // Qt's ordinary event processing leaves deferred deletions to the loop level they
            // belong to; sending them explicitly lets an object handed over by deleteLater() die
            // here.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            std::lock_guard<std::mutex> lock(trace->mutex);
            return trace->destroyed;
        },
        20000);
    ASSERT_TRUE(gone);
    std::lock_guard<std::mutex> lock(trace->mutex);
    // The back end is owned by the engine, so the thread that destroyed it is the one that
    // destroyed the engine.
    EXPECT_EQ(trace->destroyedOn, std::this_thread::get_id());
    ASSERT_NE(model->findByBssid("GR"), nullptr); // the report still landed
}

TEST_F(Finder, AnExceptionInsideOnNewDeviceIsLoggedAndGoesNoFurther)
{
    // The fixture's own finder goes first; proxy, finder, model and tester are then rebuilt around
    // the throwing WLAN manager.
    release();
    // `wlan` and `holding` point to the same object; the second keeps the type that has setMode().
    auto holding = std::make_shared<HoldingWlan>();
    wlan = holding;
    proxy = std::make_shared<client::WlanManagerProxy>(wlan);
    DeviceFinderEnvironment environment;
    environment.timers = clock;
    finder = DeviceFinder::create(proxy, environment);
    model = finder->baseunitListModel();
    tester = std::make_unique<QAbstractItemModelTester>(model.get(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    holding->setMode(HoldingWlan::Throw);
    connectiontest::takeLines();
    // Called directly on the test's thread, where EXPECT_NO_THROW can see an escaping exception.
    // On the engine's callback thread an uncaught one would end the process through
    // std::terminate.
    EXPECT_NO_THROW(finder->onNewDevice(record(3, "Room X", "10.0.0.1")));
    EXPECT_EQ(connectiontest::countContaining(connectiontest::takeLines(),
                                              "[DeviceFinder::onNewDevice] adapter table unreadable"),
              1);
    holding->setMode(HoldingWlan::Answer);
    // The same record again: the failed call must not have left a lock held or an entry half made.
    finder->onNewDevice(record(3, "Room X", "10.0.0.1"));
    clock->advance(0);
    EXPECT_EQ(column(*model, "name"), QStringList{"Room X"});
}

TEST_F(Finder, DiscoveryWindows)
{
    enum Act { None, Suspend, Resume };
    struct Case {
        const char* what;
        bool started;   // the engine's answer
        qint64 actAt;   // ms after startDiscovery
        Act act;
        qint64 stopAt;  // when the window closes; -1: no window
        int starts;     // engine starts in all
    };
    // A start opens a window of 15 s. Suspend moves its end to the earlier of the old end and now
    // + 5 s: at 12 s that is min(15, 17) = 15. Resume takes the later of the two: at 13 s max(15,
    // 18) = 18, at 3 s max(15, 8) = 15. If the engine started nothing there is no window, and
    // resume tries a new start.
    const Case cases[] = {
        {"a window lasts 15 s", true, 0, None, 15000, 1},
        {"suspend shortens it to 5 s", true, 0, Suspend, 5000, 1},
        {"suspend never lengthens it", true, 12000, Suspend, 15000, 1},
        {"resume with 2 s left gives 5 s", true, 13000, Resume, 18000, 1},
        {"resume with 12 s left keeps it", true, 3000, Resume, 15000, 1},
        {"no back end started: no window", false, 0, None, -1, 1},
        {"then resume tries again", false, 1000, Resume, -1, 2},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh finder and engine, so neither a window nor logged calls carry
        // over.
        release();
        make();
        engine->startAnswer = c.started;
        finder->initialise();
        finder->initialise(); // an engine in place stays
        finder->startDiscovery();
        clock->advance(c.actAt);
        if (c.act == Suspend)
            finder->suspendDiscovery();
        else if (c.act == Resume)
            finder->resumeDiscovery();
        // Without a window, 60 s are let pass, well beyond any window, to show that no stop comes.
        const qint64 end = c.stopAt < 0 ? 60000 : c.stopAt;
        // Time stands 1 ms before the expected end here, so the next two checks pin the stop to
        // the exact millisecond.
        clock->advance(end - c.actAt - 1);
        EXPECT_FALSE(heard("stop 3")) << c.what;
        clock->advance(1);
        EXPECT_EQ(heard("stop 3"), c.stopAt >= 0) << c.what;
        const auto calls = engine->takeCalls();
        EXPECT_EQ(std::count(calls.begin(), calls.end(), std::string("start 3")), c.starts) << c.what;
        EXPECT_EQ(engine->made, 1) << c.what;
    }
    // A window that closed reopens on resume, for 15 s.
    clock->advance(1);
    // The last case left the answer at false. With a start that succeeds, resume opens a full
    // window of 15000 ms, not the 5 s it grants to a running one.
    engine->startAnswer = true;
    finder->resumeDiscovery();
    clock->advance(14999);
    EXPECT_FALSE(heard("stop 3"));
    clock->advance(1);
    EXPECT_TRUE(heard("stop 3"));
}

// The list tells "no network" apart from "nothing found yet": from a discovery window started
// without a network, or the back ends' report that they found no interface, until a network or a
// Base Unit turns up.
TEST_F(Finder, WithoutANetworkTheListSaysSoUntilOneIsFound)
{
    QSignalSpy changes(model.get(), &BaseunitListModel::withoutNetworkChanged);
    finder->initialise();
    pcHasNetwork->store(false);
    finder->startDiscovery();
    EXPECT_TRUE(model->withoutNetwork());
    EXPECT_FALSE(finder->hasNetwork());
    // The state can be read at once, but its signal arrives through the event loop and has to be
    // waited for.
    EXPECT_TRUE(testsupport::spinUntil([&] { return changes.count() == 1; }, 5000));

    engine->report(record(3, "Room Alpha", "10.99.0.4", R"({"guid":"GA"})"));
    // A reported Base Unit is proof enough of a network, although `pcHasNetwork` is still false.
    EXPECT_FALSE(model->withoutNetwork());
    EXPECT_TRUE(finder->hasNetwork());

    pcHasNetwork->store(true);
    finder->startDiscovery(); // no change, no signal
    std::shared_ptr<paapi::IDiscovery::EventListener> listener = engine->listener.lock();
    ASSERT_TRUE(listener);
    listener->onErrorOccurred("Cannot send queries."); // one back end's trouble is no verdict on the network
    EXPECT_FALSE(model->withoutNetwork());
    // Only this error text puts the list into the no-network state, even though `pcHasNetwork` is
    // true; the next start looks again and takes it back.
    listener->onErrorOccurred("No sockets available.");
    EXPECT_TRUE(model->withoutNetwork());
    finder->startDiscovery();
    EXPECT_FALSE(model->withoutNetwork());
    // Four changes: set by the first start, cleared by the report, set by the error, cleared by
    // the last start. The start in between changed nothing and sent nothing.
    EXPECT_TRUE(testsupport::spinUntil([&] { return changes.count() == 4; }, 5000));
    // Gives a surplus signal time to arrive, since the wait above ends as soon as the fourth is
    // in.
    testsupport::spinFor(50);
    EXPECT_EQ(changes.count(), 4);
}

TEST_F(Finder, WithoutAnEngineDiscoveryStartsNothingAndClearAllStillEmptiesTheList)
{
    // initialise() has not been called, so there is no engine; both calls must cope with that and
    // not create one.
    finder->startDiscovery();
    finder->resumeDiscovery();
    EXPECT_EQ(engine->made, 0);
    // Put straight into the list, as no engine is there to report it.
    model->insertOrUpdate(discovered("G1", "S1", "Room 1"), false);
    clock->advance(0);
    EXPECT_EQ(model->rowCount(), 1);
    finder->clearAll();
    clock->advance(0);
    EXPECT_EQ(model->rowCount(), 0);
}

TEST_F(Finder, ClearAllStopsDiscoveryButNotScanning)
{
    finder->initialise();
    finder->startDiscovery();
    finder->startScan(0);
    clock->advance(0);
    EXPECT_EQ(scans(), 1);
    wlan->reportScanComplete(0);
    clock->advance(0);
    engine->report(record(3, "Room 1", "10.0.0.1", R"({"guid":"G1"})"));
    clock->advance(0);
    EXPECT_EQ(model->rowCount(), 1);
    // Discards the calls made by the start, so the comparison below covers clearAll() alone.
    engine->takeCalls();
    finder->clearAll();
    clock->advance(0);
    EXPECT_EQ(model->rowCount(), 0);
    // The order matters: stopping first means that no running discovery refills what the clear
    // removes.
    EXPECT_EQ(engine->takeCalls(), (std::vector<std::string>{"stop 3", "clear"}));
    // The scan finished before clearAll(), and the next one still goes out 30 s after the first
    // request.
    clock->advance(30000);
    EXPECT_EQ(scans(), 2);
}

// A scan falls due `interval` seconds after the last request, with the interval kept within 2 to
// 30 s, and the earliest plan wins. For example, 0 s asked 1000 ms after a request means a scan at
// 2000 ms, so 1000 ms later; 100 s counts as 30 s. A plan at 5000 ms outlasts a call at 2000 ms
// that asks for 30 s.
TEST_F(Finder, ScanSchedule)
{
    struct Case {
        const char* what;
        // In seconds like `interval`, while `elapsed` and `scanIn` are in milliseconds.
        qint64 planBefore; // a startScan with this interval right after the request; -1: none
        qint64 elapsed;    // ms after the last request
        qint64 interval;
        qint64 scanIn;     // ms until the scan
    };
    const Case cases[] = {
        {"0 s, one second after a request", -1, 1000, 0, 1000},
        {"0 s, ten seconds after a request", -1, 10000, 0, 0},
        {"100 s right after a request", -1, 0, 100, 30000},
        {"a plan 3 s ahead is kept", 5, 2000, 30, 3000},
        {"a later call brings a plan forward", 30, 1000, 0, 1000},
    };
    for (const Case& c : cases) {
        release();
        make();
        finder->startScan(0); // the first request goes out at once
        clock->advance(0);
        ASSERT_EQ(scans(), 1) << c.what;
        // Scanning goes off before the scan ends; otherwise its completion would plan the next one
        // and spoil the case's own schedule.
        finder->stopScan();
        wlan->reportScanComplete(0); // done, and nothing planned while scanning is off
        clock->advance(0);
        if (c.planBefore >= 0)
            finder->startScan(c.planBefore);
        clock->advance(c.elapsed);
        finder->startScan(c.interval);
        // A scan that is due at once has no moment before it to check, so only the check after 1
        // ms applies.
        if (c.scanIn > 0) {
            clock->advance(c.scanIn - 1);
            EXPECT_EQ(scans(), 1) << c.what;
        }
        clock->advance(1);
        EXPECT_EQ(scans(), 2) << c.what;
    }
}

TEST_F(Finder, PeriodicScanningSurvivesAFailedScan)
{
    finder->startScan(0);
    clock->advance(0);
    EXPECT_EQ(scans(), 1);
    // Nothing new goes out while a scan is in flight.
    finder->startScan(0);
    // Longer than the shortest gap between two requests, so it is the unfinished scan that holds
    // the next one back, not the schedule.
    clock->advance(5000);
    EXPECT_EQ(scans(), 1);
    // Its end plans the next 30 s after the request.
    wlan->reportScanComplete(0);
    // The period counts from the request, not from the completion: 5000 + 24999 + 1 = 30000 ms.
    clock->advance(24999);
    EXPECT_EQ(scans(), 1);
    clock->advance(1);
    EXPECT_EQ(scans(), 2);
    // A failed scan ends it as well.
    clock->advance(1000);
    wlan->reportScanFailed(0, "radio off");
    // As before, the failure itself does not shift the schedule: 1000 + 28999 + 1 = 30000 ms after
    // the second request.
    clock->advance(28999);
    EXPECT_EQ(scans(), 2);
    clock->advance(1);
    EXPECT_EQ(scans(), 3);
    // Stopped while the third scan is in flight, so its completion must plan nothing; 120 s would
    // have room for four more.
    finder->stopScan();
    wlan->reportScanComplete(0);
    clock->advance(120000);
    EXPECT_EQ(scans(), 3);
}

TEST_F(Finder, BaseUnitsTheScansLoseAgeAndGoUnlessDiscoveryReportedThem)
{
    std::string error;
    const QJsonObject beacons = beaconCases(&error);
    ASSERT_TRUE(error.empty()) << error;
    const wlan::Network roomA = network("0A0B0C112233", "RoomA-WiFi", -55, 90, bytesOf(beacons, "json"));
    const wlan::Network roomB = network("02A0C100000B", "RoomB", -70, 60);
    const wlan::Network roomD = network("02A0C100000D", "RoomD", -63, 74);
    wlan->setVisibleNetworks(0, {roomA, roomB, roomD});
    finder->initialise();
    finder->startDiscovery();
    // The serial number is the one in Room A's beacon, so report and scan join in one entry, which
    // now counts as discovered. Hence three items below and not four.
    engine->report(record(3, "Room A", "10.99.0.4", R"({"serialnumber":"123456"})"));
    clock->advance(0);
    // By quality, 90, 74 and 60, not by name.
    EXPECT_EQ(column(*model, "name"), (QStringList{"Room A", "RoomD", "RoomB"}));
    ASSERT_EQ(model->items().size(), 3u);

    QSignalSpy counts(model.get(), &BaseunitListModel::countChanged);
    // From here on only RoomD is seen; the other two are missed by each scan in the loop.
    wlan->setVisibleNetworks(0, {roomD});
    // Looks up by SSID, since Room A is listed under its beacon name. 0 stands for "no longer
    // listed", which no rssi used here can be confused with.
    auto rssiOf = [this](const char* name) {
        const auto entry = model->findBySsid(name);
        return entry ? entry->rssi : 0;
    };
    struct Step {
        int roomA;
        int roomB;
        QStringList names;
    };
    // The quality follows the aged rssi: at -65 Room A has 2 * 35 = 70 and drops below RoomD's 74.
    // Ages count from the first miss, so the fourth step is at exactly 30 s and the fifth at 40 s,
    // past the limit. Room A would reach -105 in the last step and is kept at -100.
    const Step steps[] = {
        {-55, -70, {"Room A", "RoomD", "RoomB"}}, // first miss: recorded only
        {-65, -80, {"RoomD", "Room A", "RoomB"}}, // 10 s later: aged 10 dB and sorted again
        {-75, -90, {"RoomD", "Room A", "RoomB"}}, // 20 s
        {-85, -100, {"RoomD", "Room A", "RoomB"}}, // 30 s: not yet over 30 s
        {-95, 0, {"RoomD", "Room A"}},             // over 30 s: RoomB goes, Room A (discovered) stays
        {-100, 0, {"RoomD", "Room A"}},            // the floor
    };
    for (const Step& step : steps) {
        clock->advance(10000);
        // Called directly, as no scan schedule runs in this test; each call evaluates the networks
        // set above as one scan result.
        finder->findBaseUnitFromWiFi();
        clock->advance(0);
        EXPECT_EQ(rssiOf("RoomA-WiFi"), step.roomA);
        EXPECT_EQ(rssiOf("RoomB"), step.roomB);
        EXPECT_EQ(column(*model, "name"), step.names);
        // RoomD stays visible and must not age along with the others.
        EXPECT_EQ(rssiOf("RoomD"), -63);
    }
    ASSERT_FALSE(counts.isEmpty());
    // The signal carries the new count: two rows are left once RoomB has gone.
    EXPECT_EQ(counts.last().at(0).toInt(), 2);
    // Seen again: fresh values, and the count of misses starts over.
    wlan->setVisibleNetworks(0, {roomA, roomD});
    // A single sighting restores -55 and with it the place above RoomD. RoomB is not in this
    // result and stays away.
    finder->findBaseUnitFromWiFi();
    clock->advance(0);
    EXPECT_EQ(rssiOf("RoomA-WiFi"), -55);
    EXPECT_EQ(column(*model, "name"), (QStringList{"Room A", "RoomD"}));
}

TEST(NullDeviceFinder, HandsOutAnEmptyListPerCallAndSaysWhatItIs)
{
    client::NullDeviceFinder finder;
    const auto first = finder.baseunitListModel();
    const auto second = finder.baseunitListModel();
    ASSERT_NE(first, nullptr);
    // Checks that even the empty list behaves as a proper Qt item model; a violation ends the test
    // run at once.
    QAbstractItemModelTester tester(first.get(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Each call makes a new list, so a caller that needs the same one again has to keep the
    // pointer.
    EXPECT_NE(first, second);
    EXPECT_EQ(first->rowCount(), 0);
    // These have no result to check; it is enough that they can be called without an engine or a
    // WLAN manager.
    finder.initialise();
    finder.startDiscovery();
    finder.startScan(0);
    SSLogger::SSUnit unit("finder");
    EXPECT_TRUE(finder.dumpState(&unit));
    EXPECT_TRUE(unit.values().value("deviceFinderType").toBool());
}

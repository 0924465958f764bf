#include "button/gen4/ButtonObserver.h"

#include <bg4ctl/keyvalueblob.h>

#include <gtest/gtest.h>
#include <testsupport/LogCapture.h>
#include <testsupport/Process.h>

#include <map>

using donglecontroller::ButtonObserver;
using donglecontroller::ButtonsEventsListeners;
using testsupport::LogCapture;

namespace {

using Properties = std::map<std::string, std::string>;
using Lines = std::vector<std::pair<int, std::string>>;

struct RecordingListeners : donglecontroller::Buttons::Listener,
                            donglecontroller::DongleInfo::Listener,
                            donglecontroller::PeripheralStateController::Listener {
    void onMainButtonPressed() override { keys.push_back("main pressed"); }
    void onMainButtonReleased() override { keys.push_back("main released"); }
    void onQuickButtonPressed() override { keys.push_back("quick pressed"); }
    void onQuickButtonReleased() override { keys.push_back("quick released"); }
    void onErrorReportReceived(const Properties& properties) override { reports.push_back(properties); }
    void onRoomdockStatusChange(int deviceType, int status) override { roomdock.push_back({deviceType, status}); }
    std::vector<std::string> keys;
    std::vector<Properties> reports;
    std::vector<std::pair<int, int>> roomdock;
};

struct ObserverFixture : ::testing::Test {
    ObserverFixture()
    {
        LogCapture::instance().clear();
        record->setButtonsListener(listeners);
        record->setDongleInfoListener(listeners);
        record->setPeripheralStateListener(listeners);
    }
    Lines dongleLog() { return LogCapture::instance().matching("[Dongle log] "); }

    std::shared_ptr<ButtonsEventsListeners> record = std::make_shared<ButtonsEventsListeners>();
    std::shared_ptr<RecordingListeners> listeners = std::make_shared<RecordingListeners>();
    ButtonObserver observer{record};
};

// The event report as the python3 writer builds it, in the facade's 4096-byte holder.
bg4ctl::EventReportBlob writeEventReport(const std::string& description)
{
    const auto result = testsupport::runProcess(
        "/usr/bin/python3", {testsupport::sourceDir() + "/tests/peers/buttongen4/event_report.py"}, description);
    EXPECT_EQ(result.exitCode, 0) << result.error;
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i + 1 < result.output.size() && result.output[i] != '\n'; i += 2)
        bytes.push_back(uint8_t(std::stoi(result.output.substr(i, 2), nullptr, 16)));
    bg4ctl::EventReportBlob blob;
    const bg4ctl_keyvalueblob_t* received = bg4ctl_keyvalueblob_create_handle(bytes.data(), uint32_t(bytes.size()));
    EXPECT_TRUE(received) << result.output;
    blob.replaceContent(received);
    return blob;
}

} // namespace

TEST_F(ObserverFixture, EventReportsGiveTheirMapsAndDongleLogLines)
{
    struct Case {
        const char* what;
        std::string report;
        std::vector<Properties> forwarded;
        Lines lines;
    };
    const std::vector<Case> cases = {
        {"type 1 with properties",
         R"({"type": 1, "count": 2, "properties": [["Message", "disk full"], ["Code", "17"]]})",
         {{{"Code", "17"}, {"Message", "disk full"}}},
         {{6, "[Dongle log] onEventReport: Message : disk full"}, {6, "[Dongle log] onEventReport: Code : 17"}}},
        {"type 2", R"({"type": 2, "count": 1, "properties": [["Message", "x"]]})", {},
         {{6, "[Dongle log] Unsupported button event report received"}}},
        {"no type", R"({"count": 1, "properties": [["Message", "x"]]})", {},
         {{3, "[Dongle log] Failed to retrieve event report type"}}},
        {"no count", R"({"type": 1, "properties": [["Message", "x"]]})", {},
         {{3, "[Dongle log] Failed to retrieve event report property count"}}},
        {"a property without value",
         R"({"type": 1, "count": 3, "properties": [["A", "1"], ["B", null], ["C", "3"]]})",
         {{{"A", "1"}, {"C", "3"}}},
         {{6, "[Dongle log] onEventReport: A : 1"}, {6, "[Dongle log] onEventReport: C : 3"}}},
        {"a property without name", R"({"type": 1, "count": 2, "properties": [[null, "1"], ["B", "2"]]})",
         {{{"B", "2"}}}, {{6, "[Dongle log] onEventReport: B : 2"}}},
        {"SSID only", R"({"type": 1, "count": 1, "properties": [["SSID", "meeting-room-7"]]})", {{}}, {}},
        {"a repeated name", R"({"type": 1, "count": 2, "properties": [["Code", "1"], ["Code", "2"]]})",
         {{{"Code", "2"}}},
         {{6, "[Dongle log] onEventReport: Code : 1"}, {6, "[Dongle log] onEventReport: Code : 2"}}},
        {"count 0", R"({"type": 1, "count": 0, "properties": [["A", "1"]]})", {{}}, {}},
        {"a count far beyond the properties",
         R"({"type": 1, "count": 4294967295, "properties": [["A", "1"]]})",
         {{{"A", "1"}}}, {{6, "[Dongle log] onEventReport: A : 1"}}},
    };
    for (const auto& c : cases) {
        auto blob = writeEventReport(c.report);
        LogCapture::instance().clear();
        listeners->reports.clear();
        observer.onEventReport(blob);
        EXPECT_EQ(listeners->reports, c.forwarded) << c.what;
        EXPECT_EQ(dongleLog(), c.lines) << c.what;
    }
}

TEST_F(ObserverFixture, RoomdockStatusChangesPassOnlyKnownValues)
{
    struct Case {
        uint32_t deviceType, status;
        bool forwarded;
        Lines lines;
    };
    const std::vector<Case> cases = {
        {1, 2, true, {}},
        {0, 0, true, {}},
        {2, 6, true, {}},
        {3, 9, false, {{3, "[Dongle log] Unknown device type received"}}},
        {0, 7, false, {{3, "[Dongle log] Unknown status received"}}},
    };
    for (const auto& c : cases) {
        LogCapture::instance().clear();
        listeners->roomdock.clear();
        observer.onRoomdockStatusChange(c.deviceType, c.status);
        EXPECT_EQ(listeners->roomdock.size(), c.forwarded ? 1u : 0u) << c.deviceType << "," << c.status;
        if (c.forwarded) {
            EXPECT_EQ(listeners->roomdock[0], std::make_pair(int(c.deviceType), int(c.status)));
        }
        EXPECT_EQ(dongleLog(), c.lines) << c.deviceType << "," << c.status;
    }
}

TEST_F(ObserverFixture, KeysLogLinesAndGetterRequests)
{
    observer.onMainButtonEvent(false);
    observer.onMainButtonEvent(true);
    observer.onQuickButtonEvent(false);
    observer.onQuickButtonEvent(true);
    EXPECT_EQ(listeners->keys,
              (std::vector<std::string>{"main pressed", "main released", "quick pressed", "quick released"}));

    for (uint32_t type = 0; type <= 5; ++type)
        observer.onLogMessage(type, "line " + std::to_string(type));
    EXPECT_EQ(dongleLog(), (Lines{{3, "[Dongle log] line 0"}, {4, "[Dongle log] line 1"}, {6, "[Dongle log] line 2"},
                                  {7, "[Dongle log] line 3"}, {7, "[Dongle log] line 4"}}));

    std::vector<uint8_t> answer;
    EXPECT_EQ(observer.onGetterRequest({1, 2, 3}, answer), 3);
    EXPECT_TRUE(answer.empty());
    observer.onStatusChangeKind0(true);
    observer.onStatusChangeKind1(false);
}

// A listener that is gone is skipped; with none registered everything still logs.
TEST_F(ObserverFixture, WithoutListenersEverythingStillLogsAndCallsNobody)
{
    auto report = writeEventReport(R"({"type": 1, "count": 1, "properties": [["A", "1"]]})");
    LogCapture::instance().clear();
    const auto kept = listeners;
    listeners.reset();
    ButtonsEventsListeners* shared = record.get();
    auto replacement = std::make_shared<RecordingListeners>();
    shared->setButtonsListener(replacement);
    replacement.reset();
    observer.onMainButtonEvent(false);
    observer.onEventReport(report);
    observer.onRoomdockStatusChange(1, 2);
    EXPECT_TRUE(kept->keys.empty());
    EXPECT_EQ(kept->reports.size(), 1u) << "the information listener is still registered and alive";

    auto empty = std::make_shared<ButtonsEventsListeners>();
    ButtonObserver lonely(empty);
    LogCapture::instance().clear();
    lonely.onEventReport(report);
    lonely.onMainButtonEvent(true);
    lonely.onRoomdockStatusChange(5, 0);
    EXPECT_EQ(dongleLog(), (Lines{{6, "[Dongle log] onEventReport: A : 1"}, {3, "[Dongle log] Unknown device type received"}}));
}

TEST_F(ObserverFixture, SetListenerOnTheObserverFillsTheSharedRecord)
{
    auto other = std::make_shared<RecordingListeners>();
    observer.setListener(other);
    observer.onQuickButtonEvent(false);
    EXPECT_EQ(other->keys, std::vector<std::string>{"quick pressed"});
    EXPECT_EQ(record->buttonsListener(), other);
    EXPECT_TRUE(listeners->keys.empty());
}

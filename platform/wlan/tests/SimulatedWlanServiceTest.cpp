// The simulated Wi-Fi service as its callers rely on it: notifications on its own thread and never
// after the registration ended, key material handed out only protected (and taken back), and
// scenario files that say where they are wrong.
#include "ProfileDocument.h"

#include <wlanservice/SimulatedWlanService.h>
#include <wlanservice/UnavailableWlanService.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

using namespace wlanservice;

const char* const kScenario = R"({
  "interfaces": [
    {"guid": "{11111111-2222-3333-4455-66778899AABB}", "description": "Adapter A",
     "bss": [{"ssid": "Lab", "bssid": "02:00:00:00:00:01", "ies": "00034c6162"}],
     "scan": {"outcome": "complete", "delayMs": 5}}
  ]
})";

Scenario scenario(const std::string& json)
{
    Scenario s;
    std::string error;
    EXPECT_TRUE(parseScenario(json, s, error)) << error;
    return s;
}

// Records notifications; while `hold` is set a callback waits inside until it is released.
struct Recorder {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::uint32_t> codes;
    std::vector<std::thread::id> threads;
    bool hold = false;
    bool inside = false;
    int finishedAt = 0; // order stamp of the last callback's end
    std::atomic<int>* clock = nullptr;

    static void callback(const Notification& n, void* context)
    {
        auto* self = static_cast<Recorder*>(context);
        std::unique_lock<std::mutex> lock(self->mutex);
        self->inside = true;
        self->changed.notify_all();
        self->changed.wait(lock, [&] { return !self->hold; });
        self->codes.push_back(n.code);
        self->threads.push_back(std::this_thread::get_id());
        self->inside = false;
        if (self->clock)
            self->finishedAt = ++*self->clock;
        self->changed.notify_all();
    }
    template <typename Predicate>
    bool waitUntil(Predicate done)
    {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(10), done);
    }
    void release()
    {
        std::lock_guard<std::mutex> lock(mutex);
        hold = false;
        changed.notify_all();
    }
};

bool logged(const SimulatedWlanService& service, const std::string& call)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        const auto calls = service.calls();
        if (std::find(calls.begin(), calls.end(), call) != calls.end())
            return true;
        std::this_thread::yield();
    }
    return false;
}

TEST(SimulatedWlanService, NotificationsComeOnItsThreadAndStopWithTheRegistration)
{
    SimulatedWlanService service(scenario(kScenario));
    std::uint32_t version = 0;
    ClientHandle handle = 0;
    ClientHandle witnessHandle = 0;
    ASSERT_EQ(service.openHandle(2, version, handle), kSuccess);
    ASSERT_EQ(service.openHandle(2, version, witnessHandle), kSuccess);
    Recorder recorder;
    Recorder witness;
    std::atomic<int> clock{0};
    recorder.clock = &clock;
    ASSERT_EQ(service.registerNotification(handle, kSourceAll, true, &Recorder::callback, &recorder), kSuccess);
    ASSERT_EQ(service.registerNotification(witnessHandle, kSourceAcm, true, &Recorder::callback, &witness), kSuccess);
    std::vector<InterfaceRecord> interfaces;
    ASSERT_EQ(service.enumInterfaces(handle, interfaces), kSuccess);
    ASSERT_EQ(interfaces.size(), 1u);

    recorder.hold = true;
    ASSERT_EQ(service.scan(handle, interfaces[0].guid), kSuccess);
    EXPECT_TRUE(recorder.codes.empty()); // never inside the call
    ASSERT_TRUE(recorder.waitUntil([&] { return recorder.inside; }));

    // Ending the registration while its callback runs returns only after the callback ended.
    std::atomic<int> unregisteredAt{0};
    std::thread ending([&] {
        service.registerNotification(handle, kSourceNone, true, nullptr, nullptr);
        unregisteredAt = ++clock;
    });
    ASSERT_TRUE(logged(service, "registerNotification 0x0"));
    recorder.release();
    ending.join();
    ASSERT_EQ(recorder.codes, std::vector<std::uint32_t>{kAcmScanComplete});
    EXPECT_NE(recorder.threads[0], std::this_thread::get_id());
    EXPECT_LT(recorder.finishedAt, unregisteredAt.load());

    // Later notifications reach the witness, in order, and never the ended registration.
    service.systemScan(0, kReasonUnknown);
    service.systemScan(0);
    ASSERT_TRUE(witness.waitUntil([&] { return witness.codes.size() == 3; }));
    EXPECT_EQ(witness.codes, (std::vector<std::uint32_t>{kAcmScanComplete, kAcmScanFail, kAcmScanComplete}));
    EXPECT_EQ(recorder.codes.size(), 1u);
    EXPECT_EQ(service.closeHandle(handle), kSuccess);
    EXPECT_EQ(service.scan(handle, interfaces[0].guid), kErrorInvalidHandle);
    EXPECT_EQ(service.closeHandle(witnessHandle), kSuccess);
}

TEST(SimulatedWlanService, KeyMaterialLeavesOnlyProtectedAndComesBackIntact)
{
    SimulatedWlanService service(scenario(kScenario));
    std::uint32_t version = 0;
    ClientHandle handle = 0;
    ASSERT_EQ(service.openHandle(2, version, handle), kSuccess);
    std::vector<InterfaceRecord> interfaces;
    ASSERT_EQ(service.enumInterfaces(handle, interfaces), kSuccess);
    const Guid guid = interfaces[0].guid;
    const std::u16string stored =
        u"<?xml version=\"1.0\"?><WLANProfile><name>Lab &amp; Co</name><MSM><security><sharedKey>"
        u"<protected>false</protected><keyMaterial>s3cr&lt;t</keyMaterial></sharedKey></security></MSM></WLANProfile>";
    std::uint32_t reason = 0;
    ASSERT_EQ(service.setProfile(handle, guid, 0, stored, true, reason), kSuccess);
    ASSERT_TRUE(service.storedProfile(0, u"Lab & Co").has_value());

    std::u16string handedOut;
    std::uint32_t flags = 1;
    ASSERT_EQ(service.getProfile(handle, guid, u"Lab & Co", handedOut, flags), kSuccess);
    EXPECT_EQ(flags, 0u);
    EXPECT_EQ(handedOut.find(u"s3cr"), std::u16string::npos);
    EXPECT_NE(handedOut.find(u"<protected>true</protected>"), std::u16string::npos);

    // Stored again as handed out: the document is what it was, byte for byte.
    ASSERT_EQ(service.setProfile(handle, guid, 0, handedOut, true, reason), kSuccess);
    EXPECT_EQ(*service.storedProfile(0, u"Lab & Co"), stored);

    // Protected material that this service did not make, or a document that is no profile, is refused.
    SimulatedWlanService other(scenario(kScenario));
    ClientHandle otherHandle = 0;
    ASSERT_EQ(other.openHandle(2, version, otherHandle), kSuccess);
    EXPECT_NE(other.setProfile(otherHandle, guid, 0, handedOut, true, reason), kSuccess);
    EXPECT_NE(service.setProfile(handle, guid, 0, u"<WLANProfile><name>x</name>", true, reason), kSuccess);
    EXPECT_NE(service.setProfile(handle, guid, 0, u"<Other><name>x</name></Other>", true, reason), kSuccess);

    // The call log names the profile, never the document or the key.
    for (const std::string& call : service.calls())
        EXPECT_EQ(call.find("s3cr"), std::string::npos) << call;
}

TEST(SimulatedWlanService, ScenarioErrorsNameTheirPlace)
{
    struct Case {
        const char* json;
        const char* where;
    };
    const Case cases[] = {
        {R"({"interfaces": [{"guid": "{1234}"}]})", "interfaces[0]: guid"},
        {R"({"interfaces": [{"bss": [{"ssid": "A", "bssid": "02:00:00:00:00:01", "ies": "abc"}]}]})",
         "interfaces[0].bss[0]: odd number of hex digits"},
        {R"({"interfaces": [{"bss": [{"ssid": "A", "bssid": "0200"}]}]})", "interfaces[0].bss[0]: a BSSID has 6 bytes"},
        {R"({"interfaces": [{"bss": [{"ssid": "123456789012345678901234567890123", "bssid": "020000000001"}]}]})",
         "SSID longer than 32 bytes"},
        {R"({"interfaces": [{"scan": {"outcome": "maybe"}}]})", "interfaces[0].scan: outcome"},
        {R"({"connect": {"X": {"notifications": [{"code": "soon"}]}}})", "connect.X.notifications[0]"},
        {R"({"systemScans": [{"interface": 3}]})", "systemScans: no such interface"},
        {R"({"adapters": {"list": [{"gateways": ["300.1.1.1"]}]}})", "adapters.list[0]: not an address"},
        {"[1, 2]", "not a JSON object"},
    };
    for (const Case& c : cases) {
        Scenario s;
        std::string error;
        EXPECT_FALSE(parseScenario(c.json, s, error)) << c.json;
        EXPECT_NE(error.find(c.where), std::string::npos) << c.json << " -> " << error;
    }
}

TEST(SimulatedWlanService, ProfileDocumentsGiveNameAndSsid)
{
    struct Case {
        std::u16string xml;
        bool readable;
        std::u16string name;
        std::string ssid;
    };
    const Case cases[] = {
        {u"<WLANProfile xmlns=\"urn:x\"><name>A&lt;B</name><SSIDConfig><SSID><name>A&lt;B</name></SSID></SSIDConfig>"
         u"</WLANProfile>",
         true, u"A<B", "A<B"},
        {u"<WLANProfile><name>Caf\u00e9</name><SSIDConfig><SSID><hex>FF01</hex><name>x</name></SSID></SSIDConfig>"
         u"</WLANProfile>",
         true, u"Caf\u00e9", "\xff\x01"},
        {u"<WLANProfile><name>OnlyName</name></WLANProfile>", true, u"OnlyName", "OnlyName"},
        {u"<WLANProfile><name></name></WLANProfile>", false, u"", ""},
        {u"<WLANProfile><name>A</name>", false, u"", ""},
    };
    for (const Case& c : cases) {
        std::u16string name;
        std::string ssid;
        EXPECT_EQ(readProfileDocument(c.xml, name, ssid), c.readable);
        if (c.readable) {
            EXPECT_EQ(name, c.name);
            EXPECT_EQ(ssid, c.ssid);
        }
    }
}

TEST(UnavailableWlanService, CannotBeOpened)
{
    UnavailableWlanService service;
    std::uint32_t version = 0;
    ClientHandle handle = 0;
    EXPECT_EQ(service.openHandle(2, version, handle), kErrorServiceNotActive);
    EXPECT_EQ(handle, 0u);
    std::vector<InterfaceRecord> interfaces;
    EXPECT_NE(service.enumInterfaces(handle, interfaces), kSuccess);
}

} // namespace

// The three back ends on a real network: a veth pair to a peer namespace where a python3 listener
// hears what they send. Each test runs again alone inside a network namespace of its own.
#include "DnsBytes.h"
#include "MessageCapture.h"
#include "NetworkFixture.h"

#include "discovery/DiscoveryConstants.h"
#include "discovery/MDNSDiscovery.h"
#include "discovery/ReflexiaV1Discovery.h"
#include "discovery/SSDPDiscovery.h"

#include <testsupport/NamespacedTest.h>

#include <QHostAddress>
#include <QNetworkInterface>
#include <QUdpSocket>

#include <gtest/gtest.h>

#include <condition_variable>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

using namespace discoverytest;

namespace {

const char* const kMarker = "LUMA_DISCOVERY_BACKENDS_NETNS";

// On false the calling test returns at once, so the part of a test below its guard runs only where
// this answered true.
bool runInner(const std::string& test)
{
    return testsupport::runsInOwnNetworkNamespace(test, kMarker);
}

// Local UDP ports this namespace has sockets on (all of them are the test's own).
std::set<int> boundUdpPorts()
{
    std::set<int> ports;
    std::ifstream table("/proc/net/udp");
    std::string line;
    // The first line holds the column titles, not a socket.
    std::getline(table, line);
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string slot, local;
        fields >> slot >> local;
        const size_t colon = local.find(':');
        // The second column is address:port in hexadecimal, so "0100007F:14E9" gives 0x14E9, port
        // 5353.
        if (colon != std::string::npos)
            ports.insert(std::stoi(local.substr(colon + 1), nullptr, 16));
    }
    return ports;
}

// Keeps what the back ends report from their network threads, so that the test's thread can wait
// for it and read it. Every access takes the mutex, and the getters return copies that later
// reports do not change.
class Collector : public paapi::IDiscovery::EventListener {
public:
    void onNewDevice(const BaseUnitProperties& d) override
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _devices.push_back(d);
        _changed.notify_all();
    }
    void onErrorOccurred(const std::string& message) override
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _errors.push_back(message);
        _changed.notify_all();
    }
    // The count is the total since the collector was made, not the number of new reports, so it
    // returns at once if that many are already there. False means that 20 seconds went by first.
    bool waitForErrors(size_t count)
    {
        std::unique_lock<std::mutex> lock(_mutex);
        return _changed.wait_for(lock, std::chrono::seconds(20), [&] { return _errors.size() >= count; });
    }
    bool waitForDevices(size_t count)
    {
        std::unique_lock<std::mutex> lock(_mutex);
        return _changed.wait_for(lock, std::chrono::seconds(20), [&] { return _devices.size() >= count; });
    }
    std::vector<BaseUnitProperties> devices()
    {
        std::lock_guard<std::mutex> lock(_mutex);
        return _devices;
    }
    std::vector<std::string> errors()
    {
        std::lock_guard<std::mutex> lock(_mutex);
        return _errors;
    }

private:
    std::mutex _mutex;
    std::condition_variable _changed;
    std::vector<BaseUnitProperties> _devices;
    std::vector<std::string> _errors;
};

// One step of a start/stop table: what to call, its answer, and what the listener hears afterwards
// (nothing at all: the back end's sockets are closed).
struct Step {
    // Added to each failure message, since all steps of a table run through the same expectations.
    const char* what;
    std::function<bool(paapi::IDiscovery&)> call;
    int answer; // 1 true, 0 false, -1 no answer (a stop)
    // An empty set means that the back end must be stopped after this step; runTable then checks
    // its ports instead of listening.
    std::set<std::string> heard;
};

// The types are copied into the returned function, because it is called only when the table
// reaches its step.
std::function<bool(paapi::IDiscovery&)> start(std::vector<int32_t> types)
{
    return [types](paapi::IDiscovery& d) { return d.startDiscovery(types); };
}
// A stop has no answer. The false only fits the common signature, and the step's -1 keeps it from
// being compared.
std::function<bool(paapi::IDiscovery&)> stop(std::vector<int32_t> types)
{
    return [types](paapi::IDiscovery& d) {
        d.stopDiscovery(types);
        return false;
    };
}
std::function<bool(paapi::IDiscovery&)> stopAll()
{
    return [](paapi::IDiscovery& d) {
        d.stopDiscovery();
        return false;
    };
}

// Queries the listener heard after `since` (kernel receive times, wall clock), as "kind:target".
std::map<std::string, int> heardSince(LineProcess& listener, double since)
{
    std::map<std::string, int> heard;
    for (const QJsonObject& o : listener.objects()) {
        if (o.value("event").toString() == "query" && o.value("t").toDouble() > since)
            ++heard[(o.value("kind").toString() + ":" + o.value("target").toString()).toStdString()];
    }
    return heard;
}

// Runs the steps in order on one back end. Each step starts from the state the one before left, so
// moving or removing a row changes what the later rows must expect. The network and its listener
// are up before the first step and serve the whole table.
void runTable(paapi::IDiscovery& backEnd, const std::vector<Step>& steps, const std::set<int>& ownPorts)
{
    DiscoveryNetwork network;
    ASSERT_TRUE(network.up(false));
    auto listener = network.startPeer({"listen", "--bind", "10.99.0.3"});
    ASSERT_TRUE(listener);
    for (const Step& step : steps) {
        const bool answer = step.call(backEnd);
        // Taken after the call has returned. A query sent before a stop took effect is then older
        // than this mark: after "stop {3}", a last query for type 3 is not held against the step.
        const double after = wallClockNow();
        if (step.answer >= 0) {
            EXPECT_EQ(answer, step.answer == 1) << step.what;
        }
        // There is no waiting here: the ports must be free by the time the stop has returned. Once
        // the check is done the step is over, as there are no queries to expect.
        if (step.heard.empty()) {
            // Stopped: the network thread has been joined and its sockets are closed.
            const std::set<int> ports = boundUdpPorts();
            for (const int port : ownPorts)
                EXPECT_EQ(ports.count(port), 0u) << step.what << ": port " << port << " still bound";
            continue;
        }
        // Running: every expected query heard twice since the call (a full interval), no other.
        std::map<std::string, int> heard;
        const bool complete = listener->waitUntil(
            [&] {
                // Counted afresh from all the listener has heard at each poll. Adding to the old
                // map would count the same query again.
                heard = heardSince(*listener, after);
                for (const auto& target : step.heard) {
                    if (heard[target] < 2)
                        return false;
                }
                return true;
            },
            10000);
        // Read once more so that both expectations judge the latest state, also after a timeout.
        // "complete" catches a query heard fewer than twice in 10 seconds; comparing the sets also
        // catches a query that should not be there.
        heard = heardSince(*listener, after);
        std::set<std::string> kinds;
        for (const auto& entry : heard) {
            if (entry.second > 0)
                kinds.insert(entry.first);
        }
        EXPECT_TRUE(complete) << step.what;
        EXPECT_EQ(kinds, step.heard) << step.what;
    }
    // A table may end with its back end still running, as the mDNS one does after its untyped
    // start.
    backEnd.stopDiscovery();
    listener->finish();
    network.down();
}

const std::string kMdns3 = "mdns:_reflexia2s._tcp.local";
const std::string kMdns4 = "mdns:_reflexia2upc._tcp.local";
const std::string kSsdp3 = "ssdp:urn:velto-com:baseunit";
const std::string kSsdp2 = "ssdp:urn:reflexia-com:device";
// One target for each of the three ports. In the table they are heard together or not at all.
const std::set<std::string> kOlder{"older:MBPS:1047", "older:MBPS:1048", "older:MBPS:1049"};

} // namespace

// Starts add to the set of types asked for and stops take away from it; the thread ends when the
// set is empty. A start answers true when it names at least one served type: {3, 2} succeeds for 3
// alone, whereas {2} answers false and leaves the running queries as they were.
TEST(BackEndsInNamespace, MdnsStartStopTable)
{
    if (!runInner("BackEndsInNamespace.MdnsStartStopTable"))
        return;
    devicediscovery::MDNSDiscovery mdns;
    runTable(mdns,
             {
                 {"start {3}", start({3}), 1, {kMdns3}},
                 {"start {4} widens", start({4}), 1, {kMdns3, kMdns4}},
                 {"start {2} is not served", start({2}), 0, {kMdns3, kMdns4}},
                 {"stop {3}", stop({3}), -1, {kMdns4}},
                 {"stop {4} stops", stop({4}), -1, {}},
                 {"start {3, 2}", start({3, 2}), 1, {kMdns3}},
                 {"untyped stop", stopAll(), -1, {}},
                 {"start {3} again runs again", start({3}), 1, {kMdns3}},
                 {"untyped start asks for both", [](paapi::IDiscovery& d) { return d.startDiscovery(); }, 1, {kMdns3, kMdns4}},
             },
             {5353});
}

TEST(BackEndsInNamespace, SsdpStartStopTable)
{
    if (!runInner("BackEndsInNamespace.SsdpStartStopTable"))
        return;
    // The third argument is the search target for type 2, and kSsdp2 expects exactly this text in
    // the listener's report. Type 3 has its target without being given one.
    devicediscovery::SSDPDiscovery ssdp(devicediscovery::allInterfaces(), devicediscovery::standardThreads(),
                                        "urn:reflexia-com:device");
    runTable(ssdp,
             {
                 {"start {3}", start({3}), 1, {kSsdp3}},
                 {"start {4} is not served", start({4}), 0, {kSsdp3}},
                 {"start {2} widens", start({2}), 1, {kSsdp3, kSsdp2}},
                 {"start {3, 2} changes nothing", start({3, 2}), 1, {kSsdp3, kSsdp2}},
                 {"stop {2}", stop({2}), -1, {kSsdp3}},
                 {"untyped stop", stopAll(), -1, {}},
                 {"start {3} again runs again", start({3}), 1, {kSsdp3}},
                 {"stop {3} stops", stop({3}), -1, {}},
                 {"untyped start, Base Unit target first", [](paapi::IDiscovery& d) { return d.startDiscovery(); }, 1,
                  {kSsdp3, kSsdp2}},
             },
             {1900});
}

// Type 2 is the only one served here, and it is heard on all three ports. Starting or stopping
// another type must neither start the back end nor disturb it while it runs, so "start {4}"
// answers false with all queries still heard.
TEST(BackEndsInNamespace, OlderStartStopTable)
{
    if (!runInner("BackEndsInNamespace.OlderStartStopTable"))
        return;
    devicediscovery::ReflexiaV1Discovery older;
    runTable(older,
             {
                 {"start {3} is not served", start({3}), 0, {}},
                 {"start {2}", start({2}), 1, kOlder},
                 {"start {2} again restarts", start({2}), 1, kOlder},
                 {"start {4} leaves it running", start({4}), 0, kOlder},
                 {"stop {3} does nothing", stop({3}), -1, kOlder},
                 {"stop {2}", stop({2}), -1, {}},
                 {"start {3, 2}", start({3, 2}), 1, kOlder},
                 {"untyped stop", stopAll(), -1, {}},
             },
             {1047, 1048, 1049});
}

TEST(BackEndsInNamespace, ThreadThatCannotStartAnswersFalse)
{
    if (!runInner("BackEndsInNamespace.ThreadThatCannotStartAnswersFalse"))
        return;
    // Throws what std::thread itself throws when the system has no thread to give. The back end
    // must catch it and turn it into a false answer, or the exception would end the test.
    const devicediscovery::ThreadStarter failing = [](std::function<void()>) -> std::thread {
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    };
    // Made before the back ends, so that it is in place when the first failed start logs its
    // warning.
    MessageCapture log;
    devicediscovery::MDNSDiscovery mdns(devicediscovery::allInterfaces(), failing);
    devicediscovery::SSDPDiscovery ssdp(devicediscovery::allInterfaces(), failing);
    devicediscovery::ReflexiaV1Discovery older(devicediscovery::allInterfaces(), failing);
    EXPECT_FALSE(mdns.startDiscovery({3}));
    EXPECT_FALSE(mdns.startDiscovery());
    EXPECT_FALSE(ssdp.startDiscovery({3}));
    EXPECT_FALSE(older.startDiscovery({2}));
    // One warning for each of the four starts above, including the second try on the same mDNS
    // object.
    EXPECT_EQ(log.warnings().filter("cannot start the network thread").size(), 4);
}

TEST(BackEndsInNamespace, EachAddressIsReportedOnceUntilCleared)
{
    if (!runInner("BackEndsInNamespace.EachAddressIsReportedOnceUntilCleared"))
        return;
    DiscoveryNetwork network;
    ASSERT_TRUE(network.up(false));
    // Both responders run before discovery starts, each on its own address, so that each back end
    // has exactly one device to find.
    auto mdnsPeer = network.startPeer({"mdns", "--bind", "10.99.0.3", "--name", "Room C", "--port", "6542"});
    auto ssdpPeer = network.startPeer({"ssdp", "--bind", "10.99.0.4", "--hostname", "Room B", "--location",
                                       "10.99.0.4:6542", "--server", "TK-9", "--serial", "7654321", "--notify"});
    ASSERT_TRUE(mdnsPeer && ssdpPeer);

    // Shared by both back ends, so its counts are sums over the two.
    auto collector = std::make_shared<Collector>();
    devicediscovery::MDNSDiscovery mdns;
    devicediscovery::SSDPDiscovery ssdp;
    mdns.setEventListener(collector);
    ssdp.setEventListener(collector);

    // A response from this namespace's own address is ignored, whatever it holds.
    QUdpSocket own;
    // Port 0 lets the system choose a free port. What matters is the source address, which is the
    // one the back ends themselves use.
    ASSERT_TRUE(own.bind(QHostAddress("10.99.0.1"), 0));
    own.setMulticastInterface(QNetworkInterface::interfaceFromName("veth0"));
    // It names the service that type 3 asks for. If the source address were not looked at, a
    // device called "Own" could turn up among the reports.
    const QByteArray ownResponse =
        dnsbytes::header(0x8400, 1) + dnsbytes::record(dnsbytes::labels({"Own", "_reflexia2s", "_tcp", "local"}), 33, 120, dnsbytes::srv(6666));

    ASSERT_TRUE(mdns.startDiscovery({3}));
    ASSERT_TRUE(ssdp.startDiscovery({3}));
    // Both real devices are in before the foreign-looking messages go out, so anything that these
    // cause would be a third report.
    ASSERT_TRUE(collector->waitForDevices(2));
    own.writeDatagram(ownResponse, QHostAddress("224.0.0.251"), 5353);
    own.writeDatagram("NOTIFY * HTTP/1.1\r\nNT: urn:velto-com:baseunit\r\nHOSTNAME: Own\r\n\r\n", QHostAddress("239.255.255.250"), 1900);
    // The responders keep answering (and the SSDP one announces once more): wait for several more
    // answers of each, then nothing new has been reported.
    auto answers = [](LineProcess& p) {
        // Adds one for each "answered" event, as a true comparison counts as 1.
        int n = 0;
        for (const auto& o : p.objects())
            n += o.value("event").toString() == "answered";
        return n;
    };
    // The counts are taken after the two messages were sent, so the answers waited for come later
    // than those: from 5, the wait ends at 8. Each repeated answer is a chance to report the same
    // address twice.
    const int mdnsBefore = answers(*mdnsPeer);
    const int ssdpBefore = answers(*ssdpPeer);
    ASSERT_TRUE(mdnsPeer->waitUntil([&] { return answers(*mdnsPeer) >= mdnsBefore + 3; }));
    ASSERT_TRUE(ssdpPeer->waitUntil([&] { return answers(*ssdpPeer) >= ssdpBefore + 3; }));
    auto devices = collector->devices();
    ASSERT_EQ(devices.size(), 2u);
    // Compared as a set, because either back end may be the first to report.
    std::set<std::string> names{devices[0].name, devices[1].name};
    EXPECT_EQ(names, (std::set<std::string>{"Room C", "Room B"}));
    EXPECT_EQ(mdns.devices().size(), 1u);
    EXPECT_EQ(ssdp.devices().size(), 1u);

    // Cleared, both are reported again at their next answer.
    mdns.clearDevices();
    ssdp.clearDevices();
    EXPECT_TRUE(mdns.devices().empty());
    // Two reports from before the clearing and two new ones make four.
    ASSERT_TRUE(collector->waitForDevices(4));
    EXPECT_TRUE(collector->errors().empty());

    mdns.stopDiscovery();
    ssdp.stopDiscovery();
    mdnsPeer->finish();
    ssdpPeer->finish();
    network.down();
}

TEST(BackEndsInNamespace, NoAddressGivesNoSocketsOnceAndSendsNothing)
{
    if (!runInner("BackEndsInNamespace.NoAddressGivesNoSocketsOnceAndSendsNothing"))
        return;
    // Only loopback here: no back end finds an address to use.
    auto collector = std::make_shared<Collector>();
    devicediscovery::MDNSDiscovery mdns;
    mdns.setEventListener(collector);
    devicediscovery::SSDPDiscovery ssdp;
    ssdp.setEventListener(collector);
    EXPECT_TRUE(mdns.startDiscovery({3}));
    EXPECT_TRUE(ssdp.startDiscovery({3})) << "the start succeeds although no socket can be used";
    // The error comes from the network thread, possibly after the start has returned, so it has to
    // be waited for.
    ASSERT_TRUE(collector->waitForErrors(2));
    // One message from each back end, equal in text, so their order does not matter. A back end
    // that repeated its error would make the list longer.
    EXPECT_EQ(collector->errors(), (std::vector<std::string>{"No sockets available.", "No sockets available."}));
    // Both threads ended by themselves; a typed start runs them again (and they end again).
    EXPECT_TRUE(mdns.startDiscovery({3}));
    mdns.stopDiscovery();
    ssdp.stopDiscovery();
}

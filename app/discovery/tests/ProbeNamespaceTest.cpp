// discovery-probe against real responders, on the wire and under hostile datagrams. The test's own
// namespace is the client's; veth pairs lead to a peer namespace (python3 responders) and to an
// avahi namespace. Each test runs again alone inside a network namespace of its own.
#include "DnsBytes.h"
#include "NetworkFixture.h"

#include <testsupport/NamespacedTest.h>
#include <testsupport/TempDir.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

using namespace discoverytest;

namespace {

// Shared by the four tests; runInner() hands it to the helper together with the name of the test.
const char* const kMarker = "LUMA_DISCOVERY_PROBE_NETNS";

// False means the caller must return at once, since the body may only run inside the private
// namespace. The argument has to be the full gtest name of the calling test, so renaming a test
// means changing the string at its top too.
bool runInner(const std::string& test)
{
    return testsupport::runsInOwnNetworkNamespace(test, kMarker);
}

std::string wireScript()
{
    return testsupport::sourceDir() + "/app/discovery/tests/peers/wire_capture.py";
}

bool isDevice(const QJsonObject& o)
{
    return o.value("event").toString() == "device";
}

// Keeps the order of output and any duplicates, so the size of the result can prove that a
// responder was reported only once.
std::vector<QJsonObject> devicesOf(LineProcess& probe)
{
    std::vector<QJsonObject> devices;
    for (const auto& o : probe.objects()) {
        if (isDevice(o))
            devices.push_back(o);
    }
    return devices;
}

// Builds the complete record, event and extraData included, so that a test can compare whole
// objects with ==. A field that the probe adds, drops or gives another JSON type then fails the
// comparison.
QJsonObject deviceRecord(const char* name, const char* ip, int port, int type, qint64 vendorId, int productId,
                         const char* ssid, const char* extra)
{
    return QJsonObject{{"event", "device"}, {"name", name},         {"ip", ip},     {"commandPort", port},
                       {"protocolType", type}, {"vendorId", vendorId}, {"productId", productId}, {"ssid", ssid},
                       {"extraData", extra}};
}

int countEvents(LineProcess& p, const char* event)
{
    int n = 0;
    for (const auto& o : p.objects())
        n += o.value("event").toString() == event;
    return n;
}

// Starts the probe and waits until every back end asked for has its sockets.
std::unique_ptr<LineProcess> startProbe(const std::vector<std::string>& arguments, const std::vector<std::string>& boundLines)
{
    auto probe = std::make_unique<LineProcess>();
    std::vector<std::string> args = arguments;
    // The bind messages awaited below are looked for in the error output, and this function always
    // asks for the verbose run.
    args.push_back("--verbose");
    if (!probe->start(probeProgram(), args))
        return nullptr;
    const bool bound = probe->waitUntil(
        [&] {
            const std::string err = probe->errorOutput();
            // A text counts as soon as it occurs anywhere in the error output, so the back ends
            // may bind in any order. With an empty list the condition holds at once.
            return std::all_of(boundLines.begin(), boundLines.end(),
                               [&](const std::string& l) { return err.find(l) != std::string::npos; });
        },
        10000);
    // Null stands both for a failed start and for ten seconds without all the texts, so callers
    // assert on the pointer before they use it.
    return bound ? std::move(probe) : nullptr;
}

// One text for each back end: mDNS, SSDP and the older discovery. A run without --all waits for
// the first two only, because the third would not appear and the wait would time out.
const std::vector<std::string> kAllBound{"socket bound: ip", "SSDPDiscovery::doNetworkThread: bind",
                                         "ReflexiaV1Discovery::doNetworkThread: bind"};

// Ends the probe as a user would; it must stop cleanly with nothing from the sanitizers.
void endProbe(LineProcess& probe)
{
    // The order matters: terminate, then finish for the exit code, and only then read the output.
    // Callers likewise take their final device list after this call, when no further record can
    // arrive.
    probe.terminate();
    EXPECT_EQ(probe.finish(), 0);
    const std::string err = probe.errorOutput();
    EXPECT_EQ(err.find("runtime error"), std::string::npos) << err;
    EXPECT_EQ(err.find("Sanitizer"), std::string::npos) << err;
    EXPECT_NE(countEvents(probe, "stopped"), 0);
}

} // namespace

TEST(ProbeInNamespace, ListsOneRecordPerResponder)
{
    if (!runInner("ProbeInNamespace.ListsOneRecordPerResponder"))
        return;
    DiscoveryNetwork network;
    ASSERT_TRUE(network.up(true));
    // An extra peer address for the RD/RA responder, so that its answers have a source different
    // from those of the other responders.
    ASSERT_TRUE(network.addPeerAddress("10.99.0.6/24"));
    testsupport::TempDir work;
    auto avahi = network.startAvahi({"Room A", "_reflexia2s._tcp", "6542", "vendor=Velto", "WiFiSSID=RoomWiFi",
                                     "serialnumber=123456", "guid=G1"},
                                    work.path());
    ASSERT_TRUE(avahi);
    // Names compressed, ip from the A record (not the sender's address).
    auto dnslib = network.startPeer({"mdns", "--bind", "10.99.0.3", "--name", "Room C", "--port", "6542", "--a",
                                     "10.99.0.33", "--txt", "vendor=Velto", "prodname=LPE-9"});
    // dnslib's reply() sets RD and RA: such answers are not taken.
    auto replied = network.startPeer({"mdns", "--bind", "10.99.0.6", "--name", "Room R", "--port", "1", "--reply"});
    auto ssdp = network.startPeer({"ssdp", "--bind", "10.99.0.4", "--hostname", "Room B", "--location", "10.99.0.4:6542",
                                   "--server", "TK-9", "--serial", "7654321", "--notify"});
    auto tlpp = network.startPeer({"tlpp", "--bind", "10.99.0.5", "--ssid", "12345Room", "--port", "6666", "--vendor", "3",
                                   "--product", "3"});
    ASSERT_TRUE(dnslib && replied && ssdp && tlpp);

    // The vendor text Velto becomes 268435456 (0x10000000), and without a prodname the product
    // stays 0. The keys inside extraData are in sorted order, upper case first, because the text
    // is compared character by character.
    const QJsonObject roomA = deviceRecord("Room A", "10.98.0.2", 6542, 3, 268435456, 0, "RoomWiFi",
                                           R"({"WiFiSSID":"RoomWiFi","guid":"G1","serialnumber":"123456","vendor":"Velto"})");
    // The address is the one given with --a, not the bound 10.99.0.3. The prodname LPE-9 yields
    // product 32768 (0x8000), and with no WiFiSSID in the TXT data the ssid is empty.
    const QJsonObject roomC =
        deviceRecord("Room C", "10.99.0.33", 6542, 3, 268435456, 32768, "", R"({"prodname":"LPE-9","vendor":"Velto"})");
    // Over SSDP the SERVER text ends up as prodname in extraData, while both numeric ids stay 0.
    const QJsonObject roomB =
        deviceRecord("Room B", "10.99.0.4", 6542, 3, 0, 0, "", R"({"prodname":"TK-9","serialnumber":"7654321"})");
    // Vendor 3 and product 3 in the reply become 0x20000040 and 0x300, and the first five
    // characters of the SSID are dropped, so 12345Room gives Room. This protocol supplies no name
    // and no extraData.
    const QJsonObject older = deviceRecord("", "10.99.0.5", 6666, 2, 0x20000040, 0x300, "Room", "");

    // Base Units only.
    {
        auto probe = startProbe({}, {"socket bound: ip", "SSDPDiscovery::doNetworkThread: bind"});
        ASSERT_TRUE(probe) << (probe ? probe->errorOutput() : std::string());
        // The wait uses >= so that a surplus record cannot make it hang; the exact count is
        // checked after the probe has ended.
        ASSERT_TRUE(probe->waitUntil([&] { return devicesOf(*probe).size() >= 3; }))
            << probe->errorOutput();
        // The SSDP responder announced itself too, and the RD/RA responder answered more than once.
        ASSERT_TRUE(ssdp->waitFor([](const QJsonObject& o) { return o.value("event").toString() == "notified"; }));
        // Waiting for two refused answers makes sure that the absence of Room R below is a refusal
        // and not just an answer that had not come yet.
        ASSERT_TRUE(replied->waitUntil([&] { return countEvents(*replied, "answered") >= 2; }));
        endProbe(*probe);
        const auto devices = devicesOf(*probe);
        // Indexing by name makes the comparison independent of the order of arrival. A missing
        // name yields an empty object, which fails the comparison instead of crashing, and a
        // duplicate hidden by the map still shows in the size check.
        std::map<QString, QJsonObject> byName;
        for (const auto& d : devices)
            byName[d.value("name").toString()] = d;
        EXPECT_EQ(devices.size(), 3u);
        EXPECT_EQ(byName["Room A"], roomA);
        EXPECT_EQ(byName["Room C"], roomC);
        EXPECT_EQ(byName["Room B"], roomB);
        EXPECT_EQ(countEvents(*tlpp, "answered"), 0) << "the older discovery is not asked for";
    }

    // Everything: the older receiver too.
    {
        auto probe = startProbe({"--all"}, kAllBound);
        ASSERT_TRUE(probe);
        // The three Base Units of the first block plus the older receiver make four; the RD/RA
        // responder is still running and must still add nothing.
        ASSERT_TRUE(probe->waitUntil([&] { return devicesOf(*probe).size() >= 4; }))
            << probe->errorOutput();
        endProbe(*probe);
        const auto devices = devicesOf(*probe);
        EXPECT_EQ(devices.size(), 4u);
        EXPECT_NE(std::find(devices.begin(), devices.end(), older), devices.end());
        EXPECT_NE(std::find(devices.begin(), devices.end(), roomA), devices.end());
    }
    for (LineProcess* peer : std::vector<LineProcess*>{dnslib.get(), replied.get(), ssdp.get(), tlpp.get(), avahi.get()})
        peer->finish();
    network.down();
}

namespace {

// One row of the capture summary. A field missing from the row reads as 0 or an empty string, so
// rows of other protocols can pass through the same checks. The length is that of the payload, for
// example 4 for the text MBPS.
struct WirePacket {
    QJsonObject row;
    double t() const { return row.value("t").toDouble(); }
    QString src() const { return row.value("src").toString(); }
    int len() const { return row.value("len").toInt(); }
};

std::vector<WirePacket> readCapture(const std::string& file)
{
    LineProcess summary;
    // Failures are recorded with EXPECT because gtest's ASSERT macros only work in functions
    // returning void. After a failure the caller gets whatever rows were read, possibly none.
    EXPECT_TRUE(summary.start(python(), {wireScript(), "summary", file}));
    EXPECT_EQ(summary.finish(60000), 0) << summary.errorOutput();
    std::vector<WirePacket> packets;
    for (const auto& o : summary.objects())
        packets.push_back({o});
    return packets;
}

// The median keeps one late packet from spoiling the result: times 0, 0.5, 1.0 and 2.5 give gaps
// 0.5, 0.5 and 1.5, hence 0.5. The vector is taken by value because it is sorted here.
double medianGap(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    std::vector<double> gaps;
    for (size_t i = 1; i < times.size(); ++i)
        gaps.push_back(times[i] - times[i - 1]);
    // Fewer than two times leave no gap. The 0 returned lies below every lower bound used by the
    // callers, so too little traffic fails the check.
    if (gaps.empty())
        return 0;
    std::sort(gaps.begin(), gaps.end());
    // With an even number of gaps this is the upper of the two middle ones.
    return gaps[gaps.size() / 2];
}

} // namespace

TEST(ProbeInNamespace, WireShowsTheQueries)
{
    if (!runInner("ProbeInNamespace.WireShowsTheQueries"))
        return;
    DiscoveryNetwork network;
    ASSERT_TRUE(network.up(true));
    ASSERT_TRUE(network.addClientAddress("10.99.0.2/24")); // three addresses in all
    auto ssdp = network.startPeer({"ssdp", "--bind", "10.99.0.4", "--hostname", "Room B", "--location", "10.99.0.4:6542",
                                   "--server", "TK-9", "--serial", "7654321"});
    ASSERT_TRUE(ssdp);
    testsupport::TempDir work;
    const std::string veth0File = work.path() + "/veth0.pcap";
    const std::string veth2File = work.path() + "/veth2.pcap";
    LineProcess capture0, capture2;
    ASSERT_TRUE(capture0.start(python(), {wireScript(), "capture", "veth0", veth0File}));
    ASSERT_TRUE(capture2.start(python(), {wireScript(), "capture", "veth2", veth2File}));
    // Both captures must be running before the probe starts, or its first queries would be missing
    // from the files.
    ASSERT_TRUE(capture0.waitForText("ready"));
    ASSERT_TRUE(capture2.waitForText("ready"));

    auto probe = startProbe({"--all"}, kAllBound);
    ASSERT_TRUE(probe);
    // Enough of the run for several SSDP intervals on every query socket.
    const auto searchesFrom = [&](const char* source) {
        int n = 0;
        for (const auto& o : ssdp->objects())
            n += o.value("event").toString() == "search" && o.value("source").toString() == source
                && o.value("bytes").toInt() == 186;
        return n;
    };
    // Four searches from one address give three gaps, enough for a median. The responder sits on
    // the 10.99.0.x side, so the wait relies on the two veth0 addresses.
    ASSERT_TRUE(ssdp->waitUntil([&] { return searchesFrom("10.99.0.1") >= 4 && searchesFrom("10.99.0.2") >= 4; }));
    endProbe(*probe);
    // The summaries further down read the pcap files, so both capture processes have to end first.
    EXPECT_EQ(capture0.finish(60000), 0) << capture0.errorOutput();
    EXPECT_EQ(capture2.finish(60000), 0) << capture2.errorOutput();

    // Nine older-discovery sockets: three ports on each of the three addresses.
    const std::string err = probe->errorOutput();
    size_t binds = 0;
    // Searching again from at + 1 steps past the match just found, so each bind message is counted
    // once.
    for (size_t at = err.find("ReflexiaV1Discovery::doNetworkThread: bind"); at != std::string::npos;
         at = err.find("ReflexiaV1Discovery::doNetworkThread: bind", at + 1))
        ++binds;
    EXPECT_EQ(binds, 9u);

    // The M-SEARCH as the responder's http.client read it.
    for (const auto& o : ssdp->objects()) {
        if (o.value("event").toString() != "search" || o.value("bytes").toInt() != 186)
            continue;
        EXPECT_EQ(o.value("first").toString(), "M-SEARCH * HTTP/1.1");
        const QJsonArray headers = o.value("headers").toArray();
        // Arrays compare in order, so this fixes the sequence of the headers as well as their
        // values. One message is enough here, hence the break.
        const QJsonArray expected{QJsonArray{"HOST", "239.255.255.250:1900"}, QJsonArray{"MAN", "\"ssdp:discover\""},
                                  QJsonArray{"MX", "1"}, QJsonArray{"ST", "urn:velto-com:baseunit"},
                                  QJsonArray{"USER-AGENT", "OS/version UPnP/2.0 Reflexia/2.0"},
                                  QJsonArray{"CPFN.UPNP.ORG", "UniversalClient"}};
        EXPECT_EQ(headers, expected);
        break;
    }

    const std::map<std::string, std::set<QString>> ownAddresses{{veth0File, {"10.99.0.1", "10.99.0.2"}},
                                                                 {veth2File, {"10.98.0.1"}}};
    // Lives outside the loop because the rates of the two interfaces are compared with each other
    // at the end.
    std::map<std::string, std::vector<double>> mdnsTimes;
    for (const auto& file : {veth0File, veth2File}) {
        const auto packets = readCapture(file);
        const std::set<QString>& own = ownAddresses.at(file);
        std::set<QString> olderSources, searchSources;
        std::map<QString, std::vector<double>> olderTimes, searchTimes;
        for (const WirePacket& p : packets) {
            const QJsonObject& r = p.row;
            // The prefix 10.9 also lets through client addresses that belong to the other
            // interface. Without it, a query leaving by the wrong interface would be skipped here
            // and the own.count() expectations below could never fail.
            const bool fromClient = own.count(p.src()) || p.src().startsWith("10.9");
            if (!fromClient || r.value("dport").toInt() == 0)
                continue;
            const int dport = r.value("dport").toInt();
            // The default of 1 for qr means that a row without that field does not pass as a
            // query. Only own addresses are taken, since avahi and the peers use port 5353 as
            // well.
            if (dport == 5353 && r.value("qr").toInt(1) == 0 && own.count(p.src())) {
                EXPECT_EQ(r.value("dst").toString(), "224.0.0.251");
                EXPECT_EQ(r.value("ttl").toInt(), 255);
                // The 12-byte DNS header, the encoded name and 4 bytes of type and class add up to
                // the length. For _reflexia2s._tcp.local the name takes 12 + 5 + 6 + 1 = 24 bytes,
                // so 40 in all; _reflexia2upc is two characters longer, hence 42.
                EXPECT_TRUE(p.len() == 40 || p.len() == 42) << p.len();
                const QJsonArray questions = r.value("questions").toArray();
                // Has to be an ASSERT, because the next line reads the first question.
                ASSERT_EQ(questions.size(), 1);
                const QJsonArray q = questions[0].toArray();
                EXPECT_EQ(q[0].toString(), p.len() == 40 ? "_reflexia2s._tcp.local." : "_reflexia2upc._tcp.local.");
                EXPECT_EQ(q[1].toInt(), 12) << "PTR";
                EXPECT_EQ(q[2].toInt(), 1) << "class IN, unicast-response bit clear";
                // Times are kept for one of the two questions only; mixing both would shorten the
                // measured gaps.
                if (p.len() == 40)
                    mdnsTimes[file].push_back(p.t());
            } else if (dport == 1900 && r.value("first").toString() == "M-SEARCH * HTTP/1.1") {
                EXPECT_TRUE(own.count(p.src())) << "an M-SEARCH left by the interface of " << p.src().toStdString();
                EXPECT_EQ(r.value("dst").toString(), "239.255.255.250");
                EXPECT_EQ(r.value("ttl").toInt(), 4);
                // The two search targets are 22 and 23 characters long, which accounts for the one
                // byte of difference.
                EXPECT_TRUE(p.len() == 186 || p.len() == 187) << p.len();
                searchSources.insert(p.src());
                if (p.len() == 186)
                    searchTimes[p.src()].push_back(p.t());
            } else if (dport >= 1047 && dport <= 1049 && r.value("dst").toString() == "255.255.255.255") {
                EXPECT_TRUE(own.count(p.src())) << "a query left by the interface of " << p.src().toStdString();
                EXPECT_EQ(r.value("text").toString(), "MBPS");
                EXPECT_EQ(p.len(), 4);
                // Source and port together identify one sending socket, so each socket's interval
                // is measured by itself.
                const QString key = p.src() + ":" + QString::number(dport);
                olderSources.insert(key);
                olderTimes[key].push_back(p.t());
            }
        }
        // Set equality checks both directions: each address of the interface has searched, and no
        // other address has.
        EXPECT_EQ(searchSources, own) << file;
        // Three ports for each address: six keys on veth0 and three on veth2.
        EXPECT_EQ(olderSources.size(), own.size() * 3) << file;
        for (const auto& entry : searchTimes) {
            const double gap = medianGap(entry.second);
            EXPECT_TRUE(gap > 0.8 && gap < 1.4) << "M-SEARCH from " << entry.first.toStdString() << " every " << gap << " s";
        }
        for (const auto& entry : olderTimes) {
            const double gap = medianGap(entry.second);
            EXPECT_TRUE(gap > 0.35 && gap < 0.8) << "MBPS " << entry.first.toStdString() << " every " << gap << " s";
        }
    }
    // One mDNS socket per address: on veth2 one query each 500 ms, on veth0 (two addresses) twice that.
    const auto& single = mdnsTimes[veth2File];
    // Guards the division below against zero and leaves at least three gaps for the median.
    ASSERT_GE(single.size(), 4u);
    const double gap = medianGap(single);
    EXPECT_TRUE(gap > 0.35 && gap < 0.8) << "mDNS query every " << gap << " s";
    // The two sockets on veth0 send interleaved, so a median gap would depend on their offset to
    // each other. Comparing the packet counts avoids that: about 2 is expected, with room for
    // queries cut off at the start or end of the run.
    const double ratio = double(mdnsTimes[veth0File].size()) / double(single.size());
    EXPECT_TRUE(ratio > 1.5 && ratio < 2.6) << ratio;
    ssdp->finish();
    network.down();
}

namespace {

// One datagram of the hostile run and what it must yield.
struct HostileRow {
    const char* what;
    const char* kind; // mdns, ssdp, older
    QByteArray payload;
    QJsonObject expected; // empty: no record
};

// Leaves out event and extraData, which the hostile test removes from the reported records before
// comparing. An empty ip means that the datagram names no address; the test then fills in the
// sender's.
QJsonObject expect(const char* name, const char* ip, int port, int type, qint64 vendorId = 0, int productId = 0,
                   const char* ssid = "")
{
    return QJsonObject{{"name", name}, {"ip", ip}, {"commandPort", port}, {"protocolType", type},
                       {"vendorId", vendorId}, {"productId", productId}, {"ssid", ssid}};
}

// The value of answers goes into the header unchecked, so it must count the SRV record plus those
// in more, unless a false count is the point of the row. 0x8400 marks an authoritative response
// with RD and RA clear.
QByteArray srvResponse(const std::string& instance, uint16_t port, const QByteArray& more = QByteArray(), int answers = 1)
{
    using namespace dnsbytes;
    // The instance name is written as one length byte plus its text, which in DNS allows at most
    // 63 characters.
    const QByteArray owner = labels({}, false) + QByteArray(1, char(instance.size())) + QByteArray::fromStdString(instance)
        + labels({"_reflexia2s", "_tcp", "local"});
    return header(0x8400, uint16_t(answers)) + record(owner, 33, 120, srv(port)) + more;
}

// Lays out a reply with the port at 8 and 9, high byte first (0x1A0A is 6666), the SSID from 16,
// the product at 118 and the vendor at 119. The size must be at least 120 for these writes; 127
// gives a reply one byte too short.
QByteArray tlppReply(const char* ssid, uint8_t vendor, uint8_t product, int size = 128)
{
    QByteArray r(size, '\0');
    r.replace(0, 4, "TLPP");
    r[8] = 0x1A;
    r[9] = 0x0A;
    // Replaces as many bytes as it inserts, so later offsets do not move and the zeros behind the
    // SSID end it.
    r.replace(16, int(strlen(ssid)), ssid);
    r[118] = char(product);
    r[119] = char(vendor);
    return r.left(size);
}

} // namespace

TEST(ProbeInNamespace, HostileDatagramsLeaveTheProbeRunning)
{
    if (!runInner("ProbeInNamespace.HostileDatagramsLeaveTheProbeRunning"))
        return;
    using namespace dnsbytes;
    const QByteArray ptrOwner = labels({"_reflexia2s", "_tcp", "local"});
    // Bad rows stand between valid ones, so a back end that stops reading is noticed. In the
    // pointer loop the 12-byte header puts the first pointer at offset 12; it points to 14, and
    // the pointer there leads back to 12. Numbers are read up to the first non-digit: 42xyz gives
    // 42, while abc drops the whole mDNS record but only leaves the SSDP vendor at 0. A new row
    // that must yield nothing has to come before the last valid row of its kind.
    const std::vector<HostileRow> rows{
        {"valid first", "mdns", srvResponse("M1", 1001), expect("M1", "", 1001, 3)},
        {"pointer loop", "mdns", header(0x8400, 1) + pointer(14) + pointer(12) + u16(33) + u16(1) + u32(9) + u16(6) + srv(1), {}},
        {"pointer past the end", "mdns", header(0x8400, 1) + labels({"x"}, false) + pointer(0x3FF0) + u16(33), {}},
        {"truncated label", "mdns", header(0x8400, 1) + QByteArray("\x20_reflexia2s", 12), {}},
        {"truncated SRV", "mdns", header(0x8400, 1) + labels({"T", "_reflexia2s", "_tcp", "local"}) + u16(33) + u16(1) + u32(9) + u16(2) + u16(0), {}},
        {"truncated A", "mdns", srvResponse("TA", 1, record(labels({"h"}), 1, 9, u16(0x0A00)), 2), {}},
        {"ANCOUNT 65535", "mdns", srvResponse("AN", 1, QByteArray(), 65535), {}},
        {"VendorId=abc", "mdns", srvResponse("V1", 1, record(ptrOwner, 16, 9, txt({"VendorId=abc"})), 2), {}},
        {"valid in between", "mdns", srvResponse("M2", 1002, record(ptrOwner, 16, 9, txt({"VendorId=42xyz"})), 2),
         expect("M2", "", 1002, 3, 42)},
        {"RD and RA set", "mdns", header(0x8580, 1) + record(labels({"RR", "_reflexia2s", "_tcp", "local"}), 33, 9, srv(1)), {}},
        {"LF-only SSDP", "ssdp", "NOTIFY * HTTP/1.1\nNT: urn:velto-com:baseunit\nHOSTNAME: LF\n\n", {}},
        {"lower-case NOTIFY", "ssdp", "notify * http/1.1\r\nNT: urn:velto-com:baseunit\r\nHOSTNAME: lc\r\n\r\n", {}},
        {"LOCATION port too large", "ssdp",
         "NOTIFY * HTTP/1.1\r\nNT: urn:velto-com:baseunit\r\nHOSTNAME: Big\r\nLOCATION: 10.0.0.7:99999999999\r\n\r\n",
         expect("Big", "10.0.0.7", 0, 3)},
        {"VID: abc", "ssdp", "NOTIFY * HTTP/1.1\r\nNT: urn:velto-com:baseunit\r\nHOSTNAME: Vid\r\nVID: abc\r\n\r\n",
         expect("Vid", "", 0, 3)},
        {"byebye", "ssdp", "NOTIFY * HTTP/1.1\r\nNT: urn:velto-com:baseunit\r\nNTS: ssdp:byebye\r\nHOSTNAME: Bye\r\n\r\n", {}},
        {"127-byte TLPP", "older", tlppReply("Short", 0, 0, 127), {}},
        {"other magic", "older", QByteArray("TLPQ") + tlppReply("Magic", 0, 0).mid(4), {}},
        {"SSID under the prefix rule", "older", tlppReply("abc", 3, 3), expect("", "", 6666, 2, 0x20000040, 0x300, "")},
        {"valid TLPP", "older", tlppReply("12345Room", 3, 4), expect("", "", 6666, 2, 0x20000040, 0x400, "Room")},
        {"valid last mDNS", "mdns", srvResponse("M3", 1003), expect("M3", "", 1003, 3)},
        {"valid last SSDP", "ssdp", "HTTP/1.1 200 OK\r\nST: urn:velto-com:baseunit\r\nHOSTNAME: S3\r\n\r\n", expect("S3", "", 0, 3)},
        {"valid last TLPP", "older", tlppReply("Last", 0, 0), expect("", "", 6666, 2, 0, 0, "Last")},
    };

    DiscoveryNetwork network;
    ASSERT_TRUE(network.up(false));
    // Every row comes from an address of its own: each address is reported once at most.
    QJsonArray table;
    std::map<QString, QJsonObject> expected;
    for (size_t i = 0; i < rows.size(); ++i) {
        const QString source = QStringLiteral("10.99.0.%1").arg(10 + i);
        ASSERT_TRUE(network.addPeerAddress(source.toStdString() + "/24"));
        // The payload travels as hex because JSON text could not carry its zero and non-UTF-8
        // bytes.
        table.append(QJsonObject{{"kind", rows[i].kind}, {"source", source}, {"to", "10.99.0.1"},
                                 {"hex", QString::fromLatin1(rows[i].payload.toHex())}});
        if (!rows[i].expected.isEmpty()) {
            QJsonObject e = rows[i].expected;
            // Only the row with a LOCATION keeps its own address, 10.0.0.7. The address is also
            // the map key, so no two expected records may share one.
            if (e.value("ip").toString().isEmpty())
                e["ip"] = source;
            expected[e.value("ip").toString()] = e;
        }
    }
    testsupport::TempDir work;
    const QString tableFile = QString::fromStdString(work.path() + "/rows.json");
    QFile file(tableFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(table).toJson());
    // Closing writes out the buffered data before the sender opens the file.
    file.close();

    // The probe must have its sockets before the sender starts, since each row is awaited from a
    // table that is sent after "ready".
    auto probe = startProbe({"--all"}, kAllBound);
    ASSERT_TRUE(probe);
    auto sender = network.startPeer({"hostile", "--table", tableFile.toStdString()});
    // "ready" comes first; the table is sent right after.
    ASSERT_TRUE(sender && sender->waitFor([](const QJsonObject& o) { return o.value("event").toString() == "sent"; }));
    // The last row of each kind is valid: once it is reported, every row before it has been read.
    ASSERT_TRUE(probe->waitUntil(
        [&] {
            // Older records have no name and are told apart by their SSID, so the key joins both:
            // M3 gives "M3|" and the older one "|Last". All three are needed because the kinds are
            // received by different back ends.
            std::set<QString> names;
            for (const auto& d : devicesOf(*probe))
                names.insert(d.value("name").toString() + "|" + d.value("ssid").toString());
            return names.count("M3|") && names.count("S3|") && names.count("|Last");
        },
        20000))
        << probe->errorOutput();
    endProbe(*probe);

    std::map<QString, QJsonObject> reported;
    for (QJsonObject d : devicesOf(*probe)) {
        d.remove("event");
        d.remove("extraData");
        EXPECT_EQ(reported.count(d.value("ip").toString()), 0u) << "reported twice: " << d.value("ip").toString().toStdString();
        reported[d.value("ip").toString()] = d;
    }
    // A record produced by a row that should yield none shows up here; the loop below finds those
    // missing or different.
    EXPECT_EQ(reported.size(), expected.size());
    for (const auto& e : expected) {
        const auto found = reported.find(e.first);
        // Stops the test before the iterator is dereferenced at the end of the map.
        ASSERT_NE(found, reported.end()) << "missing: " << QJsonDocument(e.second).toJson().toStdString();
        EXPECT_EQ(found->second, e.second);
    }
    const std::string err = probe->errorOutput();
    // Both messages belong to rows that still produce a record, one with port 0 and one with
    // vendor 0, so a bad number costs only its own field.
    EXPECT_NE(err.find("Exception during parsing LOCATION: stoi argument out of range"), std::string::npos);
    EXPECT_NE(err.find("Exception during parsing VID: invalid stoi argument"), std::string::npos);
    sender->finish();
    network.down();
}

TEST(ProbeInNamespace, NoInterfacesGiveOneErrorAndSendNothing)
{
    if (!runInner("ProbeInNamespace.NoInterfacesGiveOneErrorAndSendNothing"))
        return;
    DiscoveryNetwork network;
    ASSERT_TRUE(network.up(false));
    testsupport::TempDir work;
    const std::string pcap = work.path() + "/veth0.pcap";
    LineProcess capture;
    ASSERT_TRUE(capture.start(python(), {wireScript(), "capture", "veth0", pcap}));
    ASSERT_TRUE(capture.waitForText("ready"));
    LineProcess probe;
    // Started directly rather than through startProbe(), as there are no bind messages to wait
    // for; the error event is the signal instead.
    ASSERT_TRUE(probe.start(probeProgram(), {"--all", "--no-interfaces"}));
    ASSERT_TRUE(probe.waitFor([](const QJsonObject& o) { return o.value("event").toString() == "error"; }));
    // The error does not end the probe by failure: it must still report "stopped" and exit with 0.
    endProbe(probe);
    // One error in total, although --all asks for three back ends.
    EXPECT_EQ(countEvents(probe, "error"), 1);
    EXPECT_EQ(countEvents(probe, "device"), 0);
    for (const auto& o : probe.objects()) {
        if (o.value("event").toString() == "error") {
            EXPECT_EQ(o.value("message").toString(), "No sockets available.");
        }
    }
    EXPECT_EQ(capture.finish(60000), 0);
    // Only packets from the client's address count, as other traffic on the link does not come
    // from the probe.
    for (const WirePacket& p : readCapture(pcap))
        EXPECT_NE(p.src(), "10.99.0.1") << QJsonDocument(p.row).toJson().toStdString();
    network.down();
}

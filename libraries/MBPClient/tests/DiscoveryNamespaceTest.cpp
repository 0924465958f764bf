// Receiver discovery by UDP broadcast, only ever inside the test's own network namespace: a veth
// interface 10.77.0.1/24 holds the default route, and a python3 responder with a raw socket sees
// where each "MBPS" went and answers it.
#include "LogReader.h"

#include <CmdClient.h>

#include <FakeReceiver.h>

#include <testsupport/NamespacedTest.h>
#include <testsupport/Process.h>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <set>

namespace {

const char* const kMarker = "LUMA_MBP_DISCOVERY_NETNS";

bool ip(const std::vector<std::string>& arguments)
{
    const testsupport::ProcessResult r = testsupport::runProcess("ip", arguments, std::string(), 20000);
    EXPECT_EQ(r.exitCode, 0) << "ip failed: " << r.error;
    return r.exitCode == 0;
}

TEST(MbpDiscovery, BroadcastsOnEveryPortAndKeepsOneRecordPerReceiver)
{
    if (!testsupport::runsInOwnNetworkNamespace("MbpDiscovery.BroadcastsOnEveryPortAndKeepsOneRecordPerReceiver",
                                                kMarker))
        return;
    // From here on: the inner run, alone in a fresh namespace.
    ASSERT_TRUE(ip({"link", "add", "veth0", "type", "veth", "peer", "name", "veth1"}));
    ASSERT_TRUE(ip({"addr", "add", "10.77.0.1/24", "dev", "veth0"}));
    ASSERT_TRUE(ip({"link", "set", "veth0", "up"}));
    ASSERT_TRUE(ip({"link", "set", "veth1", "up"}));
    ASSERT_TRUE(ip({"route", "add", "default", "dev", "veth0"}));

    FakeReceiver responder;
    ASSERT_TRUE(responder.startScript(FakeReceiver::script("discovery_responder.py"), {"--address", "10.77.0.1"}));

    // A port of the range held elsewhere: the search goes on from the others.
    const int taken = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_port = htons(47101);
    ASSERT_EQ(::bind(taken, reinterpret_cast<sockaddr*>(&local), sizeof local), 0);

    LogReader reader;
    CmdClient client;
    client.SetLogger(&reader.log);
    std::vector<MBPDeviceAnnounce> found;
    std::atomic<bool> stop{false};
    EXPECT_EQ(client.DeviceDiscover(found, &stop, false, 47100, 47103, 3), 0);
    ::close(taken);

    ASSERT_EQ(found.size(), 1u) << reader.all();
    in_addr sender{};
    std::memcpy(&sender.s_addr, found[0].bytes + 4, 4);
    EXPECT_STREQ(inet_ntoa(sender), "10.77.0.1");
    EXPECT_EQ(found[0].value(1), 2) << "normalised to host order";
    EXPECT_EQ(found[0].roomName(), "Room 9");

    std::set<std::pair<std::string, long long>> seen;
    for (const auto& e : responder.events("request"))
        seen.insert({e.text("dst"), e.number("port")});
    for (long long port : {47100, 47102, 47103}) {
        EXPECT_TRUE(seen.count({"255.255.255.255", port})) << port;
        EXPECT_TRUE(seen.count({"10.77.0.255", port})) << port;
    }
    for (const auto& s : seen) {
        EXPECT_NE(s.second, 47101) << "nothing from the port held elsewhere";
        EXPECT_TRUE(s.first == "255.255.255.255" || s.first == "10.77.0.255") << s.first;
    }
    EXPECT_EQ(reader.matching("DeviceDiscover bind port# 47101 failed").size(), 1u) << reader.all();
    EXPECT_EQ(reader.matching("DeviceDiscover got duplicate IP 10.77.0.1").size(), 1u) << reader.all();
    EXPECT_EQ(reader.matching("DeviceDiscover got out of subnet IP: 127.0.0.1").size(), 1u) << reader.all();
    EXPECT_TRUE(reader.matching("candidate broadcast subnet: 127.").empty());
}

TEST(MbpDiscovery, NoUsablePortIsAnError)
{
    if (!testsupport::runsInOwnNetworkNamespace("MbpDiscovery.NoUsablePortIsAnError", kMarker))
        return;
    const int taken = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_port = htons(47200);
    ASSERT_EQ(::bind(taken, reinterpret_cast<sockaddr*>(&local), sizeof local), 0);
    CmdClient client;
    std::vector<MBPDeviceAnnounce> found;
    EXPECT_EQ(client.DeviceDiscover(found, nullptr, true, 47200, 47200, 1), -6528104);
    EXPECT_EQ(mbpNarrow(client.GetErrorText()).rfind(
                  "Can't init any UDP broadcast socket between this port range: [47200, 47200]", 0),
              0u);
    ::close(taken);
}

} // namespace

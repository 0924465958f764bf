/*
 * Tests the TCP base unit connection alone and beneath a real data pump. The first two tests
 * connect to a port where nobody listens, to check the failure reports and the notice to the
 * listener. The last starts a Python peer as a child process, sends random-sized pieces over two
 * channels from two threads and compares the echo with what was sent. Only after the connection is
 * closed does it read the peer's own record of control messages and byte counts.
 */
#include "datapump/ChannelControlImpl.h"
#include "datapump/Datapump.h"
#include "networkcommsstack/NetworkBaseUnitConnection.h"
#include "networkcommsstack/NetworkConnection.h"

#include <gtest/gtest.h>
#include <network/Error.h>
#include <testsupport/LogCapture.h>
#include <testsupport/Process.h>
#include <testsupport/WaitUntil.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <mutex>
#include <random>
#include <sstream>
#include <thread>

using testsupport::LogCapture;

namespace {

using Bytes = std::vector<uint8_t>;

// A loopback port with nobody listening on it.
uint16_t closedPort()
{
    // The system picks the port during bind. The socket never listens and is closed before the
    // return, so a connect to that port is refused.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    socklen_t size = sizeof(address);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    ::close(fd);
    return ntohs(address.sin_port);
}

struct CountingListener : commsstack::BaseUnitConnection::Listener {
    void onLowerLayersConnectionChanged() override { ++calls; }
    int calls = 0;
};

// The python3 Base Unit side of the data pump, running beside the test: it prints its port first
// and, once the connection is closed, what it received.
class DatapumpPeer {
public:
    DatapumpPeer()
    {
        // The script's path quoted for the shell: a checkout's path may hold spaces or quotes.
        std::string script = "'";
        // A single quote in the path closes the quoted text, adds an escaped quote and opens it
        // again: a'b becomes 'a'\''b'.
        for (const char c : testsupport::sourceDir() + "/tests/peers/datapump/datapump_peer.py")
            script += c == '\'' ? std::string("'\\''") : std::string(1, c);
        // With exec the shell turns into the Python process, so pclose waits for that process
        // itself.
        const std::string command = "exec /usr/bin/python3 " + script + "'";
        pipe_ = ::popen(command.c_str(), "r");
        char line[64] = {};
        // Blocks until the peer prints its first line. If it fails to start or prints something
        // else, port stays 0, which the test checks.
        if (pipe_ && std::fgets(line, sizeof(line), pipe_))
            std::sscanf(line, "port %hu", &port);
    }
    ~DatapumpPeer()
    {
        // Skipped when the test has already called finish, which clears pipe_.
        if (pipe_)
            finish();
    }
    // What the peer printed after the connection ended.
    std::vector<std::string> finish()
    {
        std::vector<std::string> lines;
        char line[256];
        // Reads until the peer closes its output, so the connection has to be closed before this
        // is called; otherwise both sides wait. A control line fits the buffer: 52 bytes make 104
        // hex digits plus the prefix.
        while (std::fgets(line, sizeof(line), pipe_)) {
            std::string text(line);
            if (!text.empty() && text.back() == '\n')
                text.pop_back();
            lines.push_back(text);
        }
        ::pclose(pipe_);
        pipe_ = nullptr;
        return lines;
    }
    uint16_t port = 0;

private:
    FILE* pipe_ = nullptr;
};

struct Receiver : datapump::ChannelControl::Listener {
    void onDataReceived(const uint8_t* data, uint16_t length) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        bytes.insert(bytes.end(), data, data + length);
        // Updated after the bytes are in place and atomic, so the test can poll the progress
        // without taking the mutex.
        size = bytes.size();
    }
    std::mutex mutex;
    Bytes bytes;
    std::atomic<size_t> size{0};
};

Bytes pattern(size_t size, uint32_t seed)
{
    Bytes out(size);
    for (size_t i = 0; i < size; ++i) {
        // Unsigned arithmetic wraps, so a seed gives the same bytes on every run. The top byte is
        // used because the low bits of such a generator repeat after short periods.
        seed = seed * 1664525u + 1013904223u;
        out[i] = uint8_t(seed >> 24);
    }
    return out;
}

std::string hex(const Bytes& bytes)
{
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (uint8_t b : bytes) {
        // High half first, so 0x8E becomes "8e".
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

} // namespace

TEST(NetworkCommsStack, ARefusedConnectIsNotConnectedAndALaterSendFailsWithItsErrorLogged)
{
    LogCapture::instance();
    auto connection = std::make_shared<networkcommsstack::NetworkBaseUnitConnection>("127.0.0.1", closedPort());
    EXPECT_FALSE(connection->isConnected());
    auto lower = connection->getLowerLayersConnection().lock();
    ASSERT_TRUE(lower);
    EXPECT_EQ(lower->blockSize(), 65535);
    // Drops what the refused connect may have logged, so that only the failed send is counted
    // below.
    LogCapture::instance().clear();
    const Bytes data = {1, 2, 3};
    EXPECT_FALSE(lower->send(data.data(), 3));
    // The TCP connection's error, as its text alone, at Error.
    auto lines = LogCapture::instance().matching(network::error::errorToString(network::error::InvalidSocket));
    const auto notConnected = LogCapture::instance().matching(network::error::errorToString(network::error::NotConnected));
    // Either error is accepted, but the two searches together must find exactly one line.
    lines.insert(lines.end(), notConnected.begin(), notConnected.end());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].first, 3);
    EXPECT_TRUE(lines[0].second == "invalid socket" || lines[0].second == "not connected") << lines[0].second;

    // The data pump over it: its sends fail too.
    auto pump = datapump::createDatapump(connection);
    auto control = pump->getChannelControl().lock();
    ASSERT_TRUE(control);
    EXPECT_FALSE(control->send(data.data(), 3, 1));
}

TEST(NetworkCommsStack, TheEndIsToldToALiveListenerOnce)
{
    auto live = std::make_shared<CountingListener>();
    {
        networkcommsstack::NetworkBaseUnitConnection connection("127.0.0.1", closedPort());
        connection.setListener(live);
    }
    // The connection's destructor ran at the end of the block and made the one call.
    EXPECT_EQ(live->calls, 1);
    {
        networkcommsstack::NetworkBaseUnitConnection connection("127.0.0.1", closedPort());
        auto gone = std::make_shared<CountingListener>();
        connection.setListener(gone);
        gone.reset(); // a listener that is gone is not called
        connection.setListener(live);
        // Each setListener replaces the one before. The empty pointer set last leaves the
        // destructor nobody to call, so the count stays at 1.
        connection.setListener({});
    }
    EXPECT_EQ(live->calls, 1);
}

// Two channels of a data pump carry 4 MiB each way through the python3 peer, which echoes every
// channel and cuts its stream at random points; the control messages reach it byte for byte.
TEST(NetworkCommsStack, TwoChannelsCarryFourMebibytesEachWayThroughThePythonPeer)
{
    DatapumpPeer peer;
    ASSERT_NE(peer.port, 0) << "the python3 peer did not start";
    auto connection = std::make_shared<networkcommsstack::NetworkBaseUnitConnection>("127.0.0.1", peer.port);
    ASSERT_TRUE(connection->isConnected());
    EXPECT_EQ(connection->getLowerLayersConnection().lock()->blockSize(), 65535);
    auto pump = datapump::createDatapump(connection);
    auto control = std::dynamic_pointer_cast<datapump::ChannelControlImpl>(pump->getChannelControl().lock());
    ASSERT_TRUE(control);

    Receiver x, y;
    // The returned numbers, 1 and 2, are the channel ids that the sends and closeChannel use
    // below.
    ASSERT_EQ(control->openChannel("x", 6542, &x), 1);
    ASSERT_EQ(control->openChannel("y", 6543, &y), 2);
    ASSERT_TRUE(testsupport::waitUntil([&] { return control->getChannel(200) != nullptr; }))
        << "the peer's open message adds a channel";
    EXPECT_EQ(control->getChannel(200)->getName().value, "peer");
    EXPECT_EQ(control->getChannel(200)->getPort().value, 4242);

    constexpr size_t size = 4 << 20;
    const std::vector<Bytes> sent = {pattern(size, 1), pattern(size, 2)};
    std::vector<std::thread> senders;
    // One thread per channel, so the sends of both channels compete for the single connection.
    for (int i = 0; i < 2; ++i)
        senders.emplace_back([&, i] {
            // Seeded with the channel index, so the piece sizes are the same on every run.
            std::mt19937 random(i);
            for (size_t at = 0; at < size;) {
                // Pieces are 1 to 70000 bytes, cut to what remains, so some are larger than the
                // 65535-byte block size. With 4 bytes left, n is at most 4.
                const size_t n = std::min<size_t>(size - at, 1 + random() % 70000);
                // A failed assertion leaves only this thread's function; the missing bytes then
                // also make the wait below fail.
                ASSERT_TRUE(control->send(sent[i].data() + at, int64_t(n), uint8_t(i + 1)));
                at += n;
            }
        });
    for (auto& s : senders)
        s.join();
    ASSERT_TRUE(testsupport::waitUntil([&] { return x.size == size && y.size == size; }, std::chrono::seconds(120)))
        << x.size << " and " << y.size << " bytes came back";
    EXPECT_TRUE(x.bytes == sent[0]) << "channel x";
    EXPECT_TRUE(y.bytes == sent[1]) << "channel y";

    // Causes the third control message that is checked at the end.
    control->closeChannel(1);
    EXPECT_FALSE(control->getChannel(1));
    // The control, the pump and the connection are all released before finish, because the peer
    // prints its record only once the TCP connection is closed.
    control.reset();
    pump.reset();
    connection.reset();

    const auto lines = peer.finish();
    std::vector<std::string> controls;
    for (const auto& line : lines)
        if (line.rfind("control ", 0) == 0)
            controls.push_back(line.substr(8));
    // The expected open message for channel x. It is 10 + 39 + 3 = 52 bytes long, which is the
    // 0x34 at index 4. Index 8 holds the channel id and index 9 the name, followed by zeros. The
    // port is stored low byte first: 0x8E, 0x19 is 0x198E, or 6542.
    Bytes openX = {0x01, 0x00, 0x00, 0x00, 0x34, 0x00, 0x00, 0x00, 0x01, 0x78};
    openX.insert(openX.end(), 39, 0);
    openX.insert(openX.end(), {0x00, 0x8E, 0x19});
    Bytes openY = openX;
    // Message y differs in the id, the name and the port, where 0x198F is 6543.
    openY[8] = 0x02;
    openY[9] = 'y';
    openY[51] = 0x19;
    openY[50] = 0x8F;
    ASSERT_EQ(controls.size(), 3u);
    EXPECT_EQ(controls[0], hex(openX));
    EXPECT_EQ(controls[1], hex(openY));
    // The close message for channel 1: twelve bytes, which is the 0x0C at index 4, with the id at
    // index 8.
    EXPECT_EQ(controls[2], hex(Bytes{0x01, 0x01, 0x00, 0x00, 0x0C, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00}));
    // 4194304 is 4 << 20, the full amount sent on each channel.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "channel 1 4194304"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "channel 2 4194304"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "leftover 0"), lines.end());
}

#include <bunita/src/connection/dtls_connection.h>
#include <bunita/src/connection/dtls_connection_context.h>
#include <bunita/src/connection/dtls_server.h>
#include <bunita/src/connection/udp_socket.h>
#include <bunita/src/generic/log.h>

#include <testsupport/Process.h>
#include <testsupport/WaitUntil.h>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <mutex>
#include <regex>
#include <string>
#include <thread>
#include <vector>

using namespace bunita::connection;
using testsupport::waitUntil;

namespace {

std::string pki(const std::string& name)
{
    return testsupport::sourceDir() + "/tests/pki/" + name;
}

// A child process with a writable standard input and its merged output collected.
class Peer {
public:
    explicit Peer(const std::vector<std::string>& arguments)
    {
        int in[2], out[2];
        if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0)
            return;
        m_pid = fork();
        if (m_pid == 0) {
            dup2(in[0], 0);
            dup2(out[1], 1);
            dup2(out[1], 2);
            std::vector<char*> argv;
            for (const auto& a : arguments)
                argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execvp(argv[0], argv.data());
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        m_input = in[1];
        m_reader = std::thread([this, fd = out[0]] {
            char buffer[4096];
            ssize_t n;
            while ((n = read(fd, buffer, sizeof(buffer))) > 0) {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_output.append(buffer, size_t(n));
            }
            close(fd);
        });
    }
    ~Peer()
    {
        if (m_input >= 0)
            close(m_input);
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
        if (m_reader.joinable())
            m_reader.join();
    }
    void write(const std::string& text) { (void)::write(m_input, text.data(), text.size()); }
    std::string output()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_output;
    }
    bool waitFor(const std::string& text, int ms = 10000)
    {
        return waitUntil([&] { return output().find(text) != std::string::npos; }, std::chrono::milliseconds(ms));
    }

private:
    pid_t m_pid = -1;
    int m_input = -1;
    std::thread m_reader;
    std::mutex m_mutex;
    std::string m_output;
};

// A UDP relay on loopback between one client and a server port. Forwards client datagrams up to
// `forwardLimit` (then drops them), keeps the last one forwarded, and can send it again.
class Relay {
public:
    Relay(uint16_t serverPort, size_t forwardLimit = size_t(-1)) : m_limit(forwardLimit)
    {
        m_front = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        m_back = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_in local{};
        local.sin_family = AF_INET;
        local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(m_front, reinterpret_cast<sockaddr*>(&local), sizeof(local));
        socklen_t length = sizeof(local);
        getsockname(m_front, reinterpret_cast<sockaddr*>(&local), &length);
        m_port = ntohs(local.sin_port);
        sockaddr_in server{};
        server.sin_family = AF_INET;
        server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        server.sin_port = htons(serverPort);
        ::connect(m_back, reinterpret_cast<sockaddr*>(&server), sizeof(server));
        m_thread = std::thread([this] { run(); });
    }
    ~Relay()
    {
        m_stop = true;
        m_thread.join();
        close(m_front);
        close(m_back);
    }
    uint16_t port() const { return m_port; }
    void replayLast()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        (void)::send(m_back, m_last.data(), m_last.size(), 0);
    }
    size_t forwarded()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_forwarded;
    }

private:
    void run()
    {
        uint8_t buffer[2048];
        while (!m_stop) {
            pollfd fds[2] = {{m_front, POLLIN, 0}, {m_back, POLLIN, 0}};
            if (poll(fds, 2, 10) <= 0)
                continue;
            if (fds[0].revents & POLLIN) {
                sockaddr_in from{};
                socklen_t length = sizeof(from);
                const ssize_t n = recvfrom(m_front, buffer, sizeof(buffer), 0, reinterpret_cast<sockaddr*>(&from), &length);
                std::lock_guard<std::mutex> lock(m_mutex);
                m_client = from;
                if (n > 0 && m_forwarded < m_limit) {
                    ++m_forwarded;
                    m_last.assign(buffer, buffer + n);
                    (void)::send(m_back, buffer, size_t(n), 0);
                }
            }
            if (fds[1].revents & POLLIN) {
                const ssize_t n = recv(m_back, buffer, sizeof(buffer), 0);
                std::lock_guard<std::mutex> lock(m_mutex);
                if (n > 0)
                    (void)sendto(m_front, buffer, size_t(n), 0, reinterpret_cast<sockaddr*>(&m_client), sizeof(m_client));
            }
        }
    }

    size_t m_limit;
    int m_front = -1;
    int m_back = -1;
    uint16_t m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    std::mutex m_mutex;
    sockaddr_in m_client{};
    std::vector<uint8_t> m_last;
    size_t m_forwarded = 0;
};

class DtlsTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_drain = std::make_unique<bunita::LogDrainThread>([this](const std::string& line) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_lines.push_back(line);
        });
    }
    void TearDown() override { m_drain.reset(); }
    bool logged(const std::string& text)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const auto& line : m_lines)
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }
    bool waitLogged(const std::string& text, int ms = 10000)
    {
        return waitUntil([&] { return logged(text); }, std::chrono::milliseconds(ms));
    }
    size_t countLogged(const std::string& text)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        size_t n = 0;
        for (const auto& line : m_lines)
            n += line.find(text) != std::string::npos;
        return n;
    }

    static DtlsConfig clientConfig(uint16_t port)
    {
        DtlsConfig c;
        c.address = "127.0.0.1";
        c.port = port;
        c.certificateFile = pki("laptop.pem");
        c.privateKeyFile = pki("laptop.key");
        c.caFile = pki("ca.pem");
        return c;
    }
    static DtlsConfig serverConfig()
    {
        DtlsConfig c;
        c.address = "127.0.0.1";
        c.port = 0;
        c.certificateFile = pki("roomdock.pem");
        c.privateKeyFile = pki("roomdock.key");
        c.caFile = pki("ca.pem");
        return c;
    }
    static uint16_t acceptPort(Peer& server)
    {
        std::smatch match;
        uint16_t port = 0;
        waitUntil([&] {
            const std::string out = server.output();
            if (std::regex_search(out, match, std::regex("ACCEPT 127\\.0\\.0\\.1:([0-9]+)")))
                port = uint16_t(std::stoi(match[1]));
            return port != 0;
        });
        return port;
    }
    // Waits for one record on a connection.
    static std::string receiveRecord(Connection& connection, int ms = 10000)
    {
        auto& dtls = dynamic_cast<DtlsConnection&>(connection);
        std::string got;
        waitUntil(
            [&] {
                uint8_t buffer[1500];
                size_t length = sizeof(buffer);
                if (dtls.receiveRecord(buffer, length) == DtlsConnection::ReceiveResult::Record) {
                    got.assign(reinterpret_cast<char*>(buffer), length);
                    return true;
                }
                return false;
            },
            std::chrono::milliseconds(ms));
        return got;
    }

private:
    std::unique_ptr<bunita::LogDrainThread> m_drain;
    std::mutex m_mutex;
    std::vector<std::string> m_lines;
};

} // namespace

TEST_F(DtlsTest, SocketSettings)
{
    UdpSocket none(UdpSocketConfig{});
    EXPECT_EQ(none.mode(), 0u);
    EXPECT_EQ(none.nativeHandle(), -1);

    UdpSocketConfig c;
    c.role = 1;
    c.remoteAddress = "127.0.0.1";
    c.remotePort = 6000;
    c.receiveTimeoutMs = 2500;
    c.sendTimeoutMs = 40;
    const struct {
        TypeOfService type;
        int tos;
    } rows[] = {{TypeOfService::BestEffort, 0},       {TypeOfService::Background, 8 << 2},
                {TypeOfService::ExcellentEffort, 40 << 2}, {TypeOfService::AudioVideo, 40 << 2},
                {TypeOfService::Voice, 56 << 2},      {TypeOfService::Control, 56 << 2}};
    for (const auto& row : rows) {
        c.typeOfService = row.type;
        UdpSocket socket(c);
        int tos = -1;
        socklen_t length = sizeof(tos);
        ASSERT_EQ(getsockopt(socket.nativeHandle(), IPPROTO_IP, IP_TOS, &tos, &length), 0);
        EXPECT_EQ(tos, row.tos) << int(row.type);
        timeval tv{};
        length = sizeof(tv);
        ASSERT_EQ(getsockopt(socket.nativeHandle(), SOL_SOCKET, SO_RCVTIMEO, &tv, &length), 0);
        EXPECT_EQ(tv.tv_sec, 2);
        EXPECT_EQ(tv.tv_usec, 500000);
        ASSERT_EQ(getsockopt(socket.nativeHandle(), SOL_SOCKET, SO_SNDTIMEO, &tv, &length), 0);
        EXPECT_EQ(tv.tv_sec, 0);
        EXPECT_EQ(tv.tv_usec, 40000);
        EXPECT_EQ(socket.remotePort(), htons(6000));
        EXPECT_STREQ(socket.remoteAddressText(), "127.0.0.1");
    }
    c.typeOfService = TypeOfService(6);
    try {
        UdpSocket socket(c);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Unknown TypeOfService.");
    }
}

TEST_F(DtlsTest, CookiesOfEverySecretAreAcceptedForeignOnesNot)
{
    const uint8_t peer[6] = {127, 0, 0, 1, 0x17, 0x70};
    const uint8_t other[6] = {127, 0, 0, 1, 0x17, 0x71};
    const uint8_t zero[6] = {};
    for (int secret = 0; secret < dtlscookie::c_secretCount; ++secret) {
        uint8_t cookie[64];
        unsigned int length = 0;
        ASSERT_TRUE(dtlscookie::generateWithSecret(secret, peer, cookie, &length));
        EXPECT_EQ(length, 32u);
        EXPECT_TRUE(dtlscookie::verify(peer, cookie, length)) << secret;
        EXPECT_FALSE(dtlscookie::verify(other, cookie, length)) << secret;
        EXPECT_FALSE(dtlscookie::verify(peer, cookie, length - 1)) << secret;
        cookie[5] ^= 1;
        EXPECT_FALSE(dtlscookie::verify(peer, cookie, length)) << secret;
    }
    uint8_t cookie[64];
    unsigned int length = 0;
    EXPECT_FALSE(dtlscookie::generate(zero, cookie, &length));
    EXPECT_TRUE(dtlscookie::generate(peer, cookie, &length));
    EXPECT_FALSE(dtlscookie::verify(zero, cookie, length));
    uint8_t foreign[32] = {1, 2, 3};
    EXPECT_FALSE(dtlscookie::verify(peer, foreign, sizeof(foreign)));
}

TEST_F(DtlsTest, ContextSetUpRefusals)
{
    DtlsConfig client = clientConfig(9);
    client.caFile.clear();
    try {
        DtlsClient c(client);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "[DtlsConnection::loadCertificates] : loading ca failed : ");
    }
    // A server without trusted authorities would let anybody in: it refuses to start instead.
    DtlsConfig server = serverConfig();
    server.caFile.clear();
    UdpSocketConfig listening;
    listening.role = 2;
    listening.localAddress = "127.0.0.1";
    DtlsConnectionContext context(UdpSocket(listening), server);
    try {
        context.prepare();
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "BUnitA DTLS Context : error loading ca into store : ");
    }
}

TEST_F(DtlsTest, ClientAgainstOpensslServer)
{
    Peer server({"openssl", "s_server", "-dtls1_2", "-accept", "127.0.0.1:0", "-cert", pki("roomdock.pem"), "-key",
                 pki("roomdock.key"), "-CAfile", pki("ca.pem"), "-Verify", "2", "-naccept", "1"});
    const uint16_t port = acceptPort(server);
    ASSERT_NE(port, 0) << server.output();
    DtlsClient client(clientConfig(port));
    auto connection = client.connect(500);
    ASSERT_TRUE(connection) << server.output();
    const std::string ping = "ping from the dock\n";
    ASSERT_TRUE(connection->send(reinterpret_cast<const uint8_t*>(ping.data()), ping.size()));
    EXPECT_TRUE(server.waitFor("ping from the dock")) << server.output();
    server.write("pong\n");
    EXPECT_EQ(receiveRecord(*connection), "pong\n") << server.output();
    EXPECT_EQ(connection->address(), "127.0.0.1");
    EXPECT_EQ(connection->port(), port);
    connection->close();
    connection->close(); // twice is harmless
}

TEST_F(DtlsTest, ClientGivesUpOnASilentPeer)
{
    UdpSocketConfig silent;
    silent.role = 2;
    silent.localAddress = "127.0.0.1";
    UdpSocket peer(silent);
    DtlsClient client(clientConfig(peer.localPort()));
    const auto start = std::chrono::steady_clock::now();
    auto connection = client.connect(500);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_FALSE(connection);
    EXPECT_GE(elapsed, std::chrono::milliseconds(500));
    EXPECT_LT(elapsed, std::chrono::milliseconds(2000));
}

TEST_F(DtlsTest, ClientRefusesAServerOfAnotherAuthority)
{
    Peer server({"openssl", "s_server", "-dtls1_2", "-accept", "127.0.0.1:0", "-cert", pki("roomdock-selfsigned.pem"),
                 "-key", pki("roomdock-selfsigned.key"), "-naccept", "1"});
    const uint16_t port = acceptPort(server);
    ASSERT_NE(port, 0) << server.output();
    DtlsClient client(clientConfig(port));
    EXPECT_FALSE(client.connect(2000));
    EXPECT_TRUE(waitLogged("BUNITA - DTLS Context:  "));
}

TEST_F(DtlsTest, ServerServesOpensslClientsEachOnItsOwnSocket)
{
    std::mutex mutex;
    std::vector<std::shared_ptr<Connection>> connections;
    DtlsServer server(serverConfig(), [&](std::shared_ptr<Connection> c) {
        std::lock_guard<std::mutex> lock(mutex);
        connections.push_back(std::move(c));
    });
    const std::string target = "127.0.0.1:" + std::to_string(server.localPort());
    auto count = [&] {
        std::lock_guard<std::mutex> lock(mutex);
        return connections.size();
    };
    auto at = [&](size_t i) {
        std::lock_guard<std::mutex> lock(mutex);
        return connections.at(i);
    };

    // Without a client certificate the handshake fails.
    {
        Peer anonymous({"openssl", "s_client", "-dtls1_2", "-connect", target, "-CAfile", pki("ca.pem")});
        EXPECT_TRUE(waitLogged("DTLS Server: accepting connection failed.")) << anonymous.output();
        EXPECT_EQ(count(), 0u);
    }

    Peer first({"openssl", "s_client", "-dtls1_2", "-connect", target, "-cert", pki("laptop.pem"), "-key",
                pki("laptop.key"), "-CAfile", pki("ca.pem"), "-msg"});
    ASSERT_TRUE(waitUntil([&] { return count() == 1; })) << first.output();
    EXPECT_TRUE(first.waitFor("Verify return code: 0 (ok)")) << first.output();
    // A HelloVerifyRequest (handshake type 3) with a 32-byte cookie came first; this openssl's
    // -msg prints DTLS 1.2 handshakes as raw bytes rather than by name.
    EXPECT_TRUE(std::regex_search(first.output(), std::regex("HelloVerifyRequest|<<< [^\\n]*content_type=22\\) "
                                                             "\\[length 002f\\]\\s+03 00 00 23 ")))
        << first.output();

    Peer second({"openssl", "s_client", "-dtls1_2", "-connect", target, "-cert", pki("laptop.pem"), "-key",
                 pki("laptop.key"), "-CAfile", pki("ca.pem")});
    ASSERT_TRUE(waitUntil([&] { return count() == 2; })) << second.output();
    EXPECT_TRUE(second.waitFor("Verify return code: 0 (ok)")) << second.output();

    // Each peer's records reach its own connection only.
    first.write("from the first\n");
    second.write("from the second\n");
    EXPECT_EQ(receiveRecord(*at(0)), "from the first\n");
    EXPECT_EQ(receiveRecord(*at(1)), "from the second\n");
    const std::string reply = "to the first";
    ASSERT_TRUE(at(0)->send(reinterpret_cast<const uint8_t*>(reply.data()), reply.size()));
    EXPECT_TRUE(first.waitFor("to the first")) << first.output();
    EXPECT_EQ(second.output().find("to the first"), std::string::npos);
    EXPECT_EQ(at(0)->port(), at(0)->port());
    EXPECT_NE(at(0)->port(), at(1)->port());
    std::string fatal;
    EXPECT_FALSE(server.getFatalError(fatal)) << fatal;
}

// Our client and our server through a relay: a record sent again by the network is dropped by
// the session, and the connection carries the next record as before.
TEST_F(DtlsTest, ReplayedDatagramLeavesTheConnectionUsable)
{
    std::mutex mutex;
    std::shared_ptr<Connection> accepted;
    DtlsServer server(serverConfig(), [&](std::shared_ptr<Connection> c) {
        std::lock_guard<std::mutex> lock(mutex);
        accepted = std::move(c);
    });
    Relay relay(server.localPort());
    DtlsClient client(clientConfig(relay.port()));
    auto connection = client.connect(5000);
    ASSERT_TRUE(connection);
    ASSERT_TRUE(waitUntil([&] {
        std::lock_guard<std::mutex> lock(mutex);
        return accepted != nullptr;
    }));
    auto& far = dynamic_cast<DtlsConnection&>(*accepted);
    const std::string one = "record one";
    ASSERT_TRUE(connection->send(reinterpret_cast<const uint8_t*>(one.data()), one.size()));
    EXPECT_EQ(receiveRecord(far), one);
    relay.replayLast();
    ASSERT_TRUE(waitUntil([&] { return far.isReadable(); }));
    uint8_t buffer[1500];
    size_t length = sizeof(buffer);
    EXPECT_EQ(far.receiveRecord(buffer, length), DtlsConnection::ReceiveResult::NoRecord) << far.lastError();
    EXPECT_EQ(far.lastError(), "");
    const std::string two = "record two";
    ASSERT_TRUE(connection->send(reinterpret_cast<const uint8_t*>(two.data()), two.size()));
    EXPECT_EQ(receiveRecord(far), two);
    const std::string back = "answer";
    ASSERT_TRUE(far.send(reinterpret_cast<const uint8_t*>(back.data()), back.size()));
    EXPECT_EQ(receiveRecord(*connection), back);
}

// A client that goes silent after its cookie holds the server for the accept time-out, then
// the next client is served.
TEST_F(DtlsTest, AbandonedHandshakeTimesOutThenTheNextClientIsServed)
{
    std::atomic<int> served{0};
    DtlsServer server(serverConfig(), [&](std::shared_ptr<Connection>) { ++served; });
    {
        Relay relay(server.localPort(), 2); // the hello and the hello with the cookie
        DtlsClient stalled(clientConfig(relay.port()));
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(stalled.connect(1000));
        ASSERT_TRUE(waitLogged("DTLS Server : Connection requested : 127.0.0.1:"));
        ASSERT_TRUE(waitLogged("DTLS Server: accepting connection timeout.", 20000));
        EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(5000));
        EXPECT_EQ(relay.forwarded(), 2u);
    }
    EXPECT_EQ(countLogged("DTLS Server: accepting connection timeout."), 1u);
    DtlsClient next(clientConfig(server.localPort()));
    EXPECT_TRUE(next.connect(5000));
    EXPECT_TRUE(waitUntil([&] { return served.load() == 1; }));
}

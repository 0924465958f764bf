// Our client against openssl s_server and our server against openssl s_client, on loopback.
#include "Collector.h"
#include "SpawnedProcess.h"
#include "TcpConnection.h"
#include "TestCertificates.h"

#include "tlsconnection/Factory.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <algorithm>
#include <random>
#include <regex>
#include <unistd.h>

using namespace tlsconnection;

namespace {

// 1 MiB of lines of lower-case hex (s_server -rev answers each line reversed; no line reads
// as one of its commands).
std::string megabyteOfLines()
{
    std::mt19937 random(7);
    const char digits[] = "0123456789abcdef";
    std::string text;
    while (text.size() < (1u << 20)) {
        std::string line(1023, ' ');
        for (char& c : line)
            c = digits[random() % 16];
        text += line + "\n";
    }
    return text;
}

std::string reverseEachLine(const std::string& text)
{
    std::string out;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find('\n', start);
        std::string line = text.substr(start, end - start);
        std::reverse(line.begin(), line.end());
        out += line + "\n";
        start = end + 1;
    }
    return out;
}

struct Logs {
    Collector errors, infos;
    factory::Config config(std::unique_ptr<Connection> child)
    {
        factory::Config c;
        c.connection = std::move(child);
        c.errorCallback = [this](const std::string& t) { errors.addText(t); };
        c.infoCallback = [this](const std::string& t) { infos.addText(t); };
        return c;
    }
};

uint16_t acceptPort(SpawnedProcess& server)
{
    std::smatch match;
    const std::regex accept("ACCEPT 127\\.0\\.0\\.1:([0-9]+)");
    server.waitForOutput([&](const std::string& out, const std::string&) { return std::regex_search(out, accept); },
                         10000);
    const std::string out = server.output();
    if (!std::regex_search(out, match, accept))
        return 0;
    return static_cast<uint16_t>(std::stoi(match[1]));
}

} // namespace

class ClientAgainstSServer : public ::testing::TestWithParam<std::string> {};

TEST_P(ClientAgainstSServer, MovesOneMegabyteBothWays)
{
    const TestCertificates& pki = TestCertificates::instance();
    ASSERT_TRUE(pki.ok);
    SpawnedProcess server({"openssl", "s_server", "-accept", "127.0.0.1:0", "-cert", pki.path("srv.pem"), "-key",
                           pki.path("srv.key"), "-CAfile", pki.path("ca.pem"), "-Verify", "2", "-naccept", "1", "-rev",
                           GetParam()});
    const uint16_t port = acceptPort(server);
    ASSERT_NE(port, 0) << server.output() << server.error();
    const int fd = connectLoopback(port);
    ASSERT_GE(fd, 0);

    Logs logs;
    auto client = factory::createTLSClient(logs.config(std::make_unique<TcpConnection>(fd)),
                                           factory::CertificateTexts{pki.ca, pki.clientKey, pki.clientCert}, "");
    Collector received;
    client->registerBufferReceivedCallback([&](const uint8_t* d, int64_t n) { received.add(d, n); });
    const std::string text = megabyteOfLines();
    ASSERT_TRUE(client->send(reinterpret_cast<const uint8_t*>(text.data()), static_cast<int64_t>(text.size())))
        << logs.errors.texts();
    EXPECT_TRUE(client->isHandshakeDone());
    ASSERT_TRUE(received.waitForBytes(text.size())) << received.bytes().size() << " " << logs.errors.texts();
    EXPECT_TRUE(received.bytes() == reverseEachLine(text));
    EXPECT_TRUE(logs.infos.hasText("selected cipher: ")) << logs.infos.texts();
    EXPECT_TRUE(logs.infos.hasText("certificate and private key loaded and verified"));
    client->close();
    EXPECT_EQ(server.waitForExit(10000), 0);
    // s_server reports the version once it has ended (its output is block-buffered into the pipe).
    const std::string version = GetParam() == "-tls1_3" ? "TLSv1.3" : "TLSv1.2";
    EXPECT_NE((server.output() + server.error()).find("Protocol version: " + version), std::string::npos)
        << server.output() << server.error();
}

INSTANTIATE_TEST_SUITE_P(Versions, ClientAgainstSServer, ::testing::Values("-tls1_2", "-tls1_3"));

namespace {

// Our server on an ephemeral loopback port, collecting what it receives.
struct Server {
    Logs logs;
    Collector received;
    int listenFd = -1;
    uint16_t port = 0;
    std::unique_ptr<TLSConnection> tls;

    Server() { listenFd = listenLoopback(port); }
    ~Server()
    {
        tls.reset();
        if (listenFd >= 0)
            ::close(listenFd);
    }
    bool accept()
    {
        const int fd = acceptWithin(listenFd, 10000);
        if (fd < 0)
            return false;
        const TestCertificates& pki = TestCertificates::instance();
        tls = factory::createTLSServer(logs.config(std::make_unique<TcpConnection>(fd)),
                                       factory::CertificateTexts{pki.ca, pki.serverKey, pki.serverCert}, "");
        tls->registerBufferReceivedCallback([this](const uint8_t* d, int64_t n) { received.add(d, n); });
        return true;
    }
};

std::vector<std::string> sClient(uint16_t port, std::vector<std::string> extra)
{
    const TestCertificates& pki = TestCertificates::instance();
    std::vector<std::string> args = {"openssl", "s_client", "-connect", "127.0.0.1:" + std::to_string(port),
                                     "-CAfile", pki.path("ca.pem"), "-verify_return_error", "-quiet", "-nbio"};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

} // namespace

TEST(ServerAgainstSClient, MovesOneMegabyteBothWays)
{
    const TestCertificates& pki = TestCertificates::instance();
    ASSERT_TRUE(pki.ok);
    Server server;
    ASSERT_GE(server.listenFd, 0);
    const std::string up = megabyteOfLines();
    const std::string down = reverseEachLine(up);
    SpawnedProcess client(sClient(server.port, {"-cert", pki.path("cli.pem"), "-key", pki.path("cli.key")}), up);
    ASSERT_TRUE(server.accept());
    ASSERT_TRUE(server.tls->send(reinterpret_cast<const uint8_t*>(down.data()), static_cast<int64_t>(down.size())))
        << server.logs.errors.texts();
    ASSERT_TRUE(server.received.waitForBytes(up.size())) << server.received.bytes().size() << " "
                                                         << server.logs.errors.texts();
    ASSERT_TRUE(client.waitForOutput([&](const std::string& out, const std::string&) { return out.size() >= down.size(); },
                                     30000))
        << client.output().size() << " " << client.error() << server.logs.errors.texts();
    EXPECT_TRUE(server.received.bytes() == up);
    EXPECT_TRUE(client.output() == down);
    EXPECT_TRUE(server.tls->isHandshakeDone());
    // close sends no close-notify: s_client sees the end of the stream and ends.
    server.tls->close();
    EXPECT_NE(client.waitForExit(10000), -1);
}

TEST(ServerAgainstSClient, RefusesClientsWithoutCertificateOrWithOldProtocol)
{
    ASSERT_TRUE(TestCertificates::instance().ok);
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"-tls1_1", "-cipher", "DEFAULT@SECLEVEL=0", "-cert", TestCertificates::instance().path("cli.pem"), "-key",
         TestCertificates::instance().path("cli.key")},
    };
    for (const auto& extra : cases) {
        Server server;
        SpawnedProcess client(sClient(server.port, extra), "hello\n");
        ASSERT_TRUE(server.accept());
        EXPECT_TRUE(server.logs.errors.waitForText("fatal library failure: ", 10000)) << server.logs.errors.texts();
        EXPECT_FALSE(server.tls->isHandshakeDone());
        // The failure is logged before the connection is torn down on the TLS thread: wait for it.
        for (int i = 0; i < 500 && server.tls->isConnected(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_FALSE(server.tls->isConnected());
        EXPECT_NE(client.waitForExit(10000), -1) << "s_client did not end";
        EXPECT_EQ(client.output(), "");
    }
}

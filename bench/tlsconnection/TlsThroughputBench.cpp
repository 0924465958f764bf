// 64 MB over loopback through our TLS client and server on TCP children, against the same bytes
// through openssl s_client piped to openssl s_server with the same protocol version and cipher.
// Prints MB/s, CPU seconds per MB and their ratio, with `openssl speed -evp aes-256-gcm` as the
// ceiling. Target: at least half the s_client/s_server rate.
#include "Collector.h"
#include "SpawnedProcess.h"
#include "TcpConnection.h"
#include "TestCertificates.h"

#include "tlsconnection/Factory.h"

#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>
#include <regex>
#include <sstream>

using namespace tlsconnection;

namespace {

// A whole multiple of kSend: the send loop writes full blocks only, here 1024 of them, so another
// size would send more than kTotal.
constexpr size_t kTotal = 64u << 20;
constexpr size_t kSend = 64u << 10;

double cpuSeconds(int who)
{
    rusage usage{};
    getrusage(who, &usage);
    // User and system time together, microseconds scaled to seconds: 1 s + 500000 us user and 0 s
    // + 250000 us system give 1.75.
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

struct Result {
    double seconds = 0;
    double cpu = 0;
    bool ok = false;
    // kTotal / 1048576.0 is 64, so 0.5 s gives 128 MB/s. A run without a time reports 0 instead of
    // dividing by zero.
    double mbPerSecond() const { return seconds > 0 ? kTotal / 1048576.0 / seconds : 0; }
    double cpuPerMb() const { return cpu / (kTotal / 1048576.0); }
};

// Our client sends, our server counts; returns the negotiated version and cipher through info.
Result runOurs(std::string& version, std::string& cipher)
{
    const TestCertificates& pki = TestCertificates::instance();
    uint16_t port = 0;
    const int listenFd = listenLoopback(port);
    // Connecting before accepting works on one thread because the kernel completes the connection
    // from the listen backlog.
    const int clientFd = connectLoopback(port);
    const int serverFd = acceptWithin(listenFd, 5000);
    ::close(listenFd);
    // These locals are captured by reference in the callbacks. They are declared before both
    // endpoints so that they are destroyed after them.
    Collector infos;
    std::atomic<size_t> received{0};
    std::mutex doneMutex;
    std::condition_variable doneChanged;

    factory::Config serverConfig;
    serverConfig.connection = std::make_unique<TcpConnection>(serverFd);
    serverConfig.errorCallback = [](const std::string& t) { std::fprintf(stderr, "server: %s\n", t.c_str()); };
    auto server = factory::createTLSServer(std::move(serverConfig),
                                           factory::CertificateTexts{pki.ca, pki.serverKey, pki.serverCert}, "");
    factory::Config clientConfig;
    clientConfig.connection = std::make_unique<TcpConnection>(clientFd);
    clientConfig.errorCallback = [](const std::string& t) { std::fprintf(stderr, "client: %s\n", t.c_str()); };
    clientConfig.infoCallback = [&](const std::string& t) { infos.addText(t); };
    auto client = factory::createTLSClient(std::move(clientConfig),
                                           factory::CertificateTexts{pki.ca, pki.clientKey, pki.clientCert}, "");
    server->registerBufferReceivedCallback([&](const uint8_t*, int64_t n) {
        // fetch_add returns the count before this buffer, so n is added again to get the new
        // total. The buffer that brings it to kTotal wakes the sender.
        if (received.fetch_add(static_cast<size_t>(n)) + static_cast<size_t>(n) >= kTotal) {
            // The counter changes outside the mutex. Taking the lock before notifying keeps the
            // wake-up from falling between the waiter's check of the count and its sleep, where it
            // would be lost.
            std::lock_guard<std::mutex> lock(doneMutex);
            doneChanged.notify_all();
        }
    });
    client->registerBufferReceivedCallback([](const uint8_t*, int64_t) {});

    std::vector<uint8_t> block(kSend, 0xA5);
    Result result;
    // Both readings start after the endpoints exist and their callbacks are registered, so that
    // set-up is not measured.
    const double cpu0 = cpuSeconds(RUSAGE_SELF);
    const auto t0 = std::chrono::steady_clock::now();
    bool sent = true;
    for (size_t offset = 0; offset < kTotal && sent; offset += kSend)
        sent = client->send(block.data(), static_cast<int64_t>(kSend));
    {
        std::unique_lock<std::mutex> lock(doneMutex);
        // A failed send skips the wait, since the full count could not arrive. The predicate also
        // covers the case where the last bytes came before the wait began.
        result.ok = sent && doneChanged.wait_for(lock, std::chrono::seconds(120), [&] { return received >= kTotal; });
    }
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    // Client and server both live in this process, so RUSAGE_SELF covers the two ends together.
    result.cpu = cpuSeconds(RUSAGE_SELF) - cpu0;
    const std::string texts = infos.texts();
    std::smatch match;
    if (std::regex_search(texts, match, std::regex("selected cipher: (\\S+)")))
        cipher = match[1];
    // TLS 1.3 suite names start with TLS_, as in TLS_AES_256_GCM_SHA384, while OpenSSL's names for
    // 1.2 ciphers do not. The result is already in the form of an openssl option. With no cipher
    // found it is -tls1_2.
    version = cipher.rfind("TLS_", 0) == 0 ? "-tls1_3" : "-tls1_2";
    client->close();
    server->close();
    return result;
}

// Whether 127.0.0.1:port is in the LISTEN state (without connecting: s_server accepts only once).
bool isListening(uint16_t port)
{
    std::FILE* file = std::fopen("/proc/net/tcp", "r");
    // Without the table there is nothing to poll, so the caller goes on at once.
    if (!file)
        return true;
    char line[512];
    char wanted[32];
    // The kernel prints the address as a little-endian hexadecimal word and the port in
    // hexadecimal; 0A is LISTEN. Port 443 gives "0100007F:01BB 00000000:0000 0A".
    std::snprintf(wanted, sizeof wanted, "0100007F:%04X 00000000:0000 0A", port);
    bool found = false;
    while (!found && std::fgets(line, sizeof line, file))
        found = std::strstr(line, wanted) != nullptr;
    std::fclose(file);
    return found;
}

Result runOpenssl(const std::string& version, const std::string& cipher)
{
    const TestCertificates& pki = TestCertificates::instance();
    // openssl takes TLS 1.3 suites through a different option than the ciphers of older versions.
    const std::string cipherOption = version == "-tls1_3" ? "-ciphersuites" : "-cipher";
    const double cpu0 = cpuSeconds(RUSAGE_CHILDREN);
    Result result;
    // A free ephemeral port, handed to s_server (its ACCEPT line goes to the discarded output).
    uint16_t freePort = 0;
    ::close(listenLoopback(freePort));
    const std::string port = std::to_string(freePort);
    SpawnedProcess server({"openssl", "s_server", "-accept", "127.0.0.1:" + port, "-cert", pki.path("srv.pem"), "-key",
                           pki.path("srv.key"), "-CAfile", pki.path("ca.pem"), "-Verify", "2", "-naccept", "1",
                           "-quiet", version, cipherOption, cipher},
                          std::string(), /*discardOutput=*/true);
    // Polls for at most 500 x 10 ms, about 5 s, then starts the client whatever the outcome.
    for (int i = 0; i < 500 && !isListening(freePort); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const std::string data(kTotal, '\xA5');
    const auto t0 = std::chrono::steady_clock::now();
    {
        // -quiet alone makes s_client ignore the end of its input; -no_ign_eof restores the exit
        // there, which closes the connection.
        SpawnedProcess client({"openssl", "s_client", "-connect", "127.0.0.1:" + port, "-cert", pki.path("cli.pem"),
                               "-key", pki.path("cli.key"), "-CAfile", pki.path("ca.pem"), "-quiet", "-no_ign_eof",
                               version, cipherOption, cipher},
                              data, /*discardOutput=*/true);
        // With -naccept 1 the server exits after its single connection, so its exit marks the end
        // of the transfer.
        result.ok = server.waitForExit(120000) == 0;
        client.waitForExit(10000);
    }
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    // RUSAGE_CHILDREN counts only children that have ended and been waited for, so this reading
    // must follow both waits.
    result.cpu = cpuSeconds(RUSAGE_CHILDREN) - cpu0;
    return result;
}

double aesGcmCeiling()
{
    SpawnedProcess speed({"openssl", "speed", "-evp", "aes-256-gcm", "-seconds", "1", "-bytes", "16384"});
    speed.waitForExit(60000);
    std::smatch match;
    const std::string out = speed.output();
    // Takes the first figure after the cipher name, in either spelling. It is in thousands of
    // bytes per second: 5000000.00k becomes about 4768 MB/s. Without a match the ceiling is 0.
    if (!std::regex_search(out, match, std::regex("(?:aes-256-gcm|AES-256-GCM)\\s+([0-9.]+)k")))
        return 0;
    return std::stod(match[1]) * 1000.0 / 1048576.0;
}

} // namespace

int main()
{
    if (!TestCertificates::instance().ok) {
        std::fprintf(stderr, "could not make the test certificates\n");
        return 1;
    }
    // The openssl tool also prints to the pipe's s_server port announcement on standard error.
    std::string version, cipher;
    // Must run first: it fills in the version and cipher that the openssl run is then forced to
    // use.
    const Result ours = runOurs(version, cipher);
    const Result tool = runOpenssl(version, cipher);
    const double ceiling = aesGcmCeiling();
    // The + 1 skips the hyphen of the option, so -tls1_3 prints as tls1_3.
    std::printf("tlsconnection throughput, %zu MB over loopback, %s %s\n", kTotal >> 20, version.c_str() + 1,
                cipher.c_str());
    std::printf("  ours (client+server, TCP children): %8.1f MB/s  %.4f CPU s/MB  %s\n", ours.mbPerSecond(),
                ours.cpuPerMb(), ours.ok ? "" : "(INCOMPLETE)");
    std::printf("  openssl s_client | s_server:         %8.1f MB/s  %.4f CPU s/MB  %s\n", tool.mbPerSecond(),
                tool.cpuPerMb(), tool.ok ? "" : "(INCOMPLETE)");
    const double rateRatio = tool.mbPerSecond() > 0 ? ours.mbPerSecond() / tool.mbPerSecond() : 0;
    const double cpuRatio = tool.cpuPerMb() > 0 ? ours.cpuPerMb() / tool.cpuPerMb() : 0;
    std::printf("  ratio ours/openssl: rate %.2f, CPU per MB %.2f (target: rate >= 0.50) %s\n", rateRatio, cpuRatio,
                rateRatio >= 0.5 ? "MET" : "NOT MET");
    std::printf("  ceiling (openssl speed -evp aes-256-gcm, 16 KB blocks, one core): %.1f MB/s\n", ceiling);
    // The exit status reflects only whether both transfers completed; a missed target is just
    // printed.
    return ours.ok && tool.ok ? 0 : 1;
}

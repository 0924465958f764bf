// Throughput and tail latency of the REST server against nginx, both on loopback, both measured
// by wrk with one new connection per request ("Connection: close").
// Usage: rest_bench [seconds [backlog]]   (default 10 s and the server's default listen backlog;
// needs wrk and nginx from scripts/install-deps)
// Target: at least a third of nginx's request rate, p99 within 3x of nginx's.

#include "rest/RestServerFactory.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <string>
#include <thread>

namespace {

// Both figures stay 0 when wrk could not run or its report lacked them; main takes a rate of 0 as
// a failed run and prints raw to show why.
struct WrkResult {
    double requestsPerSecond = 0;
    double p99Ms = 0;
    std::string raw;
};

// wrk picks the unit of each latency by its size, so 850us becomes 0.85 and 1.2s becomes 1200. Any
// other unit, in practice ms, passes through unchanged.
double toMilliseconds(double value, const std::string& unit)
{
    if (unit == "us")
        return value / 1000.0;
    if (unit == "s")
        return value * 1000.0;
    return value;
}

// Blocks for the whole run, as it reads wrk's output until the pipe closes.
WrkResult runWrk(uint16_t port, int seconds)
{
    WrkResult result;
    // Two threads share 32 connections. --latency makes wrk print the percentile rows that the p99
    // search needs, and 2>&1 brings error messages into raw as well.
    const std::string command = "wrk -t2 -c32 -d" + std::to_string(seconds) + "s --latency -H 'Connection: close' "
                                + "http://127.0.0.1:" + std::to_string(port) + "/bench 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return result;
    char buffer[512];
    while (fgets(buffer, sizeof(buffer), pipe))
        result.raw += buffer;
    pclose(pipe);
    std::smatch match;
    if (std::regex_search(result.raw, match, std::regex("Requests/sec:\\s*([0-9.]+)")))
        result.requestsPerSecond = std::stod(match[1]);
    if (std::regex_search(result.raw, match, std::regex("99%\\s+([0-9.]+)(us|ms|s)")))
        result.p99Ms = toMilliseconds(std::stod(match[1]), match[2]);
    return result;
}

// Binding with sin_port left at 0 lets the kernel choose a port, which getsockname reads back. The
// socket is closed before returning so that nginx can bind the same number.
uint16_t freeLoopbackPort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

// nginx with its own prefix and configuration, one worker, no keep-alive, a fixed "{}".
pid_t startNginx(const std::string& prefix, uint16_t port)
{
    // The empty entry stands for the prefix itself. nginx creates the last directory of each temp
    // path but not its parent, so tmp must exist before it starts.
    for (const char* sub : {"", "/logs", "/tmp"})
        mkdir((prefix + sub).c_str(), 0700);
    std::ofstream config(prefix + "/nginx.conf");
    // "daemon off" keeps the nginx master in the forked process, so the pid returned here is the
    // one main signals and waits for.
    config << "worker_processes 1;\ndaemon off;\npid " << prefix << "/nginx.pid;\nerror_log " << prefix
           << "/logs/error.log;\nevents { worker_connections 4096; }\nhttp {\n  access_log off;\n"
           << "  keepalive_timeout 0;\n  client_body_temp_path " << prefix << "/tmp/body;\n  proxy_temp_path "
           << prefix << "/tmp/proxy;\n  fastcgi_temp_path " << prefix << "/tmp/fastcgi;\n  uwsgi_temp_path "
           << prefix << "/tmp/uwsgi;\n  scgi_temp_path " << prefix << "/tmp/scgi;\n  server {\n    listen 127.0.0.1:"
           << port << ";\n    location / { default_type application/json; return 200 '{}'; }\n  }\n}\n";
    // Flushes the configuration to disk before the child can read it.
    config.close();
    const pid_t child = fork();
    if (child == 0) {
        const std::string conf = prefix + "/nginx.conf";
        const std::string errorLog = prefix + "/logs/error.log";
        execlp("nginx", "nginx", "-p", prefix.c_str(), "-c", conf.c_str(), "-e", errorLog.c_str(), nullptr);
        // Reached only if exec failed. _exit leaves the stdio buffers copied from the parent
        // unflushed, so pending output is not printed twice.
        _exit(127);
    }
    return child;
}

void print(const char* name, const WrkResult& result)
{
    printf("%-8s %10.0f req/s   p99 %8.2f ms\n", name, result.requestsPerSecond, result.p99Ms);
}

} // namespace

int main(int argc, char** argv)
{
    // atoi gives 0 for text that is not a number, which becomes a 1 s run.
    const int seconds = argc > 1 ? std::max(1, atoi(argv[1])) : 10;
    HttpServerLimits limits;
    if (argc > 2)
        limits.listenBacklog = std::max(1, atoi(argv[2]));
    printf("listen backlog %d, %d s per run\n", limits.listenBacklog, seconds);
    auto server = rest::createRestServer(0, true, rest::defaultPathValidator, rest::defaultDynamicPathMatcherFactory, limits);
    if (!server) {
        fprintf(stderr, "cannot start the REST server\n");
        return 1;
    }
    // The body matches the one nginx returns, so both servers send the same payload.
    server->registerHandler(rest::RestServer::RequestMethod::Get, "/bench",
                            rest::RestServer::PlainTextHandler([] { return std::string("{}"); }));

    char prefixTemplate[] = "/tmp/rest_bench_nginx_XXXXXX";
    // mkdtemp writes the chosen name over the X's, hence the writable array.
    const std::string prefix = mkdtemp(prefixTemplate);
    const uint16_t nginxPort = freeLoopbackPort();
    const pid_t nginx = startNginx(prefix, nginxPort);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));

    // The runs follow one another, so the two servers are never under load at the same time.
    const WrkResult ours = runWrk(server->port(), seconds);
    const WrkResult reference = runWrk(nginxPort, seconds);
    kill(nginx, SIGQUIT);
    // Waiting for nginx to exit keeps it from using the prefix while the next line deletes it.
    waitpid(nginx, nullptr, 0);
    std::system(("rm -rf '" + prefix + "'").c_str());

    // Also guards the division below. Exit status 1 means nothing could be measured, 2 that the
    // target was missed.
    if (ours.requestsPerSecond <= 0 || reference.requestsPerSecond <= 0) {
        fprintf(stderr, "wrk gave no result:\n%s\n%s\n", ours.raw.c_str(), reference.raw.c_str());
        return 1;
    }
    print("rest", ours);
    print("nginx", reference);
    const double rateRatio = ours.requestsPerSecond / reference.requestsPerSecond;
    const double p99Ratio = reference.p99Ms > 0 ? ours.p99Ms / reference.p99Ms : 0;
    printf("rate ratio %.2f (target >= 0.33)   p99 ratio %.2f (target <= 3.0)\n", rateRatio, p99Ratio);
    // For example, 12000 against 30000 req/s gives 0.40, and 6 ms against 2.5 ms gives 2.4, so the
    // target is met.
    const bool met = rateRatio >= 1.0 / 3.0 && p99Ratio <= 3.0;
    printf("%s\n", met ? "target met" : "target missed");
    return met ? 0 : 2;
}

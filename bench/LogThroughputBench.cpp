// Lines per second through the client's log path (rotating file handler behind the thread-safe
// wrapper, as the client configures it) against spdlog's synchronous basic file sink writing the
// same lines in the same run. Prints the ratios; the aim is at least half of spdlog's rate with
// one thread.
#include <lol/Handlers.h>
#include <lol/Logger.h>

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/spdlog.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

template <typename Write>
double linesPerSecond(int threads, int linesPerThread, Write write)
{
    const auto start = Clock::now();
    std::vector<std::thread> workers;
    // t is captured by value because the loop changes it while earlier workers are still running.
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([&, t] {
            for (int i = 0; i < linesPerThread; ++i)
                write(t, i);
        });
    for (auto& worker : workers)
        worker.join();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return threads * static_cast<double>(linesPerThread) / seconds;
}

const std::string kText = "[ClientCore::mpOnBaseUnitConnectionEstablished] connection established with 127.0.0.1";

double lolRate(const std::string& path, int threads, int lines, long long maxBytes)
{
    // A file left at this path would be counted in the size; remove does nothing if there is none.
    std::filesystem::remove(path);
    auto handler = lol::makeThreadSafeHandler(lol::makeRotatingFileHandler(path, 1, maxBytes, true));
    // The workers use this plain pointer; they have all joined before linesPerSecond returns, so
    // handler outlives them.
    lol::LogHandler* sink = handler.get();
    return linesPerSecond(threads, lines, [&](int, int) {
        sink->write(6, kText, std::chrono::system_clock::now());
    });
}

// basic_logger_mt registers the logger by name and throws if the name is taken. The name therefore
// differs per thread count and flush mode ("bench8", "bench8f"), and drop frees it afterwards.
double spdlogRate(const std::string& path, int threads, int lines, bool flushEveryLine)
{
    std::filesystem::remove(path);
    auto logger = spdlog::basic_logger_mt("bench" + std::to_string(threads) + (flushEveryLine ? "f" : ""), path, true);
    logger->set_pattern("%l\t:  %Y-%m-%d %H:%M:%S.%e\t: %v");
    // Info ranks above trace, so each line written below triggers a flush.
    if (flushEveryLine)
        logger->flush_on(spdlog::level::trace);
    const double rate = linesPerSecond(threads, lines, [&](int, int) { logger->info(kText); });
    spdlog::drop(logger->name());
    return rate;
}

} // namespace

int main(int argc, char** argv)
{
    const int lines = argc > 1 ? std::atoi(argv[1]) : 200000;
    const std::string dir = std::filesystem::temp_directory_path() / ("lolbench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);

    std::printf("%-8s %14s %14s %14s %14s %10s %10s\n", "threads", "lol", "lol 5000kB", "spdlog", "spdlog+flush",
                "lol/spd", "lol/spd+f");
    for (int threads : {1, 8}) {
        // The total is shared out, so 200000 lines mean 25000 for each of 8 threads; a remainder
        // is dropped.
        const int perThread = lines / threads;
        const double ours = lolRate(dir + "/lol.log", threads, perThread, 0);
        const double rotating = lolRate(dir + "/lolrot.log", threads, perThread, 5000LL * 1024);
        const double theirs = spdlogRate(dir + "/spd.log", threads, perThread, false);
        const double theirsFlushed = spdlogRate(dir + "/spdf.log", threads, perThread, true);
        std::printf("%-8d %14.0f %14.0f %14.0f %14.0f %10.2f %10.2f\n", threads, ours, rotating, theirs, theirsFlushed,
                    ours / theirs, ours / theirsFlushed);
    }
    std::filesystem::remove_all(dir);
    return 0;
}

// Eight threads logging at once through the thread-safe wrapper produce only whole lines,
// each thread's lines in order.
#include <lol/Handlers.h>
#include <lol/lol.h>

#include <testsupport/TempDir.h>

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <thread>

TEST(ThreadSafeHandler, EightThreadsWriteWholeLinesInOrder)
{
    testsupport::TempDir dir;
    const std::string path = dir.file("threads.log");
    // No rotation: every line must stay in one file for the check.
    auto file = lol::makeRotatingFileHandler(path, 1, 0, false);
    ASSERT_TRUE(file);
    lol::Logger shared; // dispatch target shared by all threads through the wrapper only
    auto wrapped = lol::makeThreadSafeHandler(std::move(file));
    lol::LogHandler* handler = wrapped.get();

    const int threads = 8;
    const int perThread = 3000;
    const std::string payload(60, 'p');
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            lol::Logger& own = lol::getThreadLogger(); // every thread builds its text in its own logger
            for (int i = 0; i < perThread; ++i) {
                own.stream() << "T" << t << " #" << i << ' ' << payload;
                const std::string text = own.stream().str();
                own.stream().str(std::string());
                handler->write(6, text, std::chrono::system_clock::now());
            }
        });
    }
    for (auto& worker : workers)
        worker.join();
    wrapped.reset();

    std::istringstream lines(testsupport::readFile(path));
    std::map<int, int> next;
    std::string line;
    int count = 0;
    while (std::getline(lines, line)) {
        ++count;
        const auto marker = line.find("\t: T");
        ASSERT_NE(marker, std::string::npos) << line;
        ASSERT_EQ(line.rfind("Info\t:  ", 0), 0u) << line;
        std::istringstream fields(line.substr(marker + 4));
        int thread = -1;
        char hash = 0;
        int index = -1;
        std::string rest;
        fields >> thread >> hash >> index >> rest;
        ASSERT_EQ(rest, payload) << line;
        ASSERT_EQ(index, next[thread]) << line;
        next[thread] = index + 1;
    }
    EXPECT_EQ(count, threads * perThread);
}

TEST(ThreadSafeHandler, GlobalHandlersAddedWhileOtherThreadsLog)
{
    // addGlobalHandler is lock-free and may race with dispatch; every handler added stays reachable.
    testsupport::TempDir dir;
    std::vector<std::thread> workers;
    std::atomic<bool> stop{false};
    for (int t = 0; t < 4; ++t)
        workers.emplace_back([&] {
            while (!stop.load())
                LOL_DEBUG << "[Race::log] tick";
        });
    std::vector<std::string> paths;
    for (int i = 0; i < 8; ++i) {
        paths.push_back(dir.file("g" + std::to_string(i) + ".log"));
        lol::addGlobalHandler(lol::makeThreadSafeHandler(lol::makeRotatingFileHandler(paths.back(), 1, 0, false)));
    }
    LOL_INFO << "[Race::check] marker";
    stop = true;
    for (auto& worker : workers)
        worker.join();
    for (const auto& path : paths)
        EXPECT_NE(testsupport::readFile(path).find("[Race::check] marker"), std::string::npos) << path;
}

#include <bunita/src/generic/log.h>
#include <bunita/src/generic/logger.h>

#include <testsupport/WaitUntil.h>
#include <zkt/libbase/exception_types.h>
#include <zkt/libconcurrency/thread_id.h>

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

using testsupport::waitUntil;
using zkt::frameworks::concurrency::currentThreadId;
using zkt::frameworks::logging::LogMessage;

namespace {

// Collects what the callback receives.
struct Received {
    std::mutex mutex;
    std::vector<std::string> lines;
    std::atomic<size_t> count{0};

    bunita::generic::LogCallback callback()
    {
        return [this](const std::string& line) {
            std::lock_guard<std::mutex> lock(mutex);
            lines.push_back(line);
            ++count;
        };
    }
    std::vector<std::string> copy()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return lines;
    }
};

LogMessage message(const std::string& text)
{
    LogMessage m{};
    std::strncpy(m.text, text.c_str(), sizeof(m.text) - 1);
    return m;
}

// A simple gate the worker threads wait at.
struct Gate {
    std::mutex mutex;
    std::condition_variable changed;
    bool open = false;
    void wait()
    {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [this] { return open; });
    }
    void release()
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            open = true;
        }
        changed.notify_all();
    }
};

} // namespace

TEST(BunitaLogging, NoLoggerIsReported)
{
    try {
        bunita::getLogger();
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Bunita Factory not initialized!");
    }
}

// 31 logging threads plus the drain thread hold all 32 registrations; each numbered line
// arrives exactly once with the prefix; a 33rd thread falls back to standard error.
TEST(BunitaLogging, ThirtyTwoThreadsEachLineOnceAndThe33rdOnStandardError)
{
    Received received;
    bunita::LogDrainThread drain(received.callback());
    bunita::logMessage("start");
    ASSERT_TRUE(waitUntil([&] { return received.count.load() == 1; })); // drain thread registered

    constexpr int workers = 30;
    constexpr int lines = 200;
    std::atomic<int> registered{0};
    std::atomic<size_t> logged{1};
    Gate go;
    auto logLines = [&](int who) {
        for (int i = 0; i < lines; ++i) {
            // Stay well below the 1024 cells between two drains.
            while (logged.load() - received.count.load() > 900)
                std::this_thread::yield();
            ++logged;
            bunita::logFormatted("t%d line %d", who, i);
        }
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < workers; ++t) {
        threads.emplace_back([&, t] {
            bunita::ScopedThreadRegistrar registrar;
            ++registered;
            go.wait();
            logLines(t);
        });
    }
    ASSERT_TRUE(waitUntil([&] { return registered.load() == workers; }));

    testing::internal::CaptureStderr();
    std::thread([] { bunita::logMessage("one too many"); }).join();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "BUNITA LOGGING ERROR\none too many\n");

    go.release();
    logLines(workers);
    for (auto& t : threads)
        t.join();
    ASSERT_TRUE(waitUntil([&] { return received.count.load() == size_t(1 + (workers + 1) * lines); }))
        << received.count.load();

    std::set<std::string> unique;
    for (const auto& line : received.copy()) {
        ASSERT_EQ(line.rfind("BUNITA - ", 0), 0u) << line;
        EXPECT_TRUE(unique.insert(line).second) << "twice: " << line;
    }
    for (int t = 0; t <= workers; ++t)
        for (int i = 0; i < lines; i += 37)
            EXPECT_EQ(unique.count("BUNITA - t" + std::to_string(t) + " line " + std::to_string(i)), 1u);
}

TEST(BunitaLogging, FullBufferDropsTheNewestAndSaysSoOnce)
{
    bunita::generic::Logger logger;
    std::vector<std::string> lines;
    logger.setCallback([&](const std::string& line) { lines.push_back(line); });
    testing::internal::CaptureStdout();
    for (int i = 0; i < 1025; ++i)
        logger.log(message("n" + std::to_string(i)));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Logger: Failed to push log message!\n");
    logger.processMessages();
    ASSERT_EQ(lines.size(), 1024u);
    for (int i = 0; i < 1024; ++i)
        ASSERT_EQ(lines[i], "BUNITA - n" + std::to_string(i));
}

TEST(BunitaLogging, OutputGoesToCallbackOrFallsBackToStandardOutput)
{
    bunita::generic::Logger logger;
    std::vector<std::string> lines;

    testing::internal::CaptureStdout();
    logger.log(message("no callback yet"));
    logger.processMessages();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "BUNITA (Fallback log!): no callback yet\n");

    logger.setCallback([&](const std::string& line) { lines.push_back(line); });
    logger.log(message("Audio num. periods(BUNITA_NUM_PERIODS_ALSA) was not set, using 2"));
    logger.processMessages();
    EXPECT_EQ(lines, std::vector<std::string>{"BUNITA - Audio num. periods(BUNITA_NUM_PERIODS_ALSA) was not set, using 2"});

    logger.setCallback({});
    testing::internal::CaptureStdout();
    logger.log(message("cleared"));
    logger.processMessages();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "BUNITA (Fallback log!): cleared\n");
}

TEST(BunitaLogging, UnregisteredThreadIsRefusedByTheLoggerButServedByTheFront)
{
    Received received;
    {
        bunita::LogDrainThread drain(received.callback());
        std::string refused;
        bool stillRegistered = true;
        std::thread([&] {
            try {
                bunita::getLogger().log(message("direct"));
            } catch (const zkt::frameworks::base::RuntimeError& e) {
                refused = e.what();
            }
            bunita::logMessage("through the front");
            stillRegistered = bunita::getLogger().isThreadRegistered(currentThreadId());
        }).join();
        EXPECT_NE(refused.find("Thread is not registered!"), std::string::npos) << refused;
        EXPECT_FALSE(stillRegistered);
        // Logged right before the stop: delivered by the drain after the join.
        bunita::logMessage("last words");
    }
    EXPECT_EQ(received.copy(), (std::vector<std::string>{"BUNITA - through the front", "BUNITA - last words"}));
}

TEST(BunitaLogging, NestedRegistrarLeavesTheOuterRegistration)
{
    bunita::LogDrainThread drain({});
    std::thread([] {
        const uint32_t self = currentThreadId();
        bunita::ScopedThreadRegistrar outer;
        EXPECT_TRUE(outer.isRegistered());
        {
            bunita::ScopedThreadRegistrar inner;
            EXPECT_FALSE(inner.isRegistered());
        }
        EXPECT_TRUE(bunita::getLogger().isThreadRegistered(self));
    }).join();
}

TEST(BunitaLogging, FormattedTextIsCutTo127Characters)
{
    Received received;
    {
        bunita::LogDrainThread drain(received.callback());
        const std::string exact(127, 'a');
        bunita::logFormatted("%s", exact.c_str());
        bunita::logFormatted("%s%s", exact.c_str(), "tail");
        bunita::logMessage(std::string(300, 'b').c_str());
    }
    const auto lines = received.copy();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "BUNITA - " + std::string(127, 'a'));
    EXPECT_EQ(lines[1], "BUNITA - " + std::string(127, 'a'));
    EXPECT_EQ(lines[2], "BUNITA - " + std::string(127, 'b'));
}

TEST(BunitaLogging, StartStepsStopAtTheFirstFailure)
{
    Received received;
    {
        bunita::LogDrainThread drain(received.callback());
        bool ok = true;
        int ran = 0;
        bunita::runStartStep(true, ok, [&] { ++ran; return true; }, "open");
        bunita::runStartStep(false, ok, [&] { ++ran; return false; }, "skipped");
        bunita::runStartStep(true, ok, [&]() -> bool { ++ran; throw std::runtime_error("device gone"); }, "start");
        bunita::runStartStep(true, ok, [&] { ++ran; return true; }, "after");
        EXPECT_FALSE(ok);
        EXPECT_EQ(ran, 2);
    }
    EXPECT_EQ(received.copy(), (std::vector<std::string>{"BUNITA - open was successful.", "BUNITA - device gone",
                                                         "BUNITA - start failed."}));
}

TEST(BunitaLogging, SteadyTimeNeverDecreases)
{
    uint64_t last = bunita::steadyTimeMs();
    for (int i = 0; i < 100000; ++i) {
        const uint64_t now = bunita::steadyTimeMs();
        ASSERT_GE(now, last);
        last = now;
    }
}

// The osa trace lines: prefix, cut, callback, fallback output, threshold and thread numbers.
#include "osa/trace.h"

#include "testsupport/Process.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// Declared separately to carry the attribute, which lets the compiler check the arguments against
// the format.
std::string formatLine(uint32_t size, uint32_t timeMs, const char* format, ...) __attribute__((format(printf, 3, 4)));
std::string formatLine(uint32_t size, uint32_t timeMs, const char* format, ...)
{
    // Filled with x, not zeros, so that a missing terminator would show in the length check below.
    // At least one byte, so that data() is usable for size 0.
    std::vector<char> buffer(size ? size : 1, 'x');
    va_list arguments;
    va_start(arguments, format);
    const int32_t length = osa_formatTraceLine(buffer.data(), size, timeMs, format, arguments);
    va_end(arguments);
    if (length == 0)
        return "<none>";
    EXPECT_EQ(std::string(buffer.data()).size(), size_t(length));
    return std::string(buffer.data());
}

// The prefixes equal coreutils printf of the same numbers.
TEST(OsaTrace, PrefixMatchesPrintf)
{
    const std::string printfProgram = testsupport::findProgram("printf");
    if (printfProgram.empty())
        GTEST_SKIP() << "coreutils printf is not installed";
    const uint32_t thread = osa_getThreadNumber() % 8192;
    // Covers the edges of the minutes field: 3600000 gives 60:00:000, 6000000 gives 100:00:000 and
    // the largest value gives 71582:47:295.
    for (uint32_t t : {0u, 1234u, 83456u, 3600000u, 6000000u, 4294967295u}) {
        SCOPED_TRACE(t);
        const auto expected = testsupport::runProcess(
            printfProgram, {"(%02u:%02u:%03u T%04u)", std::to_string(t / 60000), std::to_string(t % 60000 / 1000),
                            std::to_string(t % 1000), std::to_string(thread)});
        ASSERT_EQ(expected.exitCode, 0);
        EXPECT_EQ(formatLine(256, t, "%s", "text"), expected.output + "text");
    }
    // Two digits are a minimum width, not a limit, so code that parses a line must look for the
    // closing bracket and not count 17 characters.
    EXPECT_EQ(formatLine(256, 6000000, "%s", "").size(), 18u) << "100 minutes widen the prefix by one";
    EXPECT_EQ(formatLine(256, 5999999, "%s", "").size(), 17u);
}

TEST(OsaTrace, LinesAreCutToTheBuffer)
{
    const std::string longText(400, 'a');
    const std::string line = formatLine(256, 0, "%s", longText.c_str());
    // 17 characters of prefix and 238 of text, with the last byte kept for the terminator.
    EXPECT_EQ(line.size(), 255u);
    EXPECT_EQ(line.substr(line.size() - 3), "aaa");
    EXPECT_EQ(formatLine(39, 0, "short"), "<none>") << "below 40 bytes nothing is made";
    // 40 is the smallest size accepted: 17 + 22 characters and the terminator.
    EXPECT_EQ(formatLine(40, 0, "%s", longText.c_str()).size(), 39u);
}

std::mutex g_linesMutex;
std::vector<std::pair<int32_t, std::string>> g_lines;
// Returning true is what makes osa_trace return 1.
bool record(int32_t level, const char* line)
{
    std::lock_guard<std::mutex> lock(g_linesMutex);
    g_lines.emplace_back(level, line);
    return true;
}

TEST(OsaTrace, CallbackFallbackAndThreshold)
{
    osa_setTraceCallback(&record);
    // The precision cuts the name to 25 characters and %4d pads 77 to four places. Only the text
    // after the bracket is compared, since the time varies.
    EXPECT_EQ(osa_trace(1, 4, "[%-25.25s:%4d] ERROR:%s \r\n", "averyveryverylongfunctionnamethatiscut", 77, "(self != NULL)"), 1);
    ASSERT_EQ(g_lines.size(), 1u);
    EXPECT_EQ(g_lines[0].first, 4);
    const std::string& line = g_lines[0].second;
    ASSERT_GT(line.size(), 17u);
    EXPECT_EQ(line.substr(line.find(')') + 1), "[averyveryverylongfunction:  77] ERROR:(self != NULL) \r\n");

    // The fallback writes the line and a newline to standard output.
    osa_setTraceCallback(nullptr);
    // Empties the stdio buffer first, or earlier output would land in the capture file.
    std::fflush(stdout);
    FILE* capture = std::tmpfile();
    ASSERT_NE(capture, nullptr);
    const int saved = ::dup(STDOUT_FILENO);
    ::dup2(fileno(capture), STDOUT_FILENO);
    osa_trace(1, 2, "plain");
    // Flushed before the descriptor is restored; otherwise the line would still be in the buffer
    // and go to the real output.
    std::fflush(stdout);
    ::dup2(saved, STDOUT_FILENO);
    ::close(saved);
    // The duplicated descriptor shares its file position, which now stands after the written line.
    std::rewind(capture);
    char text[128] = {};
    const size_t got = std::fread(text, 1, sizeof(text) - 1, capture);
    std::fclose(capture);
    const std::string written(text, got);
    EXPECT_EQ(written.substr(written.find(')') + 1), "plain\n");
    osa_setTraceCallback(&osa_defaultTraceCallback);

    // Values below 2 are raised to 2; larger ones are kept.
    for (const auto& c : std::vector<std::pair<int32_t, int32_t>>{{-5, 2}, {0, 2}, {1, 2}, {2, 2}, {4, 4}, {3, 3}}) {
        osa_setTraceLevel(c.first);
        EXPECT_EQ(osa_getTraceLevel(), c.second) << c.first;
    }
    // With the threshold 3 only levels 3 and 4 pass the callers' guard.
    std::vector<int> passed;
    for (int level = 1; level <= 4; ++level)
        if (osa_traceLevel <= level)
            passed.push_back(level);
    EXPECT_EQ(passed, (std::vector<int>{3, 4}));
    // Stored directly, because osa_setTraceLevel(0) would leave 2 and not the initial 0.
    osa_traceLevel = 0;
}

TEST(OsaTrace, ThreadNumbersWrapAt8192)
{
    // Threads trace one after another until one has number 8193 (or the next that is 1 mod 8192).
    std::string line;
    // Among 8192 consecutive numbers one is 1 mod 8192, so 9000 new threads are enough wherever
    // the counter stands.
    for (int i = 0; i < 9000 && line.empty(); ++i) {
        // Joined before the next one starts, so line needs no lock.
        std::thread([&] {
            if (osa_getThreadNumber() > 8192 && osa_getThreadNumber() % 8192 == 1) {
                const std::string made = formatLine(256, 0, "x");
                line = made;
            }
        }).join();
    }
    EXPECT_EQ(line, "(00:00:000 T0001)x");
}

} // namespace

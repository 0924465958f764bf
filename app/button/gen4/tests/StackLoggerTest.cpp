#include "button/gen4/ButtonGen4StackLogger.h"

#include <osa/trace.h>

#include <gtest/gtest.h>
#include <testsupport/LogCapture.h>

using donglecontroller::ButtonGen4StackLoggerAdapter;
using testsupport::LogCapture;

namespace {
using Lines = std::vector<std::pair<int, std::string>>;
}

// Every operation of the adapter into the real lol sink: one record, the client's level, the prefix
// first. Level 8 is written by lol at Info.
TEST(StackLogger, OperationsWriteOneRecordAtTheirLevel)
{
    LogCapture::instance();
    ButtonGen4StackLoggerAdapter unnamed;
    ButtonGen4StackLoggerAdapter named("Dongle USB Connection");
    struct Case {
        const char* what;
        std::function<void()> call;
        Lines lines;
    };
    const std::vector<Case> cases = {
        {"1 unnamed", [&] { unnamed.debug("m|1"); }, {{7, "m|1"}}},
        {"2 unnamed", [&] { unnamed.trace("x", 7, "y", "m|2"); }, {{7, "m|2 (y at x:7)"}}},
        {"3 unnamed", [&] { unnamed.info("m|3"); }, {{6, "m|3"}}},
        {"4 unnamed", [&] { unnamed.warning("m|4"); }, {{4, "m|4"}}},
        {"5 unnamed", [&] { unnamed.alert("m|5"); }, {{1, "m|5"}}},
        {"6 unnamed", [&] { unnamed.error("m|6"); }, {{3, "m|6"}}},
        {"7 unnamed", [&] { unnamed.critical("m|7"); }, {{2, "m|7"}}},
        {"8 unnamed", [&] { unnamed.test("m|8"); }, {{6, "Test: m|8"}}},
        {"1 named", [&] { named.debug("m|1"); }, {{7, "[Dongle USB Connection] m|1"}}},
        {"2 named", [&] { named.trace("f.cpp", 12, "run", "m|2"); }, {{7, "[Dongle USB Connection] m|2 (run at f.cpp:12)"}}},
        {"6 named", [&] { named.error("m|6"); }, {{3, "[Dongle USB Connection] m|6"}}},
        {"8 named", [&] { named.test("m|8"); }, {{6, "[Dongle USB Connection] Test: m|8"}}},
    };
    for (const auto& c : cases) {
        LogCapture::instance().clear();
        c.call();
        EXPECT_EQ(LogCapture::instance().matching("m|"), c.lines) << c.what;
    }
}

// The guard main holds: the first installs an unnamed adapter as the stack's logger (the osa trace
// lines then reach the client's log), a second one inside it installs nothing and lowers the count
// to 0 when it goes, so a third installs a fresh adapter.
TEST(StackLogger, InstallGuardCounts)
{
    LogCapture::instance();
    osa_setTraceLevel(2);
    auto traced = [](const char* text) {
        LogCapture::instance().clear();
        osa_trace(0, 3, "%s", text);
        return LogCapture::instance().count(std::string("[bg4stack:osa] ")) == 1 &&
               LogCapture::instance().count(text) == 1;
    };
    buttongen4stack::setLogger(nullptr);
    ASSERT_EQ(donglecontroller::buttonGen4StackLoggerInstallCount(), 0);
    {
        donglecontroller::ButtonGen4StackLoggerGuard first;
        EXPECT_EQ(donglecontroller::buttonGen4StackLoggerInstallCount(), 1);
        EXPECT_TRUE(traced("through the first"));
        buttongen4stack::setLogger(nullptr);
        {
            donglecontroller::ButtonGen4StackLoggerGuard second;
            EXPECT_EQ(donglecontroller::buttonGen4StackLoggerInstallCount(), 1);
            EXPECT_FALSE(traced("through the second")) << "a second guard installs nothing";
        }
        EXPECT_EQ(donglecontroller::buttonGen4StackLoggerInstallCount(), 0);
        {
            donglecontroller::ButtonGen4StackLoggerGuard third;
            EXPECT_EQ(donglecontroller::buttonGen4StackLoggerInstallCount(), 1);
            EXPECT_TRUE(traced("through the third"));
        }
        // Releasing leaves the logger in place.
        EXPECT_TRUE(traced("after the third"));
    }
    buttongen4stack::setLogger(nullptr);
    osa_setTraceCallback(nullptr);
}

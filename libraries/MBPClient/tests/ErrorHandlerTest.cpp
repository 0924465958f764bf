// The error record and the client log: texts of outcomes, what reaches the log and at which level.
#include "LogReader.h"

#include <ErrorCodes.h>
#include <TLErrorHandler.h>

#include <gtest/gtest.h>

#include <regex>

namespace {

struct Handler : TLErrorHandler {
};

std::string narrow(const wchar_t* text) { return mbpNarrow(text); }

TEST(ErrorRecord, SuccessShowsOkWithTheLineAndLogsNothing)
{
    LogReader reader;
    Handler h;
    h.SetLogger(&reader.log);
    h.setError(0, L"", L"", 42, "/src/mbp/Source.cpp");
    EXPECT_EQ(narrow(h.GetErrorText()), "OK [:42]");
    EXPECT_EQ(h.GetErrorCode(), 0);

    // A success after a failure keeps the failure's file and takes its own line.
    h.setError(mbperr::Reentry, L"X", L"", 10, "C:\\code\\Failing.cpp");
    h.setError(5, L"", L"", 42, "/src/mbp/Other.cpp");
    EXPECT_EQ(narrow(h.GetErrorText()), "OK [Failing.cpp:42]");
    EXPECT_EQ(reader.matching("ErrorCode=").size(), 1u);
}

TEST(ErrorRecord, TableMessageFilledAndLoggedOnceAtErrorLevel)
{
    LogReader reader(300);
    Handler h;
    h.SetLogger(&reader.log);
    h.setError(mbperr::NoResponse, L"GetKey", L"10", 77, "/src/mbp/CmdClient.cpp");
    const std::string text = narrow(h.GetErrorText());
    EXPECT_EQ(text, "GetKey command failed to receive response packet within 10 seconds. [CmdClient.cpp:77]");
    const auto lines = reader.matching("ErrorCode=");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("ERROR | ErrorCode=-6528101 -> " + text), std::string::npos) << lines[0];
    EXPECT_EQ(lines[0].find('['), lines[0].rfind('[')) << "the raw line carries no second location";
}

TEST(ErrorRecord, CodesOutsideTheTable)
{
    Handler h;
    // A negated system error number: the system's message, then parameter 1.
    h.setError(-2, L" (extra)", L"", 1, "a.cpp");
    EXPECT_EQ(narrow(h.GetErrorText()), "No such file or directory (extra) [a.cpp:1]");
    // Neither in the table nor known to the system: only parameter 1.
    h.setError(-6529999, L"just this", L"", 3, "b.cpp");
    EXPECT_EQ(narrow(h.GetErrorText()), "just this [b.cpp:3]");
}

TEST(ErrorRecord, LoginRejectedNeverShowsTheCode)
{
    Handler h;
    h.setError(mbperr::LoginRejected, L"alice", L"7319", 5, "c.cpp");
    const std::string text = narrow(h.GetErrorText());
    EXPECT_EQ(text, "Login rejected. User name = alice, Password = xxxx [c.cpp:5]");
}

TEST(ErrorRecord, SaveAndRestoreBringBackTheEarlierOutcome)
{
    Handler h;
    h.setError(mbperr::NoResponse, L"Probe", L"3", 11, "first.cpp");
    h.SaveError();
    h.setError(mbperr::GracefullyClosed, L"", L"", 99, "second.cpp");
    EXPECT_EQ(h.GetErrorCode(), mbperr::GracefullyClosed);
    h.RestoreError();
    EXPECT_EQ(h.GetErrorCode(), mbperr::NoResponse);
    EXPECT_EQ(narrow(h.GetErrorText()), "Probe command failed to receive response packet within 3 seconds. [first.cpp:11]");

    Handler other;
    other.CopyError(h);
    EXPECT_EQ(narrow(other.GetErrorText()), narrow(h.GetErrorText()));
}

TEST(ClientLog, ThresholdLevelWordsAndLineForm)
{
    LogReader reader(600);
    MBPLogFile::Log(&reader.log, "/x/y/Source.cpp", 12, 700, "debug %d", 1);
    MBPLogFile::Log(&reader.log, "C:\\x\\Source.cpp", 13, 600, "info %s", "two");
    MBPLogFile::Log(&reader.log, "Source.cpp", 14, 250, "odd level");
    const auto lines = reader.lines();
    ASSERT_EQ(lines.size(), 2u) << reader.all();
    EXPECT_TRUE(std::regex_match(lines[0], std::regex(R"(\d\d:\d\d:\d\d\.\d{3} INFO  \| info two \[Source\.cpp:13\])")))
        << lines[0];
    EXPECT_TRUE(std::regex_match(lines[1], std::regex(R"(\d\d:\d\d:\d\d\.\d{3} UNKNOWN\| odd level \[Source\.cpp:14\])")))
        << lines[1];

    struct Case {
        int level;
        const char* word;
    } cases[] = {{0, "FATAL "}, {100, "ALERT "}, {200, "CRIT  "}, {300, "ERROR "}, {400, "WARN  "},
                 {500, "NOTICE"}, {600, "INFO  "}, {700, "DEBUG "}, {250, "UNKNOWN"}, {-1, "UNKNOWN"}};
    for (const Case& c : cases)
        EXPECT_STREQ(MBPLogFile::levelWord(c.level), c.word) << c.level;
}

TEST(ClientLog, ClosedLogWritesNothingAndAFailedOpenStaysClosed)
{
    MBPLogFile log;
    EXPECT_FALSE(log.IsOpen());
    EXPECT_EQ(MBPLogFile::Log(&log, "a.cpp", 1, 0, "nothing"), 0);
    EXPECT_EQ(log.Open("/nonexistent-folder/x/mbp.log", 700, true), -10);
    EXPECT_FALSE(log.IsOpen());
    EXPECT_EQ(log.Open(nullptr, 700, true), 0);
    EXPECT_TRUE(log.IsOpen());
    log.Close();
    EXPECT_FALSE(log.IsOpen());
}

TEST(ClientLog, PeerTextIsNeverAFormat)
{
    LogReader reader;
    MBPLogFile::Log(&reader.log, "a%s%n.cpp", 1, 600, "name %s", "%s%n%d");
    EXPECT_NE(reader.all().find("name %s%n%d [a%s%n.cpp:1]"), std::string::npos) << reader.all();
}

} // namespace

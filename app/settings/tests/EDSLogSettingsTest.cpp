// The client's log configuration: level names, options, the handlers it adds and Qt's messages.
#include "settings/EDSLogSettings.h"
#include "settings/LogLevelNames.h"

#include <testsupport/Process.h>
#include <testsupport/TempDir.h>

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QString>

#include <cstdlib>
#include <filesystem>

namespace {

std::string probe()
{
    return testsupport::binaryDir() + "/app/settings/logsettings_probe";
}

// What one probe process left behind: its standard output and the text of its log file.
struct ProbeRun {
    std::string out;
    std::string file;
};

// Sets or unsets both variables on every call, because a value left over from an earlier run would
// be passed on to the next probe. The probe reads the size limit only when a file level is given,
// so maxKb has no effect without fileLevel.
ProbeRun runProbe(const std::vector<std::string>& arguments, const char* fileLevel = nullptr,
                  const char* maxKb = nullptr)
{
    testsupport::TempDir dir;
    const std::string logFile = dir.path() + "/sub/folder/lumaportal.log"; // folders made by apply
    if (fileLevel)
        ::setenv("PROBE_FILE_LEVEL", fileLevel, 1);
    else
        ::unsetenv("PROBE_FILE_LEVEL");
    if (maxKb)
        ::setenv("PROBE_MAX_KB", maxKb, 1);
    else
        ::unsetenv("PROBE_MAX_KB");
    // The log path goes first because the probe takes argument 1 as its log file and removes it
    // before the rest reaches EDSLogSettings.
    std::vector<std::string> all{logFile};
    all.insert(all.end(), arguments.begin(), arguments.end());
    const auto result = testsupport::runProcess(probe(), all);
    EXPECT_EQ(result.exitCode, 0) << result.error;
    // The log has to be read here, before dir goes out of scope and takes the folder with it.
    return {result.output, testsupport::readFile(logFile)};
}

// Moves on by one character after each hit, so overlapping matches count too: "aa" is found twice
// in "aaa".
int countOf(const std::string& text, const std::string& part)
{
    int count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

} // namespace

TEST(LogLevelNames, TableIsCaseInsensitiveAndLeavesUnknownAlone)
{
    const std::vector<std::pair<QString, int>> known = {
        {"develop", 9}, {"STATUS", 9}, {"test", 8}, {"Diag", 8},     {"debug", 7},     {"INFO", 6}, {"notice", 5},
        {"Warn", 4},    {"error", 3},  {"critical", 2}, {"alert", 1}, {"emergency", 0}, {"FaTaL", 0},
    };
    for (const auto& [name, expected] : known) {
        // -99 is no level in the table, so a lookup that returned true without storing a level
        // would fail the next check.
        int level = -99;
        EXPECT_TRUE(edscommon::logLevelFromName(name, level)) << name.toStdString();
        EXPECT_EQ(level, expected) << name.toStdString();
    }
    // "warning" is not a name although "warn" is, and blanks around a name are not trimmed. A
    // failed lookup must leave the caller's 42 as it was.
    for (const QString name : {"warning", "", "verbose", " info", "info "}) {
        int level = 42;
        EXPECT_FALSE(edscommon::logLevelFromName(name, level)) << name.toStdString();
        EXPECT_EQ(level, 42);
    }

    EDSLogSettings settings({"prog"}, "/tmp/x.log");
    EXPECT_EQ(settings.levelName(), "info");
    EXPECT_TRUE(settings.setLevelName("DeBuG"));
    EXPECT_EQ(settings.levelName(), "debug");
    // A refused name keeps the last accepted level, here debug, and does not fall back to info.
    EXPECT_FALSE(settings.setLevelName("warning"));
    EXPECT_EQ(settings.levelName(), "debug");
    settings.setMaxFileSizeKB(5000);
    // The limit is given in kB and read back in bytes: 5000 becomes 5120000.
    EXPECT_EQ(settings.maxFileSize(), 5000 * 1024);
}

TEST(EDSLogSettingsOptions, ParsesTheFourLoggingOptions)
{
    // The unknown "-x" is passed over without ending the scan, and "-logfile" takes the argument
    // after it as its value. Neither "prog" nor "-x" shows up in givenArguments below.
    EDSLogSettings settings({"prog", "-syslogging", "-x", "-logfile", "/tmp/other.log", "-consolelogging"},
                            "/tmp/default.log");
    EXPECT_TRUE(settings.isSyslogLogging());
    EXPECT_TRUE(settings.isConsoleLogging());
    EXPECT_FALSE(settings.isFileLogging());
    QString path = "unchanged";
    EXPECT_FALSE(settings.getLogFile(path)); // the path changed, but file logging is off
    EXPECT_EQ(path, "unchanged");
    settings.enableFileLogging();
    EXPECT_TRUE(settings.getLogFile(path));
    EXPECT_EQ(path, "/tmp/other.log");
    // A restart of the client by itself gives them again, as they were given.
    EXPECT_EQ(settings.givenArguments(),
              QStringList({"-syslogging", "-logfile", "/tmp/other.log", "-consolelogging"}));

    // "-logfile" as the last argument ends the scan; options before it stay.
    EDSLogSettings cut({"prog", "-filelogging", "-logfile"}, "/tmp/d.log");
    EXPECT_TRUE(cut.isFileLogging());
    QString cutPath;
    EXPECT_TRUE(cut.getLogFile(cutPath));
    // No value followed "-logfile", so the default path from the constructor still holds.
    EXPECT_EQ(cutPath, "/tmp/d.log");

    // Options are matched exactly.
    EDSLogSettings none({"prog", "-FileLogging", "--syslogging"}, "/tmp/n.log");
    // Both the letter case and the single dash count, so neither argument switches anything on.
    EXPECT_FALSE(none.isLoggingEnabled());
}

TEST(EDSLogSettingsApply, PrintedNotesAndErrorText)
{
    // rfind with position 0 can match only at the very start of the output. The probe flushes its
    // own "file:" line before it calls apply, so the notes must be printed earlier than apply.
    auto run = runProbe({"-filelogging", "-logfile", "/dev/null", "-consolelogging", "-syslogging"});
    // Each note is a line of its own, so the console log that follows starts on a fresh line.
    EXPECT_EQ(run.out.rfind("The 'filelogging' command line parameter was passed.\n"
                            "The 'logfile' command line parameter was passed.\n"
                            "The 'consolelogging' command line parameter was passed.\n"
                            "The 'syslogging' command line parameter was passed.\n",
                            0),
              0u)
        << run.out;
    auto error = runProbe({"-logfile"});
    EXPECT_NE(error.out.find("ERROR: Too few arguments while defining log file name\n"), std::string::npos);
}

TEST(EDSLogSettingsApply, NoOptionsWriteNothingAnywhere)
{
    // Without options and without a file level no handler may be added, so neither the probe's
    // records nor Qt's messages reach standard output.
    auto run = runProbe({});
    EXPECT_EQ(run.out.find("[Probe::main]"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("[Qt]"), std::string::npos);
    EXPECT_TRUE(run.file.empty());
}

TEST(EDSLogSettingsApply, FileLoggingAtTheChosenLevelInTheRotatingFormat)
{
    // The probe logs one record for each level from 0 to 9. "Warn" is level 4, so records 0 to 4
    // pass and 5 to 9 are dropped.
    auto run = runProbe({}, "Warn");
    EXPECT_NE(run.out.find("level accepted: 1, level: warn"), std::string::npos);
    EXPECT_EQ(countOf(run.file, "[Probe::main] level"), 5); // 0..4
    EXPECT_EQ(run.file.find("level 5"), std::string::npos);
    // MultilineOption lets ^ and $ match at each line, so the pattern checks one whole line of the
    // log: label, time with milliseconds, then the message.
    const QRegularExpression line(R"(^Warning\t:  \d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3}\t: \[Probe::main\] level 4$)",
                                  QRegularExpression::MultilineOption);
    EXPECT_TRUE(line.match(QString::fromStdString(run.file)).hasMatch()) << run.file;

    // "debug" and above let everything through, developer messages included.
    auto all = runProbe({}, "develop");
    // "develop" is level 9, the highest the probe uses, so all ten records arrive.
    EXPECT_EQ(countOf(all.file, "[Probe::main] level"), 10);
    EXPECT_NE(all.file.find("Info\t:  "), std::string::npos);
    EXPECT_NE(all.file.find("\t: [Developer]:[Probe::main] level 9"), std::string::npos);
}

TEST(EDSLogSettingsApply, ConsoleBeforeSyslogAndQtMessagesRouted)
{
    // The two handlers are told apart by their format: the console writes "Error" and a tab,
    // syslog writes "[ERROR] [". Comparing the first hit of each shows which handler ran first.
    auto run = runProbe({"-consolelogging", "-syslogging"});
    // Console handler was added last, so it writes first.
    const auto console = run.out.find("Error\t");
    const auto syslog = run.out.find("[ERROR] [");
    ASSERT_NE(console, std::string::npos) << run.out;
    ASSERT_NE(syslog, std::string::npos);
    EXPECT_LT(console, syslog);

    // Default level info: debug messages of Qt are filtered, warnings and criticals pass.
    EXPECT_EQ(run.out.find("qt-debug"), std::string::npos);
    EXPECT_EQ(run.out.find("qt-info"), std::string::npos);
    // This message is sent with qWarning and would pass by level, so its absence shows that it is
    // dropped because of its text.
    EXPECT_EQ(run.out.find("QGLShader::link"), std::string::npos);
    // The second bracket holds file, line and function. Qt fills these in release builds only when
    // QT_MESSAGELOGCONTEXT is defined, so the probe's build must keep them.
    const QRegularExpression warning(R"(\[WARNING\] \[[0-9a-f]+\] \[Qt\] \[[^\]:]*LogSettingsProbe\.cpp:\d+, [^\]]*main[^\]]*\] qt-warning)");
    EXPECT_TRUE(warning.match(QString::fromStdString(run.out)).hasMatch()) << run.out;
    EXPECT_NE(run.out.find("[CRITICAL] ["), std::string::npos);
    EXPECT_NE(run.out.find("] [Qt] [:0, ] no context %1"), std::string::npos);

    // The level belongs to the settings as a whole: set together with file logging, it also opens
    // syslog to debug messages.
    auto debug = runProbe({"-syslogging"}, "debug");
    EXPECT_NE(debug.out.find("[DEBUG] ["), std::string::npos);
    EXPECT_NE(debug.out.find("] qt-debug 1"), std::string::npos);
    EXPECT_NE(debug.file.find("qt-debug 1"), std::string::npos);
}

TEST(EDSLogSettingsApply, SizeLimitRotatesAndZeroNeverDoes)
{
    // 1 kB limit: the probe writes well over 1 kB, so the log rotates into lumaportal_1.log.
    testsupport::TempDir dir;
    const std::string logFile = dir.file("lumaportal.log");
    ::setenv("PROBE_FILE_LEVEL", "develop", 1);
    ::setenv("PROBE_MAX_KB", "1", 1);
    // Each process adds its records to what the earlier ones left, which takes the file over the
    // limit.
    for (int i = 0; i < 4; ++i)
        ASSERT_EQ(testsupport::runProcess(probe(), {logFile}).exitCode, 0);
    EXPECT_NE(testsupport::readFile(dir.file("lumaportal_1.log")).find("Maximum file size reached (1 kB)."),
              std::string::npos);

    // No limit (0 kB): the file keeps growing.
    const std::string unlimited = dir.file("unlimited.log");
    ::unsetenv("PROBE_MAX_KB");
    for (int i = 0; i < 4; ++i)
        ASSERT_EQ(testsupport::runProcess(probe(), {unlimited}).exitCode, 0);
    EXPECT_FALSE(std::filesystem::exists(dir.file("unlimited_1.log")));
    // Level 0 is logged once per process, so four hits show that every start appended to the file
    // and none truncated it.
    EXPECT_EQ(countOf(testsupport::readFile(unlimited), "[Probe::main] level 0"), 4);
    ::unsetenv("PROBE_FILE_LEVEL");
}

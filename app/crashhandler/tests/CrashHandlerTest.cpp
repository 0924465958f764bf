#include "crashhandler/MiniDump.h"
#include "crashhandler/WindowsCrashHandler.h"

#include <testsupport/Process.h>
#include <testsupport/ScopedEnv.h>
#include <testsupport/TempDir.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <regex>
#include <thread>

namespace fs = std::filesystem;
using crashhandler::WindowsCrashHandler;

namespace {

const char* const kDevice = "{0badc0de-0000-4000-8000-000000000001}";

// One crashing run: a private data folder, program folder, user store and installer store.
class CrashRun : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_keys = new testsupport::TempDir;
        s_openssl = testsupport::findProgram("openssl");
        for (const char* name : {"publisher", "other"}) {
            testsupport::runProcess(s_openssl, {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                                                "-nodes", "-keyout", s_keys->file(std::string(name) + ".key"), "-out",
                                                s_keys->file(std::string(name) + ".pem"), "-days", "2", "-subj",
                                                std::string("/O=Velto test/CN=") + name});
        }
    }
    static void TearDownTestSuite()
    {
        delete s_keys;
        s_keys = nullptr;
    }
    void SetUp() override
    {
        if (s_openssl.empty())
            GTEST_SKIP() << "openssl missing";
        for (const char* folder : {"data", "bin", "machine/Velto", "user/Velto"})
            fs::create_directories(m_dir.file(folder));
        m_env.set("XDG_CONFIG_HOME", m_dir.file("user"));
        m_env.set("XDG_CONFIG_DIRS", m_dir.file("machine"));
        m_env.set("CRASHREPORTER_RECORD", m_dir.file("record.txt"));
        testsupport::writeFile(m_dir.file("machine/Velto/Lumaportal Installer.conf"),
                               "[General]\nPublisherCertificate=" + s_keys->file("publisher.pem") + "\n");
    }
    // Installs the stand-in reporter into the program folder, signed as asked.
    void installReporter(const std::string& signer, bool flip = false)
    {
        const std::string reporter = reporterPath();
        fs::remove(reporter); // a reporter of an earlier run may still be running from it
        fs::copy_file(testsupport::binaryDir() + "/tests/peers/crashreporter/crashreporter", reporter,
                      fs::copy_options::overwrite_existing);
        if (!signer.empty()) {
            const auto result = testsupport::runProcess(
                s_openssl, {"cms", "-sign", "-binary", "-outform", "DER", "-in", reporter, "-signer",
                            s_keys->file(signer + ".pem"), "-inkey", s_keys->file(signer + ".key"), "-out", reporter + ".p7s"});
            ASSERT_EQ(result.exitCode, 0) << result.error;
        }
        if (flip) {
            std::string bytes = testsupport::readFile(reporter);
            bytes[bytes.size() / 2] ^= 0x01;
            testsupport::writeFile(reporter, bytes);
        }
    }
    std::string reporterPath() const { return m_dir.file("bin/crashreporter"); }
    void userStatus(const std::string& status)
    {
        testsupport::writeFile(m_dir.file("user/Velto/Lumaportal Client.conf"), "[General]\nStatus=" + status + "\n");
    }
    testsupport::ProcessResult crash(const std::string& kind, const std::string& permission,
                                     std::vector<std::string> extra = {})
    {
        std::vector<std::string> arguments{kind, permission, m_dir.file("data"), m_dir.file("bin")};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        return testsupport::runProcess(testsupport::binaryDir() + "/app/crashhandler/crashhandler_crasher", arguments, "",
                                       30000);
    }
    std::vector<std::string> reports() const
    {
        std::vector<std::string> names;
        const fs::path base = m_dir.file("data/CrashReport");
        if (fs::is_directory(base)) {
            for (const auto& entry : fs::directory_iterator(base))
                names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    // Lines the reporter recorded, waiting a little for a reporter that was started.
    std::vector<std::string> recorded(bool expectOne)
    {
        for (int i = 0; expectOne && i < 300 && testsupport::readFile(m_dir.file("record.txt")).empty(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::vector<std::string> lines;
        std::istringstream text(testsupport::readFile(m_dir.file("record.txt")));
        for (std::string line; std::getline(text, line);)
            lines.push_back(line);
        return lines;
    }
    static std::string expectedJson(const std::string& id, const std::string& version, const std::string& type,
                                    const std::string& reason, const std::string& extra, const std::string& status)
    {
        std::string json = "{\"events\":[{";
        if (!version.empty())
            json += "\"app_version\": \"" + version + "\",\n";
        json += "\"device_id\": \"" + std::string(kDevice) + "\",\n\"event_type\": \"Crash Info\",\n\"insert_id\": \"Crash Info_"
            + id + "\",\n\"time\": \"" + id + "\",\"event_properties\":{\"Crash.Type\": \"" + type
            + "\",\n\"Crash.Reason\": \"" + reason + "\"";
        if (!extra.empty())
            json += ",\n\"Crash.ExtraInfo\": \"" + extra + "\"";
        if (!status.empty())
            json += ",\n\"Reg.Client.Status\": \"" + status + "\"";
        return json + "}}]}";
    }
    bool pythonAccepts(const std::string& path)
    {
        return testsupport::runProcess("/usr/bin/python3",
                                       {"-c", "import json,sys\njson.loads(open(sys.argv[1],'rb').read().decode('utf-8'))", path})
                   .exitCode
            == 0;
    }

    static testsupport::TempDir* s_keys;
    static std::string s_openssl;
    testsupport::TempDir m_dir;
    testsupport::ScopedEnv m_env;
};

testsupport::TempDir* CrashRun::s_keys = nullptr;
std::string CrashRun::s_openssl;

struct Kind {
    const char* name;
    const char* type;
    const char* reason;
    int exitWithoutPermission; // 128 + the signal
};

const Kind kKinds[] = {
    {"segv", "Unhandled Exception", "EXCEPTION_ACCESS_VIOLATION", 128 + SIGSEGV},
    {"abort", "Interrupt Signal", "SIGABRT", 128 + SIGABRT},
    {"terminate", "Unexpected Terminate", "Terminate", 128 + SIGABRT},
    {"throw", "Unexpected Terminate", "Terminate", 128 + SIGABRT},
    {"purecall", "Unexpected Terminate", "Purecall_Handler", 128 + SIGABRT},
};

} // namespace

TEST_F(CrashRun, EachKindWithPermissionLeavesOneReportAndStartsTheReporter)
{
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        fs::remove_all(m_dir.file("data/CrashReport"));
        fs::remove(m_dir.file("record.txt"));
        installReporter("publisher");
        userStatus("Sharing");
        const auto result = crash(kind.name, "true");
        EXPECT_EQ(result.exitCode, -1) << "default action: killed by the signal\n" << result.output;
        const auto names = reports();
        ASSERT_EQ(names.size(), 1u) << result.output;
        ASSERT_TRUE(std::regex_match(names[0], std::regex("crash_info_[1-9][0-9]{12}"))) << names[0];
        const std::string id = names[0].substr(11);
        const std::string file = m_dir.file("data/CrashReport/" + names[0] + "/crash_info.json");
        EXPECT_EQ(fs::directory_iterator(m_dir.file("data/CrashReport/" + names[0]))->path().filename(), "crash_info.json");
        EXPECT_EQ(testsupport::readFile(file), expectedJson(id, "04.32.00.0013", kind.type, kind.reason, "", "Sharing"));
        EXPECT_TRUE(pythonAccepts(file));
        const auto lines = recorded(true);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0], "2\t" + m_dir.file("data") + "\t" + names[0]);
        EXPECT_NE(result.output.find("[crashhandler] shouldSendTrackEvent() flag: 1"), std::string::npos) << result.output;
        EXPECT_NE(result.output.find("[crashhandler] executeCrashReporter"), std::string::npos);
    }
}

TEST_F(CrashRun, WithoutExactlyTrueOnlyLogs)
{
    installReporter("publisher");
    for (const Kind& kind : kKinds) {
        for (const char* permission : {"True", "1", "-"}) {
            SCOPED_TRACE(std::string(kind.name) + " " + permission);
            const auto result = crash(kind.name, permission);
            EXPECT_EQ(result.exitCode, kind.exitWithoutPermission) << result.output;
            EXPECT_NE(result.output.find("[crashhandler] shouldSendTrackEvent() flag: 0 -> will not send track event!"),
                      std::string::npos) << result.output;
            EXPECT_NE(result.output.find(std::string("[crashhandler] Type: ") + kind.type), std::string::npos);
            EXPECT_NE(result.output.find(std::string("[crashhandler] Reason: ") + kind.reason), std::string::npos);
        }
    }
    EXPECT_TRUE(reports().empty());
    EXPECT_TRUE(recorded(false).empty());
}

// The log says what ended the process by std::terminate: the exception no one caught, or none.
TEST_F(CrashRun, TerminateTellsTheExceptionNoOneCaught)
{
    installReporter("publisher");
    const struct {
        const char* kind;
        const char* told;
    } cases[] = {
        {"throw", "[crashhandler] std::terminate: an exception no one caught, St13runtime_error: the picture's buffer went"},
        {"terminate", "[crashhandler] std::terminate: no exception in flight"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const auto result = crash(c.kind, "false");
        EXPECT_EQ(result.exitCode, 128 + SIGABRT) << result.output;
        EXPECT_NE(result.output.find(c.told), std::string::npos) << result.output;
    }
}

TEST_F(CrashRun, OtherEntryPointsAndEscaping)
{
    installReporter("publisher");
    // Invalid parameter: the details become Crash.ExtraInfo, with forward slashes.
    auto result = crash("invalid", "true", {"--version", "4.0 \"beta\"\\x"});
    auto names = reports();
    ASSERT_EQ(names.size(), 1u) << result.output;
    std::string file = m_dir.file("data/CrashReport/" + names[0] + "/crash_info.json");
    EXPECT_EQ(testsupport::readFile(file),
              expectedJson(names[0].substr(11), "4.0 \\\"beta\\\"/x", "Invalid Parameter", "Invalid_parameter_detected",
                           "Invalid parameter detected in function: [memcpy_s] File: [C:/crt/memcpy_s.c] Line: [42] "
                           "Expression: [dst != nullptr]",
                           ""));
    EXPECT_TRUE(pythonAccepts(file));

    fs::remove_all(m_dir.file("data/CrashReport"));
    result = crash("unexpected", "true", {"--version", ""});
    names = reports();
    ASSERT_EQ(names.size(), 1u) << result.output;
    file = m_dir.file("data/CrashReport/" + names[0] + "/crash_info.json");
    EXPECT_EQ(testsupport::readFile(file), expectedJson(names[0].substr(11), "", "Unexpected Terminate", "Unexpected", "", ""));

    result = crash("invalid", "false");
    EXPECT_NE(result.output.find("[crashhandler] ExtraInfo: Invalid parameter detected in function: [memcpy_s]"),
              std::string::npos) << result.output;

    for (const char* kind : {"stack", "threadstack"}) {
        SCOPED_TRACE(kind);
        fs::remove_all(m_dir.file("data/CrashReport"));
        result = crash(kind, "true");
        names = reports();
        ASSERT_EQ(names.size(), 1u) << result.output;
        EXPECT_NE(testsupport::readFile(m_dir.file("data/CrashReport/" + names[0] + "/crash_info.json"))
                      .find("\"Crash.Reason\": \"EXCEPTION_STACK_OVERFLOW\""),
                  std::string::npos);
    }
}

// The crash's line is written in the crashing context: it is there while another thread holds the
// logging's lock, which the copy that writes the rest waits for until it is ended.
TEST_F(CrashRun, ACrashLeavesItsLineWhileAnotherThreadHoldsTheLoggingLock)
{
    for (const char* permission : {"-", "true"}) {
        SCOPED_TRACE(permission);
        installReporter("publisher");
        const auto result = crash("held", permission);
        EXPECT_EQ(result.exitCode, -1) << result.output;
        EXPECT_NE(result.output.find("Info\t"), std::string::npos);
        EXPECT_NE(result.output.find("\t[crashhandler] SetUnhandledExceptionFilter callback is invoked!\n"),
                  std::string::npos)
            << result.output;
    }
}

// Every other signal that ends the process by default leaves one line and still ends it; one that was
// ignored before the handler came stays ignored, and a write to a closed pipe ends nothing.
TEST_F(CrashRun, EverySignalThatEndsTheProcessLeavesItsLine)
{
    struct Case {
        const char* kind;
        const char* signal; // null: no line, the program goes on
    };
    const Case cases[] = {
        {"term", "SIGTERM \\(15\\)"}, {"hup", "SIGHUP \\(1\\)"},   {"usr1", "SIGUSR1 \\(10\\)"},
        {"xcpu", "SIGXCPU \\(24\\)"}, {"quit", "SIGQUIT \\(3\\)"}, {"ignored-term", nullptr},
        {"pipe", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const auto result = crash(c.kind, "true");
        EXPECT_EQ(result.exitCode, c.signal ? -1 : 0) << result.output;
        if (c.signal) {
            // The console handler's layout: level, UTC time, message.
            const std::regex line(std::string("(^|\n)Error\t[A-Z][a-z]{2} [0-9]{4}-[0-9]{2}-[0-9]{2} [0-9:]{8}\\.[0-9]{3}\t"
                                              "\\[crashhandler\\] The process ends on signal ")
                                  + c.signal + "\n$");
            EXPECT_TRUE(std::regex_search(result.output, line)) << result.output;
        } else {
            EXPECT_EQ(result.output.find("ends on signal"), std::string::npos) << result.output;
        }
    }
    EXPECT_TRUE(reports().empty()) << "no crash report for a signal that only ends the process";
}

TEST_F(CrashRun, SecondCrashOnTheSameThreadWritesNothing)
{
    installReporter("publisher");
    const auto result = crash("twice", "true");
    EXPECT_EQ(result.exitCode, -1) << result.output;
    EXPECT_EQ(reports().size(), 1u) << result.output;
    EXPECT_NE(result.output.find("[crashhandler] Invoke previous TopLevelExceptionFilter"), std::string::npos);
    EXPECT_EQ(recorded(true).size(), 1u);
}

TEST_F(CrashRun, OnlyThePublishersIntactReporterStarts)
{
    struct Case {
        const char* signer;
        bool flip;
        bool starts;
    };
    const Case cases[] = {{"publisher", false, true}, {"publisher", true, false}, {"other", false, false}, {"", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.signer) + (c.flip ? " flipped" : ""));
        fs::remove(m_dir.file("record.txt"));
        fs::remove(reporterPath() + ".p7s");
        installReporter(c.signer, c.flip);
        const auto result = crash("segv", "true");
        EXPECT_EQ(recorded(c.starts).size(), c.starts ? 1u : 0u) << result.output;
        EXPECT_EQ(fs::exists(reporterPath()), c.starts);
        if (!c.starts) {
            EXPECT_NE(result.output.find("[crashhandler] The digital signature of crashreporter.exe is invalid."),
                      std::string::npos) << result.output;
            EXPECT_NE(result.output.find("[crashhandler] Delete crashreporter.exe successfully."), std::string::npos);
        }
    }
    // No reporter at all: the report stays for the next start.
    fs::remove(reporterPath());
    const auto result = crash("segv", "true");
    EXPECT_NE(result.output.find("[crashhandler] Can't find file: \"" + reporterPath() + "\""), std::string::npos)
        << result.output;
    EXPECT_EQ(reports().size(), 5u);
}

TEST_F(CrashRun, UnsentReportsGoOutNewestLast)
{
    installReporter("publisher");
    auto result = crash("unsent", "true");
    EXPECT_NE(result.output.find("[crashhandler] CrashReport folder doesn't exist: "), std::string::npos) << result.output;
    fs::create_directories(m_dir.file("data/CrashReport/crash_info_1765000000000"));
    fs::create_directories(m_dir.file("data/CrashReport/crash_info_1765000000123"));
    testsupport::writeFile(m_dir.file("data/CrashReport/zz_not_a_folder"), "x");
    result = crash("unsent", "true");
    EXPECT_EQ(result.exitCode, 0) << result.output;
    const auto lines = recorded(true);
    ASSERT_EQ(lines.size(), 1u) << result.output;
    EXPECT_EQ(lines[0], "2\t" + m_dir.file("data") + "\tcrash_info_1765000000123");
    fs::remove(m_dir.file("record.txt"));
    result = crash("unsent", "false");
    EXPECT_EQ(result.output.find("handleUnsentData"), std::string::npos);
    EXPECT_TRUE(recorded(false).empty());
}

TEST_F(CrashRun, MiniDumpAloneAndBeforeTheHandler)
{
    fs::create_directories(m_dir.file("dumps"));
    auto result = crash("segv", "-", {"--minidump", m_dir.file("dumps"), "--no-handler"});
    EXPECT_EQ(result.exitCode, -1);
    std::vector<fs::path> dumps;
    for (const auto& entry : fs::directory_iterator(m_dir.file("dumps")))
        dumps.push_back(entry.path());
    ASSERT_EQ(dumps.size(), 1u) << result.output;
    EXPECT_TRUE(std::regex_match(dumps[0].filename().string(),
                                 std::regex("crashhandler_crasher-[0-3][0-9]\\.[01][0-9]\\.[0-9]{2}-[0-2][0-9]\\.[0-5][0-9]\\.[0-5][0-9]\\.dmp")))
        << dumps[0];
    const std::string dump = testsupport::readFile(dumps[0].string());
    for (const char* part : {"Signal: 11", "Exception code: 0xC0000005", "Fault address: 0x0000000000000000", "rip 0x",
                             "Backtrace:", "crashhandler_crasher", "Maps:"})
        EXPECT_NE(dump.find(part), std::string::npos) << part;
    EXPECT_NE(result.output.find("[MiniDump] Created minidump at " + dumps[0].string()), std::string::npos) << result.output;

    // Installed before the crash handler, the writer is the previous filter it calls.
    fs::remove(dumps[0]);
    installReporter("publisher");
    result = crash("segv", "true", {"--minidump", m_dir.file("dumps")});
    EXPECT_EQ(reports().size(), 1u);
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir.file("dumps")), fs::directory_iterator()), 1);
    // A missing folder is not created.
    result = crash("segv", "-", {"--minidump", m_dir.file("absent"), "--no-handler"});
    EXPECT_NE(result.output.find("[MiniDump] Could not open minidump output file"), std::string::npos) << result.output;
}

TEST(CrashHandlerTables, ReasonsNamesAndCodes)
{
    EXPECT_EQ(WindowsCrashHandler::exceptionReason(0xC0000005u), "EXCEPTION_ACCESS_VIOLATION");
    EXPECT_EQ(WindowsCrashHandler::exceptionReason(0xE06D7363u), "EXCEPTION_C++_EH_Exception");
    EXPECT_EQ(WindowsCrashHandler::exceptionReason(0xC0000409u), "EXCEPTION_CODE_0xC0000409");
    EXPECT_EQ(WindowsCrashHandler::exceptionReason(1), "EXCEPTION_CODE_0x00000001");
    EXPECT_STREQ(WindowsCrashHandler::crashTypeName(3), "Invalid Parameter");
    EXPECT_STREQ(WindowsCrashHandler::crashTypeName(5), "Unknown");
    EXPECT_STREQ(WindowsCrashHandler::signalName(SIGABRT), "SIGABRT");
    EXPECT_EQ(WindowsCrashHandler::signalName(SIGUSR1), nullptr);

    struct Case {
        int signal;
        int code;
        std::uint32_t expected;
    };
    const Case cases[] = {
        {SIGFPE, FPE_INTDIV, 0xC0000094u}, {SIGFPE, FPE_INTOVF, 0xC0000095u}, {SIGFPE, FPE_FLTDIV, 0xC000008Eu},
        {SIGILL, ILL_ILLOPC, 0xC000001Du}, {SIGILL, ILL_PRVOPC, 0xC0000096u}, {SIGBUS, BUS_ADRERR, 0xC0000006u},
        {SIGBUS, BUS_ADRALN, 0x80000002u}, {SIGTRAP, TRAP_BRKPT, 0x80000003u}, {SIGTRAP, TRAP_TRACE, 0x80000004u},
        {SIGSEGV, SEGV_MAPERR, 0xC0000005u},
    };
    for (const Case& c : cases) {
        siginfo_t info{};
        info.si_code = c.code;
        EXPECT_EQ(crashhandler::exceptionCodeOf(c.signal, &info, nullptr), c.expected) << c.signal << " " << c.code;
    }

    std::string json;
    WindowsCrashHandler::appendJsonText(json, std::string("a\\b\"c\n\x01") + "\xc3\xa9");
    EXPECT_EQ(json, "a/b\\\"c\\u000a\\u0001\xc3\xa9");
}

TEST(CrashHandlerTables, DumpFileNames)
{
    testsupport::ScopedEnv env;
    env.set("XDG_DATA_HOME", "/data/home");
    MiniDump::setAppName("app.exe");
    EXPECT_TRUE(std::regex_match(MiniDump::dumpFilePath(), std::regex("/data/home/app/app\\.exe-[0-9.]{8}-[0-9.]{8}\\.dmp")))
        << MiniDump::dumpFilePath();
    MiniDump::setAppName("appXexe");
    EXPECT_EQ(MiniDump::dumpFilePath().rfind("/data/home/appXexe/appXexe-", 0), 0u) << MiniDump::dumpFilePath();
    MiniDump::setAppName("");
    EXPECT_EQ(MiniDump::executableName(), "crashhandler_tests");
}

#include <testsupport/Process.h>
#include <testsupport/TempDir.h>

#include <gtest/gtest.h>

#include <map>

#include <sys/stat.h>

namespace {

struct Parsed {
    int exitCode = -1;
    std::map<std::string, std::string> fields;
    std::string output, error;
};

// The probe runs with its own configuration folders, so the installer store is the test's.
Parsed parse(const std::vector<std::string>& arguments, const std::string& machineConfig = "")
{
    testsupport::TempDir home;
    std::vector<std::string> command = {"env", "HOME=" + home.path(), "XDG_CONFIG_HOME=" + home.file("config"),
                                        "XDG_CONFIG_DIRS=" + (machineConfig.empty() ? home.file("etc") : machineConfig),
                                        "QT_QPA_PLATFORM=offscreen", testsupport::binaryDir() + "/app/startup/shell_probe"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    const auto result = testsupport::runProcess("/usr/bin/env", std::vector<std::string>(command.begin() + 1, command.end()));
    Parsed parsed;
    parsed.exitCode = result.exitCode;
    parsed.output = result.output;
    parsed.error = result.error;
    size_t start = 0;
    while (start < result.output.size()) {
        const size_t end = result.output.find('\n', start);
        const std::string line = result.output.substr(start, end - start);
        const size_t equals = line.find('=');
        if (equals != std::string::npos && line.rfind("message: ", 0) != 0)
            parsed.fields[line.substr(0, equals)] = line.substr(equals + 1);
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return parsed;
}

std::string sha3(const std::string& text)
{
    const auto result = testsupport::runProcess(
        "/usr/bin/python3", {"-c", "import hashlib,sys; print(hashlib.sha3_512(sys.argv[1].encode()).hexdigest())", text});
    return result.output.substr(0, 128);
}

} // namespace

TEST(StartupCommandLine, MalformedLinesEndWithTheirTextAndANonZeroCode)
{
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"-bandwidthtestfilename"}, "ERROR: Too few arguments while specifying bandwidth test filename.\n"},
        {{"-batterythreshold"}, "ERROR: Too few arguments while specifying the battery threshold.\n"},
        {{"-gstreamersource"}, "ERROR: Too few arguments while defining gstreamer source.\n"},
        {{"-capturingenginetype"}, "ERROR: Too few arguments while specifying the capturing engine.\n"},
        {{"-capturingenginetype", "EDS"}, "ERROR: Unknown capturing engine specified.\n"},
        {{"-loglevel"}, "ERROR: Too few arguments while defining log level.\n"},
        {{"-loglevel", "verbose"}, "ERROR: \"verbose\" is not a known log level.\n"},
        {{"-logmaxsize"}, "ERROR: Too few arguments while defining log max size.\n"},
        {{"-restport"}, "ERROR: Too few arguments while defining REST port.\n"},
        {{"-p"}, "ERROR: Too few arguments while specifying the command to enable restserver.\n"},
        {{"-username"}, "ERROR: Too few arguments while defining the username.\n"},
    };
    for (const auto& [arguments, text] : cases) {
        Parsed parsed = parse(arguments);
        EXPECT_EQ(parsed.exitCode, 2) << arguments.front();
        EXPECT_EQ(parsed.error, text);
        EXPECT_TRUE(parsed.fields.empty());
    }
}

TEST(StartupCommandLine, ValuesAndInvalidSwitches)
{
    for (const char* port : {"70000", "word", "-1"}) {
        Parsed parsed = parse({"-restport", port});
        EXPECT_EQ(parsed.exitCode, 0);
        EXPECT_EQ(parsed.fields["restPort"], "0") << port;
        EXPECT_NE(parsed.output.find("message: REST port 0 was passed."), std::string::npos);
    }
    Parsed parsed = parse({"-m", "-autoshow", "-logfile", "/x/y.log", "-batterythreshold", "many", "-logmaxsize",
                           "-1", "-capturingenginetype", "tolvi_basic", "-hidden", "-test", "-consolelogging",
                           "-filelogging", "-syslogging", "-minimized", "-show", "-bogus", "-logfile"});
    EXPECT_EQ(parsed.exitCode, 0);
    EXPECT_EQ(parsed.fields["autoShow"], "0");
    EXPECT_EQ(parsed.fields["fakeRestServer"], "1");
    EXPECT_EQ(parsed.fields["testMode"], "1");
    EXPECT_EQ(parsed.fields["batteryThreshold"], "0");
    EXPECT_EQ(parsed.fields["logMaxSizeKB"], "0");
    EXPECT_EQ(parsed.fields["capturingEngineType"], "2");
    EXPECT_EQ(parsed.fields["hidden"], "1");
    // The other readers' options (log settings, command parser) are valid: only the unknown one is told.
    EXPECT_EQ(parsed.error, "ERROR: Invalid switch \"-bogus\"\n");
    // A restart of the client by itself keeps its own options as given ("-m" took "-autoshow" as
    // its value): not the unknown ones, not "-hidden", not those of the other readers.
    EXPECT_EQ(parsed.fields["restartArguments"],
              "-m -autoshow -batterythreshold many -logmaxsize -1 -capturingenginetype tolvi_basic -test");
    EXPECT_NE(parsed.output.find("message: The 'bandwidthtest' command line parameter was passed."), std::string::npos);

    parsed = parse({"-username", "base64:" + std::string("SsO8cmdlbg==")});
    EXPECT_EQ(parsed.fields["userName"], "Jürgen");
    parsed = parse({"-username", "plain:base64:"});
    EXPECT_EQ(parsed.fields["userName"], "plain:base64:");
}

TEST(StartupCommandLine, AccessCodeAgainstTheInstallerStore)
{
    testsupport::TempDir etc;
    const std::string salt = "abcdefghij0123456.!";
    const std::string accepted = sha3("open sesame") + sha3(salt);
    ASSERT_EQ(accepted.size(), 256u);
    ::mkdir(etc.file("Velto").c_str(), 0755);
    testsupport::writeFile(etc.file("Velto/Lumaportal Installer.conf"),
                           "[General]\nRestAccessSalt=" + salt + "\nRestAccessCode1=" + std::string(256, '0') +
                               "\nRestAccessCode2=" + accepted + "\n");

    Parsed parsed = parse({"-p", "open sesame"}, etc.path());
    EXPECT_EQ(parsed.exitCode, 0);
    EXPECT_EQ(parsed.fields["restServerEnabled"], "1");
    EXPECT_EQ(parsed.fields["testMode"], "1");
    EXPECT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.fields["restartArguments"], "-p ***"); // kept for a restart (the probe masks it)

    parsed = parse({"-p", "open sesamE"}, etc.path());
    EXPECT_EQ(parsed.fields["restServerEnabled"], "0");
    EXPECT_EQ(parsed.fields["testMode"], "1");
    EXPECT_EQ(parsed.error, "ERROR: Passed argument is incorrect.\n");
    EXPECT_EQ(parsed.output.find("sesam"), std::string::npos);

    parsed = parse({"-p", "open sesame"}); // no salt configured: nothing is accepted
    EXPECT_EQ(parsed.fields["restServerEnabled"], "0");
}

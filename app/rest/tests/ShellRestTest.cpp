// The REST API in the real lumaportal program, inside a network namespace the test makes: it
// listens on 127.0.0.1 only (another address of the namespace is refused), "-m" gives the fake
// handler, the placeholder passcode entry is reachable over REST, and POST exit ends the client. A bash script drives it with curl; the passcode never reaches a log.
#include <testsupport/Process.h>
#include <testsupport/TempDir.h>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

const char* const kScript = R"SH(
set -u
client=$1 work=$2
ip link set lo up
# A second address inside the namespace only; nothing leaves it.
ip addr add 10.77.0.1/32 dev lo
mkdir -p "$work/run" "$work/tmp" "$work/config" "$work/etc/Velto" && chmod 700 "$work/run"
sha3() { printf '%s' "$1" | openssl dgst -sha3-512 -r | cut -d' ' -f1; }
code=accepted-code-1 salt=salt-0123456789
printf '[General]\nRestAccessSalt=%s\nRestAccessCode1=%s%s\n' "$salt" "$(sha3 "$code")" "$(sha3 "$salt")" \
  >"$work/etc/Velto/Lumaportal Installer.conf"
export HOME="$work" XDG_RUNTIME_DIR="$work/run" TMPDIR="$work/tmp" XDG_CONFIG_HOME="$work/config" \
  XDG_CONFIG_DIRS="$work/etc" XDG_DATA_HOME="$work/data" QT_QPA_PLATFORM=offscreen
rest=http://127.0.0.1:4003/v1.0
wait_rest() { for _ in $(seq 600); do curl -s --max-time 2 "$rest/clientState" >/dev/null && return 0; sleep 0.1; done; return 1; }
wait_exit() { for _ in $(seq 600); do kill -0 "$1" 2>/dev/null || return 0; sleep 0.1; done; kill -9 "$1"; return 1; }

# The fake handler.
"$client" -p "$code" -m x -enablelogging -consolelogging >"$work/fake.log" 2>&1 &
pid=$!
wait_rest && echo "fake state: $(curl -s "$rest/clientState" | tr -d '\n\t')"
echo "fake property: $(curl -s "$rest/uiObject/a/b")"
echo "listening: $(ss -ltnH | awk '{print $4}' | tr '\n' ' ')"
ip -brief address show lo | grep -q 10.77.0.1 && echo "second address present"
curl -s --max-time 2 "http://10.77.0.1:4003/v1.0/clientState" >/dev/null; echo "other address: curl $?"
curl -s -X POST "$rest/exit" >/dev/null
"$client" -X >/dev/null 2>&1
wait_exit $pid; echo "fake exit: $?"

# The real handler with the placeholder window.
"$client" -p "$code" -enablelogging -debuglogging -consolelogging >"$work/real.log" 2>&1 &
pid=$!
wait_rest && echo "real state: $(curl -s "$rest/clientState" | tr -d '\n\t')"
echo "passcode view: $(curl -s "$rest/uiObject/passcodeView/visible")"
echo "unknown object: $(curl -s "$rest/uiObject?objectName=nothing")"
echo "action: $(curl -s -X POST "$rest/uiAction/passcodeView/submitPasscode?str0=97531")"
echo "version: $(curl -s "$rest/about/client/version")"
for _ in $(seq 600); do grep -q 'replyForAuthenticationPasscode' "$work/real.log" && break; sleep 0.1; done
echo "exit: $(curl -s -X POST "$rest/exit")"
wait_exit $pid; wait $pid; echo "real exit: $?"
grep -c 'UIController::replyForAuthenticationPasscode' "$work/real.log" | sed 's/^/reply lines: /'
grep -c '97531' "$work/real.log" | sed 's/^/passcode in log: /'
)SH";

} // namespace

TEST(ShellRest, LoopbackOnlyFakeHandlerAndPasscodeEntry)
{
    for (const char* tool : {"unshare", "ip", "curl", "ss", "openssl"})
        if (testsupport::findProgram(tool).empty())
            GTEST_SKIP() << tool << " is not installed";
    testsupport::TempDir work;
    std::vector<std::string> arguments = {"--net"};
    if (::getuid() != 0)
        arguments.push_back("--map-root-user");
    std::vector<std::string> probe = arguments;
    probe.insert(probe.end(), {"--", "ip", "link", "set", "lo", "up"});
    if (testsupport::runProcess("unshare", probe, std::string(), 60000).exitCode != 0)
        GTEST_SKIP() << "no network namespace can be made here";
    const std::string client = testsupport::binaryDir() + "/app/lumaportal";
    for (const std::string& a : {std::string("--"), std::string("bash"), std::string("-c"), std::string(kScript),
                                 std::string("demo"), client, work.path()})
        arguments.push_back(a);
    const auto result = testsupport::runProcess("unshare", arguments, std::string(), 300000);
    const std::string& out = result.output;
    SCOPED_TRACE(out + result.error);
    EXPECT_NE(out.find("fake state: {\"clientState\" : \"ready to share\"}"), std::string::npos);
    EXPECT_NE(out.find("fake property: Button"), std::string::npos);
    EXPECT_NE(out.find("listening: 127.0.0.1:4003 \n"), std::string::npos);
    EXPECT_NE(out.find("second address present"), std::string::npos);
    EXPECT_NE(out.find("other address: curl 7"), std::string::npos); // connection refused
    EXPECT_NE(out.find("fake exit: 0"), std::string::npos);
    EXPECT_NE(out.find("real state: {\"clientState\" : \"inactive\"}"), std::string::npos);
    EXPECT_NE(out.find("passcode view: {\"visible\":false}"), std::string::npos);
    EXPECT_NE(out.find("unknown object: {\"Error\":\"NOT FOUND OBJECT\"}"), std::string::npos);
    EXPECT_NE(out.find("action: {}"), std::string::npos);
    EXPECT_NE(out.find("version: \"04.32.00.0013\""), std::string::npos);
    EXPECT_NE(out.find("exit: {}"), std::string::npos);
    EXPECT_NE(out.find("real exit: 0"), std::string::npos);
    EXPECT_NE(out.find("reply lines: 1"), std::string::npos);
    EXPECT_NE(out.find("passcode in log: 0"), std::string::npos);
}

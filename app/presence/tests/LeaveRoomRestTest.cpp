// The leave-room auto test end to end: lumaportal connected to the Base Unit test peer, driven
// over its local REST API with curl and scan-replay, inside a network namespace the test makes
// (lumaportal starts discovery; nothing leaves the namespace).
#include <testsupport/Process.h>
#include <testsupport/TempDir.h>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// Prints one marker per step for the test to look for. There is no set -e, so a failed step just
// leaves its marker out and the script goes on; only a missing peer or REST service ends it early.
// HOME and the XDG paths point into the work directory, which keeps the client away from the
// user's own settings. waitfor 20 means up to 100 tries, 0.2 s apart. The recording is replayed in
// two parts, because the walk out should only come once calibration is complete. The EXIT trap
// ends both background processes on every way out.
const char* const kScript = R"SH(
set -u
client=$1 peer=$2 replay=$3 scans=$4 ca=$5 work=$6
ip link set lo up
mkdir -p "$work/run" "$work/tmp" "$work/config" "$work/etc/Velto" "$work/data" && chmod 700 "$work/run"
sha3() { printf '%s' "$1" | openssl dgst -sha3-512 -r | cut -d' ' -f1; }
code=leave-room-code salt=salt-9876543210
printf '[General]\nRestAccessSalt=%s\nRestAccessCode1=%s%s\nBaseUnitCACertificate=%s\n' \
  "$salt" "$(sha3 "$code")" "$(sha3 "$salt")" "$ca" >"$work/etc/Velto/Lumaportal Installer.conf"
export HOME="$work" XDG_RUNTIME_DIR="$work/run" TMPDIR="$work/tmp" XDG_CONFIG_HOME="$work/config" \
  XDG_CONFIG_DIRS="$work/etc" XDG_DATA_HOME="$work/data" QT_QPA_PLATFORM=offscreen
rest=http://127.0.0.1:4003/v1.0
log="$work/client.log"
waitfor() { # seconds command...: polls every 0.2 s
  local n=$(( $1 * 5 )); shift
  for _ in $(seq "$n"); do "$@" && return 0; sleep 0.2; done; return 1
}
in_log() { grep -qF -- "$1" "$log"; }
state_is() { curl -s --max-time 2 "$rest/clientState" | grep -q "\"$1\""; }
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done; wait' EXIT

"$peer" --address 127.0.0.1 --port 6542 >"$work/peer.log" 2>&1 &
pids+=($!)
waitfor 20 grep -q '^PORT 6542' "$work/peer.log" || { echo "no peer"; exit 1; }
"$client" -p "$code" -enablelogging -debuglogging -consolelogging >"$log" 2>&1 &
client_pid=$!; pids+=($client_pid)
waitfor 30 curl -s --max-time 2 -o /dev/null "$rest/clientState" || { echo "no REST"; exit 1; }
echo "before connect: $(curl -s "$rest/leaveRoom/startAutoTest" | tr -d ' \n\t')"
curl -s -X PUT --max-time 5 "$rest/connect?name=127.0.0.1&method=LAN" >/dev/null
waitfor 60 state_is "ready to share" && echo "connected"
first=$("$replay" --print --batches 0:1 "$scans")
echo "early update: $(curl -s -X POST --data-binary "$first" "$rest/leaveRoom/updateNetwork" | tr -d ' \n\t')"
echo "start: $(curl -s "$rest/leaveRoom/startAutoTest" | tr -d ' \n\t')"
"$replay" --rest "$rest" --interval 200 --batches 0:20 "$scans" | tail -n 1
waitfor 60 in_log "[WiFiSonicHandoffImpl::Calibrated] ap = 02A0C1A1B2C3, progress = 100" && echo "calibrated"
"$replay" --rest "$rest" --interval 200 --batches 20: "$scans" | tail -n 1
waitfor 60 in_log "UserPositionMonitor::onMotionStateChanged::ExitMotionDetected" && echo "exit detected"
echo "after exit: $(curl -s -X POST --data-binary "$first" "$rest/leaveRoom/updateNetwork" | tr -d ' \n\t')"
echo "stop: $(curl -s "$rest/leaveRoom/stopAutoTest" | tr -d ' \n\t')"
curl -s -X POST "$rest/exit" >/dev/null
waitfor 20 eval '! kill -0 $client_pid 2>/dev/null' && echo "client exited"
grep -c 'UserPositionMonitor::updateNetworkInAutoTest\] UserPositionMonitor not start yet' "$log" | sed 's/^/refusals: /'
grep -c 'UserPositionMonitor::onMotionStateChanged::ExitMotionDetected' "$log" | sed 's/^/exits: /'
)SH";

} // namespace

// Runs the whole scenario as one child process and then judges it by its output alone. A machine
// that lacks the tools or the rights skips the test instead of failing it.
TEST(LeaveRoomRest, AutoTestDetectsTheWalkOut)
{
    for (const char* tool : {"unshare", "ip", "curl", "openssl"})
        if (testsupport::findProgram(tool).empty())
            GTEST_SKIP() << tool << " is not installed";
    // A new network namespace has its own ports and a loopback that is down, so the script's fixed
    // ports cannot clash with the host's, and it must bring lo up first.
    std::vector<std::string> arguments = {"--net"};
    // An ordinary user may make a network namespace only inside a user namespace; this option
    // makes one and maps the user to root there, which ip link needs.
    if (::getuid() != 0)
        arguments.push_back("--map-root-user");
    // Tries the same options on a harmless command, since unshare may be installed and still be
    // refused, for example in a container.
    std::vector<std::string> probe = arguments;
    probe.insert(probe.end(), {"--", "ip", "link", "set", "lo", "up"});
    if (testsupport::runProcess("unshare", probe, std::string(), 10000).exitCode != 0)
        GTEST_SKIP() << "no network namespace can be made here";
    testsupport::TempDir work;
    const std::string bin = testsupport::binaryDir();
    const std::string src = testsupport::sourceDir();
    // bash -c takes the first text after the script as $0, so "leaveroom" is only a name and the
    // client's path becomes $1. The rest must keep the order in which the script reads them.
    for (const std::string& a :
         {std::string("--"), std::string("bash"), std::string("-c"), std::string(kScript), std::string("leaveroom"),
          bin + "/app/lumaportal", bin + "/tests/peers/baseunit/baseunit_peer", bin + "/tools/scan-replay/scan-replay",
          src + "/tools/scan-replay/samples/leave-room.jsonl", src + "/tests/pki/ca.pem", work.path()})
        arguments.push_back(a);
    const auto result = testsupport::runProcess("unshare", arguments, std::string(), 240000);
    const std::string& out = result.output;
    // Attaches the script's output to each failed expectation below, which shows how far it got.
    SCOPED_TRACE(out + result.error);
    // Not connected: the monitor does not monitor, so the core refuses the test.
    EXPECT_NE(out.find("before connect: {\"message\":\"LeaveRoomisn'texisted\",\"result\":-1}"), std::string::npos);
    EXPECT_NE(out.find("connected\n"), std::string::npos);
    // The script strips blanks and line ends from the answers, so the texts here have none.
    EXPECT_NE(out.find("early update: {\"message\":\"LeaveRoomhasn'tstartedyet\",\"result\":-1}"), std::string::npos);
    EXPECT_NE(out.find("start: {\"result\":0}"), std::string::npos);
    // Batches count from 0, so 19 is the last of the first twenty, and tail keeps only that line.
    EXPECT_NE(out.find("batch 19: ok"), std::string::npos);
    EXPECT_NE(out.find("calibrated\n"), std::string::npos);
    EXPECT_NE(out.find("exit detected\n"), std::string::npos);
    // Detection ended, scans stopped: further updates are refused.
    EXPECT_NE(out.find("after exit: {\"message\":\"LeaveRoomhasn'tstartedyet\",\"result\":-1}"), std::string::npos);
    EXPECT_NE(out.find("stop: {\"result\":0}"), std::string::npos);
    EXPECT_NE(out.find("client exited"), std::string::npos);
    // Two updates are refused, but only the early one, sent before the auto test runs, draws the
    // monitor's own warning; the one after the exit is turned down without it.
    EXPECT_NE(out.find("refusals: 1\n"), std::string::npos);
    EXPECT_NE(out.find("exits: 1\n"), std::string::npos);
}

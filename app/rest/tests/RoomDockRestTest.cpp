// The room dock in the real lumaportal program on the default platform (no bus driver), inside a
// network namespace the test makes: the test Base Unit signs the client's request and reports a
// camera, and the local REST API answers the camera state from the room-dock session.
#include <testsupport/Process.h>
#include <testsupport/TempDir.h>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

const char* const kScript = R"SH(
set -u
client=$1 peer=$2 ca=$3 work=$4
ip link set lo up
mkdir -p "$work/run" "$work/tmp" "$work/config" "$work/etc/Velto" "$work/data" && chmod 700 "$work/run"
sha3() { printf '%s' "$1" | openssl dgst -sha3-512 -r | cut -d' ' -f1; }
code=room-dock-code salt=salt-5555555555
printf '[General]\nRestAccessSalt=%s\nRestAccessCode1=%s%s\nBaseUnitCACertificate=%s\n' \
  "$salt" "$(sha3 "$code")" "$(sha3 "$salt")" "$ca" >"$work/etc/Velto/Lumaportal Installer.conf"
export HOME="$work" XDG_RUNTIME_DIR="$work/run" TMPDIR="$work/tmp" XDG_CONFIG_HOME="$work/config" \
  XDG_CONFIG_DIRS="$work/etc" XDG_DATA_HOME="$work/data" QT_QPA_PLATFORM=offscreen
rest=http://127.0.0.1:4003/v1.0
log="$work/client.log"
waitfor() { local n=$(( $1 * 5 )); shift; for _ in $(seq "$n"); do "$@" && return 0; sleep 0.2; done; return 1; }
in_log() { grep -qF -- "$1" "$log"; }
state_is() { curl -s --max-time 2 "$rest/clientState" | grep -q "\"$1\""; }
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done; wait' EXIT

"$peer" --address 127.0.0.1 --port 6542 --room-dock-sign >"$work/peer.log" 2>&1 &
pids+=($!)
waitfor 20 grep -q '^PORT 6542' "$work/peer.log" || { echo "no peer"; exit 1; }
"$client" -p "$code" -enablelogging -debuglogging -consolelogging >"$log" 2>&1 &
client_pid=$!; pids+=($client_pid)
waitfor 30 curl -s --max-time 2 -o /dev/null "$rest/clientState" || { echo "no REST"; exit 1; }
echo "camera before: $(curl -s "$rest/peripheralInfo/cameraState" | tr -d ' \n\t')"
curl -s -X PUT --max-time 5 "$rest/connect?name=127.0.0.1&method=LAN" >/dev/null
waitfor 60 state_is "ready to share" && echo "connected"
waitfor 60 in_log "[RoomDockSessionImpl::startSession] roomdock session started" && echo "session started"
echo "camera: $(curl -s "$rest/peripheralInfo/cameraState" | tr -d ' \n\t')"
echo "speaker: $(curl -s "$rest/peripheralInfo/speakerState" | tr -d ' \n\t')"
in_log "[WindowsSessionDevices] No room-dock bus driver on Linux" && echo "no bus reported"
in_log "[WindowsSessionDevices] No active device interfaces found" && echo "bus driver reported failed"
in_log "[RoomDockSessionImpl::createCsrRequest] request generated" && echo "request generated"
curl -s -X POST "$rest/exit" >/dev/null
waitfor 30 eval '! kill -0 $client_pid 2>/dev/null' && echo "client exited"
grep -c 'BEGIN PRIVATE KEY' "$log" | sed 's/^/keys in log: /'
)SH";

} // namespace

// The script does the work inside the namespace and prints one line per milestone; the checks here
// only search that output.
TEST(RoomDockRest, SignedSessionAnswersTheCameraState)
{
    // A missing tool skips the test instead of failing it.
    for (const char* tool : {"unshare", "ip", "curl", "openssl"})
        if (testsupport::findProgram(tool).empty())
            GTEST_SKIP() << tool << " is not installed";
    std::vector<std::string> arguments = {"--net"};
    // Without root, a new network namespace needs a user namespace too; mapping the user to root
    // there allows "ip link set lo up".
    if (::getuid() != 0)
        arguments.push_back("--map-root-user");
    // Tries the script's own first step in a throwaway namespace, so a host that forbids it gives
    // a skip and not a puzzling failure later.
    std::vector<std::string> probe = arguments;
    probe.insert(probe.end(), {"--", "ip", "link", "set", "lo", "up"});
    if (testsupport::runProcess("unshare", probe, std::string(), 10000).exitCode != 0)
        GTEST_SKIP() << "no network namespace can be made here";
    testsupport::TempDir work;
    const std::string bin = testsupport::binaryDir();
    // "--" ends the options of unshare. The word after the script becomes $0, so the four paths
    // that follow land in $1 to $4 in the order the script reads them.
    for (const std::string& a :
         {std::string("--"), std::string("bash"), std::string("-c"), std::string(kScript), std::string("roomdock"),
          bin + "/app/lumaportal", bin + "/tests/peers/baseunit/baseunit_peer",
          testsupport::sourceDir() + "/tests/pki/ca.pem", work.path()})
        arguments.push_back(a);
    const auto result = testsupport::runProcess("unshare", arguments, std::string(), 240000);
    const std::string& out = result.output;
    // Shows the whole output with any failed check, which tells at which milestone the script
    // stopped.
    SCOPED_TRACE(out + result.error);
    // Asked before the connect request, so the later "true" is known to come from the session.
    EXPECT_NE(out.find("camera before: false"), std::string::npos);
    EXPECT_NE(out.find("connected"), std::string::npos);
    EXPECT_NE(out.find("session started"), std::string::npos);
    EXPECT_NE(out.find("camera: true"), std::string::npos);
    EXPECT_NE(out.find("speaker: true"), std::string::npos);
    EXPECT_NE(out.find("no bus reported"), std::string::npos);
    // The one line that must be absent.
    EXPECT_EQ(out.find("bus driver reported failed"), std::string::npos);
    EXPECT_NE(out.find("request generated"), std::string::npos);
    EXPECT_NE(out.find("client exited"), std::string::npos);
    // grep -c prints 0 when nothing matches, so this line appears on success as well.
    EXPECT_NE(out.find("keys in log: 0"), std::string::npos);
}

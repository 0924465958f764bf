// lumaportal on a Linux machine whose Wi-Fi is NetworkManager's: the stand-ins of NetworkManager
// and wpa_supplicant (private bus, inside a network namespace the test makes, with the Base Unit
// test peer) announce a Base Unit whose beacon carries the Base Unit element, and then play scans
// in which the room's access point fades. The beacon finder lists the Base Unit over the REST
// API's list, and, once connected, leave-room detection runs on the stand-in's scans.
#include <testsupport/Process.h>
#include <testsupport/TempDir.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QTextStream>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

const char* const kScript = R"SH(
set -u
client=$1 peer=$2 standins=$3 commands=$4 ca=$5 work=$6
ip link set lo up
mkdir -p "$work/run" "$work/tmp" "$work/config" "$work/etc/Velto" "$work/data" && chmod 700 "$work/run"
sha3() { printf '%s' "$1" | openssl dgst -sha3-512 -r | cut -d' ' -f1; }
code=wifi-e2e-code salt=salt-0123456789
printf '[General]\nRestAccessSalt=%s\nRestAccessCode1=%s%s\nBaseUnitCACertificate=%s\n' \
  "$salt" "$(sha3 "$code")" "$(sha3 "$salt")" "$ca" >"$work/etc/Velto/Lumaportal Installer.conf"
export HOME="$work" XDG_RUNTIME_DIR="$work/run" TMPDIR="$work/tmp" XDG_CONFIG_HOME="$work/config" \
  XDG_CONFIG_DIRS="$work/etc" XDG_DATA_HOME="$work/data" QT_QPA_PLATFORM=offscreen
unset LUMAPORTAL_WLAN_SCENARIO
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

coproc STANDINS { /usr/bin/python3 "$standins" 2>"$work/standins.err"; }
pids+=($STANDINS_PID)
read -r -t 20 first <&"${STANDINS[0]}" || { echo "no stand-ins"; exit 1; }
export DBUS_SYSTEM_BUS_ADDRESS=${first#ADDRESS }
play() { # a file of stand-in commands, each answered before the next
  while IFS= read -r command; do
    echo "$command" >&"${STANDINS[1]}"
    answer=DATA
    while [ "${answer#DATA}" != "$answer" ]; do read -r -t 20 answer <&"${STANDINS[0]}" || answer=none; done
    case "$answer" in OK*) ;; *) echo "stand-ins refused: $answer"; return 1;; esac
  done <"$1"
}
play "$commands.setup" || exit 1
echo "stand-ins ready"

"$peer" --address 127.0.0.1 --port 6542 >"$work/peer.log" 2>&1 &
pids+=($!)
waitfor 20 grep -q '^PORT 6542' "$work/peer.log" || { echo "no peer"; exit 1; }
"$client" -p "$code" -enablelogging -debuglogging -consolelogging >"$log" 2>&1 &
client_pid=$!; pids+=($client_pid)
waitfor 30 curl -s --max-time 2 -o /dev/null "$rest/clientState" || { echo "no REST"; tail -n 30 "$log"; exit 1; }
grep -F '[make_wlanservice]' "$log" | sed 's/.*\[make_wlanservice\]/choice:/'
listed() { curl -s --max-time 5 "$rest/devices" >"$work/devices.json" && grep -q '"Room Alpha"' "$work/devices.json"; }
waitfor 30 listed && echo "devices: $(tr -d ' \n\t' <"$work/devices.json")"
curl -s -X PUT --max-time 5 "$rest/connect?name=127.0.0.1&method=LAN" >/dev/null
waitfor 60 state_is "ready to share" && echo "connected"
# From now on every scan is the next of the leave-room sample: the room's radio steady, then fading.
play "$commands.walk" && echo "walking out"
waitfor 60 in_log "[WiFiSonicHandoffImpl::Calibrated] ap = 02A0C1A1B2C3" && echo "calibrated" ||
  grep -aE 'UserPositionMonitor|WiFiSonicHandoff|NetworkManagerWlanService|WlanManager' "$log" | head -n 40
waitfor 60 in_log "UserPositionMonitor::onMotionStateChanged::ExitMotionDetected" && echo "exit detected"
curl -s -X POST "$rest/exit" >/dev/null
waitfor 20 eval '! kill -0 $client_pid 2>/dev/null' && echo "client exited"
grep -c 'RequestScan' "$work/standins.err" >/dev/null
grep -c 'UserPositionMonitor::onScanFailed' "$log" | sed 's/^/scan failures: /'
)SH";

// Splits twelve bare hex digits into pairs, so "02A0C1A1B2C3" becomes "02:a0:c1:a1:b2:c3". The
// length is not checked: shorter input gives empty pairs between the colons, not an error.
QString colonBssid(const QString& bssid)
{
    QStringList parts;
    for (int i = 0; i < 12; i += 2)
        parts << bssid.mid(i, 2).toLower();
    return parts.join(':');
}

// Every radio gets the same frequency, so between two scans of one access point only the signal
// tells the walk. Without ies the radio carries an empty string there.
QJsonObject radio(const QString& bssid, const QString& ssid, int signal, const QString& ies = QString())
{
    return {{"bssid", bssid}, {"ssid", ssid}, {"signal", signal}, {"freq", 2437}, {"ies", ies}};
}

// The stand-ins' script: one device, the Base Unit's beacon, and then the scans of the leave-room
// sample (one scan per batch of the sample).
std::string writeCommands(const testsupport::TempDir& work)
{
    // The generator writes its JSON to the path it is given, inside the test's temporary folder,
    // so the read below depends on this run having succeeded.
    const auto made = testsupport::runProcess(
        "/usr/bin/python3", {testsupport::sourceDir() + "/app/wlan/tests/make_scenario.py", work.file("wifi.json")});
    if (made.exitCode != 0)
        return "make_scenario.py: " + made.error;
    QFile scenario(QString::fromStdString(work.file("wifi.json")));
    if (!scenario.open(QIODevice::ReadOnly))
        return "no scenario";
    // Takes the first radio of the first interface. Qt's JSON access yields empty values for
    // missing keys instead of failing, so a scenario with another layout would show up only later,
    // as a Base Unit absent from the device list.
    const QJsonObject alpha =
        QJsonDocument::fromJson(scenario.readAll()).object()["interfaces"].toArray()[0].toObject()["bss"].toArray()[0].toObject();
    // The signal is fixed here at -41 and the scenario's own value is not used; the address, name
    // and elements are the scenario's.
    const QJsonObject beacon = radio(alpha["bssid"].toString(), alpha["ssid"].toString(), -41, alpha["ies"].toString());

    QFile sample(QString::fromStdString(testsupport::sourceDir() + "/tools/scan-replay/samples/leave-room.jsonl"));
    if (!sample.open(QIODevice::ReadOnly | QIODevice::Text))
        return "no leave-room sample";
    // Keyed by systime, and QMap iterates in key order, so the scans come out in time order
    // however the sample's lines are sorted. Lines with systimes 10, 20, 10 give two scans, the
    // first with two radios and the second with one.
    QMap<qint64, QJsonArray> batches;
    QTextStream lines(&sample);
    while (!lines.atEnd()) {
        const QString line = lines.readLine().trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QJsonObject r = QJsonDocument::fromJson(line.toUtf8()).object();
        batches[qint64(r["systime"].toDouble())].append(
            radio(colonBssid(r["bssid"].toString()), r["ssid"].toString(), r["rssi"].toInt()));
    }
    // The Base Unit's beacon is heard until the client connects; the walk's scans are the sample's
    // alone, so that the room's access point is the one calibrated on.
    QJsonArray frames;
    // Each batch is appended as one nested array, so one element of frames is one whole scan.
    for (const QJsonArray& batch : batches)
        frames.append(batch);
    // A copy: adding the beacon here leaves frames untouched, so the walk starts with the same
    // radios but without the Base Unit. The sample must hold at least one batch.
    QJsonArray first = frames.first().toArray();
    first.append(beacon);
    // The device comes first because the two commands after it refer to it by name.
    const QList<QJsonObject> setup = {
        {{"cmd", "device"}, {"name", "wlan0"}, {"mac", "02:00:00:00:00:01"}},
        {{"cmd", "bss"}, {"device", "wlan0"}, {"list", first}},
        {{"cmd", "scan"}, {"device", "wlan0"}, {"delay_ms", 200}},
    };
    const QList<QJsonObject> walk = {{{"cmd", "frames"}, {"device", "wlan0"}, {"frames", frames}}};
    // The script is given the path of commands.jsonl and appends .setup or .walk itself, so both
    // names must keep that stem.
    for (const auto& [name, commands] : {std::make_pair("commands.jsonl.setup", setup), std::make_pair("commands.jsonl.walk", walk)}) {
        QFile out(QString::fromStdString(work.file(name)));
        if (!out.open(QIODevice::WriteOnly))
            return "commands not written";
        // Compact JSON keeps each command on one line. The script's play function reads line by
        // line and waits for an answer to each, so indented output would be sent as broken pieces.
        for (const QJsonObject& c : commands)
            out.write(QJsonDocument(c).toJson(QJsonDocument::Compact) + '\n');
    }
    // Empty means success; the other returns carry a text for the caller's assertion to print.
    return std::string();
}

TEST(WlanEndToEnd, BeaconFinderAndLeaveRoomOnNetworkManagersScans)
{
    // A machine without these tools skips the test instead of failing it.
    for (const char* tool : {"unshare", "ip", "curl", "openssl", "dbus-daemon"})
        if (testsupport::findProgram(tool).empty())
            GTEST_SKIP() << tool << " is not installed";
    std::vector<std::string> arguments = {"--net"};
    // An ordinary user may not make a network namespace directly; mapping to root in a new user
    // namespace permits it, and lets ip bring up the loopback.
    if (::getuid() != 0)
        arguments.push_back("--map-root-user");
    // Tries the same unshare options with the script's first privileged step. A new namespace
    // starts with its loopback down, so a kernel or container that forbids this is found here and
    // leads to a skip.
    std::vector<std::string> probe = arguments;
    probe.insert(probe.end(), {"--", "ip", "link", "set", "lo", "up"});
    if (testsupport::runProcess("unshare", probe, std::string(), 10000).exitCode != 0)
        GTEST_SKIP() << "no network namespace can be made here";
    testsupport::TempDir work;
    const std::string written = writeCommands(work);
    ASSERT_TRUE(written.empty()) << written;
    const std::string bin = testsupport::binaryDir();
    const std::string src = testsupport::sourceDir();
    for (const std::string& a :
         {std::string("--"), std::string("bash"), std::string("-c"), std::string(kScript), std::string("wifi-e2e"),
          bin + "/app/lumaportal", bin + "/tests/peers/baseunit/baseunit_peer",
          src + "/tests/peers/wifistandins/wifi_standins.py", work.file("commands.jsonl"), src + "/tests/pki/ca.pem",
          work.path()})
        arguments.push_back(a);
    // The limit is in milliseconds, 270 seconds for the whole run. The exit code is not looked at,
    // since the script carries on after a failed later wait and the missing line tells which step
    // it was.
    const auto result = testsupport::runProcess("unshare", arguments, std::string(), 270000);
    const std::string& out = result.output;
    SCOPED_TRACE(out + result.error + testsupport::readFile(work.file("standins.err")));
    EXPECT_NE(out.find("stand-ins ready\n"), std::string::npos);
    EXPECT_NE(out.find("choice: NetworkManager Wi-Fi service: 1 Wi-Fi device(s)"), std::string::npos);
    // The Base Unit of the beacon, by its element: room name, serial number, radio address.
    const size_t devices = out.find("devices: ");
    // Fatal, because substr below would throw if the position were npos.
    ASSERT_NE(devices, std::string::npos);
    const std::string list = out.substr(devices, out.find('\n', devices) - devices);
    // The script strips all blanks from the JSON before printing it, so the room "Room Alpha" has
    // to be looked for as RoomAlpha.
    EXPECT_NE(list.find("\"meetingRoomName\":\"RoomAlpha\""), std::string::npos) << list;
    EXPECT_NE(list.find("\"serialNumber\":\"1863000101\""), std::string::npos) << list;
    EXPECT_NE(list.find("\"bssid\":\"024C500000A1\""), std::string::npos) << list;
    EXPECT_NE(out.find("connected\n"), std::string::npos);
    EXPECT_NE(out.find("walking out\n"), std::string::npos);
    // Printed only if the log names 02A0C1A1B2C3 as the access point calibrated on; otherwise the
    // script prints related log lines in its place.
    EXPECT_NE(out.find("calibrated\n"), std::string::npos);
    EXPECT_NE(out.find("exit detected\n"), std::string::npos);
    EXPECT_NE(out.find("client exited"), std::string::npos);
    // grep -c prints 0 when nothing matches, so this line appears even in a run without failures.
    EXPECT_NE(out.find("scan failures: 0\n"), std::string::npos);
}

} // namespace

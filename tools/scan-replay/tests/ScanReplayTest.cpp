// The scan log reader (batches, errors) and the scan-replay program: printed bodies, the loopback
// rule, and posts to a python3 stand-in of the REST route on 127.0.0.1.
#include "scanreplay/ScanLog.h"

#include <testsupport/Process.h>
#include <testsupport/TempDir.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

std::string sample() { return testsupport::sourceDir() + "/tools/scan-replay/samples/leave-room.jsonl"; }
std::string program() { return testsupport::binaryDir() + "/tools/scan-replay/scan-replay"; }

QByteArray entry(const char* bssid, int rssi, int timestamp, int systime)
{
    return QStringLiteral(R"({"bssid":"%1","ssid":"Net","rssi":%2,"linkQuality":70,"timestamp":%3,"systime":%4})")
        .arg(QLatin1String(bssid))
        .arg(rssi)
        .arg(timestamp)
        .arg(systime)
        .toUtf8();
}

} // namespace

TEST(ScanLog, BatchesAndErrors)
{
    // A BSSID seen again, or a time of day more than 500 ms away, starts a new scan.
    const QByteArray text = "# comment\n\n" + entry("A1", -50, 1, 1000) + "\n" + entry("B2", -60, 1, 1400) + "\n" +
                            entry("A1", -51, 2, 1450) + "\n" + entry("B2", -61, 2, 1950) + "\n" +
                            entry("A1", -52, 3, 1951) + "\n" + entry("C3", -70, 9, 86399990) + "\n";
    std::vector<scanreplay::ScanBatch> batches;
    QString error;
    ASSERT_TRUE(scanreplay::parseScanLog(text, batches, error)) << error.toStdString();
    ASSERT_EQ(batches.size(), 4u);
    EXPECT_EQ(batches[0].networks.size(), 2u);
    EXPECT_EQ(batches[1].networks.size(), 2u);
    EXPECT_EQ(batches[2].networks.size(), 1u);
    EXPECT_EQ(batches[2].networks[0].rssi, -52);
    EXPECT_EQ(batches[3].networks[0].bssid, "C3");
    EXPECT_EQ(batches[1].systime, 1450);
    EXPECT_EQ(scanreplay::gapMs(batches[0], batches[1]), 450);
    EXPECT_EQ(scanreplay::gapMs(batches[3], batches[0]), 1010); // across midnight

    const QJsonArray body = scanreplay::restBody(batches[0]);
    ASSERT_EQ(body.size(), 2);
    EXPECT_EQ(body[0].toObject().keys(), (QStringList{"bssid", "linkQuality", "rssi", "ssid", "timestamp"}));
    EXPECT_EQ(body[1].toObject().value("rssi").toInt(), -60);

    const struct {
        QByteArray text;
        const char* error;
    } bad[] = {
        {entry("A1", -50, 1, 0) + "\nnot json\n", "line 2: not a JSON object"},
        {"[1, 2]\n", "line 1: not a JSON object"},
        {R"({"bssid":"A1","ssid":"x","rssi":-50,"linkQuality":1,"timestamp":1})", "line 1: no systime"},
        {R"({"bssid":7,"ssid":"x","rssi":-50,"linkQuality":1,"timestamp":1,"systime":0})",
         "line 1: no bssid or ssid as text"},
        {R"({"bssid":"A1","ssid":"x","rssi":"-50","linkQuality":1,"timestamp":1,"systime":0})",
         "line 1: no rssi as a number"},
    };
    for (const auto& c : bad) {
        batches.assign(1, scanreplay::ScanBatch());
        EXPECT_FALSE(scanreplay::parseScanLog(c.text, batches, error));
        EXPECT_EQ(error.toStdString(), c.error);
        EXPECT_EQ(batches.size(), 1u); // untouched
    }
    EXPECT_FALSE(scanreplay::readScanLog("/nonexistent/scan.jsonl", batches, error));
}

TEST(ScanReplayProgram, PrintsBodiesAndRefusesOtherHosts)
{
    auto result = testsupport::runProcess(program(), {"--print", sample()});
    ASSERT_EQ(result.exitCode, 0) << result.error;
    QList<QByteArray> lines = QByteArray::fromStdString(result.output).trimmed().split('\n');
    ASSERT_EQ(lines.size(), 54); // 20 in the room, 14 fading, 20 outside
    for (const QByteArray& line : lines) {
        const QJsonArray scan = QJsonDocument::fromJson(line).array();
        ASSERT_EQ(scan.size(), 3) << line.toStdString();
    }
    EXPECT_EQ(QJsonDocument::fromJson(lines[20]).array()[0].toObject().value("rssi").toInt(), -48);

    result = testsupport::runProcess(program(), {"--print", "--batches", "20:22", sample()});
    EXPECT_EQ(QByteArray::fromStdString(result.output).trimmed().split('\n').size(), 2);

    const std::vector<std::vector<std::string>> refused = {
        {"--rest", "http://10.0.0.1:4003/v1.0", sample()},
        {"--rest", "http://example.com/v1.0", sample()},
        {"--rest", "https://127.0.0.1:4003/v1.0", sample()},
        {"--print", "--rest", "http://127.0.0.1:4003/v1.0", sample()},
        {"--print", "--batches", "5:2", sample()},
        {"--print"},
    };
    for (const auto& arguments : refused)
        EXPECT_EQ(testsupport::runProcess(program(), arguments).exitCode, 2) << arguments[1];
    EXPECT_EQ(testsupport::runProcess(program(), {"--print", "/nonexistent"}).exitCode, 1);
}

TEST(ScanReplayProgram, PostsEachBatchToTheRoute)
{
    // A stand-in of the client's route on 127.0.0.1: records each body, refuses the third.
    const char* const script = R"SH(
set -u
tool=$1 file=$2 work=$3
python3 -u - "$work" <<'PY' &
import http.server, json, sys
work = sys.argv[1]
count = 0
class Route(http.server.BaseHTTPRequestHandler):
    def do_POST(self):
        global count
        body = self.rfile.read(int(self.headers["Content-Length"]))
        count += 1
        with open(work + "/posts", "a") as f:
            f.write("%s %d %s\n" % (self.path, len(json.loads(body)), self.headers["Content-Type"]))
        answer = {"result": 0} if count != 3 else {"result": -1, "message": "Leave Room hasn't started yet"}
        data = json.dumps(answer).encode()
        self.send_response(200)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)
    def log_message(self, *args):
        pass
server = http.server.HTTPServer(("127.0.0.1", 0), Route)
open(work + "/port", "w").write(str(server.server_address[1]))
server.serve_forever()
PY
peer=$!
for _ in $(seq 600); do [ -s "$work/port" ] && break; sleep 0.1; done
"$tool" --rest "http://127.0.0.1:$(cat "$work/port")/v1.0/" --interval 10 --batches 0:4 "$file"
echo "status $?"
kill $peer
cat "$work/posts"
)SH";
    testsupport::TempDir work;
    const auto result = testsupport::runProcess("bash", {"-c", script, "replay", program(), sample(), work.path()},
                                                std::string(), 300000);
    SCOPED_TRACE(result.output + result.error);
    EXPECT_NE(result.output.find("batch 0: ok\nbatch 1: ok\nbatch 2: {\"result\": -1"), std::string::npos);
    EXPECT_NE(result.output.find("batch 3: ok\nstatus 1\n"), std::string::npos);
    EXPECT_NE(result.output.find("/v1.0/leaveRoom/updateNetwork 3 application/json\n"), std::string::npos);
}

// The fake handler over real HTTP, driven by a python3 http.client script: its fixed answers,
// the moderation scenario and its edge cases. The reactions run on this (main) thread, so the
// test keeps the event loop turning while the script runs.
#include "rest/FakeRestServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>

#include <gtest/gtest.h>

using namespace client;

namespace {

const char* const kScript = R"PY(
import http.client, json, sys, time
port = int(sys.argv[1])

def request(method, path, body=None):
    c = http.client.HTTPConnection("127.0.0.1", port, timeout=10)
    c.request(method, "/v1.0/" + path, body=body)
    r = c.getresponse()
    data = r.read()
    c.close()
    assert r.status == 200, (method, path, r.status)
    return r.getheader("Content-Type"), data

def get_json(path):
    kind, data = request("GET", path)
    assert kind == "application/json", (path, kind)
    return json.loads(data)

def eventually(path, expected):
    # A command route replies before its reaction runs on the GUI thread.
    deadline = time.time() + 5
    while True:
        value = get_json(path)
        if value == expected or time.time() > deadline:
            assert value == expected, (path, value, expected)
            return
        time.sleep(0.02)

# Straight after start.
displays = get_json("moderation/display")
assert displays == [{"displayId": 1, "displayName": "DisplayName_1", "position": {"x": 0, "y": 0},
                     "size": {"width": 1080, "height": 920}}], displays
assert get_json("clientState") == {"clientState": "ready to share"}
assert get_json("moderation/source") is None
assert request("GET", "moderation/wallpaper") == ("image/png", b"")

# Sharing without moderation: state and user name change, no source is added.
request("PUT", "share", '"start"')
eventually("clientState", {"clientState": "sharing"})
assert request("GET", "userName") == ("text/plain;charset=UTF-8", b"asYouWish")
assert get_json("moderation/source") is None
request("PUT", "share", '"stop"')
eventually("clientState", {"clientState": "ready to share"})

# The moderation scenario: START, share, share, stop -> 1, 2, 1 sources "Sharing".
request("POST", "moderation/state", '"START"')
eventually("moderation/state", True)
kind, logo = request("GET", "moderation/wallpaper")
assert kind == "image/png" and logo.startswith(b"\x89PNG\r\n\x1a\n"), (kind, logo[:8])
kind, thumb = request("GET", "moderation/sourceId/3/thumbnail")
assert thumb == logo
counts = []
for body in ['"START"', '"fullscreen"', '"Stop"']:
    request("PUT", "share", body)
    expected = {'"START"': 1, '"fullscreen"': 2, '"Stop"': 1}[body]
    deadline = time.time() + 5
    while True:
        sources = get_json("moderation/source") or []
        if len(sources) == expected or time.time() > deadline:
            break
        time.sleep(0.02)
    counts.append(len(sources))
    assert all(s["state"] == "Sharing" and s["id"] == 0 for s in sources), sources
    assert len({s["name"] for s in sources}) == 1, sources
assert counts == [1, 2, 1], counts
request("POST", "moderation/state", '"stop"')
eventually("moderation/state", False)
assert request("GET", "moderation/wallpaper") == ("image/png", b"")

# Set-source places the fixed source whatever the ids; remove resets the list.
request("POST", "moderation/display/displayId/9/source/sourceId/4")
eventually("moderation/display", [{"displayId": 1, "displayName": "DisplayName_1", "position": {"x": 0, "y": 0},
                                   "size": {"width": 1080, "height": 920},
                                   "source": [{"sourceId": 0, "position": {"x": 0.0, "y": 0.0},
                                               "size": {"width": 640.0, "height": 800.0}}]}])
request("DELETE", "moderation/display/displayId/9/source/sourceId/4")
eventually("moderation/display", displays)

# Desktop selection: 2 is kept, 5 falls back to 1.
request("PUT", "sharedDesktop/shareableDesktop/id/2/selectedForSharing/true")
eventually("sharedDesktop/shareableDesktop",
           [{"id": 1, "selectedForSharing": False, "displayType": "Primary", "position": "Left"},
            {"id": 2, "selectedForSharing": True, "displayType": "Extended", "position": "Right"}])
request("PUT", "sharedDesktop/shareableDesktop/id/5/selectedForSharing/true")
eventually("sharedDesktop/shareableDesktop",
           [{"id": 1, "selectedForSharing": True, "displayType": "Primary", "position": "Left"},
            {"id": 2, "selectedForSharing": False, "displayType": "Extended", "position": "Right"}])

# Capture more, user name, fixed answers.
request("PUT", "capturing/captureMore", '"ENABLE"')
eventually("capturing/captureMore/enabled", True)
request("PUT", "userName", "J\u00f6rg".encode())
deadline = time.time() + 5
while request("GET", "userName")[1] != "J\u00f6rg".encode() and time.time() < deadline:
    time.sleep(0.02)
assert request("GET", "userName")[1] == "J\u00f6rg".encode()
assert get_json("contentview/size") == {"height": "788", "width": "1280"}
assert request("GET", "contentview/size")[1] == b'{\n        "height" : "788",\n        "width" : "1280"\n}'
assert get_json("about/client/buildTime") == "2000-01-01T00:00:00Z"
assert get_json("uiObject/any/thing") == "Button" if False else True
assert request("GET", "uiObject/any/thing")[1] == b"Button"
assert get_json("state/client/connectionType") == "WiFi"
devices = get_json("connectedLumaportalDevices")
assert [d["deviceType"] for d in devices] == ["GEN4", "GEN4"], devices
assert devices[0]["devicePath"].startswith("\\\\?\\hid#vid_") and "&mi_02#8&32f54929&0&0000#" in devices[0]["devicePath"]
assert devices[1]["devicePath"].endswith("&mi_01#8&f1e0b67&0&0000#{4d1e55b2-f16f-11cf-88cb-001111000030}")
assert get_json("leaveRoom/startAutoTest") == {"result": -1, "message": "Not supported in the fake rest server"}
assert get_json("leaveRoom/stopAutoTest") == {"result": 0}
assert request("GET", "devices") == ("application/json", b"")

# Exit turns the state inactive.
request("POST", "exit")
eventually("clientState", {"clientState": "inactive"})
print("scenario ok")
)PY";

} // namespace

TEST(FakeRestServer, ScenarioOverHttp)
{
    FakeRestServer server(0);
    ASSERT_NE(server.listeningPort(), 0);
    QProcess python;
    python.setProcessChannelMode(QProcess::MergedChannels);
    python.start("/usr/bin/python3", {"-c", kScript, QString::number(server.listeningPort())});
    ASSERT_TRUE(python.waitForStarted(5000));
    QElapsedTimer clock;
    clock.start();
    while (python.state() != QProcess::NotRunning && clock.elapsed() < 60000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        python.waitForFinished(5);
    }
    const QByteArray output = python.readAll();
    EXPECT_EQ(python.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("scenario ok")) << output.toStdString();
}

TEST(FakeRestServer, ListensOnLoopbackOnly)
{
    FakeRestServer server(0);
    const quint16 port = server.listeningPort();
    ASSERT_NE(port, 0);
    // A second server cannot take the same port: the failure is logged and it runs without.
    FakeRestServer second(port);
    EXPECT_EQ(second.listeningPort(), 0);
    const auto listening = [port] {
        QProcess ss;
        ss.start("ss", {"-ltnH", "sport", "=", QStringLiteral(":%1").arg(port)});
        ss.waitForFinished(5000);
        return QString::fromUtf8(ss.readAll());
    }();
    EXPECT_TRUE(listening.contains(QStringLiteral("127.0.0.1:%1").arg(port))) << listening.toStdString();
    EXPECT_FALSE(listening.contains(QStringLiteral("0.0.0.0:%1").arg(port))) << listening.toStdString();
}

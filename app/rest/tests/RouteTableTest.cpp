// Every route of the v1.0 table over real HTTP against a gmock handler: which operation or
// signal a request reaches, with which arguments, and the exact reply bytes and content type.
#include "HttpReply.h"
#include "MockHandler.h"

#include "rest/RestApiV1_0.h"

#include <rest/RestServer.h>
#include <rest/RestServerFactory.h>
#include <testsupport/Process.h>

#include <QJsonObject>

#include <gtest/gtest.h>

#include <mutex>
#include <tuple>

using namespace client;
using ::testing::_;
using ::testing::NiceMock;
using ::testing::Return;

namespace {

// Expected on every JSON reply, also on the "{}" of the actions. Headers are compared whole, so an
// added charset would fail the row.
const char* const kJson = "application/json";

// Runs the real route table on a local server and records what each request reaches. SetUp() gives
// the mock's operations recording defaults, connects a recording slot to the signals and then
// starts the server. A test sends a request with httpRequest() and reads the record with
// takeTrace(). Operations and signals share one trace, so a comparison checks their order and
// their number too.
class Routes : public ::testing::Test {
protected:
    using Bytes = RestApiHandler::Bytes;

    // shareStartRefusal() and shareCommandRefusal() get no default here. They answer with gmock's
    // empty string, which lets the share routes go on, and leave no note in the trace unless a
    // test programs them.
    void SetUp() override
    {
        // Builds the default action for an operation that returns text. The inner lambda outlives
        // this function, so it captures name and value by copy; name may stay a pointer because
        // the callers pass literals.
        auto text = [this](const char* name, std::string value) {
            return [this, name, value] {
                note(name);
                return value;
            };
        };
        // Answers true rather than gmock's own false, so a "true" in the reply must have come from
        // the handler.
        auto yes = [this](const char* name) {
            return [this, name] {
                note(name);
                return true;
            };
        };
        ON_CALL(handler, getButtonErrorStatus()).WillByDefault(text("getButtonErrorStatus", "no_error"));
        // The format goes into the note, which lets the row check the argument. The three letters
        // are no real picture: the route has to pass them on untouched.
        ON_CALL(handler, getContentViewData(_)).WillByDefault([this](const std::string& format) {
            note("getContentViewData(" + format + ")");
            return Bytes{'J', 'P', 'G'};
        });
        ON_CALL(handler, isContentViewPossible()).WillByDefault(yes("isContentViewPossible"));
        ON_CALL(handler, isContentViewActive()).WillByDefault(yes("isContentViewActive"));
        ON_CALL(handler, getContentViewSize()).WillByDefault(text("getContentViewSize", "{ \"w\" : 1 }"));
        ON_CALL(handler, getCameraState()).WillByDefault(yes("getCameraState"));
        ON_CALL(handler, getSpeakerState()).WillByDefault(yes("getSpeakerState"));
        ON_CALL(handler, getMicrophoneState()).WillByDefault(yes("getMicrophoneState"));
        ON_CALL(handler, isModerationPossible()).WillByDefault(yes("isModerationPossible"));
        // Reads the member at the time of the request, so a test can fill the list after SetUp().
        // Left empty, it is expected to render as "null" and not "[]".
        ON_CALL(handler, getModerationSources()).WillByDefault([this] {
            note("getModerationSources");
            return sources;
        });
        ON_CALL(handler, getModerationDisplays()).WillByDefault([this] {
            note("getModerationDisplays");
            return displays;
        });
        ON_CALL(handler, getModerationWallpaper(_)).WillByDefault([this](int index) {
            note("getModerationWallpaper(" + std::to_string(index) + ")");
            return Bytes{'P', 'N', 'G'};
        });
        // No bytes still gives a reply typed image/png. That differs from an unreadable id such as
        // "12x", where the handler is not asked and the reply has no content type.
        ON_CALL(handler, getModerationSourceThumbnail(_)).WillByDefault([this](int id) {
            note("getModerationSourceThumbnail(" + std::to_string(id) + ")");
            return Bytes();
        });
        ON_CALL(handler, isModerationActive()).WillByDefault(yes("isModerationActive"));
        ON_CALL(handler, getDevices()).WillByDefault([this] {
            note("getDevices");
            return QJsonDocument(QJsonObject{{"baseunitListModel", 1}});
        });
        // A null document turns into an empty body, still sent as JSON.
        ON_CALL(handler, getShareableApps()).WillByDefault([this] {
            note("getShareableApps");
            return QJsonDocument();
        });
        ON_CALL(handler, isCaptureMore()).WillByDefault(yes("isCaptureMore"));
        ON_CALL(handler, isCaptureMoreEnabled()).WillByDefault(yes("isCaptureMoreEnabled"));
        ON_CALL(handler, getClientState()).WillByDefault(text("getClientState", "ready to share"));
        ON_CALL(handler, getLedState()).WillByDefault(text("getLedState", "buttonBusy"));
        // 0xc3 0xab is the UTF-8 form of one letter, e with a diaeresis. The row expects the same
        // two bytes back, without quotes or escapes.
        ON_CALL(handler, getUserName()).WillByDefault([this] {
            note("getUserName");
            return Bytes{'Z', 'o', 0xc3, 0xab};
        });
        // The row expects the members in alphabetical order, "displayType" first, and not in the
        // order given here.
        ON_CALL(handler, getShareableDesktops()).WillByDefault([this] {
            note("getShareableDesktops");
            return std::vector<ShareableDesktop>{{1, true, "Primary", "Left"}};
        });
        ON_CALL(handler, isVirtualDesktopSupported()).WillByDefault(yes("isVirtualDesktopSupported"));
        ON_CALL(handler, getButtonVersion()).WillByDefault(text("getButtonVersion", "1.2"));
        ON_CALL(handler, isButtonUpToDate()).WillByDefault(text("isButtonUpToDate", "?"));
        ON_CALL(handler, getButtonSerialNumber()).WillByDefault(text("getButtonSerialNumber", "sn"));
        ON_CALL(handler, getButtonPairedWith()).WillByDefault(text("getButtonPairedWith", "room"));
        ON_CALL(handler, getButtonPairedBy()).WillByDefault(text("getButtonPairedBy", "by"));
        ON_CALL(handler, getClientVersion()).WillByDefault(text("getClientVersion", "4.0"));
        ON_CALL(handler, isClientUpToDate()).WillByDefault(text("isClientUpToDate", "true"));
        ON_CALL(handler, getConnectionId()).WillByDefault(text("getConnectionId", "{id}"));
        ON_CALL(handler, getBuildTime()).WillByDefault(text("getBuildTime", "2026-01-01T00:00:00Z"));
        ON_CALL(handler, getBaseUnitVersion()).WillByDefault(text("getBaseUnitVersion", "2.2"));
        ON_CALL(handler, getBaseUnitModel()).WillByDefault(text("getBaseUnitModel", "LPE-000"));
        ON_CALL(handler, getBaseUnitHardwareVersion()).WillByDefault(text("getBaseUnitHardwareVersion", "hw"));
        ON_CALL(handler, getHostFlowState()).WillByDefault([this] {
            note("getHostFlowState");
            return QJsonDocument(QJsonArray{1, "a"});
        });
        // The empty answer checks that the quotes are added even then: the reply is two quote
        // characters, not an empty body.
        ON_CALL(handler, getHostFlowLayout()).WillByDefault(text("getHostFlowLayout", ""));
        ON_CALL(handler, getConnectionType()).WillByDefault(text("getConnectionType", "Network"));
        // One type of each kind: the row expects 2 to be named "GEN4" and 7 to fall back to
        // "unknown connection type".
        ON_CALL(handler, getConnectedDevices()).WillByDefault([this] {
            note("getConnectedDevices");
            return QList<USBDeviceMetaData>{{2, "p"}, {7, "q"}};
        });
        // Both names are noted even when empty, so "uiObject" without a query leaves
        // "getClientProperty(,)". The answer is JSON already and must come out without added
        // quotes.
        ON_CALL(handler, getClientProperty(_, _)).WillByDefault([this](const std::string& o, const std::string& p) {
            note("getClientProperty(" + o + "," + p + ")");
            return std::string("{\"Error\":\"NOT FOUND OBJECT\"}");
        });
        ON_CALL(handler, getUiVersion()).WillByDefault(text("getUiVersion", "MINI"));
        // Fills both out arguments; the route turns them into kResultMinusOne.
        ON_CALL(handler, getStartTestLeaveRoom(_, _)).WillByDefault([this](int& result, std::string& message) {
            note("getStartTestLeaveRoom");
            result = -1;
            message = "Leave Room isn't existed";
        });
        // Notes only the number of entries: 2 for the body [{"a":1},{}], and 0 for a body that is
        // not JSON or not an array. The message stays untouched, so the reply is kResultZero,
        // without a "message" member.
        ON_CALL(handler, updateNetworkInAutoTest(_, _, _))
            .WillByDefault([this](const QJsonArray& networks, int& result, std::string&) {
                note("updateNetworkInAutoTest(" + std::to_string(networks.size()) + ")");
                result = 0;
            });
        // Returns nothing, so the 0 in this route's reply is the route's own.
        ON_CALL(handler, stopTestLeaveRoom()).WillByDefault([this] { note("stopTestLeaveRoom"); });
        ON_CALL(handler, isHostRoleSupported()).WillByDefault(yes("isHostRoleSupported"));
        ON_CALL(handler, requestToClaimHostRole(_)).WillByDefault([this](bool allowed) {
            note(std::string("requestToClaimHostRole(") + (allowed ? "true" : "false") + ")");
        });
        ON_CALL(handler, isHost()).WillByDefault(yes("isHost"));
        ON_CALL(handler, hasOtherHost()).WillByDefault(yes("hasOtherHost"));
        ON_CALL(handler, isUltrasoundIntegrationEnabled()).WillByDefault(yes("isUltrasoundIntegrationEnabled"));
        // The command arrives as finished JSON text and is noted whole, so the rows also fix its
        // quoting and member names.
        ON_CALL(handler, handOverCommand(_)).WillByDefault([this](const std::string& command) {
            note("handOverCommand(" + command + ")");
        });
        // Done before the server exists, so no request can emit a signal that nobody records.
        connectSignals();

        // Port 0 leaves the choice of a free port to the system, so the tests ask server->port()
        // for the real one.
        server = rest::createLocalRestServer(0);
        // A fatal failure in SetUp() makes gtest skip the test body, which uses the server without
        // checking it.
        ASSERT_TRUE(server);
        // The routes get the handler's address, so the handler has to outlive the server.
        RestApiV1_0::registerRestApi(*server, &handler);
    }

    // Drops the server while the trace and its mutex still exist. Members are destroyed in reverse
    // order, so without this line those two would go first, although requests write to them.
    void TearDown() override { server.reset(); }

    // Signals are recorded on the request thread, before the route replies.
    void connectSignals()
    {
        // The receiver lives on the test's thread, which waits in httpRequest() and runs no event
        // loop. With the automatic type, a signal from another thread would be queued there and
        // its note would never arrive.
        const auto D = Qt::DirectConnection;
        RestApiHandler* h = &handler;
        connect0(&RestApiHandler::onStartContentView, "onStartContentView");
        connect0(&RestApiHandler::onStopContentView, "onStopContentView");
        connect0(&RestApiHandler::onStartModeration, "onStartModeration");
        connect0(&RestApiHandler::onStopModeration, "onStopModeration");
        // The signal carries the source first, while the path names the display first:
        // displayId/3/source/sourceId/7 is noted as (7,3).
        QObject::connect(h, &RestApiHandler::onSetSourceToDisplay, h, [this](int s, int d) {
            note("onSetSourceToDisplay(" + std::to_string(s) + "," + std::to_string(d) + ")");
        }, D);
        QObject::connect(h, &RestApiHandler::onRemoveSourceFromDisplay, h, [this](int s, int d) {
            note("onRemoveSourceFromDisplay(" + std::to_string(s) + "," + std::to_string(d) + ")");
        }, D);
        QObject::connect(h, &RestApiHandler::onConnect, h, [this](const QString& n, const QString& m) {
            note("onConnect(" + n.toStdString() + "," + m.toStdString() + ")");
        }, D);
        connect0(&RestApiHandler::onDisconnect, "onDisconnect");
        // The "share" route gives false for the keyword "start" and true for "fullscreen".
        QObject::connect(h, &RestApiHandler::onAddToDisplay, h, [this](bool meOnly) {
            note(std::string("onAddToDisplay(") + (meOnly ? "true" : "false") + ")");
        }, D);
        connect0(&RestApiHandler::onRemoveFromDisplay, "onRemoveFromDisplay");
        // Gets the keywords that have no signal of their own. The text is the request body in
        // upper case with any quotes kept: "pause" arrives as "PAUSE" in its quotes, a bare start
        // as START.
        QObject::connect(h, &RestApiHandler::onExecuteShareCommand, h,
                         [this](const std::string& s) { note("onExecuteShareCommand(" + s + ")"); }, D);
        QObject::connect(h, &RestApiHandler::onShareApp, h,
                         [this](const RestApiHandler::Parameters& p) { note("onShareApp(" + join(p) + ")"); }, D);
        connect0(&RestApiHandler::onExit, "onExit");
        QObject::connect(h, &RestApiHandler::onCaptureMore, h, [this](bool on) {
            note(std::string("onCaptureMore(") + (on ? "true" : "false") + ")");
        }, D);
        QObject::connect(h, &RestApiHandler::onSetUserName, h,
                         [this](const QString& n) { note("onSetUserName(" + n.toStdString() + ")"); }, D);
        QObject::connect(h, &RestApiHandler::onSelectDesktopForSharing, h, [this](int id, bool on) {
            note("onSelectDesktopForSharing(" + std::to_string(id) + "," + (on ? "true" : "false") + ")");
        }, D);
        // The object and action names from the path arrive as parameters, next to those of the
        // query.
        QObject::connect(h, &RestApiHandler::onExecuteClientAction, h, [this](const RestApiHandler::Parameters& p) {
            note("onExecuteClientAction(" + join(p) + ")");
        }, D);
        QObject::connect(h, &RestApiHandler::onExtendedDesktop, h, [this](bool on) {
            note(std::string("onExtendedDesktop(") + (on ? "true" : "false") + ")");
        }, D);
        QObject::connect(h, &RestApiHandler::onSetUiVersion, h,
                         [this](const QString& v) { note("onSetUiVersion(" + v.toStdString() + ")"); }, D);
        QObject::connect(h, &RestApiHandler::onSetUltrasoundIntegration, h, [this](bool on) {
            note(std::string("onSetUltrasoundIntegration(") + (on ? "true" : "false") + ")");
        }, D);
    }
    // For signals without arguments. The template parameter takes whatever member pointer type the
    // signal has, so one function serves them all.
    template <typename Signal>
    void connect0(Signal signal, const char* name)
    {
        QObject::connect(&handler, signal, &handler, [this, name] { note(name); }, Qt::DirectConnection);
    }
    // Writes the parameters as name=value pairs in the container's order, not the request's: the
    // row that sends b=2&a=1 expects "a=1&b=2".
    static std::string join(const RestApiHandler::Parameters& parameters)
    {
        std::string text;
        for (const auto& [name, value] : parameters)
            text += (text.empty() ? "" : "&") + name + "=" + value;
        return text;
    }

    // Called on the thread that handles the request while the test's thread reads the trace, hence
    // the lock. Two calls in one request read as "first;second".
    void note(const std::string& call)
    {
        std::lock_guard<std::mutex> lock(mutex);
        trace += (trace.empty() ? "" : ";") + call;
    }
    // Reads and empties the trace under one lock, so no note can fall between the two steps. Each
    // check must take the trace, or the next one would see the old calls as well.
    std::string takeTrace()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return std::exchange(trace, std::string());
    }

    // NiceMock silences gmock's warnings about calls without an EXPECT_CALL; the trace does the
    // checking here. Declared before the server, the handler is destroyed after it.
    NiceMock<MockHandler> handler;
    std::unique_ptr<rest::RestServer> server;
    // This list and the next are not covered by the mutex, so a test fills them before it sends
    // the request that reads them.
    std::vector<ModerationSource> sources;
    std::vector<DisplayInformation> displays;
    // Guards trace only.
    std::mutex mutex;
    std::string trace;
};

// One request with everything expected of it; the status is not listed because each row must give
// 200.
struct Row {
    const char* method;
    // The part after "/v1.0/", query included. It goes into the request line as written, so an
    // escape such as %20 reaches the server undecoded.
    std::string target;
    // A std::string and not a pointer, so that a body may hold a zero byte: the userName row sends
    // six bytes with a zero after "Al" and expects the name "Al".
    std::string body;
    std::string calls; // operations and signals in order, ";"-separated
    std::string reply;
    // Empty where the reply has no Content-Type header, as after a PUT to userName.
    std::string contentType;
};

// The form QJsonDocument writes: four spaces of indent, sorted names and a final line break.
// Replies written by jsoncpp are indented with tabs and have no such break.
const std::string kResultMinusOne = "{\n    \"message\": \"Leave Room isn't existed\",\n    \"result\": -1\n}\n";
const std::string kResultZero = "{\n    \"result\": 0\n}\n";

} // namespace

// Sends the rows one by one and compares calls, body and content type exactly. A value the route
// cannot use is no error in these rows: the reply is still 200, and the empty calls column states
// that nothing was reached. Where a value is given in both path and query, the query wins:
// sourceId/12x with ?sourceId=5 asks for 5, and core/state with ?propertyName=y asks for y.
TEST_F(Routes, EveryRouteReachesItsOperationAndRepliesExactly)
{
    // Ids under this path count up to the first character that is no digit, after an optional
    // minus: "-3x" gives -3 and "07a" gives 7. Text without a leading number, such as "x", or a
    // number too big for an int, such as 99999999999, emits nothing.
    const std::string desk = "moderation/display/displayId/";
    // Here the id must be a number as a whole, so "1a" emits nothing, unlike the ids above. The
    // last part is true or false in any case; another word, such as "yes", emits nothing.
    const std::string sel = "sharedDesktop/shareableDesktop/id/";
    // Keywords are matched in any case but with their quotes: moderation ignores a bare start, and
    // also a quoted one with a line break after it. allowedTakeover is false only for "no" in any
    // case; even the word "false" counts as true. A connect request needs a name that is not
    // empty.
    const std::vector<Row> rows = {
        // Button and logging
        {"GET", "button/errorStatus", "", "getButtonErrorStatus", "\"no_error\"", kJson},
        {"POST", "logging/line", "{\"level\":\"info\",\"message\":\"m\"}", "", "{}", kJson},
        // Content view
        {"GET", "contentview/data", "", "getContentViewData(JPEG)", "JPG", "image/jpeg"},
        {"POST", "contentview/start", "", "onStartContentView", "{}", kJson},
        {"POST", "contentview/stop", "", "onStopContentView", "{}", kJson},
        {"GET", "contentview/is-possible", "", "isContentViewPossible", "true", kJson},
        {"GET", "contentview/is-active", "", "isContentViewActive", "true", kJson},
        {"GET", "contentview/size", "", "getContentViewSize", "{ \"w\" : 1 }", kJson},
        // Room-dock peripherals
        {"GET", "peripheralInfo/cameraState", "", "getCameraState", "true", kJson},
        {"GET", "peripheralInfo/speakerState", "", "getSpeakerState", "true", kJson},
        {"GET", "peripheralInfo/microphoneState", "", "getMicrophoneState", "true", kJson},
        // Moderation: keywords whole, any case, in double quotes
        {"GET", "moderation/isPossible", "", "isModerationPossible", "true", kJson},
        {"POST", "moderation/state", "\"START\"", "onStartModeration", "{}", kJson},
        {"POST", "moderation/state", "\"start\"", "onStartModeration", "{}", kJson},
        {"POST", "moderation/state", "\"Stop\"", "onStopModeration", "{}", kJson},
        {"POST", "moderation/state", "start", "", "{}", kJson},
        {"POST", "moderation/state", "\"start\"\n", "", "{}", kJson},
        {"GET", "moderation/source", "", "getModerationSources", "null", kJson},
        {"GET", "moderation/display", "", "getModerationDisplays", "null", kJson},
        {"GET", "moderation/wallpaper", "", "getModerationWallpaper(0)", "PNG", "image/png"},
        {"GET", "moderation/sourceId/7/thumbnail", "", "getModerationSourceThumbnail(7)", "", "image/png"},
        {"GET", "moderation/sourceId/12x/thumbnail", "", "", "", ""},
        {"GET", "moderation/sourceId/99999999999/thumbnail", "", "", "", ""},
        {"GET", "moderation/sourceId/12x/thumbnail?sourceId=5", "", "getModerationSourceThumbnail(5)", "", "image/png"},
        {"POST", desk + "3/source/sourceId/7", "", "onSetSourceToDisplay(7,3)", "{}", kJson},
        {"POST", desk + "+3x/source/sourceId/%207a", "", "", "{}", kJson}, // "%207a" is not decoded: no digits
        {"POST", desk + "-3x/source/sourceId/07a", "", "onSetSourceToDisplay(7,-3)", "{}", kJson},
        {"DELETE", desk + "2/source/sourceId/1", "", "onRemoveSourceFromDisplay(1,2)", "{}", kJson},
        {"DELETE", desk + "x/source/sourceId/1", "", "", "{}", kJson},
        {"DELETE", desk + "1/source/sourceId/99999999999", "", "", "{}", kJson},
        // Connection and sharing
        {"PUT", "connect?name=127.0.0.1&method=LAN", "", "onConnect(127.0.0.1,LAN)", "{}", kJson},
        {"PUT", "connect?method=LAN", "", "", "{}", kJson},
        {"PUT", "connect?name=", "", "", "{}", kJson},
        {"PUT", "disconnect", "", "onDisconnect", "{}", kJson},
        {"PUT", "share", "\"start\"", "onAddToDisplay(false)", "{}", kJson},
        {"PUT", "share", "\"FullScreen\"", "onAddToDisplay(true)", "{}", kJson},
        {"PUT", "share", "\"STOP\"", "onRemoveFromDisplay", "{}", kJson},
        {"PUT", "share", "\"pause\"", "onExecuteShareCommand(\"PAUSE\")", "{}", kJson},
        {"PUT", "share", "start", "onExecuteShareCommand(START)", "{}", kJson},
        {"GET", "moderation/state", "", "isModerationActive", "true", kJson},
        {"GET", "devices", "", "getDevices", "{\n    \"baseunitListModel\": 1\n}\n", kJson},
        {"GET", "shareableApps", "", "getShareableApps", "", kJson},
        {"POST", "shareApp?b=2&a=1", "", "onShareApp(a=1&b=2)", "{}", kJson},
        {"POST", "exit", "", "onExit", "{}", kJson},
        // Capturing
        {"GET", "capturing/captureMore", "", "isCaptureMore", "true", kJson},
        {"GET", "capturing/captureMore/enabled", "", "isCaptureMoreEnabled", "true", kJson},
        {"PUT", "capturing/captureMore", "\"enable\"", "onCaptureMore(true)", "{}", kJson},
        {"PUT", "capturing/captureMore", "\"DISABLE\"", "onCaptureMore(false)", "{}", kJson},
        {"PUT", "capturing/captureMore", "\"on\"", "", "{}", kJson},
        // Client state and user
        {"GET", "clientState", "", "getClientState", "{\n\t\"clientState\" : \"ready to share\"\n}", kJson},
        {"GET", "ledState", "", "getLedState", "\"buttonBusy\"", kJson},
        {"GET", "userName", "", "getUserName", "Zo\xc3\xab", "text/plain;charset=UTF-8"},
        {"PUT", "userName", "J\xc3\xb6rg", "onSetUserName(J\xc3\xb6rg)", "", ""},
        {"PUT", "userName", std::string("Al\0ice", 6), "onSetUserName(Al)", "", ""},
        // Shared desktops
        {"GET", "sharedDesktop/shareableDesktop", "", "getShareableDesktops",
         "[\n\t{\n\t\t\"displayType\" : \"Primary\",\n\t\t\"id\" : 1,\n\t\t\"position\" : \"Left\",\n\t\t"
         "\"selectedForSharing\" : true\n\t}\n]",
         kJson},
        {"GET", "sharedDesktop/virtualDesktopSupported", "", "isVirtualDesktopSupported", "true", kJson},
        {"PUT", sel + "2/selectedForSharing/TRUE", "", "onSelectDesktopForSharing(2,true)", "{}", kJson},
        {"PUT", sel + "2/selectedForSharing/true", "", "onSelectDesktopForSharing(2,true)", "{}", kJson},
        {"PUT", sel + "1/selectedForSharing/False", "", "onSelectDesktopForSharing(1,false)", "{}", kJson},
        {"PUT", sel + "1/selectedForSharing/yes", "", "", "{}", kJson},
        {"PUT", sel + "1a/selectedForSharing/true", "", "", "{}", kJson},
        // About
        {"GET", "about/button/version", "", "getButtonVersion", "\"1.2\"", kJson},
        {"GET", "about/button/upToDate", "", "isButtonUpToDate", "\"?\"", kJson},
        {"GET", "about/button/serialNumber", "", "getButtonSerialNumber", "\"sn\"", kJson},
        {"GET", "about/button/paired/with", "", "getButtonPairedWith", "\"room\"", kJson},
        {"GET", "about/button/paired/by", "", "getButtonPairedBy", "\"by\"", kJson},
        {"GET", "about/client/version", "", "getClientVersion", "\"4.0\"", kJson},
        {"GET", "about/client/upToDate", "", "isClientUpToDate", "\"true\"", kJson},
        {"GET", "about/client/connectionID", "", "getConnectionId", "\"{id}\"", kJson},
        {"GET", "about/client/buildTime", "", "getBuildTime", "\"2026-01-01T00:00:00Z\"", kJson},
        {"GET", "about/baseunit/version", "", "getBaseUnitVersion", "\"2.2\"", kJson},
        {"GET", "about/baseunit/model", "", "getBaseUnitModel", "\"LPE-000\"", kJson},
        {"GET", "about/baseunit/hw_version", "", "getBaseUnitHardwareVersion", "\"hw\"", kJson},
        // Devices, state and user interface
        {"GET", "connectedLumaportalDevices", "", "getConnectedDevices",
         "[\n\t{\n\t\t\"devicePath\" : \"p\",\n\t\t\"deviceType\" : \"GEN4\"\n\t},\n\t{\n\t\t\"devicePath\" : \"q\",\n\t\t"
         "\"deviceType\" : \"unknown connection type\"\n\t}\n]",
         kJson},
        {"GET", "state/client/connectionType", "", "getConnectionType", "\"Network\"", kJson},
        {"GET", "uiObject", "", "getClientProperty(,)", "{\"Error\":\"NOT FOUND OBJECT\"}", kJson},
        {"GET", "uiObject?objectName=core&propertyName=x", "", "getClientProperty(core,x)",
         "{\"Error\":\"NOT FOUND OBJECT\"}", kJson},
        {"GET", "uiObject/core/state", "", "getClientProperty(core,state)", "{\"Error\":\"NOT FOUND OBJECT\"}", kJson},
        {"GET", "uiObject/core/state?propertyName=y", "", "getClientProperty(core,y)",
         "{\"Error\":\"NOT FOUND OBJECT\"}", kJson},
        {"POST", "uiAction/main/open?x=1", "", "onExecuteClientAction(actionName=open&objectName=main&x=1)", "{}", kJson},
        // uiAction's values decoded once, as a form sends them.
        {"POST", "uiAction/passcodeView/submitPasscode?str0=12%2034", "", "onExecuteClientAction(actionName=submitPasscode&objectName=passcodeView&str0=12 34)", "{}", kJson},
        {"POST", "uiAction/main/open?x=a%2Fb", "", "onExecuteClientAction(actionName=open&objectName=main&x=a/b)", "{}", kJson},
        {"POST", "uiAction/main/open?x=a+b", "", "onExecuteClientAction(actionName=open&objectName=main&x=a b)", "{}", kJson},
        {"POST", "uiAction/main/open?x=%2541", "", "onExecuteClientAction(actionName=open&objectName=main&x=%41)", "{}", kJson},
        {"POST", "uiAction/main/open?x=%C3%A9%e2%82%ac", "", "onExecuteClientAction(actionName=open&objectName=main&x=\xC3\xA9\xE2\x82\xAC)", "{}", kJson},
        // Leave-room auto test
        {"GET", "leaveRoom/startAutoTest", "", "getStartTestLeaveRoom", kResultMinusOne, kJson},
        {"POST", "leaveRoom/updateNetwork", "[{\"a\":1},{}]", "updateNetworkInAutoTest(2)", kResultZero, kJson},
        {"POST", "leaveRoom/updateNetwork", "not json", "updateNetworkInAutoTest(0)", kResultZero, kJson},
        {"POST", "leaveRoom/updateNetwork", "{\"a\":1}", "updateNetworkInAutoTest(0)", kResultZero, kJson},
        {"GET", "leaveRoom/stopAutoTest", "", "stopTestLeaveRoom", kResultZero, kJson},
        // Extended desktop and user-interface version
        {"PUT", "extendedDesktop", "\"Enable\"", "onExtendedDesktop(true)", "{}", kJson},
        {"PUT", "extendedDesktop", "\"disable\"", "onExtendedDesktop(false)", "{}", kJson},
        {"PUT", "extendedDesktop", "\"x\"", "", "{}", kJson},
        {"PUT", "uiVersion", "\"large\"", "onSetUiVersion(LARGE)", "{}", kJson},
        {"PUT", "uiVersion", "\"Mini\"", "onSetUiVersion(MINI)", "{}", kJson},
        {"PUT", "uiVersion", "\"\"", "onSetUiVersion()", "{}", kJson},
        {"PUT", "uiVersion", "", "", "{}", kJson},
        {"GET", "uiVersion", "", "getUiVersion", "\"MINI\"", kJson},
        // Host flow and host role
        {"GET", "hostFlow/state", "", "getHostFlowState", "[\n    1,\n    \"a\"\n]\n", kJson},
        {"GET", "hostFlow/layout", "", "getHostFlowLayout", "\"\"", kJson},
        {"POST", "hostFlow/startPeople?sourceID=9", "", "handOverCommand({\"-starthostflow\":{\"-sourceID\":\"9\"}})",
         "{}", kJson},
        {"POST", "hostFlow/stopPeople", "", "handOverCommand({\"-stophostflow\":\"\"})", "{}", kJson},
        {"GET", "hostRole/isPossible", "", "isHostRoleSupported", "true", kJson},
        {"POST", "hostRole/requestHost", "", "requestToClaimHostRole(true)", "{}", kJson},
        {"POST", "hostRole/requestHost?allowedTakeover=false", "", "requestToClaimHostRole(true)", "{}", kJson},
        {"POST", "hostRole/requestHost?allowedTakeover=no", "", "requestToClaimHostRole(false)", "{}", kJson},
        {"POST", "hostRole/requestHost?allowedTakeover=NO", "", "requestToClaimHostRole(false)", "{}", kJson},
        {"GET", "hostRole/isHost", "", "isHost", "true", kJson},
        {"GET", "hostRole/hasOtherHost", "", "hasOtherHost", "true", kJson},
        // Ultrasound integration
        {"GET", "sonicHandoffState", "", "isUltrasoundIntegrationEnabled", "true", kJson},
        {"PUT", "sonicHandoffEnable", "\"on\"", "onSetUltrasoundIntegration(true)", "{}", kJson},
        {"PUT", "sonicHandoffEnable", "\"OFF\"", "onSetUltrasoundIntegration(false)", "{}", kJson},
        {"PUT", "sonicHandoffEnable", "\"ENABLE\"", "", "{}", kJson},
    };
    // One server and one handler serve all rows, so a row must not depend on what an earlier one
    // left behind.
    for (const Row& row : rows) {
        // Names the row in a failure message; the checks below share the same lines for the whole
        // table.
        SCOPED_TRACE(std::string(row.method) + " " + row.target + " body=" + row.body);
        // Returns once the reply is there. The notes are written before the route replies, so the
        // trace is complete when it is read below.
        const HttpReply reply = httpRequest(server->port(), row.method, "/v1.0/" + row.target, row.body);
        EXPECT_EQ(reply.status, 200);
        // An exact comparison, so an extra, repeated or reordered call fails the row, and an empty
        // column proves that none was made.
        EXPECT_EQ(takeTrace(), row.calls);
        EXPECT_EQ(reply.body, row.reply);
        EXPECT_EQ(reply.contentType, row.contentType);
    }
}

// An unreadable escape in a uiAction value is refused with 400: no action runs.
TEST_F(Routes, UiActionRefusesUnreadableEscapes)
{
    // Covers letters that are no hex digits, a percent sign at the very end, one with a single
    // digit, and a good value next to a bad one. The last shows that one bad value refuses the
    // whole request.
    for (const char* target : {"uiAction/main/open?x=%ZZ", "uiAction/main/open?x=1%", "uiAction/main/open?x=%4",
                               "uiAction/main/open?x=ok&y=%G0"}) {
        SCOPED_TRACE(target);
        const HttpReply reply = httpRequest(server->port(), "POST", std::string("/v1.0/") + target);
        EXPECT_EQ(reply.status, 400);
        EXPECT_EQ(reply.body, "");
        // The status alone would not show that the action was held back; the empty trace does.
        EXPECT_EQ(takeTrace(), "");
    }
    // Other routes take their values as before, undecoded.
    EXPECT_EQ(httpRequest(server->port(), "POST", "/v1.0/shareApp?a=%ZZ").status, 200);
    // The three characters %ZZ reach the signal as they were sent.
    EXPECT_EQ(takeTrace(), "onShareApp(a=%ZZ)");
}

// A share asked for while the handler refuses one (the last still being taken back) is answered 409
// with the handler's body, and nothing is emitted; the other share keywords go on as before.
TEST_F(Routes, AShareAskedForWhileRefusedIs409WithTheHandlersReason)
{
    // The handler supplies the complete JSON body; the route is expected to send it without
    // quoting or wrapping it.
    const std::string why = "{\"error\":\"shareBeingStopped\"}";
    // The fixture has no default for this call, so this one makes the question visible in the
    // trace. The handler belongs to this test alone, and no other test sees the change.
    ON_CALL(handler, shareStartRefusal()).WillByDefault([this, why] {
        note("shareStartRefusal");
        return why;
    });
    // These are the requests that start a share: two keywords, an app and the people's host flow.
    // The first entry spells out the tuple type, which the loop needs to deduce the list; the
    // others convert to it.
    for (const auto& [method, target, body] : {std::tuple<const char*, const char*, const char*>{"PUT", "share", "\"start\""},
                                                {"PUT", "share", "\"fullscreen\""},
                                                {"POST", "shareApp?sourceID=3", ""},
                                                {"POST", "hostFlow/startPeople?sourceID=9", ""}}) {
        SCOPED_TRACE(std::string(method) + " " + target + " " + body);
        const HttpReply reply = httpRequest(server->port(), method, std::string("/v1.0/") + target, body);
        EXPECT_EQ(reply.status, 409);
        EXPECT_EQ(reply.body, why);
        EXPECT_EQ(reply.contentType, kJson);
        // The question is the only entry, so neither a share signal nor handOverCommand() followed
        // it.
        EXPECT_EQ(takeTrace(), "shareStartRefusal");
    }
    // The refusal is still in force here. Its note is missing from the trace below, which shows
    // that stopping does not ask about starting.
    const HttpReply stop = httpRequest(server->port(), "PUT", "/v1.0/share", "\"stop\"");
    EXPECT_EQ(stop.status, 200);
    EXPECT_EQ(takeTrace(), "onRemoveFromDisplay");
    // The same holds for a keyword that goes out through onExecuteShareCommand.
    const HttpReply pause = httpRequest(server->port(), "PUT", "/v1.0/share", "\"pause\"");
    EXPECT_EQ(pause.status, 200);
    EXPECT_EQ(takeTrace(), "onExecuteShareCommand(\"PAUSE\")");
}

// Stop, pause and resume that cannot act now (the share being stopped already), start and fullscreen
// (a share going) and the meeting's stop (nothing of it shown) are each answered 409 with the
// handler's reason for its keyword, never 200 for nothing; other keywords go on.
TEST_F(Routes, AShareVerbThatCannotActNowIs409WithTheHandlersReason)
{
    // Builds the reason from the keyword it is asked about, so the reply's body shows which one
    // the route passed on.
    ON_CALL(handler, shareCommandRefusal(_)).WillByDefault([this](const std::string& keyword) {
        note("shareCommandRefusal(" + keyword + ")");
        return "{\"error\":\"" + keyword + "\"}";
    });
    // "start" and "fullscreen" with a share going; the meeting's stop with nothing of it shown.
    for (const auto& [method, target, body, keyword] :
         {std::tuple<const char*, const char*, const char*, const char*>{"PUT", "share", "\"stop\"", "STOP"},
          {"PUT", "share", "\"Pause\"", "PAUSE"},
          {"PUT", "share", "\"resume\"", "RESUME"},
          {"PUT", "share", "\"start\"", "START"},
          {"PUT", "share", "\"FullScreen\"", "FULLSCREEN"},
          {"POST", "hostFlow/stopPeople", "", "STOPPEOPLE"}}) {
        SCOPED_TRACE(std::string(method) + " " + target + " " + body);
        const HttpReply reply = httpRequest(server->port(), method, std::string("/v1.0/") + target, body);
        EXPECT_EQ(reply.status, 409);
        // The keyword is asked in upper case and without its quotes: "Pause" in the body becomes
        // PAUSE. The host flow route has no keyword in its request and asks with STOPPEOPLE.
        EXPECT_EQ(reply.body, std::string("{\"error\":\"") + keyword + "\"}");
        EXPECT_EQ(reply.contentType, kJson);
        // Exactly one question and no signal or command after it.
        EXPECT_EQ(takeTrace(), std::string("shareCommandRefusal(") + keyword + ")");
    }
    // The handler would refuse this keyword too if asked. The trace without a shareCommandRefusal
    // note shows that the route does not ask.
    const HttpReply other = httpRequest(server->port(), "PUT", "/v1.0/share", "\"auto\"");
    EXPECT_EQ(other.status, 200);
    EXPECT_EQ(takeTrace(), "onExecuteShareCommand(\"AUTO\")");
    // Once the handler refuses nothing, each acts as before.
    ON_CALL(handler, shareCommandRefusal(_)).WillByDefault(Return(std::string()));
    // The replaced default writes no note, so only the action itself shows up in the trace.
    EXPECT_EQ(httpRequest(server->port(), "PUT", "/v1.0/share", "\"stop\"").status, 200);
    EXPECT_EQ(takeTrace(), "onRemoveFromDisplay");
    EXPECT_EQ(httpRequest(server->port(), "POST", "/v1.0/hostFlow/stopPeople").status, 200);
    EXPECT_EQ(takeTrace(), "handOverCommand({\"-stophostflow\":\"\"})");
}

// Fills the lists that the handler's defaults return and checks how they are written. The source
// list is compared as text; the display list goes through a real parser, so that the number types
// are checked without fixing every digit.
TEST_F(Routes, ListsRenderInJsoncppsIndentedForm)
{
    // The comma and the quote in the name check the escaping inside a member.
    sources = {{3, "Doe, J\"o", "Sharing"}};
    // Has no placed sources, which must leave the "source" member out and not write an empty list.
    DisplayInformation plain{1, "D1", 0, 0, 1920, 1080, {}};
    // Carries a negative position and one placed source with whole values such as 0.0. These must
    // still be written as real numbers: Python reads a bare 0 as an int, which the isinstance
    // check refuses.
    DisplayInformation placed{2, "D2", 10, -5, 800, 600, {{4, 0.5, 0.0, 640.0, 800.0}}};
    displays = {plain, placed};
    // Tabs for the indent, members in alphabetical order and no line break at the end.
    EXPECT_EQ(httpRequest(server->port(), "GET", "/v1.0/moderation/source").body,
              "[\n\t{\n\t\t\"id\" : 3,\n\t\t\"name\" : \"Doe, J\\\"o\",\n\t\t\"state\" : \"Sharing\"\n\t}\n]");
    const std::string display = httpRequest(server->port(), "GET", "/v1.0/moderation/display").body;
    // python3's json module reads it; a display without placed sources has no "source" member and
    // placed sources carry real numbers.
    const auto checked = testsupport::runProcess(
        "/usr/bin/python3",
        {"-c", "import json,sys; d=json.load(sys.stdin); "
               "assert 'source' not in d[0], d; s=d[1]['source'][0]; "
               "assert isinstance(s['position']['y'], float) and s['size']['width']==640.0, s; "
               "assert d[1]['position']=={'x':10,'y':-5} and d[1]['size']=={'width':800,'height':600}; print('ok')"},
        display);
    // The script prints "ok" only after its last assert, so a failed one leaves this output
    // without it; the JSON is added to the message to show why.
    EXPECT_EQ(checked.output, "ok\n") << display << checked.output;
}

// The routes build these replies around text from the handler, so characters with a meaning in
// JSON must be escaped. The exact bytes are checked for one route and the parsed value for both.
TEST_F(Routes, QuotedTextsStayValidJsonWhateverTheHandlerAnswers)
{
    // A quote, a backslash, a line break, a tab, a control character and a two-byte UTF-8 letter:
    // one of each kind that needs a decision.
    const std::string awkward = std::string("a\"b\\c\nd\te\x01") + "\xc3\xa9";
    // Replaces the fixture's recording default, so these calls leave no note.
    ON_CALL(handler, getLedState()).WillByDefault(::testing::Return(awkward));
    ON_CALL(handler, getClientState()).WillByDefault(::testing::Return(awkward));
    const std::string led = httpRequest(server->port(), "GET", "/v1.0/ledState").body;
    EXPECT_EQ(led, "\"a\\\"b\\\\c\\nd\\te\\u0001\xc3\xa9\"");
    // The first reply is a bare JSON string, the second an object. The Python line takes the
    // "clientState" member from the latter, so both can be held against the same value.
    for (const std::string& body : {led, httpRequest(server->port(), "GET", "/v1.0/clientState").body}) {
        const auto parsed = testsupport::runProcess(
            "/usr/bin/python3",
            {"-c", "import json,sys; v=json.load(sys.stdin); v=v if isinstance(v,str) else v['clientState']; "
                   "sys.stdout.write(repr(v))"},
            body);
        // The expected text is Python's repr of the value: the single quotes, the doubled
        // backslash and \x01 are its notation, not part of the reply.
        EXPECT_EQ(parsed.output, "'a\"b\\\\c\\nd\\te\\x01\xc3\xa9'") << body;
    }
}

// These requests match no route, so the statuses come from the server's router and the handler
// must not be reached.
TEST_F(Routes, UnknownPathsAndMethodsAreTheRoutersAnswer)
{
    EXPECT_EQ(httpRequest(server->port(), "GET", "/v1.0/nothing").status, 404);
    // The path is known but only for GET, which makes the answer 405 and not 404.
    EXPECT_EQ(httpRequest(server->port(), "DELETE", "/v1.0/clientState").status, 405);
    // The version is part of the path, so a known name under another version is unknown.
    EXPECT_EQ(httpRequest(server->port(), "GET", "/v2.0/clientState").status, 404);
    // One look covers all three requests, because nothing emptied the trace in between.
    EXPECT_EQ(takeTrace(), "");
}

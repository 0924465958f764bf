// Host role, pointer and remote control of a session against the in-process test Base Unit; the
// pointer shape as it arrives is checked by a python3 reader and ffprobe.
#include "SessionFixture.h"

#include "PeerHostFeatures.h"
#include "PeerHostFlowModule.h"
#include "PeerPointerReceiver.h"
#include "PeerRemoteControlSender.h"
#include "PeerRoomDockReceiver.h"

#include "eds/EDSCursor.h"
#include "roomdock/RoomDockPlatform.h"
#include "roomdock/RoomDockSession.h"
#include "roomdockbus/SimulatedRoomDockBus.h"
#include "testsupport/TempDir.h"
#include "testsupport/TrustedTestPki.h"
#include "upserver/HostRoleControl.h"

#include <QImage>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <sstream>
#include <thread>

using namespace sessiontest;
using baseunitpeer::PeerHostFeatures;
using namespace unifiedprotocol;

namespace {

// The thread that wrote the handler's claim line: the one whose engine sent the claim.
struct ClaimThread : lol::LogHandler {
    static std::mutex& mutex()
    {
        static std::mutex m;
        return m;
    }
    static std::vector<std::thread::id>& ids()
    {
        static std::vector<std::thread::id> v;
        return v;
    }
    void write(int, const std::string& message, const lol::TimePoint&) override
    {
        if (message.find("[UPHostFlowProtocolHandler::sendRequestToClaimHostRole] request ID:") == std::string::npos)
            return;
        std::lock_guard<std::mutex> lock(mutex());
        ids().push_back(std::this_thread::get_id());
    }
    static void install()
    {
        static const bool done = [] {
            lol::addGlobalHandler(std::make_unique<ClaimThread>());
            return true;
        }();
        (void)done;
        std::lock_guard<std::mutex> lock(mutex());
        ids().clear();
    }
    static std::vector<std::thread::id> seen()
    {
        std::lock_guard<std::mutex> lock(mutex());
        return ids();
    }
};

// How often a text occurs in the log so far (the log is shared by every test of the program).
int logCount(const std::string& text)
{
    const std::string log = LogText::all();
    int n = 0;
    for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1))
        ++n;
    return n;
}

// What the session asked of its room-dock session, in order. The signing request is made on a
// worker thread while the test reads the list: every access holds the lock.
class CallList {
public:
    void push_back(std::string call)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_calls.push_back(std::move(call));
    }
    void clear()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_calls.clear();
    }
    std::vector<std::string> all() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_calls;
    }
    size_t size() const { return all().size(); }
    bool empty() const { return size() == 0; }
    std::string front() const
    {
        const std::vector<std::string> calls = all();
        return calls.empty() ? std::string() : calls.front();
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_calls;
};

// Records what the session asks of its room-dock session, in one list shared with the test.
struct RecordingRoomDockSession : lpconference::RoomDockSession {
    RecordingRoomDockSession(std::shared_ptr<CallList> calls, std::string csr)
        : calls(std::move(calls)), csr(std::move(csr)) {}
    std::string createCsrRequest(const std::string& sessionID) override
    {
        calls->push_back("csr " + sessionID);
        return csr;
    }
    void startSession(const Parameters& p, const PeripheralInfo& i) override
    {
        calls->push_back("start");
        parameters = p;
        info = i;
        chain = testsupport::readFile(p.caCertificateFile);
    }
    void stopSession() override { calls->push_back("stop"); }
    PeripheralInfo getPeripheralInfo() override { return info; }
    bool isAppConferencingSupported() override { return false; }
    void setCallbacks(const Callbacks&) override {}
    void setMinimumDelay(float) override {}
    bool loadAudioDevice() override { return false; }
    void registerSpeakerphone(std::shared_ptr<lpconference::Speakerphone>) override {}
    void requestOwnership() override { calls->push_back("ownership"); }

    std::shared_ptr<CallList> calls;
    std::string csr;
    Parameters parameters;
    PeripheralInfo info;
    std::string chain; // the chain file's content when the session started
};

// A room-dock session whose request is made only when the test lets it: a key that takes long to
// make. Bounded, so that a connection thread held here fails the test instead of hanging it.
struct SlowRoomDockSession : RecordingRoomDockSession {
    using RecordingRoomDockSession::RecordingRoomDockSession;
    std::string createCsrRequest(const std::string&) override
    {
        std::unique_lock<std::mutex> lock(mutex);
        entered = true;
        timedOut = !released.wait_for(lock, std::chrono::seconds(20), [this] { return open; });
        return csr;
    }
    void release()
    {
        std::lock_guard<std::mutex> lock(mutex);
        open = true;
        released.notify_all();
    }
    bool hasEntered()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return entered;
    }
    bool hasTimedOut()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return timedOut;
    }
    std::mutex mutex;
    std::condition_variable released;
    bool entered = false;
    bool open = false;
    bool timedOut = false;
};

// A ready session whose peer has set up host flow, pointer and remote control.
class HostFeatures : public Session {
protected:
    // csr: what the recording room-dock session answers (empty: as a session without devices).
    void startReady(PeerOptions options = PeerOptions(), std::string csr = std::string())
    {
        roomDockCalls = std::make_shared<CallList>();
        // The client's pointer module registers the identity from the start reply; shapes before
        // that are refused (and sent again with the next change).
        const char* startReply = "[PointerModuleClient: handleStartPointerReply]: startPointer Reply Received";
        const int startRepliesBefore = logCount(startReply);
        beforeConnect = [this, csr] {
            auto session = makeRoomDock ? makeRoomDock(roomDockCalls, csr)
                                        : std::make_unique<RecordingRoomDockSession>(roomDockCalls, csr);
            roomDock = session.get();
            server->setRoomDockSession(std::move(session));
        };
        start(options);
        ASSERT_TRUE(spinUntil(
            [&] {
                PeerSession* s = peer->lastSession();
                PeerHostFeatures* f = s ? s->hostFeatures() : nullptr;
                return has("ready") && f && f->hostFlow() && f->pointer() && f->pointer()->starts() == 1 &&
                       f->remoteControl() && f->roomDock() && server->getHostRoleControl() &&
                       server->getHostRoleControl()->hasHostFlowHandler() && logCount(startReply) > startRepliesBefore;
            },
            15000))
            << LogText::all();
        features = peer->lastSession()->hostFeatures();
    }
    PeerHostFeatures* features = nullptr;
    RecordingRoomDockSession* roomDock = nullptr; // owned by the session
    // Makes the room-dock session in place of the recording one when set.
    std::function<std::unique_ptr<RecordingRoomDockSession>(std::shared_ptr<CallList>, std::string)>
        makeRoomDock;
    std::shared_ptr<CallList> roomDockCalls;
};

struct ClaimCase {
    const char* result;
    bool succeeded;
    bool isHost;
};

class HostRoleClaim : public HostFeatures, public ::testing::WithParamInterface<ClaimCase> {};

// The claim is made on another thread; the handler sends it on the session's thread.
TEST_P(HostRoleClaim, FromAForeignThreadReachesThePeerAndComesBack)
{
    startReady();
    const ClaimCase& c = GetParam();
    features->hostFlow()->setClaimResult(c.result);
    auto control = server->getHostRoleControl();
    auto events = std::make_shared<upserver::HostRoleControl::StateChangeEvents>();
    std::vector<std::string> replies;
    events->claimHostRequestReply = [&](bool ok) {
        replies.push_back(ok ? "true" : "false");
        roomDockCalls->push_back("reply");
    };
    control->setStateChangeEvents(events);
    // The session asks its room dock for a key as it starts, on a thread of its own (on a busy
    // machine after the session is ready): that call is the start's, not the claim's.
    const std::string csr = "csr " + server->sessionID().toStdString();
    ASSERT_TRUE(spinUntil(
        [&] {
            const std::vector<std::string> calls = roomDockCalls->all();
            return std::find(calls.begin(), calls.end(), csr) != calls.end();
        },
        10000))
        << "the session's start made no room-dock request";
    roomDockCalls->clear();

    ClaimThread::install();
    std::thread gui([control] { control->requestToClaimHostRole(true); });
    gui.join();
    ASSERT_TRUE(spinUntil([&] { return !replies.empty(); }, 10000)) << LogText::all();
    EXPECT_EQ(features->hostFlow()->claims(), std::vector<bool>{true});
    EXPECT_EQ(ClaimThread::seen(), std::vector<std::thread::id>{std::this_thread::get_id()});
    EXPECT_EQ(replies, std::vector<std::string>{c.succeeded ? "true" : "false"});
    EXPECT_EQ(control->isHost(), c.isHost);
    EXPECT_FALSE(control->hasOtherHost());
    // A network session asks its room dock for the devices, before the client core hears of it.
    const std::vector<std::string> expected =
        c.succeeded ? std::vector<std::string>{"ownership", "reply"} : std::vector<std::string>{"reply"};
    EXPECT_EQ(roomDockCalls->all(), expected);
}

INSTANTIATE_TEST_SUITE_P(Results, HostRoleClaim,
                         ::testing::Values(ClaimCase{"OK", true, true}, ClaimCase{"RejectedNotAllowed", false, false},
                                           ClaimCase{"UnknownError", false, false}),
                         [](const ::testing::TestParamInfo<ClaimCase>& info) {
                             return std::string(info.param.result);
                         });

TEST_F(HostFeatures, AnotherClientTakesTheRoleOverAndLeaves)
{
    startReady();
    auto control = server->getHostRoleControl();
    auto events = std::make_shared<upserver::HostRoleControl::StateChangeEvents>();
    std::vector<std::string> seen;
    events->claimHostRequestReply = [&](bool ok) { seen.push_back(ok ? "reply true" : "reply false"); };
    events->otherHostClaimed = [&](bool allowed) { seen.push_back(allowed ? "other true" : "other false"); };
    events->otherHostLost = [&] { seen.push_back("lost"); };
    control->setStateChangeEvents(events);
    control->requestToClaimHostRole(false);
    ASSERT_TRUE(spinUntil([&] { return seen.size() == 1; }, 10000));
    EXPECT_TRUE(control->isHost());
    features->hostFlow()->notifyHostRoleHasBeenClaimed(true);
    ASSERT_TRUE(spinUntil([&] { return seen.size() == 2; }, 10000));
    EXPECT_FALSE(control->isHost());
    EXPECT_TRUE(control->hasOtherHost());
    features->hostFlow()->notifyHostRoleClaimLost();
    ASSERT_TRUE(spinUntil([&] { return seen.size() == 3; }, 10000));
    EXPECT_FALSE(control->isHost());
    EXPECT_FALSE(control->hasOtherHost());
    EXPECT_EQ(seen, (std::vector<std::string>{"reply true", "other true", "lost"}));
    EXPECT_EQ(features->hostFlow()->claims(), std::vector<bool>{false});
}

// A resumed session keeps its host-flow module: the control made for the renewed connect reply
// still claims through it.
TEST_F(HostFeatures, HostRoleSurvivesAResume)
{
    startReady();
    const auto before = server->getHostRoleControl();
    PeerSession* owner = peer->session(0);
    owner->drop();
    ASSERT_TRUE(spinUntil([&] { return owner->record().resumes == 1 && count("connected") == 2; }, 15000));
    ASSERT_TRUE(spinUntil([&] { return server->connectionState() == UPServer::Connected; }, 5000));
    const auto control = server->getHostRoleControl();
    ASSERT_NE(control, before);
    EXPECT_TRUE(control->hasHostFlowHandler());
    auto events = std::make_shared<upserver::HostRoleControl::StateChangeEvents>();
    bool replied = false;
    events->claimHostRequestReply = [&](bool ok) { replied = ok; };
    control->setStateChangeEvents(events);
    control->requestToClaimHostRole(true);
    ASSERT_TRUE(spinUntil([&] { return replied; }, 10000));
    EXPECT_TRUE(control->isHost());
    EXPECT_EQ(features->hostFlow()->claims(), std::vector<bool>{true});
}

// ---- pointer

EDSCursor arrow(int handle, int width, int height)
{
    EDSCursor c;
    c.mvHandle = handle;
    c.mvVisible = true;
    c.mvHotSpotX = 1;
    c.mvHotSpotY = 2;
    c.mvAndMask = QImage(width, height, QImage::Format_RGB888);
    c.mvAndMask.fill(qRgb(255, 255, 255));
    c.mvXorImage = QImage(width, height, QImage::Format_Mono);
    c.mvXorImage.fill(0);
    c.mvColorImage = QImage(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            c.mvColorImage.setPixel(x, y, qRgba(x * 7, y * 5, 90, x > y ? 255 : 0));
    return c;
}

TEST_F(HostFeatures, CursorShapeGoesOutOnceThenPositionsAndHandles)
{
    startReady();
    const auto& events = features->pointer()->events();
    const EDSCursor first = arrow(11, 32, 32), second = arrow(12, 24, 24);
    server->onMouseChanged(10, 20, first);
    server->onMouseChanged(11, 21, first);
    server->onMouseChanged(12, 22, second);
    server->onMouseChanged(13, 23, first);
    ASSERT_TRUE(spinUntil([&] { return events.size() == 4; }, 10000)) << events.size();
    EXPECT_TRUE(events[0].description && events[0].pointer.containsCursorDescription);
    EXPECT_EQ(events[0].pointer.handle, 11u);
    EXPECT_EQ(events[0].pointer.pointerID, "1");
    EXPECT_FALSE(events[1].description); // position only
    EXPECT_EQ(events[1].pointer.x, 11);
    EXPECT_EQ(events[1].pointer.y, 21);
    EXPECT_TRUE(events[2].pointer.containsCursorDescription);
    EXPECT_EQ(events[2].pointer.handle, 12u);
    EXPECT_TRUE(events[3].description);
    EXPECT_FALSE(events[3].pointer.containsCursorDescription); // a known shape: its handle only
    EXPECT_EQ(events[3].pointer.handle, 11u);
    EXPECT_EQ(events[3].pointer.x, 13);

    // A pause hides the pointer.
    server->setGrabbingPaused(true);
    ASSERT_TRUE(spinUntil([&] { return events.size() == 5; }, 10000));
    EXPECT_FALSE(events[4].pointer.visible);
    EXPECT_EQ(events[4].pointer.handle, 0u);
}

// The records carry the identity the Base Unit gave the pointer in its start reply.
TEST_F(HostFeatures, PointerUsesTheIdentityOfTheStartReply)
{
    PeerOptions options;
    options.pointerIdentity = "pointer-7";
    startReady(options);
    const auto& events = features->pointer()->events();
    server->onMouseChanged(1, 2, arrow(3, 16, 16));
    server->onMouseChanged(4, 5, arrow(3, 16, 16));
    ASSERT_TRUE(spinUntil([&] { return events.size() == 2; }, 10000)) << events.size();
    EXPECT_EQ(events[0].pointer.pointerID, "pointer-7");
    EXPECT_EQ(events[1].pointer.pointerID, "pointer-7");
    EXPECT_EQ(events[1].pointer.x, 4);
}

// The Base Unit splits the attachment by the three sizes: every part is a whole PNG stream of the
// cursor's size, as python3 (chunk CRCs) and ffprobe (decoding) read it.
TEST_F(HostFeatures, CursorAttachmentReadsAsThreePngImagesOfTheCursorSize)
{
    const std::string python = "/usr/bin/python3";
    if (testsupport::findProgram("ffprobe").empty() || !QFile::exists(QString::fromStdString(python)))
        GTEST_SKIP() << "python3 or ffprobe missing";
    startReady();
    server->onMouseChanged(5, 5, arrow(21, 48, 32));
    ASSERT_TRUE(spinUntil([&] { return features->pointer()->lastShape() != nullptr; }, 10000));
    const PointerNotificationParams shape = *features->pointer()->lastShape();
    testsupport::TempDir dir;
    testsupport::writeFile(dir.file("attachment"), std::string(shape.cursorImage.begin(), shape.cursorImage.end()));
    const auto r = testsupport::runProcess(
        python,
        {testsupport::sourceDir() + "/app/upserver/tests/cursor_attachment_check.py", dir.file("attachment"), dir.path(),
         std::to_string(shape.sizeColorComponent), std::to_string(shape.sizeANDComponent),
         std::to_string(shape.sizeXORComponent)},
        std::string(), 20000);
    ASSERT_EQ(r.exitCode, 0) << r.error;
    EXPECT_EQ(r.output, "color 48 32\nand 48 32\nxor 48 32\n");
    for (const char* part : {"color", "and", "xor"}) {
        const auto probe = testsupport::runProcess(
            "ffprobe", {"-v", "error", "-show_entries", "stream=width,height", "-of", "csv=p=0",
                        dir.file(std::string(part) + ".png")},
            std::string(), 20000);
        EXPECT_EQ(probe.exitCode, 0) << part << " " << probe.error;
        EXPECT_EQ(probe.output, "48,32\n") << part;
    }
}

// ---- remote control

TEST_F(HostFeatures, SlideAndTouchCommandsUnlessPaused)
{
    startReady();
    std::vector<std::string> seen;
    QObject::connect(server.get(), &UPServer::sgShowNextSlide, [&] { seen.push_back("next"); });
    QObject::connect(server.get(), &UPServer::sgShowPreviousSlide, [&] { seen.push_back("previous"); });
    QObject::connect(server.get(), &UPServer::sgTouchUpdated,
                     [&](QSharedPointer<std::vector<TouchNotificationParams>> touches) {
                         std::ostringstream line;
                         line << "touch";
                         for (const auto& t : *touches)
                             line << " " << t.touchId << ":" << t.x << "," << t.y << "/" << int(t.touchState);
                         seen.push_back(line.str());
                     });
    auto* rc = features->remoteControl();
    ASSERT_TRUE(rc->sendPresentation(PA_NEXT));
    ASSERT_TRUE(rc->sendPresentation(PA_PREVIOUS));
    ASSERT_TRUE(rc->sendTouches({{7, 100, 65535, TT_DOWN}, {8, 0, 1, TT_MOVE}}));
    ASSERT_TRUE(spinUntil([&] { return seen.size() == 3; }, 10000));
    EXPECT_EQ(seen, (std::vector<std::string>{"next", "previous", "touch 7:100,65535/1 8:0,1/3"}));

    // Both reach the handler while paused, and go no further.
    auto received = [] { return logCount("] received at client side"); };
    const int before = received();
    server->setGrabbingPaused(true);
    ASSERT_TRUE(rc->sendPresentation(PA_NEXT));
    ASSERT_TRUE(rc->sendTouches({{9, 1, 1, TT_UP}}));
    ASSERT_TRUE(spinUntil([&] { return received() == before + 2; }, 10000));
    server->setGrabbingPaused(false);
    ASSERT_TRUE(rc->sendPresentation(PA_PREVIOUS)); // arrives after the two dropped ones
    ASSERT_TRUE(spinUntil([&] { return seen.size() >= 4; }, 10000));
    spinFor(100);
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen.back(), "previous");
}

// The pause holds through a dropped and resumed session: the room's commands reach the new handler
// and go no further until the person resumes.
TEST_F(HostFeatures, SlideAndTouchCommandsStayIgnoredThroughAResumedSession)
{
    startReady();
    std::vector<std::string> seen;
    QObject::connect(server.get(), &UPServer::sgShowNextSlide, [&] { seen.push_back("next"); });
    QObject::connect(server.get(), &UPServer::sgShowPreviousSlide, [&] { seen.push_back("previous"); });
    QObject::connect(server.get(), &UPServer::sgTouchUpdated,
                     [&](QSharedPointer<std::vector<TouchNotificationParams>>) { seen.push_back("touch"); });
    server->setGrabbingPaused(true);
    PeerSession* owner = peer->session(0);
    owner->drop();
    ASSERT_TRUE(spinUntil([&] { return owner->record().resumes == 1 && count("connected") == 2; }, 15000));
    ASSERT_TRUE(spinUntil([&] { return server->connectionState() == UPServer::Connected; }, 5000));
    EXPECT_TRUE(server->isGrabbingPaused());
    auto received = [] { return logCount("] received at client side"); };
    const int before = received();
    auto* rc = features->remoteControl();
    ASSERT_TRUE(rc->sendPresentation(PA_NEXT));
    ASSERT_TRUE(rc->sendTouches({{9, 1, 1, TT_DOWN}}));
    ASSERT_TRUE(spinUntil([&] { return received() == before + 2; }, 10000));
    server->setGrabbingPaused(false);
    ASSERT_TRUE(rc->sendPresentation(PA_PREVIOUS)); // after the two ignored ones, on the same channel
    ASSERT_TRUE(spinUntil([&] { return !seen.empty(); }, 10000));
    EXPECT_EQ(seen, std::vector<std::string>{"previous"});
}

// A room that never controls the laptop offers no remote-control module: the session is ready with
// the other host features and no remote-control module is set up.
TEST_F(HostFeatures, RoomWithoutRemoteControlSetsNoneUp)
{
    PeerOptions options;
    options.remoteControl = false;
    start(options);
    ASSERT_TRUE(spinUntil(
        [&] {
            PeerSession* s = peer->lastSession();
            PeerHostFeatures* f = s ? s->hostFeatures() : nullptr;
            return has("ready") && f && f->pointer() && f->roomDock();
        },
        15000))
        << LogText::all();
    spinFor(200); // a module set up late would be attached by now
    EXPECT_EQ(peer->lastSession()->hostFeatures()->remoteControl(), nullptr);
}

// ---- room dock

TEST_F(HostFeatures, RoomDockStartsWithTheBaseUnitsCertificateAndTheProgramsChain)
{
    testsupport::TrustedTestPki trust; // the deployment's chain: the test CA
    startReady(PeerOptions(), "-----BEGIN CERTIFICATE REQUEST-----\nMIIB\n-----END CERTIFICATE REQUEST-----\n");
    ASSERT_TRUE(spinUntil([&] { return features->roomDock()->csrRequests().size() == 1; }, 10000));
    EXPECT_EQ(features->roomDock()->csrRequests()[0], roomDock->csr);
    ASSERT_FALSE(roomDockCalls->empty());
    EXPECT_EQ(roomDockCalls->front(), "csr " + server->sessionID().toStdString());

    // The peer's reply came before the test scripted one: script it and ask again the way a later
    // availability event would.
    roomdock::StartRoomDockReply reply;
    reply.rootCaCertificate = "ROOT-NOT-USED";
    reply.certificate = "-----BEGIN CERTIFICATE-----\nISSUED\n-----END CERTIFICATE-----\n";
    reply.peripherals = {"Room Camera", "Room Speaker", "Room Microphone", true, true, false};
    reply.status.roomDockInUse = true;
    ASSERT_TRUE(spinUntil([&] { return roomDockCalls->size() == 2; }, 10000)) << "the default reply starts it once";
    features->roomDock()->setReply(reply);
    std::vector<std::string> relays;
    QObject::connect(server.get(), &UPServer::peripheralInfoUpdated,
                     [&](roomdock::PeripheralInfo p) { relays.push_back("peripherals " + p.cameraName); });
    QObject::connect(server.get(), &UPServer::sgRoomDockStatusUpdate,
                     [&](bool inUse) { relays.push_back(inUse ? "in use" : "not in use"); });
    QMetaObject::invokeMethod(server.get(), "onRoomDockModuleAvailable");
    ASSERT_TRUE(spinUntil([&] { return roomDockCalls->size() == 4; }, 10000));
    const std::string csr = "csr " + server->sessionID().toStdString();
    EXPECT_EQ(roomDockCalls->all(), (std::vector<std::string>{csr, "start", csr, "start"}));
    EXPECT_EQ(roomDock->parameters.host, "127.0.0.1");
    EXPECT_EQ(roomDock->parameters.certificatePem, reply.certificate);
    EXPECT_EQ(roomDock->chain, testsupport::readFile(testsupport::sourceDir() + "/tests/pki/ca.pem"));
    EXPECT_TRUE(roomDock->parameters.certificateFile.empty());
    EXPECT_TRUE(roomDock->parameters.privateKeyPem.empty());
    EXPECT_TRUE(roomDock->parameters.privateKeyFile.empty());
    EXPECT_FALSE(roomDock->parameters.useFiles);
    EXPECT_EQ(roomDock->info.cameraName, "Room Camera");
    EXPECT_EQ(roomDock->info.speakerName, "Room Speaker");
    EXPECT_EQ(roomDock->info.microphoneName, "Room Microphone");
    EXPECT_TRUE(roomDock->info.cameraConnected);
    EXPECT_FALSE(roomDock->info.microphoneConnected);
    EXPECT_EQ(relays, (std::vector<std::string>{"peripherals Room Camera", "in use"}));
}

// The key of the room-dock request takes seconds on a busy machine: the connection answers while
// it is made (a host-role claim goes out and its reply comes back) and the request goes out when ready.
TEST_F(HostFeatures, TheConnectionAnswersWhileTheRoomDockKeyIsMade)
{
    SlowRoomDockSession* slow = nullptr;
    makeRoomDock = [&slow](std::shared_ptr<CallList> calls, std::string csr) {
        auto session = std::make_unique<SlowRoomDockSession>(std::move(calls), std::move(csr));
        slow = session.get();
        return std::unique_ptr<RecordingRoomDockSession>(std::move(session));
    };
    startReady(PeerOptions(), "-----BEGIN CERTIFICATE REQUEST-----\nMIIB\n-----END CERTIFICATE REQUEST-----\n");
    ASSERT_FALSE(HasFatalFailure()) << "the session was not ready while the key was being made";
    ASSERT_NE(slow, nullptr);
    ASSERT_TRUE(spinUntil([&] { return slow->hasEntered(); }, 10000)) << LogText::all();

    features->hostFlow()->setClaimResult("OK");
    auto control = server->getHostRoleControl();
    auto events = std::make_shared<upserver::HostRoleControl::StateChangeEvents>();
    std::vector<bool> replies;
    events->claimHostRequestReply = [&](bool ok) { replies.push_back(ok); };
    control->setStateChangeEvents(events);
    control->requestToClaimHostRole(true);
    ASSERT_TRUE(spinUntil([&] { return !replies.empty(); }, 10000)) << LogText::all();
    EXPECT_EQ(replies, std::vector<bool>{true});
    EXPECT_FALSE(slow->hasTimedOut()) << "the connection's thread waited for the key";
    EXPECT_TRUE(features->roomDock()->csrRequests().empty());

    slow->release();
    ASSERT_TRUE(spinUntil([&] { return features->roomDock()->csrRequests().size() == 1; }, 10000))
        << LogText::all();
    EXPECT_EQ(features->roomDock()->csrRequests()[0], slow->csr);
    EXPECT_FALSE(slow->hasTimedOut());
}

// The key ready while the session is being resumed (a room with a passcode asks for it again):
// nothing but the authentication may cross the resuming connection, so the request waits, and goes
// once the session is back; the resuming connection is asked for the passcode once.
TEST_F(HostFeatures, ARoomDockRequestReadyWhileTheSessionIsResumedGoesOnceItIsBack)
{
    const QString passcode = QStringLiteral("20468");
    PeerOptions options;
    options.passcode = passcode.toStdString();
    int asks = 0;
    onAsk = [&](int length) {
        if (length > 0 && ++asks == 1)
            server->replyForPasscode(passcode);
    };
    SlowRoomDockSession* slow = nullptr;
    makeRoomDock = [&slow](std::shared_ptr<CallList> calls, std::string csr) {
        auto session = std::make_unique<SlowRoomDockSession>(std::move(calls), std::move(csr));
        slow = session.get();
        return std::unique_ptr<RecordingRoomDockSession>(std::move(session));
    };
    startReady(options, "-----BEGIN CERTIFICATE REQUEST-----\nMIIB\n-----END CERTIFICATE REQUEST-----\n");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(spinUntil([&] { return slow->hasEntered(); }, 10000)) << LogText::all();
    PeerSession* owner = peer->session(0);
    owner->drop();
    ASSERT_TRUE(spinUntil([&] { return server->sessionInterruption() == 2; }, 15000)) << LogText::all();
    const char* held = "the room-dock request waits for it";
    const int heldBefore = logCount(held);
    slow->release();
    ASSERT_TRUE(spinUntil([&] { return logCount(held) > heldBefore; }, 10000)) << LogText::all();
    EXPECT_TRUE(features->roomDock()->csrRequests().empty());
    server->replyForPasscode(passcode);
    ASSERT_TRUE(spinUntil([&] { return features->roomDock()->csrRequests().size() == 1; }, 10000)) << LogText::all();
    EXPECT_EQ(features->roomDock()->csrRequests()[0], slow->csr);
    EXPECT_EQ(owner->record().resumes, 1);
    EXPECT_EQ(server->connectionState(), UPServer::Connected);
    EXPECT_EQ(asks, 2);
    EXPECT_EQ(count("failed"), 0);
    EXPECT_FALSE(slow->hasTimedOut());
}

// The working session's request signed by the room dock's CA: the session starts with a certificate
// of its own key and all three peripherals; the devices are plugged into the bus.
TEST_F(HostFeatures, SignedRequestStartsTheWorkingSession)
{
    testsupport::TrustedTestPki trust;
    const std::string pki = testsupport::sourceDir() + "/tests/pki";
    auto bus = std::make_shared<roomdockbus::SimulatedRoomDockBus>();
    lpconference::RoomDockPlatform platform;
    platform.bus = bus;
    platform.creationAttempts = 2;
    platform.creationInterval = std::chrono::milliseconds(1);
    beforeConnect = [this, platform] {
        server->setRoomDockSession(lpconference::createRoomDockSession(lpconference::BusDevices, platform));
    };
    PeerOptions options;
    options.roomDockCaCertificate = pki + "/ca.pem";
    options.roomDockCaKey = pki + "/ca.key";
    start(options);
    ASSERT_TRUE(spinUntil(
        [&] {
            PeerSession* s = peer->lastSession();
            PeerHostFeatures* f = s ? s->hostFeatures() : nullptr;
            return f && f->roomDock() && f->roomDock()->signedCertificates().size() == 1;
        },
        30000))
        << LogText::all();
    auto* dock = peer->lastSession()->hostFeatures()->roomDock();
    const std::string csr = dock->csrRequests().at(0);
    const auto request = testsupport::runProcess("openssl", {"req", "-verify", "-noout", "-text"}, csr, 60000);
    ASSERT_EQ(request.exitCode, 0) << request.error;
    EXPECT_NE(request.output.find("CN = Lumaportal-client-" + server->sessionID().toStdString()), std::string::npos)
        << request.output;
    const std::string certificate = dock->signedCertificates().at(0);
    const auto verified = testsupport::runProcess("openssl", {"verify", "-CAfile", pki + "/ca.pem"}, certificate, 60000);
    EXPECT_EQ(verified.exitCode, 0) << verified.output << verified.error;
    EXPECT_EQ(testsupport::runProcess("openssl", {"x509", "-pubkey", "-noout"}, certificate, 60000).output,
              testsupport::runProcess("openssl", {"req", "-pubkey", "-noout"}, csr, 60000).output);

    ASSERT_TRUE(spinUntil([&] { return server->roomDockSession()->getPeripheralInfo().microphoneConnected; }, 10000));
    const auto info = server->roomDockSession()->getPeripheralInfo();
    EXPECT_TRUE(info.cameraConnected && info.speakerConnected);
    EXPECT_EQ(info.cameraName, "Room camera");
    ASSERT_TRUE(spinUntil([&] { return bus->requests().size() == 2; }, 10000));
    EXPECT_TRUE(bus->isPlugged(1) && bus->isPlugged(2));
}

TEST_F(HostFeatures, EmptySigningRequestSendsNothing)
{
    startReady();
    ASSERT_EQ(roomDockCalls->size(), 1u);
    // A later message of the peer's has come through the same connection since.
    const int before = logCount("presentationNotificationEvent] received");
    features->remoteControl()->sendPresentation(PA_NEXT);
    ASSERT_TRUE(spinUntil([&] { return logCount("presentationNotificationEvent] received") > before; }, 10000));
    EXPECT_TRUE(features->roomDock()->csrRequests().empty());
    EXPECT_EQ(roomDockCalls->size(), 1u); // no start
}

// Status and peripheral notifications reach the session's signals only from protocol 1.7 on.
class RoomDockRelays : public HostFeatures, public ::testing::WithParamInterface<int> {};

TEST_P(RoomDockRelays, OnlyFromProtocolOneSeven)
{
    PeerOptions options;
    options.highestMinorVersion = GetParam();
    startReady(options);
    std::vector<std::string> relays;
    QObject::connect(server.get(), &UPServer::peripheralInfoUpdated,
                     [&](roomdock::PeripheralInfo p) { relays.push_back("peripherals " + p.cameraName); });
    QObject::connect(server.get(), &UPServer::sgRoomDockStatusUpdate,
                     [&](bool inUse) { relays.push_back(inUse ? "in use" : "not in use"); });
    QObject::connect(server.get(), &UPServer::roomDockStatusUpdated,
                     [&](roomdock::RoomDockStatus) { relays.push_back("status"); });
    roomdock::RoomDockStatus status;
    status.roomDockInUse = true;
    // Names unique to this case: the log is shared by every test of the program.
    const std::string camera = "Cam" + std::to_string(GetParam());
    features->roomDock()->sendPeripherals({camera, "Spk", "Mic", true, true, true});
    features->roomDock()->sendStatus(status);
    features->roomDock()->sendStopped("done " + camera);
    ASSERT_TRUE(spinUntil([&] {
        return LogText::all().find("roomdock session stop request received with reason : done " + camera) !=
               std::string::npos;
    }, 10000));
    ASSERT_NE(LogText::all().find("[UPRoomDockProtocolHandler::roomDockUpdatePeripheralsEvent] Peripheral name Camera: " +
                                  camera),
              std::string::npos); // it did reach the handler
    if (GetParam() >= 7)
        EXPECT_EQ(relays, (std::vector<std::string>{"peripherals " + camera, "in use", "status"}));
    else
        EXPECT_TRUE(relays.empty());
}

INSTANTIATE_TEST_SUITE_P(Versions, RoomDockRelays, ::testing::Values(6, 7));

} // namespace

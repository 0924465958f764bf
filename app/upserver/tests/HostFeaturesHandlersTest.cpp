// Host flow, host role, pointer and remote control against recording stand-ins of their modules.
#include "SessionTestSupport.h"

#include "connection/PeripheralStateController.h"
#include "eds/EDSCursor.h"
#include "testsupport/Process.h"
#include "testsupport/ScopedEnv.h"
#include "testsupport/TempDir.h"
#include "upserver/ChainCertificateFile.h"
#include "upserver/HostRoleControl.h"
#include "upserver/UPHostFlowProtocolHandler.h"
#include "upserver/UPPointerProtocolHandler.h"
#include "upserver/UPRemoteControlProtocolHandler.h"
#include "upserver/UPRoomDockProtocolHandler.h"

#include <lol/lol.h>
#include <unifiedprotocol/Exceptions.h>

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>

#include <sys/stat.h>
#include <vector>

// Outside any namespace, as Qt requires.
static void initUpserverResources() { Q_INIT_RESOURCE(upserver); }

using namespace unifiedprotocol;

namespace {

using sessiontest::LogText;

// ---- host flow

struct HostFlowWatch {
    std::vector<std::string> emitted;
    void attach(UPHostFlowProtocolHandler* handler)
    {
        QObject::connect(handler, &UPHostFlowProtocolHandler::sgClaimHostRoleReply,
                         [this](bool ok) { emitted.push_back(ok ? "reply true" : "reply false"); });
        QObject::connect(handler, &UPHostFlowProtocolHandler::sgHostRoleHasBeenClaimed,
                         [this](bool allowed) { emitted.push_back(allowed ? "claimed true" : "claimed false"); });
        QObject::connect(handler, &UPHostFlowProtocolHandler::sgHostRoleClaimLost, [this] { emitted.push_back("lost"); });
    }
};

TEST(HostFlowHandler, FlagsFollowTheEvents)
{
    // Events: "ok", "rejected", "unknown" (claim replies 0, 1, 2), "claimed", "lost", "removed".
    struct Case {
        std::vector<std::string> events;
        bool isHost;
        bool otherHost;
        std::vector<std::string> emitted;
    };
    const std::vector<Case> cases{
        {{}, false, false, {}},
        {{"ok"}, true, false, {"reply true"}},
        {{"rejected"}, false, false, {"reply false"}},
        {{"unknown"}, false, false, {"reply false"}},
        {{"ok", "rejected"}, true, false, {"reply true", "reply false"}},
        {{"ok", "claimed"}, false, true, {"reply true", "claimed true"}},
        {{"claimed", "ok"}, true, true, {"claimed true", "reply true"}},
        {{"ok", "claimed", "lost"}, false, false, {"reply true", "claimed true", "lost"}},
        {{"ok", "removed"}, false, false, {"reply true"}},
        {{"claimed", "removed"}, false, true, {"claimed true"}},
    };
    for (const Case& c : cases) {
        auto module = std::make_shared<hostflow::HostFlowModuleClient>(nullptr, nullptr, Version(1, 0));
        auto handler = std::make_shared<UPHostFlowProtocolHandler>(nullptr, module);
        module->setEventListener(handler);
        HostFlowWatch watch;
        watch.attach(handler.get());
        std::string name;
        for (const std::string& e : c.events) {
            name += e + " ";
            if (e == "ok") handler->onClaimHostRoleReply(0);
            else if (e == "rejected") handler->onClaimHostRoleReply(1);
            else if (e == "unknown") handler->onClaimHostRoleReply(2);
            else if (e == "claimed") handler->onHostRoleHasBeenClaimed(true);
            else if (e == "lost") handler->onHostRoleClaimLost();
            else if (e == "removed") handler->moduleRemoved(); // what the session does as the engine goes
        }
        EXPECT_EQ(handler->isHost(), c.isHost) << name;
        EXPECT_EQ(handler->hasOtherHostClaimed(), c.otherHost) << name;
        EXPECT_EQ(watch.emitted, c.emitted) << name;
    }
}

TEST(HostFlowHandler, ClaimAfterModuleRemovalSendsNothing)
{
    auto module = std::make_shared<hostflow::HostFlowModuleClient>(nullptr, nullptr, Version(1, 0));
    auto handler = std::make_shared<UPHostFlowProtocolHandler>(nullptr, module);
    module->setEventListener(handler);
    std::weak_ptr<hostflow::HostFlowModuleClient> gone = module;
    handler->moduleRemoved();
    module.reset();
    EXPECT_TRUE(gone.expired()); // the handler let go of it
    HostFlowWatch watch;
    watch.attach(handler.get());
    handler->sendRequestToClaimHostRole(true); // a null engine would crash if it were reached
    EXPECT_TRUE(watch.emitted.empty());
}

// ---- host role

struct RecordingButtonController : donglecontroller::PeripheralStateController {
    explicit RecordingButtonController(std::vector<std::string>* calls, bool answer) : calls(calls), answer(answer) {}
    void setListener(std::weak_ptr<Listener>) override {}
    bool requestOwnership() override
    {
        calls->push_back("button ownership");
        return answer;
    }
    std::vector<std::string>* calls;
    bool answer;
};

// A control over a real handler (whose module is never asked to send), with a room-dock ownership
// request and a Button controller that record into one list, and the client core's callbacks.
struct HostRole {
    explicit HostRole(bool isButton, bool hasRoomDock = true, bool buttonAnswer = true)
        : module(std::make_shared<hostflow::HostFlowModuleClient>(nullptr, nullptr, Version(1, 0))),
          handler(std::make_shared<UPHostFlowProtocolHandler>(nullptr, module)),
          button(std::make_shared<RecordingButtonController>(&calls, buttonAnswer)),
          events(std::make_shared<upserver::HostRoleControl::StateChangeEvents>()),
          control([this, hasRoomDock] {
              if (hasRoomDock)
                  calls.push_back("roomdock ownership");
              return hasRoomDock;
          }, isButton)
    {
        control.setButtonPeripheralController(button);
        control.setHostFlowHandler(handler);
        module->setEventListener(handler);
        events->claimHostRequestReply = [this](bool ok) { calls.push_back(ok ? "reply true" : "reply false"); };
        events->otherHostClaimed = [this](bool allowed) { calls.push_back(allowed ? "other true" : "other false"); };
        events->otherHostLost = [this] { calls.push_back("other lost"); };
        control.setStateChangeEvents(events);
    }
    std::vector<std::string> calls;
    std::shared_ptr<hostflow::HostFlowModuleClient> module;
    std::shared_ptr<UPHostFlowProtocolHandler> handler;
    std::shared_ptr<RecordingButtonController> button;
    std::shared_ptr<upserver::HostRoleControl::StateChangeEvents> events;
    upserver::HostRoleControl control;
};

TEST(HostRoleControl, ClaimReplyAsksForOwnershipThenTellsTheClientCore)
{
    struct Case {
        bool isButton;
        int result;
        std::vector<std::string> calls;
        bool isHost;
    };
    const std::vector<Case> cases{
        {false, 0, {"roomdock ownership", "reply true"}, true},
        {false, 1, {"reply false"}, false},
        {false, 2, {"reply false"}, false},
        {true, 0, {"button ownership", "reply true"}, true},
        {true, 1, {"reply false"}, false},
        {true, 2, {"reply false"}, false},
    };
    for (const Case& c : cases) {
        HostRole role(c.isButton);
        role.handler->onClaimHostRoleReply(c.result);
        EXPECT_EQ(role.calls, c.calls) << c.isButton << " " << c.result;
        EXPECT_EQ(role.control.isHost(), c.isHost);
        EXPECT_FALSE(role.control.hasOtherHost());
        EXPECT_TRUE(role.control.hasHostFlowHandler());
    }
}

TEST(HostRoleControl, OwnershipFailuresAreLoggedAndTheReplyStillArrives)
{
    struct Case {
        bool isButton;
        bool hasRoomDock;
        bool buttonAnswer;
        bool dropController;
        std::string log;
    };
    const std::vector<Case> cases{
        {true, true, false, false, "[upserver::HostRoleControl::requestButtonOwnership] Request Button Peripheral Ownership failed."},
        {true, true, true, true, "[upserver::HostRoleControl::requestButtonOwnership] Button Peripheral Controller not exist."},
        {false, false, true, false, "[upserver::HostRoleControl::requestAppbasedOwnership] RoomDock Session is null."},
    };
    for (const Case& c : cases) {
        LogText::reset();
        HostRole role(c.isButton, c.hasRoomDock, c.buttonAnswer);
        if (c.dropController)
            role.button.reset();
        role.handler->onClaimHostRoleReply(0);
        EXPECT_TRUE(LogText::contains(c.log)) << c.log;
        ASSERT_FALSE(role.calls.empty());
        EXPECT_EQ(role.calls.back(), "reply true");
    }
}

TEST(HostRoleControl, OtherHostClaimsAndLeaves)
{
    HostRole role(false);
    role.handler->onClaimHostRoleReply(0);
    role.handler->onHostRoleHasBeenClaimed(false);
    EXPECT_FALSE(role.control.isHost());
    EXPECT_TRUE(role.control.hasOtherHost());
    role.handler->onHostRoleClaimLost();
    EXPECT_FALSE(role.control.isHost());
    EXPECT_FALSE(role.control.hasOtherHost());
    EXPECT_EQ(role.calls, (std::vector<std::string>{"roomdock ownership", "reply true", "other false", "other lost"}));
}

TEST(HostRoleControl, WithoutHandlerQueriesAreFalseAndClaimsOnlyLog)
{
    LogText::reset();
    upserver::HostRoleControl control([] { return true; }, false);
    EXPECT_FALSE(control.hasHostFlowHandler());
    EXPECT_FALSE(control.isHost());
    EXPECT_FALSE(control.hasOtherHost());
    control.requestToClaimHostRole(true);
    EXPECT_TRUE(LogText::contains("[upserver::HostRoleControl::requestToClaimHostRole] hostflow handler is null."));
}

TEST(HostRoleControl, DroppedEventsRecordLeavesOnlyTheOwnershipRequest)
{
    HostRole role(false);
    role.events.reset();
    role.handler->onClaimHostRoleReply(0);
    role.handler->onHostRoleHasBeenClaimed(true);
    role.handler->onHostRoleClaimLost();
    EXPECT_EQ(role.calls, std::vector<std::string>{"roomdock ownership"});
}

TEST(HostRoleControl, RoomDockDeviceStartAsksForOwnershipOnlyAsHost)
{
    HostRole role(false);
    role.control.onAppRoomDockDeviceStarted();
    EXPECT_TRUE(role.calls.empty());
    role.handler->onClaimHostRoleReply(0);
    role.calls.clear();
    role.control.onAppRoomDockDeviceStarted();
    EXPECT_EQ(role.calls, std::vector<std::string>{"roomdock ownership"});
}

TEST(HostRoleControl, SecondHandlerReplacesTheFirst)
{
    HostRole role(false);
    auto module = std::make_shared<hostflow::HostFlowModuleClient>(nullptr, nullptr, Version(1, 0));
    auto second = std::make_shared<UPHostFlowProtocolHandler>(nullptr, module);
    role.control.setHostFlowHandler(second);
    role.handler->onClaimHostRoleReply(0); // the old handler still lives and still reaches the slots
    EXPECT_FALSE(role.control.isHost());   // but the queries read the new one
    second->onClaimHostRoleReply(0);
    EXPECT_TRUE(role.control.isHost());
    std::weak_ptr<UPHostFlowProtocolHandler> old = role.handler;
    role.handler.reset();
    EXPECT_TRUE(old.expired()); // the control let go of it
}

// ---- pointer

struct RecordingPointerModule : PointerModuleClient {
    RecordingPointerModule() : PointerModuleClient(nullptr, nullptr) {}
    void startPointer(const StartPointerParams& params, UserData) override { starts.push_back(params); }
    void setPointer(const PointerNotificationParams& pointer) override
    {
        if (refuse > 0) {
            --refuse;
            throw std::runtime_error("refused");
        }
        calls.push_back((pointer.containsCursorDescription ? "shape " : "handle ") + std::to_string(pointer.handle) +
                        (pointer.visible ? " v " : " h ") + std::to_string(pointer.x) + "," + std::to_string(pointer.y));
        records.push_back(pointer);
    }
    void setPointerCoordinates(const PointerCoordinatesParams& position) override
    {
        calls.push_back(std::string("position") + (position.visible ? " v " : " h ") + std::to_string(position.x) + "," +
                        std::to_string(position.y) + " " + position.pointerID);
    }
    std::vector<StartPointerParams> starts;
    std::vector<std::string> calls;
    std::vector<PointerNotificationParams> records;
    int refuse = 0;
};

QImage filled(int w, int h, QImage::Format format, QRgb colour)
{
    QImage image(w, h, format);
    image.fill(colour);
    return image;
}

EDSCursor cursor(int handle, bool visible)
{
    EDSCursor c;
    c.mvHandle = handle;
    c.mvVisible = visible;
    c.mvHotSpotX = 3;
    c.mvHotSpotY = 4;
    c.mvHideShadow = true;
    c.mvAndMask = filled(8, 8, QImage::Format_RGB888, qRgb(255, 255, 255));
    c.mvXorImage = filled(8, 8, QImage::Format_Mono, 0);
    c.mvColorImage = filled(8, 8, QImage::Format_ARGB32, qRgba(10, 20, 30, 200));
    return c;
}

QByteArray png(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

TEST(PointerHandler, StartsOnTheWholePictureAndSendsEachShapeOnce)
{
    // Steps: {handle, visible, x} (y = x), 0 handle = the pause cursor; -1 = resetMouseCursors;
    // -2 = the next setPointer is refused.
    struct Step {
        int handle;
        bool visible;
        int x;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<std::string> calls;
    };
    const std::vector<Case> cases{
        {"moves with one shape", {{5, true, 1}, {5, true, 2}, {5, true, 3}},
         {"shape 5 v 1,1", "position v 2,2 1", "position v 3,3 1"}},
        {"two known shapes alternate", {{5, true, 1}, {6, true, 2}, {5, true, 3}, {6, true, 4}},
         {"shape 5 v 1,1", "shape 6 v 2,2", "handle 5 v 3,3", "handle 6 v 4,4"}},
        {"pause cursor before any shape", {{0, false, 0}}, {"position h 0,0 1"}},
        {"pause cursor after a shape", {{5, true, 1}, {0, false, 0}, {0, false, 0}},
         {"shape 5 v 1,1", "handle 0 h 0,0", "position h 0,0 1"}},
        {"hidden new handle carries no shape", {{7, false, 1}, {7, true, 2}},
         {"handle 7 h 1,1", "shape 7 v 2,2"}},
        {"reset sends the last shape again", {{5, true, 1}, {-1, false, 0}, {5, true, 2}},
         {"shape 5 v 1,1", "shape 5 v 2,2"}},
        {"refused shape is not recorded", {{-2, false, 0}, {5, true, 1}, {5, true, 2}, {5, true, 3}},
         {"shape 5 v 2,2", "position v 3,3 1"}},
        {"refused handle record keeps the last handle", {{5, true, 1}, {6, true, 2}, {-2, false, 0}, {5, true, 3}, {6, true, 4}},
         {"shape 5 v 1,1", "shape 6 v 2,2", "position v 4,4 1"}},
    };
    for (const Case& c : cases) {
        RecordingPointerModule module;
        UPPointerProtocolHandler handler(nullptr, &module);
        ASSERT_EQ(module.starts.size(), 1u);
        EXPECT_EQ(module.starts[0].targetType, PT_FULL);
        EXPECT_TRUE(module.starts[0].targetID.empty());
        EXPECT_EQ(module.getEventListener(), &handler);
        for (const Step& s : c.steps) {
            if (s.handle == -1)
                handler.resetMouseCursors();
            else if (s.handle == -2)
                module.refuse = 1;
            else
                handler.setPointerState(s.x, s.x, cursor(s.handle, s.visible));
        }
        EXPECT_EQ(module.calls, c.calls) << c.name;
    }
}

TEST(PointerHandler, ShapeRecordCarriesThirdFirstSecondImage)
{
    RecordingPointerModule module;
    UPPointerProtocolHandler handler(nullptr, &module);
    const EDSCursor c = cursor(9, true);
    handler.setPointerState(40, 50, c);
    ASSERT_EQ(module.records.size(), 1u);
    const PointerNotificationParams& r = module.records[0];
    const QByteArray colour = png(c.mvColorImage), andMask = png(c.mvAndMask), xorImage = png(c.mvXorImage);
    EXPECT_EQ(r.sizeColorComponent, uint32_t(colour.size()));
    EXPECT_EQ(r.sizeANDComponent, uint32_t(andMask.size()));
    EXPECT_EQ(r.sizeXORComponent, uint32_t(xorImage.size()));
    EXPECT_EQ(QByteArray(r.cursorImage.data(), int(r.cursorImage.size())), colour + andMask + xorImage);
    EXPECT_FALSE(r.showShadow); // the negation of the cursor's hide-shadow flag
    EXPECT_EQ(r.hotSpotX, 3);
    EXPECT_EQ(r.hotSpotY, 4);
    EXPECT_EQ(r.pointerID, "1");
    EXPECT_EQ(r.x, 40);
    EXPECT_EQ(r.y, 50);
    EXPECT_TRUE(r.visible);
}

TEST(PointerHandler, WithoutModuleNothingHappens)
{
    UPPointerProtocolHandler handler(nullptr, nullptr);
    handler.setPointerState(1, 1, cursor(5, true)); // must not crash
    RecordingPointerModule module;
    {
        UPPointerProtocolHandler removed(nullptr, &module);
        removed.moduleDeletedEvent();
        removed.setPointerState(1, 1, cursor(5, true));
    }
    EXPECT_TRUE(module.calls.empty());
}

// ---- remote control

TEST(RemoteControlHandler, SlidesAndTouchesUnlessGrabbingIsPaused)
{
    struct Case {
        bool paused;
        int action;
        std::vector<std::string> emitted;
    };
    const std::vector<Case> cases{
        {false, PA_NEXT, {"next", "touch 2"}},
        {false, PA_PREVIOUS, {"previous", "touch 2"}},
        {false, 2, {"touch 2"}},
        {true, PA_NEXT, {}},
        {true, PA_PREVIOUS, {}},
    };
    for (const Case& c : cases) {
        bool paused = c.paused;
        RemoteControlModuleClient module(nullptr, nullptr);
        UPRemoteControlProtocolHandler handler(nullptr, &module, [&paused] { return paused; });
        EXPECT_EQ(module.getEventListener(), nullptr); // only registerListener registers
        handler.registerListener();
        EXPECT_EQ(module.getEventListener(), &handler);
        std::vector<std::string> emitted;
        QSharedPointer<std::vector<TouchNotificationParams>> received;
        QObject::connect(&handler, &UPRemoteControlProtocolHandler::sgShowNextSlide, [&] { emitted.push_back("next"); });
        QObject::connect(&handler, &UPRemoteControlProtocolHandler::sgShowPreviousSlide,
                         [&] { emitted.push_back("previous"); });
        QObject::connect(&handler, &UPRemoteControlProtocolHandler::sgTouchUpdated,
                         [&](QSharedPointer<std::vector<TouchNotificationParams>> touches) {
                             received = touches;
                             emitted.push_back("touch " + std::to_string(touches->size()));
                         });
        handler.presentationNotificationEvent(PresentationAction(c.action));
        std::vector<TouchNotificationParams> touches(2);
        touches[0] = {1, 100, 200, TT_DOWN};
        touches[1] = {2, 65535, 0, TT_MOVE};
        handler.touchNotificationEvent(touches);
        EXPECT_EQ(emitted, c.emitted) << c.paused << " " << c.action;
        if (received) {
            ASSERT_EQ(received->size(), 2u);
            EXPECT_EQ((*received)[1].touchId, 2u);
            EXPECT_EQ((*received)[1].x, 65535);
            EXPECT_EQ((*received)[0].touchState, TT_DOWN);
        }
    }
}

// ---- room-dock handler

struct RoomDockWatch {
    std::vector<std::string> emitted;
    lpconference::RoomDockSession::PeripheralInfo info;
    std::string rootCa, certificate;
    void attach(upserver::UPRoomDockProtocolHandler* handler)
    {
        using H = upserver::UPRoomDockProtocolHandler;
        QObject::connect(handler, &H::peripheralInfoUpdated, [this](roomdock::PeripheralInfo p) {
            emitted.push_back("peripherals " + p.cameraName);
        });
        QObject::connect(handler, &H::roomdockReplyReceived,
                         [this](std::string root, std::string cert, lpconference::RoomDockSession::PeripheralInfo i) {
                             emitted.push_back("reply");
                             rootCa = root;
                             certificate = cert;
                             info = i;
                         });
        QObject::connect(handler, &H::roomDockInUseNotification,
                         [this](bool inUse) { emitted.push_back(inUse ? "in use" : "not in use"); });
        QObject::connect(handler, &H::roomDockStatusUpdated, [this](roomdock::RoomDockStatus st) {
            emitted.push_back(std::string("status") + (st.roomDockCameraInUse ? " camera" : ""));
        });
        QObject::connect(handler, &H::stopRoomDockNotification, [this](std::string r) { emitted.push_back("stop " + r); });
    }
};

TEST(RoomDockHandler, StartReplyAndNotificationsInOrder)
{
    upserver::UPRoomDockProtocolHandler handler(nullptr, nullptr);
    RoomDockWatch watch;
    watch.attach(&handler);
    roomdock::StartRoomDockReply reply;
    reply.rootCaCertificate = "root";
    reply.certificate = "cert";
    reply.peripherals = {"Cam", "Spk", "Mic", true, false, true};
    reply.status.roomDockInUse = true;
    reply.status.hasDetailedInformation = true;
    handler.startRoomDockReplyEvent(reply, 0);
    EXPECT_EQ(watch.emitted, (std::vector<std::string>{"peripherals Cam", "reply", "in use"}));
    EXPECT_EQ(watch.rootCa, "root");
    EXPECT_EQ(watch.certificate, "cert");
    EXPECT_EQ(watch.info.cameraName, "Cam");
    EXPECT_EQ(watch.info.speakerName, "Spk");
    EXPECT_EQ(watch.info.microphoneName, "Mic");
    EXPECT_TRUE(watch.info.cameraConnected);
    EXPECT_FALSE(watch.info.speakerConnected);
    EXPECT_TRUE(watch.info.microphoneConnected);

    watch.emitted.clear();
    LogText::reset();
    roomdock::RoomDockStatus status;
    status.roomDockCameraInUse = true; // without detailed information: nothing logged between
    handler.roomDockStatusUpdateEvent(status);
    EXPECT_EQ(watch.emitted, (std::vector<std::string>{"not in use", "status camera"}));
    EXPECT_FALSE(LogText::contains("roomDockStatusUpdateEvent] InUse"));
    status.hasDetailedInformation = true;
    handler.roomDockStatusUpdateEvent(status);
    EXPECT_TRUE(LogText::contains("[UPRoomDockProtocolHandler::roomDockStatusUpdateEvent] InUse Camera: 1"));

    watch.emitted.clear();
    handler.roomDockUpdatePeripheralsEvent({"Cam2", "", "", true, true, true});
    handler.roomDockStoppedEvent("busy");
    EXPECT_EQ(watch.emitted, (std::vector<std::string>{"peripherals Cam2", "stop busy"}));
}

TEST(RoomDockHandler, RefusedStartIsOnlyLoggedAndNoModuleSendsNothing)
{
    LogText::reset();
    upserver::UPRoomDockProtocolHandler handler(nullptr, nullptr);
    RoomDockWatch watch;
    watch.attach(&handler);
    roomdock::StartRoomDockReply refused;
    refused.isError = true;
    refused.code = 3200;
    refused.message = "busy";
    handler.startRoomDockReplyEvent(refused, 0);
    EXPECT_TRUE(watch.emitted.empty());
    EXPECT_TRUE(LogText::contains("[UPRoomDockProtocolHandler::startRoomDockReplyEvent] Error(3200): busy"));
    handler.startRoomDock("csr"); // no module: nothing, no failure
    handler.stopRoomDock();
}

// ---- room-dock chain certificate

TEST(ChainCertificateFile, CarriesTheChainOrNothing)
{
    initUpserverResources();
    const std::string ca = testsupport::readFile(testsupport::sourceDir() + "/tests/pki/ca.pem");
    ASSERT_FALSE(ca.empty());
    upserver::ChainCertificateFile file;
    // The program's chain is the certificate supplied at build time, never the test CA.
    ASSERT_TRUE(file.refresh(QStringLiteral(":/flux9_ChainCertificate")));
    const std::string builtIn = testsupport::readFile(file.fileName().toStdString());
    EXPECT_EQ(builtIn.rfind("-----BEGIN CERTIFICATE-----", 0), 0u);
    EXPECT_NE(builtIn, ca);
    ASSERT_TRUE(file.refresh(QString::fromStdString(testsupport::sourceDir() + "/tests/pki/ca.pem")));
    EXPECT_EQ(testsupport::readFile(file.fileName().toStdString()), ca);
    // A later source that cannot be read leaves no stale chain behind.
    testsupport::TempDir dir;
    EXPECT_FALSE(file.refresh(QString::fromStdString(dir.file("missing.pem"))));
    EXPECT_EQ(testsupport::readFile(file.fileName().toStdString()), "");
    testsupport::writeFile(dir.file("empty.pem"), "");
    EXPECT_FALSE(file.refresh(QString::fromStdString(dir.file("empty.pem"))));
    // A shorter chain replaces a longer one completely.
    testsupport::writeFile(dir.file("short.pem"), "short");
    ASSERT_TRUE(file.refresh(QStringLiteral(":/flux9_ChainCertificate")));
    ASSERT_TRUE(file.refresh(QString::fromStdString(dir.file("short.pem"))));
    EXPECT_EQ(testsupport::readFile(file.fileName().toStdString()), "short");
}

TEST(ChainCertificateFile, LivesInTheUsersRuntimeFolder)
{
    initUpserverResources();
    testsupport::TempDir runtime;
    ASSERT_EQ(::chmod(runtime.path().c_str(), 0700), 0);
    testsupport::ScopedEnv env;
    env.set("XDG_RUNTIME_DIR", runtime.path());
    upserver::ChainCertificateFile file;
    ASSERT_TRUE(file.refresh(QStringLiteral(":/flux9_ChainCertificate")));
    EXPECT_EQ(file.fileName().toStdString().rfind(runtime.path() + "/lumaportal-chain-", 0), 0u)
        << file.fileName().toStdString();
}

} // namespace

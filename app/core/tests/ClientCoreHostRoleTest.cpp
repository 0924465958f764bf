// Host role and room-dock callbacks from worker threads, before and after the core's end; the
// room-dock status relays.
#include "ClientCoreSessionFixture.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <thread>

using sessiontest::EventLog;
using sessiontest::Session;

namespace {

// Joins before returning, so the action has finished and whatever directly connected slots did is
// visible to the test thread. Slots connected as queued have not run yet at that point.
void onWorker(const std::function<void()>& action)
{
    std::thread worker(action);
    worker.join();
}

void logHostFlow(ClientCore& core, EventLog& log)
{
    // The direct connection runs the lambda in the emitting worker thread, so the log is complete
    // as soon as onWorker() returns. With the default type, events from a worker would wait for
    // the event loop of the core's thread.
    QObject::connect(&core, &ClientCore::hostFlowEventNotified, &core,
                     [&log](ClientCore::HostFlowEvent event, QVariantMap param) {
                         // An entry is the event's number, a space and the "Result" parameter.
                         // Without that parameter the text ends in the space, as in "2 ".
                         log.add(QStringLiteral("%1 %2").arg(int(event)).arg(param.value(QStringLiteral("Result")).toString()));
                     },
                     Qt::DirectConnection);
}

} // namespace

TEST_F(Session, ClaimThenAnotherClientClaims)
{
    establish();
    EventLog log;
    logHostFlow(core(), log);
    auto control = services.hostRoleControl;
    onWorker([control] {
        control->onClaimHostRequestReply(true);
        control->onOtherHostClaimed(true);
        control->onOtherHostClaimed(true);
        control->onOtherHostLost();
    });
    // Four calls give two events: the granted claim, then the first report of another host. The
    // repeated report and the loss of the other host add no entry.
    EXPECT_EQ(log.take(), (QStringList{"1 Success", "2 "}));
    EXPECT_FALSE(core().mfIsHostRoleClaimed());

    // A receiver on the GUI thread gets the worker's events queued.
    QObject receiver;
    // Only touched on the test thread, since the receiver lives there and its slot is queued; it
    // needs no lock.
    QList<int> queued;
    QObject::connect(&core(), &ClientCore::hostFlowEventNotified, &receiver,
                     [&queued](ClientCore::HostFlowEvent event, QVariantMap) { queued << int(event); });
    onWorker([control] {
        control->onClaimHostRequestReply(true);
        control->onOtherHostClaimed(false);
    });
    // The join alone delivers nothing to this receiver: the list grows only while the event loop
    // runs. The second claim counts afresh, and a report with false gives event 2 just as true did
    // above.
    EXPECT_TRUE(coretest::spinUntil([&] { return queued.size() == 2; }, 3000));
    EXPECT_EQ(queued, (QList<int>{1, 2}));
}

TEST_F(Session, RejectedClaimMakesLaterReportsSilent)
{
    establish();
    EventLog log;
    logHostFlow(core(), log);
    auto control = services.hostRoleControl;
    onWorker([control] {
        control->onClaimHostRequestReply(false);
        control->onOtherHostClaimed(false);
    });
    // The same report that gives event 2 after a granted claim gives none here, because the
    // refused claim left no role to lose.
    EXPECT_EQ(log.take(), (QStringList{"1 RejectedNotAllowed"}));
}

TEST_F(Session, RoomDockCallbacksNameTheDevices)
{
    establish();
    EventLog log;
    // Makes a slot that puts the given word before the type and the device. The log is captured by
    // reference, so it has to exist for as long as these signals can come.
    auto record = [&log](const char* what) {
        return [&log, what](QString type, QString device) { log.add(QStringLiteral("%1 %2 %3").arg(what, type, device)); };
    };
    QObject::connect(&core(), &ClientCore::conferenceDeviceCreated, &core(), record("created"), Qt::DirectConnection);
    QObject::connect(&core(), &ClientCore::conferenceDeviceRemoved, &core(), record("removed"), Qt::DirectConnection);
    QObject::connect(&core(), &ClientCore::conferenceStreamStart, &core(), record("start"), Qt::DirectConnection);
    QObject::connect(&core(), &ClientCore::conferenceStreamStop, &core(), record("stop"), Qt::DirectConnection);
    auto manager = services.roomDockSessionManager;
    using Type = lpconference::RoomDockSession::DeviceType;
    // The direct connections keep the log in call order. Device types 0, 1 and 2 are named
    // Speakerphone, Camera and Both; 7 has no name, so five calls leave four entries.
    onWorker([manager] {
        manager->streamStarted(Type(2));
        manager->deviceCreated(Type(0));
        manager->deviceRemoved(Type(1));
        manager->streamStopped(Type(2));
        manager->streamStarted(Type(7)); // no name: nothing
    });
    EXPECT_EQ(log.take(), (QStringList{"start App Both", "created App Speakerphone", "removed App Camera",
                                       "stop App Both"}));
}

TEST_F(Session, CallbacksAfterTheCoreEndedDoNothing)
{
    establish();
    // Shares of both objects are taken while the core exists, so the worker can still call them
    // after the core is gone.
    auto control = services.hostRoleControl;
    auto manager = services.roomDockSessionManager;
    roomDock.info.cameraName = "Room camera";
    roomDock.info.microphoneConnected = true;
    EXPECT_EQ(core().mfGetRoomDockStatus().cameraName, "Room camera");
    EXPECT_TRUE(core().mfGetRoomDockStatus().microphoneConnected);
    // Ends the core, so core() must not be used from here on; the room-dock status is therefore
    // read before this line.
    rig.reset();
    // The manager still holds the core's record; the control's record ended with the core.
    onWorker([control, manager] {
        control->onClaimHostRequestReply(true);
        control->onOtherHostClaimed(true);
        manager->streamStarted(lpconference::RoomDockSession::DeviceType(2));
        manager->deviceCreated(lpconference::RoomDockSession::DeviceType(1));
    });
    // With no core left to ask, the test passes when the late calls return without a crash.
    SUCCEED();
}

TEST_F(Session, CallbacksRacingTheCoresEnd)
{
    establish();
    auto manager = services.roomDockSessionManager;
    std::atomic<bool> stop{false};
    std::thread worker([manager, &stop] {
        while (!stop)
            manager->streamStarted(lpconference::RoomDockSession::DeviceType(2));
    });
    // Gives the worker time to get its calls going before the core is destroyed.
    coretest::spinFor(20);
    // The worker is stopped only after the reset, so its calls can fall before, during and after
    // the core's destruction. The join must come before the test returns: the worker reads stop by
    // reference, and destroying a joinable std::thread terminates the program.
    rig.reset();
    stop = true;
    worker.join();
    SUCCEED();
}

TEST_F(Session, MissingServicesAndStatusRelays)
{
    // Has to come before establish(), so that the session starts with the empty set of services.
    services = ClientCoreSessionServices();
    establish(); // no host-role control: one warning, no crash
    // Without a room-dock service the status falls back to an empty name and false instead of
    // failing.
    EXPECT_EQ(core().mfGetRoomDockStatus().cameraName, "");
    EXPECT_FALSE(core().mfGetRoomDockStatus().cameraConnected);
    QSignalSpy status(&core(), &ClientCore::roomDockStatusUpdated);
    QString peripherals;
    QObject::connect(&core(), &ClientCore::peripheralInfoUpdated, &core(),
                     [&peripherals](bool camera, bool speaker, bool microphone, std::string cameraName,
                                    std::string speakerName, std::string microphoneName) {
                         // The three flags print as 1 or 0. The names go in through one arg()
                         // call, so a "%" sequence inside a name is not taken for a placeholder.
                         peripherals = QStringLiteral("%1%2%3 %4/%5/%6")
                                           .arg(camera)
                                           .arg(speaker)
                                           .arg(microphone)
                                           .arg(QString::fromStdString(cameraName), QString::fromStdString(speakerName),
                                                QString::fromStdString(microphoneName));
                     });
    // The speaker gets a name but its connected flag is left alone: the expected "101" with "spk"
    // shows that a name is passed on whatever its flag says.
    unifiedprotocol::roomdock::PeripheralInfo info;
    info.cameraConnected = true;
    info.microphoneConnected = true;
    info.cameraName = "cam";
    info.speakerName = "spk";
    info.microphoneName = "mic";
    core().mpOnPeripheralInfoUpdated(info);
    EXPECT_EQ(peripherals, QStringLiteral("101 cam/spk/mic"));
    unifiedprotocol::roomdock::RoomDockStatus s;
    s.roomDockInUse = true;
    s.roomDockSpeakerMuted = true;
    core().mpOnRoomDockStatusUpdated(s);
    ASSERT_EQ(status.count(), 1);
    // Only the speaker is set as muted, so a mix-up of arguments 4 and 5 would show.
    const QList<QVariant> args = status.at(0);
    EXPECT_EQ(args.at(0).toBool(), true);
    EXPECT_EQ(args.at(4).toBool(), true);  // speaker muted
    EXPECT_EQ(args.at(5).toBool(), false); // microphone muted
}

// Without a lookup of its own the core asks the established connection thread, which fetches the
// services in the connection thread through the connection and its variant from the adapter: the
// host-role callbacks reach the adapter's control.
TEST_F(Session, ServicesComeFromTheConnectionThreadWithoutALookup)
{
    auto control = std::make_shared<upserver::HostRoleControl>([] { return false; }, false);
    // Set before establish(), because the connection thread fetches the services from the adapter
    // while the session is being set up.
    connectiontest::script().hostRole = control;
    core().mpSetSessionServiceLookup(nullptr);
    establish();
    EventLog log;
    logHostFlow(core(), log);
    onWorker([control] { control->onClaimHostRequestReply(true); });
    EXPECT_EQ(log.take(), (QStringList{"1 Success"}));
    // The role stays claimed because no other host is reported after the reply, unlike in the
    // first test.
    EXPECT_TRUE(core().mfIsHostRoleClaimed());
    // The rest of the services: none from this adapter, and asking for them is harmless.
    EXPECT_FALSE(core().connectionThread()->getRoomDockSessionManager());
    EXPECT_FALSE(core().connectionThread()->getContentViewControl());
    // The script is shared beyond this test, so the control is taken out again and a later session
    // does not pick it up.
    connectiontest::script().hostRole.reset();
}

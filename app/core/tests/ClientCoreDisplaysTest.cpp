// Displays and notifications of the established session: display reports and the ultrawide flag,
// refusals, moderator reports, moderation display notifications, product models, repeated
// establishment, second content, content view and slides.
#include "ClientCoreSessionFixture.h"

#include "settings/AboutInfo.h"
#include "system/SlideKeySender.h"
#include "eds/DesktopInterface.h"
#include "eds/EDSDesktopConfiguration.h"
#include "eds/KeyboardMouseControl.h"
#include "ui/ModerationAppManager.h"

#include <unifiedprotocol/ModerationTypes.h>

#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QSignalSpy>

#include <gtest/gtest.h>

using coretest::CoreRig;
using sessiontest::Session;

namespace {

struct Counters {
    explicit Counters(ClientCore& core)
        : single(&core, &ClientCore::singleDisplayDetected), dual(&core, &ClientCore::dualDisplayDetected),
          ultrawide(&core, &ClientCore::ultrawideDisplayDetected), notified(&core, &ClientCore::eventNotified)
    {
    }
    QSignalSpy single, dual, ultrawide, notified;
};

QList<int> notifiedCodes(QSignalSpy& spy)
{
    QList<int> codes;
    for (const QList<QVariant>& args : spy)
        codes << args.at(0).toInt();
    return codes;
}

} // namespace

TEST(ClientCoreDisplays, UltrawideNeedsExactlyOneDisplayAndAnAspectOfAtMost043)
{
    struct Row {
        uint count;
        uint width, height;
        bool flagged;
    } rows[] = {
        {1, 3840, 1080, true},  // 0.28125
        {1, 2560, 1080, true},  // 0.421875
        {1, 1920, 1080, false}, // 0.5625
        {1, 1000, 430, true},   // exactly 0.43
        {1, 0, 1080, false},    // width 0: infinite aspect
        {1, 0, 0, false},       // undefined aspect
        {2, 3840, 1080, false}, // two displays: no check
        {0, 3840, 1080, false},
    };
    for (const Row& row : rows) {
        CoreRig rig;
        Counters counters(*rig.core);
        rig.core->numberOfDisplaysChanged(row.count);
        rig.core->displayInfoReceived(QStringLiteral("7"), row.width, row.height);
        EXPECT_EQ(rig.core->mfIsUltrawideDisplayDetected(), row.flagged) << row.width << "x" << row.height;
        EXPECT_EQ(counters.ultrawide.count(), row.flagged ? 1 : 0) << row.width << "x" << row.height;
        ASSERT_EQ(rig.core->mfGetDisplayCount(), 1);
        EXPECT_EQ(rig.core->mpGetDisplayInfo().at(0).id, 7);
        EXPECT_EQ(rig.core->mpGetDisplayInfo().at(0).width, int(row.width));
    }
}

TEST(ClientCoreDisplays, DisplayCountAndReportsAppend)
{
    CoreRig rig;
    Counters counters(*rig.core);
    const struct {
        uint count;
        bool dual;
    } rows[] = {{0, false}, {1, false}, {2, true}, {3, false}};
    for (const auto& row : rows) {
        counters.single.clear();
        counters.dual.clear();
        rig.core->numberOfDisplaysChanged(row.count);
        EXPECT_EQ(counters.dual.count(), row.dual ? 1 : 0) << row.count;
        EXPECT_EQ(counters.single.count(), row.dual ? 0 : 1) << row.count;
    }
    // A display id that is not a number reads as 0; repeated reports add entries.
    rig.core->displayInfoReceived(QStringLiteral("HDMI-1"), 1920, 1080);
    rig.core->displayInfoReceived(QStringLiteral("2"), 1920, 1080);
    ASSERT_EQ(rig.core->mfGetDisplayCount(), 2);
    EXPECT_EQ(rig.core->mpGetDisplayInfo().at(0).id, 0);
    EXPECT_EQ(rig.core->mpGetDisplayInfo().at(1).id, 2);
    EXPECT_EQ(rig.core->mfGetDisplayResolution(1), QSize(1920, 1080));
}

TEST(ClientCoreDisplays, RefusalsBecomeNotifyCodesOnlyForTheContentStream)
{
    CoreRig rig;
    Counters counters(*rig.core);
    QSignalSpy notOnDisplay(rig.core.get(), &ClientCore::sgIsNotOnDisplay);
    const struct {
        client::StreamType type;
        int error;
        int code; // 0: none
    } rows[] = {{client::Content, 3002, -102}, {client::Content, 3005, -103}, {client::Content, 3006, -108},
                {client::Content, 3001, 0},    {client::TalkingHeads, 3002, 0}, {client::TalkingHeads, 3005, 0},
                {client::TalkingHeads, 3006, 0}, {client::TalkingHeads, 9, 0}};
    for (const auto& row : rows) {
        counters.notified.clear();
        notOnDisplay.clear();
        rig.core->mpIsNotOnDisplay(row.type, Protocol::ErrorCodes(row.error));
        EXPECT_EQ(notifiedCodes(counters.notified), row.code ? QList<int>{row.code} : QList<int>{})
            << row.type << " " << row.error;
        EXPECT_EQ(notOnDisplay.count(), 1);
    }
}

TEST(ClientCoreDisplays, ModeratorReportsTable)
{
    // Without a connection wish: only a "gone" report counts.
    const struct {
        int onDisplay;
        QList<int> whenExists;
    } rows[] = {{0, {-105}}, {1, {-104}}, {2, {}}, {3, {}}};
    for (const auto& row : rows) {
        CoreRig rig;
        ASSERT_FALSE(rig.core->shouldConnect());
        rig.core->mpOnDisplayStateChanged(row.onDisplay);
        Counters counters(*rig.core);
        rig.core->mpOnModeratorExist(true);
        EXPECT_TRUE(counters.notified.isEmpty());
        EXPECT_FALSE(rig.core->moderationStarted());
        rig.core->mpOnModeratorExist(false);
        EXPECT_EQ(notifiedCodes(counters.notified), QList<int>{-106});
    }
    for (const auto& row : rows) {
        CoreRig rig;
        rig.core->mpSetConnectionMethod(IClientCore::NETWORK);
        rig.core->mpConnectToBaseUnitOverNetwork(QStringLiteral("Room"));
        ASSERT_TRUE(rig.core->shouldConnect());
        rig.core->mpOnDisplayStateChanged(row.onDisplay);
        Counters counters(*rig.core);
        rig.core->mpOnModeratorExist(true);
        EXPECT_EQ(notifiedCodes(counters.notified), row.whenExists) << row.onDisplay;
        EXPECT_TRUE(rig.core->moderationStarted());
        counters.notified.clear();
        rig.core->mpOnModeratorExist(false);
        EXPECT_EQ(notifiedCodes(counters.notified), QList<int>{-106});
    }
}

TEST(ClientCoreDisplays, ShortMeetingRoomName)
{
    CoreRig rig;
    const QString thirty(30, QLatin1Char('a'));
    rig.core->mpOnMeetingRoomNameChanged(thirty);
    EXPECT_EQ(rig.core->mfGetShortMeetingRoomName(), thirty);
    rig.core->mpOnMeetingRoomNameChanged(thirty + QLatin1Char('b'));
    EXPECT_EQ(rig.core->mfGetShortMeetingRoomName(), thirty + QStringLiteral("..."));
}

namespace {

// Records the slide keys as "Right down", "Right up".
struct RecordingKeys : edsserver::KeyboardMouseControl {
    explicit RecordingKeys(std::shared_ptr<QStringList> keys) : keys(std::move(keys)) {}
    QString lastError() const override { return {}; }
    bool sendKeyEvent(int key, Qt::KeyboardModifiers, const QString&, bool pressed) override
    {
        *keys << QStringLiteral("%1 %2").arg(key == Qt::Key_Right ? "Right" : key == Qt::Key_Left ? "Left" : "?",
                                             pressed ? "down" : "up");
        return true;
    }
    bool simulateKeyCombination(const QString&) override { return false; }
    bool sendMouseEvent(bool, bool, bool, unsigned, unsigned, int, int, int) override { return false; }
    bool sendVirtualDesktopMouseEvent(bool, bool, int, int, bool) override { return false; }
    bool blockInput() override { return false; }
    bool unblockInput() override { return false; }
    std::shared_ptr<QStringList> keys;
};

unifiedprotocol::ModerationDisplayParams display(const std::string& id, int w, int h,
                                                 std::vector<std::string> sources = {})
{
    unifiedprotocol::ModerationDisplayParams d;
    d.displayID = id;
    d.name = "Display " + id.substr(1);
    d.width = w;
    d.height = h;
    for (const std::string& s : sources) {
        unifiedprotocol::ModerationDisplaySourceParams source;
        source.moderationSourceID = s;
        source.width = 1;
        source.height = 1;
        d.sources.push_back(source);
    }
    return d;
}

// Every view-model signal the display notification drives, in order.
void logModel(ModerationAppManager* model, sessiontest::EventLog& log)
{
    QObject::connect(model, &ModerationAppManager::signalClearSourceOnDisplay, [&log] { log.add("clear"); });
    QObject::connect(model, &ModerationAppManager::signalDisplayResolutionUpdate, [&log](float w, float h, int n) {
        log.add(QStringLiteral("resolution %1 %2 %3").arg(w).arg(h).arg(n));
    });
    QObject::connect(model, &ModerationAppManager::signalAddSourceToDisplay,
                     [&log](int i, int k, float, float, float, float) { log.add(QStringLiteral("add %1 %2").arg(i).arg(k)); });
    QObject::connect(model, &ModerationAppManager::signalUpdateDisplayOneLayout,
                     [&log](float, float, float, float, int j) { log.add(QStringLiteral("layout1 %1").arg(j)); });
    QObject::connect(model, &ModerationAppManager::signalUpdateDisplayTwoLayout,
                     [&log](float, float, float, float, int j) { log.add(QStringLiteral("layout2 %1").arg(j)); });
    QObject::connect(model, &ModerationAppManager::signalShowWallParer,
                     [&log](int k, int show) { log.add(QStringLiteral("wallpaper %1 %2").arg(k).arg(show)); });
}

QString displayCount(ModerationAppManager* model, ClientCore& core)
{
    (void)model;
    auto* engine = core.findChild<QQmlApplicationEngine*>();
    return engine ? engine->rootContext()->contextProperty(QStringLiteral("displayCount")).toString() : QString();
}

} // namespace

TEST_F(Session, DisplayNotificationsDriveTheViewModelInOrder)
{
    establish();
    ModerationAppManager* model = core().moderationAppManager();
    ASSERT_NE(model, nullptr);
    sessiontest::EventLog log;
    logModel(model, log);
    struct Row {
        const char* name;
        std::vector<unifiedprotocol::ModerationDisplayParams> displays;
        QString count;
        QStringList expected;
        int listed;
    };
    const Row rows[] = {
        {"none", {}, "zero", {"clear", "resolution 0 0 0"}, 0},
        {"one without sources", {display("d1", 1920, 1080)}, "one", {"clear", "resolution 1 0.5625 1", "wallpaper 1 1"}, 1},
        {"two with sources",
         {display("d1", 1920, 1080, {"a"}), display("d2", 1080, 1920, {"b", "c"})},
         "two",
         {"clear", "resolution 1 0.5625 1", "add 0 1", "layout1 0", "wallpaper 1 0", "resolution 0.5625 1 2", "add 0 2",
          "add 1 2", "layout2 0", "layout2 1", "wallpaper 2 0"},
         2},
        {"three", {display("d1", 1, 1), display("d2", 1, 1), display("d3", 1, 1)}, "two", {}, 3},
    };
    for (const Row& row : rows) {
        unifiedprotocol::DisplayNotificationsParams params;
        params.displays = row.displays;
        core().mpOnDisplayNotificationEvent(params);
        EXPECT_EQ(log.take(), row.expected) << row.name;
        EXPECT_EQ(displayCount(model, core()), row.count) << row.name;
        ASSERT_EQ(core().mfGetDisplayCount(), row.listed) << row.name;
        for (int n = 0; n < row.listed; ++n) {
            EXPECT_EQ(core().mpGetDisplayInfo().at(n).id, n + 1);
            // The name the room gave its display, as it gave it ("d2" is "Display 2").
            EXPECT_EQ(core().mpGetDisplayInfo().at(n).name, QStringLiteral("Display %1").arg(n + 1)) << row.name;
        }
    }
    EXPECT_EQ(model->displayId(2), QByteArray("d2"));
    // The sources of a notification are listed with their place in the view model's source list.
    EXPECT_EQ(core().mpGetDisplayInfo().at(0).sources.size(), 0);
}

TEST_F(Session, ProductModelSwitchesSecondContent)
{
    const struct {
        const char* name;
        bool hostFlow;
        bool model;
    } rows[] = {{"TK-4", true, true},  {"TK-6", true, true},   {"TK-9", false, true}, {"tk-6", true, false},
                {"TK-7", true, false}, {"Q7ORCA", true, false}, {"TK-6", false, true}};
    BaseUnitConnectionThread* thread = establish();
    ASSERT_NE(thread, nullptr);
    QSignalSpy available(&core(), &ClientCore::conferenceViewAvailable);
    for (const auto& row : rows) {
        secondContent->calls.clear();
        available.clear();
        core().mpSetHostFlowEnabled(row.hostFlow);
        emit thread->sgBaseUnitProductNameChanged(QString::fromLatin1(row.name));
        // Feature index 5 is absent: mixed stream V2 stays off.
        EXPECT_EQ(secondContent->calls, (QStringList{QStringLiteral("mixedV2 0"),
                                                    QStringLiteral("capturing %1").arg(int(row.model && row.hostFlow))}))
            << row.name;
        ASSERT_EQ(available.count(), 1);
        EXPECT_EQ(available.at(0).at(0).toBool(), row.model) << row.name;
    }
    // The about data got the name; its map shows the display name.
    emit thread->sgBaseUnitProductNameChanged(QStringLiteral("Q7ORCA"));
    EXPECT_EQ(core().mfGetAboutInfo().getBaseUnitProductName(), QStringLiteral("Q7ORCA"));
    EXPECT_EQ(core().mfGetAboutInfo().toVariantMap().value(QStringLiteral("baseUnitProductName")).toString(),
              QStringLiteral("TK-4"));
}

TEST_F(Session, RepeatedEstablishmentRunsEveryHandlerOnce)
{
    BaseUnitConnectionThread* thread = establish();
    ASSERT_NE(thread, nullptr);
    emit thread->sgConnected();
    emit thread->sgConnected();
    Counters counters(core());
    emit thread->numberOfDisplaysChanged(1);
    emit thread->displayInfoReceived(QStringLiteral("1"), 3840, 1080);
    EXPECT_EQ(counters.single.count(), 1);
    EXPECT_EQ(counters.ultrawide.count(), 1);
    EXPECT_EQ(core().mfGetDisplayCount(), 1);
    EXPECT_TRUE(core().mfIsUltrawideDisplayDetected());
    // The one-time steps ran once: one conference record, the engine type already 3.
    QSignalSpy streams(&core(), &ClientCore::conferenceStreamStart);
    services.roomDockSessionManager->streamStarted(lpconference::RoomDockSession::DeviceType(2));
    EXPECT_EQ(streams.count(), 1);
    EXPECT_FALSE(core().mfIgnoresNextCompositionSwitch());
    // Display state and refusals through the thread.
    emit thread->sgDisplayStateChanged(BaseUnitConnection::ONDISPLAY);
    EXPECT_EQ(core().mfGetAppState(), IClientCore::SHARING);
    emit thread->sgDisplayStateChanged(BaseUnitConnection::NOTONDISPLAY);
    EXPECT_EQ(core().mfGetAppState(), IClientCore::READYTOSHARE);
    emit thread->sgIsNotOnDisplay(client::Content, Protocol::ErrorCodes(3005));
    EXPECT_EQ(notifiedCodes(counters.notified), QList<int>{-103});
    // The extended desktop refused as a share started and while sharing: each told once, and the
    // flag is off again for the window and the next connection.
    QSignalSpy notices(&core(), &ClientCore::extendedDesktopNotice);
    QList<int> told;
    edscommon::desktopinterface::Functions extendable;
    extendable.getDesktopConfiguration = [] {
        EDSDesktopConfiguration c;
        c.extendedDesktopSupport = true;
        return c;
    };
    edscommon::desktopinterface::setFunctions(extendable);
    for (const bool whileSharing : {false, true}) {
        core().mpSetExtendedDesktopEnabled(true);
        EXPECT_TRUE(core().mfIsExtendedDesktopEnabled());
        emit thread->sgExtendedDesktopRefused(whileSharing);
        EXPECT_FALSE(core().mfIsExtendedDesktopEnabled());
    }
    edscommon::desktopinterface::setFunctions(edscommon::desktopinterface::Functions{});
    for (const auto& args : notices)
        told << args.at(0).toInt();
    EXPECT_EQ(told, (QList<int>{IClientCore::ExtendedDesktopRefusedAtStart, IClientCore::ExtendedDesktopRefusedWhileSharing}));

    // The extension shown and gone: the room shows the screen again, told while sharing only.
    QSignalSpy sharedChanges(&core(), &ClientCore::extendedDesktopSharedChanged);
    emit thread->sgDisplayStateChanged(BaseUnitConnection::ONDISPLAY);
    emit thread->sgExtendedDesktopSharedChanged(true);
    EXPECT_TRUE(core().mfIsExtendedDesktopShared());
    emit thread->sgExtendedDesktopSharedChanged(false);
    ASSERT_EQ(notices.count(), 3);
    EXPECT_EQ(notices.at(2).at(0).toInt(), int(IClientCore::ExtendedDesktopSwitchedOff));
    emit thread->sgExtendedDesktopSharedChanged(true);
    emit thread->sgDisplayStateChanged(BaseUnitConnection::NOTONDISPLAY);
    emit thread->sgExtendedDesktopSharedChanged(false); // the share ended and took it along
    EXPECT_EQ(notices.count(), 3);
    EXPECT_EQ(sharedChanges.count(), 4);
    EXPECT_FALSE(core().mfIsExtendedDesktopShared());
}

// The captured screen lost while a share goes is told; a report that comes after the share ended
// (Stop while the extended desktop is shared removes its screen) is not.
TEST_F(Session, ACapturedScreenLossIsToldOnlyWhileAShareGoes)
{
    BaseUnitConnectionThread* thread = establish();
    ASSERT_NE(thread, nullptr);
    emit thread->sgConnected();
    QSignalSpy lost(&core(), &ClientCore::sgCapturedScreenLost);
    emit thread->sgCapturedScreenLost(EDSExtendedDesktopMode(0));
    EXPECT_EQ(lost.count(), 0) << "before any share";
    emit thread->sgDisplayStateChanged(BaseUnitConnection::ONDISPLAY);
    emit thread->sgCapturedScreenLost(EDSExtendedDesktopMode(0));
    EXPECT_EQ(lost.count(), 1) << "while sharing";
    emit thread->sgDisplayStateChanged(BaseUnitConnection::NOTONDISPLAY);
    emit thread->sgCapturedScreenLost(EDSExtendedDesktopMode(0));
    EXPECT_EQ(lost.count(), 1) << "after the share ended";
}

TEST_F(Session, SecondContentContentViewAndSlides)
{
    // Without a connection nothing is reached.
    core().mpOnUcMeetingAreaChanged(QRect(1, 2, 3, 4));
    EXPECT_TRUE(secondContent->calls.isEmpty());
    EXPECT_EQ(core().mfGetContentView(), nullptr);

    BaseUnitConnectionThread* thread = establish();
    ASSERT_NE(thread, nullptr);
    core().mpSetHostFlowEnabled(false);
    core().onUcStartMeeting(QStringLiteral("meeting"));
    core().onUcStopMeeting(QStringLiteral("meeting"));
    core().mpSetHostFlowEnabled(true);
    core().onUcStartMeeting(QStringLiteral("meeting"));
    core().mpOnUcMeetingAreaChanged(QRect(1, 2, 3, 4));
    EXPECT_EQ(secondContent->calls,
              (QStringList{QStringLiteral("remove"), QStringLiteral("add meeting"), QStringLiteral("crop 1 2 3 4")}));

    QSignalSpy stopped(&core(), &ClientCore::contentViewStopped);
    core().mpStopContentView(QStringLiteral("BaseUnitConnectionLost"));
    EXPECT_EQ(stopped.count(), 0);
    EXPECT_EQ(contentView->stops, 0);
    contentView->startContentView();
    core().mpStopContentView(QStringLiteral("ClearBaseUnitConnection"));
    ASSERT_EQ(stopped.count(), 1);
    EXPECT_EQ(stopped.at(0).at(0).toString(), QStringLiteral("ClearBaseUnitConnection"));
    EXPECT_EQ(contentView->stops, 1);
    EXPECT_FALSE(contentView->hasCallback);

    auto keys = std::make_shared<QStringList>();
    // The process-wide sender is made here first: never over the system's input.
    edsserver::factory::testing::setCreateKeyboardMouseControlFunction(
        [keys] { return std::make_unique<RecordingKeys>(std::make_shared<QStringList>()); });
    client::SlideKeySender::instance().setKeyboard(std::make_unique<RecordingKeys>(keys));
    emit thread->sgShowNextSlide();
    emit thread->sgShowPreviousSlide();
    emit thread->sgShowNextSlide();
    client::SlideKeySender::instance().setKeyboard(nullptr);
    edsserver::factory::testing::resetCreateKeyboardMouseControlFunction();
    EXPECT_EQ(*keys, (QStringList{"Right down", "Right up", "Left down", "Left up", "Right down", "Right up"}));
}

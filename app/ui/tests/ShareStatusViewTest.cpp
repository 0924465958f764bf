// The share's phases as both documents draw them, in English and German, over a scripted core:
// the card, the header and the Pause/Resume label read the share's status, the controls it offers
// show (and only they), Quit asks its question where a share goes and quits at once elsewhere, no
// text is cut; the pictures land in <build>/ui_shots/<renderer>/share-*. Beside them: a double
// click on Share shares once and stops nothing, a dialog about a lost connection closes once a new
// one is made, a resumed session's passcode prompt shows over the session and cancels as the first
// one does, and REST's shareable desktops mark the screen shown.
#include "StatusRig.h"
#include "UiWindow.h"
#include "ViewChecks.h"
#include "eds/DesktopInterface.h"
#include "rest/RestApi.h"
#include "startup/IClientApplication.h"

#include <screencast/ScreenCastEvents.h>
#include <testsupport/EventLoop.h>
#include <testsupport/LoopbackClient.h>
#include <testsupport/Process.h>

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QTranslator>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <future>
#include <memory>
#include <vector>

namespace {

using Core = IClientCore;
using uitest::named;
using viewchecks::centreOf;
using viewchecks::shown;

QString textOf(QQuickWindow* window, const char* name)
{
    QQuickItem* item = named(window, QLatin1String(name));
    return item ? item->property("text").toString() : QStringLiteral("<no %1>").arg(QLatin1String(name));
}

bool focused(QQuickWindow* window, const char* name)
{
    QQuickItem* item = named(window, QLatin1String(name));
    return item && item->hasActiveFocus();
}

QString focusHolderName(QQuickWindow* window)
{
    return window->activeFocusItem() ? window->activeFocusItem()->objectName() : QStringLiteral("<none>");
}

// A control the person can press: shown greyed out in its place otherwise (LButton.pressable).
bool pressable(QQuickWindow* window, const char* name)
{
    QQuickItem* item = named(window, QLatin1String(name));
    return item && item->isEnabled() && item->property("pressable").toBool();
}

void shareScreen(StatusRig& r)
{
    r.connected();
    r.ui().startToShare(false);
    r.core.setState(Core::SHARING);
}

struct Phase {
    const char* name;
    std::function<void(StatusRig&)> enter;
    QStringList visible;
    QStringList invisible;
    bool chooseEnabled;
};

std::vector<Phase> sharePhases()
{
    const QStringList sharingControls{"stopButton", "pauseResumeButton", "chooseSourceButton", "disconnectButton"};
    const QStringList shareControls{"shareButton", "chooseSourceButton", "disconnectButton"};
    return {
        {"ready", [](StatusRig& r) { r.connected(); }, shareControls, {"stopButton", "pauseResumeButton"}, true},
        {"starting", [](StatusRig& r) {
             r.connected();
             r.ui().startToShare(false);
         }, {"stopButton", "pauseResumeButton", "disconnectButton"}, {"shareButton"}, false},
        {"refused", [](StatusRig& r) {
             r.connected();
             r.ui().startToShare(false);
             emit r.core.shareRefused(3003);
         }, shareControls, {"stopButton", "pauseResumeButton"}, true},
        {"refused-10001", [](StatusRig& r) {
             r.connected();
             r.ui().startToShare(false);
             emit r.core.shareRefused(10001);
         }, shareControls, {"stopButton", "pauseResumeButton"}, true},
        {"sharing-screen", shareScreen, sharingControls, {"shareButton"}, true},
        {"sharing-window", [](StatusRig& r) {
             shareScreen(r);
             StatusRig::castShows("window", "Quarterly Figures - Spreadsheet");
         }, sharingControls, {"shareButton"}, true},
        {"paused", [](StatusRig& r) {
             shareScreen(r);
             r.ui().pauseSharing();
         }, sharingControls, {"shareButton"}, true},
        {"ended-taken-off", [](StatusRig& r) {
             shareScreen(r);
             r.ui().pauseSharing();
             r.core.endShare(Core::ShareTakenOffByRoom, QStringLiteral("Sharing not allowed"));
             r.core.setState(Core::READYTOSHARE);
         }, shareControls, {"stopButton", "pauseResumeButton"}, true},
        {"ended-network", [](StatusRig& r) {
             shareScreen(r);
             r.core.endShare(Core::ShareEndedNetworkLost);
             r.core.setState(Core::READYTOSHARE);
         }, shareControls, {"stopButton", "pauseResumeButton"}, true},
        {"resuming-while-sharing", [](StatusRig& r) {
             shareScreen(r);
             r.core.setInterruption(Core::SessionResuming);
         }, sharingControls, {"shareButton"}, true},
        {"resuming-while-ready", [](StatusRig& r) {
             r.connected();
             r.core.setInterruption(Core::SessionResuming);
         }, shareControls, {"stopButton", "pauseResumeButton", "roomViewButton"}, false},
        {"stopping", [](StatusRig& r) {
             shareScreen(r);
             r.ui().stopSharing();
             r.core.setState(Core::READYTOSHARE);
             r.core.setOnDisplay(Core::kRemovingFromDisplay);
         }, {"stopButton", "pauseResumeButton", "chooseSourceButton", "disconnectButton"}, {"shareButton"}, false},
        {"resume-awaits-passcode", [](StatusRig& r) {
             shareScreen(r);
             r.core.setInterruption(Core::ResumeAwaitsPasscode);
             r.ui().showPasscodeUI(1, 4);
         }, {"passcodeView", "passcodeNote", "passcodeField", "passcodeCancelButton"}, {}, false},
        {"session-ended-by-room-passcode", [](StatusRig& r) {
             shareScreen(r);
             r.core.setInterruption(Core::ResumeAwaitsPasscode);
             r.ui().showPasscodeUI(1, 4);
             r.roomEndsResumedSession();
         }, {"passcodeView", "passcodeNote", "passcodeField", "passcodeCancelButton"}, {"shareButton", "stopButton"},
         false},
        {"session-ended-by-room-ready", [](StatusRig& r) {
             shareScreen(r);
             r.core.setInterruption(Core::ResumeAwaitsPasscode);
             r.roomEndsResumedSession();
             r.core.setState(Core::READYTOSHARE);
         }, shareControls, {"stopButton", "pauseResumeButton", "passcodeView"}, true},
        {"resume-awaits-passcode-card", [](StatusRig& r) {
             shareScreen(r);
             r.core.setInterruption(Core::ResumeAwaitsPasscode);
         }, {"stopButton", "pauseResumeButton", "disconnectButton"}, {"shareButton", "passcodeView"}, false},
    };
}

class SharePhaseView : public ::testing::TestWithParam<std::tuple<const char*, const char*>> {};

// Runs `body(rig, window)` for each document with a controller over a scripted core whose main
// window shows.
template <typename Body>
void inEachDocument(Body body)
{
    for (const char* document : {"LARGE", "MINI"}) {
        SCOPED_TRACE(document);
        StatusRig r(document);
        QQuickWindow* window = uitest::showMainWindow(r.ui());
        ASSERT_NE(window, nullptr);
        body(r, window);
    }
}

} // namespace

TEST_P(SharePhaseView, EveryPhaseShowsItsTextsAndOnlyItsControls)
{
    const char* document = std::get<0>(GetParam());
    const QString language = QString::fromLatin1(std::get<1>(GetParam()));
    UIController::initResources();
    QTranslator translator;
    if (language != QLatin1String("en"))
        ASSERT_TRUE(translator.load(QStringLiteral(":/translations/lumaportal_%1.qm").arg(language)));
    QCoreApplication::installTranslator(&translator);
    const QString folder =
        QStringLiteral("%1/ui_shots/%2").arg(QString::fromStdString(testsupport::binaryDir()), viewchecks::renderer());
    QDir().mkpath(folder);
    for (const Phase& phase : sharePhases()) {
        SCOPED_TRACE(phase.name);
        StatusRig r(document);
        r.rig.languages = QStringList{language};
        QQuickWindow* window = uitest::showMainWindow(r.ui());
        ASSERT_NE(window, nullptr);
        phase.enter(r);
        if (!uitest::expectViewSettles(window, phase.visible, phase.invisible, &shown))
            continue;
        ShareStatus& status = r.status();
        EXPECT_EQ(textOf(window, "stateText"), status.header());
        if (!shown(window, QStringLiteral("passcodeView"))) {
            EXPECT_EQ(textOf(window, "sessionStateText"), status.card());
            EXPECT_EQ(pressable(window, "chooseSourceButton"), phase.chooseEnabled);
        } else {
            EXPECT_EQ(textOf(window, "passcodeNote"), status.passcodeNote());
        }
        // Share, Stop and Pause act only where the share's status offers them (greyed out elsewhere).
        if (shown(window, QStringLiteral("shareButton")))
            EXPECT_EQ(pressable(window, "shareButton"), status.canShare());
        if (shown(window, QStringLiteral("stopButton"))) {
            EXPECT_EQ(pressable(window, "stopButton"), status.canStop());
            EXPECT_EQ(textOf(window, "stopButton"), status.phase() == ShareStatus::Stopping
                                                        ? status.stopControlText()
                                                        : QCoreApplication::translate("MainView", "Stop"));
        }
        if (shown(window, QStringLiteral("pauseResumeButton"))) {
            EXPECT_EQ(pressable(window, "pauseResumeButton"), status.canPause() || status.canResume());
            EXPECT_EQ(textOf(window, "pauseResumeButton"),
                      status.sharePaused() ? QCoreApplication::translate("MainView", "Resume")
                                           : QCoreApplication::translate("MainView", "Pause"));
        }
        testsupport::spinFor(150); // the frame that shows the state
        window->grabWindow().save(
            QStringLiteral("%1/share-%2-%3-%4.png").arg(folder, QLatin1String(document), language, QLatin1String(phase.name)));
        const QStringList faults = viewchecks::textFaults(window);
        EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();

        // Quit asks where a share goes (in the words of the share's status), else quits at once.
        QSignalSpy exits(&r.ui(), &UIController::appExit);
        const QString question = status.quitQuestion();
        emit r.ui().trayIconQuitClicked();
        if (question.isEmpty()) {
            EXPECT_EQ(exits.count(), 1);
            EXPECT_FALSE(shown(window, QStringLiteral("userDialog")));
            continue;
        }
        ASSERT_TRUE(testsupport::spinUntil([&] { return shown(window, QStringLiteral("userDialog")); }, 5000));
        EXPECT_EQ(textOf(window, "userDialogText"), question);
        EXPECT_EQ(textOf(window, "userDialogTitle"), status.quitTitle());
        EXPECT_EQ(textOf(window, "userDialogLeftButton"), status.quitCancelText());
        EXPECT_EQ(textOf(window, "userDialogRightButton"), QCoreApplication::translate("MainView", "Quit"));
        EXPECT_EQ(exits.count(), 0);
        testsupport::spinFor(150);
        window->grabWindow().save(QStringLiteral("%1/share-%2-%3-%4-quit.png")
                                      .arg(folder, QLatin1String(document), language, QLatin1String(phase.name)));
        const QStringList dialogFaults = viewchecks::textFaults(window);
        EXPECT_TRUE(dialogFaults.isEmpty()) << dialogFaults.join('\n').toStdString();
        // Disconnect asks too where the room keeps a share it cannot be told the end of.
        const QString disconnectQuestion = status.disconnectQuestion();
        if (disconnectQuestion.isEmpty())
            continue;
        viewchecks::settledKey(window, Qt::Key_Escape);
        ASSERT_TRUE(testsupport::spinUntil([&] { return !shown(window, QStringLiteral("userDialog")); }, 5000));
        r.mainView("disconnect");
        ASSERT_TRUE(testsupport::spinUntil([&] { return shown(window, QStringLiteral("userDialog")); }, 5000));
        EXPECT_EQ(textOf(window, "userDialogText"), disconnectQuestion);
        EXPECT_EQ(textOf(window, "userDialogTitle"), status.disconnectTitle());
        EXPECT_EQ(textOf(window, "userDialogRightButton"), QCoreApplication::translate("MainView", "Disconnect"));
        testsupport::spinFor(150);
        window->grabWindow().save(QStringLiteral("%1/share-%2-%3-%4-disconnect.png")
                                      .arg(folder, QLatin1String(document), language, QLatin1String(phase.name)));
        const QStringList disconnectFaults = viewchecks::textFaults(window);
        EXPECT_TRUE(disconnectFaults.isEmpty()) << disconnectFaults.join('\n').toStdString();
        EXPECT_FALSE(r.core.calls.contains(QStringLiteral("mpSafeDisconnectFromBaseUnit")));
    }
    QCoreApplication::removeTranslator(&translator);
}

INSTANTIATE_TEST_SUITE_P(DocumentsAndLanguages, SharePhaseView,
                         ::testing::Combine(::testing::Values("LARGE", "MINI"), ::testing::Values("en", "de")));

// The question before quitting follows the share while it is open: the session interrupted, it
// says so; the share ended with the connection, it stays, says so, and Quit still quits.
TEST(SharePhaseDialogs, TheQuitQuestionFollowsTheShareWhileItIsOpen)
{
    inEachDocument([](StatusRig& r, QQuickWindow* window) {
        shareScreen(r);
        emit r.ui().trayIconQuitClicked();
        ASSERT_TRUE(testsupport::spinUntil([&] { return shown(window, QStringLiteral("userDialog")); }, 5000));
        EXPECT_EQ(textOf(window, "userDialogText"),
                  QStringLiteral("You are sharing your screen in Test Room. Quitting Lumaportal stops sharing."));
        r.core.setInterruption(Core::SessionResuming);
        EXPECT_EQ(textOf(window, "userDialogText"),
                  QStringLiteral("The connection to Test Room was interrupted while you were sharing. Quitting "
                                 "Lumaportal ends the share when Test Room ends the session, within about half a "
                                 "minute."));
        r.core.endShare(Core::ShareEndedConnectionLost);
        r.core.setInterruption(Core::NotInterrupted);
        r.core.setState(Core::INACTIVE);
        testsupport::spinFor(200);
        ASSERT_TRUE(shown(window, QStringLiteral("userDialog")));
        EXPECT_EQ(textOf(window, "userDialogTitle"), QStringLiteral("Quit Lumaportal?"));
        EXPECT_EQ(textOf(window, "userDialogText"),
                  QStringLiteral("The connection to Test Room was lost, and your share ended. Check the network, then "
                                 "connect again."));
        EXPECT_EQ(textOf(window, "userDialogLeftButton"), QStringLiteral("Cancel"));
        QSignalSpy exits(&r.ui(), &UIController::appExit);
        viewchecks::settledKey(window, Qt::Key_Return);
        EXPECT_TRUE(testsupport::spinUntil([&] { return exits.count() == 1; }, 5000));
    });
}

// The person's question stays until the person answers it, whatever the room does meanwhile, and
// a notice that comes then waits behind it: Stop, the room holding its answer; Quit asked, then
// Disconnect asked; the room answers under each: the question says so, Return does what its
// button says (quits, disconnects), nothing is shared, and Share never gets the focus from the
// room's answer: answered, the dialog gives the focus back to the card, as Stop is gone.
TEST(SharePhaseDialogs, AQuestionStaysUntilThePersonAnswersItWhateverTheRoomDoes)
{
    const auto shares = [](StatusRig& r) { return r.core.calls.count(QStringLiteral("mpAddToDisplay 0")); };
    const auto stopping = [](StatusRig& r) {
        shareScreen(r);
        r.ui().stopSharing();
        r.core.setState(Core::READYTOSHARE);
        r.core.setOnDisplay(Core::kRemovingFromDisplay);
    };
    inEachDocument([&](StatusRig& r, QQuickWindow* window) {
        // Quit while stopping; the room answers; a lost connection's notice comes behind it.
        stopping(r);
        const int sharedBefore = shares(r);
        emit r.ui().trayIconQuitClicked();
        ASSERT_TRUE(testsupport::spinUntil([&] { return shown(window, QStringLiteral("userDialog")); }, 5000));
        EXPECT_EQ(textOf(window, "userDialogTitle"), QStringLiteral("Quit Lumaportal?"));
        r.core.setOnDisplay(0);
        testsupport::spinFor(300);
        ASSERT_TRUE(shown(window, QStringLiteral("userDialog")));
        EXPECT_EQ(textOf(window, "userDialogText"), QStringLiteral("Test Room has taken your share back."));
        EXPECT_EQ(textOf(window, "userDialogRightButton"), QStringLiteral("Quit"));
        EXPECT_EQ(focusHolderName(window), QStringLiteral("userDialogRightButton"));
        emit r.core.baseUnitConnectionLost();
        testsupport::spinFor(100);
        EXPECT_EQ(named(window, QStringLiteral("userDialog"))->property("kind").toString(),
                  QStringLiteral("quitWhileSharing"));
        // Cancel: the person's own; the notice that waited shows then, its keys held a moment.
        viewchecks::settledKey(window, Qt::Key_Escape);
        ASSERT_TRUE(testsupport::spinUntil(
            [&] {
                return named(window, QStringLiteral("userDialog"))->property("kind").toString() ==
                       QStringLiteral("baseUnitConnectionLost");
            },
            5000));
        QTest::keyClick(window, Qt::Key_Return);
        testsupport::spinFor(100);
        EXPECT_TRUE(shown(window, QStringLiteral("userDialog"))) << "a key right after it came answered it";
        ASSERT_TRUE(testsupport::spinUntil(
            [&] { return !named(window, QStringLiteral("userDialog"))->property("keysHeld").toBool(); }, 5000));
        viewchecks::settledKey(window, Qt::Key_Return);
        ASSERT_TRUE(testsupport::spinUntil([&] { return !shown(window, QStringLiteral("userDialog")); }, 5000));
        EXPECT_TRUE(testsupport::spinUntil([&] { return focused(window, "sessionCard"); }, 5000));
        QTest::keyClick(window, Qt::Key_Return);
        QTest::keyClick(window, Qt::Key_Space);
        testsupport::spinFor(100);
        EXPECT_EQ(shares(r), sharedBefore);

        // Disconnect while stopping; the room answers under it; Return disconnects, sharing nothing.
        stopping(r);
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centreOf(named(window, QStringLiteral("disconnectButton"))));
        ASSERT_TRUE(testsupport::spinUntil([&] { return shown(window, QStringLiteral("userDialog")); }, 5000));
        r.core.setOnDisplay(0);
        testsupport::spinFor(300);
        ASSERT_TRUE(shown(window, QStringLiteral("userDialog")));
        EXPECT_EQ(textOf(window, "userDialogTitle"), QStringLiteral("Disconnect from Test Room?"));
        EXPECT_EQ(textOf(window, "userDialogText"), QStringLiteral("Test Room has taken your share back."));
        const int disconnects = r.core.calls.count(QStringLiteral("mpSafeDisconnectFromBaseUnit"));
        viewchecks::settledKey(window, Qt::Key_Return);
        EXPECT_TRUE(testsupport::spinUntil(
            [&] { return r.core.calls.count(QStringLiteral("mpSafeDisconnectFromBaseUnit")) == disconnects + 1; }, 5000));
        EXPECT_EQ(shares(r), sharedBefore + 1); // the one share stopping() started, none after it
    });
}

// The focus never stays on a control whose action changed: the room takes a share off (Stop had the
// focus) and the focus rests on the card; Return and Space there share nothing; the person's Tab
// then Return shares at once (Share, drawn not ready as it came back in Stop's place, shows ready
// once the Tab ended that: nothing holds the key). A share taken back by
// REST, the room answering: the card again. The person's own Stop, answered late: Share takes
// Stop's place, the focus the card. The person's Pause keeps the focus on Resume; REST's pause moves
// it to the card.
TEST(SharePhaseDialogs, ARoomsChangeNeverPutsTheFocusOnAControlThatShares)
{
    const auto shares = [](StatusRig& r) { return r.core.calls.count(QStringLiteral("mpAddToDisplay 0")); };
    inEachDocument([&](StatusRig& r, QQuickWindow* window) {
        shareScreen(r);
        ASSERT_TRUE(testsupport::spinUntil([&] { return shown(window, QStringLiteral("stopButton")); }, 5000));
        named(window, QStringLiteral("stopButton"))->forceActiveFocus();
        const int before = shares(r);
        // Share comes back drawn not ready for the moment a click meant for Stop may still come.
        QObject* shareButton = named(window, QStringLiteral("shareButton"));
        ASSERT_NE(shareButton, nullptr);
        QSignalSpy drawnHeld(shareButton, SIGNAL(drawnHeldChanged()));
        r.core.endShare(Core::ShareTakenOffByRoom);
        r.core.setState(Core::READYTOSHARE);
        ASSERT_TRUE(testsupport::spinUntil([&] { return shown(window, QStringLiteral("shareButton")); }, 5000));
        testsupport::spinFor(100);
        EXPECT_GE(drawnHeld.count(), 1) << "Share came back in Stop's place drawn ready";
        EXPECT_EQ(focusHolderName(window), QStringLiteral("sessionCard"));
        QTest::keyClick(window, Qt::Key_Return);
        QTest::keyClick(window, Qt::Key_Space);
        testsupport::spinFor(100);
        EXPECT_EQ(shares(r), before) << "a key on the card shared";
        QTest::keyClick(window, Qt::Key_Tab);
        EXPECT_EQ(focusHolderName(window), QStringLiteral("shareButton"));
        EXPECT_FALSE(shareButton->property("drawnHeld").toBool()) << "the Tab left Share drawn not ready";
        QTest::keyClick(window, Qt::Key_Return);
        EXPECT_TRUE(testsupport::spinUntil([&] { return shares(r) == before + 1; }, 5000))
            << "Share showed ready with the focus, and its key did nothing";

        // Taken back elsewhere (REST), the focus on Stop: the answer leaves Share without it.
        r.core.setState(Core::SHARING);
        ASSERT_TRUE(testsupport::spinUntil([&] { return shown(window, QStringLiteral("stopButton")); }, 5000));
        named(window, QStringLiteral("stopButton"))->forceActiveFocus();
        r.ui().stopSharing();
        r.core.setState(Core::READYTOSHARE);
        r.core.setOnDisplay(Core::kRemovingFromDisplay);
        testsupport::spinFor(100);
        r.core.setOnDisplay(0);
        ASSERT_TRUE(testsupport::spinUntil([&] { return shown(window, QStringLiteral("shareButton")); }, 5000));
        testsupport::spinFor(100);
        EXPECT_EQ(focusHolderName(window), QStringLiteral("sessionCard"));

        // The person's own Stop, by the keyboard, answered late: Share in its place, the focus on the card.
        viewchecks::settledKey(window, Qt::Key_Tab);
        ASSERT_EQ(focusHolderName(window), QStringLiteral("shareButton"));
        viewchecks::settledKey(window, Qt::Key_Return);
        r.core.setState(Core::SHARING);
        ASSERT_TRUE(testsupport::spinUntil([&] { return focused(window, "stopButton"); }, 5000));
        testsupport::spinFor(600); // past the double-click interval of the key that shared
        viewchecks::settledKey(window, Qt::Key_Return);
        r.core.setState(Core::READYTOSHARE);
        r.core.setOnDisplay(Core::kRemovingFromDisplay);
        testsupport::spinFor(100);
        EXPECT_TRUE(focused(window, "stopButton")) << "the person's Stop moved the focus off it";
        r.core.setOnDisplay(0);
        ASSERT_TRUE(testsupport::spinUntil([&] { return shown(window, QStringLiteral("shareButton")); }, 5000));
        EXPECT_TRUE(testsupport::spinUntil([&] { return focused(window, "sessionCard"); }, 5000))
            << focusHolderName(window).toStdString();

        // Pause by the person: Resume keeps the focus; REST's pause: the card.
        r.core.setState(Core::SHARING);
        ASSERT_TRUE(testsupport::spinUntil([&] { return shown(window, QStringLiteral("pauseResumeButton")); }, 5000));
        named(window, QStringLiteral("pauseResumeButton"))->forceActiveFocus();
        QTest::keyClick(window, Qt::Key_Return);
        ASSERT_TRUE(testsupport::spinUntil([&] { return r.core.calls.contains(QStringLiteral("mpPauseSharing 1")); }, 5000));
        r.core.setPaused(true);
        testsupport::spinFor(100);
        EXPECT_EQ(focusHolderName(window), QStringLiteral("pauseResumeButton"));
        r.core.setPaused(false);
        testsupport::spinFor(100);
        EXPECT_EQ(focusHolderName(window), QStringLiteral("sessionCard"));
    });
}

// The window shown again (the tray, a second start of the program: main.qml's showMainWindow) gives
// the focus back to the control that had it only where that control still does the same: the card
// stays the card, Share stays Share; Stop gone meanwhile (the room took the share off while the
// window was hidden) leaves it to the card, never to Share.
TEST(SharePhaseDialogs, TheWindowShownAgainNeverMovesTheFocusToShare)
{
    const auto showAgain = [](QQuickWindow* window) {
        window->hide();
        ASSERT_TRUE(testsupport::spinUntil([&] { return !window->isVisible(); }, 5000));
        QMetaObject::invokeMethod(window, "showMainWindow");
        ASSERT_TRUE(testsupport::spinUntil([&] { return window->isExposed(); }, 5000));
        testsupport::spinFor(200);
    };
    inEachDocument([&](StatusRig& r, QQuickWindow* window) {
        r.connected();
        ASSERT_TRUE(testsupport::spinUntil([&] { return focused(window, "shareButton"); }, 5000));
        named(window, QStringLiteral("sessionCard"))->forceActiveFocus();
        showAgain(window);
        EXPECT_EQ(focusHolderName(window), QStringLiteral("sessionCard"));
        named(window, QStringLiteral("shareButton"))->forceActiveFocus();
        showAgain(window);
        EXPECT_EQ(focusHolderName(window), QStringLiteral("shareButton"));
        r.core.setState(Core::SHARING);
        ASSERT_TRUE(testsupport::spinUntil([&] { return shown(window, QStringLiteral("stopButton")); }, 5000));
        named(window, QStringLiteral("stopButton"))->forceActiveFocus();
        window->hide();
        ASSERT_TRUE(testsupport::spinUntil([&] { return !window->isVisible(); }, 5000));
        r.core.endShare(Core::ShareTakenOffByRoom);
        r.core.setState(Core::READYTOSHARE);
        testsupport::spinFor(100);
        QMetaObject::invokeMethod(window, "showMainWindow");
        ASSERT_TRUE(testsupport::spinUntil([&] { return window->isExposed(); }, 5000));
        testsupport::spinFor(200);
        EXPECT_EQ(focusHolderName(window), QStringLiteral("sessionCard"));
    });
}

// A dialog about a lost or failed connection stays when a new connection is made while the person
// is in the window: nothing the network does closes a dialog under the person's hand (a key meant
// for it would land on Share); it holds its keys a moment after it came, and shows it (its buttons
// greyed, the bar running down). Answered, the focus goes to the card (what had it is gone).
TEST(SharePhaseDialogs, ALostConnectionsDialogStaysWhenANewConnectionIsMade)
{
    const struct {
        const char* kind;
        std::function<void(StatusRig&)> tell;
    } rows[] = {
        {"baseUnitConnectionLost", [](StatusRig& r) { emit r.core.baseUnitConnectionLost(); }},
        {"connectionError", [](StatusRig& r) { emit r.core.connectionError(QStringLiteral("ConnectionRefusedError")); }},
        {"userLocked", [](StatusRig& r) { emit r.core.userLocked(); }},
    };
    for (const auto& row : rows)
        for (const char* document : {"LARGE", "MINI"}) {
            SCOPED_TRACE(std::string(row.kind) + " " + document);
            StatusRig r(document);
            QQuickWindow* window = uitest::showMainWindow(r.ui());
            ASSERT_NE(window, nullptr);
            window->requestActivate(); // the person is in the window (in a hidden one the notice goes)
            ASSERT_TRUE(testsupport::spinUntil([&] { return window->isActive(); }, 5000));
            r.connected(Core::SHARING);
            row.tell(r);
            r.core.setState(Core::INACTIVE);
            ASSERT_TRUE(testsupport::spinUntil([&] { return shown(window, QStringLiteral("userDialog")); }, 5000));
            EXPECT_EQ(named(window, QStringLiteral("userDialog"))->property("kind").toString(), QLatin1String(row.kind));
            QTest::keyClick(window, Qt::Key_Return); // meant for what stood there before
            EXPECT_TRUE(named(window, QStringLiteral("userDialogRightButton"))->property("keysHeld").toBool())
                << "held without showing it";
            r.core.setState(Core::CONNECTINGWITHBASEUNIT);
            r.core.setState(Core::READYTOSHARE);
            testsupport::spinFor(300);
            EXPECT_TRUE(shown(window, QStringLiteral("userDialog")));
            ASSERT_TRUE(testsupport::spinUntil(
                [&] { return !named(window, QStringLiteral("userDialog"))->property("keysHeld").toBool(); }, 5000));
            viewchecks::settledKey(window, Qt::Key_Return);
            EXPECT_TRUE(testsupport::spinUntil([&] { return !shown(window, QStringLiteral("userDialog")); }, 5000));
            EXPECT_TRUE(testsupport::spinUntil([&] { return focused(window, "sessionCard"); }, 5000));
        }
}

// How long a notice that came by itself holds its keys: the window's own moment, or a longer one the
// controller was given (LUMA_KEY_HOLD_MS, for rows whose keys must land inside it on a busy
// machine), never a shorter one; its bar runs down over the same moment.
TEST(SharePhaseDialogs, ANoticeHoldsItsKeysForTheWindowsMomentOrALongerOneGiven)
{
    const struct {
        int given;
        int held;
    } rows[] = {{0, 1500}, {400, 1500}, {1500, 1500}, {9000, 9000}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.given);
        UIControllerEnvironment environment;
        environment.keyHoldMs = row.given;
        StatusRig r("LARGE", environment);
        QQuickWindow* window = uitest::showMainWindow(r.ui());
        ASSERT_NE(window, nullptr);
        window->requestActivate();
        ASSERT_TRUE(testsupport::spinUntil([&] { return window->isActive(); }, 5000));
        r.connected(Core::SHARING);
        emit r.core.baseUnitConnectionLost();
        r.core.setState(Core::INACTIVE);
        ASSERT_TRUE(testsupport::spinUntil([&] { return shown(window, QStringLiteral("userDialog")); }, 5000));
        QQuickItem* dialog = named(window, QStringLiteral("userDialog"));
        EXPECT_TRUE(dialog->property("keysHeld").toBool());
        // Its KeyHold: the whole moment's timer and the bar's steps.
        std::vector<int> intervals;
        for (QObject* child : dialog->findChildren<QObject*>()) {
            if (child->property("steps").isValid() && child->property("length").isValid()) {
                EXPECT_EQ(child->property("length").toInt(), row.held);
                for (QObject* timer : child->children())
                    if (timer->property("interval").isValid() && timer->property("repeat").isValid())
                        intervals.push_back(timer->property("interval").toInt());
            }
        }
        std::sort(intervals.begin(), intervals.end());
        EXPECT_EQ(intervals, (std::vector<int>{row.held / 6, row.held}));
    }
}

// A pointer click with the stamp the desktop gives its events (ms on the display server's clock).
static void clickStamped(QQuickWindow* window, QPoint place, ulong stampMs)
{
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, place, window->mapToGlobal(place), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        event.setTimestamp(stampMs);
        QCoreApplication::sendEvent(window, &event);
    }
}

// A double click on Share, by the pointer: the room is asked once; the second click lands on Stop,
// which took Share's place, and stops nothing, also when the window handles it long after the first
// (the share it started kept the machine busy): the clicks' own stamps decide. A click on Pause
// within the interval pauses, and a click on Stop stamped later than the interval stops.
TEST(SharePhaseDialogs, ADoubleClickOnShareSharesOnceAndStopsNothing)
{
    inEachDocument([](StatusRig& r, QQuickWindow* window) {
        r.connected();
        ASSERT_TRUE(testsupport::spinUntil([&] { return shown(window, QStringLiteral("shareButton")); }, 10000));
        const QRect shareRect = r.ui().uiObjectScreenRect(QStringLiteral("shareButton"));
        ASSERT_FALSE(shareRect.isEmpty());
        const QPoint place = centreOf(named(window, QStringLiteral("shareButton")));
        const ulong first = 100000;
        clickStamped(window, place, first);
        ASSERT_TRUE(testsupport::spinUntil(
            [&] { return r.ui().uiObjectScreenRect(QStringLiteral("stopButton")) == shareRect; }, 5000));
        r.rig.nowMs += 5000; // handled 5 s after the first click, stamped 200 ms after it
        clickStamped(window, place, first + 200);
        testsupport::spinFor(200);
        EXPECT_EQ(r.core.calls.filter(QStringLiteral("mpAddToDisplay")), QStringList{QStringLiteral("mpAddToDisplay 0")});
        EXPECT_EQ(r.core.calls.count(QStringLiteral("mpRemoveFromDisplay")), 0);
        EXPECT_FALSE(shown(window, QStringLiteral("shareButton")));
        EXPECT_EQ(r.status().phase(), ShareStatus::Starting);
        // Within the interval, a click at Pause's own place pauses: it is no second click of Share.
        r.core.setState(Core::SHARING);
        ASSERT_TRUE(testsupport::spinUntil(
            [&] {
                return shown(window, QStringLiteral("pauseResumeButton")) && pressable(window, "pauseResumeButton");
            },
            5000));
        testsupport::spinUntil([&] { return !r.ui().uiObjectScreenRect(QStringLiteral("pauseResumeButton")).isEmpty(); }, 5000);
        clickStamped(window, centreOf(named(window, QStringLiteral("pauseResumeButton"))), first + 300);
        EXPECT_TRUE(testsupport::spinUntil([&] { return r.core.calls.contains(QStringLiteral("mpPauseSharing 1")); }, 5000));
        // Stamped after the double-click interval: a click of its own.
        clickStamped(window, centreOf(named(window, QStringLiteral("stopButton"))), first + 1000);
        EXPECT_TRUE(testsupport::spinUntil([&] { return r.core.calls.contains(QStringLiteral("mpRemoveFromDisplay")); }, 5000));
    });
}

// Once a share shows, its controls keep their places: through a resumed session (the moment the
// session comes back is when a person clicks "Switch screen or window"), a pause and a resumed
// session while paused. Stop and Pause are greyed out where they cannot act, never taken away: a
// click meant for Choose must not land on Stop moved into its place. (While it starts, Stop stands
// where Share stood: the double-click rows.)
TEST(SharePhaseDialogs, TheShareControlsKeepTheirPlacesWhileAShareGoes)
{
    inEachDocument([](StatusRig& r, QQuickWindow* window) {
        const QStringList controls{"stopButton", "pauseResumeButton", "chooseSourceButton", "disconnectButton"};
        const auto places = [&] {
            QStringList rects;
            for (const QString& name : controls) {
                const QRect rect = shown(window, name) ? r.ui().uiObjectScreenRect(name) : QRect();
                rects << QStringLiteral("%1 %2,%3 %4x%5")
                             .arg(name)
                             .arg(rect.x())
                             .arg(rect.y())
                             .arg(rect.width())
                             .arg(rect.height());
            }
            return rects;
        };
        struct Step {
            const char* name;
            std::function<void()> enter;
            ShareStatus::Phase phase;
        };
        const std::vector<Step> steps{
            {"starting", [&] { r.ui().startToShare(false); }, ShareStatus::Starting},
            {"sharing", [&] { r.core.setState(Core::SHARING); }, ShareStatus::Sharing},
            {"resuming", [&] { r.core.setInterruption(Core::SessionResuming); }, ShareStatus::Resuming},
            {"back", [&] { r.core.setInterruption(Core::NotInterrupted); }, ShareStatus::Sharing},
            {"paused", [&] { r.ui().pauseSharing(); }, ShareStatus::Paused},
            {"resuming-paused", [&] { r.core.setInterruption(Core::SessionResuming); }, ShareStatus::Resuming},
            {"back-paused", [&] { r.core.setInterruption(Core::NotInterrupted); }, ShareStatus::Paused},
        };
        r.connected();
        QStringList first;
        for (const Step& step : steps) {
            SCOPED_TRACE(step.name);
            step.enter();
            ASSERT_EQ(r.status().phase(), step.phase);
            // Laid out: every control with its place on the screen.
            ASSERT_TRUE(testsupport::spinUntil(
                [&] { return !places().join(' ').contains(QStringLiteral(" 0,0 0x0")); }, 5000))
                << places().join('\n').toStdString();
            testsupport::spinFor(50);
            if (step.phase == ShareStatus::Starting)
                continue;
            if (first.isEmpty())
                first = places();
            EXPECT_EQ(places(), first);
            EXPECT_EQ(textOf(window, "pauseResumeButton"),
                      r.status().sharePaused() ? QStringLiteral("Resume") : QStringLiteral("Pause"));
        }
    });
}

// Space pressed twice on Share, as the keyboard gives it to the control with the focus: the room is
// asked once; the second press lands on Stop, which took Share's place and its focus, and stops
// nothing. A key held down on Stop is one press (its repeats are none); later, Space of its own stops.
TEST(SharePhaseDialogs, SpacePressedTwiceOnShareSharesOnceAndStopsNothing)
{
    const auto keyOn = [](QQuickWindow* window, bool autoRepeat) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), autoRepeat);
        QCoreApplication::sendEvent(window, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), autoRepeat);
        QCoreApplication::sendEvent(window, &release);
    };
    inEachDocument([&](StatusRig& r, QQuickWindow* window) {
        window->requestActivate();
        r.connected();
        ASSERT_TRUE(testsupport::spinUntil([&] { return focused(window, "shareButton"); }, 10000));
        ASSERT_TRUE(viewchecks::keysTaken(window)); // the room's answer to the connection is a moment old
        keyOn(window, false);
        // The second press comes once Stop has the focus (the rig's clock stands still: well within
        // the double-click interval).
        ASSERT_TRUE(testsupport::spinUntil([&] { return focused(window, "stopButton"); }, 5000));
        keyOn(window, false); // delivered at once: what it does is done when it returns
        EXPECT_EQ(r.core.calls.filter(QStringLiteral("mpAddToDisplay")), QStringList{QStringLiteral("mpAddToDisplay 0")});
        EXPECT_EQ(r.core.calls.count(QStringLiteral("mpRemoveFromDisplay")), 0);
        EXPECT_EQ(r.status().phase(), ShareStatus::Starting);
        r.core.setState(Core::SHARING);
        r.rig.nowMs += 60000;
        ASSERT_TRUE(testsupport::spinUntil([&] { return focused(window, "stopButton"); }, 5000));
        keyOn(window, true); // a repeat of a key held since before: no press
        EXPECT_EQ(r.core.calls.count(QStringLiteral("mpRemoveFromDisplay")), 0);
        keyOn(window, false);
        EXPECT_EQ(r.core.calls.count(QStringLiteral("mpRemoveFromDisplay")), 1);
    });
}

// A control the person's press greys out keeps the focus: Stop being stopped says so, Return on it
// again presses nothing (Qt Quick would hand a disabled control's focus on, to Disconnect below);
// the room's answer puts Share in its place and the focus on the card. A control greyed out by a
// change the person did not make (the share stopped elsewhere, the session resumed, the resumed
// session's prompt gone) leaves the focus to the card, which stays there once the control is back:
// Return and Space there press nothing.
TEST(SharePhaseDialogs, AGreyedOutControlKeepsTheFocusAndReturnOnItPressesNothing)
{
    using Step = std::function<void(StatusRig&, QQuickWindow*)>;
    struct Case {
        const char* name;
        Step offer;          // the control offered, the focus on it
        const char* control;
        Step greyOut;
        const char* holder;  // where the focus is while the control is greyed out (the card, or the control)
        Step back;
        const char* focusAfter;
    };
    const auto pressReturn = [](StatusRig&, QQuickWindow* window) { viewchecks::settledKey(window, Qt::Key_Return); };
    const Step share = [](StatusRig& r, QQuickWindow*) { shareScreen(r); };
    const Step resume = [](StatusRig& r, QQuickWindow*) { r.core.setInterruption(Core::SessionResuming); };
    const Step resumed = [](StatusRig& r, QQuickWindow*) { r.core.setInterruption(Core::NotInterrupted); };
    const Step stopping = [pressReturn](StatusRig& r, QQuickWindow* window) {
        pressReturn(r, window); // Stop, as the person presses it: the room is asked to take the share back
        ASSERT_TRUE(r.core.calls.contains(QStringLiteral("mpRemoveFromDisplay")));
        r.core.setState(Core::READYTOSHARE);
        r.core.setOnDisplay(Core::kRemovingFromDisplay);
    };
    const Step taken = [](StatusRig& r, QQuickWindow*) { r.core.setOnDisplay(0); };
    const std::vector<Case> cases{
        {"stop, being stopped", share, "stopButton", stopping, "stopButton", taken, "sessionCard"},
        {"choose, the share stopped from elsewhere", share, "chooseSourceButton",
         [](StatusRig& r, QQuickWindow*) {
             r.ui().stopSharing();
             r.core.setState(Core::READYTOSHARE);
             r.core.setOnDisplay(Core::kRemovingFromDisplay);
         }, "sessionCard", taken, "sessionCard"},
        {"pause, the session resumed", share, "pauseResumeButton", resume, "sessionCard", resumed, "sessionCard"},
        {"share, the session resumed", [](StatusRig& r, QQuickWindow*) { r.connected(); }, "shareButton", resume,
         "sessionCard", resumed, "sessionCard"},
        {"the resumed session's prompt, gone without its passcode", share, "stopButton",
         [](StatusRig& r, QQuickWindow* window) {
             r.core.setInterruption(Core::ResumeAwaitsPasscode);
             r.ui().showPasscodeUI(1, 4);
             ASSERT_TRUE(testsupport::spinUntil([&] { return focusHolderName(window).startsWith("passcodeField"); }, 5000));
             r.core.setInterruption(Core::SessionResuming);
         }, "sessionCard", resumed, "sessionCard"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        inEachDocument([&](StatusRig& r, QQuickWindow* window) {
            window->requestActivate();
            c.offer(r, window);
            ASSERT_TRUE(testsupport::spinUntil([&] { return pressable(window, c.control); }, 5000));
            named(window, QLatin1String(c.control))->forceActiveFocus();
            ASSERT_TRUE(testsupport::spinUntil([&] { return focused(window, c.control); }, 5000));
            c.greyOut(r, window);
            ASSERT_TRUE(testsupport::spinUntil(
                [&] { return !pressable(window, c.control) || !shown(window, c.control); }, 5000));
            testsupport::spinFor(100); // the focus's moves after a phase come a turn of the loop later
            EXPECT_TRUE(focused(window, c.holder)) << focusHolderName(window).toStdString();
            const QStringList calls = r.core.calls;
            viewchecks::settledKey(window, Qt::Key_Return);
            viewchecks::settledKey(window, Qt::Key_Space);
            testsupport::spinFor(100);
            EXPECT_EQ(r.core.calls, calls);
            EXPECT_TRUE(focused(window, c.holder)) << focusHolderName(window).toStdString();
            c.back(r, window);
            testsupport::spinFor(100);
            EXPECT_TRUE(testsupport::spinUntil([&] { return focused(window, c.focusAfter); }, 5000))
                << focusHolderName(window).toStdString();
            viewchecks::settledKey(window, Qt::Key_Return);
            viewchecks::settledKey(window, Qt::Key_Space);
            testsupport::spinFor(100);
            if (std::string(c.focusAfter) == "sessionCard")
                EXPECT_EQ(r.core.calls, calls) << "a key on the card pressed something";
        });
    }
}

// The passcode asked again by a resumed session shows over the session, for the keyboard; its
// Cancel leaves the room as the first prompt's does (the connection ends), once the question says
// that the share going ends only when the room ends the session (Return answers it).
TEST(SharePhaseDialogs, TheResumedSessionsPasscodePromptCancelsAsTheFirstOne)
{
    inEachDocument([](StatusRig& r, QQuickWindow* window) {
        shareScreen(r);
        r.core.setInterruption(Core::ResumeAwaitsPasscode);
        r.ui().showPasscodeUI(1, 4);
        ASSERT_TRUE(testsupport::spinUntil([&] { return shown(window, QStringLiteral("passcodeView")); }, 5000));
        EXPECT_TRUE(testsupport::spinUntil(
            [&] { return window->activeFocusItem() && window->activeFocusItem()->objectName().startsWith("passcodeField"); },
            5000));
        EXPECT_EQ(textOf(window, "stateText"), QStringLiteral("Passcode needed"));
        viewchecks::settledKey(window, Qt::Key_Escape);
        ASSERT_TRUE(testsupport::spinUntil([&] { return shown(window, QStringLiteral("userDialog")); }, 5000));
        EXPECT_EQ(textOf(window, "userDialogText"), r.status().disconnectQuestion());
        EXPECT_FALSE(r.core.calls.contains(QStringLiteral("mpSafeDisconnectFromBaseUnit")));
        viewchecks::settledKey(window, Qt::Key_Return);
        EXPECT_TRUE(testsupport::spinUntil(
            [&] { return r.core.calls.contains(QStringLiteral("mpSafeDisconnectFromBaseUnit")); }, 5000));
        EXPECT_FALSE(shown(window, QStringLiteral("passcodeView")));
        // The core went on without it: the prompt of a passcode no longer awaited goes too.
        r.ui().showPasscodeUI(1, 4);
        ASSERT_TRUE(testsupport::spinUntil([&] { return shown(window, QStringLiteral("passcodeView")); }, 5000));
        r.core.setInterruption(Core::NotInterrupted);
        EXPECT_TRUE(testsupport::spinUntil([&] { return !shown(window, QStringLiteral("passcodeView")); }, 5000));
        EXPECT_EQ(textOf(window, "sessionStateText"), QStringLiteral("You are sharing your screen"));
    });
}

// Disconnect asks first while the room still has the share taken back, or a share goes while its
// session is interrupted, and only then: by the pointer on the button (Cancel keeps the connection,
// the share still being stopped; Return on the question disconnects), by the keyboard at the resumed
// prompt (Escape there asks, Escape on the question keeps the prompt); the question closes when the
// room answers, or the session is back, it stays and says so; with a share the room shows,
// Disconnect disconnects at once.
TEST(SharePhaseDialogs, DisconnectAsksOnlyWhileTheRoomKeepsAShareItCannotBeToldTheEndOf)
{
    const auto disconnects = [](StatusRig& r) {
        return r.core.calls.count(QStringLiteral("mpSafeDisconnectFromBaseUnit"));
    };
    const auto dialogKind = [](QQuickWindow* window) {
        return shown(window, QStringLiteral("userDialog"))
                   ? named(window, QStringLiteral("userDialog"))->property("kind").toString()
                   : QString();
    };
    const auto clickOn = [](QQuickWindow* window, const char* name) {
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centreOf(named(window, QLatin1String(name))));
    };
    inEachDocument([&](StatusRig& r, QQuickWindow* window) {
        const QString asks = QStringLiteral("disconnectWhileStopping");
        shareScreen(r);
        r.ui().stopSharing();
        r.core.setState(Core::READYTOSHARE);
        r.core.setOnDisplay(Core::kRemovingFromDisplay);
        ASSERT_TRUE(testsupport::spinUntil([&] { return shown(window, QStringLiteral("disconnectButton")); }, 5000));
        clickOn(window, "disconnectButton");
        ASSERT_TRUE(testsupport::spinUntil([&] { return dialogKind(window) == asks; }, 5000));
        EXPECT_EQ(textOf(window, "userDialogTitle"), QStringLiteral("Disconnect from Test Room?"));
        EXPECT_EQ(textOf(window, "userDialogLeftButton"), QStringLiteral("Cancel"));
        clickOn(window, "userDialogLeftButton");
        ASSERT_TRUE(testsupport::spinUntil([&] { return !shown(window, QStringLiteral("userDialog")); }, 5000));
        EXPECT_EQ(disconnects(r), 0);
        EXPECT_EQ(r.status().phase(), ShareStatus::Stopping);
        clickOn(window, "disconnectButton");
        ASSERT_TRUE(testsupport::spinUntil([&] { return dialogKind(window) == asks; }, 5000));
        viewchecks::settledKey(window, Qt::Key_Return);
        EXPECT_TRUE(testsupport::spinUntil([&] { return disconnects(r) == 1; }, 5000));

        // At the resumed prompt with the take-back unsent: Escape (the prompt's Cancel) asks.
        r.core.setOnDisplay(0);
        shareScreen(r);
        r.core.setInterruption(Core::ResumeAwaitsPasscode);
        r.core.setState(Core::READYTOSHARE);
        r.core.setOnDisplay(Core::kRemovingFromDisplay);
        r.ui().showPasscodeUI(1, 4);
        ASSERT_TRUE(testsupport::spinUntil(
            [&] { return window->activeFocusItem() && window->activeFocusItem()->objectName().startsWith("passcodeField"); },
            5000));
        viewchecks::settledKey(window, Qt::Key_Escape);
        ASSERT_TRUE(testsupport::spinUntil([&] { return dialogKind(window) == asks; }, 5000));
        EXPECT_EQ(textOf(window, "userDialogText"), r.status().disconnectQuestion());
        viewchecks::settledKey(window, Qt::Key_Escape);
        ASSERT_TRUE(testsupport::spinUntil([&] { return !shown(window, QStringLiteral("userDialog")); }, 5000));
        EXPECT_TRUE(shown(window, QStringLiteral("passcodeView")));
        EXPECT_EQ(disconnects(r), 1);
        // Asked again; the passcode entered elsewhere, the room answers: the question stays and says
        // so; Cancel keeps the connection.
        viewchecks::settledKey(window, Qt::Key_Escape);
        ASSERT_TRUE(testsupport::spinUntil([&] { return dialogKind(window) == asks; }, 5000));
        r.core.setInterruption(Core::NotInterrupted);
        r.core.setOnDisplay(0);
        EXPECT_TRUE(testsupport::spinUntil(
            [&] { return textOf(window, "userDialogText") == QStringLiteral("Test Room has taken your share back."); },
            5000));
        viewchecks::settledKey(window, Qt::Key_Escape);
        EXPECT_TRUE(testsupport::spinUntil([&] { return !shown(window, QStringLiteral("userDialog")); }, 5000));
        EXPECT_EQ(disconnects(r), 1);

        // A share the room shows: Disconnect disconnects at once.
        shareScreen(r);
        ASSERT_TRUE(testsupport::spinUntil([&] { return shown(window, QStringLiteral("disconnectButton")); }, 5000));
        clickOn(window, "disconnectButton");
        EXPECT_TRUE(testsupport::spinUntil([&] { return disconnects(r) == 2; }, 5000));
        EXPECT_FALSE(shown(window, QStringLiteral("userDialog")));

        // The session interrupted while the share goes: Disconnect asks; the session back, the question
        // closes, and Disconnect disconnects at once again.
        shareScreen(r);
        r.core.setInterruption(Core::SessionResuming);
        clickOn(window, "disconnectButton");
        ASSERT_TRUE(testsupport::spinUntil([&] { return dialogKind(window) == asks; }, 5000));
        EXPECT_EQ(textOf(window, "userDialogTitle"), QStringLiteral("Disconnect from Test Room?"));
        EXPECT_EQ(textOf(window, "userDialogText"),
                  QStringLiteral("The connection to Test Room was interrupted while you were sharing. Disconnecting "
                                 "ends the share when Test Room ends the session, within about half a minute."));
        r.core.setInterruption(Core::NotInterrupted);
        EXPECT_TRUE(testsupport::spinUntil(
            [&] {
                return textOf(window, "userDialogText") ==
                       QStringLiteral("The connection to Test Room is back. Disconnecting stops your share.");
            },
            5000));
        clickOn(window, "userDialogLeftButton");
        EXPECT_TRUE(testsupport::spinUntil([&] { return !shown(window, QStringLiteral("userDialog")); }, 5000));
        EXPECT_EQ(disconnects(r), 2);
        clickOn(window, "disconnectButton");
        EXPECT_TRUE(testsupport::spinUntil([&] { return disconnects(r) == 3; }, 5000));
        EXPECT_FALSE(shown(window, QStringLiteral("userDialog")));
    });
}

// The resumed session's prompt by the keyboard alone: a wrong passcode is told in the prompt that
// comes again, with the field ready for the next; the prompt gone (a view replaced), the keyboard
// waits on the card (never on Stop, where the next Return would stop the share the card says goes
// on, nor on Disconnect), and stays there once the session is back.
TEST(SharePhaseDialogs, TheResumedSessionsPromptByTheKeyboardEndsOnTheCard)
{
    inEachDocument([](StatusRig& r, QQuickWindow* window) {
        shareScreen(r);
        const auto fieldHasFocus = [&] {
            return window->activeFocusItem() && window->activeFocusItem()->objectName().startsWith("passcodeField");
        };
        r.core.setInterruption(Core::SessionResuming);
        r.core.setInterruption(Core::ResumeAwaitsPasscode);
        r.ui().showPasscodeUI(1, 4);
        ASSERT_TRUE(testsupport::spinUntil(fieldHasFocus, 5000));
        for (const char key : {'1', '1', '1', '1'})
            QTest::keyClick(window, key);
        viewchecks::settledKey(window, Qt::Key_Return);
        EXPECT_TRUE(testsupport::spinUntil([&] { return !shown(window, QStringLiteral("passcodeView")); }, 5000));
        r.core.setInterruption(Core::SessionResuming);
        emit r.core.passcodeError();
        r.core.setInterruption(Core::ResumeAwaitsPasscode);
        r.ui().showPasscodeUI(1, 4);
        ASSERT_TRUE(testsupport::spinUntil(fieldHasFocus, 5000));
        EXPECT_EQ(textOf(window, "passcodeError"), QStringLiteral("The passcode is wrong. Try again."));
        EXPECT_EQ(textOf(window, "passcodeNote"), QStringLiteral("Test Room asks for its passcode again. Enter it to go on sharing."));
        for (const char key : {'2', '4', '6', '8'})
            QTest::keyClick(window, key);
        viewchecks::settledKey(window, Qt::Key_Return);
        r.core.setInterruption(Core::SessionResuming);
        EXPECT_TRUE(testsupport::spinUntil([&] { return focused(window, "sessionCard"); }, 5000))
            << focusHolderName(window).toStdString();
        r.core.setInterruption(Core::NotInterrupted);
        testsupport::spinFor(100);
        EXPECT_TRUE(focused(window, "sessionCard")) << focusHolderName(window).toStdString();
        QTest::keyClick(window, Qt::Key_Return);
        QTest::keyClick(window, Qt::Key_Space);
        testsupport::spinFor(100);
        EXPECT_EQ(r.core.calls.count(QStringLiteral("mpRemoveFromDisplay")), 0) << "a key after the resume stopped the share";
        EXPECT_EQ(r.core.calls.filter(QStringLiteral("mpSetPasscodeForConnection")).size(), 2);
    });
}

namespace {

// One request to the REST API on `port`, made on another thread while this one (the GUI thread,
// where the API reads the controller) goes on with its events: the status and the body.
std::pair<int, std::string> restReply(quint16 port, const std::string& method, const std::string& target,
                                      const std::string& body = std::string())
{
    std::string raw = method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
                      "\r\nConnection: close\r\n";
    if (!body.empty())
        raw += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    raw += "\r\n" + body;
    auto answer = std::async(std::launch::async, [port, raw] { return testsupport::exchange(port, raw); });
    testsupport::spinUntil(
        [&] { return answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 20000);
    const std::string reply = answer.get();
    const auto head = reply.find("\r\n\r\n");
    if (head == std::string::npos || reply.compare(0, 9, "HTTP/1.1 ") != 0)
        return {0, std::string()};
    return {std::stoi(reply.substr(9, 3)), reply.substr(head + 4)};
}

std::string restRequest(quint16 port, const std::string& method, const std::string& target,
                        const std::string& body = std::string())
{
    return restReply(port, method, target, body).second;
}

} // namespace

// REST's shareable desktops mark the screen the room is shown (or holds, paused), and nothing while
// a window is shared, a share starts or none goes; REST's own share request says that it starts.
TEST(ShareStatusRest, SelectedForSharingMarksOnlyTheScreenShownAndAShareAskedOverRestStarts)
{
    // Two screens, the capture on the second (the one shared).
    struct Desktops {
        Desktops()
        {
            edscommon::desktopinterface::Functions functions;
            functions.getDesktopConfiguration = [] {
                EDSDesktopConfiguration configuration;
                for (int id : {1, 2}) {
                    EDSScreenInfo screen;
                    screen.id = id;
                    screen.primary = id == 1;
                    configuration.screens.push_back(screen);
                }
                configuration.capturedId = 2;
                configuration.validConfig = true;
                return configuration;
            };
            edscommon::desktopinterface::setFunctions(functions);
        }
        ~Desktops() { edscommon::desktopinterface::setFunctions(edscommon::desktopinterface::Functions()); }
    } desktops;
    StatusRig r;
    client::RestApi api(0, r.rig.core->core.get(), &r.ui(),
                        client::ApplicationAccess{[] { return static_cast<IClientApplication*>(nullptr); },
                                                  [&r]() -> QObject* { return &r.ui(); }});
    ASSERT_NE(api.listeningPort(), 0);
    const auto selected = [&] {
        const QJsonArray desktops =
            QJsonDocument::fromJson(QByteArray::fromStdString(
                                        restRequest(api.listeningPort(), "GET", "/v1.0/sharedDesktop/shareableDesktop")))
                .array();
        QStringList marked;
        for (const QJsonValue& desktop : desktops)
            if (desktop.toObject().value(QLatin1String("selectedForSharing")).toBool())
                marked << QString::number(desktop.toObject().value(QLatin1String("id")).toInt());
        return std::make_pair(int(desktops.size()), marked);
    };
    r.connected();
    const auto [screens, none] = selected();
    ASSERT_EQ(screens, 2);
    EXPECT_TRUE(none.isEmpty());

    // REST asks the program's core; the window here reads a scripted one, which tells what that core
    // tells of the request.
    r.rig.core->core->setAppState(IClientCore::READYTOSHARE);
    QObject::connect(r.rig.core->core.get(), &IClientCore::shareAsked, &r.core,
                     [&r](int request) { emit r.core.shareAsked(request); });
    restRequest(api.listeningPort(), "PUT", "/v1.0/share", "\"start\"");
    EXPECT_TRUE(testsupport::spinUntil([&] { return r.status().phase() == ShareStatus::Starting; }, 10000));
    EXPECT_TRUE(r.rig.core->core->calls().contains(QStringLiteral("mpAddToDisplay 0")));
    EXPECT_TRUE(selected().second.isEmpty()) << "marked while only asked for";

    r.core.setState(IClientCore::SHARING);
    const QStringList sharedScreen{QStringLiteral("2")};
    EXPECT_EQ(selected().second, sharedScreen);
    r.ui().pauseSharing();
    EXPECT_EQ(selected().second, sharedScreen); // paused, the room holds that screen's picture
    r.ui().resumeSharing();
    StatusRig::castShows("window", "Quarterly Figures");
    EXPECT_TRUE(selected().second.isEmpty()) << "marked while a window is shared";
    StatusRig::castShows("screen", "");
    EXPECT_EQ(selected().second, sharedScreen);
    r.core.setState(IClientCore::READYTOSHARE);
    EXPECT_TRUE(selected().second.isEmpty());
}

// REST's share asked for while the room still has the last share taken back (its answer not there,
// the session resumed, the resumed prompt) is refused as the window offers no Share: 409 with why and
// when to ask again, nothing asked of the core; once the room answered it starts.
TEST(ShareStatusRest, AShareAskedOverRestWhileTheLastIsBeingStoppedIsRefusedUntilTheRoomAnswered)
{
    StatusRig r;
    client::RestApi api(0, r.rig.core->core.get(), &r.ui(),
                        client::ApplicationAccess{[] { return static_cast<IClientApplication*>(nullptr); },
                                                  [&r]() -> QObject* { return &r.ui(); }});
    ASSERT_NE(api.listeningPort(), 0);
    r.rig.core->core->setAppState(IClientCore::READYTOSHARE);
    const auto asked = [&r] { return r.rig.core->core->calls().filter(QStringLiteral("mpAddToDisplay")).size(); };
    const struct {
        const char* name;
        std::function<void()> enter;
        const char* state;
    } rows[] = {
        {"stopping", [] {}, "stopping"},
        {"the session resumed", [&r] { r.core.setInterruption(Core::SessionResuming); }, "resuming"},
        {"the resumed prompt", [&r] { r.core.setInterruption(Core::ResumeAwaitsPasscode); }, "passcode"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        shareScreen(r);
        r.ui().stopSharing();
        r.core.setState(Core::READYTOSHARE);
        r.core.setOnDisplay(Core::kRemovingFromDisplay);
        row.enter();
        for (const char* body : {"\"start\"", "\"FullScreen\""}) {
            const auto [status, text] = restReply(api.listeningPort(), "PUT", "/v1.0/share", body);
            EXPECT_EQ(status, 409) << body;
            const QJsonObject refusal = QJsonDocument::fromJson(QByteArray::fromStdString(text)).object();
            EXPECT_EQ(refusal.value(QLatin1String("error")).toString(), QStringLiteral("shareBeingStopped"));
            EXPECT_EQ(refusal.value(QLatin1String("message")).toString(), r.status().shareStartRefusal());
            EXPECT_EQ(refusal.value(QLatin1String("state")).toString(), QLatin1String(row.state));
        }
        EXPECT_EQ(restReply(api.listeningPort(), "POST", "/v1.0/shareApp?sourceID=7").first, 409);
        // A request that went was queued to the core before its reply: it would have run by now.
        QCoreApplication::processEvents();
        EXPECT_EQ(asked(), 0);
        r.core.setInterruption(Core::NotInterrupted);
        r.core.setOnDisplay(0);
    }
    // Answered: the share is asked for, as the window's Share would.
    const auto [status, text] = restReply(api.listeningPort(), "PUT", "/v1.0/share", "\"start\"");
    EXPECT_EQ(status, 200);
    EXPECT_EQ(text, "{}");
    EXPECT_TRUE(testsupport::spinUntil([&] { return asked() == 1; }, 10000));
}

// The controller's construction, its relays, the rating prompt and the sharing history on the
// rig's clock and date, and the content view against a scripted view.
#include "UiRig.h"

#include "settings/FeatureSettings.h"
#include "content_source/picker/ContentViewImageProvider.h"
#include "ui/UIPeripheralInfoViewHandler.h"

#include <testsupport/EventLoop.h>

#include <QMenu>
#include <QQmlApplicationEngine>
#include <QJsonDocument>
#include <QSignalSpy>

#include "sslogger/SSUnit.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

// Drives a UIController that UiRig builds over its client core, and checks what comes out: signals
// counted by QSignalSpy, tray texts, stored settings and the content view's picture. Values the
// controller needs while it is constructed go into the rig's settings before build(); the clock,
// the date and the view's connection are read through lambdas, so a test can change them later.
// State changes run through rig.setState(), which emits the core's sgStateChanged, and the checks
// follow at once without an event loop. The test with a feeding worker spins until its counters
// are reached instead.
TEST(UIControllerConstruction, HiddenButtonPeripheralAndAnalyticsCases)
{
    struct Case {
        const char* name;
        bool hidden;
        bool fromButton;
        bool internalBuild;  // feature 3, the peripheral panel, is on only there
        bool statistics;     // the user's usage-statistics switch
        // False just for the hidden case: a hidden client loads no QML document, yet it still has
        // its tray menu, its handlers and its usage tracking.
        bool documentLoaded;
        bool ultrasound;
        bool peripheralRelayed;
        bool trackEvents;
    } cases[] = {
        {"plain", false, false, false, true, true, true, false, true},
        {"hidden", true, false, false, true, false, true, false, true},
        {"from the Button", false, true, false, true, true, false, false, true},
        {"peripheral info on", false, false, true, true, true, true, true, true},
        {"analytics off", false, false, false, false, true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiRig rig;
        // Set before build(), because whether the document loads is settled during construction.
        rig.settings->setHidden(c.hidden);
        rig.userValue(QStringLiteral("UsageStatistics"), c.statistics ? QStringLiteral("true") : QStringLiteral("false"));
        // The version belongs to the whole process, so it is "UNSET" (an internal build) just
        // while the controller is built. It is put back straight after build(), or the following
        // cases and tests would run as internal builds too.
        QCoreApplication::setApplicationVersion(c.internalBuild ? QStringLiteral("UNSET") : QStringLiteral("04.32.00.0013"));
        UIControllerEnvironment environment;
        // Captured by value, so the environment that moves into the controller keeps no reference
        // to the loop's case.
        const bool fromButton = c.fromButton;
        environment.isAppFromButton = [fromButton] { return fromButton; };
        UIController& ui = rig.build(std::move(environment));
        QCoreApplication::setApplicationVersion(QStringLiteral("04.32.00.0013"));

        EXPECT_EQ(ui.documentLoaded(), c.documentLoaded);
        EXPECT_EQ(ui.ultrasoundHandler() != nullptr, c.ultrasound);
        ASSERT_NE(ui.featureSettings(), nullptr);
        // Compares pointers: the core and the controller must share one settings object. The null
        // check above comes first, since two null pointers would compare equal here.
        EXPECT_EQ(rig.core->core->mfGetFeatureSettings(), ui.featureSettings());
        EXPECT_NE(ui.trayMenu(), nullptr); // every case builds the tray and its menu

        // The handler exists in all five cases, and what differs is whether the controller passes
        // its signal on. With the feature on, one emit gives a count of 1, otherwise 0.
        QSignalSpy camera(&ui, &UIController::roomDockCameraStatus);
        emit ui.peripheralInfoViewHandler()->roomDockCameraStatus(QStringLiteral("green"));
        EXPECT_EQ(camera.count(), c.peripheralRelayed ? 1 : 0);

        // Both signals are emitted on the core. With statistics off the stream signal still
        // arrives once, but isAppBasedConfStreamed() stays false and the button report is not
        // passed on (counts 1 and 0).
        QSignalSpy stream(&ui, &UIController::conferenceStreamStart);
        QSignalSpy buttonReport(&ui, &UIController::buttonErrorReportReceived);
        emit rig.core->core->conferenceStreamStart(QStringLiteral("camera"), QStringLiteral("Room Camera"));
        emit rig.core->core->sgButtonErrorReportReceived(QVariantMap{{QStringLiteral("code"), 7}});
        EXPECT_EQ(stream.count(), 1); // always reaches QML
        EXPECT_EQ(ui.isAppBasedConfStreamed(), c.trackEvents);
        EXPECT_EQ(buttonReport.count(), c.trackEvents ? 1 : 0);
    }
}

TEST(UIControllerConstruction, CoreSignalsAfterTheControllerIsGoneReachNothing)
{
    UiRig rig;
    rig.build();
    rig.ui.reset();
    // The rig owns the core apart from the controller, so this reference outlives ui.reset().
    ClientCore& core = *rig.core->core;
    // Every functor row: a relay to a deleted controller would crash (and the sanitizers say so).
    emit core.conferenceViewAvailable(true);
    emit core.conferenceStreamStart(QStringLiteral("speaker"), QStringLiteral("x"));
    emit core.sgButtonErrorReportReceived(QVariantMap());
    emit core.singleDisplayDetected();
    emit core.dualDisplayDetected();
    emit core.ultrawideDisplayDetected();
    emit core.sgCapturedScreenLost();
    emit core.sgStateChanged();
    emit core.sgAuthenticationAskForPasscode(0, 4);
    // Runs whatever the emits above may have queued, so a queued call to the deleted controller
    // would also show up inside this test.
    QCoreApplication::processEvents();
    SUCCEED();
}

TEST(UIControllerTray, MenuOffersAboutExceptWhileSharing)
{
    UiRig rig;
    UIController& ui = rig.build();
    // Reads the menu afresh on each call, because its entries change with the state. actions()
    // lists invisible actions as well, so while sharing "About" has to be gone from the menu, not
    // merely hidden.
    auto texts = [&ui] {
        QStringList names;
        for (QAction* action : ui.trayMenu()->actions())
            if (!action->isSeparator())
                names << action->text();
        return names;
    };
    EXPECT_EQ(texts(), (QStringList{QStringLiteral("About"), QStringLiteral("Quit")}));
    rig.setState(IClientCore::SHARING);
    EXPECT_EQ(texts(), QStringList{QStringLiteral("Quit")});
    rig.setState(IClientCore::INACTIVE);
    EXPECT_EQ(texts(), (QStringList{QStringLiteral("About"), QStringLiteral("Quit")}));
    // Quit names the window's shortcut that does the same.
    EXPECT_EQ(ui.trayMenu()->actions().last()->shortcut(), QKeySequence(QStringLiteral("Ctrl+Q")));

    QSignalSpy about(&ui, &UIController::showAbout);
    QSignalSpy quit(&ui, &UIController::trayIconQuitClicked);
    QSignalSpy clicked(&ui, &UIController::trayIconClicked);
    QSignalSpy opened(&ui, &UIController::trayIconMenuOpened);
    // first() and last() are About and Quit only because the state is back at INACTIVE; while
    // sharing, both would be Quit.
    ui.trayMenu()->actions().first()->trigger();
    ui.trayMenu()->actions().last()->trigger();
    // Three kinds of activation: Trigger counts as a click, Context as opening the menu, and
    // DoubleClick as neither, so both counts end at 1.
    ui.mpOnSysTrayIconActivated(QSystemTrayIcon::Trigger);
    ui.mpOnSysTrayIconActivated(QSystemTrayIcon::Context);
    ui.mpOnSysTrayIconActivated(QSystemTrayIcon::DoubleClick);
    EXPECT_EQ(about.count(), 1);
    EXPECT_EQ(quit.count(), 1);
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_EQ(opened.count(), 1);
}

// The tray's tooltip follows the state (the window may be hidden); a tray notice is kept for the
// dumps.
TEST(UIControllerTray, TooltipNamesTheState)
{
    UiRig rig;
    UIController& ui = rig.build();
    // INACTIVE stands at both ends, so the last row shows that the text also goes back after
    // sharing.
    const std::pair<IClientCore::ApplicationState, const char*> states[] = {
        {IClientCore::INACTIVE, "Lumaportal: not connected"},
        {IClientCore::CONNECTINGWITHBASEUNIT, "Lumaportal: connecting"},
        {IClientCore::AUTHENTICATIONFAILED, "Lumaportal: passcode needed"},
        {IClientCore::READYTOSHARE, "Lumaportal: connected, ready to share"},
        {IClientCore::SHARING, "Lumaportal: sharing your screen"},
        {IClientCore::INACTIVE, "Lumaportal: not connected"},
    };
    for (const auto& [state, text] : states) {
        rig.setState(state);
        EXPECT_EQ(ui.trayIcon()->toolTip(), QString::fromLatin1(text)) << state;
    }
    // What the room shows while sharing: the extended desktop, then the screen again.
    rig.setState(IClientCore::SHARING);
    // Called while the state is SHARING. No state change follows, so the tooltip has to be
    // refreshed by this call itself.
    rig.core->core->mpOnExtendedDesktopSharedChanged(true);
    EXPECT_EQ(ui.trayIcon()->toolTip(), QStringLiteral("Lumaportal: sharing the extended desktop"));
    rig.core->core->mpOnExtendedDesktopSharedChanged(false);
    EXPECT_EQ(ui.trayIcon()->toolTip(), QStringLiteral("Lumaportal: sharing your screen"));
    ui.showTrayNotice(QStringLiteral("Title"), QStringLiteral("Still sharing."));
    EXPECT_EQ(ui.trayNotice(), QStringLiteral("Still sharing."));
}

// A new window size is stored and the client starts itself again with its own options and "-show".
TEST(UIControllerRestart, WindowSizeIsStoredAndTheClientStartsAgainShown)
{
    UiRig rig;
    UIController& ui = rig.build();
    ui.setRestartOptions({QStringLiteral("-enablelogging"), QStringLiteral("-consolelogging")});
    QSignalSpy command(&ui, &UIController::setRestartCommand);
    QSignalSpy exits(&ui, &UIController::appExit);
    ui.setUIVersion(QStringLiteral("MINI"));
    EXPECT_EQ(ui.getUIVersion(), QStringLiteral("MINI"));
    ASSERT_EQ(command.count(), 1);
    // Argument 1 of the signal is the option list. "-show" is put in front of the stored options,
    // which keep their order.
    EXPECT_EQ(command.at(0).at(1).toStringList(),
              (QStringList{QStringLiteral("-show"), QStringLiteral("-enablelogging"), QStringLiteral("-consolelogging")}));
    EXPECT_EQ(exits.count(), 1);
}

// --- Rating and history ---

namespace {
// The state is entered first and the clock moves afterwards, so thenAdvanceMs is the time spent in
// that state.
struct Step {
    IClientCore::ApplicationState state;
    qint64 thenAdvanceMs;
};
} // namespace

TEST(UIControllerRating, SharingPeriodsDecideTheOnePromptPerConnection)
{
    using S = IClientCore::ApplicationState;
    const qint64 minute = 60000;
    struct Case {
        const char* name;
        // Periods are judged one by one against 600000 ms and are not added up: 9 minutes are
        // 540000 ms, so 9 + 9 gives no prompt although the sum is 1080000. The limit itself is not
        // enough: 600000 gives none and 600001 gives one.
        std::vector<Step> steps;
        int prompts;
    } cases[] = {
        {"11 minutes, stop, disconnect", {{S::SHARING, 11 * minute}, {S::READYTOSHARE, 0}, {S::INACTIVE, 0}}, 1},
        {"9 + 9 minutes", {{S::SHARING, 9 * minute}, {S::READYTOSHARE, 0}, {S::SHARING, 9 * minute}, {S::READYTOSHARE, 0}, {S::INACTIVE, 0}}, 0},
        {"exactly 600000 ms", {{S::SHARING, 600000}, {S::READYTOSHARE, 0}, {S::INACTIVE, 0}}, 0},
        {"600001 ms", {{S::SHARING, 600001}, {S::READYTOSHARE, 0}, {S::INACTIVE, 0}}, 1},
        {"disconnect while sharing after 12 minutes", {{S::SHARING, 12 * minute}, {S::INACTIVE, 0}}, 1},
        {"two 11-minute periods", {{S::SHARING, 11 * minute}, {S::READYTOSHARE, 0}, {S::SHARING, 11 * minute}, {S::READYTOSHARE, 0}, {S::INACTIVE, 0}}, 1},
        {"connecting and failing leave the timer alone", {{S::SHARING, 11 * minute}, {S::AUTHENTICATIONFAILED, 0}, {S::CONNECTINGWITHBASEUNIT, 0}, {S::INACTIVE, 0}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new rig for each case starts with no rating date, so the fourteen-day rule cannot hold
        // a prompt back here.
        UiRig rig;
        UIController& ui = rig.build();
        QSignalSpy prompts(&ui, &UIController::showRatingView);
        for (const Step& step : c.steps) {
            rig.setState(step.state);
            rig.nowMs += step.thenAdvanceMs;
        }
        EXPECT_EQ(prompts.count(), c.prompts);
        // Showing the prompt stores the rig's date. Without a prompt the stored date stays empty,
        // so a short share does not use up the fourteen days.
        EXPECT_EQ(rig.settings->getLastRatingDate(), c.prompts ? QStringLiteral("2026-12-01") : QString());
        EXPECT_FALSE(ui.isRatingEligible()); // cleared at every change to inactive
    }
}

TEST(UIControllerRating, AtMostOncePerFourteenDays)
{
    // Counted from the rig's 2026-12-01: 18 November is 13 days back and not yet due, 17 November
    // is 14 days back and due. An empty or unreadable date counts as due.
    struct Case {
        const char* stored;
        bool due;
    } cases[] = {{"", true}, {"2026-11-18", false}, {"2026-11-17", true}, {"not a date", true}, {"2026-12-01", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        UiRig rig;
        rig.settings->setLastRatingDate(QString::fromLatin1(c.stored));
        UIController& ui = rig.build();
        // The question has a side effect: when the answer is yes, today's date is stored. A second
        // call on the same day would therefore say no, as the row with 2026-12-01 shows.
        EXPECT_EQ(ui.isRatingDue(14), c.due);
        EXPECT_EQ(rig.settings->getLastRatingDate(), c.due ? QStringLiteral("2026-12-01") : QString::fromLatin1(c.stored));
    }
}

TEST(UIControllerHistory, EveryShareIsCountedAndStored)
{
    UiRig rig;
    // Entries are date/count, separated by commas. The one that does not parse is dropped without
    // losing the valid entry before it.
    rig.settings->setSharingHistory(QStringLiteral("2026-11-20/2,2026-11-30/1,garbage"));
    UIController& ui = rig.build();
    EXPECT_EQ(ui.sharingHistory().serialize(), QStringLiteral("2026-11-30/1")); // 20 November has expired
    rig.setState(IClientCore::SHARING);
    rig.setState(IClientCore::READYTOSHARE);
    rig.setState(IClientCore::SHARING);
    // Two changes into SHARING give 2026-12-01/2, and the older day keeps its count. The store is
    // up to date while the second share still runs.
    EXPECT_EQ(rig.settings->getSharingHistory(), QStringLiteral("2026-11-30/1,2026-12-01/2"));
}

// --- Content view ---

TEST(UIControllerContentView, StartingTwiceInstallsAndStartsOnce)
{
    UiRig rig;
    UIController& ui = rig.build();
    ui.setTestMode(true);
    QSignalSpy shown(&ui, &UIController::showContentViewWindow);
    ui.startContentView();
    ui.startContentView();
    // The second call must add nothing: no start, no new frame callback and no further request to
    // show the window.
    EXPECT_EQ(rig.view->starts.load(), 1);
    EXPECT_EQ(rig.view->frameSetterCalls.load(), 1);
    EXPECT_EQ(shown.count(), 1);

    QSignalSpy updated(&ui, &UIController::contentViewUpdated);
    QSignalSpy started(&ui, &UIController::contentViewStarted);
    QSignalSpy stopped(&ui, &UIController::contentViewStopped);
    QSignalSpy maximum(&ui, &UIController::contentViewMaximumAmountReached);
    rig.view->describe(1920, 1080, 30);
    rig.view->deliver(ScriptedContentView::picture(1));
    rig.view->reachMaximum(QStringLiteral("3200"));
    // A stop reported by the room leaves the last picture in place, as the size check at the end
    // shows; stopContentView() is what clears it.
    rig.view->stopFromBaseUnit(QStringLiteral("stopped by the room"));
    EXPECT_EQ(updated.count(), 1);
    // An assertion that ends the test, because first() on an empty spy must not be read.
    ASSERT_EQ(started.count(), 1);
    EXPECT_EQ(started.first().value(0).toUInt(), 1920u);
    EXPECT_EQ(maximum.first().value(0).toString(), QStringLiteral("3200"));
    EXPECT_EQ(stopped.first().value(0).toString(), QStringLiteral("stopped by the room"));
    // The provider answers any id with the newest picture.
    EXPECT_EQ(ui.getContentViewImage().size(), QSize(1920, 1080));
}

TEST(UIControllerContentView, StopWithoutConnectionClearsAndHidesInTestMode)
{
    UiRig rig;
    UIController& ui = rig.build();
    ui.startContentView();
    rig.view->deliver(ScriptedContentView::picture(2));
    ASSERT_FALSE(ui.getContentViewImage().isNull());
    // The rig's lambda looks at this flag on each call, so from here on the controller gets a null
    // view, though the scripted one still exists and was started.
    rig.viewConnected = false;
    ui.setTestMode(true);
    QSignalSpy hidden(&ui, &UIController::hideContentViewWindow);
    ui.stopContentView();
    EXPECT_TRUE(ui.getContentViewImage().isNull());
    EXPECT_EQ(hidden.count(), 1);
    // With no view to be had there is nothing to stop, but the picture and the window are still
    // dealt with.
    EXPECT_EQ(rig.view->stops.load(), 0);
    EXPECT_FALSE(ui.canProvideContentView());
}

TEST(UIControllerContentView, LateFramesOfAStoppedViewAreDropped)
{
    UiRig rig;
    UIController& ui = rig.build();
    ui.startContentView();
    // Stands for a worker that picked up its callback just before the stop. Uninstalling the
    // callback cannot reach such a copy, so the controller has to refuse the frame itself.
    const client::ContentView::FrameCallback inFlight = rig.view->frameCallback();
    ui.stopContentView();
    QSignalSpy updated(&ui, &UIController::contentViewUpdated);
    inFlight(ScriptedContentView::picture(3)); // delivered by a copy taken before the stop
    rig.view->deliver(ScriptedContentView::picture(4));
    EXPECT_TRUE(ui.getContentViewImage().isNull());
    EXPECT_EQ(updated.count(), 0);

    ui.startContentView(); // a new view takes frames again
    rig.view->deliver(ScriptedContentView::picture(5));
    EXPECT_FALSE(ui.getContentViewImage().isNull());
    // Pictures 3 and 4 were dropped, so picture 5 alone makes the count 1.
    EXPECT_EQ(updated.count(), 1);
}

TEST(UIControllerContentView, WorkerFramesWhileTheEngineRequestsAndWhileTheControllerGoes)
{
    UiRig rig;
    UIController& ui = rig.build();
    ui.startContentView();
    rig.view->startFeeding(240);
    int requests = 0;
    // Each pass of the condition also requests the picture once. Asking for 60 frames and 60
    // successful requests makes sure that both sides really ran side by side before the controller
    // goes.
    ASSERT_TRUE(testsupport::spinUntil(
        [&] {
            if (!ui.getContentViewImage().isNull())
                ++requests;
            return rig.view->fed.load() >= 60 && requests >= 60;
        },
        30000));
    // The controller goes while the worker still delivers: the callbacks find the guard empty.
    rig.ui.reset();
    // Taken after the reset, so the next 20 frames are delivered with no controller left: from 75,
    // the wait lasts until 95.
    const int fedAtReset = rig.view->fed.load();
    ASSERT_TRUE(testsupport::spinUntil([&] { return rig.view->fed.load() >= fedAtReset + 20; }, 30000));
    rig.view->stopFeeding();
    EXPECT_FALSE(bool(rig.view->frameCallback())); // the destructor installed empty callbacks
}

// A typed passcode never reaches the state dumps ("uiObject", "-snapshot"): the field is marked
// secret, and it is emptied when the code is submitted and when the view hides.
TEST(UIControllerPasscode, TypedCodeStaysOutOfTheDumpsAndLeavesTheField)
{
    UiRig rig;
    UIController& ui = rig.build();
    rig.core->core->mpSetConnectionMethod(IClientCore::NETWORK);
    emit rig.core->core->sgAuthenticationAskForPasscode(0, 4);
    QObject* root = ui.engine()->rootObjects().value(0);
    ASSERT_NE(root, nullptr);
    // Both items are found by their QML objectName, so renaming one in the document fails the
    // checks below.
    QObject* input = root->findChild<QObject*>(QStringLiteral("passcodeFieldInput"));
    QObject* view = root->findChild<QObject*>(QStringLiteral("passcodeView"));
    ASSERT_NE(input, nullptr);
    ASSERT_NE(view, nullptr);
    auto dump = [&ui] {
        SSLogger::SSUnit unit("root");
        ui.mfSnapshot(&unit);
        return QJsonDocument(unit.toJsonObject()).toJson(QJsonDocument::Compact);
    };
    input->setProperty("text", QStringLiteral("8642"));
    // Taken while the field still holds 8642, so it is the secret mark, not an empty field, that
    // keeps the code out.
    const QByteArray shown = dump();
    EXPECT_FALSE(shown.contains("8642"));
    EXPECT_TRUE(shown.contains("\"passcodeView\"")); // the view itself is still reported
    view->setProperty("visible", false); // hidden: the field forgets the code
    EXPECT_EQ(input->property("text").toString(), QString());

    emit rig.core->core->sgAuthenticationAskForPasscode(0, 4);
    input->setProperty("text", QStringLiteral("1357"));
    // Remembers the length of the call log, so that mid(before) below sees just the calls made by
    // the submit.
    const int before = rig.core->core->calls().size();
    ASSERT_TRUE(ui.invokeQMLFunction(QStringLiteral("passcodeView"), QStringLiteral("submitPasscode"),
                                     Q_ARG(QString, QStringLiteral("1357"))));
    EXPECT_EQ(input->property("text").toString(), QString());
    EXPECT_TRUE(rig.core->core->calls().mid(before).contains(QStringLiteral("mpSetPasscodeForConnection")));
    EXPECT_FALSE(dump().contains("1357"));
}

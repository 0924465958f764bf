// What the person reads about a share, over a scripted core: every phase against every place that
// speaks of it (card, header, tray tooltip, quit question, balloon, REST's sharedSource) and the
// controls it offers; what ends and what keeps the news of a refusal or an end; the tray notices
// while the window is hidden; the double click on Share.
#include "StatusRig.h"

#include "ui/ShareStatus.h"

#include <screencast/ScreenCastEvents.h>
#include <testsupport/EventLoop.h>

#include <QQuickWindow>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using Core = IClientCore;

struct Places {
    ShareStatus::Phase phase;
    const char* state; // REST's sharedSource/state
    const char* card;
    const char* header;
    const char* tray;
    const char* quit;    // "" asks nothing
    const char* balloon; // "" none
    const char* controls; // of "share stop pause resume choose switch", the ones offered
    const char* kind;     // REST's sharedSource/kind
    const char* name;     // REST's sharedSource/name
};

QString offered(ShareStatus& s)
{
    QStringList on;
    const std::pair<const char*, bool> flags[] = {{"share", s.canShare()},   {"stop", s.canStop()},
                                                  {"pause", s.canPause()},   {"resume", s.canResume()},
                                                  {"choose", s.canChoose()}, {"switch", s.choiceSwitches()}};
    for (const auto& [name, on_] : flags)
        if (on_)
            on << QLatin1String(name);
    return on.join(' ');
}

void expectPlaces(StatusRig& r, const Places& p)
{
    ShareStatus& s = r.status();
    EXPECT_EQ(s.phase(), p.phase);
    EXPECT_EQ(s.stateName(), QLatin1String(p.state));
    EXPECT_EQ(s.card(), QString::fromUtf8(p.card));
    EXPECT_EQ(s.header(), QLatin1String(p.header));
    EXPECT_EQ(s.trayToolTip(), QString::fromUtf8(p.tray));
    EXPECT_EQ(r.ui().trayIcon()->toolTip(), QString::fromUtf8(p.tray));
    EXPECT_EQ(s.quitQuestion(), QString::fromUtf8(p.quit));
    EXPECT_EQ(s.balloon(), QString::fromUtf8(p.balloon));
    EXPECT_EQ(s.balloonTitle().isEmpty(), s.balloon().isEmpty());
    EXPECT_EQ(offered(s), QLatin1String(p.controls));
    const QJsonObject shared = r.snapshot("sharedSource");
    EXPECT_EQ(shared.value(QLatin1String("state")).toString(), QLatin1String(p.state));
    EXPECT_EQ(shared.value(QLatin1String("kind")).toString(), QLatin1String(p.kind));
    EXPECT_EQ(shared.value(QLatin1String("name")).toString(), QString::fromUtf8(p.name));
    // Every text above is REST's too (uiObject/shareStatus/<property>).
    const QJsonObject all = r.snapshot("shareStatus");
    EXPECT_EQ(all.value(QLatin1String("card")).toString(), s.card());
    EXPECT_EQ(all.value(QLatin1String("trayToolTip")).toString(), s.trayToolTip());
    EXPECT_EQ(all.value(QLatin1String("quitQuestion")).toString(), s.quitQuestion());
    EXPECT_EQ(all.value(QLatin1String("canShare")).toBool(), s.canShare());
    // The document reads the same pause (REST's uiObject/mainView/paused).
    EXPECT_EQ(r.snapshot("mainView").value(QLatin1String("paused")).toBool(), s.paused());
}

const char* const kReadyTray = "Lumaportal: connected to Test Room, ready to share";
const char* const kScreenQuit = "You are sharing your screen in Test Room. Quitting Lumaportal stops sharing.";
const char* const kScreenBalloon =
    "Your screen is still shown in Test Room. To stop sharing, open Lumaportal from its icon in the tray.";
const char* const kPausedQuit = "Sharing in Test Room is paused. Quitting Lumaportal ends it.";
const char* const kPausedBalloon =
    "Sharing in Test Room is paused. To resume or stop it, open Lumaportal from its icon in the tray.";
const char* const kResumingCard = "The connection to Test Room was interrupted; trying again …";
// The session resumed as the desktop's dialog waited: the dialog asks again once it is back.
const char* const kResumingAsksAgainCard = "The connection to Test Room was interrupted; trying again … The desktop's "
                                           "dialog then asks again what to share.";
const char* const kResumingSharingQuit = "The connection to Test Room was interrupted while you were sharing. Quitting "
                                         "Lumaportal ends the share when Test Room ends the session, within about half "
                                         "a minute.";
const char* const kResumingTray = "Lumaportal: the connection to Test Room was interrupted; trying again";
const char* const kResumingBalloon =
    "The connection to Test Room was interrupted; Lumaportal is trying again. Open it from its icon in the tray.";
const char* const kPasscodeTray = "Lumaportal: Test Room asks for its passcode again";
const char* const kPasscodeQuit = "Test Room asks for its passcode again; your share waits for it. Quitting Lumaportal "
                                  "ends the share when Test Room ends the session, within about half a minute.";
const char* const kPasscodeBalloon = "Test Room asks for its passcode again. To go on sharing, open Lumaportal "
                                     "from its icon in the tray and enter it.";
const char* const kEndedTray = "Lumaportal: connected to Test Room; your share ended";
const char* const kPictureLostCard = "Your share's picture no longer reaches Test Room. Test Room may show your last "
                                    "picture until it ends the session, within about half a minute.";
const char* const kRefusedTray = "Lumaportal: connected to Test Room; the room did not show your share";

} // namespace

TEST(ShareStatusPhases, EveryPlaceSaysWhatIsTrueInEveryPhase)
{
    using P = ShareStatus;
    const auto share = [](StatusRig& r) {
        r.connected();
        r.ui().startToShare(false);
        r.core.setState(Core::SHARING);
    };
    const auto pause = [share](StatusRig& r) {
        share(r);
        r.ui().pauseSharing();
    };
    struct Row {
        const char* name;
        std::function<void(StatusRig&)> enter;
        Places places;
    } rows[] = {
        {"not connected", [](StatusRig&) {},
         {P::NotConnected, "none", "", "Not connected", "Lumaportal: not connected", "", "", "", "none", ""}},
        {"connecting to a name typed", [](StatusRig& r) {
             r.ui().connectByName(QStringLiteral("Huddle"));
             r.core.setState(Core::CONNECTINGWITHBASEUNIT);
         }, {P::Connecting, "none", "", "Connecting", "Lumaportal: connecting", "", "", "", "none", ""}},
        {"connecting to a room with a name", [](StatusRig& r) { r.connected(Core::CONNECTINGWITHBASEUNIT); },
         {P::Connecting, "none", "", "Connecting", "Lumaportal: connecting to Test Room", "", "", "", "none", ""}},
        {"the first connection asks for the passcode", [](StatusRig& r) {
             r.connected(Core::CONNECTINGWITHBASEUNIT);
             r.ui().showPasscodeUI(0, 4);
         }, {P::Passcode, "none", "", "Passcode needed", "Lumaportal: passcode needed", "", "", "", "none", ""}},
        {"the passcode typed: connecting again", [](StatusRig& r) {
             r.connected(Core::CONNECTINGWITHBASEUNIT);
             r.ui().showPasscodeUI(0, 4);
             r.ui().replyForAuthenticationPasscode(QStringLiteral("1234"));
         }, {P::Connecting, "none", "", "Connecting", "Lumaportal: connecting to Test Room", "", "", "", "none", ""}},
        {"authentication failed", [](StatusRig& r) { r.connected(Core::AUTHENTICATIONFAILED); },
         {P::Passcode, "none", "", "Passcode needed", "Lumaportal: passcode needed", "", "", "", "none", ""}},
        {"ready", [](StatusRig& r) { r.connected(); },
         {P::Ready, "none", "Connected and ready to share", "Connected", kReadyTray, "", "", "share choose", "none", ""}},
        {"starting", [](StatusRig& r) {
             r.connected();
             r.ui().startToShare(false);
         }, {P::Starting, "starting", "Starting to share …", "Connected",
             "Lumaportal: connected to Test Room, starting to share",
             "Your share in Test Room is starting. Quitting Lumaportal ends it.",
             "Your share in Test Room is starting. To stop it, open Lumaportal from its icon in the tray.", "stop",
             "none", ""}},
        {"starting through the desktop's dialog", [](StatusRig& r) {
             r.connected();
             r.ui().startToShare(false);
             emit platform::screencast::ScreenCastEvents::instance()->dialogWaiting(true);
         }, {P::Starting, "starting", "Waiting for the desktop's dialog: choose what to share there.", "Connected",
             "Lumaportal: connected to Test Room, starting to share",
             "Your share in Test Room is starting. Quitting Lumaportal ends it.",
             "Your share in Test Room is starting. To stop it, open Lumaportal from its icon in the tray.", "stop",
             "none", ""}},
        {"the session interrupted as the desktop's dialog waited: the dialog asks again", [](StatusRig& r) {
             r.connected();
             r.ui().startToShare(false);
             emit platform::screencast::ScreenCastEvents::instance()->dialogWaiting(true);
             emit platform::screencast::ScreenCastEvents::instance()->dialogWaiting(false); // the capture stopped
             r.core.setInterruption(Core::SessionResuming);
         }, {P::Resuming, "resuming",
             kResumingAsksAgainCard,
             "Reconnecting", kResumingTray,
             kResumingSharingQuit,
             kResumingBalloon, "choose switch", "none", ""}},
        {"... and its passcode asked again", [](StatusRig& r) {
             r.connected();
             r.ui().startToShare(false);
             emit platform::screencast::ScreenCastEvents::instance()->dialogWaiting(true);
             emit platform::screencast::ScreenCastEvents::instance()->dialogWaiting(false);
             r.core.setInterruption(Core::SessionResuming);
             r.core.setInterruption(Core::ResumeAwaitsPasscode);
             r.ui().showPasscodeUI(1, 4);
         }, {P::ResumeAwaitsPasscode, "passcode",
             "Test Room asks for its passcode again. Enter it, then choose again in the desktop's dialog what to share.",
             "Passcode needed", kPasscodeTray, kPasscodeQuit, kPasscodeBalloon, "", "none", ""}},
        {"the session interrupted before the dialog's end is told", [](StatusRig& r) {
             r.connected();
             r.ui().startToShare(false);
             emit platform::screencast::ScreenCastEvents::instance()->dialogWaiting(true);
             r.core.setInterruption(Core::SessionResuming);
             emit platform::screencast::ScreenCastEvents::instance()->dialogWaiting(false);
         }, {P::Resuming, "resuming",
             kResumingAsksAgainCard,
             "Reconnecting", kResumingTray,
             kResumingSharingQuit,
             kResumingBalloon, "choose switch", "none", ""}},
        {"the dialog answered and kept, the session interrupted before the room showed it: the kept choice shares",
         [](StatusRig& r) {
             r.connected();
             r.ui().startToShare(false);
             emit platform::screencast::ScreenCastEvents::instance()->dialogWaiting(true);
             emit platform::screencast::ScreenCastEvents::instance()->dialogWaiting(false);
             r.status().setChoiceAsked(false, false); // a choice kept, none asked for
             r.core.setInterruption(Core::SessionResuming);
         }, {P::Resuming, "resuming", kResumingCard, "Reconnecting", kResumingTray,
             kResumingSharingQuit,
             kResumingBalloon, "choose switch", "none", ""}},
        {"a switch's dialog withdrawn before the session's interruption is told: the dialog asks again",
         [share](StatusRig& r) {
             share(r);
             r.status().setChoiceAsked(true, true); // Choose while sharing
             emit platform::screencast::ScreenCastEvents::instance()->dialogWaiting(true);
             emit platform::screencast::ScreenCastEvents::instance()->dialogWaiting(false);
             r.core.setInterruption(Core::SessionResuming);
         }, {P::Resuming, "resuming", kResumingAsksAgainCard, "Reconnecting", kResumingTray,
             kResumingSharingQuit,
             kResumingBalloon, "choose switch", "none", ""}},
        {"the dialog answered, then the session interrupted: nothing asks again", [](StatusRig& r) {
             r.connected();
             r.ui().startToShare(false);
             emit platform::screencast::ScreenCastEvents::instance()->dialogWaiting(true);
             emit platform::screencast::ScreenCastEvents::instance()->dialogWaiting(false);
             r.core.setState(Core::SHARING);
             r.core.setInterruption(Core::SessionResuming);
         }, {P::Resuming, "resuming", kResumingCard, "Reconnecting", kResumingTray,
             kResumingSharingQuit,
             kResumingBalloon, "choose switch", "none", ""}},
        {"refused with the room's reason", [](StatusRig& r) {
             r.connected();
             r.ui().startToShare(false);
             emit r.core.shareRefused(3003);
         }, {P::Refused, "refused", "The room did not show your share: \"Sharing not allowed\".", "Connected",
             kRefusedTray, "", "", "share choose", "none", ""}},
        {"refused in general (1000)", [](StatusRig& r) {
             r.connected();
             r.ui().startToShare(false);
             emit r.core.shareRefused(1000);
         }, {P::Refused, "refused", "The room did not show your share.", "Connected", kRefusedTray, "", "",
             "share choose", "none", ""}},
        {"its picture could not reach the room (10001)", [](StatusRig& r) {
             r.connected();
             r.ui().startToShare(false);
             emit r.core.shareRefused(10001);
         }, {P::Refused, "refused", "Your share did not start: its picture could not reach Test Room.", "Connected",
             kRefusedTray, "", "", "share choose", "none", ""}},
        {"refused while the state stays sharing: told at once", [share](StatusRig& r) {
             share(r);
             emit r.core.shareRefused(3004);
         }, {P::Refused, "refused", "The room did not show your share: \"Update in progress\".", "Connected",
             kRefusedTray, "", "", "share choose", "none", ""}},
        {"sharing the screen", share,
         {P::Sharing, "sharing", "You are sharing your screen", "Sharing", "Lumaportal: sharing your screen in Test Room",
          kScreenQuit, kScreenBalloon, "stop pause choose switch", "screen", ""}},
        {"sharing the extended desktop", [share](StatusRig& r) {
             share(r);
             r.core.setExtendedDesktopShared(true);
         }, {P::Sharing, "sharing", "You are sharing the extended desktop, the screen to the right of yours", "Sharing",
             "Lumaportal: sharing the extended desktop in Test Room",
             "You are sharing the extended desktop in Test Room. Quitting Lumaportal stops sharing.",
             "The extended desktop is still shown in Test Room. To stop sharing, open Lumaportal from its icon in the tray.",
             "stop pause choose switch", "extendedDesktop", ""}},
        {"sharing a window, named as its title is now", [share](StatusRig& r) {
             share(r);
             StatusRig::castShows("window", "Minutes");
             StatusRig::castShows("window", "Quarterly Figures");
         }, {P::Sharing, "sharing", "You are sharing a window: Quarterly Figures", "Sharing",
             "Lumaportal: sharing the window \"Quarterly Figures\" in Test Room",
             "You are sharing the window \"Quarterly Figures\" in Test Room. Quitting Lumaportal stops sharing.",
             "The window \"Quarterly Figures\" is still shown in Test Room. To stop sharing, open Lumaportal from its "
             "icon in the tray.",
             "stop pause choose switch", "window", "Quarterly Figures"}},
        {"sharing a window without a name", [share](StatusRig& r) {
             share(r);
             StatusRig::castShows("window", "");
         }, {P::Sharing, "sharing", "You are sharing a window", "Sharing", "Lumaportal: sharing a window in Test Room",
             "You are sharing a window in Test Room. Quitting Lumaportal stops sharing.",
             "A window is still shown in Test Room. To stop sharing, open Lumaportal from its icon in the tray.",
             "stop pause choose switch", "window", ""}},
        {"paused", pause,
         {P::Paused, "paused", "Sharing is paused", "Sharing paused", "Lumaportal: sharing in Test Room is paused",
          kPausedQuit, kPausedBalloon, "stop resume choose switch", "screen", ""}},
        {"paused on a named window", [pause](StatusRig& r) {
             pause(r);
             StatusRig::castShows("window", "Quarterly Figures");
         }, {P::Paused, "paused", "Sharing is paused", "Sharing paused", "Lumaportal: sharing in Test Room is paused",
             "Sharing the window \"Quarterly Figures\" in Test Room is paused. Quitting Lumaportal ends it.",
             kPausedBalloon, "stop resume choose switch", "window", "Quarterly Figures"}},
        {"resumed", [pause](StatusRig& r) {
             pause(r);
             r.ui().resumeSharing();
         }, {P::Sharing, "sharing", "You are sharing your screen", "Sharing", "Lumaportal: sharing your screen in Test Room",
             kScreenQuit, kScreenBalloon, "stop pause choose switch", "screen", ""}},
        {"the room took the share off, with its reason", [share](StatusRig& r) {
             share(r);
             r.core.endShare(Core::ShareTakenOffByRoom, QStringLiteral("Sharing not allowed"));
             r.core.setState(Core::READYTOSHARE);
         }, {P::Ended, "ended", "The room took your share off its display: \"Sharing not allowed\".", "Connected",
             kEndedTray, "", "", "share choose", "none", ""}},
        {"the room took the paused share off, without a reason", [pause](StatusRig& r) {
             pause(r);
             r.core.endShare(Core::ShareTakenOffByRoom);
         }, {P::Ended, "ended", "The room took your paused share off its display.", "Connected", kEndedTray, "", "",
             "share choose", "none", ""}},
        {"the connection was lost with the paused share", [pause](StatusRig& r) {
             pause(r);
             r.core.endShare(Core::ShareEndedConnectionLost);
         }, {P::Ended, "ended", "The connection to Test Room was lost, and your paused share ended.", "Connected",
             kEndedTray, "", "", "share choose", "none", ""}},
        {"the screen was locked", [share](StatusRig& r) {
             share(r);
             r.core.endShare(Core::ShareEndedScreenLocked);
             r.core.setState(Core::READYTOSHARE);
         }, {P::Ended, "ended", "Your share ended because the screen was locked.", "Connected", kEndedTray, "", "",
             "share choose", "none", ""}},
        {"the picture's network broke", [pause](StatusRig& r) {
             pause(r);
             r.core.endShare(Core::ShareEndedNetworkLost);
             r.core.setState(Core::READYTOSHARE);
         }, {P::Ended, "ended", "Your paused share ended: its picture could no longer reach Test Room.", "Connected",
             kEndedTray, "", "", "share choose", "none", ""}},
        {"the desktop switched away", [share](StatusRig& r) {
             share(r);
             r.core.endShare(Core::ShareEndedDesktopSwitched);
             r.core.setState(Core::READYTOSHARE);
         }, {P::Ended, "ended", "Your share ended because the desktop switched away from yours.", "Connected",
             kEndedTray, "", "", "share choose", "none", ""}},
        {"the computer went to sleep", [share](StatusRig& r) {
             share(r);
             r.core.endShare(Core::ShareEndedComputerSlept);
             r.core.setState(Core::READYTOSHARE);
         }, {P::Ended, "ended", "Your share ended because the computer went to sleep.", "Connected", kEndedTray, "", "",
             "share choose", "none", ""}},
        {"the computer went to sleep while paused", [pause](StatusRig& r) {
             pause(r);
             r.core.endShare(Core::ShareEndedComputerSlept);
             r.core.setState(Core::READYTOSHARE);
         }, {P::Ended, "ended", "Your paused share ended because the computer went to sleep.", "Connected",
             kEndedTray, "", "", "share choose", "none", ""}},
        {"woken, the resumed session asks for the passcode: the share the sleep ended is not promised",
         [share](StatusRig& r) {
             share(r);
             r.core.endShare(Core::ShareEndedComputerSlept);
             r.core.setState(Core::READYTOSHARE);
             r.core.setInterruption(Core::SessionResuming);
             r.core.setInterruption(Core::ResumeAwaitsPasscode);
             r.ui().showPasscodeUI(1, 4);
         }, {P::ResumeAwaitsPasscode, "passcode", "Test Room asks for its passcode again. Enter it to stay connected.",
             "Passcode needed", kPasscodeTray, "", "", "", "none", ""}},
        {"woken, the session resumed: the sleep's end is still told", [share](StatusRig& r) {
             share(r);
             r.core.endShare(Core::ShareEndedComputerSlept);
             r.core.setState(Core::READYTOSHARE);
             r.core.setInterruption(Core::SessionResuming);
             r.core.setInterruption(Core::NotInterrupted);
         }, {P::Ended, "ended", "Your share ended because the computer went to sleep.", "Connected", kEndedTray, "", "",
             "share choose", "none", ""}},
        {"resuming while sharing", [share](StatusRig& r) {
             share(r);
             r.core.setInterruption(Core::SessionResuming);
         }, {P::Resuming, "resuming", kResumingCard, "Reconnecting", kResumingTray,
             kResumingSharingQuit,
             kResumingBalloon, "choose switch", "none", ""}},
        {"resuming while ready", [](StatusRig& r) {
             r.connected();
             r.core.setInterruption(Core::SessionResuming);
         }, {P::Resuming, "resuming", kResumingCard, "Reconnecting", kResumingTray, "", "", "", "none", ""}},
        {"the resumed session asks for the passcode while sharing", [share](StatusRig& r) {
             share(r);
             r.core.setInterruption(Core::SessionResuming);
             r.core.setInterruption(Core::ResumeAwaitsPasscode);
             r.ui().showPasscodeUI(1, 4);
         }, {P::ResumeAwaitsPasscode, "passcode", "Test Room asks for its passcode again. Enter it to go on sharing.",
             "Passcode needed", kPasscodeTray, kPasscodeQuit, kPasscodeBalloon, "", "none", ""}},
        {"the resumed session asks for the passcode while paused", [pause](StatusRig& r) {
             pause(r);
             r.core.setInterruption(Core::ResumeAwaitsPasscode);
         }, {P::ResumeAwaitsPasscode, "passcode", "Test Room asks for its passcode again. Enter it to go on sharing.",
             "Passcode needed", kPasscodeTray, kPasscodeQuit, kPasscodeBalloon, "", "none", ""}},
        {"Resume at the prompt claims nothing", [pause](StatusRig& r) {
             pause(r);
             r.core.setInterruption(Core::ResumeAwaitsPasscode);
             r.mainView("pauseResume", QStringLiteral("Resume"));
         }, {P::ResumeAwaitsPasscode, "passcode", "Test Room asks for its passcode again. Enter it to go on sharing.",
             "Passcode needed", kPasscodeTray, kPasscodeQuit, kPasscodeBalloon, "", "none", ""}},
        {"the resumed session asks for the passcode while ready", [](StatusRig& r) {
             r.connected();
             r.core.setInterruption(Core::ResumeAwaitsPasscode);
         }, {P::ResumeAwaitsPasscode, "passcode", "Test Room asks for its passcode again. Enter it to stay connected.",
             "Passcode needed", kPasscodeTray, "", "", "", "none", ""}},
        {"after the passcode the pause goes on", [pause](StatusRig& r) {
             pause(r);
             r.core.setInterruption(Core::ResumeAwaitsPasscode);
             r.core.setInterruption(Core::NotInterrupted);
         }, {P::Paused, "paused", "Sharing is paused", "Sharing paused", "Lumaportal: sharing in Test Room is paused",
             kPausedQuit, kPausedBalloon, "stop resume choose switch", "screen", ""}},
        {"the room ended the resumed session: the new connection asks for the passcode", [share](StatusRig& r) {
             share(r);
             r.core.setInterruption(Core::ResumeAwaitsPasscode);
             r.ui().showPasscodeUI(1, 4);
             r.roomEndsResumedSession();
         }, {P::Passcode, "ended",
             "Test Room ended the session, and your share with it. Enter the passcode to connect again without sharing.",
             "Sharing ended", "Lumaportal: Test Room ended your share; enter the passcode to connect again", "", "", "",
             "none", ""}},
        {"the room ended the resumed session: the passcode typed connects anew", [share](StatusRig& r) {
             share(r);
             r.core.setInterruption(Core::ResumeAwaitsPasscode);
             r.roomEndsResumedSession();
             r.ui().replyForAuthenticationPasscode(QStringLiteral("1234"));
             r.core.setState(Core::READYTOSHARE);
         }, {P::Ended, "ended", "Test Room ended the session, and your share with it.", "Connected", kEndedTray, "", "",
             "share choose", "none", ""}},
        {"stopped, the room's answer not there yet: nothing more to press", [share](StatusRig& r) {
             share(r);
             r.ui().stopSharing();
             r.core.setState(Core::READYTOSHARE);
             r.core.setOnDisplay(Core::kRemovingFromDisplay);
         }, {P::Stopping, "stopping", "Stopping your share: waiting for Test Room to take it back …",
             "Stopping the share", "Lumaportal: stopping your share in Test Room",
             "Test Room has not taken your share back yet. Quitting Lumaportal may leave it there until Test Room ends "
             "the session, within about half a minute.",
             "", "", "none", ""}},
        // Its picture lost, the share is being taken back: nothing is offered while the room may
        // still show the last picture, and only the room's answer ends it.
        {"the picture lost, the room's answer not there yet", [share](StatusRig& r) {
             share(r);
             r.core.setState(Core::READYTOSHARE);
             r.core.losePicture();
         }, {P::Stopping, "stopping", kPictureLostCard, "Stopping the share", "Lumaportal: stopping your share in Test Room",
             "Your share's picture no longer reaches Test Room. Quitting Lumaportal may leave its last picture there "
             "until Test Room ends the session, within about half a minute.",
             "", "", "none", ""}},
        {"the picture lost, the room answered", [share](StatusRig& r) {
             share(r);
             r.core.setState(Core::READYTOSHARE);
             r.core.losePicture();
             r.core.endShare(Core::ShareEndedNetworkLost);
             r.core.setOnDisplay(0);
         }, {P::Ended, "ended", "Your share ended: its picture could no longer reach Test Room.", "Connected", kEndedTray,
             "", "", "share choose", "none", ""}},
        {"the picture lost, then the session resumed", [share](StatusRig& r) {
             share(r);
             r.core.setState(Core::READYTOSHARE);
             r.core.losePicture();
             r.core.setInterruption(Core::SessionResuming);
         }, {P::Resuming, "resuming", "The connection to Test Room was interrupted; trying again to stop your share …",
             "Reconnecting", "Lumaportal: the connection to Test Room was interrupted; trying again",
             "The connection to Test Room was interrupted before it took your share back. Quitting Lumaportal leaves it "
             "there until Test Room ends the session, within about half a minute.",
             "", "", "none", ""}},
        {"the room answered the take-back", [share](StatusRig& r) {
             share(r);
             r.ui().stopSharing();
             r.core.setState(Core::READYTOSHARE);
             r.core.setOnDisplay(Core::kRemovingFromDisplay);
             r.core.setOnDisplay(0);
         }, {P::Ready, "none", "Connected and ready to share", "Connected", kReadyTray, "", "", "share choose", "none",
             ""}},
        {"taken back at the resumed prompt: the passcode stops the share there", [share](StatusRig& r) {
             share(r);
             r.core.setInterruption(Core::ResumeAwaitsPasscode);
             r.core.setState(Core::READYTOSHARE);
             r.core.setOnDisplay(Core::kRemovingFromDisplay);
         }, {P::ResumeAwaitsPasscode, "passcode", "Test Room asks for its passcode again. Enter it to stop your share there.",
             "Passcode needed", kPasscodeTray,
             "Test Room asks for its passcode again and still has your share: it is taken back once the passcode is "
             "entered. Quitting Lumaportal leaves it there until Test Room ends the session, within about half a minute.",
             "", "", "none", ""}},
        {"the resume given up", [share](StatusRig& r) {
             share(r);
             r.core.setInterruption(Core::SessionResuming);
             r.core.endShare(Core::ShareEndedConnectionLost);
             r.core.setInterruption(Core::NotInterrupted);
             r.core.setState(Core::INACTIVE);
         }, {P::NotConnected, "none", "", "Not connected", "Lumaportal: not connected", "", "", "", "none", ""}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        StatusRig r;
        row.enter(r);
        expectPlaces(r, row.places);
        emit platform::screencast::ScreenCastEvents::instance()->dialogWaiting(false);
    }
}

// The questions before Quit and Disconnect fit the phase: "Keep sharing" only where answering so keeps
// a share going; where the room still has a share taken back, Quit asks "Quit Lumaportal?" with Cancel,
// Disconnect asks too, both saying that the room keeps the share until it ends the session, and a
// share asked for over REST is refused with a sentence that says when to ask again; where a share goes
// while its session is interrupted, Disconnect asks too, and both say that the share ends when the
// room ends the session; once the room answered, or the session is back or over, nothing of that is
// asked or refused.
TEST(ShareStatusPhases, TheQuestionsBeforeQuitAndDisconnectFitThePhase)
{
    const auto share = [](StatusRig& r) {
        r.connected();
        r.ui().startToShare(false);
        r.core.setState(Core::SHARING);
    };
    const auto stop = [share](StatusRig& r) {
        share(r);
        r.ui().stopSharing();
        r.core.setState(Core::READYTOSHARE);
        r.core.setOnDisplay(Core::kRemovingFromDisplay);
    };
    const char* const keep = "Stop sharing and quit?|Keep sharing";
    const char* const cancel = "Quit Lumaportal?|Cancel";
    const char* const room = "Disconnect from Test Room?";
    const struct {
        const char* name;
        std::function<void(StatusRig&)> enter;
        const char* quit;       // "<title>|<left answer>", "" where Quit asks nothing
        const char* quitText;   // "*": as the phase table has it
        const char* disconnect; // the question, "" where Disconnect asks nothing
    } rows[] = {
        {"ready", [](StatusRig& r) { r.connected(); }, "", "", ""},
        {"starting", [](StatusRig& r) {
             r.connected();
             r.ui().startToShare(false);
         }, keep, "*", ""},
        {"sharing", share, keep, "*", ""},
        {"paused", [share](StatusRig& r) {
             share(r);
             r.ui().pauseSharing();
         }, keep, "*", ""},
        // The share goes on, but the room cannot be told of its end: it keeps the last picture.
        {"resumed while sharing", [share](StatusRig& r) {
             share(r);
             r.core.setInterruption(Core::SessionResuming);
         }, keep, "*",
         "The connection to Test Room was interrupted while you were sharing. Disconnecting ends the share when Test "
         "Room ends the session, within about half a minute."},
        {"resumed while paused", [share](StatusRig& r) {
             share(r);
             r.ui().pauseSharing();
             r.core.setInterruption(Core::SessionResuming);
         }, keep, "*",
         "The connection to Test Room was interrupted while you were sharing. Disconnecting ends the share when Test "
         "Room ends the session, within about half a minute."},
        {"resumed while ready", [](StatusRig& r) {
             r.connected();
             r.core.setInterruption(Core::SessionResuming);
         }, "", "", ""},
        {"the passcode asked again while sharing", [share](StatusRig& r) {
             share(r);
             r.core.setInterruption(Core::ResumeAwaitsPasscode);
         }, keep, "*",
         "Test Room asks for its passcode again; your share waits for it. Disconnecting ends the share when Test Room "
         "ends the session, within about half a minute."},
        {"the passcode asked again while ready", [](StatusRig& r) {
             r.connected();
             r.core.setInterruption(Core::ResumeAwaitsPasscode);
         }, "", "", ""},
        {"the session back", [share](StatusRig& r) {
             share(r);
             r.core.setInterruption(Core::SessionResuming);
             r.core.setInterruption(Core::NotInterrupted);
         }, keep, "*", ""},
        {"stopping", stop, cancel,
         "Test Room has not taken your share back yet. Quitting Lumaportal may leave it there until Test Room ends the "
         "session, within about half a minute.",
         "Test Room has not taken your share back yet. Disconnecting may leave it there until Test Room ends the "
         "session, within about half a minute."},
        {"the picture lost", [share](StatusRig& r) {
             share(r);
             r.core.setState(Core::READYTOSHARE);
             r.core.losePicture();
         }, cancel,
         "Your share's picture no longer reaches Test Room. Quitting Lumaportal may leave its last picture there until "
         "Test Room ends the session, within about half a minute.",
         "Your share's picture no longer reaches Test Room. Disconnecting may leave its last picture there until Test "
         "Room ends the session, within about half a minute."},
        {"stopping, then the session resumed", [stop](StatusRig& r) {
             stop(r);
             r.core.setInterruption(Core::SessionResuming);
         }, cancel,
         "The connection to Test Room was interrupted before it took your share back. Quitting Lumaportal leaves it "
         "there until Test Room ends the session, within about half a minute.",
         "The connection to Test Room was interrupted before it took your share back. Disconnecting leaves it there "
         "until Test Room ends the session, within about half a minute."},
        {"taken back at the resumed prompt", [share](StatusRig& r) {
             share(r);
             r.core.setInterruption(Core::ResumeAwaitsPasscode);
             r.core.setState(Core::READYTOSHARE);
             r.core.setOnDisplay(Core::kRemovingFromDisplay);
         }, cancel, "*",
         "Test Room still has your share: it is taken back once the passcode is entered. Disconnecting leaves it there "
         "until Test Room ends the session, within about half a minute."},
        {"the room answered the take-back", [stop](StatusRig& r) {
             stop(r);
             r.core.setOnDisplay(0);
         }, "", "", ""},
        {"the session lost while stopping", [stop](StatusRig& r) {
             stop(r);
             r.core.setInterruption(Core::SessionResuming);
             r.core.setInterruption(Core::NotInterrupted);
             r.core.setState(Core::INACTIVE);
         }, "", "", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        StatusRig r;
        row.enter(r);
        ShareStatus& s = r.status();
        const QStringList quit = QString::fromLatin1(row.quit).split('|');
        EXPECT_EQ(s.quitTitle(), quit.value(0));
        EXPECT_EQ(s.quitCancelText(), quit.value(1));
        EXPECT_EQ(s.quitQuestion().isEmpty(), QLatin1String(row.quit).isEmpty());
        if (QLatin1String(row.quitText) != QLatin1String("*"))
            EXPECT_EQ(s.quitQuestion(), QString::fromUtf8(row.quitText));
        EXPECT_EQ(s.disconnectQuestion(), QString::fromUtf8(row.disconnect));
        EXPECT_EQ(s.disconnectTitle(), *row.disconnect ? QLatin1String(room) : QString());
        // Quit asks as a question that keeps nothing exactly where the share is taken back.
        const bool held = QLatin1String(row.quit) == QLatin1String(cancel);
        EXPECT_EQ(s.roomHoldsTakenBack(), held);
        EXPECT_EQ(s.shareStartRefusal(),
                  held ? QStringLiteral("Your last share is still being stopped: Test Room has not taken it back yet. "
                                        "Ask again once it has (uiObject/shareStatus/canShare is true).")
                       : QString());
        // REST reads the same (uiObject/shareStatus/<property>).
        const QJsonObject all = r.snapshot("shareStatus");
        EXPECT_EQ(all.value(QLatin1String("quitTitle")).toString(), s.quitTitle());
        EXPECT_EQ(all.value(QLatin1String("quitCancelText")).toString(), s.quitCancelText());
        EXPECT_EQ(all.value(QLatin1String("disconnectQuestion")).toString(), s.disconnectQuestion());
        EXPECT_EQ(all.value(QLatin1String("disconnectTitle")).toString(), s.disconnectTitle());
    }
}

// A question before quitting left open once nothing is left to warn about says what happened since it
// was asked: a share asked for while it started and given up never began (before: "Your share
// ended."); one asked for while sharing ended.
TEST(ShareStatusPhases, AQuestionLeftOpenSaysWhetherTheShareEverBegan)
{
    StatusRig r;
    r.connected();
    r.ui().startToShare(false);
    ASSERT_EQ(r.status().phase(), ShareStatus::Starting);
    r.ui().stopSharing();
    ASSERT_EQ(r.status().phase(), ShareStatus::Ready);
    EXPECT_EQ(r.status().settledQuestion(ShareStatus::Starting),
              QStringLiteral("Your share in Test Room did not start: nothing was shared."));
    EXPECT_EQ(r.status().settledQuestion(ShareStatus::Sharing), QStringLiteral("Your share ended."));
    EXPECT_EQ(r.status().choosingQuitQuestion(),
              QStringLiteral("The desktop's dialog was closed with the window: nothing is shared in Test Room."));
}

// The meeting integration's share is one share: in a room that shows one content its window is asked
// for as any share (told before it goes, Starting, stopped by the meeting's stop); refused while the
// last share is being stopped, whatever road asks (the meeting's detection, a command); a room that
// mixes puts the window beside a share that goes, as its second content, and Stop takes both back;
// host flow off adds nothing.
TEST(ShareStatusPhases, TheMeetingsShareIsAShareLikeAnyOther)
{
    const QString meeting = QStringLiteral("{\"sourceID\":4242,\"sourceType\":\"Window\"}");
    const struct {
        const char* name;
        bool hostFlow, mixes, stopping;
        ShareStatus::Phase after;
        const char* call; // what reached the core
    } rows[] = {
        {"one content", true, false, false, ShareStatus::Starting, "mpAddToDisplay 0"},
        {"while stopping", true, false, true, ShareStatus::Stopping, ""},
        {"mixing, while stopping", true, true, true, ShareStatus::Stopping, ""},
        {"mixing, no share going", true, true, false, ShareStatus::Starting, "mpAddToDisplay 0"},
        {"host flow off", false, false, false, ShareStatus::Ready, "onUcStartMeeting {\"sourceID\":4242,\"sourceType\":\"Window\"}"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        StatusRig r;
        r.core.hostFlow = row.hostFlow;
        r.core.mixes = row.mixes;
        r.connected();
        if (row.stopping)
            r.core.setOnDisplay(Core::kRemovingFromDisplay);
        const int before = r.core.calls.size();
        const int asked = r.core.requests;
        r.ui().onUcStartMeeting(meeting);
        EXPECT_EQ(r.core.calls.mid(before).join('|'), QLatin1String(row.call));
        EXPECT_EQ(r.status().phase(), row.after);
        EXPECT_EQ(r.core.requests - asked, row.after == ShareStatus::Starting ? 1 : 0);
        if (row.after != ShareStatus::Starting)
            continue;
        if (row.mixes) {
            // Shown, a second meeting's start goes beside it; Stop takes both back.
            r.core.setState(Core::SHARING);
            const int shown = r.core.calls.size();
            r.ui().onUcStartMeeting(meeting);
            EXPECT_EQ(r.core.calls.mid(shown).join('|'),
                      QStringLiteral("onUcStartMeeting {\"sourceID\":4242,\"sourceType\":\"Window\"}"));
            r.ui().stopSharing();
            EXPECT_EQ(r.core.calls.mid(shown + 1).join('|'), QStringLiteral("onUcStopMeeting|mpRemoveFromDisplay"));
            continue;
        }
        // Shown: the meeting's stop ends it as Stop does; a stop with no share of the meeting's takes
        // nothing back.
        r.core.setState(Core::SHARING);
        EXPECT_TRUE(r.status().canStop());
        r.ui().onUcStopMeeting(meeting);
        EXPECT_EQ(r.core.calls.count(QStringLiteral("mpRemoveFromDisplay")), 1);
        r.core.setState(Core::READYTOSHARE);
        r.ui().startToShare(false);
        r.core.setState(Core::SHARING);
        r.ui().onUcStopMeeting(meeting);
        EXPECT_EQ(r.core.calls.count(QStringLiteral("mpRemoveFromDisplay")), 1);
    }
}

// The meeting's mark goes with what the room shows: the meeting's window switched into a share the
// person started is the meeting's (its stop ends it); the person's switch of the meeting's share makes
// it the person's (its stop leaves it, and says so); with nothing of the meeting shown, or the share
// being stopped, the stop says why it stops nothing. REST's "start" and "fullscreen" with a share going
// say why they ask for nothing (paused: they resume it).
TEST(ShareStatusPhases, TheMeetingsStopFollowsWhatTheRoomShows)
{
    const QString meeting = QStringLiteral("{\"sourceID\":4242,\"sourceType\":\"Window\"}");
    const auto removals = [](StatusRig& r) { return r.core.calls.count(QStringLiteral("mpRemoveFromDisplay")); };
    {
        SCOPED_TRACE("the meeting's window in the place of the person's screen");
        StatusRig r;
        r.core.hostFlow = true;
        r.connected();
        EXPECT_EQ(r.ui().meetingStopRefusal(),
                  QStringLiteral("Nothing that the meeting asked for is shown in Test Room: nothing is stopped."));
        EXPECT_EQ(r.status().shareAgainRefusal(), QString());
        r.ui().startToShare(false);
        r.core.setState(Core::SHARING);
        EXPECT_EQ(r.status().shareAgainRefusal(),
                  QStringLiteral("You are already sharing your screen in Test Room: no second share is asked for. PUT "
                                 "share \"stop\" ends it first."));
        EXPECT_FALSE(r.ui().meetingShown());
        r.ui().onUcStartMeeting(meeting);
        EXPECT_TRUE(r.ui().meetingShown());
        EXPECT_EQ(r.ui().meetingStopRefusal(), QString());
        r.ui().onUcStopMeeting(meeting);
        EXPECT_EQ(removals(r), 1);
    }
    {
        SCOPED_TRACE("the person's switch of the meeting's share");
        StatusRig r;
        r.core.hostFlow = true;
        r.connected();
        r.ui().onUcStartMeeting(meeting);
        r.core.setState(Core::SHARING);
        EXPECT_TRUE(r.ui().meetingShown());
        r.ui().switchContentShare(QStringLiteral("Desktop"), QString());
        EXPECT_FALSE(r.ui().meetingShown());
        EXPECT_EQ(r.ui().meetingStopRefusal(),
                  QStringLiteral("What Test Room shows is not what the meeting asked for: your own share goes on and "
                                 "nothing is stopped (PUT share \"stop\" ends it)."));
        r.ui().onUcStopMeeting(meeting);
        EXPECT_EQ(removals(r), 0);
        // Switched back by the meeting: its own again.
        r.ui().onUcStartMeeting(meeting);
        EXPECT_TRUE(r.ui().meetingShown());
        // Paused, "start" resumes: nothing to refuse.
        r.core.setPaused(true);
        EXPECT_EQ(r.status().shareAgainRefusal(), QString());
        r.core.setPaused(false);
        // Taken back, the room's answer not there yet: the stop's own refusal.
        r.ui().stopSharing();
        r.core.setState(Core::READYTOSHARE);
        r.core.setOnDisplay(Core::kRemovingFromDisplay);
        ASSERT_EQ(r.status().phase(), ShareStatus::Stopping);
        EXPECT_EQ(r.ui().meetingStopRefusal(), r.status().shareCommandRefusal(QStringLiteral("STOP")));
        EXPECT_FALSE(r.ui().meetingStopRefusal().isEmpty());
        EXPECT_EQ(r.status().shareAgainRefusal(), QString()); // shareStartRefusal's
    }
}

// The question left open until the session has gone still names the room it was asked about.
TEST(ShareStatusPhases, ASettledQuestionKeepsTheRoomsName)
{
    StatusRig r;
    r.connected();
    r.ui().startToShare(false);
    r.core.setState(Core::SHARING);
    const int asked = r.status().phase();
    r.core.setRoom(QString());
    r.core.setState(Core::INACTIVE);
    EXPECT_EQ(r.status().settledQuestion(asked), QStringLiteral("You are no longer connected to Test Room."));
}

// A connected room that holds its answer to a take-back past the bound: the card says so and what
// Disconnect does, REST reads it (takeBackOverdue, the refusals' words); the answer ends Stopping and
// the bound counts anew for the next take-back. Stop, pause and resume cannot act while stopping: REST
// is told why.
TEST(ShareStatusPhases, ARoomHoldingItsAnswerPastTheBoundIsToldAndRestVerbsSayWhyNot)
{
    StatusRig r;
    ShareStatus& s = r.status();
    s.setTakeBackBoundMs(300);
    const auto stop = [&r] {
        r.connected();
        r.ui().startToShare(false);
        r.core.setState(Core::SHARING);
        r.ui().stopSharing();
        r.core.setState(Core::READYTOSHARE);
        r.core.setOnDisplay(Core::kRemovingFromDisplay);
    };
    for (const QString& verb : {QStringLiteral("STOP"), QStringLiteral("PAUSE"), QStringLiteral("RESUME")})
        EXPECT_EQ(s.shareCommandRefusal(verb), QString()) << verb.toStdString();
    stop();
    ASSERT_EQ(s.phase(), ShareStatus::Stopping);
    EXPECT_FALSE(s.takeBackOverdue());
    EXPECT_EQ(s.card(), QStringLiteral("Stopping your share: waiting for Test Room to take it back …"));
    EXPECT_EQ(s.shareCommandRefusal(QStringLiteral("STOP")),
              QStringLiteral("Your share is already being stopped: Test Room has not taken it back yet. Nothing more is "
                             "stopped (uiObject/shareStatus/canShare is true once it has)."));
    EXPECT_EQ(s.shareCommandRefusal(QStringLiteral("PAUSE")),
              QStringLiteral("Your share is being stopped: Test Room has not taken it back yet. There is no share to "
                             "pause."));
    EXPECT_EQ(s.shareCommandRefusal(QStringLiteral("RESUME")),
              QStringLiteral("Your share is being stopped: Test Room has not taken it back yet. There is no share to "
                             "resume."));
    EXPECT_EQ(s.shareCommandRefusal(QStringLiteral("AUTO")), QString());
    ASSERT_TRUE(testsupport::spinUntil([&] { return s.takeBackOverdue(); }, 10000));
    const QString overdue = QStringLiteral("Test Room has still not taken your share back. Disconnecting ends it there "
                                           "when Test Room ends the session, within about half a minute.");
    EXPECT_EQ(s.card(), overdue);
    EXPECT_TRUE(s.cardsWhileGoing().contains(overdue));
    EXPECT_EQ(s.phase(), ShareStatus::Stopping);
    const QString note = QStringLiteral(" Test Room has held its answer for more than 0 s: PUT disconnect ends the share "
                                        "there when Test Room ends the session, within about half a minute.");
    EXPECT_TRUE(s.shareStartRefusal().endsWith(note)) << s.shareStartRefusal().toStdString();
    EXPECT_TRUE(s.shareCommandRefusal(QStringLiteral("STOP")).endsWith(note));
    EXPECT_TRUE(r.snapshot("shareStatus").value(QLatin1String("takeBackOverdue")).toBool());
    EXPECT_EQ(r.snapshot("shareStatus").value(QLatin1String("card")).toString(), overdue);
    // The answer: ready, nothing overdue; the next take-back counts anew.
    r.core.setOnDisplay(0);
    EXPECT_EQ(s.phase(), ShareStatus::Ready);
    EXPECT_FALSE(s.takeBackOverdue());
    EXPECT_EQ(s.shareCommandRefusal(QStringLiteral("STOP")), QString());
    stop();
    EXPECT_FALSE(s.takeBackOverdue());
    EXPECT_TRUE(testsupport::spinUntil([&] { return s.takeBackOverdue(); }, 10000));
    // The session lost: no phase, nothing overdue.
    r.core.setOnDisplay(0);
    r.core.setState(Core::INACTIVE);
    EXPECT_FALSE(s.takeBackOverdue());
}

// The desktop's screen-sharing service stops answering while the share goes (told by the screen
// cast, ScreenCastEvents::serviceSilent): every place says the room shows the last picture and why,
// nothing says "sharing", Stop and Pause stay offered, and REST says it while paused too; it answers
// again: sharing as before. A start the service left unanswered: the card says so until the next
// share is asked for, in the past tense once the service answers again.
TEST(ShareStatusPhases, AHungDesktopServiceIsToldInEveryPlaceUntilItAnswersOrTheNextShare)
{
    StatusRig r;
    ShareStatus& s = r.status();
    const auto silent = [](const char* program) {
        emit platform::screencast::ScreenCastEvents::instance()->serviceSilent(QString::fromLatin1(program));
        QCoreApplication::processEvents();
    };
    r.connected();
    r.ui().startToShare(false);
    r.core.setState(Core::SHARING);
    r.core.setOnDisplay(1);
    ASSERT_EQ(s.phase(), ShareStatus::Sharing);
    EXPECT_EQ(s.desktopService(), QStringLiteral("answering"));
    silent("xdg-desktop-portal-wlr");
    const QString stalled = QStringLiteral("The desktop's screen-sharing service is not answering, so Test Room shows "
                                           "your last picture. Sharing goes on by itself when it answers again; Stop "
                                           "ends the share.");
    EXPECT_EQ(s.card(), stalled);
    EXPECT_EQ(s.header(), QStringLiteral("Sharing stalled"));
    EXPECT_EQ(s.trayToolTip(), QStringLiteral("Lumaportal: Test Room shows your last picture; the desktop's "
                                              "screen-sharing service is not answering"));
    EXPECT_EQ(s.stateName(), QStringLiteral("stalled"));
    EXPECT_EQ(s.cardTone(), QStringLiteral("warning"));
    EXPECT_TRUE(s.cardsWhileGoing().contains(stalled));
    EXPECT_TRUE(s.canStop());
    EXPECT_EQ(r.snapshot("shareStatus").value(QLatin1String("desktopService")).toString(), QStringLiteral("silent"));
    EXPECT_EQ(r.snapshot("shareStatus").value(QLatin1String("state")).toString(), QStringLiteral("stalled"));
    r.core.setPaused(true);
    ASSERT_EQ(s.phase(), ShareStatus::Paused);
    EXPECT_EQ(s.card(), QStringLiteral("Sharing is paused"));
    EXPECT_EQ(s.desktopService(), QStringLiteral("silent")) << "told while paused too";
    r.core.setPaused(false);
    silent("");
    EXPECT_EQ(s.stateName(), QStringLiteral("sharing"));
    EXPECT_EQ(s.header(), QStringLiteral("Sharing"));
    EXPECT_EQ(s.cardTone(), QStringLiteral("live"));
    EXPECT_EQ(s.desktopService(), QStringLiteral("answering"));

    // The next start left unanswered (the capture's loss as the content source tells it): told on
    // the card while Share is offered again.
    r.ui().stopSharing();
    r.core.setState(Core::READYTOSHARE);
    r.core.setOnDisplay(0);
    r.ui().startToShare(false);
    emit r.core.sgContentSourceEventNotify(QStringLiteral(R"({"Reason":4,"type":"onSourceLost"})"));
    QCoreApplication::processEvents();
    r.core.setState(Core::READYTOSHARE);
    ASSERT_EQ(s.phase(), ShareStatus::Ready);
    EXPECT_TRUE(s.canShare());
    EXPECT_EQ(s.card(), QStringLiteral("The desktop's screen-sharing service is not answering, so Test Room shows "
                                       "nothing from this computer. Share to try again; if it keeps happening, log out "
                                       "of the desktop and back in."));
    EXPECT_EQ(s.cardTone(), QStringLiteral("problem"));
    EXPECT_EQ(s.desktopService(), QStringLiteral("unanswered"));
    emit platform::screencast::ScreenCastEvents::instance()->unansweredAnswers();
    QCoreApplication::processEvents();
    EXPECT_EQ(s.card(), QStringLiteral("The desktop's screen-sharing service did not answer, so Test Room showed "
                                       "nothing from this computer. It answers again: Share to try again."));
    EXPECT_EQ(s.cardTone(), QStringLiteral("problem"));
    EXPECT_EQ(s.desktopService(), QStringLiteral("answering"));
    r.ui().startToShare(false);
    EXPECT_EQ(s.desktopService(), QStringLiteral("answering")) << "kept past the next share asked";
    EXPECT_NE(s.card().left(30), QStringLiteral("The desktop's screen-sharing se"));
}

// The share's capture is lost (the content source tells why): the share stops, and the card (and
// REST's endedText) keeps the notice's sentence after the notice has gone, until the person asks
// for the next share or stops; the person's own Cancel in the desktop's dialog is no news there.
TEST(ShareStatusPhases, WhyTheCaptureEndedTheShareStaysOnTheCardUntilTheNextAction)
{
    const struct {
        const char* event;
        int sourceKind; // the controller's current source kind (2: a window)
        const char* card;
    } cases[] = {
        {R"({"Reason":3,"type":"onSourceLost"})", 1, "The desktop stopped the screen share. Sharing has stopped."},
        {R"({"Reason":1,"type":"onSourceLost"})", 1,
         "This desktop does not let Lumaportal capture the screen. Sharing has stopped."},
        {R"({"Reason":0,"type":"onSourceLost"})", 1, "The shared screen is gone. Sharing has stopped."},
        {R"({"Reason":6,"type":"onSourceLost"})", 1, "The shared window was closed. Sharing has stopped."},
        {R"({"Reason":5,"type":"onSourceLost"})", 1,
         "Nothing was chosen in the desktop's dialog for five minutes, so it was closed. Share to choose again."},
        {R"({"Reason":2,"type":"onSourceLost"})", 1, "Connected and ready to share"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.event);
        StatusRig r;
        ShareStatus& s = r.status();
        r.connected();
        r.ui().startToShare(false);
        r.core.setState(Core::SHARING);
        r.core.setOnDisplay(1);
        emit r.core.sgContentSourceEventNotify(QString::fromLatin1(c.event));
        QCoreApplication::processEvents();
        r.core.setState(Core::READYTOSHARE);
        r.core.setOnDisplay(0);
        ASSERT_EQ(s.phase(), ShareStatus::Ready);
        EXPECT_EQ(s.card(), QLatin1String(c.card));
        const bool told = QLatin1String(c.card) != QLatin1String("Connected and ready to share");
        EXPECT_EQ(s.cardTone(), told ? QStringLiteral("problem") : QStringLiteral("plain"));
        EXPECT_EQ(s.endedText(), told ? QLatin1String(c.card) : QString());
        EXPECT_TRUE(s.canShare());
        r.ui().startToShare(false);
        EXPECT_EQ(s.endedText(), QString()) << "kept past the next share asked";
        EXPECT_EQ(s.card(), QStringLiteral("Starting to share …"));
    }
}

// The passcode prompt says what the passcode does for the session: at a resumed session's prompt
// what it keeps (the share, while the room keeps the session); once the room ended the session, that
// end and that the passcode connects again, until that connection is made or given up.
TEST(ShareStatusPhases, ThePasscodePromptSaysWhatThePasscodeDoesForTheSession)
{
    const auto resumedPrompt = [](StatusRig& r, bool paused) { r.resumedPrompt(paused); };
    // The room ends the session it kept: the share off, told, the connection made again.
    const auto endedByRoom = [resumedPrompt](StatusRig& r, bool paused) {
        resumedPrompt(r, paused);
        r.roomEndsResumedSession();
    };
    const struct {
        const char* name;
        std::function<void(StatusRig&)> enter;
        const char* note;
    } rows[] = {
        {"the first connection's prompt", [](StatusRig& r) {
             r.connected(Core::CONNECTINGWITHBASEUNIT);
             r.ui().showPasscodeUI(0, 4);
         }, ""},
        {"a resumed session's prompt while sharing", [resumedPrompt](StatusRig& r) { resumedPrompt(r, false); },
         "Test Room asks for its passcode again. Enter it to go on sharing."},
        {"a resumed session's prompt without a share", [](StatusRig& r) {
             r.connected();
             r.core.setInterruption(Core::ResumeAwaitsPasscode);
         }, "Test Room asks for its passcode again. Enter it to stay connected."},
        {"the room ended the session and the share", [endedByRoom](StatusRig& r) { endedByRoom(r, false); },
         "Test Room ended the session, and your share with it. Enter the passcode to connect again without sharing."},
        {"the room ended the session and the paused share", [endedByRoom](StatusRig& r) { endedByRoom(r, true); },
         "Test Room ended the session, and your paused share with it. Enter the passcode to connect again without "
         "sharing."},
        {"the room ended the session no share went in (a share taken back before the computer slept)",
         [](StatusRig& r) {
             r.connected();
             r.core.setInterruption(Core::ResumeAwaitsPasscode);
             r.ui().showPasscodeUI(1, 4);
             r.roomEndsResumedSession(false);
         }, "Test Room ended the session. Enter the passcode to connect again."},
        {"a wrong passcode at that prompt: asked again", [endedByRoom](StatusRig& r) {
             endedByRoom(r, false);
             r.ui().replyForAuthenticationPasscode(QStringLiteral("1234"));
             r.core.setState(Core::AUTHENTICATIONFAILED);
             r.core.setState(Core::CONNECTINGWITHBASEUNIT);
             r.ui().showPasscodeUI(0, 4);
         }, "Test Room ended the session, and your share with it. Enter the passcode to connect again without sharing."},
        {"that connection cancelled, the next one's prompt", [endedByRoom](StatusRig& r) {
             endedByRoom(r, false);
             r.core.setState(Core::INACTIVE);
             r.core.setState(Core::CONNECTINGWITHBASEUNIT);
             r.ui().showPasscodeUI(0, 4);
         }, ""},
        {"the connection lost for good, the next one's prompt", [resumedPrompt](StatusRig& r) {
             resumedPrompt(r, false);
             r.core.setInterruption(Core::NotInterrupted);
             r.core.endShare(Core::ShareEndedConnectionLost);
             r.core.setState(Core::INACTIVE);
             r.core.setState(Core::CONNECTINGWITHBASEUNIT);
             r.ui().showPasscodeUI(0, 4);
         }, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        StatusRig r;
        row.enter(r);
        EXPECT_EQ(r.status().passcodeNote(), QString::fromUtf8(row.note));
        EXPECT_EQ(r.snapshot("shareStatus").value(QLatin1String("passcodeNote")).toString(), QString::fromUtf8(row.note));
    }
    // The new session made after the room's end tells it on its card, until a share is asked for.
    StatusRig r;
    endedByRoom(r, false);
    r.core.setState(Core::READYTOSHARE);
    EXPECT_EQ(r.status().card(), QStringLiteral("Test Room ended the session, and your share with it."));
    EXPECT_TRUE(r.status().passcodeNote().isEmpty());
    r.ui().startToShare(false);
    EXPECT_EQ(r.status().phase(), ShareStatus::Starting);
    EXPECT_TRUE(r.status().endedText().isEmpty());
    // Without a share the new session is simply ready: nothing ended that its card would tell.
    StatusRig idle;
    idle.connected();
    idle.core.setInterruption(Core::ResumeAwaitsPasscode);
    idle.roomEndsResumedSession(false);
    idle.core.setState(Core::READYTOSHARE);
    EXPECT_EQ(idle.status().card(), QStringLiteral("Connected and ready to share"));
    EXPECT_TRUE(idle.status().passcodeNote().isEmpty());
}

// The room ended the session it kept, and the share going with it, while its resumed prompt
// waited: from the moment the client knows it (the room's answer, or the room's resume window over)
// every place says that end, and the prompt what the passcode does (a new session, nothing shared),
// until that connection comes or is given up; a question before quitting asked at the resumed prompt
// and still open says the end too.
TEST(ShareStatusPhases, EveryPlaceTellsAShareTheRoomEndedAtItsPasscodePrompt)
{
    using P = ShareStatus;
    const char* const kEnded = "Test Room ended the session, and your share with it.";
    const char* const kEndedCard =
        "Test Room ended the session, and your share with it. Enter the passcode to connect again without sharing.";
    const char* const kEndedPausedCard = "Test Room ended the session, and your paused share with it. Enter the "
                                         "passcode to connect again without sharing.";
    const char* const kEndedTray = "Lumaportal: Test Room ended your share; enter the passcode to connect again";
    const char* const kNoLonger = "You are no longer connected to Test Room.";
    const struct {
        const char* name;
        std::function<void(StatusRig&)> enter;
        Places places;
        const char* settled; // what a question asked at the resumed prompt says now
    } rows[] = {
        {"connecting again", [](StatusRig& r) {
             r.resumedPrompt();
             r.roomEndsResumedSession(true, false);
         }, {P::Connecting, "ended", kEnded, "Connecting", "Lumaportal: Test Room ended your share; connecting again",
             "", "", "", "none", ""}, kEnded},
        {"at that connection's prompt", [](StatusRig& r) {
             r.resumedPrompt();
             r.roomEndsResumedSession();
         }, {P::Passcode, "ended", kEndedCard, "Sharing ended", kEndedTray, "", "", "", "none", ""}, kEnded},
        {"the paused share, at that prompt", [](StatusRig& r) {
             r.resumedPrompt(true);
             r.roomEndsResumedSession();
         }, {P::Passcode, "ended", kEndedPausedCard, "Sharing ended", kEndedTray, "", "", "", "none", ""},
         "Test Room ended the session, and your paused share with it."},
        {"a wrong passcode there: asked again, still so", [](StatusRig& r) {
             r.resumedPrompt();
             r.roomEndsResumedSession();
             r.ui().replyForAuthenticationPasscode(QStringLiteral("1234"));
             r.core.setState(Core::AUTHENTICATIONFAILED);
             r.core.setState(Core::CONNECTINGWITHBASEUNIT);
             r.ui().showPasscodeUI(0, 4);
         }, {P::Passcode, "ended", kEndedCard, "Sharing ended", kEndedTray, "", "", "", "none", ""}, kEnded},
        {"the passcode given: the new session says the end, Share offered", [](StatusRig& r) {
             r.resumedPrompt();
             r.roomEndsResumedSession();
             r.ui().replyForAuthenticationPasscode(QStringLiteral("1234"));
             r.core.setState(Core::READYTOSHARE);
         }, {P::Ended, "ended", kEnded, "Connected", "Lumaportal: connected to Test Room; your share ended", "", "",
             "share choose", "none", ""}, kEnded},
        {"that connection given up: nothing left to tell", [](StatusRig& r) {
             r.resumedPrompt();
             r.roomEndsResumedSession();
             r.core.setState(Core::INACTIVE);
         }, {P::NotConnected, "none", "", "Not connected", "Lumaportal: not connected", "", "", "", "none", ""},
         kNoLonger},
        {"no share went: the prompt asks as a first one", [](StatusRig& r) {
             r.connected();
             r.core.setInterruption(Core::ResumeAwaitsPasscode);
             r.ui().showPasscodeUI(1, 4);
             r.roomEndsResumedSession(false);
         }, {P::Passcode, "none", "", "Passcode needed", "Lumaportal: passcode needed", "", "", "", "none", ""},
         kNoLonger},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        StatusRig r;
        row.enter(r);
        expectPlaces(r, row.places);
        ShareStatus& s = r.status();
        EXPECT_EQ(s.cardTone(), QString::fromUtf8(*row.places.card ? "problem" : "plain"));
        EXPECT_EQ(s.settledQuestion(int(P::ResumeAwaitsPasscode)), QString::fromUtf8(row.settled));
        EXPECT_TRUE(s.disconnectQuestion().isEmpty());
        // The prompt's own words are the card's at it.
        if (row.places.phase == P::Passcode && *row.places.card)
            EXPECT_EQ(s.passcodeNote(), s.card());
    }
}

// What the room said of a share (refused, or ended unasked) stays the news until another share is
// asked for (here or over REST), the room shows one, the person stops, or the session ends.
TEST(ShareStatusPhases, TheNewsOfARefusalOrAnEndLastsUntilTheNextShareOrTheSessionsEnd)
{
    const struct {
        const char* name;
        std::function<void(StatusRig&)> news;
        ShareStatus::Phase phase;
    } news[] = {
        {"refused", [](StatusRig& r) { emit r.core.shareRefused(3003); }, ShareStatus::Refused},
        {"refused, as the room's code says (sgIsNotOnDisplay)",
         [](StatusRig& r) { emit r.core.sgIsNotOnDisplay(client::Content, Protocol::ErrorCodes(3003)); },
         ShareStatus::Refused},
        {"ended", [](StatusRig& r) { r.core.endShare(IClientCore::ShareEndedScreenLocked); }, ShareStatus::Ended},
    };
    const struct {
        const char* name;
        std::function<void(StatusRig&)> step;
        ShareStatus::Phase after;
    } clears[] = {
        {"Share", [](StatusRig& r) { r.ui().startToShare(false); }, ShareStatus::Starting},
        {"a share asked for over REST", [](StatusRig& r) { r.core.mpAddToDisplay(false); }, ShareStatus::Starting},
        {"the room shows one", [](StatusRig& r) { emit r.core.sgIsOnDisplay(client::Content); }, ShareStatus::Ready},
        {"the person stops", [](StatusRig& r) { r.ui().stopSharing(); }, ShareStatus::Ready},
        {"the state reaches sharing", [](StatusRig& r) { r.core.setState(IClientCore::SHARING); }, ShareStatus::Sharing},
        {"the session ends", [](StatusRig& r) { r.core.setState(IClientCore::INACTIVE); }, ShareStatus::NotConnected},
    };
    for (const auto& n : news)
        for (const auto& clear : clears) {
            SCOPED_TRACE(std::string(n.name) + " then " + clear.name);
            StatusRig r;
            r.connected();
            n.news(r);
            ASSERT_EQ(r.status().phase(), n.phase);
            // Another report of the room does not bring it back, nor does it hide what ended.
            emit r.core.sgIsNotOnDisplay(client::Content, Protocol::ErrorCodes(1000));
            EXPECT_EQ(r.status().phase(), n.phase);
            clear.step(r);
            EXPECT_EQ(r.status().phase(), clear.after);
            EXPECT_TRUE(r.status().refusal().isEmpty());
            EXPECT_TRUE(r.status().endedText().isEmpty());
        }
    // An end told after a refusal-coded report of the same share is the news; and a refusal-coded
    // report that comes after the end does not turn it into a refusal.
    StatusRig r;
    r.connected(IClientCore::SHARING);
    emit r.core.sgIsNotOnDisplay(client::Content, Protocol::ErrorCodes(3003));
    r.core.endShare(IClientCore::ShareTakenOffByRoom, QStringLiteral("Sharing not allowed"));
    emit r.core.sgIsNotOnDisplay(client::Content, Protocol::ErrorCodes(3003));
    r.core.setState(IClientCore::READYTOSHARE);
    EXPECT_EQ(r.status().card(), QStringLiteral("The room took your share off its display: \"Sharing not allowed\"."));
    // An end told after the session ended is no news of the next one.
    r.core.setState(IClientCore::INACTIVE);
    r.core.endShare(IClientCore::ShareEndedConnectionLost);
    r.connected();
    EXPECT_EQ(r.status().phase(), ShareStatus::Ready);
}

// A share asked for over REST (of the core) says that it starts; one asked for while paused or
// sharing is no new share (the core resumes it or keeps the one it has); one while the session is
// interrupted waits for the session and starts once it is back (the core sends it then).
TEST(ShareStatusPhases, AShareAskedForElsewhereStartsOnlyWhereShareIsOffered)
{
    const struct {
        const char* name;
        std::function<void(StatusRig&)> enter;
        ShareStatus::Phase after;
        ShareStatus::Phase once; // once the pause or the interruption is over
    } rows[] = {
        {"ready", [](StatusRig& r) { r.connected(); }, ShareStatus::Starting, ShareStatus::Starting},
        {"sharing", [](StatusRig& r) { r.connected(IClientCore::SHARING); }, ShareStatus::Sharing, ShareStatus::Ready},
        {"paused", [](StatusRig& r) {
             r.connected(IClientCore::SHARING);
             r.core.setPaused(true);
         }, ShareStatus::Paused, ShareStatus::Ready},
        {"resuming", [](StatusRig& r) {
             r.connected();
             r.core.setInterruption(IClientCore::SessionResuming);
         }, ShareStatus::Resuming, ShareStatus::Starting},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        StatusRig r;
        row.enter(r);
        r.core.mpAddToDisplay(false);
        EXPECT_EQ(r.status().phase(), row.after);
        EXPECT_TRUE(r.status().shareGoing()); // resumed with the session: Quit asks first
        // The share's end (the pause's end included) leaves no request that was never made.
        r.core.setPaused(false);
        r.core.setInterruption(IClientCore::NotInterrupted);
        r.core.setState(IClientCore::READYTOSHARE);
        EXPECT_EQ(r.status().phase(), row.once);
    }
}

// A room that refuses at once: whatever road asked for the share, the window says that it starts
// (told before the request went) and then the refusal, which stays told (here too when the events the
// request set off have run), and is told anew for every request.
// The room took a share off before it showed it (as while the desktop's dialog waits): its own
// words are told, not only "did not show"; the next refusal without words says only its code's.
TEST(ShareStatusPhases, ARefusalByTheRoomsTakeOffTellsTheRoomsWords)
{
    StatusRig r;
    r.connected();
    r.ui().startToShare(false);
    emit r.core.shareRefusalWords(QStringLiteral("Presenter only"));
    emit r.core.shareRefused(1000);
    EXPECT_EQ(r.status().phase(), ShareStatus::Refused);
    EXPECT_EQ(r.status().card(), QStringLiteral("The room did not show your share: \"Presenter only\"."));
    EXPECT_EQ(r.snapshot("shareStatus").value(QLatin1String("refusal")).toString(), r.status().card());
    r.ui().startToShare(false);
    emit r.core.shareRefused(1000);
    EXPECT_EQ(r.status().card(), QStringLiteral("The room did not show your share."));
}

TEST(ShareStatusPhases, ARefusalStaysToldWhateverRoadAskedForTheShare)
{
    const struct {
        const char* road;
        std::function<void(StatusRig&)> ask;
    } roads[] = {
        {"the window's Share", [](StatusRig& r) { ASSERT_TRUE(r.mainView("clickShare", QPointF(200, 180))); }},
        {"Share by a key", [](StatusRig& r) { ASSERT_TRUE(r.mainView("clickShare", QStringLiteral("key"))); }},
        {"a window chosen in the picker or a meeting's list",
         [](StatusRig& r) { r.ui().startContentShare(false, QStringLiteral("Desktop"), QStringLiteral("1")); }},
        {"the host flow's retry",
         [](StatusRig& r) { r.ui().onUCRetryContentSharing(false, QStringLiteral("Desktop"), QStringLiteral("1")); }},
        {"REST or a command, of the core", [](StatusRig& r) { r.core.mpAddToDisplay(false); }},
        {"the Button, of the connection", [](StatusRig& r) {
             r.core.shareAskedElsewhere();
             emit r.core.shareRefused(3003);
         }},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.road);
        StatusRig r;
        r.connected();
        r.core.refuseAtOnce = 3003;
        QList<int> phases;
        QObject::connect(&r.status(), &ShareStatus::changed, [&] {
            if (phases.isEmpty() || phases.last() != r.status().phase())
                phases << r.status().phase();
        });
        for (int request = 1; request <= 3; ++request) {
            SCOPED_TRACE(request);
            phases.clear();
            road.ask(r);
            QCoreApplication::processEvents(); // what the request set off runs
            EXPECT_EQ(phases, (QList<int>{ShareStatus::Starting, ShareStatus::Refused}));
            EXPECT_EQ(r.status().card(), QStringLiteral("The room did not show your share: \"Sharing not allowed\"."));
            EXPECT_EQ(r.status().trayToolTip(), QString::fromUtf8(kRefusedTray));
            EXPECT_EQ(r.snapshot("sharedSource").value(QLatin1String("state")).toString(), QStringLiteral("refused"));
        }
    }
}

// Under Share the window says what Share sends where the desktop shows a kept choice without its
// dialog, and nothing where the dialog asks; a new choice asked for while the share shows is a switch
// (the question before quitting waits for its dialog), not once the share is interrupted or over.
TEST(ShareStatusPhases, ShareSaysWhatAKeptChoiceSendsAndASwitchIsKnown)
{
    StatusRig r;
    ShareStatus& s = r.status();
    r.connected();
    const struct {
        const char* kind;
        const char* name;
        const char* note;
    } kept[] = {{"screen", "", "Shares your screen, as chosen before"},
                {"window", "", "Shares a window, as chosen before"},
                {"window", "Budget 2027", "Shares the window \"Budget 2027\", as chosen before"},
                {"", "", ""}};
    for (const auto& k : kept) {
        SCOPED_TRACE(k.note);
        s.setKeptChoice(QString::fromLatin1(k.kind), QString::fromLatin1(k.name));
        EXPECT_EQ(s.shareNote(), QString::fromLatin1(k.note));
        EXPECT_EQ(r.snapshot("shareStatus").value(QLatin1String("shareNote")).toString(), QString::fromLatin1(k.note));
    }
    EXPECT_FALSE(s.switchAsked());
    r.ui().startToShare(false);
    r.core.setState(Core::SHARING);
    s.setChoiceAsked(true, true); // "Switch screen or window"
    EXPECT_TRUE(s.switchAsked());
    r.ui().pauseSharing();
    EXPECT_TRUE(s.switchAsked()) << "paused";
    r.core.setInterruption(Core::SessionResuming);
    EXPECT_FALSE(s.switchAsked()) << "no dialog while the session is resumed";
    r.core.setInterruption(Core::NotInterrupted);
    s.setChoiceAsked(false, false); // chosen, cancelled or withdrawn
    EXPECT_FALSE(s.switchAsked());
}

// While the window is hidden (closed to the tray) a share's end is told in a tray notice; the
// connection lost for good too, once (its share's end says it with the share); while the window
// shows, the card and the dialog tell it.
TEST(ShareStatusNotices, EndsAndLossesAreToldInTheTrayWhileTheWindowIsHidden)
{
    const char* const kLost = "The connection to the Base Unit was lost. Check the network, then connect again.";
    const char* const kLostShare =
        "The connection to Test Room was lost, and your share ended. Check the network, then connect again.";
    const char* const kLostAfterSleep = "Your share ended because the computer went to sleep. Since then the "
                                        "connection to Test Room was lost; connect again to share.";
    const struct {
        const char* name;
        bool hidden;
        std::function<void(StatusRig&)> events;
        const char* notice;
        const char* dialog; // the lost connection's dialog, as it would say it now
    } rows[] = {
        {"the room took it off", true,
         [](StatusRig& r) { r.core.endShare(IClientCore::ShareTakenOffByRoom, QStringLiteral("Sharing not allowed")); },
         "The room took your share off its display: \"Sharing not allowed\".", kLost},
        {"the screen was locked while paused", true, [](StatusRig& r) {
             r.core.setPaused(true);
             r.core.endShare(IClientCore::ShareEndedScreenLocked);
         }, "Your paused share ended because the screen was locked.", kLost},
        {"the connection lost with the share, its loss told after", true, [](StatusRig& r) {
             r.core.endShare(IClientCore::ShareEndedConnectionLost);
             emit r.core.baseUnitConnectionLost();
             r.core.setState(IClientCore::INACTIVE);
         }, kLostShare, kLostShare},
        {"the connection's loss told before its share's end", true, [](StatusRig& r) {
             emit r.core.baseUnitConnectionLost();
             r.core.endShare(IClientCore::ShareEndedConnectionLost);
             r.core.setState(IClientCore::INACTIVE);
         }, kLostShare, kLostShare},
        {"the connection lost without a share", true, [](StatusRig& r) {
             r.core.setState(IClientCore::READYTOSHARE);
             emit r.core.baseUnitConnectionLost();
             r.core.setState(IClientCore::INACTIVE);
         }, "The connection to the Base Unit was lost. Check the network, then connect again.", kLost},
        {"the computer went to sleep", true,
         [](StatusRig& r) { r.core.endShare(IClientCore::ShareEndedComputerSlept); },
         "Your share ended because the computer went to sleep.", kLostAfterSleep},
        {"the session lost after the sleep ended the share", true, [](StatusRig& r) {
             r.core.endShare(IClientCore::ShareEndedComputerSlept);
             r.core.setState(IClientCore::READYTOSHARE);
             r.core.setInterruption(IClientCore::ResumeAwaitsPasscode);
             r.core.setInterruption(IClientCore::NotInterrupted);
             emit r.core.baseUnitConnectionLost();
             r.core.setState(IClientCore::INACTIVE);
         }, kLostAfterSleep, kLostAfterSleep},
        {"the window shows: the dialog tells the loss after the sleep ended the paused share", false,
         [](StatusRig& r) {
             r.core.setPaused(true);
             r.core.endShare(IClientCore::ShareEndedComputerSlept);
             r.core.setState(IClientCore::READYTOSHARE);
             emit r.core.baseUnitConnectionLost();
             r.core.setState(IClientCore::INACTIVE);
         }, "", "Your paused share ended because the computer went to sleep. Since then the connection to Test Room "
                "was lost; connect again to share."},
        {"a share after the sleep's end: its loss is the connection's again", false, [](StatusRig& r) {
             r.core.endShare(IClientCore::ShareEndedComputerSlept);
             r.core.setState(IClientCore::READYTOSHARE);
             r.core.setState(IClientCore::SHARING); // shown again
             r.core.endShare(IClientCore::ShareEndedConnectionLost);
             emit r.core.baseUnitConnectionLost();
             r.core.setState(IClientCore::INACTIVE);
         }, "", kLostShare},
        {"the room ended the resumed session: told, no loss", true, [](StatusRig& r) {
             r.core.setInterruption(IClientCore::ResumeAwaitsPasscode);
             r.core.setInterruption(IClientCore::NotInterrupted);
             r.core.endShare(IClientCore::ShareEndedWithRoomSession);
             r.core.setState(IClientCore::INACTIVE);
             r.core.setState(IClientCore::CONNECTINGWITHBASEUNIT);
         }, "Test Room ended the session, and your share with it.", kLost},
        {"the window shows: the card tells it", false,
         [](StatusRig& r) { r.core.endShare(IClientCore::ShareTakenOffByRoom); }, "", kLost},
        {"the window shows: the dialog tells the loss", false, [](StatusRig& r) {
             emit r.core.baseUnitConnectionLost();
             r.core.setState(IClientCore::INACTIVE);
         }, "", kLost},
        {"the window shows: the dialog tells the loss and the paused share it ended", false, [](StatusRig& r) {
             r.core.setPaused(true);
             r.core.endShare(IClientCore::ShareEndedConnectionLost);
             emit r.core.baseUnitConnectionLost();
             r.core.setState(IClientCore::INACTIVE);
         }, "", "The connection to Test Room was lost, and your paused share ended. Check the network, then connect "
                "again."},
        {"the room gone: the picture lost while resuming, then the connection", true, [](StatusRig& r) {
             r.core.setInterruption(IClientCore::SessionResuming);
             r.core.setState(IClientCore::READYTOSHARE);
             r.core.endShare(IClientCore::ShareEndedNetworkLost);
             r.core.setInterruption(IClientCore::NotInterrupted);
             emit r.core.baseUnitConnectionLost();
             r.core.setState(IClientCore::INACTIVE);
         }, kLostShare, kLostShare},
        {"the picture lost while connected, then the connection", false, [](StatusRig& r) {
             r.core.setState(IClientCore::READYTOSHARE);
             r.core.endShare(IClientCore::ShareEndedNetworkLost);
             emit r.core.baseUnitConnectionLost();
             r.core.setState(IClientCore::INACTIVE);
         }, "", kLost},
        {"the next connection's loss without a share", false, [](StatusRig& r) {
             r.core.endShare(IClientCore::ShareEndedConnectionLost);
             r.core.setState(IClientCore::INACTIVE);
             r.core.setState(IClientCore::CONNECTINGWITHBASEUNIT);
             r.core.setState(IClientCore::READYTOSHARE);
             emit r.core.baseUnitConnectionLost();
             r.core.setState(IClientCore::INACTIVE);
         }, "", kLost},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        StatusRig r;
        QQuickWindow* window = uitest::mainWindow(r.ui());
        ASSERT_NE(window, nullptr);
        if (row.hidden)
            window->hide();
        else
            window->show();
        r.connected(IClientCore::SHARING);
        row.events(r);
        EXPECT_EQ(r.ui().trayNotice(), QString::fromUtf8(row.notice));
        EXPECT_EQ(r.ui().connectionErrorText(QStringLiteral("ConnectionLost")), QString::fromUtf8(row.dialog));
    }
    // The window closed while sharing gets the balloon; after a share's end none comes.
    StatusRig r;
    QQuickWindow* window = uitest::mainWindow(r.ui());
    ASSERT_NE(window, nullptr);
    window->show();
    r.connected(IClientCore::SHARING);
    window->close();
    EXPECT_EQ(r.ui().trayNotice(), QString::fromUtf8(kScreenBalloon));
    r.core.setPaused(true);
    window->show();
    window->close();
    EXPECT_EQ(r.ui().trayNotice(), QString::fromUtf8(kPausedBalloon));
    r.core.setInterruption(IClientCore::SessionResuming);
    window->show();
    window->close();
    EXPECT_EQ(r.ui().trayNotice(), QString::fromUtf8(kResumingBalloon));
    // The balloon that says the share goes on is taken back when it no longer does (here: the room
    // back, then the share stopped over REST while the window is hidden).
    r.core.setInterruption(IClientCore::NotInterrupted);
    window->show();
    window->close();
    EXPECT_EQ(r.ui().trayNotice(), QString::fromUtf8(kPausedBalloon));
    r.core.setPaused(false);
    r.core.setState(IClientCore::READYTOSHARE);
    EXPECT_EQ(r.ui().trayNotice(), QString());
}

// Where the desktop shows no tray icons (GNOME) the window closed while sharing is not hidden: it
// stays shown and asks before quitting, as Quit does; no notice speaks of a tray.
TEST(ShareStatusNotices, WithoutATrayTheWindowClosedWhileSharingAsksBeforeQuitting)
{
    for (const char* document : {"LARGE", "MINI"}) {
        SCOPED_TRACE(document);
        StatusRig r(document);
        r.rig.trayShown = false;
        QQuickWindow* window = uitest::mainWindow(r.ui());
        ASSERT_NE(window, nullptr);
        window->show();
        r.connected(IClientCore::SHARING);
        window->close();
        QCoreApplication::processEvents();
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(r.ui().trayNotice(), QString());
        QObject* dialog = window->findChild<QObject*>(QStringLiteral("userDialog"));
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->property("visible").toBool());
        EXPECT_EQ(dialog->property("kind").toString(), QStringLiteral("quitWhileSharing"));
    }
}

// The double click on Share: a pointer's click on Stop or Pause within the double-click interval
// and distance of the pointer's click on Share that started the share is its second click (the share
// goes on); later, elsewhere, by automation or after a Share by another road, it is a click of its
// own. A key pressed twice is the same: its second press on Stop (which takes Share's place and its
// focus), or on Share still holding the focus, within the interval is Share's; on Pause, later, or
// after the pointer's Share it is a press of its own.
TEST(ShareStatusDoubleClick, AClickOnStopOrPauseRightAfterAndWhereShareWasIsItsSecondClick)
{
    const QVariant here = QPointF(200, 180);
    const QVariant nearby = QPointF(203, 178);   // within the distance (5)
    const QVariant pauseButton = QPointF(200, 226);
    const QVariant key;                          // automation (REST's uiAction): no place
    const QVariant pressed = QStringLiteral("key"); // a key on the control with the focus
    const struct {
        const char* name;
        QVariant share;      // where the click on Share landed (none: automation, or asked elsewhere)
        bool shareInWindow;  // Share pressed in the window (else asked for over REST)
        const char* second;  // the document's function of the second click
        QVariant at;         // where it landed
        bool sharingAlready; // the room shows the share before the second click
        bool afterInterval;
        const char* call;    // what the second click sends, "" nothing
    } rows[] = {
        {"Stop at once, where Share was", here, true, "clickStop", here, false, false, ""},
        {"Stop once shown, nearby, within the interval", here, true, "clickStop", nearby, true, false, ""},
        {"Pause where Share was, within the interval", here, true, "clickPauseResume", here, true, false, ""},
        {"Pause at its own place, within the interval", here, true, "clickPauseResume", pauseButton, true, false,
         "mpPauseSharing 1"},
        {"Stop after the interval", here, true, "clickStop", here, false, true, "mpRemoveFromDisplay"},
        {"Pause after the interval", here, true, "clickPauseResume", here, true, true, "mpPauseSharing 1"},
        {"Stop by a key", here, true, "clickStop", key, false, false, "mpRemoveFromDisplay"},
        {"Stop after Share by a key", key, true, "clickStop", here, false, false, "mpRemoveFromDisplay"},
        {"Stop of a share asked for over REST", key, false, "clickStop", here, false, false, "mpRemoveFromDisplay"},
        {"a key on Stop right after the key on Share", pressed, true, "clickStop", pressed, false, false, ""},
        {"a key on Stop once shown, within the interval", pressed, true, "clickStop", pressed, true, false, ""},
        {"a key on Share still holding the focus", pressed, true, "clickShare", pressed, false, false, ""},
        {"a key on Stop after the interval", pressed, true, "clickStop", pressed, false, true, "mpRemoveFromDisplay"},
        {"a key on Pause within the interval", pressed, true, "clickPauseResume", pressed, true, false,
         "mpPauseSharing 1"},
        {"a key on Stop after the pointer's Share", here, true, "clickStop", pressed, false, false,
         "mpRemoveFromDisplay"},
        {"the pointer on Stop after a key's Share", pressed, true, "clickStop", here, false, false,
         "mpRemoveFromDisplay"},
        {"a key on Stop of a share asked for over REST", key, false, "clickStop", pressed, false, false,
         "mpRemoveFromDisplay"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        StatusRig r;
        r.status().setDoubleClick([] { return 400; }, [] { return 5; });
        r.connected();
        if (row.shareInWindow)
            ASSERT_TRUE(r.mainView("clickShare", row.share));
        else
            r.core.shareAskedElsewhere();
        EXPECT_FALSE(r.status().canShare()); // not offered again while it starts
        if (row.sharingAlready)
            r.core.setState(IClientCore::SHARING);
        r.rig.nowMs += row.afterInterval ? 401 : 400;
        const int before = r.core.calls.size();
        ASSERT_TRUE(r.mainView(row.second, row.at));
        EXPECT_EQ(r.core.calls.mid(before).join('|'), QLatin1String(row.call));
        EXPECT_EQ(r.core.calls.count(QStringLiteral("mpAddToDisplay 0")), row.shareInWindow ? 1 : 0);
    }
    // The next share's click is timed afresh: a Stop long after the first share's is a Stop.
    StatusRig r;
    r.status().setDoubleClick([] { return 400; }, [] { return 5; });
    r.connected();
    r.mainView("clickShare", here);
    r.core.setState(IClientCore::SHARING);
    r.rig.nowMs += 5000;
    r.mainView("clickStop", here);
    r.core.setState(IClientCore::READYTOSHARE);
    EXPECT_EQ(r.core.calls.count(QStringLiteral("mpRemoveFromDisplay")), 1);
    r.rig.nowMs += 10;
    r.mainView("clickStop", here); // no share goes: nothing is taken for a second click
    EXPECT_EQ(r.core.calls.count(QStringLiteral("mpRemoveFromDisplay")), 2);
}

// The window in every language it ships, at its smallest size: the main view (not connected and
// connected), the passcode prompt, the sharing view, Settings and About of both documents (and the
// room's devices, a failed connection, the rating prompt, the question before quitting and the
// share's phases with their longest texts), each
// drawn on a private Xvfb and saved under <build>/ui_lang_shots/<language>/. No visible text may be
// elided or cut, wider or taller than its box, or outside the boxes that hold it (geometry read
// from the items, not from the picture). With Arabic the window is laid out from right to left, and
// the switches of Settings (one on, one off) show their knob at the end that means "on" there.
#include "StatusRig.h"
#include "UiLanguage.h"
#include "UiRig.h"
#include "UiWindow.h"
#include "ui/WindowLanguage.h"

#include <screencast/ScreenCastEvents.h>
#include <testsupport/EventLoop.h>
#include <testsupport/Process.h>

#include <QDir>
#include <QGuiApplication>
#include <QLocale>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTranslator>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

const char* const kLanguages[] = {"ar", "da", "de", "en", "es", "fi", "fr", "it", "ja",
                                  "ko", "nb", "nl", "pt", "ru", "sv", "zh_CN", "zh_TW"};

using uitest::findItem;
using uitest::mainWindow;
using uitest::named;

bool shown(QQuickWindow* window, const QString& name)
{
    QQuickItem* item = named(window, name);
    if (!item)
        return false;
    for (QQuickItem* p = item; p; p = p->parentItem())
        if (!p->isVisible() || p->opacity() <= 0)
            return false;
    return true;
}

QRectF sceneBox(QQuickItem* item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); }

QString describe(const QRectF& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Every visible text that does not show whole: elided or cut, its content wider or taller than its
// box, or its box outside a box that holds it (or outside the window). Inside a scrolling area the
// height is the area's to scroll, so only the width counts against the area and what holds it.
QStringList textFaults(QQuickWindow* window)
{
    constexpr qreal slack = 1.0;
    QStringList faults;
    const QRectF windowBox(0, 0, window->width(), window->height());
    std::function<void(QQuickItem*)> visit = [&](QQuickItem* item) {
        if (!item->isVisible() || item->opacity() <= 0)
            return;
        if (QByteArray(item->metaObject()->className()) == "QQuickText" && !item->property("text").toString().isEmpty()) {
            const QString text = item->property("text").toString();
            const QString quoted = QStringLiteral("\"%1\"").arg(text);
            const qreal width = item->width(), height = item->height();
            if (item->property("truncated").toBool())
                faults << QStringLiteral("elided or cut: %1").arg(quoted);
            const qreal contentWidth = item->property("contentWidth").toReal();
            const qreal contentHeight = item->property("contentHeight").toReal();
            if (contentWidth > width + slack)
                faults << QStringLiteral("%1 wide in a box of %2: %3").arg(contentWidth).arg(width).arg(quoted);
            else if (item->property("wrapMode").toInt() == 0 && item->property("elide").toInt() == 0
                     && item->implicitWidth() > width + slack)
                faults << QStringLiteral("needs %1 in a box of %2: %3").arg(item->implicitWidth()).arg(width).arg(quoted);
            if (contentHeight > height + slack)
                faults << QStringLiteral("%1 high in a box of %2: %3").arg(contentHeight).arg(height).arg(quoted);
            const QRectF box = sceneBox(item);
            bool scrolling = false;
            for (QQuickItem* p = item->parentItem(); p; p = p->parentItem()) {
                if (p->inherits("QQuickFlickable"))
                    scrolling = true;
                const QRectF outer = sceneBox(p);
                if (outer.width() <= 0 || outer.height() <= 0)
                    continue; // an item that only groups (no box of its own)
                const bool across = box.left() < outer.left() - slack || box.right() > outer.right() + slack;
                const bool down = !scrolling && (box.top() < outer.top() - slack || box.bottom() > outer.bottom() + slack);
                if (across || down) {
                    faults << QStringLiteral("%1 at %2 outside its %3 \"%4\" at %5")
                                  .arg(quoted, describe(box), QString::fromLatin1(p->metaObject()->className()),
                                       p->objectName(), describe(outer));
                    break;
                }
            }
            if (box.left() < -slack || box.right() > windowBox.right() + slack
                || (!scrolling && (box.top() < -slack || box.bottom() > windowBox.bottom() + slack)))
                faults << QStringLiteral("%1 at %2 outside the window").arg(quoted, describe(box));
        }
        for (QQuickItem* child : item->childItems())
            visit(child);
    };
    visit(window->contentItem());
    return faults;
}

struct View {
    std::string name;
    std::function<void(UiRig&, UIController&)> enter;
    QStringList visible;   // named items shown
    QStringList invisible; // named items not shown
    QString scroller;      // a scrolling page whose end is drawn too
};

void asking(UiRig& rig, int pinLength)
{
    rig.core->core->mpSetConnectionMethod(IClientCore::NETWORK);
    rig.setState(IClientCore::CONNECTINGWITHBASEUNIT);
    emit rig.core->core->sgAuthenticationAskForPasscode(0, pinLength);
}

std::vector<View> views()
{
    using S = IClientCore::ApplicationState;
    return {
        {"main", [](UiRig&, UIController&) {}, {"connectView", "baseunitListEmpty", "baseunitNameField"}, {"passcodeView"}, {}},
        {"main-connected", [](UiRig& rig, UIController&) { rig.setState(S::READYTOSHARE); },
         {"readyView", "shareButton", "chooseSourceButton", "disconnectButton"}, {"stopButton"}, {}},
        {"passcode", [](UiRig& rig, UIController&) {
             asking(rig, 4);
             emit rig.core->core->passcodeError();
         }, {"passcodeView", "passcodeTitle", "passcodeHint", "passcodeError", "passcodeOkButton"}, {}, {}},
        {"sharing", [](UiRig& rig, UIController&) { rig.setState(S::SHARING); },
         {"sharingView", "stopButton", "pauseResumeButton", "chooseSourceButton", "disconnectButton"}, {"shareButton"}, {}},
        // The desktop's own dialog (Wayland) waits, on a desktop that shares screens only.
        {"desktopDialog", [](UiRig& rig, UIController&) {
             rig.setState(S::READYTOSHARE);
             emit platform::screencast::ScreenCastEvents::instance()->screensOnly();
             emit platform::screencast::ScreenCastEvents::instance()->dialogWaiting(true);
         }, {"readyView", "sessionStateText", "screensOnlyText"}, {}, {}},
        // An unnamed window shared, the person did not allow control in the dialog.
        {"sharingWithoutControl", [](UiRig& rig, UIController&) {
             emit platform::screencast::ScreenCastEvents::instance()->dialogWaiting(false);
             emit platform::screencast::ScreenCastEvents::instance()->started(QStringLiteral("window"), QString());
             rig.setState(S::SHARING);
             emit rig.core->core->sgContentSourceEventNotify(R"({"Reason":"notAllowed","type":"onRemoteControlUnavailable"})");
         }, {"sharingView", "sessionStateText", "toast"}, {}, {}},
        {"settings", [](UiRig&, UIController& ui) {
             ui.invokeQMLFunction("aboutView", "open");
             ui.invokeQMLFunction("preferenceView", "open");
             // One switch on and one off, so that the picture shows both.
             QQuickWindow* window = mainWindow(ui);
             named(window, "usageStatisticsSwitch")->setProperty("on", true);
             named(window, "autoConnectionSwitch")->setProperty("on", false);
         }, {"preferenceView", "usageStatisticsSwitch", "autoConnectionSwitch", "hostFlowLayoutChoice", "uiVariantChoice",
             "settingsCloseButton"}, {}, QStringLiteral("preferenceView")},
        {"about", [](UiRig&, UIController& ui) { ui.invokeQMLFunction("aboutView", "open"); },
         {"aboutView", "aboutTitle", "aboutVersion", "whatsNewList", "aboutSettingsButton", "aboutCloseButton"}, {},
         QStringLiteral("aboutView")},
        // Beyond the five: the room's devices in both roles, a failed connection, the rating prompt
        // and the question before quitting while sharing.
        {"roomDevices", [](UiRig& rig, UIController& ui) {
             rig.setState(S::READYTOSHARE);
             emit ui.showPeripheralInfoView(true, true, true);
             emit ui.peripheralModelName(QStringLiteral("Room Speaker 19 ch..."));
             for (auto relay : {&UIController::roomDockCameraStatus, &UIController::roomDockSpeakerStatus,
                                &UIController::roomDockMicrophoneStatus})
                 emit (ui.*relay)(QStringLiteral("grey"));
         }, {"peripheralPanel", "cameraRow", "speakerRow", "microphoneRow", "claimHostButton"}, {},
         QStringLiteral("sessionScroller")},
        {"roomDevices-host", [](UiRig& rig, UIController& ui) {
             rig.setState(S::SHARING);
             emit ui.showPeripheralInfoView(false, true, true);
             emit ui.peripheralModelName(QStringLiteral("Conference Bar"));
             emit ui.roomDockSpeakerStatus(QStringLiteral("red"));
             emit ui.roomDockMicrophoneStatus(QStringLiteral("green"));
         }, {"peripheralPanel", "speakerRow", "microphoneRow"}, {"claimHostButton"}, QStringLiteral("sessionScroller")},
        {"connectionError", [](UiRig& rig, UIController&) {
             emit rig.core->core->connectionError(QStringLiteral("ConnectionRefusedError"));
         }, {"userDialog"}, {}, {}},
        {"rating", [](UiRig&, UIController& ui) { emit ui.showRatingView(); },
         {"ratingWindow", "ratingQuestion", "ratingStar5", "ratingNotNow"}, {}, {}},
        {"quitWhileSharing", [](UiRig& rig, UIController& ui) {
             rig.setState(S::SHARING);
             emit ui.trayIconQuitClicked();
         }, {"userDialog", "userDialogLeftButton", "userDialogRightButton"}, {}, {}},
        // The question stays once the room answered the take-back under it, and says so.
        {"quitAfterTakeBack", [](UiRig& rig, UIController& ui) {
             rig.setState(S::SHARING);
             rig.core->core->mpOnDisplayStateChanged(IClientCore::kRemovingFromDisplay);
             rig.core->core->setAppState(S::READYTOSHARE);
             emit rig.core->core->sgStateChanged();
             emit ui.trayIconQuitClicked();
             rig.core->core->mpOnDisplayStateChanged(0);
         }, {"userDialog", "userDialogText", "userDialogLeftButton", "userDialogRightButton"}, {}, {}},
    };
}

// Each switch of Settings whose knob is not at the end of its track when on (right, or left when the
// window is mirrored) and at its start when off.
QStringList switchFaults(QQuickWindow* window)
{
    QStringList faults;
    const bool mirrored = QGuiApplication::layoutDirection() == Qt::RightToLeft;
    for (const char* name : {"usageStatisticsSwitch", "autoConnectionSwitch"}) {
        QQuickItem* item = named(window, QString::fromLatin1(name));
        QQuickItem* knob = item ? findItem(item, QStringLiteral("switchKnob")) : nullptr;
        QQuickItem* track = item ? findItem(item, QStringLiteral("switchTrack")) : nullptr;
        if (!knob || !track) {
            faults << QStringLiteral("%1: no knob or track").arg(QString::fromLatin1(name));
            continue;
        }
        const bool on = item->property("on").toBool();
        const bool right = sceneBox(knob).center().x() > sceneBox(track).center().x();
        if (right != (on != mirrored))
            faults << QStringLiteral("%1 is %2 with its knob on the %3")
                          .arg(QString::fromLatin1(name), on ? "on" : "off", right ? "right" : "left");
    }
    return faults;
}

// The Flickable of a page, or the page when it is one.
QQuickItem* scrollerOf(QQuickItem* page)
{
    if (page->inherits("QQuickFlickable"))
        return page;
    for (QQuickItem* child : page->childItems())
        if (child->inherits("QQuickFlickable"))
            return child;
    return nullptr;
}

using uitest::Language;

// The folder of a language's pictures, made.
QString languageShots(const QString& language)
{
    const QString folder = QStringLiteral("%1/ui_lang_shots/%2").arg(QString::fromStdString(testsupport::binaryDir()), language);
    QDir().mkpath(folder);
    return folder;
}

// The window made as small as it may be: it takes the size at once, its content once the display
// server confirms it.
bool atSmallestSize(QQuickWindow* window)
{
    const QSize smallest = window->minimumSize();
    window->resize(smallest);
    QQuickItem* content = window->contentItem();
    return testsupport::spinUntil([&] { return window->size() == smallest && content->size() == QSizeF(smallest); }, 10000);
}

class LanguageWalk : public ::testing::TestWithParam<const char*> {};

} // namespace

TEST_P(LanguageWalk, EveryViewFitsTheSmallestWindow)
{
    const QString language = QString::fromLatin1(GetParam());
    Language installed(language);
    ASSERT_TRUE(installed.loaded()) << language.toStdString();
    const QString folder = languageShots(language);

    for (const char* document : {"MINI", "LARGE"}) {
        for (const View& view : views()) {
            SCOPED_TRACE(std::string(document) + " " + view.name);
            UiRig rig;
            rig.userValue(QStringLiteral("UIVersion"), QString::fromLatin1(document));
            rig.languages = QStringList{language};
            UIController& ui = rig.build();
            QQuickWindow* window = uitest::showMainWindow(ui);
            ASSERT_NE(window, nullptr);
            ASSERT_TRUE(atSmallestSize(window))
                << window->contentItem()->width() << "x" << window->contentItem()->height();
            view.enter(rig, ui);
            if (!uitest::expectViewSettles(window, view.visible, view.invisible, &shown))
                continue;
            testsupport::spinFor(150); // the frame that shows the state
            const QString shot = QStringLiteral("%1/%2-%3").arg(folder, QString::fromLatin1(document),
                                                               QString::fromStdString(view.name));
            ASSERT_TRUE(window->grabWindow().save(shot + QStringLiteral(".png")));
            const QStringList faults = textFaults(window);
            EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
            if (view.name == "settings") {
                const QStringList knobs = switchFaults(window);
                EXPECT_TRUE(knobs.isEmpty()) << knobs.join('\n').toStdString();
            }
            // A scrolling page is drawn at its end too.
            if (!view.scroller.isEmpty()) {
                QQuickItem* scroller = scrollerOf(named(window, view.scroller));
                ASSERT_NE(scroller, nullptr);
                const qreal end = scroller->property("contentHeight").toReal() - scroller->height();
                if (end > 0) {
                    scroller->setProperty("contentY", end);
                    testsupport::spinFor(150);
                    ASSERT_TRUE(window->grabWindow().save(shot + QStringLiteral("-end.png")));
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, LanguageWalk, ::testing::ValuesIn(kLanguages),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

namespace {

// The share's phases with the longest texts of the card, the header and the quit question (over a
// scripted core: the interruptions, ends and refusals the core tells).
struct SharePhase {
    const char* name;
    std::function<void(StatusRig&)> enter;
    bool askQuit; // the quit question is drawn too
};

void shareScreen(StatusRig& r)
{
    r.connected();
    r.ui().startToShare(false);
    r.core.setState(IClientCore::SHARING);
}

std::vector<SharePhase> sharePhases()
{
    using C = IClientCore;
    return {
        {"share-starting", [](StatusRig& r) {
             r.connected();
             r.ui().startToShare(false);
         }, true},
        {"share-refused-10001", [](StatusRig& r) {
             r.connected();
             r.ui().startToShare(false);
             emit r.core.shareRefused(10001);
         }, false},
        {"share-paused-window", [](StatusRig& r) {
             shareScreen(r);
             StatusRig::castShows("window", "Quarterly Figures - Spreadsheet");
             r.ui().pauseSharing();
         }, true},
        {"share-ended-paused-desktop", [](StatusRig& r) {
             shareScreen(r);
             r.ui().pauseSharing();
             r.core.endShare(C::ShareEndedDesktopSwitched);
             r.core.setState(C::READYTOSHARE);
         }, false},
        {"share-ended-paused-network", [](StatusRig& r) {
             shareScreen(r);
             r.ui().pauseSharing();
             r.core.endShare(C::ShareEndedNetworkLost);
             r.core.setState(C::READYTOSHARE);
         }, false},
        {"share-resuming", [](StatusRig& r) {
             shareScreen(r);
             r.core.setInterruption(C::SessionResuming);
         }, true},
        {"share-passcode-again", [](StatusRig& r) {
             shareScreen(r);
             r.core.setInterruption(C::ResumeAwaitsPasscode);
         }, true},
        {"share-ended-at-passcode-prompt", [](StatusRig& r) {
             shareScreen(r);
             r.core.setInterruption(C::ResumeAwaitsPasscode);
             r.ui().showPasscodeUI(1, 4);
             r.roomEndsResumedSession();
         }, false},
        {"share-stopping", [](StatusRig& r) {
             shareScreen(r);
             r.core.setState(C::READYTOSHARE);
             r.core.setOnDisplay(C::kRemovingFromDisplay);
         }, true},
        {"share-stopping-resuming", [](StatusRig& r) {
             shareScreen(r);
             r.core.setInterruption(C::SessionResuming);
             r.core.setState(C::READYTOSHARE);
             r.core.setOnDisplay(C::kRemovingFromDisplay);
         }, true},
        {"share-stopping-passcode-again", [](StatusRig& r) {
             shareScreen(r);
             r.core.setInterruption(C::ResumeAwaitsPasscode);
             r.core.setState(C::READYTOSHARE);
             r.core.setOnDisplay(C::kRemovingFromDisplay);
         }, true},
    };
}

class ShareWalk : public ::testing::TestWithParam<const char*> {};

} // namespace

// The share's phases in every language at the smallest window of both documents: the card, the
// header and the questions before quitting and disconnecting show whole (pictures:
// <build>/ui_lang_shots/<language>/).
TEST_P(ShareWalk, EveryShareTextFitsTheSmallestWindow)
{
    const QString language = QString::fromLatin1(GetParam());
    Language installed(language);
    ASSERT_TRUE(installed.loaded()) << language.toStdString();
    const QString folder = languageShots(language);
    for (const char* document : {"MINI", "LARGE"}) {
        for (const SharePhase& phase : sharePhases()) {
            SCOPED_TRACE(std::string(document) + " " + phase.name);
            StatusRig r(document);
            r.rig.languages = QStringList{language};
            QQuickWindow* window = uitest::showMainWindow(r.ui());
            ASSERT_NE(window, nullptr);
            ASSERT_TRUE(atSmallestSize(window));
            phase.enter(r);
            ASSERT_TRUE(testsupport::spinUntil(
                [&] { return named(window, "sessionStateText")->property("text").toString() == r.status().card(); }, 5000));
            testsupport::spinFor(150);
            const QString shot = QStringLiteral("%1/%2-%3").arg(folder, QString::fromLatin1(document), QLatin1String(phase.name));
            ASSERT_TRUE(window->grabWindow().save(shot + QStringLiteral(".png")));
            const QStringList faults = textFaults(window);
            EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
            if (!phase.askQuit)
                continue;
            emit r.ui().trayIconQuitClicked();
            ASSERT_TRUE(testsupport::spinUntil([&] { return shown(window, "userDialog"); }, 5000));
            testsupport::spinFor(150);
            ASSERT_TRUE(window->grabWindow().save(shot + QStringLiteral("-quit.png")));
            const QStringList dialogFaults = textFaults(window);
            EXPECT_TRUE(dialogFaults.isEmpty()) << dialogFaults.join('\n').toStdString();
            // Where the room keeps a share it cannot be told the end of, Disconnect asks too.
            if (r.status().disconnectQuestion().isEmpty())
                continue;
            r.ui().invokeQMLFunction(QStringLiteral("userDialog"), QStringLiteral("close"));
            ASSERT_TRUE(testsupport::spinUntil([&] { return !shown(window, "userDialog"); }, 5000));
            r.mainView("disconnect");
            ASSERT_TRUE(testsupport::spinUntil(
                [&] { return named(window, "userDialog")->property("kind").toString() == "disconnectWhileStopping" &&
                             shown(window, "userDialog"); },
                5000));
            testsupport::spinFor(150);
            ASSERT_TRUE(window->grabWindow().save(shot + QStringLiteral("-disconnect.png")));
            const QStringList disconnectFaults = textFaults(window);
            EXPECT_TRUE(disconnectFaults.isEmpty()) << disconnectFaults.join('\n').toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, ShareWalk, ::testing::ValuesIn(kLanguages),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// With Arabic the application is laid out from right to left and the window mirrors: the header's
// About button sits at the left edge and the state to its right, the Connect button left of the
// name field; in German (and with no translation loaded) the other way round.
TEST(WindowDirection, ArabicMirrorsTheWindowOtherLanguagesDoNot)
{
    struct Case {
        const char* language;
        Qt::LayoutDirection direction;
    };
    for (const Case& c : {Case{"ar", Qt::RightToLeft}, Case{"de", Qt::LeftToRight}, Case{"en", Qt::LeftToRight}}) {
        for (const char* document : {"MINI", "LARGE"}) {
            SCOPED_TRACE(std::string(c.language) + " " + document);
            const QString language = QString::fromLatin1(c.language);
            Language installed(language);
            ASSERT_TRUE(installed.loaded());
            EXPECT_EQ(QGuiApplication::layoutDirection(), c.direction);
            UiRig rig;
            rig.userValue(QStringLiteral("UIVersion"), QString::fromLatin1(document));
            rig.languages = QStringList{language};
            UIController& ui = rig.build();
            QQuickWindow* window = uitest::showMainWindow(ui);
            ASSERT_NE(window, nullptr);
            ASSERT_TRUE(testsupport::spinUntil([&] { return shown(window, "connectButton") && shown(window, "stateText"); }, 10000));
            testsupport::spinFor(100);
            const QRectF about = sceneBox(named(window, "aboutButton"));
            const QRectF state = sceneBox(named(window, "stateText"));
            const QRectF connect = sceneBox(named(window, "connectButton"));
            const QRectF field = sceneBox(named(window, "baseunitNameField"));
            const qreal middle = window->width() / 2.0;
            // The product's name, Latin in every language, keeps to the start of the line.
            const int title = named(window, "productTitle")->property("effectiveHorizontalAlignment").toInt();
            if (c.direction == Qt::RightToLeft) {
                EXPECT_LT(about.right(), middle) << "About at " << describe(about).toStdString();
                EXPECT_GE(state.left(), about.right());
                EXPECT_LE(connect.right(), field.left());
                EXPECT_EQ(title, Qt::AlignRight);
            } else {
                EXPECT_GT(about.left(), middle) << "About at " << describe(about).toStdString();
                EXPECT_LE(state.right(), about.left());
                EXPECT_GE(connect.left(), field.right());
                EXPECT_EQ(title, Qt::AlignLeft);
            }
            // The texts stay whole when mirrored.
            const QStringList faults = textFaults(window);
            EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
        }
    }
}

namespace {

// The picker's tiles (and their names) that lie, wholly or in part, beyond the window's left or
// right edge. Above and below, the picker's page scrolls: only the width counts.
QStringList tilesBeyondTheSides(QQuickWindow* window)
{
    QStringList faults;
    std::function<void(QQuickItem*)> visit = [&](QQuickItem* item) {
        if (!item->isVisible() || item->opacity() <= 0)
            return;
        const QString name = item->objectName();
        if (name.startsWith(QLatin1String("screenTile")) || name.startsWith(QLatin1String("windowTile"))
            || name == QLatin1String("sourceTileName")) {
            const QRectF box = sceneBox(item);
            if (box.left() < -1 || box.right() > window->width() + 1)
                faults << QStringLiteral("%1 \"%2\" at %3 in a window %4 wide")
                              .arg(name, item->property("text").toString(), describe(box))
                              .arg(window->width());
        }
        for (QQuickItem* child : item->childItems())
            visit(child);
    };
    visit(window->contentItem());
    return faults;
}

int tileCount(QQuickItem* item)
{
    int count = item->isVisible() && item->objectName().startsWith(QLatin1String("screenTile")) ? 1 : 0;
    for (QQuickItem* child : item->childItems())
        count += tileCount(child);
    return count;
}

} // namespace

// The open picker follows the window's size: opened at the smallest size, then the window made
// 1920x1080, the smallest again and a size in between, every tile and its name stay inside the
// window's sides, in Arabic (mirrored) and in English, in both documents.
TEST(WindowDirection, AnOpenPickerKeepsItsTilesInsideTheWindowAsItIsResized)
{
    for (const char* code : {"ar", "en"}) {
        for (const char* document : {"MINI", "LARGE"}) {
            SCOPED_TRACE(std::string(code) + " " + document);
            const QString language = QString::fromLatin1(code);
            Language installed(language);
            ASSERT_TRUE(installed.loaded());
            UiRig rig;
            rig.userValue(QStringLiteral("UIVersion"), QString::fromLatin1(document));
            rig.languages = QStringList{language};
            UIController& ui = rig.build();
            QQuickWindow* window = uitest::showMainWindow(ui);
            ASSERT_NE(window, nullptr);
            const QSize smallest = window->minimumSize();
            auto resized = [&](const QSize& size) {
                window->resize(size);
                return testsupport::spinUntil([&] { return window->contentItem()->size() == QSizeF(size); }, 10000);
            };
            ASSERT_TRUE(resized(smallest));
            rig.setState(IClientCore::READYTOSHARE);
            ui.invokeQMLFunction(QStringLiteral("sourcePicker"), QStringLiteral("open"));
            ASSERT_TRUE(testsupport::spinUntil(
                [&] { return shown(window, "sourcePicker") && tileCount(window->contentItem()) > 0; }, 20000));
            const QString folder = QStringLiteral("%1/ui_lang_shots/%2").arg(QString::fromStdString(testsupport::binaryDir()), language);
            QDir().mkpath(folder);
            for (const QSize& size : {QSize(1920, 1080), smallest, QSize(900, 700)}) {
                SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
                ASSERT_TRUE(resized(size));
                // The grids lay their tiles out in the frames after the change.
                testsupport::spinUntil([&] { return tilesBeyondTheSides(window).isEmpty(); }, 3000);
                window->grabWindow().save(QStringLiteral("%1/%2-picker-resized-%3x%4.png")
                                              .arg(folder, QString::fromLatin1(document))
                                              .arg(size.width())
                                              .arg(size.height()));
                const QStringList faults = tilesBeyondTheSides(window);
                EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
            }
        }
    }
}

// The direction follows the translation that is loaded: right to left for Arabic only, and left to
// right when none could be loaded.
TEST(WindowDirection, FollowsTheLoadedTranslation)
{
    UIController::initResources();
    for (const char* language : kLanguages) {
        QTranslator translator;
        if (QString::fromLatin1(language) != QLatin1String("en"))
            ASSERT_TRUE(translator.load(QStringLiteral(":/translations/lumaportal_%1.qm").arg(QString::fromLatin1(language))));
        EXPECT_EQ(ui::layoutDirectionOf(translator),
                  std::string(language) == "ar" ? Qt::RightToLeft : Qt::LeftToRight) << language;
    }
    QTranslator none;
    EXPECT_FALSE(none.load(QStringLiteral(":/translations/lumaportal_he.qm")));
    EXPECT_EQ(ui::layoutDirectionOf(none), Qt::LeftToRight);
}

// The small window at its smallest size with the room's devices shown: the connected view scrolls,
// and the button that takes the keyboard focus below the fold scrolls into sight.
TEST(SmallWindow, TheFocusedButtonScrollsIntoSight)
{
    Language installed(QStringLiteral("de"));
    UiRig rig;
    rig.userValue(QStringLiteral("UIVersion"), QStringLiteral("MINI"));
    UIController& ui = rig.build();
    QQuickWindow* window = mainWindow(ui);
    ASSERT_NE(window, nullptr);
    window->show();
    window->requestActivate();
    ASSERT_TRUE(testsupport::spinUntil([window] { return window->isExposed(); }, 10000));
    const QSize smallest = window->minimumSize();
    window->resize(smallest);
    ASSERT_TRUE(testsupport::spinUntil([&] { return window->contentItem()->size() == QSizeF(smallest); }, 10000));
    rig.setState(IClientCore::READYTOSHARE);
    emit ui.showPeripheralInfoView(true, true, true);
    for (auto relay : {&UIController::roomDockCameraStatus, &UIController::roomDockSpeakerStatus,
                       &UIController::roomDockMicrophoneStatus})
        emit (ui.*relay)(QStringLiteral("grey"));
    ASSERT_TRUE(testsupport::spinUntil([&] { return shown(window, "claimHostButton") && shown(window, "disconnectButton"); }, 10000));
    QQuickItem* disconnect = named(window, "disconnectButton");
    QQuickItem* scroller = named(window, "sessionScroller");
    ASSERT_NE(scroller, nullptr);
    const QRectF sight = sceneBox(scroller);
    ASSERT_TRUE(testsupport::spinUntil([&] { return scroller->property("contentHeight").toReal() > scroller->height(); }, 10000))
        << "the view fits; nothing to scroll";
    EXPECT_GT(sceneBox(disconnect).bottom(), sight.bottom()); // below the fold at first
    disconnect->forceActiveFocus(Qt::TabFocusReason);
    EXPECT_TRUE(testsupport::spinUntil(
        [&] {
            const QRectF box = sceneBox(disconnect);
            return box.top() >= sight.top() - 1 && box.bottom() <= sight.bottom() + 1;
        },
        5000))
        << "Disconnect at " << describe(sceneBox(disconnect)).toStdString() << ", in sight " << describe(sight).toStdString();
}

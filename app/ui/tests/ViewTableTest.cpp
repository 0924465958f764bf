// Every view of both documents in every state, in English and German, drawn by the scene graph the
// run uses (OpenGL, or software with QT_QUICK_BACKEND=software): each picture is saved under
// <build>/ui_shots/<renderer>/, is not blank, shows the named items the state asks for, and no
// visible text of it is cut or lies outside its window.
#include "UiLanguage.h"
#include "UiRig.h"
#include "UiWindow.h"
#include "ViewChecks.h"
#include "content_source/DisplayHelper.h"
#include "ui/DoublePressGuard.h"

#include <screencast/ScreenCastEvents.h>
#include <testsupport/EventLoop.h>
#include <testsupport/Process.h>

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSet>
#include <QKeyEvent>
#include <QLocale>
#include <QTranslator>
#include <QWindow>
#include <QPointer>
#include <QProcess>
#include <QQmlContext>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

using uitest::findItem;
using uitest::mainWindow;
using uitest::named;
using viewchecks::distinctColours;
using viewchecks::rawNames;
using viewchecks::renderer;
using viewchecks::shown;
using viewchecks::textFaults;

struct View {
    std::string name;
    std::function<void(UiRig&, UIController&)> enter;
    QStringList visible;   // named items shown
    QStringList invisible; // named items not shown
};

void unitRow(UiRig& rig, const QString& name, const QString& product, const QString& ip, const QString& bssid)
{
    BaseunitListModel::Item item;
    item.meetingRoomName = name;
    item.productName = product;
    item.wiredIP = ip;
    item.bssid = bssid;
    rig.core->finder->baseunitListModel()->insertOrUpdate(item, false);
}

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
        {"connect-empty", [](UiRig&, UIController&) {}, {"connectView", "baseunitListEmpty", "baseunitNameField"}, {"passcodeView"}},
        {"connect-withoutNetwork",
         [](UiRig& rig, UIController&) { rig.core->finder->baseunitListModel()->setWithoutNetwork(true); },
         {"connectView", "baseunitListEmpty", "baseunitNameField"}, {"passcodeView"}},
        {"connect-list",
         [](UiRig& rig, UIController&) {
             unitRow(rig, "Board Room 4.12 (north wing, next to the large kitchen)", "TK-6", "192.0.2.10", "AA0000000001");
             unitRow(rig, "Huddle", "TK-9", "192.0.2.11", "AA0000000002");
             unitRow(rig, "Auditorium", "", "", "AA0000000003");
         },
         {"connectView", "baseunitRow0", "baseunitRow2"}, {"baseunitListEmpty"}},
        {"connecting", [](UiRig& rig, UIController& ui) {
             ui.connectByName("Board Room 4.12");
             rig.setState(S::CONNECTINGWITHBASEUNIT);
         }, {"connectingView", "cancelConnectButton"}, {"connectView"}},
        {"passcode-4", [](UiRig& rig, UIController&) { asking(rig, 4); }, {"passcodeView", "passcodeField"}, {"passcodeError"}},
        {"passcode-0", [](UiRig& rig, UIController&) { asking(rig, 0); }, {"passcodeView", "passcodeField"}, {}},
        {"passcode-wrong", [](UiRig& rig, UIController&) {
             asking(rig, 4);
             emit rig.core->core->passcodeError();
         }, {"passcodeView", "passcodeError"}, {"toast"}}, // told once, where the passcode is typed
        {"ready", [](UiRig& rig, UIController&) { rig.setState(S::READYTOSHARE); },
         {"readyView", "shareButton", "chooseSourceButton", "roomViewButton", "disconnectButton"}, {"stopButton"}},
        {"sharing", [](UiRig& rig, UIController&) { rig.setState(S::SHARING); },
         {"sharingView", "stopButton", "pauseResumeButton", "disconnectButton"}, {"shareButton", "aboutButton"}},
        // The desktop's own dialog waits for the person (Wayland): the window says where to look,
        // from ready and while sharing (a new choice), and says the share again once it is answered.
        {"ready-desktop-dialog", [](UiRig& rig, UIController&) {
             rig.setState(S::READYTOSHARE);
             emit platform::screencast::ScreenCastEvents::instance()->dialogWaiting(true);
         }, {"readyView", "sessionStateText"}, {"stopButton", "screensOnlyText"}},
        {"sharing-desktop-dialog", [](UiRig& rig, UIController&) {
             rig.setState(S::SHARING);
             emit platform::screencast::ScreenCastEvents::instance()->dialogWaiting(true);
         }, {"sharingView", "sessionStateText"}, {}},
        // A desktop that shares whole screens only (sway) says so beside the state, from then on.
        {"ready-screens-only", [](UiRig& rig, UIController&) {
             rig.setState(S::READYTOSHARE);
             emit platform::screencast::ScreenCastEvents::instance()->screensOnly();
         }, {"readyView", "screensOnlyText"}, {}},
        {"sharing-unnamed-window", [](UiRig& rig, UIController&) {
             emit platform::screencast::ScreenCastEvents::instance()->dialogWaiting(false);
             emit platform::screencast::ScreenCastEvents::instance()->started(QStringLiteral("window"), QString());
             rig.setState(S::SHARING);
         }, {"sharingView", "sessionStateText"}, {}},
        {"sharing-paused", [](UiRig& rig, UIController& ui) {
             rig.setState(S::SHARING);
             ui.invokeQMLFunction("appWindow", "clickPauseResume", Q_ARG(QVariant, QVariant(QStringLiteral("Pause"))));
         }, {"sharingView", "pauseResumeButton"}, {}},
        {"picker-ready", [](UiRig& rig, UIController& ui) {
             rig.setState(S::READYTOSHARE);
             ui.invokeQMLFunction("sourcePicker", "open");
         }, {"sourcePicker", "sourcePickerCancelButton"}, {}},
        {"picker-sharing", [](UiRig& rig, UIController& ui) {
             rig.setState(S::SHARING);
             ui.invokeQMLFunction("sourcePicker", "open");
         }, {"sourcePicker"}, {}},
        {"about", [](UiRig&, UIController& ui) { ui.invokeQMLFunction("aboutView", "open"); }, {"aboutView", "whatsNewList"}, {}},
        {"peripheral-other-host", [](UiRig& rig, UIController& ui) {
             rig.setState(S::READYTOSHARE);
             emit ui.showPeripheralInfoView(true, true, true);
             emit ui.peripheralModelName(QStringLiteral("Room Speaker 19 ch..."));
             for (auto relay : {&UIController::roomDockCameraStatus, &UIController::roomDockSpeakerStatus,
                                &UIController::roomDockMicrophoneStatus})
                 emit (ui.*relay)(QStringLiteral("grey"));
         }, {"peripheralPanel", "cameraRow", "speakerRow", "microphoneRow", "peripheralModelName", "claimHostButton"}, {}},
        {"peripheral-host-sharing", [](UiRig& rig, UIController& ui) {
             rig.setState(S::SHARING);
             emit ui.showPeripheralInfoView(false, true, true);
             emit ui.peripheralModelName(QStringLiteral("Conference Bar"));
             emit ui.roomDockSpeakerStatus(QStringLiteral("red"));
             emit ui.roomDockMicrophoneStatus(QStringLiteral("green"));
         }, {"peripheralPanel", "speakerRow", "microphoneRow"}, {"cameraRow", "claimHostButton"}},
        {"settings", [](UiRig&, UIController& ui) {
             ui.invokeQMLFunction("aboutView", "open");
             ui.invokeQMLFunction("preferenceView", "open");
         }, {"preferenceView", "usageStatisticsSwitch", "autoConnectionSwitch", "hostFlowLayoutChoice", "uiVariantLarge",
             "settingsCloseButton"}, {"moderationSwitch"}},
        {"rating", [](UiRig&, UIController& ui) { emit ui.showRatingView(); },
         {"ratingWindow", "ratingQuestion", "ratingStar1", "ratingStar5", "ratingNotNow"}, {}},
        {"notice-leaveRoom", [](UiRig& rig, UIController& ui) {
             rig.setState(S::READYTOSHARE);
             emit ui.userExitMotionDetected();
         }, {"userDialog"}, {}},
        {"notice-meetingOffer", [](UiRig& rig, UIController& ui) {
             rig.setState(S::READYTOSHARE);
             emit ui.isInUCMeetingChanged(QStringLiteral("Microsoft Teams"), QStringLiteral("uia"), QStringLiteral("teams"),
                                          1033, QStringLiteral("11"));
         }, {"userDialog"}, {}},
        {"peripheral-none", [](UiRig& rig, UIController&) { rig.setState(S::READYTOSHARE); }, {"readyView"}, {"peripheralPanel"}},
        {"notice-quitWhileSharing", [](UiRig& rig, UIController& ui) {
             rig.setState(S::SHARING);
             emit ui.trayIconQuitClicked();
         }, {"userDialog", "userDialogLeftButton", "userDialogRightButton"}, {}},
        {"notice-restartForWindowSize", [](UiRig& rig, UIController& ui) {
             rig.setState(S::READYTOSHARE);
             ui.invokeQMLFunction("aboutView", "open");
             ui.invokeQMLFunction("preferenceView", "open");
             ui.invokeQMLFunction("mainView", "chooseUiVersion", Q_ARG(QVariant, QVariant(QStringLiteral("MINI"))));
         }, {"userDialog", "preferenceView"}, {}},
    };
}

// Every notice signal of the core (and the controller's own), with the item that shows it.
std::vector<View> notices()
{
    auto toast = [](const char* name, std::function<void(ClientCore&)> emitIt) {
        return View{name, [emitIt](UiRig& rig, UIController&) { emitIt(*rig.core->core); }, {"toast"}, {}};
    };
    auto dialog = [](const char* name, std::function<void(ClientCore&)> emitIt) {
        return View{name, [emitIt](UiRig& rig, UIController&) { emitIt(*rig.core->core); }, {"userDialog"}, {}};
    };
    std::vector<View> list = {
        toast("notice-connectionTimeout", [](ClientCore& c) { emit c.connectionTimeout(); }),
        dialog("notice-baseUnitConnectionLost", [](ClientCore& c) { emit c.baseUnitConnectionLost(); }),
        toast("notice-dongleConnectionBroken", [](ClientCore& c) { emit c.dongleConnectionBroken(); }),
        toast("notice-showUserMessage", [](ClientCore& c) { emit c.showUserMessage("The room is booked from 14:00.", 4000); }),
        toast("notice-passcodeExpired", [](ClientCore& c) { emit c.passcodeExpired(); }),
        dialog("notice-userLocked", [](ClientCore& c) { emit c.userLocked(); }),
        dialog("notice-needRepairButton", [](ClientCore& c) { emit c.needRepairButton(); }),
        toast("notice-sgBaseunitWiFiRequirePasscode", [](ClientCore& c) { emit c.sgBaseunitWiFiRequirePasscode("Room-4-12"); }),
        toast("notice-sgNonBaseunitWiFiRequirePasscode", [](ClientCore& c) { emit c.sgNonBaseunitWiFiRequirePasscode("Guest"); }),
        toast("notice-sgIncorrectWiFiPassword", [](ClientCore& c) { emit c.sgIncorrectWiFiPassword(); }),
        toast("notice-sgWiFiConnectFailed", [](ClientCore& c) { emit c.sgWiFiConnectFailed(); }),
        toast("notice-sgButtonInserted", [](ClientCore& c) { emit c.sgButtonInserted("Gen4"); }),
        toast("notice-sgButtonRemoved", [](ClientCore& c) { emit c.sgButtonRemoved(); }),
        toast("notice-sgOnSSIDNotFound", [](ClientCore& c) { emit c.sgOnSSIDNotFound("Board Room"); }),
        dialog("notice-sgOnButtonErrorOccured", [](ClientCore& c) { emit c.sgOnButtonErrorOccured("Board Room", "The Button is not paired."); }),
        dialog("notice-sgAskForWiFiSwitch", [](ClientCore& c) { emit c.sgAskForWiFiSwitch("Room-4-12"); }),
        // The capture's reports become sentences (the window chosen last cannot be captured; while
        // sharing, the window is minimized or gone).
        toast("notice-sourceNotCapturable", [](ClientCore& c) {
            emit c.sgContentSourceEventNotify(R"({"SourceID":"4242","SourceType":"Window","type":"onSourceNotCapturable"})");
        }),
        toast("notice-sharedWindowMinimized", [](ClientCore& c) {
            c.setAppState(IClientCore::SHARING);
            emit c.sgContentSourceEventNotify(R"({"type":"onSourceMinimized"})");
        }),
        toast("notice-remoteControlUnavailable", [](ClientCore& c) {
            c.setAppState(IClientCore::SHARING);
            emit c.sgContentSourceEventNotify(R"({"type":"onRemoteControlUnavailable"})");
        }),
        toast("notice-remoteControlNotAllowed", [](ClientCore& c) {
            c.setAppState(IClientCore::SHARING);
            emit c.sgContentSourceEventNotify(R"({"Reason":"notAllowed","type":"onRemoteControlUnavailable"})");
        }),
        toast("notice-sharedSourceLost", [](ClientCore& c) {
            c.setAppState(IClientCore::SHARING);
            emit c.sgContentSourceEventNotify(R"({"type":"onSourceLost"})");
        }),
        toast("notice-shareCaptureFailed", [](ClientCore& c) {
            c.setAppState(IClientCore::SHARING);
            emit c.sgContentSourceEventNotify(R"({"Reason":1,"type":"onSourceLost"})");
        }),
        toast("notice-sgCapturedScreenLost", [](ClientCore& c) { emit c.sgCapturedScreenLost(); }),
        toast("notice-powerStatusChanged", [](ClientCore& c) { emit c.powerStatusChanged(4); }),
        dialog("notice-annotationFileDownloaded", [](ClientCore& c) { emit c.annotationFileDownloaded(QUrl("file:///tmp/notes_1.pdf")); }),
    };
    // Each way a connection fails, as the connection and the core tell it.
    for (const char* error : {"ConnectionRefusedError", "HostNotFoundError", "NetworkError", "SocketTimeoutError",
                              "RemoteHostClosedError", "The Base Unit's certificate is not trusted", "NoBaseUnitAddress",
                              "The connection to the Base Unit was closed while it was set up", "Network connection timeout",
                              "Authentication_Module_No_Boxtype_Supported", "Error code 3", "ProxyConnectionRefusedError"}) {
        const QString e = QString::fromLatin1(error);
        QString name = e;
        name.remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")));
        list.push_back(dialog((QStringLiteral("notice-connectionError-") + name.left(40)).toLatin1().constData(),
                              [e](ClientCore& c) { emit c.connectionError(e); }));
    }
    list.push_back(View{"notice-roomDisplayMaximumReached",
                        [](UiRig&, UIController& ui) { emit ui.contentViewMaximumAmountReached("3200"); }, {"toast"}, {}});
    list.push_back(View{"notice-presenterViewGuidance", [](UiRig&, UIController& ui) { emit ui.showPresenterViewGuidance(); },
                        {"toast"}, {}});
    // -102, -103 and -108 come with a share the room refused: told on the session card, below.
    for (int code : {-101, -104, -105, -106, -107, -201, -202, -203}) {
        list.push_back(View{"notice-event" + std::to_string(-code),
                            [code](UiRig& rig, UIController&) { emit rig.core->core->eventNotified(code); }, {"toast"}, {}});
    }
    // A share the room refused: its reason on the session card (no toast besides), for the codes
    // with sentences of their own, one told in the room's words and one the client does not know.
    for (int code : {3002, 3004, 3005, 3006, 4242}) {
        list.push_back(View{"share-refused-" + std::to_string(code),
                            [code](UiRig& rig, UIController&) {
                                rig.setState(IClientCore::READYTOSHARE);
                                emit rig.core->core->sgIsNotOnDisplay(client::Content, Protocol::ErrorCodes(code));
                            },
                            {"readyView", "sessionStateText", "shareButton"}, {"toast"}});
    }
    return list;
}

class ViewTable : public ::testing::TestWithParam<std::tuple<const char*, const char*>> {};

} // namespace

TEST_P(ViewTable, EveryViewAndNoticeIsDrawnWhole)
{
    const QString document = QString::fromLatin1(std::get<0>(GetParam()));
    const QString language = QString::fromLatin1(std::get<1>(GetParam()));
    UIController::initResources();
    QTranslator translator;
    if (language != QLatin1String("en")) {
        ASSERT_TRUE(translator.load(QStringLiteral(":/translations/lumaportal_%1.qm").arg(language)));
    }
    QCoreApplication::installTranslator(&translator);
    // The user's locale speaks the language of the texts (dates and numbers as they would read).
    const QLocale previousLocale;
    QLocale::setDefault(QLocale(language));
    const QString folder = QStringLiteral("%1/ui_shots/%2").arg(QString::fromStdString(testsupport::binaryDir()), renderer());
    QDir().mkpath(folder);

    std::vector<View> table = views();
    for (View& v : notices())
        table.push_back(v);
    for (const View& view : table) {
        SCOPED_TRACE(view.name);
        UiRig rig;
        rig.userValue(QStringLiteral("UIVersion"), document);
        rig.languages = QStringList{language};
        UIController& ui = rig.build();
        QQuickWindow* window = uitest::showMainWindow(ui);
        ASSERT_NE(window, nullptr);
        view.enter(rig, ui);
        if (!uitest::expectViewSettles(window, view.visible, view.invisible, &shown))
            continue;
        testsupport::spinFor(150); // the frame that shows the state
        const QImage shot = window->grabWindow();
        ASSERT_FALSE(shot.isNull());
        shot.save(QStringLiteral("%1/%2-%3-%4.png").arg(folder, document, language, QString::fromStdString(view.name)));
        EXPECT_GT(distinctColours(shot), 6) << "blank picture";
        const QStringList faults = textFaults(window);
        EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
        const QStringList raw = rawNames(window);
        EXPECT_TRUE(raw.isEmpty()) << "a text for the program, not for a person: " << raw.join('\n').toStdString();
    }
    QCoreApplication::removeTranslator(&translator);
    QLocale::setDefault(previousLocale);
}

INSTANTIATE_TEST_SUITE_P(DocumentsAndLanguages, ViewTable,
                         ::testing::Combine(::testing::Values("LARGE", "MINI"), ::testing::Values("en", "de")));

// The Room Display window against a scripted view that feeds 1920x1080 pictures at 30 per second
// from a worker: it shows the newest picture at 16:9, hides when the view stops, hides with the
// "roomDisplayMaximumReached" notice, and closing it stops the view.
TEST(RoomDisplay, NewestPictureAt16To9HiddenOnStopAndMaximumStoppedOnClose)
{
    UiRig rig;
    rig.userValue(QStringLiteral("UIVersion"), QStringLiteral("LARGE"));
    UIController& ui = rig.build();
    QQuickWindow* window = uitest::showMainWindow(ui);
    ASSERT_NE(window, nullptr);
    auto* room = qobject_cast<QQuickWindow*>(window->property("roomDisplayWindow").value<QObject*>());
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->title(), QStringLiteral("Room Display"));
    auto pressRoomView = [&] {
        QQuickItem* button = named(window, QStringLiteral("roomViewButton"));
        ASSERT_NE(button, nullptr);
        QMetaObject::invokeMethod(button, "clicked");
    };

    rig.setState(IClientCore::READYTOSHARE);
    ASSERT_TRUE(testsupport::spinUntil([&] { return shown(window, QStringLiteral("roomViewButton")); }, 10000));
    pressRoomView();
    ASSERT_TRUE(testsupport::spinUntil([room] { return room->isVisible() && room->isExposed(); }, 10000));
    EXPECT_EQ(rig.view->starts.load(), 1);
    rig.view->describe(1920, 1080, 30);
    rig.view->startFeeding(30);
    QQuickItem* image = nullptr;
    ASSERT_TRUE(testsupport::spinUntil(
        [&] {
            image = findItem(room->contentItem(), QStringLiteral("roomDisplayImage"));
            return rig.view->fed.load() >= 45 && image && image->isVisible() && room->property("frameCounter").toInt() >= 30;
        },
        20000));
    EXPECT_EQ(room->height(), qRound(room->width() * 9.0 / 16.0));
    testsupport::spinFor(200);
    const QImage shot = room->grabWindow();
    shot.save(QStringLiteral("%1/ui_shots/%2/room-display.png").arg(QString::fromStdString(testsupport::binaryDir()), renderer()));
    // The picture fills the window: the black quarter in the top-left, the colour elsewhere.
    const QColor fill = QColor::fromHsv(0, 200, 220);
    const QColor centre = shot.pixelColor(shot.width() * 3 / 4, shot.height() * 3 / 4);
    EXPECT_LT(std::abs(centre.red() - fill.red()) + std::abs(centre.green() - fill.green()) + std::abs(centre.blue() - fill.blue()), 30);
    EXPECT_LT(shot.pixelColor(shot.width() / 10, shot.height() / 10).lightness(), 20);
    rig.view->stopFeeding();

    rig.view->stopFromBaseUnit(QStringLiteral("StoppedByBaseUnit"));
    EXPECT_TRUE(testsupport::spinUntil([room] { return !room->isVisible(); }, 10000));

    pressRoomView();
    ASSERT_TRUE(testsupport::spinUntil([room] { return room->isVisible(); }, 10000));
    rig.view->reachMaximum(QStringLiteral("3200"));
    EXPECT_TRUE(testsupport::spinUntil([room] { return !room->isVisible(); }, 10000));
    QQuickItem* toast = named(window, QStringLiteral("toast"));
    ASSERT_NE(toast, nullptr);
    EXPECT_TRUE(toast->isVisible());
    EXPECT_EQ(toast->property("kind").toString(), QStringLiteral("roomDisplayMaximumReached"));

    pressRoomView();
    ASSERT_TRUE(testsupport::spinUntil([room] { return room->isVisible(); }, 10000));
    const int stopsBefore = rig.view->stops.load();
    room->close();
    EXPECT_TRUE(testsupport::spinUntil([&] { return rig.view->stops.load() == stopsBefore + 1 && !room->isVisible(); }, 10000));
    EXPECT_TRUE(ui.getContentViewImage().isNull());
}

namespace {

using viewchecks::centreOf;

bool called(UiRig& rig, const QString& call) { return rig.core->core->calls().contains(call); }

QString focusName(QQuickWindow* window);
void key(QQuickWindow* window, Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

QAbstractListModel* desktopModel(UIController& ui)
{
    return qobject_cast<QAbstractListModel*>(
        ui.engine()->rootContext()->contextProperty(QStringLiteral("desktopSourceListModel")).value<QObject*>());
}
int desktopsCount(UIController& ui) { return desktopModel(ui)->rowCount(); }
QString desktopId(UIController& ui, int row)
{
    QAbstractListModel* model = desktopModel(ui);
    return model->index(row).data(model->roleNames().key("sourceID")).toString();
}

// The delegate under `grid` whose property sourceID is `id`.
QQuickItem* sourceCell(QQuickItem* grid, const QString& id)
{
    std::function<QQuickItem*(QQuickItem*)> find = [&](QQuickItem* item) -> QQuickItem* {
        if (item->property("sourceID").toString() == id && item->property("sourceType").isValid() && item != grid)
            return item;
        for (QQuickItem* child : item->childItems())
            if (QQuickItem* found = find(child))
                return found;
        return nullptr;
    };
    return grid ? find(grid) : nullptr;
}

} // namespace

TEST(BaseunitListView, ClickingARowConnectsByItsName)
{
    UiRig rig;
    rig.userValue(QStringLiteral("UIVersion"), QStringLiteral("LARGE"));
    UIController& ui = rig.build();
    QQuickWindow* window = uitest::showMainWindow(ui);
    ASSERT_NE(window, nullptr);
    unitRow(rig, "Huddle", "TK-9", "192.0.2.11", "AA0000000002");
    ASSERT_TRUE(testsupport::spinUntil([&] { return shown(window, QStringLiteral("baseunitRow0")); }, 10000));
    QQuickItem* row = named(window, QStringLiteral("baseunitRow0"));
    EXPECT_EQ(row->property("roomName").toString(), QStringLiteral("Huddle"));
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centreOf(row));
    EXPECT_TRUE(testsupport::spinUntil([&] { return called(rig, QStringLiteral("mpConnectToBaseUnitOverNetwork Huddle")); }, 10000))
        << rig.core->core->calls().join('\n').toStdString();
}

// With a window manager and windows of another program on the display: choosing a window in the
// picker shares it and leaves the keyboard with the client; while sharing, the picker marks that
// window, names the screen in words, and its arrows move between the tiles; choosing the screen
// and then the window again switches without a second request to be shown.
TEST(SourcePickerView, AChosenWindowIsSharedAndSwitchedWhileSharing)
{
    if (testsupport::findProgram("openbox").empty() || testsupport::findProgram("xterm").empty())
        GTEST_SKIP() << "openbox or xterm is not installed";
    QProcess windowManager;
    windowManager.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
    ASSERT_TRUE(windowManager.waitForStarted(10000));
    // openbox drops the windows mapped while it starts: it runs once it manages a probe window.
    ASSERT_TRUE(testsupport::spinUntil(
        [] {
            QWindow probe;
            probe.resize(10, 10);
            probe.show();
            const std::string id = std::to_string(probe.winId());
            return testsupport::spinUntil(
                [&id] {
                    return testsupport::runProcess("xprop", {"-id", id, "WM_STATE"}).output.find("window state")
                        != std::string::npos;
                },
                500);
        },
        15000));
    QProcess other;
    other.start(QStringLiteral("xterm"), {QStringLiteral("-T"), QStringLiteral("Quarterly figures"), QStringLiteral("-geometry"),
                                         QStringLiteral("60x20+900+300")});
    ASSERT_TRUE(other.waitForStarted(10000));
    QProcess another;
    another.start(QStringLiteral("xterm"), {QStringLiteral("-T"), QStringLiteral("Minutes"), QStringLiteral("-geometry"),
                                           QStringLiteral("40x10+100+500")});
    ASSERT_TRUE(another.waitForStarted(10000));
    struct Stop {
        QProcess& p;
        ~Stop()
        {
            p.kill();
            p.waitForFinished(5000);
        }
    } stopOther{other}, stopAnother{another}, stopManager{windowManager};

    UiRig rig;
    rig.userValue(QStringLiteral("UIVersion"), QStringLiteral("LARGE"));
    UIController& ui = rig.build();
    QQuickWindow* window = uitest::showMainWindow(ui);
    ASSERT_NE(window, nullptr);
    rig.setState(IClientCore::READYTOSHARE);
    auto* windows = qobject_cast<QAbstractListModel*>(
        ui.engine()->rootContext()->contextProperty(QStringLiteral("windowSourceListModel")).value<QObject*>());
    ASSERT_NE(windows, nullptr);
    const int nameRole = windows->roleNames().key("sourceName");
    const int idRole = windows->roleNames().key("sourceID");
    QString xtermId;
    // The window list is made on a worker: open the picker until the other window is in it.
    ASSERT_TRUE(testsupport::spinUntil(
        [&] {
            ui.invokeQMLFunction(QStringLiteral("sourcePicker"), QStringLiteral("open"));
            testsupport::spinFor(300);
            for (int row = 0; row < windows->rowCount(); ++row)
                if (windows->index(row).data(nameRole).toString().contains(QStringLiteral("Quarterly figures")))
                    xtermId = windows->index(row).data(idRole).toString();
            return !xtermId.isEmpty();
        },
        30000));
    testsupport::spinFor(500);
    QQuickItem* windowGrid = named(window, QStringLiteral("windowGrid"));
    QPointer<QQuickItem> cell;
    ASSERT_TRUE(testsupport::spinUntil([&] { return (cell = sourceCell(windowGrid, xtermId)) && cell->isVisible(); }, 10000));
    window->grabWindow().save(QStringLiteral("%1/ui_shots/%2/LARGE-en-picker-with-window.png")
                                  .arg(QString::fromStdString(testsupport::binaryDir()), renderer()));
    ASSERT_FALSE(cell.isNull());
    // The client has the keyboard when the user picks, and keeps it: the picked window comes to
    // the front without becoming the active one.
    const auto activeWindow = [] {
        return QString::fromStdString(testsupport::runProcess("xdotool", {"getactivewindow"}).output).trimmed();
    };
    const QString ours = QString::number(window->winId());
    // Asked again until it holds: on a busy machine the window manager may give the keyboard to the
    // terminal opened above (a new window) only after the first request.
    ASSERT_TRUE(testsupport::spinUntil(
        [&] {
            if (activeWindow() == ours)
                return true;
            window->requestActivate();
            return false;
        },
        10000))
        << activeWindow().toStdString();
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centreOf(cell));
    ASSERT_TRUE(testsupport::spinUntil([&] { return !shown(window, QStringLiteral("sourcePicker")); }, 10000));
    EXPECT_EQ(ui.currentSourceKind(), 2);
    EXPECT_TRUE(called(rig, QStringLiteral("mpAddToDisplay 0")));
    testsupport::spinFor(500); // what a window manager would do with an activation takes a moment
    EXPECT_EQ(activeWindow(), ours);
    EXPECT_TRUE(window->isActive());

    rig.setState(IClientCore::SHARING);
    {
        // While sharing: the shared window is marked, the only screen is named in words, and the
        // arrows go from the screens down into the windows, along them and back up.
        ui.invokeQMLFunction(QStringLiteral("sourcePicker"), QStringLiteral("open"));
        QPointer<QQuickItem> shared;
        ASSERT_TRUE(testsupport::spinUntil(
            [&] { return (shared = sourceCell(named(window, QStringLiteral("windowGrid")), xtermId)) && shared->isVisible(); },
            20000));
        EXPECT_TRUE(shared->property("sharedNow").toBool());
        QQuickItem* badge = nullptr;
        for (QQuickItem* child : shared->childItems())
            if (child->objectName() == QLatin1String("sharedNowBadge"))
                badge = child;
        ASSERT_NE(badge, nullptr);
        EXPECT_TRUE(badge->isVisible());
        ASSERT_TRUE(testsupport::spinUntil([&] { return desktopsCount(ui) > 0; }, 10000));
        QQuickItem* screen = sourceCell(named(window, QStringLiteral("desktopGrid")), desktopId(ui, 0));
        ASSERT_NE(screen, nullptr);
        EXPECT_FALSE(screen->property("sharedNow").toBool());
        QString screenName;
        for (QQuickItem* child : screen->childItems())
            if (child->objectName() == QLatin1String("sourceTileName"))
                screenName = child->property("text").toString();
        EXPECT_EQ(screenName, desktopsCount(ui) > 1 ? QStringLiteral("Screen 1") : QStringLiteral("Whole screen"));
        window->grabWindow().save(QStringLiteral("%1/ui_shots/%2/LARGE-en-picker-shared-now.png")
                                      .arg(QString::fromStdString(testsupport::binaryDir()), renderer()));
        auto* windowGrid = named(window, QStringLiteral("windowGrid"));
        ASSERT_TRUE(testsupport::spinUntil([&] { return windowGrid->property("count").toInt() >= 2; }, 20000));
        auto* desktopGrid = named(window, QStringLiteral("desktopGrid"));
        ASSERT_TRUE(desktopGrid->hasActiveFocus()) << focusName(window).toStdString();
        for (int row = 1; row < (desktopsCount(ui) + 1) / 2; ++row)
            key(window, Qt::Key_Down); // to the last row of screens (two to a row)
        key(window, Qt::Key_Down);
        EXPECT_TRUE(windowGrid->hasActiveFocus()) << focusName(window).toStdString();
        EXPECT_EQ(windowGrid->property("currentIndex").toInt(), 0);
        key(window, Qt::Key_Right);
        EXPECT_EQ(windowGrid->property("currentIndex").toInt(), 1);
        key(window, Qt::Key_Left);
        EXPECT_EQ(windowGrid->property("currentIndex").toInt(), 0);
        key(window, Qt::Key_Up);
        EXPECT_TRUE(desktopGrid->hasActiveFocus()) << focusName(window).toStdString();
        key(window, Qt::Key_Escape);
        ASSERT_TRUE(testsupport::spinUntil([&] { return !shown(window, QStringLiteral("sourcePicker")); }, 10000));
    }
    const int requests = rig.core->core->calls().count(QStringLiteral("mpAddToDisplay 0"));
    auto choose = [&](const QString& gridName, const QString& id) {
        ui.invokeQMLFunction(QStringLiteral("sourcePicker"), QStringLiteral("open"));
        testsupport::spinFor(500); // the lists are made again on opening: their rows come anew
        QPointer<QQuickItem> target;
        ASSERT_TRUE(testsupport::spinUntil(
            [&] { return (target = sourceCell(named(window, gridName), id)) && target->isVisible(); }, 20000));
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centreOf(target));
        ASSERT_TRUE(testsupport::spinUntil([&] { return !shown(window, QStringLiteral("sourcePicker")); }, 10000));
    };
    auto* desktops = qobject_cast<QAbstractListModel*>(
        ui.engine()->rootContext()->contextProperty(QStringLiteral("desktopSourceListModel")).value<QObject*>());
    ASSERT_TRUE(testsupport::spinUntil([&] { return desktops->rowCount() > 0; }, 10000));
    const QString screenId = desktops->index(0).data(desktops->roleNames().key("sourceID")).toString();
    choose(QStringLiteral("desktopGrid"), screenId);
    EXPECT_EQ(ui.currentSourceKind(), 1);
    choose(QStringLiteral("windowGrid"), xtermId);
    EXPECT_EQ(ui.currentSourceKind(), 2);
    EXPECT_EQ(rig.core->core->calls().count(QStringLiteral("mpAddToDisplay 0")), requests); // switched, not asked again
}

// Share from the ready view chooses no screen: the capture takes the primary one (the only one of
// this display), and the picker opened while sharing marks that screen's tile, and no other, in
// both documents.
TEST(SourcePickerView, ShareFromTheReadyViewMarksTheScreenItShows)
{
    forEachDocument([&](UiRig& rig, QQuickWindow* window, const char* document) {
        UIController& ui = *rig.ui;
        rig.setState(IClientCore::READYTOSHARE);
        ASSERT_TRUE(testsupport::spinUntil([&] { return shown(window, QStringLiteral("shareButton")); }, 10000));
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centreOf(named(window, QStringLiteral("shareButton"))));
        ASSERT_TRUE(testsupport::spinUntil([&] { return called(rig, QStringLiteral("mpAddToDisplay 0")); }, 10000))
            << rig.core->core->calls().join('\n').toStdString();
        EXPECT_EQ(ui.currentSourceKind(), 1);
        rig.setState(IClientCore::SHARING);
        ASSERT_TRUE(testsupport::spinUntil([&] { return shown(window, QStringLiteral("chooseSourceButton")); }, 10000));
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier,
                          centreOf(named(window, QStringLiteral("chooseSourceButton"))));
        ASSERT_TRUE(testsupport::spinUntil([&] { return shown(window, QStringLiteral("sourcePicker")); }, 10000));
        ASSERT_TRUE(testsupport::spinUntil([&] { return desktopsCount(ui) > 0; }, 20000));
        const QString primary = QString::number(content_source::helper::getPrimaryScreenId());
        if (desktopsCount(ui) == 1)
            EXPECT_EQ(primary, desktopId(ui, 0));
        QPointer<QQuickItem> tile;
        ASSERT_TRUE(testsupport::spinUntil(
            [&] { return (tile = named(window, QStringLiteral("screenTile") + primary)) && tile->isVisible(); }, 20000));
        window->grabWindow().save(QStringLiteral("%1/ui_shots/%2/%3-en-picker-share-marks-screen.png")
                                      .arg(QString::fromStdString(testsupport::binaryDir()), renderer(),
                                           QString::fromLatin1(document)));
        EXPECT_TRUE(tile->property("sharedNow").toBool());
        QQuickItem* badge = findItem(tile, QStringLiteral("sharedNowBadge"));
        ASSERT_NE(badge, nullptr);
        EXPECT_TRUE(badge->isVisible());
        for (int row = 0; row < desktopsCount(ui); ++row) {
            if (desktopId(ui, row) == primary)
                continue;
            QQuickItem* other = named(window, QStringLiteral("screenTile") + desktopId(ui, row));
            EXPECT_TRUE(other == nullptr || !other->property("sharedNow").toBool()) << desktopId(ui, row).toStdString();
        }
    });
}

// Return on Choose opens the picker: for the guard's moment the ringed tile is drawn not ready (as
// a button would be), and a second Return does nothing; a navigation key ends that moment, and the
// next Return chooses. Keys stamped as the desktop stamps them.
TEST(SourcePickerView, AReturnThatOpenedThePickerDrawsTheRingedTileNotReady)
{
    forEachDocument([&](UiRig& rig, QQuickWindow* window, const char* document) {
        UIController& ui = *rig.ui;
        rig.setState(IClientCore::SHARING);
        QQuickItem* choose = nullptr;
        ASSERT_TRUE(testsupport::spinUntil([&] {
            choose = named(window, QStringLiteral("chooseSourceButton"));
            return choose && choose->isVisible() && choose->property("pressable").toBool();
        }, 10000));
        choose->forceActiveFocus();
        ulong stamp = 7000000;
        const auto returnAt = [&](ulong at) {
            for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
                QKeyEvent event(type, Qt::Key_Return, Qt::NoModifier, 36, Qt::Key_Return, 0);
                event.setTimestamp(at);
                QCoreApplication::sendEvent(window, &event);
            }
        };
        returnAt(stamp);
        ASSERT_TRUE(testsupport::spinUntil([&] { return shown(window, QStringLiteral("sourcePicker")); }, 10000));
        ASSERT_TRUE(testsupport::spinUntil([&] { return desktopsCount(ui) > 0; }, 20000));
        QPointer<QQuickItem> ringed;
        ASSERT_TRUE(testsupport::spinUntil([&] {
            ringed = window->activeFocusItem();
            return ringed && ringed->property("ringed").toBool();
        }, 10000));
        ASSERT_TRUE(ui.pressGuard()->holding()) << "the guard's moment ended before the tile was read";
        EXPECT_TRUE(ringed->property("guardHolds").toBool()) << ringed->objectName().toStdString();
        QQuickItem* bar = findItem(ringed, QStringLiteral("tileHoldBar"));
        ASSERT_NE(bar, nullptr);
        EXPECT_TRUE(bar->isVisible());
        window->grabWindow().save(QStringLiteral("%1/ui_shots/%2/%3-en-picker-tile-not-ready.png")
                                      .arg(QString::fromStdString(testsupport::binaryDir()), renderer(),
                                           QString::fromLatin1(document)));
        returnAt(stamp + 300); // the second press of a double press: nothing chosen
        testsupport::spinFor(50);
        EXPECT_TRUE(shown(window, QStringLiteral("sourcePicker")));
        QKeyEvent left(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
        left.setTimestamp(stamp + 350);
        QCoreApplication::sendEvent(window, &left);
        EXPECT_FALSE(ringed && ringed->property("guardHolds").toBool());
        returnAt(stamp + 400); // after the navigation key: it chooses, the picker closes
        EXPECT_TRUE(testsupport::spinUntil([&] { return !shown(window, QStringLiteral("sourcePicker")); }, 10000));
    });
}

namespace {

QString focusName(QQuickWindow* window)
{
    // A text field's focus is on its input ("<field>Input"); a grid of tiles is one stop, whether it
    // holds the focus itself or has passed it to its current tile.
    QQuickItem* item = window->activeFocusItem();
    for (QQuickItem* p = item; p; p = p->parentItem())
        if (p->inherits("QQuickGridView"))
            item = p;
    QString name = item ? item->objectName() : QString();
    if (name.endsWith(QLatin1String("Input")))
        name.chop(5);
    return name;
}

void key(QQuickWindow* window, Qt::Key k, Qt::KeyboardModifiers modifiers)
{
    viewchecks::keysTaken(window);
    QTest::keyClick(window, k, modifiers);
    testsupport::spinFor(30);
}

// The controls Tab (or Shift+Tab) visits from the one with the focus until it is back there.
QStringList walk(QQuickWindow* window, bool forward)
{
    const QString start = focusName(window);
    QStringList seen{start};
    for (int i = 0; i < 24; ++i) {
        if (forward)
            key(window, Qt::Key_Tab);
        else
            key(window, Qt::Key_Backtab, Qt::ShiftModifier);
        const QString now = focusName(window);
        if (now == start)
            return seen;
        seen << now;
    }
    seen << QStringLiteral("(never back)");
    return seen;
}

// From the control with the focus, Tab walks `ring` in its order and Shift+Tab in the reverse one,
// each back to where it started, and nothing else.
void expectRing(QQuickWindow* window, const QStringList& ring)
{
    const QString start = focusName(window);
    const int at = ring.indexOf(start);
    ASSERT_GE(at, 0) << "the focus is on \"" << start.toStdString() << "\", outside " << ring.join(' ').toStdString();
    const QStringList forward = ring.mid(at) + ring.mid(0, at);
    QStringList backward{start};
    for (int i = forward.size() - 1; i > 0; --i)
        backward << forward.at(i);
    EXPECT_EQ(walk(window, true).join(' ').toStdString(), forward.join(' ').toStdString());
    EXPECT_EQ(walk(window, false).join(' ').toStdString(), backward.join(' ').toStdString());
}

// The names that are shown, in the order given.
QStringList shownOf(QQuickWindow* window, const QStringList& names)
{
    QStringList result;
    for (const QString& name : names)
        if (shown(window, name))
            result << name;
    return result;
}

// Runs `body` on the shown and active main window of each document, in English and in Arabic
// (mirrored), each with a rig of its own.
void inEachLanguageAndDocument(
    const std::function<void(UiRig&, UIController&, QQuickWindow*)>& body)
{
    for (const char* language : {"en", "ar"})
        for (const char* document : {"LARGE", "MINI"}) {
            SCOPED_TRACE(std::string(language) + " " + document);
            uitest::Language installed(QString::fromLatin1(language));
            ASSERT_TRUE(installed.loaded());
            UiRig rig;
            rig.userValue(QStringLiteral("UIVersion"), QString::fromLatin1(document));
            UIController& ui = rig.build();
            QQuickWindow* window = mainWindow(ui);
            window->show();
            window->requestActivate();
            ASSERT_TRUE(testsupport::spinUntil([window] { return window->isExposed(); }, 10000));
            body(rig, ui, window);
        }
}

} // namespace

// The overlays by keyboard, in both documents, in English and in Arabic (mirrored): an error dialog
// keeps the focus through the state change that comes with it, Tab and Shift+Tab stay on its
// button, Return closes it without a second connect behind it; About and Settings keep Tab inside
// (the whole ring of each, both ways) and Escape closes each, the focus going back to the control
// that opened it; Quit from the tray or Ctrl+Q while sharing asks, also when the window was hidden,
// Escape keeps the share; the rating prompt takes the focus and gives it back; Ctrl+Q quits.
TEST(KeyboardView, OverlaysHoldTheKeyboardAndGiveItBack)
{
    inEachLanguageAndDocument([&](UiRig& rig, UIController& ui, QQuickWindow* window) {
        ASSERT_TRUE(testsupport::spinUntil([&] { return focusName(window) == "baseunitNameField"; }, 10000))
            << focusName(window).toStdString();

        // "Could not connect" arrives while connecting, with the state change to inactive after it.
        for (char c : std::string("192.0.2.1"))
            QTest::keyClick(window, c);
        key(window, Qt::Key_Return);
        ASSERT_TRUE(testsupport::spinUntil([&] { return called(rig, "mpConnectToBaseUnitOverNetwork 192.0.2.1"); }, 5000));
        rig.setState(IClientCore::CONNECTINGWITHBASEUNIT);
        emit rig.core->core->connectionError(QStringLiteral("ConnectionRefusedError"));
        rig.setState(IClientCore::INACTIVE);
        ASSERT_TRUE(testsupport::spinUntil([&] { return shown(window, "userDialog"); }, 5000));
        testsupport::spinFor(100);
        EXPECT_EQ(focusName(window), "userDialogRightButton");
        for (Qt::Key k : {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Backtab}) {
            key(window, k);
            EXPECT_EQ(focusName(window), "userDialogRightButton");
        }
        expectRing(window, {"userDialogRightButton"});
        const int connects = rig.core->core->calls().filter(QStringLiteral("mpConnectToBaseUnitOverNetwork")).size();
        key(window, Qt::Key_Return);
        EXPECT_TRUE(testsupport::spinUntil([&] { return !shown(window, "userDialog"); }, 5000));
        EXPECT_TRUE(testsupport::spinUntil([&] { return focusName(window) == "baseunitNameField"; }, 5000))
            << focusName(window).toStdString();
        testsupport::spinFor(200);
        EXPECT_EQ(rig.core->core->calls().filter(QStringLiteral("mpConnectToBaseUnitOverNetwork")).size(), connects);

        // The empty list is no Tab stop: field, About, field.
        key(window, Qt::Key_A, Qt::ControlModifier);
        key(window, Qt::Key_Backspace);
        expectRing(window, {"aboutButton", "baseunitNameField"});
        key(window, Qt::Key_Tab);
        EXPECT_EQ(focusName(window), "aboutButton");
        key(window, Qt::Key_Return);
        ASSERT_TRUE(testsupport::spinUntil([&] { return shown(window, "aboutView"); }, 5000));
        EXPECT_EQ(focusName(window), "aboutCloseButton");
        QStringList seen;
        for (int i = 0; i < 4; ++i) {
            key(window, Qt::Key_Tab);
            seen << focusName(window);
        }
        EXPECT_EQ(seen.join(' '), "aboutSettingsButton aboutCloseButton aboutSettingsButton aboutCloseButton");
        expectRing(window, {"aboutSettingsButton", "aboutCloseButton"});
        key(window, Qt::Key_Backtab);
        EXPECT_EQ(focusName(window), "aboutSettingsButton");
        key(window, Qt::Key_Return);
        ASSERT_TRUE(testsupport::spinUntil([&] { return shown(window, "preferenceView"); }, 5000));
        EXPECT_EQ(focusName(window), "settingsCloseButton");
        QSet<QString> settingsStops;
        for (int i = 0; i < 12; ++i) {
            key(window, Qt::Key_Tab);
            settingsStops.insert(focusName(window));
        }
        for (const char* outside : {"aboutCloseButton", "aboutSettingsButton", "aboutButton", "baseunitNameField", ""})
            EXPECT_FALSE(settingsStops.contains(QString::fromLatin1(outside))) << outside;
        EXPECT_TRUE(settingsStops.contains("uiVariantLarge"));
        EXPECT_TRUE(settingsStops.contains("usageStatisticsSwitch"));
        expectRing(window, shownOf(window, {"usageStatisticsSwitch", "autoConnectionSwitch", "calendarAccountsSwitch",
                                            "moderationSwitch", "layoutSideBySide", "layoutPictureInPicture",
                                            "uiVariantLarge", "uiVariantMini", "settingsCloseButton"}));
        key(window, Qt::Key_Escape);
        EXPECT_TRUE(testsupport::spinUntil([&] { return !shown(window, "preferenceView"); }, 5000));
        EXPECT_TRUE(testsupport::spinUntil([&] { return focusName(window) == "aboutSettingsButton"; }, 5000))
            << focusName(window).toStdString();
        key(window, Qt::Key_Escape);
        EXPECT_TRUE(testsupport::spinUntil([&] { return !shown(window, "aboutView"); }, 5000));
        EXPECT_TRUE(testsupport::spinUntil([&] { return focusName(window) == "aboutButton"; }, 5000))
            << focusName(window).toStdString();

        // Quit from the tray while sharing asks; Escape keeps the share and the focus on Stop.
        QSignalSpy exits(&ui, &UIController::appExit);
        rig.setState(IClientCore::SHARING);
        ASSERT_TRUE(testsupport::spinUntil([&] { return focusName(window) == "stopButton"; }, 5000))
            << focusName(window).toStdString();
        emit ui.trayIconQuitClicked();
        ASSERT_TRUE(testsupport::spinUntil([&] { return shown(window, "userDialog"); }, 5000));
        EXPECT_EQ(named(window, "userDialog")->property("kind").toString(), "quitWhileSharing");
        EXPECT_EQ(focusName(window), "userDialogRightButton");
        key(window, Qt::Key_Tab);
        EXPECT_EQ(focusName(window), "userDialogLeftButton");
        key(window, Qt::Key_Tab);
        EXPECT_EQ(focusName(window), "userDialogRightButton");
        expectRing(window, {"userDialogRightButton", "userDialogLeftButton"});
        key(window, Qt::Key_Escape);
        EXPECT_TRUE(testsupport::spinUntil([&] { return !shown(window, "userDialog"); }, 5000));
        EXPECT_TRUE(testsupport::spinUntil([&] { return focusName(window) == "stopButton"; }, 5000))
            << focusName(window).toStdString();
        EXPECT_EQ(exits.count(), 0);
        // The window hidden to the tray: Quit shows it with the question holding the keyboard, and
        // About from the tray holds it too; Ctrl+Q asks the same question.
        window->hide();
        ASSERT_TRUE(testsupport::spinUntil([&] { return !window->isVisible(); }, 5000));
        emit ui.trayIconQuitClicked();
        ASSERT_TRUE(testsupport::spinUntil([&] { return window->isExposed() && shown(window, "userDialog"); }, 10000));
        EXPECT_TRUE(testsupport::spinUntil([&] { return focusName(window) == "userDialogRightButton"; }, 5000))
            << focusName(window).toStdString();
        expectRing(window, {"userDialogRightButton", "userDialogLeftButton"});
        key(window, Qt::Key_Escape);
        EXPECT_TRUE(testsupport::spinUntil([&] { return focusName(window) == "stopButton"; }, 5000))
            << focusName(window).toStdString();
        key(window, Qt::Key_Q, Qt::ControlModifier);
        ASSERT_TRUE(testsupport::spinUntil([&] { return shown(window, "userDialog"); }, 5000));
        EXPECT_EQ(named(window, "userDialog")->property("kind").toString(), "quitWhileSharing");
        EXPECT_EQ(focusName(window), "userDialogRightButton");
        key(window, Qt::Key_Escape);
        EXPECT_TRUE(testsupport::spinUntil([&] { return focusName(window) == "stopButton"; }, 5000))
            << focusName(window).toStdString();
        EXPECT_EQ(exits.count(), 0);
        // Asked again, Return takes the share back first. A room that does not answer: the question
        // comes again by itself, holding keys a moment; Escape keeps the client.
        emit ui.trayIconQuitClicked();
        ASSERT_TRUE(testsupport::spinUntil([&] { return shown(window, "userDialog"); }, 5000));
        key(window, Qt::Key_Return);
        ASSERT_TRUE(testsupport::spinUntil([&] { return !shown(window, "userDialog"); }, 5000));
        ASSERT_TRUE(testsupport::spinUntil([&] { return shown(window, "userDialog"); }, 10000)) << "not asked again";
        EXPECT_EQ(named(window, "userDialog")->property("kind").toString(), "quitWhileSharing");
        EXPECT_EQ(exits.count(), 0) << "quit before the room answered the take-back";
        ASSERT_TRUE(testsupport::spinUntil([&] { return !named(window, "mainView")->property("keysWaiting").toBool(); },
                                           10000));
        key(window, Qt::Key_Escape);
        ASSERT_TRUE(testsupport::spinUntil([&] { return !shown(window, "userDialog"); }, 5000));
        EXPECT_EQ(exits.count(), 0);
        // Shared anew, Quit again: the client quits once the room answered the take-back.
        rig.setState(IClientCore::READYTOSHARE);
        rig.setState(IClientCore::SHARING);
        emit ui.trayIconQuitClicked();
        ASSERT_TRUE(testsupport::spinUntil([&] { return shown(window, "userDialog"); }, 5000));
        key(window, Qt::Key_Return);
        ASSERT_TRUE(testsupport::spinUntil([&] { return !shown(window, "userDialog"); }, 5000));
        EXPECT_EQ(exits.count(), 0) << "quit before the room answered the take-back";
        rig.setState(IClientCore::READYTOSHARE);
        EXPECT_TRUE(testsupport::spinUntil([&] { return exits.count() == 1; }, 5000));

        // The rating prompt takes the focus and Escape gives it back.
        rig.setState(IClientCore::INACTIVE);
        emit ui.showRatingView();
        ASSERT_TRUE(testsupport::spinUntil([&] { return shown(window, "ratingWindow"); }, 5000));
        EXPECT_EQ(focusName(window), "ratingStar1");
        expectRing(window, {"ratingStar1", "ratingStar2", "ratingStar3", "ratingStar4", "ratingStar5", "ratingNotNow"});
        key(window, Qt::Key_Escape);
        EXPECT_TRUE(testsupport::spinUntil([&] { return !shown(window, "ratingWindow"); }, 5000));
        EXPECT_TRUE(testsupport::spinUntil([&] { return focusName(window) == "baseunitNameField"; }, 5000))
            << focusName(window).toStdString();

        // About from the tray while the window is hidden holds the keyboard; Escape gives it back.
        window->hide();
        ASSERT_TRUE(testsupport::spinUntil([&] { return !window->isVisible(); }, 5000));
        emit ui.showAbout();
        ASSERT_TRUE(testsupport::spinUntil([&] { return window->isExposed() && shown(window, "aboutView"); }, 10000));
        EXPECT_TRUE(testsupport::spinUntil([&] { return focusName(window) == "aboutCloseButton"; }, 5000))
            << focusName(window).toStdString();
        key(window, Qt::Key_Escape);
        EXPECT_TRUE(testsupport::spinUntil([&] { return focusName(window) == "baseunitNameField"; }, 5000))
            << focusName(window).toStdString();
        // Not sharing, Ctrl+Q quits at once.
        const int before = exits.count();
        key(window, Qt::Key_Q, Qt::ControlModifier);
        EXPECT_TRUE(testsupport::spinUntil([&] { return exits.count() == before + 1; }, 5000));
        EXPECT_FALSE(shown(window, "userDialog"));
    });
}

// Every view of both documents by Tab and Shift+Tab, in English and in Arabic (mirrored): from the
// control each view gives the focus to, Tab walks all of the view's controls in their order and
// back to the start, Shift+Tab the same in reverse; hidden and disabled controls are no stops. Tab
// into the room list lands on its first row; Disconnect leaves the focus in the address field; the
// picker holds the keyboard and gives it back to the button that opened it.
TEST(KeyboardView, EveryViewIsOneRingBothWays)
{
    using S = IClientCore::ApplicationState;
    inEachLanguageAndDocument([&](UiRig& rig, UIController& ui, QQuickWindow* window) {
        auto focusOn = [&](const char* name) {
            return testsupport::spinUntil([&] { return focusName(window) == QLatin1String(name); }, 5000);
        };

        // Not connected: the disabled Connect and the empty list are no stops, then they are.
        ASSERT_TRUE(focusOn("baseunitNameField")) << focusName(window).toStdString();
        expectRing(window, {"aboutButton", "baseunitNameField"});
        for (char c : std::string("Huddle"))
            QTest::keyClick(window, c);
        unitRow(rig, "Huddle", "TK-9", "192.0.2.11", "AA0000000002");
        unitRow(rig, "Auditorium", "TK-6", "192.0.2.12", "AA0000000003");
        unitRow(rig, "Board Room", "TK-6", "192.0.2.13", "AA0000000004");
        ASSERT_TRUE(testsupport::spinUntil([&] { return shown(window, "baseunitRow2"); }, 10000));
        // The list's row with the keyboard is its first one.
        expectRing(window, {"aboutButton", "baseunitNameField", "connectButton", "baseunitRow0"});
        key(window, Qt::Key_Tab);
        key(window, Qt::Key_Tab);
        ASSERT_EQ(focusName(window), "baseunitRow0");
        EXPECT_EQ(named(window, "baseunitListView")->property("currentIndex").toInt(), 0);
        key(window, Qt::Key_Backtab, Qt::ShiftModifier);
        key(window, Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(focusName(window), "baseunitNameField");

        rig.setState(S::CONNECTINGWITHBASEUNIT);
        ASSERT_TRUE(focusOn("cancelConnectButton")) << focusName(window).toStdString();
        expectRing(window, {"aboutButton", "cancelConnectButton"});

        asking(rig, 4);
        ASSERT_TRUE(focusOn("passcodeField")) << focusName(window).toStdString();
        expectRing(window, {"aboutButton", "passcodeField", "passcodeCancelButton"}); // Connect waits for 4 digits
        for (char c : std::string("4711"))
            QTest::keyClick(window, c);
        expectRing(window, {"aboutButton", "passcodeField", "passcodeOkButton", "passcodeCancelButton"});

        rig.setState(S::READYTOSHARE);
        ASSERT_TRUE(focusOn("shareButton")) << focusName(window).toStdString();
        ASSERT_TRUE(testsupport::spinUntil([&] { return shown(window, "roomViewButton"); }, 10000));
        expectRing(window, {"aboutButton", "shareButton", "chooseSourceButton", "disconnectButton", "roomViewButton"});
        // The room's devices offer "Claim host" after About.
        emit ui.showPeripheralInfoView(true, true, true);
        for (auto relay : {&UIController::roomDockCameraStatus, &UIController::roomDockSpeakerStatus,
                           &UIController::roomDockMicrophoneStatus})
            emit (ui.*relay)(QStringLiteral("grey"));
        ASSERT_TRUE(testsupport::spinUntil([&] { return shown(window, "claimHostButton"); }, 5000));
        expectRing(window, {"aboutButton", "claimHostButton", "shareButton", "chooseSourceButton", "disconnectButton",
                            "roomViewButton"});
        emit ui.showPeripheralInfoView(false, false, false);

        // The picker from the ready view: its grids with something in them and Cancel.
        for (int i = 0; i < 6 && focusName(window) != QLatin1String("chooseSourceButton"); ++i)
            key(window, Qt::Key_Tab);
        key(window, Qt::Key_Return);
        ASSERT_TRUE(testsupport::spinUntil([&] { return shown(window, "sourcePicker"); }, 5000));
        auto grids = [&] {
            QStringList ring;
            for (const char* grid : {"screenGrid", "sourceGrid", "desktopGrid", "windowGrid"})
                if (shown(window, grid) && named(window, grid)->property("count").toInt() > 0)
                    ring << grid;
            return ring;
        };
        ASSERT_TRUE(testsupport::spinUntil([&] { return !grids().isEmpty(); }, 20000));
        testsupport::spinFor(300);
        const QStringList pickerRing = grids() << QStringLiteral("sourcePickerCancelButton");
        expectRing(window, pickerRing);
        key(window, Qt::Key_Escape);
        EXPECT_TRUE(focusOn("chooseSourceButton")) << focusName(window).toStdString();

        // A share started elsewhere: Choose now switches, so the focus leaves it for the card; Tab
        // goes on to Stop.
        rig.setState(S::SHARING);
        ASSERT_TRUE(focusOn("sessionCard")) << focusName(window).toStdString();
        key(window, Qt::Key_Tab);
        ASSERT_EQ(focusName(window), "stopButton");
        expectRing(window, {"stopButton", "pauseResumeButton", "chooseSourceButton", "disconnectButton"});
        key(window, Qt::Key_Tab);
        key(window, Qt::Key_Return); // Pause
        EXPECT_TRUE(testsupport::spinUntil([&] { return called(rig, QStringLiteral("mpPauseSharing 1")); }, 5000))
            << rig.core->core->calls().join('\n').toStdString();
        expectRing(window, {"stopButton", "pauseResumeButton", "chooseSourceButton", "disconnectButton"});

        // The share ends without the person's Stop: the focus rests on the card, not on Share.
        // Disconnect from the ready view: the focus goes to the address field.
        rig.setState(S::READYTOSHARE);
        ASSERT_TRUE(focusOn("sessionCard")) << focusName(window).toStdString();
        key(window, Qt::Key_Backtab, Qt::ShiftModifier);
        key(window, Qt::Key_Backtab, Qt::ShiftModifier);
        if (shown(window, "roomViewButton"))
            key(window, Qt::Key_Backtab, Qt::ShiftModifier); // the room's view, last of the session's controls
        ASSERT_EQ(focusName(window), "disconnectButton");
        key(window, Qt::Key_Return);
        ASSERT_TRUE(testsupport::spinUntil([&] { return called(rig, QStringLiteral("mpSafeDisconnectFromBaseUnit")); }, 5000))
            << rig.core->core->calls().join('\n').toStdString();
        rig.setState(S::INACTIVE);
        EXPECT_TRUE(focusOn("baseunitNameField")) << focusName(window).toStdString();
        testsupport::spinFor(300);
        EXPECT_EQ(focusName(window), "baseunitNameField");
    });
}

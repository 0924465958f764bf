// Input through the desktop's remote-desktop session, against the recording stand-in of its portals
// (the real wlr portal has no RemoteDesktop interface) handing over a PipeWire node the test makes.
// Runs inside tests/support/wayland/rig.sh (its PipeWire).
#include <gtest/gtest.h>

#include <input/PortalInput.h>
#include <screencast/ScreenCast.h>
#include <testsupport/StandInScreenCast.h>

#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>
#include <tuple>

using platform::input::MouseInput;
using platform::input::PortalInput;
using platform::screencast::CastChoice;
using platform::screencast::ScreenCast;

namespace {

// Keys of the sentinel that ends each case: what the stand-in records after it is the next case's.
constexpr uint16_t kF24 = 0x87;
const QString kSentinel = QStringLiteral("NOTIFY NotifyKeyboardKeysym 65493 0"); // XK_F24 released

class PortalInputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"));
        QString error;
        // A window of 400x300 (the stand-in offers screens and windows; it hands over this one).
        ASSERT_TRUE(cast.startProducer(QStringLiteral("luma-test-controlled"), 0xff3060a0, 400, 300, &error))
            << error.toStdString();
        ScreenCast::setChoiceStore({[this] { return CastChoice{QStringLiteral("screen"), {}, token}; },
                                    [this](const CastChoice& c) { token = c.token; }});
        ScreenCast::askAgain();
    }
    void TearDown() override { ScreenCast::setControlWanted(false); }

    // Starts the stand-in and a cast that wants control; `told` records what the cast reported.
    std::shared_ptr<ScreenCast> startCast(const QStringList& extra)
    {
        QString error;
        EXPECT_TRUE(cast.startPortal(QStringLiteral("400x300"), extra, &error)) << error.toStdString();
        ScreenCast::setBusAddress(cast.busAddress());
        ScreenCast::setControlWanted(true, [this](bool granted, bool, const QString& reason) {
            told << QStringLiteral("%1 %2").arg(granted ? QStringLiteral("granted") : QStringLiteral("refused"), reason);
        });
        return ScreenCast::acquire(20000);
    }

    // The events the stand-in recorded for `action`, in order (a sentinel key after it marks its end).
    QStringList notified(const std::function<void()>& action)
    {
        const int from = cast.said(0).size();
        action();
        input.sendKey(kF24, false, false);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!cast.said(100).mid(from).contains(kSentinel) && std::chrono::steady_clock::now() < deadline) {
        }
        EXPECT_TRUE(cast.said(0).mid(from).contains(kSentinel)) << cast.said().toStdString();
        QStringList events;
        for (const QString& line : cast.said(0).mid(from).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            if (line == kSentinel)
                break;
            if (line.startsWith(QStringLiteral("NOTIFY ")))
                events << line.mid(7);
        }
        return events;
    }

    testsupport::StandInScreenCast cast;
    QString token;
    QStringList told;
    std::pair<int, int> desktop{1280, 720};
    PortalInput input{[this] { return desktop; }};
};

MouseInput pixel(int x, int y)
{
    MouseInput m;
    m.moveToPixel = true;
    m.px = x;
    m.py = y;
    return m;
}

MouseInput normalised(uint16_t x, uint16_t y)
{
    MouseInput m;
    m.move = true;
    m.x = x;
    m.y = y;
    return m;
}

// The session asks for keyboard and pointer before the sources, keeps its choice through the
// devices (never through the sources, which the desktop refuses for such a session), and starts
// by the remote-desktop portal; a desktop pixel lands on the stream where the room sees it: the
// 400x300 window is shown fitted into the 1280x720 desktop (960x720, bands of 160), the same pixel
// on a stream that covers the desktop; a point on a band is dropped with its presses and wheel, not
// its releases (a button pressed on the picture would stay down).
TEST_F(PortalInputTest, PointerLandsAtTheStreamPositionTheRoomSees)
{
    std::shared_ptr<ScreenCast> running = startCast({});
    ASSERT_EQ(running->loss(), ScreenCast::Loss::NotLost) << running->lossReason().toStdString();
    ASSERT_TRUE(running->controlGranted());
    EXPECT_EQ(told, QStringList{QStringLiteral("granted ")});
    const QString said = cast.said();
    EXPECT_TRUE(said.contains(QStringLiteral("RDSESSION\nDEVICES types=3 persist_mode=2 restore_token=\n"
                                             "SELECT types=3 cursor_mode=4 persist_mode=0 restore_token=\nRDSTART devices=3")))
        << said.toStdString();
    EXPECT_FALSE(said.contains(QStringLiteral("START\n"))) << "ScreenCast's Start is not the session's";
    EXPECT_EQ(token, QStringLiteral("remotedesktop:stand-in-control-choice"));

    const QString node = QString::number(cast.node());
    const struct {
        const char* name;
        std::pair<int, int> desktop;
        MouseInput mouse;
        QStringList events;
    } cases[] = {
        {"centre of the fitted window", {1280, 720}, pixel(640, 360),
         {QStringLiteral("NotifyPointerMotionAbsolute %1 200 150").arg(node)}},
        {"first pixel right of the left band", {1280, 720}, pixel(160, 0),
         {QStringLiteral("NotifyPointerMotionAbsolute %1 0 0").arg(node)}},
        {"last pixel before the right band", {1280, 720}, pixel(1119, 719),
         {QStringLiteral("NotifyPointerMotionAbsolute %1 399 299").arg(node)}},
        {"on the left band, with a press", {1280, 720}, [] { MouseInput m = pixel(80, 360); m.leftDown = true; return m; }(), {}},
        {"on the right band, with a release and the wheel", {1280, 720},
         [] { MouseInput m = pixel(1200, 360); m.leftUp = true; m.wheel = 120; return m; }(),
         {QStringLiteral("NotifyPointerButton 272 0")}},
        {"outside the desktop", {1280, 720}, pixel(1280, 10), {}},
        {"stream as large as the desktop", {400, 300}, pixel(123, 45),
         {QStringLiteral("NotifyPointerMotionAbsolute %1 123 45").arg(node)}},
        {"normalised corner", {400, 300}, normalised(65535, 65535),
         {QStringLiteral("NotifyPointerMotionAbsolute %1 399 299").arg(node)}},
        {"normalised middle", {400, 300}, normalised(32768, 32768),
         {QStringLiteral("NotifyPointerMotionAbsolute %1 199 149").arg(node)}},
    };
    for (const auto& c : cases) {
        desktop = c.desktop;
        EXPECT_EQ(notified([&] { input.sendMouse(c.mouse); }), c.events) << c.name;
    }

    // The kept choice comes back to the devices' selection of the next session with control, and is
    // never offered to a session without control (whose own choice is kept as before).
    running.reset();
    ASSERT_TRUE(cast.waitSaid(QStringLiteral("CLOSE"), 20000));
    std::shared_ptr<ScreenCast> again = ScreenCast::acquire(20000);
    ASSERT_TRUE(again->controlGranted());
    EXPECT_TRUE(cast.waitSaid(QStringLiteral("DEVICES types=3 persist_mode=2 restore_token=stand-in-control-choice\n"), 20000));
    again.reset();
    ScreenCast::setControlWanted(false);
    const std::shared_ptr<ScreenCast> plain = ScreenCast::acquire(20000);
    EXPECT_FALSE(plain->controlGranted());
    EXPECT_TRUE(plain->controlReason().isEmpty());
    EXPECT_TRUE(cast.waitSaid(QStringLiteral("START\nOPEN"), 20000));
    EXPECT_TRUE(cast.said().endsWith(QStringLiteral("SELECT types=3 cursor_mode=4 persist_mode=2 restore_token=\nSTART\nOPEN\n")))
        << cast.said().toStdString();
    EXPECT_EQ(token, QStringLiteral("stand-in-choice"));
}

// Buttons as Linux input codes, the wheel as discrete steps (away from the user: up, negative),
// keys and typed characters as X key symbols; the control holds the keys it pressed.
TEST_F(PortalInputTest, ButtonsWheelAndKeysMap)
{
    const std::shared_ptr<ScreenCast> running = startCast({});
    ASSERT_TRUE(running->controlGranted()) << running->controlReason().toStdString();
    const auto buttons = [](bool MouseInput::*field) {
        MouseInput m;
        m.*field = true;
        return m;
    };
    const auto wheel = [](int delta) {
        MouseInput m;
        m.wheel = delta;
        return m;
    };
    const struct {
        const char* name;
        std::function<void()> action;
        QStringList events;
    } cases[] = {
        {"left press", [&] { input.sendMouse(buttons(&MouseInput::leftDown)); }, {"NotifyPointerButton 272 1"}},
        {"left release", [&] { input.sendMouse(buttons(&MouseInput::leftUp)); }, {"NotifyPointerButton 272 0"}},
        {"right press", [&] { input.sendMouse(buttons(&MouseInput::rightDown)); }, {"NotifyPointerButton 273 1"}},
        {"middle release", [&] { input.sendMouse(buttons(&MouseInput::middleUp)); }, {"NotifyPointerButton 274 0"}},
        {"move, then press and release in one event",
         [&] {
             MouseInput m = pixel(640, 360);
             m.leftDown = m.leftUp = true;
             input.sendMouse(m);
         },
         {QStringLiteral("NotifyPointerMotionAbsolute %1 200 150").arg(cast.node()), "NotifyPointerButton 272 1",
          "NotifyPointerButton 272 0"}},
        {"two notches away", [&] { input.sendMouse(wheel(240)); }, {"NotifyPointerAxisDiscrete 0 -2"}},
        {"a small turn towards", [&] { input.sendMouse(wheel(-30)); }, {"NotifyPointerAxisDiscrete 0 1"}},
        {"Left arrow", [&] { input.sendKey(0x25, true, true); }, {"NotifyKeyboardKeysym 65361 1"}},
        {"Return as the keypad's Enter", [&] { input.sendKey(0x0D, true, true); }, {"NotifyKeyboardKeysym 65421 1"}},
        {"right Control", [&] { input.sendKey(0x11, true, false); }, {"NotifyKeyboardKeysym 65508 0"}},
        {"F5", [&] { input.sendKey(0x74, false, true); }, {"NotifyKeyboardKeysym 65474 1"}},
        {"letter A", [&] { input.sendKey(0x41, false, true); }, {"NotifyKeyboardKeysym 65 1"}},
        {"a key without a symbol", [&] { EXPECT_FALSE(input.sendKey(0xFF, false, true)); }, {}},
        {"e acute typed", [&] { input.sendUnicode(u'\u00e9', true); }, {"NotifyKeyboardKeysym 233 1"}},
        {"euro sign typed", [&] { input.sendUnicode(u'\u20ac', false); }, {"NotifyKeyboardKeysym 16785580 0"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(notified(c.action), c.events) << c.name;
    EXPECT_TRUE(input.isKeyDown(0x41));
    EXPECT_FALSE(input.isKeyDown(0x11));
    EXPECT_EQ(input.keyScan(u'a'), 0xFFFF) << "characters go as key symbols in the desktop's layout";
}

// Where the person does not grant keyboard and pointer, or the desktop has no remote-desktop portal,
// the share goes on without control: the cast tells why, the input answers false and sends nothing.
class ControlNotGranted : public PortalInputTest,
                          public ::testing::WithParamInterface<std::tuple<const char*, const char*, const char*>> {
};

TEST_P(ControlNotGranted, IsToldAndNothingIsSent)
{
    const auto [remoteDesktop, reason, selection] = GetParam();
    const std::shared_ptr<ScreenCast> running =
        startCast({QStringLiteral("--remote-desktop"), QString::fromLatin1(remoteDesktop)});
    ASSERT_EQ(running->loss(), ScreenCast::Loss::NotLost) << running->lossReason().toStdString();
    EXPECT_FALSE(running->controlGranted());
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told.first().startsWith(QStringLiteral("refused ") + QString::fromLatin1(reason)))
        << told.first().toStdString();
    EXPECT_TRUE(cast.said().contains(QString::fromLatin1(selection))) << cast.said().toStdString();
    EXPECT_FALSE(input.sendMouse(pixel(640, 360)));
    EXPECT_FALSE(input.sendKey(0x41, false, true));
    EXPECT_FALSE(cast.said(300).contains(QStringLiteral("NOTIFY")));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ControlNotGranted,
    ::testing::Values(std::make_tuple("refuse", "the person did not allow control of the keyboard and pointer",
                                      "SELECT types=3 cursor_mode=4 persist_mode=0"),
                      std::make_tuple("absent", "no RemoteDesktop portal answers on the session bus",
                                      "SELECT types=3 cursor_mode=4 persist_mode=2")));

} // namespace

// The keyboard and mouse control over the recording input stand-in.
#include "eds/EDSKeyboardMouseControl.h"
#include "eds/KeyboardMouseControl.h"

#include "eds/DesktopInterface.h"
#include "eds/EDSDesktop.h"

#include <input/FakeInput.h>
#include <screen/FakeScreen.h>

#include <set>

#include <gtest/gtest.h>

using Events = std::vector<std::string>;

namespace {

struct Rig {
    Rig() : input(std::make_shared<platform::input::FakeInputState>()) {}
    std::unique_ptr<EDSKeyboardMouseControl> make()
    {
        return std::make_unique<EDSKeyboardMouseControl>(std::make_unique<platform::input::FakeInput>(input));
    }
    std::shared_ptr<platform::input::FakeInputState> input;
};

} // namespace

// Making a control (and ending it) lets go of Shift, Alt and Control; Meta has no key to send.
TEST(KeyboardMouseControl, ReleasesModifiersAtStartAndEnd)
{
    Rig rig;
    auto control = rig.make();
    const Events releases{"key 0x10 up", "key 0x12 up", "key 0x11 ext up"};
    EXPECT_EQ(rig.input->take(), releases);
    control.reset();
    EXPECT_EQ(rig.input->take(), releases);
}

TEST(KeyboardMouseControl, KeysOfTheTable)
{
    Rig rig;
    auto control = rig.make();
    rig.input->take();
    struct Case {
        int key;
        bool pressed;
        std::string sent;
    } cases[] = {{Qt::Key_Right, true, "key 0x27 ext down"}, {Qt::Key_Right, false, "key 0x27 ext up"},
                 {Qt::Key_Left, true, "key 0x25 ext down"},  {Qt::Key_Return, true, "key 0x0D ext down"},
                 {Qt::Key_Enter, true, "key 0x0D ext down"}, {Qt::Key_Delete, false, "key 0x2E ext up"},
                 {Qt::Key_F5, true, "key 0x74 down"},        {Qt::Key_F24, true, "key 0x87 down"},
                 {Qt::Key_Print, true, "key 0x2A down"},     {Qt::Key_Alt, true, "key 0x12 down"},
                 {Qt::Key_Backtab, true, "key 0x09 down"},   {Qt::Key_Cancel, true, "key 0x03 ext down"}};
    for (const auto& c : cases) {
        // Modifiers asked for do not apply to keys of the table.
        EXPECT_TRUE(control->sendKeyEvent(c.key, Qt::ShiftModifier, QString(), c.pressed));
        EXPECT_EQ(rig.input->take(), Events{c.sent}) << std::hex << c.key;
    }
    // Caps Lock goes off first, on every key.
    rig.input->capsLock = true;
    EXPECT_TRUE(control->sendKeyEvent(Qt::Key_Up, Qt::NoModifier, QString(), true));
    EXPECT_EQ(rig.input->take(), (Events{"key 0x14 down", "key 0x14 up", "key 0x26 ext down"}));
    EXPECT_FALSE(rig.input->capsLock);
    // A key without a row and without text sends nothing.
    EXPECT_FALSE(control->sendKeyEvent(Qt::Key_Meta, Qt::NoModifier, QString(), true));
    EXPECT_TRUE(control->lastError().isEmpty());
    EXPECT_TRUE(rig.input->take().empty());
    // A key the input refuses is still answered true, with the reason kept.
    rig.input->refuseKeys = true;
    EXPECT_TRUE(control->sendKeyEvent(Qt::Key_Home, Qt::NoModifier, QString(), true));
    EXPECT_FALSE(control->lastError().isEmpty());
}

// Absolute input on the virtual desktop: a move unless the position is the stored one (never
// written by this operation), a press or release where a button changed.
TEST(KeyboardMouseControl, VirtualDesktopMouse)
{
    Rig rig;
    auto control = rig.make();
    rig.input->take();
    EXPECT_TRUE(control->sendVirtualDesktopMouseEvent(true, false, 65535, 32768, false));
    EXPECT_EQ(rig.input->take(), (Events{"move 65535 32768", "left down"}));
    EXPECT_TRUE(control->sendVirtualDesktopMouseEvent(true, false, 65535, 32768, true));
    EXPECT_EQ(rig.input->take(), (Events{"move 65535 32768"}));
    EXPECT_TRUE(control->sendVirtualDesktopMouseEvent(false, true, 0, 0, false));
    EXPECT_EQ(rig.input->take(), (Events{"left up", "right down"}));
    EXPECT_TRUE(control->sendVirtualDesktopMouseEvent(false, false, 10, 0, false));
    EXPECT_EQ(rig.input->take(), (Events{"move 10 0", "right up"}));
}

// Typed characters: the layout's key with the modifiers it needs; the modifiers the user held are
// released or pressed for the key and put back afterwards.
TEST(KeyboardMouseControl, CharactersThroughTheLayout)
{
    Rig rig;
    auto control = rig.make();
    rig.input->take();
    struct Case {
        const char* name;
        std::set<uint16_t> held;
        QString text;
        Qt::KeyboardModifiers modifiers;
        bool pressed;
        Events sent;
    } cases[] = {
        {"upper-case A", {}, "A", Qt::NoModifier, true, {"key 0x10 down", "key 0x41 down", "key 0x10 up"}},
        {"its release", {}, "A", Qt::NoModifier, false, {"key 0x41 up"}},
        {"a with Shift held", {0x10}, "a", Qt::ShiftModifier, true, {"key 0x10 up", "key 0x41 down", "key 0x10 down"}},
        {"A with Control", {}, "A", Qt::ControlModifier, true,
         {"key 0x11 ext down", "key 0x10 down", "key 0x41 down", "key 0x10 up", "key 0x11 ext up"}},
        {"! with Control held", {0x11}, "!", Qt::ControlModifier, true,
         {"key 0x11 ext up", "key 0x10 down", "key 0x31 down", "key 0x10 up", "key 0x11 ext down"}},
        {"space with Shift held", {0x10}, " ", Qt::NoModifier, true, {"key 0x20 down"}},
        {"euro sign", {}, QString(QChar(0x20AC)), Qt::NoModifier, true, {"unicode 0x20AC down"}},
        {"euro sign with Alt", {}, QString(QChar(0x20AC)), Qt::AltModifier, true,
         {"key 0x12 down", "unicode 0x20AC down", "key 0x12 up"}},
    };
    for (const Case& c : cases) {
        rig.input->keysDown = c.held;
        EXPECT_TRUE(control->sendKeyEvent(Qt::Key_A, c.modifiers, c.text, c.pressed)) << c.name;
        EXPECT_EQ(rig.input->take(), c.sent) << c.name;
    }
}

TEST(KeyboardMouseControl, NamedCombinations)
{
    Rig rig;
    auto control = rig.make();
    rig.input->take();
    struct Case {
        const char* name;
        bool result;
        Events sent;
    } cases[] = {
        {"altTab", true, {"key 0x12 down", "key 0x09 down", "key 0x09 up", "key 0x12 up"}},
        {"winLock", true, {"key 0x5B down", "key 0x4C down", "key 0x4C up", "key 0x5B up"}},
        {"ctrlShiftEsc", true,
         {"key 0x11 down", "key 0x10 down", "key 0x1B down", "key 0x1B up", "key 0x10 up", "key 0x11 up"}},
        {"printScr", true, {"key 0x2C down", "key 0x2C up"}},
        {"doubleCtrlAltInsert", true,
         {"key 0x11 down", "key 0x12 down", "key 0x2D down", "key 0x2D up", "key 0x12 up", "key 0x11 up",
          "key 0x11 down", "key 0x12 down", "key 0x2D down", "key 0x2D up", "key 0x12 up", "key 0x11 up"}},
        {"WinD", false, {}},
        {"capsLock", false, {}},
        {"ctrlAltDel", false, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(control->simulateKeyCombination(QString::fromLatin1(c.name)), c.result) << c.name;
        EXPECT_EQ(rig.input->take(), c.sent) << c.name;
    }
    EXPECT_FALSE(control->simulateKeyCombination("ctrlAltDel"));
    EXPECT_EQ(control->lastError(), "Could not open Winlogon desktop.");
    EXPECT_TRUE(control->simulateKeyCombination("winD"));
    EXPECT_TRUE(control->lastError().isEmpty());
}

// Mouse input at root pixels: a move when the point changed, each changed button once, the wheel.
TEST(KeyboardMouseControl, MouseAtRootPixels)
{
    Rig rig;
    auto control = rig.make();
    rig.input->take();
    EXPECT_TRUE(control->sendMouseEvent(false, false, false, 0, 0, 0, 1920, 1080));
    EXPECT_TRUE(rig.input->take().empty()); // (0, 0) is where the last position starts
    EXPECT_TRUE(control->sendMouseEvent(true, false, false, 2000, 200, 0, 1920, 1080));
    EXPECT_EQ(rig.input->take(), (Events{"pixel 2000 200", "left down"})); // beyond the primary screen
    EXPECT_TRUE(control->sendMouseEvent(true, false, false, 2000, 200, 0, 1920, 1080));
    EXPECT_TRUE(rig.input->take().empty());
    EXPECT_TRUE(control->sendMouseEvent(false, true, true, 2000, 200, -120, 1920, 1080));
    EXPECT_EQ(rig.input->take(), (Events{"left up", "right down", "middle down", "wheel -120"}));
}

TEST(KeyboardMouseControl, BlockingGoesThroughTheDesktopOnce)
{
    auto screen = std::make_shared<platform::screen::FakeScreenState>();
    edscommon::desktopinterface::Functions functions;
    int desktops = 0;
    functions.createDesktop = [screen, &desktops]() -> std::unique_ptr<edscommon::Desktop> {
        ++desktops;
        return std::make_unique<EDSDesktop>(std::make_unique<platform::screen::FakeScreen>(screen));
    };
    edscommon::desktopinterface::setFunctions(functions);
    Rig rig;
    auto control = rig.make();
    EXPECT_TRUE(control->unblockInput()); // not blocked: nothing to do
    EXPECT_EQ(desktops, 0);
    EXPECT_TRUE(control->blockInput());
    EXPECT_TRUE(control->blockInput());
    EXPECT_EQ(desktops, 1);
    EXPECT_TRUE(screen->inputBlocked);
    EXPECT_TRUE(control->unblockInput());
    EXPECT_FALSE(screen->inputBlocked);
    screen->blockRefused = true;
    EXPECT_FALSE(control->blockInput());
    EXPECT_TRUE(control->blockInput()); // marked blocked whatever the result
    edscommon::desktopinterface::setFunctions(edscommon::desktopinterface::Functions());
}

TEST(KeyboardMouseControl, FactoryTakesTheTestsCreator)
{
    Rig rig;
    edsserver::factory::testing::setCreateKeyboardMouseControlFunction(
        [&rig] { return std::unique_ptr<edsserver::KeyboardMouseControl>(rig.make()); });
    auto control = edsserver::factory::createKeyboardMouseControl();
    ASSERT_TRUE(control);
    control->sendKeyEvent(Qt::Key_Right, Qt::NoModifier, QString(), true);
    EXPECT_EQ(rig.input->take().back(), "key 0x27 ext down");
    edsserver::factory::testing::setCreateKeyboardMouseControlFunction({});
    EXPECT_THROW(edsserver::factory::createKeyboardMouseControl(), std::bad_function_call);
    edsserver::factory::testing::resetCreateKeyboardMouseControlFunction();
}

// The keyboard and mouse control over the recording input stand-in.
#include "eds/EDSKeyboardMouseControl.h"
#include "eds/KeyboardMouseControl.h"

#include <input/FakeInput.h>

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
    // A key without a row and without text sends nothing; characters are not injected here.
    EXPECT_FALSE(control->sendKeyEvent(Qt::Key_Meta, Qt::NoModifier, QString(), true));
    EXPECT_TRUE(control->lastError().isEmpty());
    EXPECT_FALSE(control->sendKeyEvent(Qt::Key_A, Qt::NoModifier, QStringLiteral("a"), true));
    EXPECT_FALSE(control->lastError().isEmpty());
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
    // Not available here.
    EXPECT_FALSE(control->sendMouseEvent(true, false, false, 10, 20, 0, 1920, 1080));
    EXPECT_FALSE(control->simulateKeyCombination(QStringLiteral("altTab")));
    EXPECT_FALSE(control->blockInput());
    EXPECT_FALSE(control->unblockInput());
    EXPECT_TRUE(rig.input->take().empty());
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

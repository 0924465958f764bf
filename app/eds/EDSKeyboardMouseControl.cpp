#include "eds/EDSKeyboardMouseControl.h"

#include <input/input.h>

#include <QCoreApplication>

namespace {

constexpr int kCapsLock = 0x14;

// Keys sent as the right-hand or keypad variant.
bool isExtended(int vk)
{
    switch (vk) {
    case 0x2E: case 0x24: case 0x25: case 0x26: case 0x27: case 0x28: case 0x21: case 0x22:
    case 0x23: case 0x2D: case 0x03: case 0x0D: case 0x6F: case 0x11: case 0xA5:
        return true;
    default:
        return false;
    }
}

QString notAvailable()
{
    return QCoreApplication::translate("EDSKeyboardMouseControl", "Not available on this system.");
}

} // namespace

EDSKeyboardMouseControl::EDSKeyboardMouseControl() : EDSKeyboardMouseControl(platform::input::make_input()) {}

EDSKeyboardMouseControl::EDSKeyboardMouseControl(std::unique_ptr<platform::input::Input> input)
    : QObject(nullptr), mvInput(input ? std::move(input) : platform::input::make_input())
{
    releaseModifiers();
}

EDSKeyboardMouseControl::~EDSKeyboardMouseControl()
{
    releaseModifiers();
}

void EDSKeyboardMouseControl::releaseModifiers()
{
    for (int key : {int(Qt::Key_Shift), int(Qt::Key_Alt), int(Qt::Key_Control), int(Qt::Key_Meta)})
        sendKeyEvent(key, Qt::NoModifier, QString(), false);
}

int EDSKeyboardMouseControl::virtualKeyOf(int qtKey)
{
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return 0x6F + (qtKey - Qt::Key_F1 + 1);
    switch (qtKey) {
    case Qt::Key_Escape: return 0x1B;
    case Qt::Key_Tab: return 0x09;
    case Qt::Key_Backtab: return 0x09;
    case Qt::Key_Backspace: return 0x08;
    case Qt::Key_Return: return 0x0D;
    case Qt::Key_Enter: return 0x0D;
    case Qt::Key_Insert: return 0x2D;
    case Qt::Key_Delete: return 0x2E;
    case Qt::Key_Pause: return 0x13;
    case Qt::Key_Print: return 0x2A;
    case Qt::Key_Clear: return 0x0C;
    case Qt::Key_Home: return 0x24;
    case Qt::Key_End: return 0x23;
    case Qt::Key_Left: return 0x25;
    case Qt::Key_Up: return 0x26;
    case Qt::Key_Right: return 0x27;
    case Qt::Key_Down: return 0x28;
    case Qt::Key_PageUp: return 0x21;
    case Qt::Key_PageDown: return 0x22;
    case Qt::Key_Shift: return 0x10;
    case Qt::Key_Control: return 0x11;
    case Qt::Key_Alt: return 0x12;
    case Qt::Key_CapsLock: return 0x14;
    case Qt::Key_NumLock: return 0x90;
    case Qt::Key_ScrollLock: return 0x91;
    case Qt::Key_Cancel: return 0x03;
    default: return -1;
    }
}

bool EDSKeyboardMouseControl::sendKeyEvent(int key, Qt::KeyboardModifiers, const QString& text, bool pressed)
{
    if (mvInput->isCapsLockOn()) {
        mvInput->sendKey(kCapsLock, false, true);
        mvInput->sendKey(kCapsLock, false, false);
    }
    mvLastError.clear();
    const int vk = virtualKeyOf(key);
    if (vk < 0) {
        // Characters would need the keyboard layout's key for each one; not built here yet.
        if (!text.isEmpty())
            mvLastError = notAvailable();
        return false;
    }
    if (!mvInput->sendKey(static_cast<uint16_t>(vk), isExtended(vk), pressed))
        mvLastError = QCoreApplication::translate("EDSKeyboardMouseControl", "The key could not be sent.");
    return true;
}

bool EDSKeyboardMouseControl::simulateKeyCombination(const QString&)
{
    mvLastError = notAvailable();
    return false;
}

bool EDSKeyboardMouseControl::sendMouseEvent(bool, bool, bool, unsigned, unsigned, int, int, int)
{
    mvLastError = notAvailable();
    return false;
}

bool EDSKeyboardMouseControl::sendVirtualDesktopMouseEvent(bool left, bool right, int x, int y, bool)
{
    mvLastError.clear();
    platform::input::MouseInput input;
    input.x = static_cast<uint16_t>(x);
    input.y = static_cast<uint16_t>(y);
    // The stored position belongs to sendMouseEvent and is never written here.
    input.move = static_cast<unsigned>(x) != mvLastX || static_cast<unsigned>(y) != mvLastY;
    input.leftDown = left && !mvLeft;
    input.leftUp = !left && mvLeft;
    input.rightDown = right && !mvRight;
    input.rightUp = !right && mvRight;
    mvInput->sendMouse(input);
    mvLeft = left;
    mvRight = right;
    return true;
}

bool EDSKeyboardMouseControl::blockInput()
{
    mvLastError = notAvailable();
    return false;
}

bool EDSKeyboardMouseControl::unblockInput()
{
    mvLastError = notAvailable();
    return false;
}

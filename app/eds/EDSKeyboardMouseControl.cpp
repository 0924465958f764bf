#include "eds/EDSKeyboardMouseControl.h"

#include "eds/Desktop.h"
#include "eds/DesktopInterface.h"

#include <input/input.h>

#include <QCoreApplication>
#include <QThread>

namespace {

constexpr uint16_t kCapsLock = 0x14;
constexpr uint16_t kShift = 0x10;
constexpr uint16_t kControl = 0x11;
constexpr uint16_t kAlt = 0x12;
constexpr uint16_t kSpace = 0x20;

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

// ASCII letters and digits, and beyond ASCII every letter or number.
bool isLetterOrDigit(char16_t c)
{
    if (c < 0x80)
        return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
    const QChar q(c);
    return q.isLetter() || q.isNumber();
}

QString translated(const char* text)
{
    return QCoreApplication::translate("EDSKeyboardMouseControl", text);
}

} // namespace

// The secure attention sequence's helper thread: it would move onto the Winlogon desktop and post the
// hot key there. This system has no Winlogon desktop, so it reports that it could not open it.
class _EDSCtrlAltDeleteThread : public QThread {
public:
    _EDSCtrlAltDeleteThread()
    {
        start(QThread::InheritPriority);
        wait();
    }
    bool success() const { return mvSuccess; }
    const QString& errorText() const { return mvError; }

protected:
    void run() override
    {
        mvSuccess = false;
        mvError = translated("Could not open Winlogon desktop.");
    }

private:
    bool mvSuccess = false;
    QString mvError;
};

// Presses or releases one modifier for the duration of a key event and puts it back afterwards.
class EDSKeyboardMouseControl::ModifierGuard {
public:
    ModifierGuard(platform::input::Input& input, uint16_t vk, bool extended)
        : mvInput(input), mvVk(vk), mvExtended(extended)
    {
    }
    void press()
    {
        if (!mvInput.isKeyDown(mvVk)) {
            mvInput.sendKey(mvVk, mvExtended, true);
            mvPressed = true;
        }
    }
    void release()
    {
        if (mvInput.isKeyDown(mvVk)) {
            mvInput.sendKey(mvVk, mvExtended, false);
            mvReleased = true;
        }
    }
    void restore()
    {
        if (mvPressed)
            mvInput.sendKey(mvVk, mvExtended, false);
        else if (mvReleased)
            mvInput.sendKey(mvVk, mvExtended, true);
        mvPressed = mvReleased = false;
    }

private:
    platform::input::Input& mvInput;
    uint16_t mvVk;
    bool mvExtended;
    bool mvPressed = false;
    bool mvReleased = false;
};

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

bool EDSKeyboardMouseControl::sendKeyEvent(int key, Qt::KeyboardModifiers modifiers, const QString& text,
                                           bool pressed)
{
    if (mvInput->isCapsLockOn()) {
        mvInput->sendKey(kCapsLock, false, true);
        mvInput->sendKey(kCapsLock, false, false);
    }
    mvLastError.clear();
    const bool shift = modifiers & Qt::ShiftModifier;
    const bool control = modifiers & Qt::ControlModifier;
    const bool alt = modifiers & Qt::AltModifier;
    const int count = int(shift) + int(control) + int(alt);

    uint16_t vk = 0;
    bool extended = false;
    bool unicode = false;
    char16_t character = 0;
    bool handleModifiers = false;
    bool wantShift = false, wantControl = false, wantAlt = false;
    const int tableKey = virtualKeyOf(key);
    if (tableKey >= 0) {
        vk = static_cast<uint16_t>(tableKey);
        extended = isExtended(tableKey);
    } else {
        if (text.isEmpty())
            return false;
        character = text.at(0).unicode();
        const int scan = mvInput->keyScan(character);
        if (scan == 0xFFFF) {
            unicode = true;
            if (count > 0) {
                handleModifiers = true;
                wantShift = shift;
                wantControl = control;
                wantAlt = alt;
            }
        } else {
            vk = static_cast<uint16_t>(scan & 0xFF);
            handleModifiers = true;
            wantShift = scan & 0x100;
            wantControl = scan & 0x200;
            wantAlt = scan & 0x400;
            if (isLetterOrDigit(character)) {
                wantControl = wantControl || control;
                wantAlt = wantAlt || alt;
            }
        }
    }

    ModifierGuard shiftGuard(*mvInput, kShift, false);
    ModifierGuard altGuard(*mvInput, kAlt, false);
    ModifierGuard controlGuard(*mvInput, kControl, true);
    if (pressed && handleModifiers) {
        wantControl ? controlGuard.press() : controlGuard.release();
        wantAlt ? altGuard.press() : altGuard.release();
        if (wantShift)
            shiftGuard.press();
        else if (vk != kSpace || unicode)
            shiftGuard.release();
    }
    const bool sent = unicode ? mvInput->sendUnicode(character, pressed) : mvInput->sendKey(vk, extended, pressed);
    if (!sent)
        mvLastError = translated("The key could not be sent.");
    shiftGuard.restore();
    altGuard.restore();
    controlGuard.restore();
    return true;
}

void EDSKeyboardMouseControl::pressCombination(std::initializer_list<uint16_t> keys)
{
    for (uint16_t vk : keys)
        mvInput->sendKey(vk, false, true);
    for (auto it = std::rbegin(keys); it != std::rend(keys); ++it)
        mvInput->sendKey(*it, false, false);
}

bool EDSKeyboardMouseControl::secureAttentionSequence()
{
    mvLastError.clear();
    if (!isWindows8OrLater())
        return false;
    _EDSCtrlAltDeleteThread thread;
    if (!thread.success())
        mvLastError = thread.errorText();
    return thread.success();
}

bool EDSKeyboardMouseControl::simulateKeyCombination(const QString& name)
{
    mvLastError.clear();
    const struct {
        const char* name;
        std::initializer_list<uint16_t> keys;
    } presses[] = {{"winMenu", {0x11, 0x1B}},      {"ctrlEsc", {0x11, 0x1B}},      {"winLock", {0x5B, 0x4C}},
                   {"ctrlShiftEsc", {0x11, 0x10, 0x1B}}, {"winD", {0x5B, 0x44}}, {"altEsc", {0x12, 0x1B}},
                   {"altTab", {0x12, 0x09}},       {"altSpace", {0x12, 0x20}},     {"altPrintScr", {0x12, 0x2C}},
                   {"winE", {0x5B, 0x45}},         {"winR", {0x5B, 0x52}},         {"winF", {0x5B, 0x46}},
                   {"altF4", {0x12, 0x73}},        {"ctrlAltInsert", {0x11, 0x12, 0x2D}}};
    for (const auto& press : presses) {
        if (name == QLatin1String(press.name)) {
            pressCombination(press.keys);
            return true;
        }
    }
    if (name == QLatin1String("printScr")) {
        mvInput->sendKey(0x2C, false, true);
        mvInput->sendKey(0x2C, false, false);
        return true;
    }
    if (name == QLatin1String("doubleCtrlAltInsert")) {
        pressCombination({0x11, 0x12, 0x2D});
        pressCombination({0x11, 0x12, 0x2D});
        return true;
    }
    if (name == QLatin1String("ctrlAltDel"))
        return secureAttentionSequence();
    if (name == QLatin1String("doubleCtrlAltDel"))
        return secureAttentionSequence() && secureAttentionSequence();
    return false;
}

bool EDSKeyboardMouseControl::sendMouseEvent(bool left, bool middle, bool right, unsigned x, unsigned y, int wheel,
                                             int, int)
{
    mvLastError.clear();
    platform::input::MouseInput input;
    // The point is the root pixel itself: a normalised value over one area would land elsewhere when
    // that area is not the whole desktop.
    if (x != mvLastX || y != mvLastY) {
        input.moveToPixel = true;
        input.px = static_cast<int32_t>(x);
        input.py = static_cast<int32_t>(y);
        mvLastX = x;
        mvLastY = y;
    }
    input.leftDown = left && !mvLeft;
    input.leftUp = !left && mvLeft;
    input.rightDown = right && !mvRight;
    input.rightUp = !right && mvRight;
    input.middleDown = middle && !mvMiddle;
    input.middleUp = !middle && mvMiddle;
    input.wheel = wheel;
    mvInput->sendMouse(input);
    mvLeft = left;
    mvMiddle = middle;
    mvRight = right;
    return true;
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
    if (mvInputBlocked)
        return true;
    mvLastError.clear();
    mvInputBlocked = true;
    std::unique_ptr<edscommon::Desktop> desktop = edscommon::desktopinterface::createDesktop();
    return desktop && desktop->mpBlockInput(true);
}

bool EDSKeyboardMouseControl::unblockInput()
{
    if (!mvInputBlocked)
        return true;
    mvLastError.clear();
    mvInputBlocked = false;
    std::unique_ptr<edscommon::Desktop> desktop = edscommon::desktopinterface::createDesktop();
    return desktop && desktop->mpBlockInput(false);
}

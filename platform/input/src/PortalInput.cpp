#include "input/PortalInput.h"

#include "VirtualKeys.h"

#include <lol/QtStream.h>
#include <lol/lol.h>
#include <screencast/ScreenCast.h>
#include <xlib/XlibLock.h>

#include <X11/Xlib.h>

#include <algorithm>
#include <cstdlib>

namespace platform::input {
namespace {

using screencast::ScreenCast;

// Linux input event codes of the buttons.
constexpr int kButtonLeft = 0x110, kButtonRight = 0x111, kButtonMiddle = 0x112;

// The X screen's size as it stands (asked each time: the desktop may change its size); the display
// is opened once and closed with the last copy.
class XScreenSize {
public:
    XScreenSize()
        : m_display(xlib::XlibLock::openDisplay(), &xlib::XlibLock::closeDisplay)
    {
    }
    std::pair<int, int> operator()() const
    {
        if (!m_display)
            return {0, 0};
        Window root = 0;
        int x = 0, y = 0;
        unsigned width = 0, height = 0, border = 0, depth = 0;
        if (!XGetGeometry(m_display.get(), DefaultRootWindow(m_display.get()), &root, &x, &y, &width, &height, &border,
                          &depth))
            return {0, 0};
        return {static_cast<int>(width), static_cast<int>(height)};
    }

private:
    std::shared_ptr<Display> m_display;
};

// The cast that takes input now; null (told once per cast in the log) when there is none.
std::shared_ptr<ScreenCast> controllingCast()
{
    static std::weak_ptr<ScreenCast> toldFor;
    static bool toldNone = false;
    std::shared_ptr<ScreenCast> cast = ScreenCast::running();
    if (!cast) {
        if (!toldNone)
            LOL_INFO << "[PortalInput] input from the room is dropped: no screen cast runs";
        toldNone = true;
        return {};
    }
    toldNone = false;
    if (cast->controlGranted())
        return cast;
    if (toldFor.lock() != cast) {
        toldFor = cast;
        LOL_WARNING << "[PortalInput] input from the room is dropped: "
                    << (cast->controlReason().isEmpty() ? QStringLiteral("the cast was started without control")
                                                        : cast->controlReason());
    }
    return {};
}

} // namespace

PortalInput::PortalInput(DesktopSize desktopSize)
    : m_desktopSize(desktopSize ? std::move(desktopSize) : DesktopSize(XScreenSize()))
{
}

PortalInput::~PortalInput()
{
    // Keys left down by this control would stay down on the desktop.
    const std::set<uint16_t> down = m_down;
    for (uint16_t vk : down)
        sendKey(vk, false, false);
}

bool PortalInput::toStream(int px, int py, int desktopW, int desktopH, int streamW, int streamH, double* sx,
                           double* sy)
{
    if (desktopW <= 0 || desktopH <= 0 || streamW <= 0 || streamH <= 0 || px < 0 || py < 0 || px >= desktopW ||
        py >= desktopH)
        return false;
    if (desktopW <= streamW && desktopH <= streamH) { // the capture copies the desktop's rectangle itself
        *sx = px;
        *sy = py;
        return true;
    }
    // As the capture fits a picture of another size: scaled to the smaller side, centred.
    const double scale = std::min(double(desktopW) / streamW, double(desktopH) / streamH);
    const int w = std::max(1, std::min(desktopW, int(streamW * scale + 0.5)));
    const int h = std::max(1, std::min(desktopH, int(streamH * scale + 0.5)));
    const int left = (desktopW - w) / 2, top = (desktopH - h) / 2;
    if (px < left || px >= left + w || py < top || py >= top + h)
        return false;
    *sx = std::min(double(streamW - 1), (px - left) / scale);
    *sy = std::min(double(streamH - 1), (py - top) / scale);
    return true;
}

bool PortalInput::sendMouse(const MouseInput& input)
{
    const std::shared_ptr<ScreenCast> cast = controllingCast();
    if (!cast)
        return false;
    bool onPicture = true;
    if (input.moveToPixel || input.move) {
        const auto [width, height] = m_desktopSize();
        int px = input.px, py = input.py;
        if (!input.moveToPixel) {
            px = static_cast<int>(input.x * (static_cast<long>(width) - 1) / 65535);
            py = static_cast<int>(input.y * (static_cast<long>(height) - 1) / 65535);
        }
        const QSize stream = cast->streamSize();
        double sx = 0, sy = 0;
        onPicture = toStream(px, py, width, height, stream.width(), stream.height(), &sx, &sy);
        if (onPicture)
            cast->pointerMotion(sx, sy);
    }
    const struct {
        bool on;
        int button;
        bool pressed;
    } steps[] = {{input.leftDown, kButtonLeft, true},     {input.leftUp, kButtonLeft, false},
                 {input.rightDown, kButtonRight, true},   {input.rightUp, kButtonRight, false},
                 {input.middleDown, kButtonMiddle, true}, {input.middleUp, kButtonMiddle, false}};
    // Off the shared picture the pointer stays where it was: presses and the wheel would act there,
    // so they are dropped; releases still go, or a button pressed on the picture would stay down.
    for (const auto& step : steps)
        if (step.on && (onPicture || !step.pressed))
            cast->pointerButton(step.button, step.pressed);
    if (!onPicture)
        return false;
    if (input.wheel != 0) {
        // A notch away from the user scrolls up: a negative step.
        const int notches = std::max(1, std::abs(input.wheel) / 120);
        cast->pointerAxisDiscrete(0, input.wheel > 0 ? -notches : notches);
    }
    return true;
}

bool PortalInput::sendKeysym(unsigned long keysym, bool pressed)
{
    const std::shared_ptr<ScreenCast> cast = controllingCast();
    if (!cast || keysym == 0)
        return false;
    cast->keyboardKeysym(static_cast<int>(keysym), pressed);
    return true;
}

bool PortalInput::sendKey(uint16_t virtualKey, bool extended, bool pressed)
{
    if (!sendKeysym(keysymOf(virtualKey, extended), pressed))
        return false;
    if (pressed)
        m_down.insert(virtualKey);
    else
        m_down.erase(virtualKey);
    return true;
}

bool PortalInput::sendUnicode(char16_t c, bool pressed)
{
    return sendKeysym(keysymOfCharacter(c), pressed);
}

bool PortalInput::isKeyDown(uint16_t virtualKey)
{
    return m_down.count(virtualKey) > 0;
}

} // namespace platform::input

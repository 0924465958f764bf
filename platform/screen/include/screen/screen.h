#pragma once

#include <pixels/I420Layout.h>

#include <QList>
#include <QRect>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace platform::windows {
class ChangeWatch; // windows/windows.h
}

namespace platform::screen {

struct CursorImage {
    int width = 0;
    int height = 0;
    int hotX = 0;
    int hotY = 0;
    std::vector<uint32_t> argb; // width x height pixels, 0xAARRGGBB, premultiplied as the server keeps them
};

struct Monitor {
    QString name;
    QRect geometry;
    bool primary = false;
    int refreshRate = 0;
    QList<QSize> modes; // largest first
};

// Why a screen cannot be captured, for good: the share stops and the person reads a sentence.
enum class CaptureLoss {
    NotLost,    // grabs work, or may work again
    Unreadable, // the desktop's pixels cannot be read here (an X server that refuses them, no portal)
    Cancelled,  // the person cancelled the desktop's dialog
    Ended,      // the desktop ended the share of a screen (stopped from its own controls)
    WindowClosed, // the desktop ended the share of a window: the window was closed (or its share stopped)
    ScreenGone, // the shared screen went (its monitor unplugged or taken off the desktop)
    Unanswered, // the desktop's screen-sharing service failed, also when asked again: Share may work later
    TimedOut,   // the person did not answer the desktop's dialog in time: it was withdrawn
};

// The desktop as one thread sees it: one connection to the display per object, used by the thread
// that created it only.
class Screen {
public:
    virtual ~Screen() = default;

    // After a failed grab: whether grabs will keep failing, and why. The back end logs the reason
    // once.
    virtual CaptureLoss captureLoss() { return CaptureLoss::NotLost; }

    // Copies the rectangle (desktop coordinates) into `dst`, rows of rect.width() x 4 bytes (B, G, R, x).
    // False when it cannot be copied (no display, or the rectangle is not inside the screen).
    virtual bool grab(const QRect& rect, uint8_t* dst) = 0;
    // The rectangle's pixels without a copy where the back end can: a view of its own buffer, rows
    // of *strideBytes bytes (B, G, R, x), valid until the next grab on this object. Null when it
    // cannot (the caller then copies with `grab`).
    virtual const uint8_t* grabView(const QRect& rect, int* strideBytes)
    {
        (void)rect;
        (void)strideBytes;
        return nullptr;
    }
    // A grab into one of the back end's own buffers that the caller may keep: the pixels stay as they
    // are while any copy of `keeper` lives (on any thread), and later grabs never write into a kept
    // buffer. The back end keeps a small number of buffers; `pixels` is null when none is free or
    // it has none (the caller then uses grabView or grab).
    struct SharedGrab {
        const uint8_t* pixels = nullptr;
        int strideBytes = 0;
        std::shared_ptr<const void> keeper;
        // Valid (grabForEncoder only): the pixels are the encoder's own picture in this layout.
        pixels::I420Layout i420;
    };
    virtual SharedGrab grabShared(const QRect& rect)
    {
        (void)rect;
        return {};
    }
    // As grabShared, for a caller that hands the picture to the encoder: where the desktop sends its
    // pictures (a screen cast), the picture as the encoder takes it (I420 of the rectangle's size,
    // padded to multiples of 16, the pointer drawn in), made as the desktop's buffer came, which the
    // caller neither converts nor copies. `pixels` is null where the back end has none (yet): the
    // caller then grabs 32-bit pixels.
    virtual SharedGrab grabForEncoder(const QRect& rect)
    {
        (void)rect;
        return {};
    }
    // News of changes of what the rectangle shows, so that a capture need not grab and compare to find
    // out (X11: XDamage on the root window). Null where the back end tells nothing.
    // (Defined in make_screen.cpp: the watch's type is only declared here.)
    virtual std::unique_ptr<platform::windows::ChangeWatch> watchChanges(const QRect& rect);
    // News of each picture the desktop hands over, where grabs read pictures the desktop sends on
    // its own (a screen cast): Changed once a picture newer than the last grab's came (it may show
    // the same as before). Null where a grab reads the screen as it stands (X11). The watch lives no
    // longer than this screen and is waited on from the thread that grabs.
    virtual std::unique_ptr<platform::windows::ChangeWatch> watchPictures();
    // Pointer position and the shown shape's handle (0 when the cursor is hidden).
    virtual bool cursorPosition(int* x, int* y, int* handle) = 0;
    // The current cursor shape when its handle is `handle`; false otherwise.
    virtual bool cursorImage(int handle, CursorImage* image) = 0;
    // A lock screen is up (the input goes to another desktop).
    virtual bool isLocked() = 0;
    virtual bool screenSaverActive() = 0;
    // Grabs (true) or releases (false) keyboard and pointer on the root window.
    virtual bool blockInput(bool block) = 0;
    virtual QList<Monitor> monitors() = 0;

    // Monitor power management (X11: DPMS). Each answers false where the display has none or the
    // request is refused.
    // Whether idle monitors are powered off at all (X11: DPMS enabled).
    virtual bool setPowerOffActive(bool active) = 0;
    // Idle seconds before the monitors power off.
    virtual bool setPowerOffTimeout(int seconds) = 0;
    // Powers the monitors on or off now.
    virtual bool forceMonitorPower(bool on) = 0;
};

// The desktop of this session, chosen once per process and logged in one line: on a Wayland session
// (XDG_SESSION_TYPE=wayland, WAYLAND_DISPLAY set, or an X root that cannot be read) the desktop's
// ScreenCast portal and its PipeWire stream; otherwise X11 ($DISPLAY; a desktop that answers every
// grab with false when no display opens).
std::unique_ptr<Screen> make_screen();
// The Wayland choice of make_screen (the portal), for the other capture layers.
bool capturesThroughPortal();

} // namespace platform::screen

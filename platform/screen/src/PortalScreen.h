#pragma once

#include "CastScreenWatch.h"
#include "PointerOverlay.h"
#include "screen/screen.h"

#include <screencast/PicturePool.h>
#include <screencast/PipeWireStream.h>

#include <QStringList>

#include <chrono>
#include <memory>

namespace platform::screencast {
class ScreenCast;
class StartCancel;
}

namespace platform::screen {

class X11Screen;

// Wayland back end: the pictures of the desktop's screen cast (what the person chose in the
// desktop's dialog: a screen or one window), started by the first grab of any such screen (this may
// wait for the dialog) and shared by all of them; a screen that never grabs (pointer, monitors)
// never starts one. The pointer is drawn into the pictures, by the desktop or, where it tells the
// pointer beside them (GNOME), by the cast's stream into the pictures it converts for the encoder
// (grabForEncoder) and here into 32-bit ones (PointerOverlay), so it shows as hidden to the
// pointer's own reports; input blocking, lock and power management are the desktop's own and answer
// false.
// A virtual monitor the driver plugged is not in the desktop's cast: a grab inside one is served
// from that monitor's own stream (VirtualMonitorPictures), never from the cast; there a grab that
// lies neither on the cast's picture nor inside a virtual monitor is refused (logged once).
// A cast of a screen that ends as one of the desktop's screens goes is that screen gone
// (CastScreenWatch); a capture that lets go of its cast while the desktop's screens change leaves it
// to the capture started next (CastKeeper). Stopping the thread that grabs (stopWaits of its picture
// watch) gives up a start that waits for the desktop, its dialog closing: the grab then ends at once,
// and this screen starts no other cast.
class PortalScreen : public Screen {
public:
    PortalScreen();
    ~PortalScreen() override;

    bool grab(const QRect& rect, uint8_t* dst) override;
    const uint8_t* grabView(const QRect& rect, int* strideBytes) override;
    SharedGrab grabShared(const QRect& rect) override;
    SharedGrab grabForEncoder(const QRect& rect) override;
    CaptureLoss captureLoss() override;
    bool cursorPosition(int* x, int* y, int* handle) override;
    bool cursorImage(int, CursorImage*) override { return false; }
    bool isLocked() override { return false; }
    bool screenSaverActive() override { return false; }
    bool blockInput(bool) override { return false; }
    QList<Monitor> monitors() override;
    std::unique_ptr<platform::windows::ChangeWatch> watchPictures() override;
    bool setPowerOffActive(bool) override { return false; }
    bool setPowerOffTimeout(int) override { return false; }
    bool forceMonitorPower(bool) override { return false; }

    // Fits a picture into a rectangle of another size, keeping its proportions (nearest pixel; the
    // bands beside it black): a window shared into the screen's frame.
    static void fit(const screencast::StreamFrame& frame, int width, int height, uint8_t* dst, int dstStride);

private:
    // The picture for a grab, with the pointer drawn in: the first one is waited for (the desktop
    // starts sending), later ones are the newest as it stands.
    screencast::StreamFrame current();
    screencast::StreamFrame castPicture(); // as current, as the desktop sent it
    screencast::ScreenCast& cast();
    // The desktop's screens as its X server (XWayland) tells them.
    CastScreenWatch::Look screens();
    // Whether `rect` lies inside a virtual monitor read now; its picture and place.
    bool onVirtualMonitor(const QRect& rect, screencast::StreamFrame* picture, QRect* place);
    // A virtual monitor's picture as the encoder takes it (`whole`: the grab is of all of it).
    SharedGrab virtualMonitorForEncoder(const screencast::StreamFrame& own, bool whole);
    // The cast whose next picture the last grab waits for, and the picture it took; false when the
    // last grab was not served from a running cast (a virtual monitor, none yet, lost).
    bool pictureAwaited(std::shared_ptr<screencast::ScreenCast>* cast, uint64_t* taken) const;
    friend class CastPictureWatch;

    std::shared_ptr<screencast::StartCancel> m_stopped; // cancelled when the thread that grabs is stopped
    std::shared_ptr<screencast::ScreenCast> m_cast;
    std::shared_ptr<CastScreenWatch> m_watch; // goes with m_cast
    bool m_lossTold = false; // captureLoss has told m_cast's loss (this screen, or the one before)
    using Clock = std::chrono::steady_clock;
    bool m_holdingTold = false; // holds a cast whose loss was told, until m_heldUntil (see cast())
    Clock::time_point m_heldUntil;
    std::unique_ptr<X11Screen> m_x11; // monitors
    bool m_waited = false;
    uint64_t m_taken = 0; // the stream's picture taken last
    bool m_fromCast = false; // the last grab was served from the cast's pictures
    bool m_refusalLogged = false;
    screencast::StreamFrame m_held; // grabView's picture, kept until the next grab
    PointerOverlay m_pointer;
    // The frame this screen asked its cast's stream to convert its pictures for (grabForEncoder);
    // the stream goes back to 32-bit pictures when the screen goes.
    QSize m_convertingFor;
    std::shared_ptr<screencast::ScreenCast> m_convertingCast;
    // A virtual monitor's pictures converted for the encoder: the last one and what it was made of.
    screencast::PicturePool m_virtualPictures{3};
    SharedGrab m_virtualPicture;
    std::weak_ptr<const uint8_t> m_virtualSource;
    uint64_t m_virtualSequence = 0;
};

} // namespace platform::screen

#pragma once

#include "eds/Desktop.h"

#include <memory>

namespace platform::screen {
class Screen;
}
namespace edscommon {
class VirtualMonitorStreams;
}

// The desktop object over the platform screen (X11 by default). Used by the thread that made it;
// nothing inside is locked. Frames never contain the cursor; the alpha-blend flag means nothing here.
class EDSDesktop : public edscommon::Desktop {
    Q_OBJECT
public:
    EDSDesktop(); // over the platform's screen (X11), and GNOME's virtual monitors where read
    // `virtualMonitors`: grabs of a virtual monitor read its stream instead of the screen.
    explicit EDSDesktop(std::unique_ptr<platform::screen::Screen> screen,
                        std::shared_ptr<edscommon::VirtualMonitorStreams> virtualMonitors = nullptr);
    ~EDSDesktop() override;

    bool mfGrabScreen(const QRect& rect, bool captureAlphaBlending, EDSScreenGrabberImage* image,
                      bool embedMouse) override;
    bool mfGrabScreenUsingGDI(const QRect& rect, bool captureAlphaBlending, QRegion* changedRegion,
                              bool* changedRegionValid, EDSScreenGrabberImage* image) override;
    bool mfGrabScreenRect(const QRect& rect, bool captureAlphaBlending, EDSScreenGrabberImage* image) override;
    // The screen's shared buffers (X11: MIT-SHM) while no virtual monitor is shown.
    bool mfGrabScreenRectShared(const QRect& rect, bool captureAlphaBlending, EDSScreenGrabberImage* image) override;
    // The screen's news; while a virtual monitor is shown every wait answers a change (its pictures
    // come from its stream, of which the screen tells nothing).
    std::unique_ptr<platform::windows::ChangeWatch> mfWatchChanges(const QRect& rect) override;
    bool mfIsOnInputDesktop() override;
    bool mpSwitchToInputDesktop(QString* errorText) override;
    QString mfGetThreadDesktopName() override;
    bool mfGetCursorPosition(int* x, int* y, int* cursorHandle) override;
    bool mfGetCursor(int cursorHandle, EDSCursor* cursor) override;
    QString mfGetInputDesktopName() override;
    bool mpBlockInput(bool block) override;

    // Not part of the desktop contract: the device detector treats a running screen saver as
    // "not on the input desktop".
    bool mfIsScreenSaverRunning();

    // Paints the current cursor into a frame (Format_RGB32) whose top-left is the desktop's origin:
    // AND mask, colour image, then the XOR image. False when the cursor cannot be read or is hidden.
    // Nothing calls it yet: frames travel without the cursor.
    bool mfDrawCursor(EDSScreenGrabberImage* frame);
    // Powers the monitors on (and stops powering them off when idle) or off (idle power-off after
    // 100 s and now). The result is whether the monitors were switched. Nothing calls it yet.
    bool mpSetMonitorPower(bool on);

public slots:
    bool mfGrabScreenHelper(bool aCaptureAlphaBlending, bool aEmbedMouse, EDSScreenGrabberImage* apImage);

private:
    std::unique_ptr<platform::screen::Screen> mvScreen;
    std::shared_ptr<edscommon::VirtualMonitorStreams> mvVirtualMonitors;
};

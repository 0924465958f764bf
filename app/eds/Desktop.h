#pragma once

#include <QObject>
#include <QRect>
#include <QRegion>
#include <QString>

#include <memory>

namespace platform::windows {
class ChangeWatch; // windows/windows.h
}

class EDSCursor;
class EDSScreenGrabberImage;

namespace edscommon {

// Access to the real desktop for one thread: every thread that needs the screen creates its own
// (desktopinterface::createDesktop) and uses it only there. Operations report failure through their
// results and never throw.
class Desktop : public QObject {
    Q_OBJECT
public:
    Desktop() : QObject(nullptr) {}
    ~Desktop() override = default;

    // Same grab as mfGrabScreenRect; frames never contain the cursor (it travels as an EDSCursor).
    virtual bool mfGrabScreen(const QRect& rect, bool captureAlphaBlending, EDSScreenGrabberImage* image,
                              bool embedMouse) = 0;
    // Fills the image with the rectangle in RGB32. When the implementation knows the changed area it
    // writes it and sets the flag; otherwise both stay as the caller set them.
    virtual bool mfGrabScreenUsingGDI(const QRect& rect, bool captureAlphaBlending, QRegion* changedRegion,
                                      bool* changedRegionValid, EDSScreenGrabberImage* image) = 0;
    virtual bool mfGrabScreenRect(const QRect& rect, bool captureAlphaBlending, EDSScreenGrabberImage* image) = 0;
    // The same picture, lent to the image from the desktop's own buffers where it can (the image
    // borrows it: no copy, and no picture buffer of the image's own); otherwise mfGrabScreenRect.
    virtual bool mfGrabScreenRectShared(const QRect& rect, bool captureAlphaBlending, EDSScreenGrabberImage* image)
    {
        return mfGrabScreenRect(rect, captureAlphaBlending, image);
    }
    // News of changes within the rectangle; null where the desktop tells none (a capture then grabs
    // and compares).
    // (Defined in EDSDesktop.cpp: the watch's type is only declared here.)
    virtual std::unique_ptr<platform::windows::ChangeWatch> mfWatchChanges(const QRect& rect);
    virtual bool mfIsOnInputDesktop() = 0;
    virtual bool mpSwitchToInputDesktop(QString* errorText) = 0;
    virtual QString mfGetThreadDesktopName() = 0;
    // Position in screen coordinates and the shown shape's handle (0 when the cursor is hidden).
    virtual bool mfGetCursorPosition(int* x, int* y, int* cursorHandle) = 0;
    virtual bool mfGetCursor(int cursorHandle, EDSCursor* cursor) = 0;
    virtual QString mfGetInputDesktopName() = 0;
    virtual bool mpBlockInput(bool block) = 0;
};

} // namespace edscommon

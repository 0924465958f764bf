#pragma once

#include "screen/screen.h"

#include <memory>
#include <unordered_map>
#include <vector>

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/Xfixes.h>

namespace platform::screen {

// X11 back end: its own Display connection; grabs through MIT-SHM into a segment kept while the
// grab size stays the same, XGetImage when the server has no MIT-SHM.
class X11Screen : public Screen {
public:
    X11Screen();
    ~X11Screen() override;

    bool grab(const QRect& rect, uint8_t* dst) override;
    const uint8_t* grabView(const QRect& rect, int* strideBytes) override;
    SharedGrab grabShared(const QRect& rect) override;
    std::unique_ptr<platform::windows::ChangeWatch> watchChanges(const QRect& rect) override;
    // The most buffers grabShared keeps at once.
    static constexpr int kSharedBuffers = 6;
    bool cursorPosition(int* x, int* y, int* handle) override;
    bool cursorImage(int handle, CursorImage* image) override;
    bool isLocked() override;
    bool screenSaverActive() override;
    bool blockInput(bool block) override;
    QList<Monitor> monitors() override;
    // When the server's screens (outputs, monitors) last changed, in its own time (RandR's
    // configuration time); 0 where it cannot tell.
    unsigned long screensChangedAt();
    bool setPowerOffActive(bool active) override;
    bool setPowerOffTimeout(int seconds) override;
    bool forceMonitorPower(bool on) override;
    CaptureLoss captureLoss() override;
    bool connected() const { return m_display != nullptr; }
    // Whether the server lets this client read the root window's pixels (asked once, with a 1x1
    // XGetImage: XWayland refuses it with BadMatch, while its MIT-SHM grabs answer black pixels as if
    // they worked). Logs the server's reason once when it refuses.
    bool rootReadable();

private:
    // After a grab: counts it, and logs the first failure with the server's reason.
    bool grabbed(bool ok, const char* how);
    struct SharedSegment;
    bool ensureShmImage(int width, int height);
    // A new MIT-SHM image of the size, attached to the server; null on failure.
    XImage* createShmImage(int width, int height, XShmSegmentInfo* info);
    void releaseSharedSegments();
    void releaseShmImage();
    bool hasDpms();
    // Runs requests and waits for the server's answer; false when one of them failed.
    template <class Requests>
    bool synced(Requests requests);
    // Runs an extension's query under the Xlib lock.
    template <class Query>
    bool extensionPresent(Query query);
    // Stable handle of the shown shape: the serial of the first cursor seen with these pixels.
    int handleFor(const XFixesCursorImage* image);
    XFixesCursorImage* currentCursor();

    Display* m_display = nullptr;
    Display* m_cursorDisplay = nullptr; // cursor queries; reopened when the server refuses one
    Window m_root = 0;
    bool m_useShm = false;
    XImage* m_shmImage = nullptr;
    XShmSegmentInfo m_shmInfo{};
    bool m_blocked = false;
    int m_grabsOk = 0;
    int m_grabsFailed = 0; // since the last grab that worked
    bool m_failureLogged = false;
    int m_rootReadable = -1; // -1: not asked yet
    std::unordered_map<uint64_t, int> m_handles; // shape hash -> handle
    // grabShared's buffers; a buffer is free when only this list holds it.
    std::vector<std::shared_ptr<SharedSegment>> m_shared;
};

} // namespace platform::screen

#pragma once

#include "content_source/AbstractCaptureEngine.h"
#include "content_source/DIBSectionFrame.h"
#include "content_source/grabkit/CFrameBufferBase.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

namespace grabkit {
class CGrabKit;
}
namespace platform::windows {
class ChangeWatch;
class Windows;
struct Geometry;
}

namespace content_source {

class ShareWindowInfo;

// One top-level window, captured on the base's worker thread. A small state machine (the capture
// path) first captures the window once, looks at the picture and then settles on copying the window
// as it shows (BitBlt), on the window's own drawing (PrintWindow), or on capturing the primary screen
// with GrabKit and cutting the window out of it. A PowerPoint window is left for its slide show while
// the show is in front.
//
// Once settled on BitBlt or PrintWindow, the engine hears of the window's changes from the window
// system (X11: XDamage) where it tells of them: a round without a change captures nothing and hands
// out the last frame again (the base's repeat). A window that gives no picture is logged when it
// stops giving one and when it gives one again, not every round.
//
// Threads: the base's worker thread runs doUpdateFrame; GrabKit's capture thread runs
// captureHardwareFrame; the consumer's thread runs getFrame (doGetFrame) and the configuring calls.
// Locks: the frame mutex guards the two output frames; the input mutex guards the input frame (both
// capture threads write it); the info mutex guards the stored window rectangle. Order: settings
// mutex, frame mutex, input mutex; the worker reads the settings before taking the others.
class WindowCapture : public AbstractCaptureEngine {
public:
    // Capture path values.
    enum Path : int32_t {
        Probe = 0,
        Analyse = 1,
        BitBlt = 2,
        PrintWindow = 3,
        DesktopSetup = 4,
        DesktopRunning = 5,
        DesktopSuspended = 6,
    };
    // The scaler of the IPP resize method (ipp_helper::scale's contract).
    using Scale = std::function<bool(const uint8_t* source, int32_t sourceWidth, int32_t sourceHeight,
                                     int32_t sourceRowBytes, uint8_t* target, int32_t targetWidth,
                                     int32_t targetHeight, int32_t targetRowBytes)>;
    using GrabKitFactory = std::function<std::unique_ptr<grabkit::CGrabKit>()>;

    // What a test replaces; empty members take the real ones (GrabKit on the X11 screen, the pixel
    // library's linear resize, the steady clock).
    struct Services {
        GrabKitFactory makeGrabKit;
        Scale scale;
        std::shared_ptr<EngineClock> clock;
    };

    explicit WindowCapture(int64_t window, Services services = {});
    ~WindowCapture() override;

    // Sets the capture path; used before open to skip the probe.
    void forceCapturePath(int32_t path);
    int32_t capturePath() const { return m_capturePath; }
    // 0 IPP scaling, 1 the GDI-style stretch (after the first IPP failure, for good).
    int32_t resizeMethod() const { return m_resizeMethod; }

    // GrabKit's frame callback (its capture thread): 0, or -1 when the pixels could not be copied.
    int captureHardwareFrame(grabkit::CFrameBufferBase::IMAGE_BLOCK* block, long);

    // True when the picture's brightness is spread naturally, false when two gray levels cover more
    // than 99.5 % of it (or it has no pixels).
    static bool isNaturalDistributedFrame(const DIBSectionFrame& frame);

protected:
    int32_t doGetSourceType() const override { return SourceTypeWindow; }
    Size doGetNativeResolution() const override;
    int32_t doGetNativeRotation() const override { return 0; }
    ColorFormat doGetNativeColorFormat() const override { return ARGB_32BPP_X888; }
    bool isOutputResolutionSupported(int32_t, int32_t) const override { return true; }
    bool isRotationSupported(int32_t rotation) const override { return rotation == 0; }
    bool isOutputColorFormatSupported(ColorFormat format) const override;
    bool isFrameIntervalSupported(int64_t minimumMs, int64_t maximumMs) const override;
    bool isAspectRatioModeSupported(AspectRatioMode) const override { return true; }
    bool isSourceLost() override;
    RenderResult doOpen() override;
    RenderResult doClose() override;
    RenderResult doStart() override;
    RenderResult doStop() override;
    void doResizeOutputBuffers() override;
    RenderResult doUpdateFrame() override;
    std::shared_ptr<Frame> doGetFrame() override;
    SourceChange waitForSourceChange(int64_t deadlineNs) override;
    void commandQueued() override;

private:
    struct GrabKitDeleter {
        void operator()(grabkit::CGrabKit* engine) const;
    };
    // The settings one round works with, read before any of the engine's own locks is taken.
    struct RoundSettings {
        Size output;
        AspectRatioMode mode = IgnoreAspectRatio;
        Rect crop;
    };

    // Window geometry (WindowCaptureGeometry.cpp).
    bool getCaptureWindowPosition(int64_t window, Rect* visible, Rect* whole) const;
    bool getCaptureWindowBorder(int64_t window, int32_t& borderX, int32_t& borderY) const;
    bool hasMoved();
    bool isInFront(int64_t window) const;
    void followPowerPoint();

    // Pictures (WindowCapturePictures.cpp). The input mutex is held by the caller.
    bool initInputDIBFrame(Size size);
    bool allocateOutputBuffer(Size size);
    RenderResult bitBlt(DIBSectionFrame& input, int64_t window);
    RenderResult printWindow(DIBSectionFrame& input, int64_t window);
    bool desktopCaptureSetup();
    RenderResult ippCropResize(Rect crop, DIBSectionFrame& input, DIBSectionFrame& output, AspectRatioMode mode);
    RenderResult gdiResize(DIBSectionFrame& input, DIBSectionFrame& output, AspectRatioMode mode);

    RenderResult captureByPath(const Rect& visible, const Rect& whole);
    RenderResult outputStep(const RoundSettings& settings);
    // Watches the followed window for the settled path (worker thread); drops the watch otherwise.
    void followChanges(int32_t path);
    // Logs a failed grab once per change from giving pictures to not giving them (and back).
    void noteGrab(bool ok, const char* failure, const char* recovered);

    const int64_t m_window;
    std::shared_ptr<platform::windows::Windows> m_windows;
    GrabKitFactory m_makeGrabKit;
    Scale m_scale;
    std::unique_ptr<grabkit::CGrabKit, GrabKitDeleter> m_grabKit; // worker thread and destructor only
    std::unique_ptr<ShareWindowInfo> m_extraInfo;
    bool m_powerPoint = false;
    bool m_dpiAware = true;
    bool m_fullContent = false;
    bool m_beforeWindows8 = false;

    std::atomic<int64_t> m_followed;
    std::atomic<int32_t> m_capturePath{Probe};
    std::atomic<int32_t> m_resizeMethod{0};
    std::atomic<int32_t> m_desktopFrames{0};

    mutable std::mutex m_infoMutex;
    Rect m_storedWindowRect; // the window rectangle at the last probe or move, guarded by m_infoMutex
    bool m_windowRectStored = false;

    std::mutex m_inputMutex;
    std::unique_ptr<DIBSectionFrame> m_input;
    Size m_desktopSize;   // the primary screen at open (worker thread)
    Rect m_desktopRect;   // its place on the desktop, guarded by m_inputMutex

    // The window's changes; made and replaced on the worker thread, woken from any thread.
    std::mutex m_watchMutex;
    std::shared_ptr<platform::windows::ChangeWatch> m_watch; // guarded by m_watchMutex
    int32_t m_watchedPath = -1;   // the path m_watch was made for; worker thread
    bool m_grabFailing = false;   // the last grab failed; worker thread

    std::mutex m_frameMutex;
    std::shared_ptr<DIBSectionFrame> m_writeBuffer;
    std::shared_ptr<DIBSectionFrame> m_readBuffer;
    int32_t m_outputFormat = ARGB_32BPP_X888; // guarded by m_frameMutex
};

} // namespace content_source

#pragma once

#include "content_source/grabkit/CFrameBufferBase.h"
#include "content_source/grabkit/DirtyRectList.h"

#include <array>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <cstdlib>
#include <new>
#include <utility>
#include <vector>

namespace platform::screen {
class Screen;
}
namespace platform::windows {
class Windows;
class ChangeWatch;
}

namespace grabkit {

class GrabKitTrace;

// Image memory that costs nothing until written: large blocks come zeroed from calloc (fresh pages
// of the system), and the vector's value-initialisation writes nothing. An engine that never uses
// an image (a kept screen buffer serves instead) then never makes it resident. Hence a vector made
// with a size is all zero, while elements that resize() adds within the old capacity are not:
// callers fill them.
template <class T> struct ZeroedAllocator {
    using value_type = T;
    ZeroedAllocator() = default;
    template <class U> ZeroedAllocator(const ZeroedAllocator<U>&) {}
    T* allocate(size_t n)
    {
        if (void* p = std::calloc(n, sizeof(T)))
            return static_cast<T*>(p);
        throw std::bad_alloc();
    }
    void deallocate(T* p, size_t) { std::free(p); }
    template <class U> void construct(U*) {} // already zero
    template <class U, class... Args> void construct(U* p, Args&&... args) { ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...); }
    template <class U> bool operator==(const ZeroedAllocator<U>&) const { return true; }
    template <class U> bool operator!=(const ZeroedAllocator<U>&) const { return false; }
};
using ImageBytes = std::vector<uint8_t, ZeroedAllocator<uint8_t>>;

// The working half of the GrabKit engine: settings, images, the capture thread, change detection and
// pacing. Captures go through the X11 screen layer (XShm); scaling through tolviscale.
// Threads: the operations run on the user's thread; the capture thread reads settings and flags
// (atomics) and runs the callback, the listener and the time-stamp provider.
class CGrabKitCore : public CFrameBufferBase {
public:
    // Makes the screen connection of the capture thread (called on that thread). Default: make_screen.
    using ScreenFactory = std::function<std::unique_ptr<platform::screen::Screen>()>;
    // Milliseconds of a monotonic clock (timeGetTime's role).
    using MsClock = std::function<uint32_t()>;
    // Makes the window layer the predicted capture asks for the window at a point (capture thread).
    // Default: make_windows.
    using WindowsFactory = std::function<std::unique_ptr<platform::windows::Windows>()>;
    // Answers whether desktop composition is on (capture thread). Default: the display state.
    using CompositionProbe = std::function<bool()>;

    explicit CGrabKitCore(ScreenFactory screenFactory = {}, MsClock clock = {}, WindowsFactory windowsFactory = {},
                          CompositionProbe composition = {});
    ~CGrabKitCore() override;

    void SetListener(std::shared_ptr<GrabKitListener> listener) override;
    void SetCursorMode(bool on) override;
    void SetScreenCapture(int screenId) override;
    void SetCaptureWindow(uint64_t window, bool noPrintWindow) override;
    void SetRasterOperation(uint32_t rop) override;
    void SetRotation(int rotation) override;
    void GetWindowSize(int* width, int* height) override;
    void GetWindowBitCount(uint16_t* bitCount) override;
    void SetMaxFPS(int fps) override;
    void SetMaxMouseFPS(int fps) override;
    void SetColorFormat(uint32_t format) override;
    void SetRectDist(int rows) override;
    void SetMaxFrameTime(int ms) override;
    int Open(ImageBlockCallback callback, void* userData, int width, int height) override;
    void GetFrameBufSize(int* width, int* height) override;
    int GetFirstFrameTime() override;
    bool Start() override;
    void RefreshScreen() override;
    void Pause() override;
    void Resume() override;
    int GetState() override;
    void SetCursorScale(double scale) override;
    void SetCursorPosition(const Point* point) override;
    void Stop() override;
    void Close() override;
    void SetBitCount(uint16_t bits) override;
    void SetRGB565(bool on) override;
    void SetEncoderPictures(bool on) override { m_encoderPictures = on; }

    void setTimestampProvider(GrabKitTimestampProvider* provider);

    // Read-outs of the settings, for the facade's users and tests.
    int maxFps() const { return m_maxFps; }
    int mouseIntervalMs() const { return m_mouseInterval; }
    int rotation() const { return m_rotation; }
    uint32_t colorFormat() const { return m_colorFormat; }
    uint16_t bitCount() const { return m_bitCount; }
    bool rgb565() const { return m_rgb565; }
    int rectDist() const { return m_rectDist; }
    int maxFrameTime() const { return m_maxFrameTime; }
    bool cursorUpdatePending() const { return m_cursorUpdatePending; }
    bool exchangeMode() const { return m_exchange; }
    // Frames taken by the predicted capture since construction.
    int predictedFrames() const { return m_predictedFrames; }
    // What the engines of this process found in the pictures of desktops that send their own (see
    // Screen::watchPictures) since it started: pictures looked at, and of them those that showed
    // no change (the desktop handed the same picture again). For benchmarks.
    struct PictureCounts {
        uint64_t looked = 0;
        uint64_t unchanged = 0;
    };
    static PictureCounts pictureCounts();

    // The change scan of two images of width x height at `bitCount` bits, rows of strideWords 32-bit
    // words. Neither image is written (the previous one may be a kept buffer others read).
    static void dirtyScan(const uint32_t* current, const uint32_t* previous, int width, int height, int bitCount,
                          int strideWords, int joinDistance, DirtyRectList& list,
                          GrabKitTrace* trace = nullptr);
    // Whether rows firstRow, firstRow + step, ... of two images differ (`words` 32-bit words a row).
    static bool rowsDiffer(const uint32_t* current, const uint32_t* previous, int words, int height, int strideWords,
                           int firstRow, int step);
    // Whether two pictures of one I420 layout differ in rows firstRow, firstRow + step, ... of any
    // plane (step 1: in any row). The encoder's own pictures go on whole: what changed in them is
    // not asked.
    static bool planesDiffer(const uint8_t* current, const uint8_t* previous, const pixels::I420Layout& layout,
                             int firstRow, int step);
    static constexpr int kProbeStep = 8;
    // A screen read before that then fails to be read for this long ends the share.
    static constexpr uint32_t kCaptureLostAfterMs = 3000;
    // (left, top, right, bottom) of an unrotated rectangle in a width x height image, rotated.
    static DirtyRect rotateRect(const DirtyRect& r, int width, int height, int rotation);

private:
    void captureThread();
    void stopThread();
    int grabScreen();
    int grabFullScreen();
    // The predicted capture: sample the grid, list the windows under changed samples, copy those.
    void predictionScreenChange(DirtyRectList& list);
    bool sampleRow(int y); // into m_sampleLine
    bool grabRect(const DirtyRect& rect);
    void convertNv12();
    void scaleSuperSample();
    // The image handed to the callback: the super-sampled refresh, the NV12 buffer or the last image.
    uint8_t* blockImage();
    void sendImageBlocks(const DirtyRectList& list, int* keepRunning);
    int imageBlockCallback(int left, int top, int right, int bottom, int index, int count);
    // The wait after a look; `changed`: the look handed on a change.
    void frameTiming(bool changed);
    void sleepMs(int ms);
    void sleepWatchingCursor(int ms);
    bool drawCursor(uint8_t* target, bool isCurrent, bool saveBackground);
    void undrawCursor(uint8_t* target);
    void measureSource();
    int setupCapture();
    void releaseCapture();
    void checkScreenStillThere();
    // After a failed grab: tells the listener once when the screen cannot be captured any more.
    void checkCaptureLost();
    uint32_t nowMs() const;
    int interval() const;
    int strideBytesOf() const { return m_stride * m_outBitCount / 8; }

    ScreenFactory m_screenFactory;
    MsClock m_clock;
    WindowsFactory m_windowsFactory;
    CompositionProbe m_composition;
    std::unique_ptr<GrabKitTrace> m_trace;
    std::unique_ptr<platform::screen::Screen> m_screen; // capture thread only
    // News of the screen's pictures where the desktop sends them (see frameTiming); set and read by
    // the capture thread, under m_sleepMutex where stopThread wakes it.
    std::shared_ptr<platform::windows::ChangeWatch> m_pictures;
    std::unique_ptr<platform::windows::Windows> m_windows; // capture thread only, made on first use

    // Settings.
    std::mutex m_listenerMutex;
    std::weak_ptr<GrabKitListener> m_listener;
    std::atomic<bool> m_cursorMode{false};
    std::atomic<int> m_screenId{0};
    uint64_t m_captureWindow = 0;
    bool m_noPrintWindow = false;
    uint32_t m_rop = 0x00CC0020;
    std::atomic<int> m_rotation{0};
    std::atomic<int> m_maxFps{30};
    std::atomic<int> m_mouseInterval{14};
    std::atomic<uint32_t> m_colorFormat{3};
    std::atomic<uint16_t> m_bitCount{32};
    std::atomic<bool> m_rgb565{false};
    std::atomic<bool> m_encoderPictures{false};
    std::atomic<int> m_rectDist{32};
    std::atomic<int> m_maxFrameTime{250};
    std::atomic<double> m_cursorScale{1.0};
    Point m_cursorPosition;
    GrabKitTimestampProvider* m_timestampProvider = nullptr;

    // Capture state.
    ImageBlockCallback m_callback = nullptr;
    void* m_userData = nullptr;
    std::thread m_thread;
    std::atomic<int> m_state{0};
    std::mutex m_sleepMutex;
    std::condition_variable m_sleepCondition;
    uint32_t m_frameTimestamp = 0;
    ImageBytes m_previous, m_current, m_superSample, m_conversion, m_nv12, m_scratch;
    // The frame's capture when the screen layer lent its own buffer instead of copying into
    // m_current (a plain 32-bit screen capture in exchange mode); null otherwise. Capture thread.
    const uint8_t* m_view = nullptr;
    std::shared_ptr<const void> m_viewKeeper; // set when m_view is a buffer that may be kept
    pixels::I420Layout m_viewLayout; // valid: m_view is the encoder's own picture (a kept one)
    // The last image handed to the callback when it is a kept screen buffer (then m_previous is
    // stale and unused); null otherwise. Capture thread.
    const uint8_t* m_previousView = nullptr;
    std::shared_ptr<const void> m_previousKeeper;
    pixels::I420Layout m_previousLayout; // valid: m_previousView is the encoder's own picture
    const uint8_t* previousPixels() const { return m_previousView ? m_previousView : m_previous.data(); }
    int m_probePhase = 0; // capture thread
    int m_activeScreen = 0;
    int m_srcWidth = 0, m_srcHeight = 0, m_srcX = 0, m_srcY = 0;
    uint16_t m_srcBitCount = 32;
    int m_outWidth = 0, m_outHeight = 0;
    uint16_t m_outBitCount = 32;
    int m_stride = 0; // pixels
    double m_scaleX = 1.0, m_scaleY = 1.0;
    uint32_t m_frameStart = 0, m_lastChange = 0, m_lastBlock = 0;
    int64_t m_frameStartNs = 0; // steady clock of the frame start, handed on in the blocks
    std::atomic<uint32_t> m_firstFrame{0};
    int m_grabTime = -1;
    int m_changedFrames = 0, m_unchangedFrames = 0;
    std::atomic<bool> m_refreshRequested{false}, m_clearRequested{true}, m_cursorUpdatePending{false};
    bool m_refreshing = false, m_clear = false, m_exchange = true, m_sameSize = false, m_scaler = false;
    bool m_superSampled = false, m_frameCaptured = false, m_opened = false;
    bool m_screenLostReported = false;
    uint32_t m_lastScreenCheck = 0;
    // Capture thread: failed grabs in a row since this time (0: the last grab worked), and whether
    // any grab of this thread worked.
    uint32_t m_failingSince = 0;
    bool m_grabbedOnce = false;
    bool m_captureLostReported = false;
    // Cursor background (32-bit output only): rectangle in output pixels and its saved pixels.
    DirtyRect m_cursorRect{0, 0, -1, -1};
    ImageBytes m_cursorBackground;
    int m_lastCursorX = 0, m_lastCursorY = 0;
    // Prediction samples, one vector per grid phase; they survive Open and Close but are dropped when
    // Open finds another source size (the grid no longer matches). Capture thread, and Open while
    // no thread runs.
    std::array<std::vector<uint32_t>, 24> m_samples;
    int m_samplePhase = 0;
    int m_sampleWidth = 0, m_sampleHeight = 0;
    std::vector<uint32_t> m_sampleLine;
    // The composition state, asked at most once a second (asking may open a display connection).
    bool m_composed = false;
    bool m_compositionKnown = false;
    uint32_t m_compositionCheckedAt = 0;
    std::atomic<int> m_predictedFrames{0};
};

} // namespace grabkit

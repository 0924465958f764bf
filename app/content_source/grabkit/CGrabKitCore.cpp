/*
 * Runs a screen capture loop on its own thread and decides when a picture is worth sending.
 * Setters store settings on the caller's thread; Open measures the source, fixes the output size
 * and sets up the capture, and Start launches the loop. A round grabs a picture, compares it with
 * the last one handed on, sends blocks to the callback and waits for a time that grows while the
 * screen stands still. m_state steers the loop: 0 ends it, 1 runs it, 2 pauses it. Close joins the
 * thread before it releases the capture, which is why Open begins with it.
 */
#include "content_source/grabkit/CGrabKitCore.h"

#include "content_source/DisplayHelper.h"
#include "content_source/grabkit/DisplayState.h"
#include "content_source/grabkit/GrabKitSettings.h"
#include "content_source/grabkit/GrabKitTrace.h"
#include "content_source/grabkit/HookLibrary.h"

#include <lol/lol.h>
#include <screen/screen.h>
#include <windows/windows.h>

#include <algorithm>
#include <chrono>
#include <cstring>

namespace grabkit {

CGrabKitCore::CGrabKitCore(ScreenFactory screenFactory, MsClock clock, WindowsFactory windowsFactory,
                           CompositionProbe composition)
    : m_screenFactory(screenFactory ? std::move(screenFactory) : ScreenFactory(&platform::screen::make_screen))
    , m_clock(std::move(clock))
    , m_windowsFactory(windowsFactory ? std::move(windowsFactory)
                                      : WindowsFactory(&platform::windows::make_windows))
    , m_composition(composition ? std::move(composition)
                                : CompositionProbe([] { return getDesktopCompositionState() == 1; }))
    , m_trace(std::make_unique<GrabKitTrace>())
{
    // Paired with the release in the destructor. The trace is passed in, so it has to exist by
    // now.
    HookLibrary::acquire(*m_trace);
}

CGrabKitCore::~CGrabKitCore()
{
    // Close joins the capture thread, which uses this object's members, so it must come before the
    // hook library is released and the members are destroyed.
    Close();
    HookLibrary::release();
}

uint32_t CGrabKitCore::nowMs() const
{
    // An injected clock replaces only these milliseconds; the nanosecond frame time in
    // captureThread still comes from steady_clock.
    if (m_clock)
        return m_clock();
    // The cast to 32 bits wraps after about 49.7 days. Unsigned differences of two such values
    // stay right across the wrap, so times are compared by subtracting them.
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                     std::chrono::steady_clock::now().time_since_epoch())
                                     .count());
}

namespace {

// Shared by all engines of the process and raised from their capture threads, hence atomic.
std::atomic<uint64_t> g_picturesLooked{0}, g_picturesUnchanged{0};

void countPicture(bool unchanged)
{
    ++g_picturesLooked;
    if (unchanged)
        ++g_picturesUnchanged;
}

} // namespace

CGrabKitCore::PictureCounts CGrabKitCore::pictureCounts()
{
    // Two separate loads, not one snapshot: while an engine runs, the two numbers can be a picture
    // apart.
    return {g_picturesLooked.load(), g_picturesUnchanged.load()};
}

int CGrabKitCore::interval() const
{
    // SetMaxFPS keeps the divisor at 1 or more. The result is cut to whole milliseconds: 30 fps
    // gives 33, 60 fps gives 16.
    return static_cast<int>(1000.0 / m_maxFps);
}

void CGrabKitCore::SetListener(std::shared_ptr<GrabKitListener> listener)
{
    // The capture thread turns the weak pointer into a shared one under this same mutex before it
    // calls the listener.
    std::lock_guard<std::mutex> lock(m_listenerMutex);
    m_listener = listener;
}

void CGrabKitCore::SetCursorMode(bool on)
{
    m_cursorMode = on;
    m_trace->write("SetCursorMode %d.", on ? 1 : 0);
}

void CGrabKitCore::SetScreenCapture(int screenId)
{
    m_screenId = screenId;
    m_trace->write("SetScreenCapture %d.", screenId);
}

void CGrabKitCore::SetCaptureWindow(uint64_t window, bool noPrintWindow)
{
    m_captureWindow = window;
    m_noPrintWindow = noPrintWindow;
}

void CGrabKitCore::SetRasterOperation(uint32_t rop)
{
    m_rop = rop;
}

void CGrabKitCore::SetRotation(int rotation)
{
    // Anything outside 0 to 4 becomes 0. The trace below shows the value asked for, not the one
    // stored.
    m_rotation = rotation < 5 && rotation >= 0 ? rotation : 0;
    m_trace->write("SetRotation %d.", rotation);
}

void CGrabKitCore::GetWindowSize(int* width, int* height)
{
    measureSource();
    // A quarter turn swaps the sides: a 1920 x 1080 source with rotation 1 is reported as 1080 x
    // 1920.
    const bool turned = m_rotation == 1 || m_rotation == 3; // rotation 4 counts as 0
    *width = turned ? m_srcHeight : m_srcWidth;
    *height = turned ? m_srcWidth : m_srcHeight;
    m_trace->write("GetWindowSize Width=%d Height=%d.", *width, *height);
}

void CGrabKitCore::GetWindowBitCount(uint16_t* bitCount)
{
    measureSource();
    *bitCount = m_srcBitCount;
    m_trace->write("GetWindowBitCount BitCount=%d.", *bitCount);
}

void CGrabKitCore::SetMaxFPS(int fps)
{
    // At least 1, because interval() divides by it.
    m_maxFps = fps <= 0 ? 1 : fps;
    m_trace->write("SetMaxFPS %d.", fps);
}

void CGrabKitCore::SetMaxMouseFPS(int fps)
{
    m_trace->write("SetMaxMouseFPS %d", fps);
    // The rate is held to 1 to 70, so the division never meets zero and the interval lies between
    // 1000 ms and 14 ms (1000 / 70, cut down).
    m_mouseInterval = 1000 / std::min(std::max(fps, 1), 70);
}

void CGrabKitCore::SetColorFormat(uint32_t format)
{
    m_colorFormat = format;
    // Format and bit count have to agree, so the bit count follows the format here. A format in
    // neither group is stored but leaves the bit count alone, and the 565 flag changes only with
    // formats 1 and 2.
    if (format == 1 || format == 2) {
        m_bitCount = 16;
        m_rgb565 = format == 2;
    } else if (format == 3 || format == 4 || format == 5 || format == 7 || format == 8) {
        m_bitCount = 32;
    }
    m_trace->write("SetColorFormat ColorFormat=%d BitCount=%d RGB565=%d.", static_cast<int>(format),
                   static_cast<int>(m_bitCount), m_rgb565 ? 1 : 0);
}

void CGrabKitCore::SetRectDist(int rows)
{
    m_rectDist = rows;
    m_trace->write("SetRectDist %d.", rows);
}

void CGrabKitCore::SetMaxFrameTime(int ms)
{
    m_maxFrameTime = ms;
    m_trace->write("SetMaxFrameTime %d.", ms);
}

void CGrabKitCore::SetBitCount(uint16_t bits)
{
    // The reverse of SetColorFormat: picks a format for a bit count. 12 and 24 select a format but
    // are held as 32-bit pixels, 16 takes its format from the 565 flag, and any other number
    // changes nothing.
    switch (bits) {
    case 12:
        m_colorFormat = 8;
        m_bitCount = 32;
        break;
    case 16:
        m_bitCount = 16;
        m_colorFormat = m_rgb565 ? 2 : 1;
        break;
    case 24:
        m_colorFormat = 7;
        m_bitCount = 32;
        break;
    case 32:
        m_colorFormat = 4;
        m_bitCount = 32;
        break;
    default:
        break;
    }
    m_trace->write("SetBitCount ColorFormat=%d BitCount=%d RGB565=%d.", static_cast<int>(m_colorFormat.load()),
                   static_cast<int>(m_bitCount), m_rgb565 ? 1 : 0);
}

void CGrabKitCore::SetRGB565(bool on)
{
    m_rgb565 = on;
    // At other depths the flag is only remembered; a later SetBitCount(16) then uses it to choose
    // format 2 or 1.
    if (m_bitCount == 16)
        m_colorFormat = on ? 2 : 1;
    m_trace->write("SetBitCount ColorFormat=%d BitCount=%d RGB565=%d.", static_cast<int>(m_colorFormat.load()),
                   static_cast<int>(m_bitCount), on ? 1 : 0);
}

void CGrabKitCore::SetCursorScale(double scale)
{
    m_cursorScale = scale;
    m_trace->write("SetCursorScale %1.2f.", scale);
}

void CGrabKitCore::SetCursorPosition(const Point* point)
{
    // A null or unchanged position is ignored, so it costs the capture thread no redraw.
    if (!point || (point->x == m_cursorPosition.x && point->y == m_cursorPosition.y))
        return;
    m_cursorPosition = *point;
    // In cursor mode captureThread answers this flag by redrawing the pointer on the last picture,
    // without a new grab.
    m_cursorUpdatePending = true;
}

void CGrabKitCore::setTimestampProvider(GrabKitTimestampProvider* provider)
{
    // A plain pointer that is not owned: the capture thread calls it at the start of its frames,
    // so the provider must live as long as that thread runs.
    m_timestampProvider = provider;
}

void CGrabKitCore::measureSource()
{
    // A window source needs the window layer; only screens are captured here.
    int screen = m_screenId;
    // A chosen screen that is not active falls back to screen 0; screen 0 itself is not checked
    // here.
    if (screen != 0 && !content_source::helper::isActiveDisplayDevice(screen))
        screen = 0;
    int32_t w = 0, h = 0, bpp = 0, x = 0, y = 0, number = 0;
    bool ok = content_source::helper::getScreenMode(screen, w, h, bpp, x, y, number);
    if (!ok && screen == 0) // no primary monitor: the first one stands in
        ok = content_source::helper::getScreenMode(1, w, h, bpp, x, y, number);
    m_activeScreen = screen;
    // A failed reading leaves a source of 0 x 0 at 32 bits, so code that divides by the size must
    // test for zero, as Open does.
    m_srcWidth = ok ? w : 0;
    m_srcHeight = ok ? h : 0;
    m_srcX = ok ? x : 0;
    m_srcY = ok ? y : 0;
    m_srcBitCount = static_cast<uint16_t>(ok && bpp > 0 ? bpp : 32);
}

int CGrabKitCore::Open(ImageBlockCallback callback, void* userData, int width, int height)
{
    // Ends a capture thread still running from an earlier Open, since the fields set below are
    // read by it without a lock.
    Close();
    m_callback = callback;
    m_userData = userData;
    measureSource();
    m_trace->write("GetWindow W:%d H:%d B:%d X:%d Y:%d.", m_srcWidth, m_srcHeight, m_srcBitCount, m_srcX, m_srcY);
    if (m_srcWidth != m_sampleWidth || m_srcHeight != m_sampleHeight) {
        // The stored samples belong to another grid: start the prediction afresh.
        for (auto& phase : m_samples)
            std::vector<uint32_t>().swap(phase);
        // The phase restarts with the emptied samples. With an unchanged source size both survive,
        // so the prediction carries on across Close and Open.
        m_samplePhase = 0;
        m_sampleWidth = m_srcWidth;
        m_sampleHeight = m_srcHeight;
    }
    // The caller gives the size of the rotated picture, while the capture works unrotated. With
    // rotation 1 a request for 720 x 1280 becomes 1280 x 720, which on a 1280 x 720 source counts
    // as the same size.
    int outW = width, outH = height;
    if (m_rotation == 1 || m_rotation == 3)
        std::swap(outW, outH);
    m_sameSize = outW == m_srcWidth && outH == m_srcHeight;
    // A width or height of zero or less means that of the source.
    m_outWidth = outW > 0 ? outW : m_srcWidth;
    m_outHeight = outH > 0 ? outH : m_srcHeight;
    // A copy for this session: a later SetBitCount changes m_bitCount but not the depth that
    // captureThread computes with.
    m_outBitCount = m_bitCount;
    // Output over source, for example 960 / 1920 = 0.5. An empty source gets 1.0 instead of a
    // division by zero.
    m_scaleX = m_srcWidth > 0 ? double(m_outWidth) / m_srcWidth : 1.0;
    m_scaleY = m_srcHeight > 0 ? double(m_outHeight) / m_srcHeight : 1.0;
    m_trace->write("Open W:%d H:%d SS:%d S:%f:%f R:%d.", width, height, m_sameSize ? 1 : 0, m_scaleX, m_scaleY,
                   m_rotation.load());
    // Zero means success. The capture thread does not run yet; that takes Start.
    const int result = setupCapture();
    m_opened = result == 0;
    return result;
}

void CGrabKitCore::GetFrameBufSize(int* width, int* height)
{
    // Read once, so that both tests see the same rotation even if it is set meanwhile.
    const int r = m_rotation;
    if (r == 4)
        return;
    // The unrotated width is the stride in pixels, not the output width, so the caller learns the
    // size of the rows as they lie in memory.
    const bool turned = r == 1 || r == 3;
    *width = turned ? m_outHeight : m_stride;
    *height = turned ? m_stride : m_outHeight;
    m_trace->write("GetFrameBufSize Width=%d Height=%d.", *width, *height);
}

int CGrabKitCore::GetFirstFrameTime()
{
    // Waits for the capture thread to begin its first frame, for about 100 sleeps of 1 ms. If none
    // has begun by then, the result is 0.
    for (int i = 0; i < 100 && m_firstFrame == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return static_cast<int>(m_firstFrame.load());
}

bool CGrabKitCore::Start()
{
    // Both are asked because Pause and Resume set a non-zero state even when no thread was ever
    // started.
    if (m_state != 0 && m_thread.joinable())
        return true;
    // A finished but unjoined thread must be joined first: assigning to a joinable std::thread
    // ends the program.
    stopThread();
    m_state = 0;
    m_frameStart = m_lastChange = m_lastBlock = 0;
    m_firstFrame = 0;
    m_compositionKnown = false;
    m_frameCaptured = false;
    // Must be set before the thread exists, or its loop could find 0 and end at once.
    m_state = 1;
    try {
        m_thread = std::thread([this] { captureThread(); });
    } catch (const std::system_error&) {
        m_state = 0;
        return false;
    }
    m_trace->write("StartThread succeed.");
    return true;
}

void CGrabKitCore::RefreshScreen()
{
    // Also serves a paused capture: the loop then goes on to a grab instead of sleeping.
    m_refreshRequested = true;
    m_trace->write("Set RefreshScreen.");
}

void CGrabKitCore::Pause()
{
    m_state = 2;
    m_trace->write("Set Pause.");
}

void CGrabKitCore::Resume()
{
    m_state = 1;
    m_trace->write("Resume.");
}

int CGrabKitCore::GetState()
{
    return m_state;
}

void CGrabKitCore::Stop()
{
    stopThread();
    m_trace->write("Set Stop.");
}

// Ends the capture thread and waits for it: resources are freed only after it has stopped.
void CGrabKitCore::stopThread()
{
    // This own reference keeps the watch alive after the lock is released, even if the capture
    // thread resets m_pictures in the meantime.
    std::shared_ptr<platform::windows::ChangeWatch> pictures;
    {
        // The state changes under the mutex of the sleep condition. Otherwise a sleeper could test
        // it just before the change, miss the notification and sleep its full time.
        std::lock_guard<std::mutex> lock(m_sleepMutex);
        m_state = 0;
        pictures = m_pictures;
    }
    // Also ends a grab that waits for the desktop (its dialog: the person choosing), which nothing
    // else ends. Outside the lock: the screen's own waits take locks of their own.
    if (pictures)
        pictures->stopWaits();
    m_sleepCondition.notify_all();
    // A thread cannot join itself, so the wait is skipped when the call comes from the capture
    // thread, as from inside the callback.
    if (m_thread.joinable() && m_thread.get_id() != std::this_thread::get_id())
        m_thread.join();
}

void CGrabKitCore::Close()
{
    Stop();
    releaseCapture();
    m_trace->write("Close.");
}

void CGrabKitCore::sleepMs(int ms)
{
    if (ms <= 0)
        return;
    std::unique_lock<std::mutex> lock(m_sleepMutex);
    // Only state 0 ends the sleep early; a pause or a refresh request is noticed when the time is
    // up.
    m_sleepCondition.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_state == 0; });
}

void CGrabKitCore::sleepWatchingCursor(int ms)
{
    int x = 0, y = 0, handle = 0;
    // Without a readable pointer position there is nothing to watch, so this becomes a plain
    // sleep.
    if (!m_screen || !m_screen->cursorPosition(&x, &y, &handle)) {
        sleepMs(ms);
        return;
    }
    // The pointer has moved since the last call: the next look should come at once, so no time is
    // spent here.
    if (x != m_lastCursorX || y != m_lastCursorY) {
        m_lastCursorX = x;
        m_lastCursorY = y;
        return;
    }
    while (ms > 0 && m_state != 0) {
        // The wait is cut into slices so that a pointer movement is seen within about 20 ms: 50 ms
        // become 20, 20 and 10.
        const int slice = std::min(ms, 20);
        m_trace->write("FRAME TIME: Sleep %dms", slice);
        sleepMs(slice);
        if (m_screen->cursorPosition(&x, &y, &handle) && (x != m_lastCursorX || y != m_lastCursorY))
            return;
        ms -= 20;
    }
    m_lastCursorX = x;
    m_lastCursorY = y;
}

void CGrabKitCore::frameTiming(bool changed)
{
    // elapsed is the time this look has used so far, while stop, below, is how long the picture
    // had been unchanged when the look began.
    const int elapsed = static_cast<int>(nowMs() - m_frameStart);
    // Zero stands for no change seen yet; counting from this frame avoids a huge stop time on the
    // first look.
    if (m_lastChange == 0)
        m_lastChange = m_frameStart;
    const int stop = static_cast<int>(m_frameStart - m_lastChange);
    const int iv = interval();
    m_trace->write("FRAME TIME:min:%d max:%d frame:%d stop:%d DC:%d SC:%d", iv, m_maxFrameTime.load(), elapsed, stop,
                   m_changedFrames, m_unchangedFrames);
    int target;
    // Up to two intervals after a change the normal pace holds: at 30 fps target is 33 ms, and 10
    // ms already used leave 23. After that target grows with the quiet time: a stop of 100 ms
    // leaves 90.
    if (stop < 2 * iv) {
        target = std::max(iv, m_mouseInterval.load());
    } else {
        target = stop;
        m_trace->write("FRAME TIME: Screen no change in %dms.", stop);
    }
    // The maximum frame time caps the growth: with a limit of 250, a stop of 400 and 10 ms used,
    // the wait is 240 and not 390. A look that overran its target waits 0.
    int wait = std::max(0, std::min(target - elapsed, m_maxFrameTime - elapsed));
    if (m_cursorMode) {
        // The mouse interval is slept in full first and then taken off the rest: with an interval
        // of 14, 4 ms used and a wait of 29, it sleeps 10 and watches the pointer for the other
        // 19.
        if (elapsed < m_mouseInterval) {
            const int mouseSleep = m_mouseInterval - elapsed;
            sleepMs(mouseSleep);
            m_trace->write("FRAME TIME: Mouse Sleep %dms", mouseSleep);
            wait -= mouseSleep;
        }
        if (wait > 0)
            sleepWatchingCursor(wait);
    } else if (m_pictures && m_state != 0) {
        // The desktop sends its pictures (a screen cast): the next look comes when one has come,
        // not at a fixed time that may just miss it; never sooner than the frame interval after a
        // look that handed on a change (the pace stays), nor than a quarter of it after one that
        // found nothing new (a desktop handing over unchanged pictures costs a look each), and at
        // the latest when the look without news would have come.
        const int gap = changed ? std::max(iv, m_mouseInterval.load()) : iv / 4;
        // Example at 30 fps after an unchanged look that took 3 ms: wait is 30 and gap is 33 / 4 =
        // 8, so it sleeps 5 ms and then waits up to 25 ms for a picture.
        const int first = std::min(wait, std::max(0, gap - elapsed));
        m_trace->write("FRAME TIME: Sleep %dms, then up to %dms for a picture", first, wait - first);
        sleepMs(first);
        // The state is asked again because the sleep may have ended through a stop.
        if (wait > first && m_state != 0)
            m_pictures->waitForChange(wait - first);
    } else {
        m_trace->write("FRAME TIME: Sleep %dms", wait);
        sleepMs(wait);
    }
}

bool CGrabKitCore::rowsDiffer(const uint32_t* current, const uint32_t* previous, int words, int height,
                             int strideWords, int firstRow, int step)
{
    for (int y = firstRow; y < height; y += step) {
        // Counted in 32-bit words, like the pointers. Only the first `words` of a row are
        // compared, so padding at its end cannot count as a change.
        const size_t offset = static_cast<size_t>(y) * strideWords;
        if (std::memcmp(current + offset, previous + offset, static_cast<size_t>(words) * 4) != 0)
            return true;
    }
    return false;
}

void CGrabKitCore::checkScreenStillThere()
{
    const int id = m_screenId;
    // Asks at most once a second and reports at most once per capture thread. Screen 0 is not
    // checked, as it names no particular screen.
    if (id <= 0 || m_screenLostReported || m_frameStart - m_lastScreenCheck < 1000)
        return;
    m_lastScreenCheck = m_frameStart;
    if (content_source::helper::isActiveDisplayDevice(id))
        return;
    m_screenLostReported = true;
    // The listener is called after the mutex is released, so it may itself call SetListener
    // without a deadlock.
    std::shared_ptr<GrabKitListener> listener;
    {
        std::lock_guard<std::mutex> lock(m_listenerMutex);
        listener = m_listener.lock();
    }
    if (listener)
        listener->onScreenLost(static_cast<int64_t>(id));
}

void CGrabKitCore::checkCaptureLost()
{
    if (m_captureLostReported)
        return;
    const uint32_t now = nowMs();
    // Marks the start of a run of failures; captureThread sets it back to 0 on each grab that
    // works, so scattered failures do not add up.
    if (m_failingSince == 0)
        m_failingSince = now;
    using platform::screen::CaptureLoss;
    // A missing screen counts as unreadable at once, without the three seconds. A screen that
    // exists but has never delivered a picture is not timed out here, so one still waiting for an
    // answer is left to report its own loss.
    CaptureLoss why = m_screen ? m_screen->captureLoss() : CaptureLoss::Unreadable;
    // A screen that was read before and now fails for this long is not coming back as it was: its
    // last picture must not stand in the room as if it were live.
    if (why == CaptureLoss::NotLost && m_grabbedOnce && now - m_failingSince >= kCaptureLostAfterMs)
        why = CaptureLoss::Unreadable;
    if (why == CaptureLoss::NotLost)
        return;
    // Set before the listener is looked up, so the loss is logged and told once even though the
    // loop goes on trying to grab.
    m_captureLostReported = true;
    LOL_WARNING << "[CGrabKitCore::checkCaptureLost] screen " << m_screenId << " cannot be captured ("
                << (why == CaptureLoss::Cancelled    ? "the desktop's dialog was cancelled"
                    : why == CaptureLoss::Ended      ? "the desktop ended the share"
                    : why == CaptureLoss::WindowClosed ? "the shared window was closed"
                    : why == CaptureLoss::ScreenGone ? "the screen is gone"
                    : why == CaptureLoss::Unanswered ? "the desktop's screen-sharing service did not answer"
                    : why == CaptureLoss::TimedOut   ? "the desktop's dialog was not answered in time"
                                                     : "its pixels cannot be read")
                << "); the share stops.";
    std::shared_ptr<GrabKitListener> listener;
    {
        std::lock_guard<std::mutex> lock(m_listenerMutex);
        listener = m_listener.lock();
    }
    if (!listener)
        return;
    // Told as a screen the X server no longer has is told (checkScreenStillThere).
    if (why == CaptureLoss::ScreenGone)
        listener->onScreenLost(static_cast<int64_t>(m_screenId));
    else
        listener->onCaptureLost(static_cast<int64_t>(m_screenId), why);
}

void CGrabKitCore::captureThread()
{
    // Made here and not in Open, because the screen connection belongs to this thread, which also
    // destroys it at the end.
    m_screen = m_screenFactory();
    {
        // stopThread reads m_pictures from another thread under this mutex.
        std::lock_guard<std::mutex> lock(m_sleepMutex);
        m_pictures = m_screen ? std::shared_ptr<platform::windows::ChangeWatch>(m_screen->watchPictures()) : nullptr;
        if (m_pictures && m_state == 0)
            m_pictures->stopWaits(); // stopped before the watch was there
    }
    m_screenLostReported = false;
    m_failingSince = 0;
    m_grabbedOnce = false;
    m_captureLostReported = false;
    m_lastScreenCheck = nowMs();
    while (m_state != 0) {
        m_trace->write("CapFunc:Start capture process.");
        // While paused the loop wakes every 100 ms to look at the state. A refresh request lets it
        // through to a grab.
        if (m_state == 2 && !m_refreshRequested) {
            sleepMs(100);
            continue;
        }
        // -1 means not measured; if grabScreen leaves it so, the time since the frame start is
        // filled in below.
        m_grabTime = -1;
        m_view = nullptr;
        // Gives up the buffer lent in the last round, unless it was moved to m_previousKeeper and
        // so lives on as the previous picture.
        m_viewKeeper.reset();
        m_viewLayout = pixels::I420Layout();
        m_frameStart = nowMs();
        m_frameStartNs = std::chrono::duration_cast<std::chrono::nanoseconds>(
                             std::chrono::steady_clock::now().time_since_epoch())
                             .count();
        if (m_timestampProvider)
            m_frameTimestamp = m_timestampProvider->getTimestamp();
        // Noted before the grab, so GetFirstFrameTime reports when the first frame began and not
        // when it was delivered.
        if (m_firstFrame == 0)
            m_firstFrame = m_frameStart;
        checkScreenStillThere();

        int result;
        // (A pointer drawn by the engine needs 32-bit pictures: the encoder's own are never kept then.)
        if (m_cursorUpdatePending && m_cursorMode && !m_previousLayout.valid()) {
            m_cursorUpdatePending = false;
            if (m_previousView)
                m_current.assign(m_previousView, m_previousView + m_current.size());
            else
                m_current = m_previous;
            // Has to come before the drawing, which saves a new background and would otherwise
            // save the old pointer with it.
            undrawCursor(m_current.data());
            m_trace->write("CapFunc:UndrawCursor.");
            drawCursor(m_current.data(), true, true);
            m_trace->write("CapFunc:DrawCursor.");
            result = 0;
        } else {
            // The exchange takes and clears a request in one step, so one arriving just after is
            // kept for the next round. The |= keeps an earlier request that has not been served,
            // for instance because its grab failed.
            m_refreshing |= m_refreshRequested.exchange(false);
            m_clear |= m_clearRequested.exchange(false);
            result = grabScreen();
            if (result == 0 || result == 1) {
                // No change (1) also proves that the screen can be read, so it ends a run of
                // failures just as a new picture does.
                m_failingSince = 0;
                m_grabbedOnce = true;
            }
            if (result == 0) {
                m_frameCaptured = true;
            } else if (result == 1) {
                m_trace->write("SCREEN_NO_CHANGE");
            } else {
                m_trace->write("Unexpected error!");
                checkCaptureLost();
                sleepMs(1); // a screen that cannot be read must not spin a core
                continue;
            }
        }
        if (m_grabTime == -1)
            m_grabTime = static_cast<int>(nowMs() - m_frameStart);

        DirtyRectList list;
        if (result == 0) {
            if (m_refreshing || m_clear) {
                // A refresh or clear skips the comparison and marks the whole picture. Rectangles
                // include their last column and row: 1920 x 1080 gives (0, 0, 1919, 1079).
                list.addMerged({0, 0, m_outWidth - 1, m_outHeight - 1});
                m_lastChange = m_frameStart;
            } else if (m_viewKeeper && m_previousKeeper && m_view == m_previousView) {
                // The screen layer handed the very buffer we still keep as the previous image (a
                // desktop's stream that sent nothing new): kept buffers are never written, so
                // nothing changed and there is nothing to scan.
            } else if (m_viewLayout.valid() || m_previousLayout.valid()) {
                // The encoder's own pictures: compared plane by plane where both are; a picture of
                // another form or layout than the one before is a change as a whole.
                const bool still = m_lastChange != 0 && static_cast<int>(m_frameStart - m_lastChange) > 2 * interval();
                // With kProbeStep 8 and phase 3, a still screen is read at rows 3, 11, 19 and so
                // on; after eight looks each row has had its turn.
                const int phase = m_probePhase;
                m_probePhase = (m_probePhase + 1) % kProbeStep;
                // A still screen is probed as above: only every kProbeStep-th row of each plane.
                if (m_viewLayout != m_previousLayout || !m_previousView ||
                    planesDiffer(m_view, m_previousView, m_viewLayout, still ? phase : 0, still ? kProbeStep : 1))
                    list.addMerged({0, 0, m_outWidth - 1, m_outHeight - 1});
                if (!list.empty())
                    m_lastChange = m_frameStart;
                if (m_pictures)
                    countPicture(list.empty());
            } else {
                // Turns the stride from pixels into 32-bit words: 1920 pixels are 1920 words at 32
                // bits but 960 at 16 bits.
                const int strideWords = m_stride * m_outBitCount / 32;
                const auto* current = reinterpret_cast<const uint32_t*>(m_view ? m_view : m_current.data());
                const auto* previous = reinterpret_cast<const uint32_t*>(previousPixels());
                // A screen that has stood still is first probed on every kProbeStep-th row (the rows
                // move on with each look): a change of that height is seen at the first look, a
                // flatter one within kProbeStep looks, and an unchanged look reads a fraction of it.
                const bool still = m_lastChange != 0 && static_cast<int>(m_frameStart - m_lastChange) > 2 * interval();
                const int phase = m_probePhase;
                m_probePhase = (m_probePhase + 1) % kProbeStep;
                // The probe only answers whether something changed. If it finds a difference, the
                // full scan still runs to find the rectangles; if not, the list stays empty.
                if (!still || rowsDiffer(current, previous, m_outWidth * m_outBitCount / 32, m_outHeight, strideWords,
                                         phase, kProbeStep))
                    dirtyScan(current, previous, m_outWidth, m_outHeight, m_outBitCount, strideWords, m_rectDist, list,
                              m_trace.get());
                if (!list.empty())
                    m_lastChange = m_frameStart;
                if (m_pictures)
                    countPicture(list.empty());
            }
            // These count looks in a row, so each kind sets the other back to 0. They are shown in
            // the trace of frameTiming.
            if (!list.empty()) {
                ++m_changedFrames;
                m_unchangedFrames = 0;
            } else {
                ++m_unchangedFrames;
                m_changedFrames = 0;
            }
        }
        if (!list.empty()) {
            // An ordinary change makes the super-sampled refresh out of date, so the blocks must
            // come from the current picture again.
            if (!m_refreshing && !m_clear)
                m_superSampled = false;
            // The previous picture is replaced only when there is a change to hand on, so small
            // differences missed by a probe are still measured against what was last sent.
            if (m_view && m_viewKeeper) {
                // A kept screen buffer becomes the previous image as it is: no copy.
                m_previousView = m_view;
                // Moving the keeper takes over the ownership: it keeps the memory behind
                // m_previousView valid while the next grabs use other buffers.
                m_previousKeeper = std::move(m_viewKeeper);
                m_previousLayout = m_viewLayout;
            } else {
                // Without a keeper the pixels must end up in m_previous. A lent buffer is copied
                // because it may not be kept; otherwise exchange mode swaps the two vectors, which
                // saves the copy but leaves the older picture in m_current.
                m_previousLayout = pixels::I420Layout();
                if (m_view)
                    std::memcpy(m_previous.data(), m_view, m_previous.size());
                else if (m_exchange)
                    m_previous.swap(m_current);
                else
                    m_previous = m_current;
                // From here previousPixels() reads m_previous again.
                m_previousView = nullptr;
                m_previousKeeper.reset();
            }
        }
        // A refresh of a scaled-down picture is sent super-sampled (sharper than the linear scale).
        if (m_scaler && m_outWidth <= m_srcWidth && m_outHeight < m_srcHeight && (m_refreshing || m_clear)
            && m_colorFormat != 8 && !m_superSample.empty()) {
            m_superSampled = true;
            m_trace->write("TLI scale W:%d H:%d OW:%d OH:%d", m_srcWidth, m_srcHeight, m_outWidth, m_outHeight);
            scaleSuperSample();
        }
        const int iv = interval();
        // After more than two intervals without a change (over 66 ms at 30 fps) the sender is
        // called with an empty list too. It can clear keepRunning, which ends the loop.
        if (!list.empty() || static_cast<int>(m_frameStart - m_lastChange) > 2 * iv) {
            int keepRunning = 1;
            sendImageBlocks(list, &keepRunning);
            if (keepRunning == 0)
                break;
        }
        frameTiming(!list.empty());
    }
    {
        // Under the lock, so that stopThread gets either a watch it can still stop or null.
        std::lock_guard<std::mutex> lock(m_sleepMutex);
        m_pictures.reset(); // before the screen it watches
    }
    // Pointers and keepers of lent buffers are dropped before the screen layer they came from is
    // destroyed.
    m_view = nullptr;
    m_viewKeeper.reset();
    m_previousView = nullptr;
    m_previousKeeper.reset();
    m_viewLayout = m_previousLayout = pixels::I420Layout();
    m_screen.reset();
    m_windows.reset();
}

} // namespace grabkit

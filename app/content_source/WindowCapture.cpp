/*
 * Captures one window into frames by moving through a small state machine of capture paths.
 * doUpdateFrame measures the window, sizes the input frame, lets captureByPath fill it and has
 * outputStep scale it into the write buffer; doGetFrame swaps that buffer with the read buffer
 * when it is newer. Probe and Analyse choose between BitBlt, PrintWindow and the desktop paths,
 * and their rounds give no output. m_inputMutex guards the input frame, m_frameMutex the two
 * output buffers and m_watchMutex the change watch; when the first two are held together,
 * m_frameMutex is taken first.
 */
#include "content_source/WindowCapture.h"

#include "content_source/ConfigWin.h"
#include "content_source/DisplayHelper.h"
#include "content_source/EngineClock.h"
#include "content_source/IppHelper.h"
#include "content_source/ShareWindowList.h"
#include "content_source/WindowQueries.h"
#include "content_source/grabkit/CGrabKit.h"

#include <lol/lol.h>
#include <windows/windows.h>

namespace content_source {

// Deleter for the owning engine pointer: the engine is stopped and closed before it is freed, so
// resetting the pointer is enough to shut it down.
void WindowCapture::GrabKitDeleter::operator()(grabkit::CGrabKit* engine) const
{
    if (!engine)
        return;
    engine->Stop();
    engine->Close();
    delete engine;
}

// Services left empty fall back to the real CGrabKit and the IPP scaler, so a caller can replace
// either one alone. createShareWindowInfo may return null; the object is still built, but
// doUpdateFrame then answers Error.
WindowCapture::WindowCapture(int64_t window, Services services)
    : AbstractCaptureEngine(window, std::move(services.clock))
    , m_window(window)
    , m_windows(windowsLayer())
    , m_makeGrabKit(services.makeGrabKit ? std::move(services.makeGrabKit)
                                         : [] { return std::make_unique<grabkit::CGrabKit>(); })
    , m_scale(services.scale ? std::move(services.scale) : Scale(&ipp_helper::scale))
    , m_extraInfo(createShareWindowInfo(window))
    , m_followed(window)
{
    if (m_extraInfo && m_extraInfo->extraInfo)
        m_powerPoint = m_extraInfo->extraInfo->getProcessName() == "powerpnt.exe";
    // Without a ConfigWin instance the cast gives null and the three flags keep their initial
    // values.
    if (auto* config = qobject_cast<ConfigWin*>(Config::instance())) {
        m_dpiAware = config->isDpiAwarenessWindow(window);
        // PrintWindow renders covered parts only where the system can (X11: Composite).
        m_fullContent = config->isWindows81OrLater() && m_windows->canPrintFullContent();
        m_beforeWindows8 = config->isBeforeWindows8();
    }
}

WindowCapture::~WindowCapture()
{
    // Called here and not left to the base destructor, because by then the members and overrides
    // of this class are already gone.
    close();
    shutdownWorker();
    m_grabKit.reset(); // joins GrabKit's thread before the input frame goes
    m_windows->releaseWindow(static_cast<platform::windows::WindowId>(m_window));
}

void WindowCapture::forceCapturePath(int32_t path)
{
    LOL_DEBUG << "[WindowCapture::forceCapturePath]";
    m_capturePath = path;
}

bool WindowCapture::isOutputColorFormatSupported(ColorFormat format) const
{
    return format == ARGB_32BPP_0888 || format == ARGB_32BPP_8888 || format == ARGB_32BPP_X888;
}

bool WindowCapture::isFrameIntervalSupported(int64_t minimumMs, int64_t maximumMs) const
{
    // Strictly less: equal minimum and maximum intervals are refused.
    return minimumMs < maximumMs;
}

bool WindowCapture::isSourceLost()
{
    return !m_windows->exists(static_cast<platform::windows::WindowId>(m_window));
}

Size WindowCapture::doGetNativeResolution() const
{
    // The size of the visible part of m_window, even while m_followed names another window; 0 by 0
    // when the position cannot be read.
    Rect visible;
    if (!getCaptureWindowPosition(m_window, &visible, nullptr))
        return {};
    return {visible.width, visible.height};
}

// Prepares the input frame and the output buffers before the first round. A later failure leaves
// what was set up earlier in place.
IContentSource::RenderResult WindowCapture::doOpen()
{
    LOL_DEBUG << "[WindowCapture::doOpen]";
    if (!m_windows->exists(static_cast<platform::windows::WindowId>(m_window)))
        return NotSupported;
    int32_t width = 0, height = 0, bpp = 0, x = 0, y = 0, number = 0;
    if (!helper::getScreenMode(helper::getPrimaryScreenId(), width, height, bpp, x, y, number)) {
        LOL_ERROR << "[WindowCapture::doOpen] GetDesktopConfig error";
        return Error;
    }
    int32_t borderX = 0, borderY = 0;
    if (!getCaptureWindowBorder(m_window, borderX, borderY)) {
        LOL_ERROR << "[WindowCapture::doOpen] getCaptureWindowBorder error";
        return Error;
    }
    {
        std::lock_guard<std::mutex> lock(m_inputMutex);
        // Room for the whole primary screen plus a border on each side: 1920 by 1080 with borders
        // of 8 gives 1936 by 1096. doUpdateFrame enlarges it when a window needs more.
        if (!initInputDIBFrame({width + 2 * borderX, height + 2 * borderY})) {
            LOL_ERROR << "[WindowCapture::doOpen] initInputDIBFrame error";
            return Error;
        }
        m_desktopRect = {x, y, width, height};
    }
    m_desktopSize = {width, height};
    return allocateOutputBuffer(m_outputResolution) ? Success : AllocationFailed;
}

IContentSource::RenderResult WindowCapture::doClose()
{
    LOL_DEBUG << "[WindowCapture::doClose]";
    {
        // Only our references go; a consumer still holding a frame keeps it alive.
        std::lock_guard<std::mutex> lock(m_frameMutex);
        m_writeBuffer.reset();
        m_readBuffer.reset();
    }
    {
        std::lock_guard<std::mutex> lock(m_watchMutex);
        m_watch.reset(); // a wait under way keeps its own reference; Close wakes it
    }
    m_windows->releaseWindow(static_cast<platform::windows::WindowId>(m_window));
    return Success;
}

IContentSource::RenderResult WindowCapture::doStart()
{
    LOL_DEBUG << "[WindowCapture::doStart]";
    return Success;
}

IContentSource::RenderResult WindowCapture::doStop()
{
    LOL_DEBUG << "[WindowCapture::doStop]";
    return Success;
}

// Output buffers only grow. With 1280 by 720 in place and 640 by 1080 wanted, the new size is 1280
// by 1080; a smaller output uses part of the buffer through its content rectangle. Without buffers
// there is nothing to resize, as doOpen allocates them.
void WindowCapture::doResizeOutputBuffers()
{
    const Size wanted = getOutputResolution();
    Size grown;
    {
        std::lock_guard<std::mutex> lock(m_frameMutex);
        if (!m_writeBuffer || !m_readBuffer)
            return;
        const Size current = m_writeBuffer->getSize();
        if (wanted.width <= current.width && wanted.height <= current.height)
            return;
        grown = {std::max(wanted.width, current.width), std::max(wanted.height, current.height)};
    }
    // Runs after the lock scope has ended, so m_frameMutex is not held during the allocation.
    allocateOutputBuffer(grown);
}

IContentSource::RenderResult WindowCapture::doUpdateFrame()
{
    // Taken once at the start, so a setter called during the round cannot mix old and new values
    // in one frame.
    RoundSettings settings;
    settings.output = getOutputResolution();
    settings.mode = getAspectRatioMode();
    settings.crop = getCropRect();

    if (!m_extraInfo)
        return Error;
    if (m_powerPoint)
        followPowerPoint();
    // Read after followPowerPoint, and used for every measurement and the grab of this round, so
    // that they concern the same window.
    const int64_t followed = m_followed;
    platform::windows::Geometry info;
    const auto id = static_cast<platform::windows::WindowId>(followed);
    if (!m_windows->exists(id) || !m_windows->windowInfo(id, info))
        return InvalidArgument;
    // A minimized window is a passing state and gets its own result, apart from the
    // InvalidArgument of a vanished one.
    if (info.minimized)
        return Unavailable;
    const Size native = doGetNativeResolution();
    if (native.width == 0 || native.height == 0 || settings.output.width == 0 || settings.output.height == 0) {
        LOL_ERROR << "[WindowCapture::doUpdateFrame] invalid input or output size";
        return InvalidArgument;
    }
    Rect visible, whole;
    if (!getCaptureWindowPosition(followed, &visible, &whole)) {
        LOL_ERROR << "[WindowCapture::doUpdateFrame] getCaptureWindowPosition error";
        return Error;
    }
    // Only the PrintWindow path scales, and only for windows that are not DPI aware. With a factor
    // of 1.5, a width of 801 becomes 1201, as the cast drops the fraction.
    if (!m_dpiAware && !m_beforeWindows8 && m_capturePath == PrintWindow) {
        auto* config = qobject_cast<ConfigWin*>(Config::instance());
        const double factor = config ? config->windowScaleFactor(followed) : 1.0;
        for (Rect* r : {&visible, &whole}) {
            r->x = static_cast<int32_t>(r->x * factor);
            r->y = static_cast<int32_t>(r->y * factor);
            r->width = static_cast<int32_t>(r->width * factor);
            r->height = static_cast<int32_t>(r->height * factor);
        }
    }
    int32_t borderX = 0, borderY = 0;
    if (!getCaptureWindowBorder(followed, borderX, borderY)) {
        LOL_ERROR << "[WindowCapture::doUpdateFrame] getCaptureWindowBorder error";
        return Error;
    }
    {
        std::lock_guard<std::mutex> lock(m_inputMutex);
        const Size needed{whole.width + 2 * borderX, whole.height + 2 * borderY};
        // The input frame only grows, in each direction on its own: a window wider than the frame
        // would otherwise be cut and its content rectangle would leave the frame.
        const Size have = m_input ? m_input->getSize() : Size{};
        if (!m_input || !m_input->pixels() || have.width < needed.width || have.height < needed.height) {
            if (!initInputDIBFrame({std::max(have.width, needed.width), std::max(have.height, needed.height)})) {
                LOL_ERROR << "[WindowCapture::doUpdateFrame] resize input frame error";
                return Error;
            }
        }
        // The visible part relative to the whole window: visible x 108 and whole x 100 give an
        // offset of 8 in the input frame.
        m_input->setContentRect({visible.x - whole.x, visible.y - whole.y, visible.width, visible.height});
    }
    followChanges(m_capturePath);
    const RenderResult captured = captureByPath(visible, whole);
    // Any result but Success ends the round here, which is how the deciding paths avoid sending
    // unfinished input to outputStep.
    if (captured != Success)
        return captured;
    return outputStep(settings);
}

// Keeps a change watch only while the path is BitBlt or PrintWindow and no PowerPoint window is
// followed. Otherwise the watch is dropped and waitForSourceChange answers Unknown.
void WindowCapture::followChanges(int32_t path)
{
    const bool settled = (path == BitBlt || path == PrintWindow) && !m_powerPoint;
    if (settled && path == m_watchedPath)
        return;
    // Made before the grab of this round, so that a change during the grab is heard of.
    std::shared_ptr<platform::windows::ChangeWatch> watch;
    if (settled)
        watch = m_windows->watchChanges(static_cast<platform::windows::WindowId>(m_followed.load()), path == BitBlt);
    if (settled && !watch && m_watchedPath != path)
        LOL_DEBUG << "[WindowCapture::followChanges] the window system tells no changes: every round grabs";
    // Recorded even when no watch could be made, so the attempt is not repeated each round for the
    // same path. -1 forces a new attempt once the path settles again.
    m_watchedPath = settled ? path : -1;
    std::lock_guard<std::mutex> lock(m_watchMutex);
    m_watch = std::move(watch);
}

AbstractCaptureEngine::SourceChange WindowCapture::waitForSourceChange(int64_t deadlineNs)
{
    std::shared_ptr<platform::windows::ChangeWatch> watch;
    {
        std::lock_guard<std::mutex> lock(m_watchMutex);
        // Waiting on a local reference leaves the mutex free, so commandQueued can take it and
        // wake the wait; holding the lock would block it until the timeout.
        watch = m_watch;
    }
    if (!watch || m_capturePath != m_watchedPath)
        return SourceChange::Unknown;
    // Nanoseconds to whole milliseconds, rounded down: 16,700,000 ns left gives 16 ms. A deadline
    // already past gives 0, and the upper bound keeps the value within int.
    const int64_t leftMs = (deadlineNs - m_clock->nowNs()) / 1000000;
    const int timeout = static_cast<int>(std::max<int64_t>(0, std::min<int64_t>(leftMs, 1 << 30)));
    return watch->waitForChange(timeout) == platform::windows::ChangeWatch::Wait::Unchanged ? SourceChange::Unchanged
                                                                                            : SourceChange::Changed;
}

// Cuts short a wait in waitForSourceChange so that a new command need not sit until the deadline.
void WindowCapture::commandQueued()
{
    std::lock_guard<std::mutex> lock(m_watchMutex);
    if (m_watch)
        m_watch->wake();
}

// Runs one step of the state machine. A path change takes effect in the next round; Success alone
// means that the input frame is ready for outputStep.
IContentSource::RenderResult WindowCapture::captureByPath(const Rect& visible, const Rect& /*whole*/)
{
    const int64_t followed = m_followed;
    switch (m_capturePath.load()) {
    case Probe: {
        platform::windows::Geometry info;
        if (!m_windows->windowInfo(static_cast<platform::windows::WindowId>(followed), info))
            return Error;
        {
            std::lock_guard<std::mutex> lock(m_infoMutex);
            m_storedWindowRect = {info.window.left, info.window.top, info.window.right - info.window.left,
                                  info.window.bottom - info.window.top};
            m_windowRectStored = true;
        }
        RenderResult result;
        {
            std::lock_guard<std::mutex> lock(m_inputMutex);
            result = m_fullContent ? printWindow(*m_input, followed) : bitBlt(*m_input, followed);
        }
        // A failed trial grab sends the window to the desktop path for good, as no case leads back
        // to Probe.
        if (result != Success) {
            m_capturePath = DesktopSetup;
            LOL_DEBUG << (m_fullContent ? "[WindowCapture::doUpdateFrame] printWindow error redirect to DesktopCaptureSetup"
                                        : "[WindowCapture::doUpdateFrame] bitBlt error redirect to DesktopCaptureSetup");
            return Error;
        }
        // Only a DPI-aware window has its trial picture examined; the others go straight to the
        // method just tried.
        if (m_dpiAware) {
            m_capturePath = Analyse;
            LOL_DEBUG << "[WindowCapture::doUpdateFrame] start detecting capture path";
        } else {
            m_capturePath = m_fullContent ? PrintWindow : BitBlt;
            LOL_DEBUG << "[WindowCapture::doUpdateFrame] not dip awareness, try to use content capture path";
        }
        return WrongState;
    }
    case Analyse: {
        bool natural;
        {
            std::lock_guard<std::mutex> lock(m_inputMutex);
            // Judges the pixels Probe left in the input frame; nothing is grabbed in this step.
            natural = isNaturalDistributedFrame(*m_input);
        }
        auto* config = qobject_cast<ConfigWin*>(Config::instance());
        if (!natural) {
            m_capturePath = DesktopSetup;
            LOL_DEBUG << "[WindowCapture::doUpdateFrame] not a natural frame, route to DesktopCaptureSetup";
        } else if (m_fullContent) {
            m_capturePath = PrintWindow;
            // Full content comes before the composition and process tests, which therefore matter
            // only when the choice is between BitBlt and the desktop path.
            LOL_DEBUG << "[WindowCapture::doUpdateFrame] a natural frame, route to PrintWindowCapture";
        } else if (config
                   && (!config->isCompositionEnabled()
                       || config->isScreenCaptureProcess(m_extraInfo->extraInfo ? m_extraInfo->extraInfo->getProcessName()
                                                                                : std::string()))) {
            m_capturePath = DesktopSetup;
            LOL_DEBUG << "[WindowCapture::doUpdateFrame] a natural frame, route to DesktopCaptureSetup";
        } else {
            m_capturePath = BitBlt;
            LOL_DEBUG << "[WindowCapture::doUpdateFrame] a natural frame, route to BitBltCapture";
        }
        return WrongState;
    }
    case BitBlt: {
        std::lock_guard<std::mutex> lock(m_inputMutex);
        // A failed grab loses only this round: the path stays and the next round tries again.
        return bitBlt(*m_input, followed) == Success ? Success : Error;
    }
    case PrintWindow: {
        std::lock_guard<std::mutex> lock(m_inputMutex);
        return printWindow(*m_input, followed) == Success ? Success : Error;
    }
    case DesktopSetup:
        if (desktopCaptureSetup()) {
            m_capturePath = DesktopRunning;
            return WrongState;
        }
        LOL_ERROR << "[WindowCapture::doUpdateFrame] desktopCaptureSetup error";
        return Error;
    case DesktopRunning: {
        // The picture comes from the screen, so a covering window would appear in it. Once the
        // window is not in front or has moved, the path is suspended and the frame count starts
        // over.
        if (!isInFront(followed) || hasMoved()) {
            m_desktopFrames = 0;
            m_capturePath = DesktopSuspended;
            return InvalidArgument;
        }
        // The first ten counted frames must arrive before output starts; the count of 10 passes
        // here just as it does in DesktopSuspended.
        if (m_desktopFrames <= 9)
            return WrongState;
        std::lock_guard<std::mutex> lock(m_inputMutex);
        // The input frame holds the primary screen from its top-left corner.
        Rect r{visible.x - m_desktopRect.x, visible.y - m_desktopRect.y, m_input->getContentRect().width,
               m_input->getContentRect().height};
        // Clips to the screen, left and top first. On a screen 1920 wide, x -50 with width 800
        // becomes x 0 with width 750; x 1500 with width 800 keeps 420. A window wholly outside
        // ends with a size below 1 and gives Error.
        if (r.y < 0) {
            r.height += r.y;
            r.y = 0;
        }
        if (r.x < 0) {
            r.width += r.x;
            r.x = 0;
        }
        if (r.y + r.height > m_desktopSize.height)
            r.height = m_desktopSize.height - r.y;
        if (r.x + r.width > m_desktopSize.width)
            r.width = m_desktopSize.width - r.x;
        if (r.width < 1 || r.height < 1)
            return Error;
        m_input->setContentRect(r);
        return Success;
    }
    case DesktopSuspended:
        if (!isInFront(followed) || hasMoved()) {
            m_desktopFrames = 0;
            return InvalidArgument;
        }
        if (m_desktopFrames < 10)
            return WrongState;
        m_capturePath = DesktopRunning;
        // Still no output in this round; DesktopRunning checks the window again in the next one
        // before using the picture.
        return InvalidArgument;
    default:
        return Error;
    }
}

IContentSource::RenderResult WindowCapture::outputStep(const RoundSettings& settings)
{
    std::lock_guard<std::mutex> frames(m_frameMutex);
    if (!m_writeBuffer)
        return WrongState;
    // A frame handed out to a consumer stays the consumer's: draw into a new one instead.
    if (m_writeBuffer.use_count() > 1) {
        const Size size = m_writeBuffer->getSize();
        auto fresh = std::make_shared<DIBSectionFrame>(SourceTypeWindow, m_sourceId, size.width, size.height,
                                                       m_outputFormat);
        if (!fresh->pixels())
            return AllocationFailed;
        m_writeBuffer = std::move(fresh);
    }
    DIBSectionFrame& out = *m_writeBuffer;
    // Makes this buffer newer than the read buffer, which is what doGetFrame goes by when it
    // swaps.
    out.setTimestamp(m_clock->nowNs());
    out.setContentRect({0, 0, settings.output.width, settings.output.height});
    RenderResult result;
    {
        std::lock_guard<std::mutex> input(m_inputMutex);
        if (m_resizeMethod == 0) {
            result = ippCropResize(settings.crop, *m_input, out, settings.mode);
            if (result != Success) {
                LOL_ERROR << "[WindowCapture::doUpdateFrame] ippResizer error, switch to gdiResize";
                // The switch is lasting: this round fails, and later rounds use gdiResize.
                m_resizeMethod = 1;
                return result;
            }
        } else {
            result = gdiResize(*m_input, out, settings.mode);
            if (result != Success) {
                LOL_ERROR << "[WindowCapture::doUpdateFrame] gdiResize error";
                return result;
            }
        }
    }
    // Read again after the grab and scaling, so the frame carries the latest position and not the
    // one measured at the start of the round.
    Rect visible;
    if (!getCaptureWindowPosition(m_followed, &visible, nullptr)) {
        LOL_ERROR << "[WindowCapture::doUpdateFrame] can't get window cooridnate error";
        return InvalidArgument;
    }
    out.setFrameRect(visible);
    return Success;
}

// Swaps only when the write buffer is newer, so two calls without a round between them return the
// same frame. The caller shares ownership: after a later swap a frame still held is the write
// buffer, and outputStep replaces it before drawing.
std::shared_ptr<Frame> WindowCapture::doGetFrame()
{
    std::lock_guard<std::mutex> lock(m_frameMutex);
    if (!m_writeBuffer || !m_readBuffer)
        return {};
    if (m_writeBuffer->getTimestamp() > m_readBuffer->getTimestamp())
        std::swap(m_writeBuffer, m_readBuffer);
    // Before the first drawn round neither buffer has a time, so nothing is returned.
    if (m_readBuffer->getTimestamp() == kTimestampNeverWritten)
        return {};
    return m_readBuffer;
}

} // namespace content_source

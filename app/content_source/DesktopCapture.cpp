/*
 * Captures a whole screen through the GrabKit engine and hands its pictures out as frames. doOpen
 * works out where the picture sits in the output, copies the settings under the buffer mutex and
 * opens the engine, whose callback leads to processFrame. That method stores the finished picture
 * on the write side and signals the base; doGetFrame swaps the write and read sides when a newer
 * picture waits, then wraps the read side in a frame. Losses come in through the listener, which
 * only sets two atomics that are read later.
 */
#include "content_source/DesktopCapture.h"

#include "content_source/DisplayHelper.h"
#include "content_source/grabkit/CGrabKit.h"

#include <lol/lol.h>
#include <screen/screen.h>

#include <algorithm>
#include <cstring>
#include <new>

namespace content_source {

// Keeps a plain pointer to its owner, so the engine must be gone before the owner's members are;
// the owner's destructor sees to that.
class DesktopCapture::GrabKitListenerImp : public grabkit::GrabKitListener {
public:
    explicit GrabKitListenerImp(DesktopCapture* owner)
        : m_owner(owner)
    {
    }
    // Leaves the reason alone: it stays 0 from doOpen unless onCaptureLost has also reported.
    void onScreenLost(int64_t) override { m_owner->m_sourceLost = true; }
    void onCaptureLost(int64_t, platform::screen::CaptureLoss why) override
    {
        using platform::screen::CaptureLoss;
        // A cause not named in this chain ends up as Uncapturable.
        const LossReason reason = why == CaptureLoss::Cancelled    ? LossReason::Cancelled
                                  : why == CaptureLoss::Ended      ? LossReason::EndedByDesktop
                                  : why == CaptureLoss::WindowClosed ? LossReason::WindowClosed
                                  : why == CaptureLoss::ScreenGone ? LossReason::Gone
                                  : why == CaptureLoss::Unanswered ? LossReason::Unanswered
                                  : why == CaptureLoss::TimedOut   ? LossReason::DialogTimedOut
                                                                   : LossReason::Uncapturable;
        // The reason goes in before the flag, so a thread that sees the source as lost also finds
        // why.
        m_owner->m_lossReason = static_cast<int32_t>(reason);
        m_owner->m_sourceLost = true;
    }

private:
    DesktopCapture* m_owner;
};

namespace {

// A range check on the enum values, so it relies on the 32-bit formats lying next to each other.
// The 0 doubles as "not supported" for isOutputColorFormatSupported and allocateOutputBuffer.
int32_t bytesPerPixelOf(int32_t format)
{
    return format >= ARGB_32BPP_0888 && format <= ABGR_32BPP_8888 ? 4 : 0;
}

// userData is the pointer doOpen gave to the engine's Open, so the cast back is to the same type.
int captureCallback(grabkit::CFrameBufferBase::IMAGE_BLOCK* block, void* userData, uint32_t)
{
    return static_cast<DesktopCapture*>(userData)->processFrame(*block);
}

// getScreenMode writes its results only when it succeeds, so with ok false the numbers are still
// zero.
struct ScreenMode {
    bool ok = false;
    int32_t width = 0, height = 0, bpp = 0, x = 0, y = 0, number = 0;
};

ScreenMode screenMode(int64_t id)
{
    ScreenMode m;
    // The range is checked before the narrowing cast; otherwise an id such as 4294967297 would
    // turn into 1 and describe another screen.
    if (id < INT32_MIN || id > INT32_MAX || !helper::isScreenActive(static_cast<int32_t>(id)))
        return m;
    m.ok = helper::getScreenMode(static_cast<int32_t>(id), m.width, m.height, m.bpp, m.x, m.y, m.number);
    return m;
}

} // namespace

DesktopCapture::DesktopCapture(int64_t screenId, std::unique_ptr<grabkit::CGrabKit> engine,
                               std::shared_ptr<EngineClock> clock)
    : AbstractCaptureEngineAsync(screenId, std::move(clock))
    , m_screenId(screenId)
    , m_engine(engine ? std::move(engine) : std::make_unique<grabkit::CGrabKit>())
    , m_listenerImp(std::make_shared<GrabKitListenerImp>(this))
    , m_template(screenId, SourceTypeDesktop)
{
    m_engine->SetListener(m_listenerImp);
}

// The engine is closed here directly as well as through the base's close. It is then destroyed by
// hand: it is declared before the mutex, the buffers and the listener, so the automatic order
// would destroy it after them, while its callback may still need them.
DesktopCapture::~DesktopCapture()
{
    close();
    doClose();
    shutdownWorker();
    m_engine.reset();
}

// Asks the display layer on each call, so a mode change shows at once. A screen that is inactive
// or has no mode gives a default Size, which doOpen refuses when it has to keep the aspect.
Size DesktopCapture::doGetNativeResolution() const
{
    const ScreenMode m = screenMode(m_screenId);
    return m.ok ? Size{m.width, m.height} : Size{};
}

// Tells two failures apart: Unknown when the mode can't be read, Unsupported when the depth is
// neither 24 nor 32 bits. Both of those depths are reported as the same 24-bit format.
ColorFormat DesktopCapture::doGetNativeColorFormat() const
{
    const ScreenMode m = screenMode(m_screenId);
    if (!m.ok)
        return Unknown;
    return (m.bpp == 24 || m.bpp == 32) ? RGB_24BPP_888 : Unsupported;
}

bool DesktopCapture::isOutputColorFormatSupported(ColorFormat format) const
{
    return bytesPerPixelOf(format) != 0;
}

// KeepNativeSize is left out here and doOpen also answers InvalidArgument for it.
bool DesktopCapture::isAspectRatioModeSupported(AspectRatioMode mode) const
{
    return mode == IgnoreAspectRatio || mode == KeepAspectRatio;
}

bool DesktopCapture::allocateOutputBuffer()
{
    const int32_t n = bytesPerPixelOf(m_outputColorFormat);
    if (n == 0) {
        LOL_WARNING << "[DesktopCapture::allocateOutputBuffer] Unsupport Color Format: cf:" << m_outputColorFormat;
        return false;
    }
    // The cast comes first so the whole product is computed in size_t. At 4 bytes per pixel, 1920
    // x 1080 needs 8294400 bytes.
    const size_t size = static_cast<size_t>(n) * m_outputResolution.width * m_outputResolution.height;
    try {
        std::lock_guard<std::mutex> lock(m_bufferMutex);
        // doGetFrame prefers a view over a buffer, so views from an earlier session must go, and
        // their keepers with them.
        m_writeView = m_readView = View{};
        // clear before resize makes every byte zero again while reusing the memory; resize alone
        // would leave old pixels in place.
        for (auto* buffer : {&m_writeBuffer, &m_readBuffer}) {
            // A buffer a consumer still holds through a frame is left to it.
            if (*buffer && buffer->use_count() == 1) {
                (*buffer)->clear();
                (*buffer)->resize(size, 0);
            } else {
                *buffer = std::make_shared<std::vector<uint8_t>>(size, 0);
            }
        }
    } catch (const std::bad_alloc&) {
        LOL_WARNING << "[DesktopCapture::allocateOutputBuffer] Allocate memory failed";
        return false;
    }
    return true;
}

IContentSource::RenderResult DesktopCapture::doOpen()
{
    if (!allocateOutputBuffer()) {
        LOL_ERROR << "[DesktopCapture::doOpen] Failed";
        return AllocationFailed;
    }
    // A minimum interval of 0 counts as 1 ms (it divides below).
    const int64_t minimum = std::max<int64_t>(1, m_minimumFrameInterval);
    // Integer division rounds down: a minimum interval of 33 ms gives 30 frames per second.
    const int fps = static_cast<int>(std::min<int64_t>(1000, 1000 / minimum));
    m_engine->SetCursorMode(false);
    m_engine->SetScreenCapture(static_cast<int>(m_screenId));
    m_engine->SetRasterOperation(0x40CC0020);
    // isRotationSupported accepts every value, so the range is checked here; outside 0 to 3 the
    // engine keeps the rotation it has.
    if (m_rotation >= 0 && m_rotation <= 3)
        m_engine->SetRotation(m_rotation);
    m_engine->SetRectDist(10000);
    m_engine->SetMaxFPS(fps);
    m_engine->SetMaxMouseFPS(fps);
    m_engine->SetColorFormat(3);
    m_engine->SetRectDist(10000);

    const int32_t W = m_outputResolution.width, H = m_outputResolution.height;
    Rect content = m_contentRect;
    if (m_aspectRatioMode == IgnoreAspectRatio) {
        content = {0, 0, W, H};
    } else if (m_aspectRatioMode == KeepAspectRatio) {
        const Size native = doGetNativeResolution();
        if (native.width == 0 || native.height == 0) {
            LOL_ERROR << "[DesktopCapture::doOpen] invalid native resolution: " << native.width << " "
                      << native.height;
            return Error;
        }
        // The smaller ratio decides, so the whole screen fits. A 1920 x 1080 screen in a 1280 x
        // 1024 output gives sx 0.667 and sy 0.948: the width becomes 1280, the height 720, and y
        // is (1024 - 720) / 2 = 152, which leaves equal bars above and below.
        const float sx = float(W) / float(native.width), sy = float(H) / float(native.height);
        if (sx > sy) {
            content.height = H;
            content.width = static_cast<int32_t>(native.width * sy);
        } else {
            content.width = W;
            content.height = static_cast<int32_t>(native.height * sx);
        }
        content.x = (W - content.width) / 2;
        content.y = (H - content.height) / 2;
    } else if (m_aspectRatioMode == KeepNativeSize) {
        return InvalidArgument;
    }
    const ScreenMode mode = screenMode(m_screenId);
    {
        // Written before Open, so the first block to reach processFrame finds the geometry of this
        // session. An unreadable mode does not stop the open; the frame rectangle is then a
        // default one.
        std::lock_guard<std::mutex> lock(m_bufferMutex);
        m_contentRect = content;
        m_frameRect = mode.ok ? Rect{mode.x, mode.y, mode.width, mode.height} : Rect{};
        m_output = m_outputResolution;
        m_outputFormat = m_outputColorFormat;
        m_bytesPerPixel = bytesPerPixelOf(m_outputColorFormat);
    }
    // Cleared before Open and not after it, so a loss reported while the engine opens is kept.
    m_sourceLost = false;
    m_lossReason = 0;
    LOL_DEBUG << "[DesktopCapture::doOpen()] Opening grabkit engine.";
    // The engine is asked for a picture of the content's size, not of the output's; processFrame
    // puts it in its place between the bars.
    const int result = m_engine->Open(&captureCallback, this, content.width, content.height);
    if (result < 0) {
        LOL_DEBUG << "[DesktopCapture::doOpen()] grabkit open failed return value:" << result;
        return InvalidArgument;
    }
    {
        // From here doGetFrame answers empty until processFrame stores a picture, so one left from
        // an earlier session is not handed out.
        std::lock_guard<std::mutex> lock(m_bufferMutex);
        m_swapPending = false;
        m_pictureSinceOpen = false;
    }
    LOL_DEBUG << "[DesktopCapture::doOpen()] grabkit engine open success.";
    return Success;
}

IContentSource::RenderResult DesktopCapture::doStart()
{
    LOL_DEBUG << "[DesktopCapture::doStart()] Starting grabkit engine.";
    if (m_engine->Start()) {
        LOL_DEBUG << "[DesktopCapture::doStart()] grabkit engine start success.";
        return Success;
    }
    LOL_DEBUG << "[DesktopCapture::doStart()] grabkit engine start failed.";
    return Error;
}

IContentSource::RenderResult DesktopCapture::doStop()
{
    LOL_DEBUG << "[DesktopCapture::doStop()] Stopping grabkit engine.";
    m_engine->Stop();
    LOL_DEBUG << "[DesktopCapture::doStop()] grabkit engine stop success.";
    return Success;
}

// The destructor calls this whether or not the engine was opened, so the engine's Close has to
// cope with that.
IContentSource::RenderResult DesktopCapture::doClose()
{
    LOL_DEBUG << "[DesktopCapture::doClose()] Closing grabkit engine.";
    m_engine->Close();
    LOL_DEBUG << "[DesktopCapture::doClose()] grabkit engine close success.";
    return Success;
}

// Holds the buffer mutex while it updates the template and stores the picture. Each early return
// leaves without a signal, so consumers are woken only when there is a new picture to fetch.
int DesktopCapture::processFrame(const grabkit::CFrameBufferBase::IMAGE_BLOCK& block)
{
    bool kept = false;
    {
        std::lock_guard<std::mutex> lock(m_bufferMutex);
        m_template.setFrameRect(m_frameRect.x, m_frameRect.y, m_frameRect.width, m_frameRect.height);
        m_template.setColorFormat(m_outputFormat);
        m_template.setContentRect(m_contentRect.x, m_contentRect.y, m_contentRect.width, m_contentRect.height);
        m_template.setRotation(0);
        m_template.setSize(m_output.width, m_output.height);
        m_template.setCursorFlag(block.cursorFlag != 0);
        // The picture is whole in every block: copy it once, with the frame's last block.
        if (block.blockIndex != block.blockCount)
            return 0;
        if (!block.pBits)
            return 0; // a block without pixels carries no picture
        const size_t needed = static_cast<size_t>(m_bytesPerPixel) * m_output.width * m_output.height;
        // The engine's own buffer of the whole output: kept as it is, no copy.
        if (block.keeper && block.pBits && !block.hookFrameFlag && m_contentRect.x == 0 && m_contentRect.y == 0 &&
            m_contentRect.width == m_output.width && m_contentRect.height == m_output.height &&
            block.frameWidth == uint32_t(m_output.width) && block.frameHeight == uint32_t(m_output.height) &&
            m_bytesPerPixel == 4) {
            // Keeping the engine's buffer works only if it already looks like the finished frame:
            // no bars, equal size, 4 bytes per pixel and rows from top to bottom. The keeper goes
            // along with the view, so the pixels stay alive after this callback returns.
            m_writeView = View{block.pBits, int32_t(needed), block.keeper};
            m_swapPending = true;
            kept = true;
        }
        if (!kept) {
            // After a swap the write side may hold the view of an older picture; left there, it
            // would hide the picture copied below.
            m_writeView = View{};
            // A buffer that a frame shares is replaced, not overwritten, because the consumer
            // would see its pixels change while reading.
            try {
                if (!m_writeBuffer || m_writeBuffer.use_count() > 1) // still held by a consumer's frame
                    m_writeBuffer = std::make_shared<std::vector<uint8_t>>(needed, 0);
                else if (m_writeBuffer->size() < needed)
                    m_writeBuffer->resize(needed, 0);
            } catch (const std::bad_alloc&) {
                LOL_WARNING << "[DesktopCapture::processFrame] Relocate memory failed";
                return 0;
            }
            // Source rows are packed at the content's width, destination rows at the output's.
            // With the content at y 152 in a 1280-wide output, the first byte goes to 152 * 5120 =
            // 778240. Bytes outside the content are not touched, so the bars keep the zeros the
            // buffer was made with.
            const size_t srcRow = static_cast<size_t>(m_bytesPerPixel) * m_contentRect.width;
            const size_t dstRow = static_cast<size_t>(m_bytesPerPixel) * m_output.width;
            uint8_t* dst = m_writeBuffer->data() + m_contentRect.y * dstRow + m_bytesPerPixel * m_contentRect.x;
            if (srcRow > 0) {
                for (int32_t row = 0; row < m_contentRect.height; ++row) {
                    // With the hook flag the source is read from its last row upwards: for 720
                    // rows, row 0 takes source row 719.
                    const int32_t from = block.hookFrameFlag ? m_contentRect.height - 1 - row : row;
                    std::memcpy(dst + row * dstRow, block.pBits + from * srcRow, srcRow);
                }
            }
            m_swapPending = true;
        }
        m_pictureSinceOpen = true;
    }
    // Signalled after the mutex is released, so a consumer woken by it does not run straight into
    // the lock.
    notifyFrameReady();
    return 0;
}

// Without a newer picture the read side is handed out again, so several frames can share one
// buffer. That is why the writer looks at the use count first.
std::shared_ptr<Frame> DesktopCapture::doGetFrame()
{
    std::lock_guard<std::mutex> lock(m_bufferMutex);
    // Opened, the buffers are empty (black) until the engine's first picture: none is a frame.
    if (!m_pictureSinceOpen)
        return {};
    auto frame = std::make_shared<FrameImp>(m_template);
    // Buffer and view change sides together, since a view only has meaning for the buffer of its
    // own side.
    if (m_swapPending) {
        std::swap(m_writeBuffer, m_readBuffer);
        std::swap(m_writeView, m_readView);
        m_swapPending = false;
    }
    if (m_readView.data)
        frame->setView(m_readView.data, m_readView.size, m_readView.keeper);
    else
        frame->setBuffer(m_readBuffer);
    return frame;
}

} // namespace content_source

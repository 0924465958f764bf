// The pictures of WindowCapture: input and output frames, the three ways of taking the window, the
// analysis of a probe picture and the two resize methods.
#include "content_source/WindowCapture.h"

#include "content_source/DisplayHelper.h"
#include "content_source/ImageHelpers.h"
#include "content_source/IppHelper.h"
#include "content_source/grabkit/CGrabKit.h"

#include <lol/lol.h>
#include <pixels/Resizer.h>
#include <windows/windows.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace content_source {

namespace {

// The user pointer is the WindowCapture that desktopCaptureSetup hands to Open, so that object
// must outlive the running engine. The result of captureHardwareFrame goes back to GrabKit
// unchanged.
int frameCallback(grabkit::CFrameBufferBase::IMAGE_BLOCK* block, void* user, uint32_t)
{
    return static_cast<WindowCapture*>(user)->captureHardwareFrame(block, 0);
}

// The callers' texts begin with "]" because the bracket opened here is closed by them.
void logIppError(const char* what)
{
    LOL_ERROR << "[" << "content_source::WindowCapture::ippCropResize" << what;
}

// Paints black what of the output the scaled picture will not cover: the frame ends as a clear of
// all of it would leave it, without writing the picture's part twice (8 MB a frame at 1080p).
bool clearAround(DIBSectionFrame& output, const Rect& picture)
{
    const Size size = output.getSize();
    uint8_t* pixels = output.pixels();
    if (!pixels || size.width < 1 || size.height < 1)
        return ipp_helper::cleanBuffer(pixels, size.width, size.height); // says why it cannot
    const size_t row = static_cast<size_t>(output.stride());
    // Clamping keeps each edge inside the output and bottom and right no smaller than top and
    // left, so no length below can turn negative. A picture wholly outside the output leaves an
    // empty middle and everything is cleared.
    const int32_t top = std::clamp(picture.y, 0, size.height);
    const int32_t bottom = std::clamp(picture.y + picture.height, top, size.height);
    const int32_t left = std::clamp(picture.x, 0, size.width);
    const int32_t right = std::clamp(picture.x + picture.width, left, size.width);
    std::memset(pixels, 0, row * static_cast<size_t>(top));
    std::memset(pixels + row * static_cast<size_t>(bottom), 0, row * static_cast<size_t>(size.height - bottom));
    // Side strips are cleared row by row at 4 bytes a pixel. A picture {240, 0, 1440, 1080} in a
    // 1920x1080 output has left = 240 and right = 1680, so each row gets 960 zero bytes on either
    // side and the rows above and below are empty.
    if (left > 0 || right < size.width)
        for (int32_t y = top; y < bottom; ++y) {
            uint8_t* line = pixels + row * static_cast<size_t>(y);
            std::memset(line, 0, static_cast<size_t>(left) * 4);
            std::memset(line + static_cast<size_t>(right) * 4, 0, static_cast<size_t>(size.width - right) * 4);
        }
    return true;
}

} // namespace

bool WindowCapture::initInputDIBFrame(Size size)
{
    // The old frame is replaced before the check, so after a failure m_input points to a frame
    // without pixels. Users must test pixels() as well as the pointer, as captureHardwareFrame
    // does.
    m_input = std::make_unique<DIBSectionFrame>(SourceTypeWindow, m_sourceId, size.width, size.height,
                                                ARGB_32BPP_X888);
    if (!m_input->pixels()) {
        LOL_ERROR << "[WindowCapture::initInputDIBFrame] error";
        return false;
    }
    return true;
}

bool WindowCapture::allocateOutputBuffer(Size size)
{
    const int32_t format = getOutputColorFormat();
    // Both frames are made before anything is swapped in. If either has no pixels the engine keeps
    // its former buffers and format, and the consumer is not held up on the frame mutex during the
    // allocation.
    auto first = std::make_shared<DIBSectionFrame>(SourceTypeWindow, m_sourceId, size.width, size.height, format);
    if (!first->pixels()) {
        LOL_ERROR << "[WindowCapture::allocateOutputBuffer] create framebuffer 1 error";
        return false;
    }
    auto second = std::make_shared<DIBSectionFrame>(SourceTypeWindow, m_sourceId, size.width, size.height, format);
    if (!second->pixels()) {
        LOL_ERROR << "[WindowCapture::allocateOutputBuffer] create framebuffer 2 error";
        return false;
    }
    // Format and buffers change together under one lock, so a holder of the frame mutex cannot see
    // a new format with old buffers.
    std::lock_guard<std::mutex> lock(m_frameMutex);
    m_outputFormat = format;
    m_writeBuffer = std::move(first);
    m_readBuffer = std::move(second);
    return true;
}

IContentSource::RenderResult WindowCapture::bitBlt(DIBSectionFrame& input, int64_t window)
{
    // On entry the content rectangle says which part of the window to take, as x, y, width and
    // height; the window layer wants corners, so {8, 0, 800, 600} becomes the box 8, 0, 808, 600.
    const Rect c = input.getContentRect();
    const platform::windows::Box area{c.x, c.y, c.x + c.width, c.y + c.height};
    const Size size = input.getSize();
    const bool ok = m_windows->grabWindow(static_cast<platform::windows::WindowId>(window), area, input.pixels(),
                                          size.width, size.height, input.stride());
    noteGrab(ok, "[WindowCapture::bitBlt] error", "[WindowCapture::bitBlt] the window gives a picture again");
    if (!ok)
        return Error;
    // The grabbed part now starts at the frame's top left corner, so the rectangle drops its
    // offset; otherwise the resize step would skip those pixels a second time. After a failed grab
    // the rectangle stays as it was.
    input.setContentRect({0, 0, c.width, c.height});
    return Success;
}

// No area is passed here: the window draws into the whole input frame, and the content rectangle
// is left for the caller to have set.
IContentSource::RenderResult WindowCapture::printWindow(DIBSectionFrame& input, int64_t window)
{
    const Size size = input.getSize();
    const bool ok = m_windows->printWindow(static_cast<platform::windows::WindowId>(window), input.pixels(),
                                           size.width, size.height, input.stride());
    noteGrab(ok, "[WindowCapture::printWindow] error", "[WindowCapture::printWindow] the window gives a picture again");
    return ok ? Success : Error;
}

void WindowCapture::noteGrab(bool ok, const char* failure, const char* recovered)
{
    // Nothing is logged while the state stays the same: success after success, or failure after
    // failure. bitBlt and printWindow share the flag, so a failure of one followed by a success of
    // the other logs the recovery text of the second.
    if (ok == !m_grabFailing)
        return;
    m_grabFailing = !ok;
    if (ok)
        LOL_INFO << recovered;
    else
        LOL_ERROR << failure;
}

bool WindowCapture::isNaturalDistributedFrame(const DIBSectionFrame& frame)
{
    const Size size = frame.getSize();
    if (!frame.getData() || size.width < 1 || size.height < 1)
        return false;
    std::vector<uint8_t> gray(static_cast<size_t>(size.width) * size.height);
    convertToGray(ImageView(const_cast<uint8_t*>(frame.getData()), size.width, size.height, ARGB_32BPP_X888),
                  ImageView(gray.data(), size.width, size.height, GRAY_8BPP));
    const std::vector<float> shares = computeLuminanceHistogram(ImageView(gray.data(), size.width, size.height, GRAY_8BPP));
    float lumiRate1 = 0.0f, lumiRate2 = 0.0f;
    // One pass keeps the two largest shares. A share equal to the largest goes to second place, so
    // two levels of 0.5 each give a sum of 1.0 and not 0.5.
    for (float share : shares) {
        if (share > lumiRate1) {
            lumiRate2 = lumiRate1;
            lumiRate1 = share;
        } else if (share > lumiRate2) {
            lumiRate2 = share;
        }
    }
    lol::logf(lol::Debug, "[WindowCapture::isNaturalDistributedFrame] lumiRate1 = %g, lumiRate2 = %g",
              static_cast<double>(lumiRate1), static_cast<double>(lumiRate2));
    const float sum = lumiRate1 + lumiRate2;
    // Shares of 0.60 and 0.396 add up to 0.996 and the picture counts as unnatural; 0.70 and 0.20
    // give 0.90 and it passes.
    return static_cast<double>(sum) <= 0.995;
}

bool WindowCapture::desktopCaptureSetup()
{
    // Call this without holding the input mutex. It takes that mutex itself further down, and
    // stopping the previous engine while holding it could wait forever for a callback that is
    // blocked on the same mutex.
    std::unique_ptr<grabkit::CGrabKit, GrabKitDeleter> engine(m_makeGrabKit().release());
    m_grabKit.reset(); // stops the previous engine (its callback may wait for the input frame)
    int32_t width = 0, height = 0, bpp = 0, x = 0, y = 0, number = 0;
    if (!engine || !helper::getScreenMode(helper::getPrimaryScreenId(), width, height, bpp, x, y, number)) {
        m_capturePath = DesktopSetup;
        LOL_ERROR << "[WindowCapture::doOpen] desktopCaptureSetup error";
        return false;
    }
    {
        std::lock_guard<std::mutex> lock(m_inputMutex);
        m_desktopRect = {x, y, width, height};
    }
    m_desktopSize = {width, height};
    engine->SetRasterOperation(0x40CC0020);
    engine->SetScreenCapture(0);
    engine->SetRotation(0);
    engine->SetRectDist(10000);
    engine->SetCursorMode(false);
    engine->SetMaxFPS(30);
    engine->SetBitCount(5);
    // The count is cleared before the engine opens, because its capture thread may deliver frames
    // as soon as it runs and those must not be wiped out afterwards.
    m_desktopFrames = 0;
    // A failed open or start is tried again next round instead of waiting for frames forever.
    if (engine->Open(&frameCallback, this, width, height) < 0 || !engine->Start()) {
        LOL_ERROR << "[WindowCapture::doOpen] desktopCaptureSetup error";
        return false;
    }
    // The member takes the engine only once it is running. On the failed paths above the local
    // pointer destroys it, and m_grabKit stays empty.
    m_grabKit = std::move(engine);
    return true;
}

int WindowCapture::captureHardwareFrame(grabkit::CFrameBufferBase::IMAGE_BLOCK* block, long)
{
    // The screen picture shows the window properly only while it is in front and at rest, so
    // otherwise the count starts again from zero. hasMoved is not asked while the window is
    // behind; a move made then is noticed with the first frame after it returns to the front.
    if (!isInFront(m_followed) || hasMoved()) {
        m_desktopFrames = 0;
        return 0;
    }
    // The whole picture comes with every block of a frame: take it once, with the frame's last block.
    if (!block || block->blockIndex != block->blockCount)
        return 0;
    {
        // The lock is held through the whole copy, so the worker cannot replace the input frame
        // while rows are being written to it.
        std::lock_guard<std::mutex> lock(m_inputMutex);
        if (!block->pBits || !m_input || !m_input->pixels()) {
            LOL_ERROR << "[WindowCapture::captureHardwareFrame] SetDIBit Error";
            return -1;
        }
        const Size size = m_input->getSize();
        // A screen picture larger than the input is cut at the right and bottom. A 1920x1080
        // picture into a 1280x720 input copies 720 rows of 5120 bytes, stepping 7680 bytes in the
        // source each time.
        const int32_t width = std::min<int32_t>(static_cast<int32_t>(block->frameWidth), size.width);
        const int32_t height = std::min<int32_t>(static_cast<int32_t>(block->frameHeight), size.height);
        const size_t sourceRow = static_cast<size_t>(block->frameWidth) * 4;
        for (int32_t y = 0; y < height; ++y)
            std::memcpy(m_input->pixels() + static_cast<size_t>(y) * m_input->stride(), block->pBits + y * sourceRow,
                        static_cast<size_t>(width) * 4);
    }
    // Only pictures copied in full are counted, and only after the input mutex is released.
    ++m_desktopFrames;
    return 0;
}

IContentSource::RenderResult WindowCapture::ippCropResize(Rect crop, DIBSectionFrame& input, DIBSectionFrame& output,
                                                          AspectRatioMode mode)
{
    const Rect content = input.getContentRect();
    int32_t cropX = 0, cropY = 0, width = content.width, height = content.height;
    // The crop is relative to the content rectangle. One with a negative origin, no size or a
    // start outside the content is ignored and the whole content is used. A crop {100, 50, 4000,
    // 4000} of 1920x1080 content is cut to 1820x1030.
    if (crop.x >= 0 && crop.y >= 0 && crop.width > 0 && crop.height > 0 && crop.x < content.width
        && crop.y < content.height) {
        cropX = crop.x;
        cropY = crop.y;
        width = std::min(content.width - crop.x, crop.width);
        height = std::min(content.height - crop.y, crop.height);
    }
    // The picture is fitted into the output's present content rectangle, which is then overwritten
    // with the result. The caller therefore has to set the full target area before each call.
    const Rect target = output.getContentRect();
    Rect fitted;
    if (!computeAspectRect({width, height}, {target.width, target.height}, mode, fitted)) {
        logIppError("] computing aspec ratio error");
        return InvalidArgument;
    }
    output.setContentRect(fitted);
    const Size in = input.getSize(), out = output.getSize();
    // Both rectangles must lie inside their frames: the scaler writes and reads exactly there.
    if (content.x < 0 || content.y < 0 || content.x + content.width > in.width || content.y + content.height > in.height
        || fitted.x < 0 || fitted.y < 0 || fitted.x + fitted.width > out.width || fitted.y + fitted.height > out.height) {
        logIppError("] invalid param");
        return Error;
    }
    // This has to come before the clearing and the scaling, which both count on 4 bytes a pixel in
    // the output.
    if (bitsPerPixel(m_outputFormat) != 32) {
        logIppError("] invalid output format");
        return Error;
    }
    if (!clearAround(output, fitted)) {
        logIppError("] cleanBuffer failed");
        return Error;
    }
    // The start is the content origin plus the crop origin. With an input 1920 wide, content at
    // (8, 0) and a crop at (100, 50) it lies (50 * 1920 + 108) * 4 = 384432 bytes in.
    const uint8_t* source = input.pixels() + (static_cast<size_t>(content.y + cropY) * in.width + content.x + cropX) * 4;
    uint8_t* destination = output.pixels() + (static_cast<size_t>(fitted.y) * out.width + fitted.x) * 4;
    if (!m_scale(source, width, height, input.stride(), destination, fitted.width, fitted.height, output.stride())) {
        logIppError("] ipp scale failed");
        return Error;
    }
    return Success;
}

// Unlike ippCropResize this takes no crop and clears the whole output first. The fitted rectangle
// goes into the output's content rectangle even when the stretch then fails.
IContentSource::RenderResult WindowCapture::gdiResize(DIBSectionFrame& input, DIBSectionFrame& output,
                                                      AspectRatioMode mode)
{
    const Rect content = input.getContentRect();
    const Rect target = output.getContentRect();
    Rect fitted;
    if (!computeAspectRect({content.width, content.height}, {target.width, target.height}, mode, fitted))
        return InvalidArgument;
    output.setContentRect(fitted);
    const Size in = input.getSize(), out = output.getSize();
    std::memset(output.pixels(), 0, static_cast<size_t>(output.getDataSize()));
    // The stretch takes what of the source lies in the input frame and draws what fits the output.
    const int32_t sx = std::max(0, content.x), sy = std::max(0, content.y);
    // Content {-10, 0, 100, 50} starts at sx = 0 and leaves sw = 90, so no pixel left of the frame
    // is read.
    const int32_t sw = std::min(content.x + content.width, in.width) - sx;
    const int32_t sh = std::min(content.y + content.height, in.height) - sy;
    const int32_t dw = std::min(fitted.x + fitted.width, out.width) - fitted.x;
    const int32_t dh = std::min(fitted.y + fitted.height, out.height) - fitted.y;
    // An empty source or target is an error. A target that runs over the right or bottom edge was
    // shortened above, but a negative origin is refused, since the write would start before the
    // buffer.
    if (sw < 1 || sh < 1 || dw < 1 || dh < 1 || fitted.x < 0 || fitted.y < 0
        || !pixels::resize(input.pixels() + (static_cast<size_t>(sy) * in.width + sx) * 4, sw, sh, input.stride(),
                           output.pixels() + (static_cast<size_t>(fitted.y) * out.width + fitted.x) * 4, dw, dh,
                           output.stride(), 4, pixels::ResizeMode::Linear)) {
        LOL_ERROR << "[WindowCapture::gdiResize] error";
        return Error;
    }
    return Success;
}

} // namespace content_source

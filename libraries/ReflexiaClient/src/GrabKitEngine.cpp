/*
 * Puts a grabkit frame buffer engine behind the CaptureEngine interface. Settings go straight
 * through to it, while setCallback keeps the receiver and picture size until start passes the size
 * to Open. Open also registers the static onFrame with this object as its context, so blocks come
 * back on the capture thread, where the last of a series is stamped with a time and passed to the
 * stored callback. Callback, context and provider are atomic because other threads may set them
 * meanwhile.
 */
#include "GrabKitEngine.h"

#include <button/link/TimestampSync.h>
#include <codecs/EDSTimestampProvider.h>
#include <content_source/grabkit/CGrabKit.h>

#include <lol/QtStream.h>
#include <lol/lol.h>

#include <QString>

namespace {

uint32_t buttonClockEstimate() { return TimestampSync::instance().estimatePeerTime(true); }

} // namespace

GrabKitEngine::GrabKitEngine(std::unique_ptr<grabkit::CFrameBufferBase> engine, uint32_t (*buttonClock)())
    : m_engine(engine ? std::move(engine) : std::make_unique<grabkit::CGrabKit>()),
      m_buttonClock(buttonClock ? buttonClock : &buttonClockEstimate)
{
}

GrabKitEngine::~GrabKitEngine() { stop(); }

void GrabKitEngine::setup(int screen, bool)
{
    m_engine->SetRotation(0);
    m_engine->SetRasterOperation(kCopy);
    m_engine->SetRectDist(10000);
    m_engine->SetScreenCapture(screen);
    m_engine->SetCursorMode(true);
    m_engine->SetMaxFPS(30);
    m_engine->SetBitCount(4);
}

void GrabKitEngine::setMode(int mode)
{
    // A mode other than 2 or 3 leaves the raster operation as it was.
    if (mode == 2)
        m_engine->SetRasterOperation(kCopy);
    else if (mode == 3)
        m_engine->SetRasterOperation(kCopyWithLayered);
}

void GrabKitEngine::setCallback(CaptureFrameCallback callback, void* context, int width, int height)
{
    // Capture ends before the callback, context and size change; the new size reaches the engine
    // with the next start().
    stop();
    m_callback = callback;
    m_context = context;
    m_width = width;
    m_height = height;
}

void GrabKitEngine::start()
{
    LOL_DEBUG << QStringLiteral("GrabKitEngine: Starting capture engine %1 x %2...").arg(m_width).arg(m_height);
    m_engine->Open(&GrabKitEngine::onFrame, this, m_width, m_height);
    m_engine->Start();
}

void GrabKitEngine::stop()
{
    LOL_DEBUG << "GrabKitEngine: Stopping capture engine ...";
    m_engine->Stop();
    m_engine->Close();
}

void GrabKitEngine::refresh() { m_engine->RefreshScreen(); }

void GrabKitEngine::getWindowSize(int& width, int& height) { m_engine->GetWindowSize(&width, &height); }

void GrabKitEngine::getBitsPerPixel(int& bits)
{
    uint16_t count = 0;
    m_engine->GetWindowBitCount(&count);
    bits = count;
}

int GrabKitEngine::onFrame(grabkit::CFrameBufferBase::IMAGE_BLOCK* block, void* context, uint32_t)
{
    auto* self = static_cast<GrabKitEngine*>(context);
    if (!self || !block)
        return 0;
    // Each pointer is loaded once, so the one tested for null is the one used below.
    const CaptureFrameCallback callback = self->m_callback;
    void* callbackContext = self->m_context;
    if (!callback || !callbackContext)
        return 0;
    // Every block of a series carries the whole picture: the series' last one is the frame.
    if (block->blockCount > 0 && block->blockIndex != block->blockCount)
        return 0;
    CaptureFrameInfo frame{};
    frame.pixels = block->pBits;
    frame.width = int32_t(block->frameWidth);
    frame.height = int32_t(block->frameHeight);
    // Four bytes per pixel: 1920 x 1080 gives 8294400.
    frame.byteSize = block->frameWidth * block->frameHeight * 4;
    frame.bottomUp = block->bottomUp;
    EDSTimestampProvider* provider = self->m_provider;
    frame.timestamp = provider ? provider->getTimestamp() : self->m_buttonClock();
    return callback(&frame, callbackContext);
}

#include "content_source/DXGIDesktopCapture.h"

#include "content_source/DisplayHelper.h"
#include "content_source/EngineClock.h"

#include <lol/lol.h>
#include <pixels/Resizer.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <new>

namespace content_source {
namespace {

int32_t clampToInt(int64_t value)
{
    return static_cast<int32_t>(std::clamp<int64_t>(value, 0, INT32_MAX));
}

} // namespace

DXGIDesktopCapture::DXGIDesktopCapture(int64_t screenId, Services services)
    : AbstractCaptureEngineAsync(screenId, services.clock)
    , m_services(std::move(services))
    , m_resizer(std::make_unique<pixels::Resizer>())
    , m_template(screenId, SourceTypeDesktop)
{
    if (!m_services.makeDuplication)
        m_services.makeDuplication = [] { return platform::duplication::make_duplication(); };
}

DXGIDesktopCapture::~DXGIDesktopCapture()
{
    close();
    stopFrameThread();
    shutdownWorker();
    m_duplication.reset();
}

Size DXGIDesktopCapture::doGetNativeResolution() const
{
    int32_t id = static_cast<int32_t>(std::clamp<int64_t>(m_sourceId, INT32_MIN, INT32_MAX));
    if (!helper::isActiveDisplayDevice(id))
        id = 0;
    int32_t w = 0, h = 0, bpp = 0, x = 0, y = 0, number = 0;
    if (helper::getScreenMode(id, w, h, bpp, x, y, number))
        return {w, h};
    return {};
}

bool DXGIDesktopCapture::allocateOutputBuffer()
{
    LOL_DEBUG << "[DXGIDesktopCapture::allocateOutputBuffer] width: " << m_outputResolution.width
              << ", height: " << m_outputResolution.height;
    if (m_outputColorFormat < ARGB_32BPP_0888 || m_outputColorFormat > ABGR_32BPP_8888) {
        LOL_WARNING << "[DXGIDesktopCapture::allocateOutputBuffer] Unsupport Color Format: cf:" << m_outputColorFormat;
        return false;
    }
    const size_t size = static_cast<size_t>(m_outputResolution.width) * m_outputResolution.height * 4;
    try {
        std::lock_guard<std::mutex> lock(m_frameMutex);
        if (m_outputBuffer && m_outputBuffer.use_count() == 1)
            m_outputBuffer->resize(size, 0);
        else
            m_outputBuffer = std::make_shared<std::vector<uint8_t>>(size, 0);
    } catch (const std::bad_alloc&) {
        LOL_WARNING << "[DXGIDesktopCapture::allocateOutputBuffer] Allocate memory failed";
        return false;
    }
    return true;
}

IContentSource::RenderResult DXGIDesktopCapture::doOpen()
{
    if (!allocateOutputBuffer())
        return AllocationFailed;
    const int32_t sourceId = static_cast<int32_t>(std::clamp<int64_t>(m_sourceId, INT32_MIN, INT32_MAX));
    const int32_t screenId = helper::isActiveDisplayDevice(sourceId) ? sourceId : 0;
    int32_t w = 0, h = 0, bpp = 0, x = 0, y = 0, number = 0;
    helper::getScreenMode(sourceId, w, h, bpp, x, y, number); // unchecked: a failed read leaves zeros
    {
        std::lock_guard<std::mutex> lock(m_frameMutex);
        m_template.setFrameRect(x, y, w, h);
        m_template.setColorFormat(m_outputColorFormat);
        m_template.setContentRect(0, 0, m_outputResolution.width, m_outputResolution.height);
        m_template.setRotation(0);
        m_template.setSize(m_outputResolution.width, m_outputResolution.height);
    }
    m_initialised = initDXGI(screenId, m_outputResolution.width, m_outputResolution.height);
    if (!m_initialised)
        return Error;
    getFirstFrame();
    return Success;
}

bool DXGIDesktopCapture::initDXGI(int32_t screenId, int32_t width, int32_t height)
{
    m_duplication.reset();
    m_screenId = screenId;
    m_width = width;
    m_height = height;
    m_duplication = m_services.makeDuplication();
    if (!m_duplication) {
        LOL_ERROR << "[DXGIDesktopCapture::initDXGI] D3D11CreateDevice error: " << -1;
        return false;
    }
    LOL_DEBUG << "[DXGIDesktopCapture::initDXGI] D3D11CreateDevice DriverType: " << 1 << ", FeatureLevel: " << 110;
    if (!findDXGIOutput()) {
        LOL_ERROR << "[DXGIDesktopCapture::initDXGI] findDXGIOutput error ";
        return false;
    }
    const int32_t desktopWidth = m_output.right - m_output.left, desktopHeight = m_output.bottom - m_output.top;
    m_directCopy = desktopWidth == width && desktopHeight == height && m_output.rotation == 0;
    if (!m_directCopy && !prepareBuffer()) {
        LOL_ERROR << "[DXGIDesktopCapture::initDXGI] prepareBuffer error: ";
        return false;
    }
    m_accessLost = false;
    {
        std::lock_guard<std::mutex> lock(m_frameMutex);
        m_newFrame = false;
    }
    LOL_DEBUG << "[DXGIDesktopCapture::initDXGI] Init DXGI OK, Scr: " << screenId << " " << m_output.left << "-"
              << m_output.right << " x " << m_output.top << "-" << m_output.bottom << " out:" << width << " x "
              << height << ", rotation: " << m_output.rotation;
    return true;
}

bool DXGIDesktopCapture::findDXGIOutput()
{
    std::string name;
    if (m_screenId >= 1 && !helper::getDeviceName(m_screenId, name)) {
        LOL_ERROR << "[DXGIDesktopCapture::findDXGIOutput] GetDeviceName cs: " << m_screenId;
        return false;
    }
    // Screen ids below 1 take the first output.
    if (!m_duplication->duplicate(name, m_output)) {
        LOL_ERROR << "[DXGIDesktopCapture::findDXGIOutput] Get EnumOutputs error: " << -1;
        return false;
    }
    return true;
}

// The stretch of the output's picture onto the frame size (linear, the pixel library).
bool DXGIDesktopCapture::prepareBuffer()
{
    if (!m_resizer->prepare(m_output.right - m_output.left, m_output.bottom - m_output.top, m_width, m_height, 4,
                           pixels::ResizeMode::Linear)) {
        LOL_ERROR << "[DXGIDesktopCapture::prepareBuffer] Create Output Texture error: " << -1;
        m_duplication.reset();
        return false;
    }
    return true;
}

void DXGIDesktopCapture::getFirstFrame()
{
    LOL_DEBUG << "[" << "content_source::DXGIDesktopCapture::getFirstFrame" << "] w:" << m_width << " h:" << m_height;
    // A picture that fails once (a connection refused under load) is taken again: without it a
    // still screen would show nothing until it changes.
    std::shared_ptr<Frame> frame;
    for (int attempt = 0; attempt < 3 && !frame; ++attempt) {
        DirectX9Capture capture(m_sourceId, m_services.makeScreen);
        capture.update(m_width, m_height);
        frame = capture.getFrame();
    }
    {
        std::lock_guard<std::mutex> lock(m_frameMutex);
        m_firstFrame = frame;
        if (auto* imp = dynamic_cast<FrameImp*>(frame.get())) {
            const Rect r = m_template.getFrameRect();
            imp->setFrameRect(r.x, r.y, r.width, r.height);
        }
    }
    if (frame)
        notifyFrameReady();
}

IContentSource::RenderResult DXGIDesktopCapture::doStart()
{
    stopFrameThread();
    m_minimumIntervalMs = m_minimumFrameInterval;
    m_maximumIntervalMs = m_maximumFrameInterval;
    m_running = true;
    m_frameThread = std::thread([this] { frameThread(); });
    return Success;
}

IContentSource::RenderResult DXGIDesktopCapture::doStop()
{
    stopFrameThread();
    return Success;
}

IContentSource::RenderResult DXGIDesktopCapture::doClose()
{
    stopFrameThread();
    m_duplication.reset();
    std::lock_guard<std::mutex> lock(m_frameMutex);
    m_firstFrame.reset();
    return Success;
}

void DXGIDesktopCapture::stopFrameThread()
{
    {
        std::lock_guard<std::mutex> lock(m_loopMutex);
        m_running = false;
    }
    m_loopCondition.notify_all();
    if (m_frameThread.joinable() && m_frameThread.get_id() != std::this_thread::get_id())
        m_frameThread.join();
}

void DXGIDesktopCapture::frameThread()
{
    std::unique_lock<std::mutex> loop(m_loopMutex);
    while (m_running) {
        const int64_t minimumNs = m_minimumIntervalMs * 1000000;
        const int64_t since = m_clock->nowNs() - m_lastFrameNs;
        if (since < minimumNs)
            m_loopCondition.wait_for(loop, std::chrono::nanoseconds(minimumNs - since), [this] { return !m_running; });
        if (!m_running)
            break;
        loop.unlock();
        const int result = getFrameImpl();
        loop.lock();
        if (result == 0) {
            notifyFrameReady();
        } else if (result == 2) {
            // Lost for good until the next open: nothing to poll (a lost engine would spin here).
            m_loopCondition.wait(loop, [this] { return !m_running; });
        } else if (result == 3) {
            // A failing step is tried again after a pause, not in a tight loop.
            m_loopCondition.wait_for(loop, std::chrono::milliseconds(std::clamp<int64_t>(m_maximumIntervalMs, 1, 100)),
                                     [this] { return !m_running; });
        }
    }
}

int DXGIDesktopCapture::getFrameImpl()
{
    if (m_frameHeld.exchange(false))
        m_duplication->releaseFrame();
    if (m_accessLost)
        return 2;
    // The wait for a change is taken in slices, so that stop and close never wait a whole maximum
    // interval (with the default one, never).
    platform::duplication::FrameInfo info;
    platform::duplication::Acquire acquired = platform::duplication::Acquire::Timeout;
    const auto deadline = std::chrono::steady_clock::now()
        + std::chrono::milliseconds(std::min<int64_t>(m_maximumIntervalMs, int64_t(24) * 3600 * 1000));
    while (m_running) {
        const int64_t left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0)
            break;
        acquired = m_duplication->acquireNextFrame(clampToInt(std::min<int64_t>(left, 100)), info);
        if (acquired != platform::duplication::Acquire::Timeout)
            break;
    }
    switch (acquired) {
    case platform::duplication::Acquire::Timeout:
        LOL_DEBUG << "[DXGIDesktopCapture::getFrameImpl] AcquireNextFrame failed: wait timeout.";
        return 1;
    case platform::duplication::Acquire::AccessLost:
        LOL_INFO << "[DXGIDesktopCapture::getFrameImpl] AcquireNextFrame failed: access lost.";
        m_accessLost = true;
        return 2;
    case platform::duplication::Acquire::Error:
        LOL_WARNING << "[DXGIDesktopCapture::getFrameImpl] AcquireNextFrame failed: " << -1;
        return 3;
    case platform::duplication::Acquire::Frame:
        break;
    }
    m_frameHeld = true;
    const uint8_t* source = m_duplication->data();
    const int32_t sourceWidth = m_duplication->width(), sourceHeight = m_duplication->height();
    const int32_t stride = m_duplication->stride();
    {
        std::lock_guard<std::mutex> lock(m_frameMutex);
        try {
            m_staging.resize(static_cast<size_t>(m_width) * m_height * 4);
        } catch (const std::bad_alloc&) {
            LOL_WARNING << "[DXGIDesktopCapture::getFrameImpl] D3D11 CreateTexture2D failed: " << -1;
            return 3;
        }
        if (m_directCopy) {
            for (int32_t y = 0; y < std::min(sourceHeight, m_height); ++y)
                std::memcpy(m_staging.data() + static_cast<size_t>(y) * m_width * 4, source + static_cast<size_t>(y) * stride,
                            static_cast<size_t>(std::min(sourceWidth, m_width)) * 4);
        } else if (m_resizer->srcWidth() == sourceWidth && m_resizer->srcHeight() == sourceHeight) {
            m_resizer->run(source, stride, m_staging.data(), m_width * 4);
        } else {
            LOL_WARNING << "[DXGIDesktopCapture::getFrameImpl] D3D11 CreateShaderResourceView failed: " << -1;
            return 3;
        }
        m_frameInfo = info;
        m_newFrame = true;
        m_lastFrameNs = m_clock->nowNs();
        m_firstFrame.reset();
    }
    return 0;
}

std::shared_ptr<Frame> DXGIDesktopCapture::doGetFrame()
{
    std::lock_guard<std::mutex> lock(m_frameMutex);
    auto frame = std::make_shared<FrameImp>(m_template);
    int result = 1;
    if (m_newFrame) {
        // A frame buffer that a consumer still holds is left to it.
        if (!m_outputBuffer || m_outputBuffer.use_count() > 1)
            m_outputBuffer = std::make_shared<std::vector<uint8_t>>(m_staging.size(), 0);
        m_outputBuffer->assign(m_staging.begin(), m_staging.end());
        if (m_frameInfo.pointerUpdated)
            m_pointerHidden = !m_frameInfo.pointerVisible;
        result = 0;
    }
    if (result == 1 && m_firstFrame)
        return m_firstFrame;
    if (result != 0)
        LOL_WARNING << "[DXGIDesktopCapture::doGetFrame] doGetFrameImpl not ok.";
    frame->setBuffer(m_outputBuffer);
    frame->setCursorFlag(m_pointerHidden);
    m_newFrame = false;
    return frame;
}

} // namespace content_source

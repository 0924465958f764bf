/*
 * Grabs one picture of a monitor for each request and scales it, aspect kept, into a frame. The
 * constructor picks the monitor and sizes the grab surface; if a step fails, m_ready stays false
 * and getFrame answers empty from then on. update changes only the size of later frames, while the
 * grab still covers the monitor chosen at construction. Nothing is locked, so calls must not
 * overlap.
 */
#include "content_source/DirectX9Capture.h"

#include "content_source/DisplayHelper.h"
#include "content_source/FrameImp.h"
#include "content_source/ImageHelpers.h"
#include "content_source/IppHelper.h"

#include <lol/lol.h>
#include <screen/screen.h>

#include <algorithm>
#include <climits>
#include <new>

namespace content_source {
namespace {

// The prefix opens a bracket that the caller's text closes, which is why the messages begin with
// "]".
void logInit(const char* what)
{
    LOL_ERROR << "[" << "content_source::DirectX9Capture::initializeD3D" << what;
}

void logFrame(const char* what)
{
    LOL_ERROR << "[" << "content_source::DirectX9Capture::getFrame" << what;
}

// The monitor that shows the screen: by device name, the primary one for ids below 1 and names not
// found.
int monitorOf(int64_t sourceId, const QList<platform::screen::Monitor>& monitors)
{
    const char* const where = "`anonymous-namespace'::sourceIDtoAdapterID";
    // Stays 0 when no monitor is marked primary, so the result is a valid index as long as the
    // list is not empty; initializeD3D checks that first.
    int primary = 0;
    for (int i = 0; i < monitors.size(); ++i)
        if (monitors[i].primary) {
            primary = i;
            break;
        }
    if (sourceId < 1)
        return primary;
    std::string name;
    // Ids below 1 have already returned, so the upper bound is enough to make the narrowing cast
    // exact.
    if (sourceId > INT32_MAX || !helper::getDeviceName(static_cast<int32_t>(sourceId), name)) {
        LOL_ERROR << "[" << where << "] target screen is not exist, id:" << sourceId;
        return primary;
    }
    for (int i = 0; i < monitors.size(); ++i)
        if (monitors[i].name.toStdString() == name) {
            LOL_DEBUG << "[" << where << "] GetAdapterIdentifier " << i;
            return i;
        }
    return primary;
}

} // namespace

// A failed setup does not throw here; it shows only as empty frames from getFrame.
DirectX9Capture::DirectX9Capture(int64_t sourceId, ScreenFactory makeScreen)
    : m_sourceId(sourceId)
{
    initializeD3D(makeScreen ? makeScreen : [] { return platform::screen::make_screen(); });
}

DirectX9Capture::~DirectX9Capture() = default;

void DirectX9Capture::initializeD3D(const ScreenFactory& makeScreen)
{
    m_screen = makeScreen();
    if (!m_screen) {
        logInit("] Direct3DCreate9 failed.");
        return;
    }
    const QList<platform::screen::Monitor> monitors = m_screen->monitors();
    if (monitors.isEmpty()) {
        logInit("] GetAdapterDisplayMode failed.");
        return;
    }
    m_monitor = monitors[monitorOf(m_sourceId, monitors)].geometry;
    if (m_monitor.width() < 1 || m_monitor.height() < 1) {
        logInit("] GetAdapterDisplayMode failed.");
        return;
    }
    // Until update is called, frames have the monitor's own size.
    m_width = m_monitor.width();
    m_height = m_monitor.height();
    try {
        // Sized for the monitor at 4 bytes per pixel, because the grab fills it unscaled: 1920 x
        // 1080 takes 8294400 bytes. update has no need to resize it.
        m_surface.assign(static_cast<size_t>(m_width) * m_height * 4, 0);
    } catch (const std::bad_alloc&) {
        logInit("] CreateOffscreenPlainSurface failed.");
        return;
    }
    m_ready = true;
}

// Takes the values unchecked; getFrame answers empty while either is below 1.
void DirectX9Capture::update(int32_t width, int32_t height)
{
    m_width = width;
    m_height = height;
}

std::shared_ptr<Frame> DirectX9Capture::getFrame()
{
    if (!m_ready)
        return {};
    if (!m_screen->grab(m_monitor, m_surface.data())) {
        logFrame("] GetFrontBufferData unknow error.");
        return {};
    }
    if (m_width < 1 || m_height < 1) {
        logFrame("] computing aspec ratio error");
        return {};
    }
    auto frame = std::make_shared<FrameImp>(m_sourceId, SourceTypeDesktop);
    frame->setColorFormat(ARGB_32BPP_0888);
    frame->setContentRect(0, 0, m_width, m_height);
    frame->setRotation(0);
    frame->setSize(m_width, m_height);
    const size_t bytes = static_cast<size_t>(m_width) * m_height * 4;
    // Reused only when no earlier frame shares it. The fill clears the old bytes and resize adds
    // zeros, so the bars are black even after the size has changed; without the fill, parts of the
    // last picture would remain in them.
    if (m_buffer && m_buffer.use_count() == 1) {
        std::fill(m_buffer->begin(), m_buffer->end(), uint8_t(0));
        m_buffer->resize(bytes, 0);
    } else {
        m_buffer = std::make_shared<std::vector<uint8_t>>(bytes, 0);
    }
    Rect fitted;
    if (!computeAspectRect({m_monitor.width(), m_monitor.height()}, {m_width, m_height}, KeepAspectRatio, fitted)) {
        logFrame("] computing aspec ratio error");
        return {};
    }
    // The target starts at the fitted rectangle's corner but steps by full frame rows. For a
    // fitted area of 800 x 450 at y 75 in an 800 x 600 frame, the offset is 75 * 800 * 4 = 240000
    // bytes and the step 3200.
    if (!ipp_helper::scale(m_surface.data(), m_monitor.width(), m_monitor.height(), m_monitor.width() * 4,
                           m_buffer->data() + (static_cast<size_t>(fitted.y) * m_width + fitted.x) * 4, fitted.width,
                           fitted.height, m_width * 4)) {
        logFrame("] ipp scale failed");
        return {};
    }
    // The frame now shares the buffer; as long as it lives, the next call makes a new one.
    frame->setBuffer(m_buffer);
    return frame;
}

} // namespace content_source

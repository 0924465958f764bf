// The capture back end of CGrabKitCore on X11: the "GDI road" over the screen layer's XShm grabs.
// The hook library is never loaded and duplication / Direct3D 9 never exist here.
#include "content_source/grabkit/CGrabKitCore.h"

#include "content_source/grabkit/GrabKitSettings.h"
#include "content_source/grabkit/GrabKitTrace.h"
#include "content_source/grabkit/tolviscale.h"

#include <screen/PointerBlend.h>
#include <screen/screen.h>

#include <QRect>

#include <algorithm>
#include <cstring>
#include <new>

namespace grabkit {

int CGrabKitCore::setupCapture()
{
    if (m_srcWidth < 1 || m_srcHeight < 1 || m_outWidth < 1 || m_outHeight < 1)
        return -5;
    const int bytesPerPixel = m_outBitCount / 8;
    m_stride = ((m_outWidth * bytesPerPixel + 3) / 4) * 32 / m_outBitCount;
    const size_t imageBytes = static_cast<size_t>(m_outBitCount) * m_stride * m_outHeight / 8;
    try {
        ImageBytes(imageBytes).swap(m_previous);
    } catch (const std::bad_alloc&) {
        return -80;
    }
    try {
        ImageBytes(imageBytes).swap(m_current);
    } catch (const std::bad_alloc&) {
        return -90;
    }
    m_superSample.clear();
    if (!m_sameSize && m_outBitCount == 32 && m_srcBitCount == 32) {
        try {
            ImageBytes(static_cast<size_t>(m_outWidth) * m_outHeight * 4).swap(m_superSample);
        } catch (const std::bad_alloc&) {
            m_trace->write("Create SuperSample DC failed.");
        }
    }
    m_scaler = false;
    try {
        ImageBytes(static_cast<size_t>(m_srcWidth) * m_srcHeight * 4).swap(m_conversion);
        if (m_outBitCount == 32 && m_srcBitCount == 32) {
            m_trace->write("TLI Scale selected.");
            m_scaler = true;
        }
    } catch (const std::bad_alloc&) {
        m_conversion.clear();
        m_trace->write("Create Conversion bitmap failed.");
    }
    m_exchange = GrabKitSettings::read().enableCaptureAlgorithm == 0;
    m_nv12.clear();
    if (m_colorFormat == 8) {
        try {
            ImageBytes(static_cast<size_t>(m_outWidth) * m_outHeight * 3 / 2).swap(m_nv12);
        } catch (const std::bad_alloc&) {
            return -200;
        }
    }
    return 0;
}

void CGrabKitCore::releaseCapture()
{
    // Only called while no capture thread runs.
    m_view = m_previousView = nullptr;
    m_viewKeeper.reset();
    m_previousKeeper.reset();
    m_viewLayout = m_previousLayout = pixels::I420Layout();
    for (auto* v : {&m_previous, &m_current, &m_superSample, &m_conversion, &m_nv12, &m_scratch, &m_cursorBackground})
        ImageBytes().swap(*v);
    m_cursorRect = {0, 0, -1, -1};
    m_opened = false;
}

int CGrabKitCore::grabScreen()
{
    if (m_refreshing || m_clear || m_exchange || !m_sameSize) {
        const int result = grabFullScreen();
        m_trace->write("GrabFullScreen. ret=%d", result);
        return result;
    }
    // Predicted capture: only the windows under changed samples are copied; the change scan then
    // finds what really changed inside them.
    DirtyRectList predicted;
    predictionScreenChange(predicted);
    m_trace->write("PredictionScreenChange.");
    if (m_cursorMode) {
        undrawCursor(m_current.data());
        m_trace->write("UndrawCursor.");
    }
    for (const DirtyRect& r : predicted.rects()) {
        m_trace->write("GrabRect %d %d %d %d.", r.left, r.right, r.top, r.bottom);
        grabRect(r);
    }
    if (m_cursorMode)
        drawCursor(m_current.data(), true, true);
    m_trace->write("DrawCursor.");
    convertNv12();
    ++m_predictedFrames;
    return 0;
}

namespace {

void toSixteenBit(const uint8_t* src32, int width, int height, uint8_t* dst, int dstStrideBytes, bool rgb565)
{
    for (int y = 0; y < height; ++y) {
        const uint8_t* s = src32 + static_cast<size_t>(y) * width * 4;
        uint8_t* d = dst + static_cast<size_t>(y) * dstStrideBytes;
        if (rgb565)
            tolviscale::rgb32ToRgb565(s, width, 1, d);
        else
            tolviscale::rgb32ToRgb555(s, width, 1, d);
    }
}

} // namespace

int CGrabKitCore::grabFullScreen()
{
    if (!m_screen || m_current.empty())
        return 2;
    const QRect source(m_srcX, m_srcY, m_srcWidth, m_srcHeight);
    const bool sixteen = m_outBitCount == 16;
    const int strideBytes = m_stride * m_outBitCount / 8;

    if (m_sameSize && m_srcBitCount >= 16 && !sixteen) {
        // Without a pointer to draw and without a conversion the capture is only compared and, when
        // it changed, kept: the screen layer's own buffer serves, saving a copy of every frame.
        if (m_exchange && !m_cursorMode && m_colorFormat != 8) {
            // Best for a receiver that only encodes: the encoder's own picture, made as the desktop
            // sent it, which nobody converts again.
            if (m_encoderPictures) {
                const platform::screen::Screen::SharedGrab picture = m_screen->grabForEncoder(source);
                if (picture.pixels && picture.keeper && picture.i420.valid() && picture.i420.width == m_outWidth &&
                    picture.i420.height == m_outHeight) {
                    m_view = picture.pixels;
                    m_viewKeeper = picture.keeper;
                    m_viewLayout = picture.i420;
                    return 0;
                }
            }
            // Else a buffer the receiver may keep, so that neither the engine nor the receiver
            // copies the picture.
            const platform::screen::Screen::SharedGrab shared = m_screen->grabShared(source);
            if (shared.pixels && shared.strideBytes == strideBytesOf()) {
                m_view = shared.pixels;
                m_viewKeeper = shared.keeper;
                return 0;
            }
            int strideBytes = 0;
            const uint8_t* view = m_screen->grabView(source, &strideBytes);
            if (view && strideBytes == strideBytesOf()) {
                m_view = view;
                return 0;
            }
        }
        if (!m_screen->grab(source, m_current.data()))
            return 2;
        if (m_cursorMode)
            drawCursor(m_current.data(), true, !m_exchange);
    } else if (!m_conversion.empty()) {
        if (!m_screen->grab(source, m_conversion.data()))
            return 2;
        if (m_cursorMode)
            drawCursor(m_conversion.data(), false, false);
        if (m_scaler) {
            m_trace->write("TLI scale W:%d H:%d OW:%d OH:%d", m_srcWidth, m_srcHeight, m_outWidth, m_outHeight);
            tolviscale::scaleRgb32(m_conversion.data(), m_srcWidth, m_srcHeight, m_current.data(), m_outWidth,
                                   m_outHeight, 0);
        } else {
            // 16-bit output: linear scale to 32 bits, then packed per row into the image.
            m_trace->write("Stretch W:%d H:%d OW:%d OH:%d", m_srcWidth, m_srcHeight, m_outWidth, m_outHeight);
            const uint8_t* from = m_conversion.data();
            if (m_outWidth != m_srcWidth || m_outHeight != m_srcHeight) {
                m_scratch.resize(static_cast<size_t>(m_outWidth) * m_outHeight * 4);
                tolviscale::scaleRgb32(m_conversion.data(), m_srcWidth, m_srcHeight, m_scratch.data(), m_outWidth,
                                       m_outHeight, 2);
                from = m_scratch.data();
            }
            if (sixteen)
                toSixteenBit(from, m_outWidth, m_outHeight, m_current.data(), strideBytes, m_rgb565);
            else
                std::memcpy(m_current.data(), from, static_cast<size_t>(m_outWidth) * m_outHeight * 4);
        }
    } else {
        return 2;
    }
    convertNv12();
    return 0;
}

void CGrabKitCore::convertNv12()
{
    if (m_colorFormat == 8 && !m_nv12.empty()) {
        m_trace->write("RGBtoNV12 W:%d H:%d", m_outWidth, m_outHeight);
        tolviscale::rgb32ToNv12(m_current.data(), m_nv12.data(), m_nv12.data() + m_outWidth * m_outHeight,
                                m_outWidth, m_outHeight, m_outWidth);
    }
}

void CGrabKitCore::scaleSuperSample()
{
    tolviscale::scaleRgb32(m_conversion.data(), m_srcWidth, m_srcHeight, m_superSample.data(), m_outWidth,
                           m_outHeight, 8);
}

// Blends the pointer (premultiplied ARGB) into a 32-bit image; the target is either the output image
// (isCurrent, output size and scale) or the conversion image (source size).
bool CGrabKitCore::drawCursor(uint8_t* target, bool isCurrent, bool saveBackground)
{
    if (!m_screen || !target || (isCurrent && m_outBitCount != 32))
        return false;
    int px = 0, py = 0, handle = 0;
    if (!m_screen->cursorPosition(&px, &py, &handle))
        return false;
    if (handle == 0)
        return true; // hidden
    platform::screen::CursorImage cursor;
    if (!m_screen->cursorImage(handle, &cursor) || cursor.width < 1 || cursor.height < 1)
        return false;
    const double scale = m_cursorScale;
    double x = px - cursor.hotX * scale - m_srcX, y = py - cursor.hotY * scale - m_srcY;
    double w = cursor.width * scale, h = cursor.height * scale;
    int imageW = m_srcWidth, imageH = m_srcHeight, stride = m_srcWidth;
    if (isCurrent) {
        imageW = m_outWidth;
        imageH = m_outHeight;
        stride = m_stride;
        if (!m_sameSize) {
            x *= m_scaleX;
            w *= m_scaleX;
            y *= m_scaleY;
            h *= m_scaleY;
        }
    }
    const int left = static_cast<int>(x), top = static_cast<int>(y);
    const int width = std::max(1, static_cast<int>(w)), height = std::max(1, static_cast<int>(h));
    const QRect on = platform::screen::pointerOnImage(imageW, imageH, left, top, width, height);
    if (on.isEmpty())
        return true;
    const int x0 = on.left(), y0 = on.top(), x1 = on.right(), y1 = on.bottom();
    uint32_t* pixels = reinterpret_cast<uint32_t*>(target);
    if (saveBackground) {
        m_cursorRect = {x0, y0, x1, y1};
        m_cursorBackground.resize(static_cast<size_t>(x1 - x0 + 1) * (y1 - y0 + 1) * 4);
        auto* bg = reinterpret_cast<uint32_t*>(m_cursorBackground.data());
        for (int yy = y0; yy <= y1; ++yy)
            std::memcpy(bg + static_cast<size_t>(yy - y0) * (x1 - x0 + 1), pixels + static_cast<size_t>(yy) * stride + x0,
                        static_cast<size_t>(x1 - x0 + 1) * 4);
    }
    platform::screen::blendPointer(pixels, stride, on, cursor.argb.data(), cursor.width, cursor.height, left, top,
                                   width, height);
    return true;
}

void CGrabKitCore::undrawCursor(uint8_t* target)
{
    if (!target || m_cursorBackground.empty() || m_cursorRect.right < m_cursorRect.left
        || m_cursorRect.bottom < m_cursorRect.top || m_outBitCount != 32)
        return;
    const int w = m_cursorRect.right - m_cursorRect.left + 1;
    auto* pixels = reinterpret_cast<uint32_t*>(target);
    const auto* bg = reinterpret_cast<const uint32_t*>(m_cursorBackground.data());
    for (int y = m_cursorRect.top; y <= m_cursorRect.bottom; ++y)
        std::memcpy(pixels + static_cast<size_t>(y) * m_stride + m_cursorRect.left,
                    bg + static_cast<size_t>(y - m_cursorRect.top) * w, static_cast<size_t>(w) * 4);
}

} // namespace grabkit

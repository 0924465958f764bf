// The predicted capture of CGrabKitCore (capture thread): a sparse sample grid tells which windows
// changed, and only those are copied from the screen.
#include "content_source/grabkit/CGrabKitCore.h"

#include "content_source/grabkit/GrabKitTrace.h"
#include "content_source/grabkit/tolviscale.h"

#include <screen/screen.h>
#include <windows/windows.h>

#include <QRect>

#include <algorithm>
#include <cstring>

namespace grabkit {

namespace {

constexpr int kGrid = 24; // grid spacing and number of phases: one pixel in 576 per frame

} // namespace

// One grid row of samples. The row is read as one strip of the source's width: a round trip per
// sampled row instead of per pixel, the values being the same. Points outside the source (the phase
// pushes the last column or row past the edge) sample as 0, so every phase keeps the same grid.
bool CGrabKitCore::sampleRow(int y)
{
    if (y >= m_srcHeight)
        return false;
    m_sampleLine.resize(static_cast<size_t>(m_srcWidth));
    return m_screen && m_screen->grab(QRect(m_srcX, m_srcY + y, m_srcWidth, 1),
                                      reinterpret_cast<uint8_t*>(m_sampleLine.data()));
}

void CGrabKitCore::predictionScreenChange(DirtyRectList& list)
{
    const int k = m_samplePhase;
    m_samplePhase = (k + 1) % kGrid;
    const int columns = (m_srcWidth + kGrid - 1) / kGrid, rows = (m_srcHeight + kGrid - 1) / kGrid;
    if (columns < 1 || rows < 1)
        return;
    std::vector<uint32_t>& stored = m_samples[static_cast<size_t>(k)];
    const bool first = stored.empty();
    if (first)
        stored.assign(static_cast<size_t>(columns) * rows, 0);
    // With composition on, reading single screen pixels costs a composed frame each; every sample
    // counts as 0 then, as the engine always did.
    if (!m_compositionKnown || m_frameStart - m_compositionCheckedAt >= 1000) {
        m_composed = m_composition();
        m_compositionKnown = true;
        m_compositionCheckedAt = m_frameStart;
    }
    const bool composed = m_composed;
    for (int j = 0; j < rows; ++j) {
        const int y = k + kGrid * j;
        const bool haveRow = !composed && sampleRow(y);
        for (int i = 0; i < columns; ++i) {
            const int x = k + kGrid * i;
            const uint32_t sample = haveRow && x < m_srcWidth ? m_sampleLine[static_cast<size_t>(x)] & 0x00FFFFFFu : 0;
            uint32_t& old = stored[static_cast<size_t>(j) * columns + i];
            if (first || sample == old) {
                old = sample;
                continue;
            }
            old = sample;
            bool listed = false;
            for (const DirtyRect& r : list.rects())
                listed |= x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;
            if (listed)
                continue;
            if (!m_windows)
                m_windows = m_windowsFactory();
            platform::windows::Box box;
            if (!m_windows || m_windows->windowAt(m_srcX + x, m_srcY + y, &box) == 0)
                continue; // the bare desktop
            // The window rectangle's right and bottom lie outside it; the list holds inclusive corners.
            DirtyRect r{std::max(0, box.left - m_srcX), std::max(0, box.top - m_srcY),
                        std::min(m_srcWidth - 1, box.right - 1 - m_srcX),
                        std::min(m_srcHeight - 1, box.bottom - 1 - m_srcY)};
            if (r.right < r.left || r.bottom < r.top)
                continue;
            list.add(r);
        }
    }
}

// Copies one source rectangle (inclusive, source pixels) into the current image at the same place;
// only used when the output has the source size. A failed copy is tried up to 10 times.
bool CGrabKitCore::grabRect(const DirtyRect& rect)
{
    const int left = std::max(0, rect.left), top = std::max(0, rect.top);
    const int width = std::min(rect.right - left + 1, m_srcWidth - left);
    const int height = std::min(rect.bottom - top + 1, m_srcHeight - top);
    if (!m_screen || width < 1 || height < 1 || m_current.empty())
        return false;
    m_scratch.resize(static_cast<size_t>(width) * height * 4);
    bool copied = false;
    for (int attempt = 0; attempt < 10 && !copied; ++attempt)
        copied = m_screen->grab(QRect(m_srcX + left, m_srcY + top, width, height), m_scratch.data());
    if (!copied)
        return false;
    const int strideBytes = m_stride * m_outBitCount / 8;
    for (int y = 0; y < height; ++y) {
        const uint8_t* from = m_scratch.data() + static_cast<size_t>(y) * width * 4;
        uint8_t* to = m_current.data() + static_cast<size_t>(top + y) * strideBytes;
        if (m_outBitCount == 16) {
            if (m_rgb565)
                tolviscale::rgb32ToRgb565(from, width, 1, to + left * 2);
            else
                tolviscale::rgb32ToRgb555(from, width, 1, to + left * 2);
        } else {
            std::memcpy(to + static_cast<size_t>(left) * 4, from, static_cast<size_t>(width) * 4);
        }
    }
    return true;
}

} // namespace grabkit

// Change detection and the image blocks of CGrabKitCore (capture thread).
#include "content_source/grabkit/CGrabKitCore.h"

#include "content_source/grabkit/GrabKitTrace.h"

#include <algorithm>
#include <cstring>

namespace grabkit {

void CGrabKitCore::dirtyScan(const uint32_t* current, const uint32_t* previous, int width, int height, int bitCount,
                             int strideWords, int joinDistance, DirtyRectList& list, GrabKitTrace* trace)
{
    const int words = width * bitCount / 32;
    if (words < 1 || height < 1)
        return;
    std::vector<DirtyRect> found;
    bool open = false;
    DirtyRect rect;
    for (int y = 0; y < height; ++y) {
        const uint32_t* cur = current + static_cast<size_t>(y) * strideWords;
        const uint32_t* prev = previous + static_cast<size_t>(y) * strideWords;
        // Most rows of most frames are unchanged: the library's vectorised compare tells those
        // apart several times faster than the word loop, which then runs on changed rows only
        // (and always finds a differing word there).
        if (std::memcmp(cur, prev, static_cast<size_t>(words) * 4) == 0)
            continue;
        int f = 0;
        while (cur[f] == prev[f])
            ++f;
        const bool joins = open && y - rect.bottom <= joinDistance;
        // Backward scan; joining an open rectangle, it need not look left of that rectangle's
        // right edge.
        const int stop = joins ? std::min(words - 1, bitCount * rect.right / 32) : 0;
        int l = words - 1;
        while (l > stop && cur[l] == prev[l])
            --l;
        if (!joins && l < f)
            l = f;
        const int left = f * 32 / bitCount;
        const int right = std::min(width, (l + 1) * 32 / bitCount) - 1;
        if (!joins) {
            if (open)
                found.push_back(rect);
            rect = {left, y, right, y};
            open = true;
        } else {
            rect.left = std::min(left, rect.left);
            rect.right = right;
            rect.bottom = y;
        }
    }
    if (open)
        found.push_back(rect);
    for (const auto& r : found) {
        list.add(r);
        if (trace)
            trace->write("DIRTY SCAN: Rect(%d-%d,%d-%d).", r.left, r.right, r.top, r.bottom);
    }
}

bool CGrabKitCore::planesDiffer(const uint8_t* current, const uint8_t* previous, const pixels::I420Layout& layout,
                                int firstRow, int step)
{
    const auto rows = [&](const uint8_t* cur, const uint8_t* prev, int stride, int width, int height) {
        for (int y = firstRow; y < height; y += step) {
            const size_t offset = static_cast<size_t>(y) * stride;
            if (std::memcmp(cur + offset, prev + offset, static_cast<size_t>(width)) != 0)
                return true;
        }
        return false;
    };
    // Luma first: most changes show there, and the look ends at the first row that differs.
    const int chromaWidth = (layout.width + 1) / 2, chromaHeight = (layout.height + 1) / 2;
    return rows(layout.y(current), layout.y(previous), layout.yStride, layout.width, layout.height) ||
           rows(layout.u(current), layout.u(previous), layout.uvStride, chromaWidth, chromaHeight) ||
           rows(layout.v(current), layout.v(previous), layout.uvStride, chromaWidth, chromaHeight);
}

DirtyRect CGrabKitCore::rotateRect(const DirtyRect& r, int w, int h, int rotation)
{
    switch (rotation) {
    case 1:
        return {h - 1 - r.bottom, r.left, h - 1 - r.top, r.right};
    case 2:
        return {w - 1 - r.right, h - 1 - r.bottom, w - 1 - r.left, h - 1 - r.top};
    case 3:
        return {r.top, w - 1 - r.right, r.bottom, w - 1 - r.left};
    default:
        return r;
    }
}

uint8_t* CGrabKitCore::blockImage()
{
    if (m_colorFormat == 8 && !m_nv12.empty())
        return m_nv12.data();
    if (m_superSampled && !m_superSample.empty())
        return m_superSample.data();
    return const_cast<uint8_t*>(previousPixels()); // the callback only reads the pixels
}

void CGrabKitCore::sendImageBlocks(const DirtyRectList& list, int* keepRunning)
{
    if (m_lastBlock == 0)
        m_lastBlock = m_frameStart;
    int result = m_state;
    if (list.empty()) {
        if (m_state != 2)
            result = imageBlockCallback(-1, -1, -1, -1, 1, 1) == 0 ? 0 : m_state.load();
    } else if (m_clear || m_refreshing) {
        result = imageBlockCallback(0, 0, m_outWidth - 1, m_outHeight - 1, 1, 1) == 0 ? 0 : m_state.load();
        m_trace->write("SendImageBlock:size:%d Clear:%d Refreshing:%d", list.count(), m_clear ? 1 : 0,
                       m_refreshing ? 1 : 0);
        m_clear = false;
        m_refreshing = false;
        *keepRunning = result;
        return;
    } else {
        const auto& rects = list.rects();
        for (size_t i = 0; i < rects.size(); ++i) {
            DirtyRect r = rects[i];
            // One pixel of margin where the rectangle does not touch the edge.
            if (r.left > 0)
                --r.left;
            if (r.top > 0)
                --r.top;
            if (r.right < m_outWidth - 1)
                ++r.right;
            if (r.bottom < m_outHeight - 1)
                ++r.bottom;
            const int answer = imageBlockCallback(r.left, r.top, r.right, r.bottom, static_cast<int>(i) + 1,
                                                  list.count());
            if (answer == 0) {
                result = 0;
                break;
            }
            if (answer == 2) {
                result = m_state;
                break;
            }
        }
    }
    m_trace->write("SendImageBlock:size:%d Clear:%d Refreshing:%d", list.count(), m_clear ? 1 : 0,
                   m_refreshing ? 1 : 0);
    *keepRunning = result;
}

// 1 when the block went out (or no callback is set); the engine state when the engine does not run.
int CGrabKitCore::imageBlockCallback(int left, int top, int right, int bottom, int index, int count)
{
    IMAGE_BLOCK block;
    const bool noChange = top == -1;
    if (!noChange) {
        if (m_frameStart > m_lastBlock) {
            block.elapsedMs = m_frameStart - m_lastBlock;
            m_lastBlock = m_frameStart;
        }
    }
    const int rotation = m_rotation;
    const bool turned = rotation == 1 || rotation == 3;
    block.frameWidth = static_cast<uint32_t>(turned ? m_outHeight : m_outWidth);
    block.frameHeight = static_cast<uint32_t>(turned ? m_outWidth : m_outHeight);
    if (noChange) {
        block.rectLeft = block.rectTop = block.rectRight = block.rectBottom = -1;
        block.dataSize = m_outBitCount / 8;
    } else {
        const DirtyRect r = rotateRect({left, top, right, bottom}, m_outWidth, m_outHeight, rotation);
        block.rectLeft = r.left;
        block.rectTop = r.top;
        block.rectRight = r.right;
        block.rectBottom = r.bottom;
        block.dataSize = static_cast<uint32_t>((right - left + 1) * (bottom - top + 1) * m_outBitCount / 8);
    }
    if (m_colorFormat == 8)
        block.dataSize = static_cast<uint32_t>(m_outWidth * m_outHeight * 3 / 2);
    block.pBits = blockImage();
    block.cursorFlag = m_cursorMode ? 1 : 0;
    block.refreshing = m_refreshing ? 1 : 0;
    block.clearFlag = (m_refreshing || m_clear) ? 1 : 0;
    block.hookFrameFlag = 0;
    block.rotation = static_cast<uint32_t>(rotation);
    block.blockIndex = static_cast<uint16_t>(index);
    block.blockCount = static_cast<uint16_t>(count);
    block.colorFormat = m_colorFormat;
    block.grabTimeMs = static_cast<uint32_t>(std::max(m_grabTime, 0));
    block.frameStartNs = m_frameStartNs;
    if (m_previousView && block.pBits == m_previousView) {
        block.keeper = m_previousKeeper;
        block.i420 = m_previousLayout;
    }

    const int state = m_state;
    if (state == 0 || (state == 2 && !m_refreshing))
        return state;
    m_trace->write("IBCallBack (T:%d B:%d L:%d R:%d) R:%d T:%d R:%d C:%d CT:%d IBN:%d/%d.", block.rectTop,
                   block.rectBottom, block.rectLeft, block.rectRight, rotation, static_cast<int>(block.elapsedMs),
                   block.refreshing, block.clearFlag, static_cast<int>(block.grabTimeMs), index, count);
    if (m_callback && m_callback(&block, m_userData, m_frameTimestamp) < 0)
        m_clearRequested = true;
    return 1;
}

} // namespace grabkit

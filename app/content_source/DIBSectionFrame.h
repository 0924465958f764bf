#pragma once

#include "content_source/Frame.h"

#include <vector>

namespace content_source {

// A frame whose pixels the window engine draws into directly (a GDI DIB section on Windows; here a
// heap buffer of the same layout: 32-bit B, G, R, x rows, top row first, no padding). It always
// reports ARGB_32BPP_X888; the colour format given only fixes the bits per pixel. A height below 1,
// or a failed allocation, leaves the frame without pixels (data size 0, null pointer).
class DIBSectionFrame : public Frame {
public:
    DIBSectionFrame(int32_t sourceType, int64_t sourceId, int32_t width, int32_t height, int32_t colorFormat);

    int64_t getSourceId() const override { return m_sourceId; }
    int32_t getSourceType() const override { return m_sourceType; }
    Rect getFrameRect() const override { return m_frameRect; }
    Rect getContentRect() const override { return m_contentRect; }
    Size getSize() const override { return m_size; }
    int32_t getRotation() const override { return 0; }
    ColorFormat getColorFormat() const override { return ARGB_32BPP_X888; }
    int64_t getTimestamp() const override { return m_timestamp; }
    int32_t getDataSize() const override { return m_dataSize; }
    const uint8_t* getData() const override { return m_dataSize ? m_pixels.data() : nullptr; }
    bool getCursorFlag() const override { return false; }

    uint8_t* pixels() { return m_dataSize ? m_pixels.data() : nullptr; }
    // Bytes from one row to the next.
    int32_t stride() const { return m_size.height > 0 ? m_dataSize / m_size.height : 0; }
    void setFrameRect(const Rect& rect) { m_frameRect = rect; }
    void setContentRect(const Rect& rect) { m_contentRect = rect; }
    void setTimestamp(int64_t timestamp) { m_timestamp = timestamp; }

private:
    int32_t m_sourceType;
    int64_t m_sourceId;
    Rect m_frameRect;
    Rect m_contentRect;
    Size m_size;
    int64_t m_timestamp = kTimestampNeverWritten;
    int32_t m_dataSize = 0;
    std::vector<uint8_t> m_pixels;
};

} // namespace content_source

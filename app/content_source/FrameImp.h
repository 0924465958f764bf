#pragma once

#include "content_source/Frame.h"

#include <memory>
#include <vector>

namespace content_source {

// A frame over a shared heap buffer (copies share the buffer), or a view of pixels that a keeper
// keeps unchanged (a capture engine's buffer, handed on without a copy).
class FrameImp : public Frame {
public:
    FrameImp(int64_t sourceId, int32_t sourceType);

    int64_t getSourceId() const override { return m_sourceId; }
    int32_t getSourceType() const override { return m_sourceType; }
    Rect getFrameRect() const override { return m_frameRect; }
    Rect getContentRect() const override { return m_contentRect; }
    Size getSize() const override { return m_size; }
    int32_t getRotation() const override { return m_rotation; }
    ColorFormat getColorFormat() const override { return static_cast<ColorFormat>(m_colorFormat); }
    int64_t getTimestamp() const override { return m_timestamp; }
    int32_t getDataSize() const override;
    const uint8_t* getData() const override;
    bool getCursorFlag() const override { return m_cursorFlag; }

    void setFrameRect(int32_t x, int32_t y, int32_t width, int32_t height) { m_frameRect = {x, y, width, height}; }
    void setContentRect(int32_t x, int32_t y, int32_t width, int32_t height)
    {
        m_contentRect = {x, y, width, height};
    }
    void setSize(int32_t width, int32_t height) { m_size = {width, height}; }
    void setRotation(int32_t rotation) { m_rotation = rotation; }
    void setColorFormat(int32_t format) { m_colorFormat = format; }
    void setTimestamp(int64_t timestamp) { m_timestamp = timestamp; }
    void setBuffer(std::shared_ptr<std::vector<uint8_t>> buffer) { m_buffer = std::move(buffer); }
    void setView(const uint8_t* data, int32_t size, std::shared_ptr<const void> keeper)
    {
        m_view = data;
        m_viewSize = size;
        m_viewKeeper = std::move(keeper);
    }
    void setCursorFlag(bool flag) { m_cursorFlag = flag; }
    const std::shared_ptr<std::vector<uint8_t>>& buffer() const { return m_buffer; }

private:
    int64_t m_sourceId;
    int32_t m_sourceType;
    Rect m_frameRect;
    Rect m_contentRect;
    Size m_size;
    int32_t m_rotation = 0;
    int32_t m_colorFormat = ARGB_32BPP_X888;
    int64_t m_timestamp = kTimestampNeverWritten;
    std::shared_ptr<std::vector<uint8_t>> m_buffer;
    const uint8_t* m_view = nullptr;
    int32_t m_viewSize = 0;
    std::shared_ptr<const void> m_viewKeeper;
    bool m_cursorFlag = false;
};

} // namespace content_source

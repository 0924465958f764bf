#pragma once

#include "duplication/duplication.h"

#include <screencast/PipeWireStream.h>

#include <memory>
#include <vector>

namespace platform::screencast {
class ScreenCast;
}

namespace platform::duplication {

// Wayland back end: the desktop's screen cast as one output ("screencast"); its stream sends only
// changes, which are the frames here. A cast that ends, is replaced by a new choice or changes size
// ends the duplication (access lost). The pointer is drawn into the pictures.
class PortalDuplication : public Duplication {
public:
    std::vector<Output> outputs() override;
    bool duplicate(const std::string& deviceName, Output& output) override;
    Acquire acquireNextFrame(int timeoutMs, FrameInfo& info) override;
    void releaseFrame() override {}
    const uint8_t* data() const override { return m_frame.forEncoder() ? m_bgrx.data() : m_frame.data(); }
    int32_t width() const override { return m_frame.forEncoder() ? m_frame.i420.width : m_frame.width; }
    int32_t height() const override { return m_frame.forEncoder() ? m_frame.i420.height : m_frame.height; }
    int32_t stride() const override { return m_frame.forEncoder() ? m_frame.i420.width * 4 : m_frame.stride; }

private:
    static constexpr int kFirstPictureMs = 5000;
    std::shared_ptr<screencast::ScreenCast> m_cast;
    screencast::StreamFrame m_frame;
    // m_frame back as 32-bit pixels where the stream converts its pictures for an encoder (a share's
    // capture reads the same cast).
    std::vector<uint8_t> m_bgrx;
    uint64_t m_delivered = 0; // sequence of the last frame handed out
};

} // namespace platform::duplication

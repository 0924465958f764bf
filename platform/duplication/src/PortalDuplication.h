#pragma once

#include "duplication/duplication.h"

#include <screencast/PipeWireStream.h>

#include <memory>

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
    const uint8_t* data() const override { return m_frame.data(); }
    int32_t width() const override { return m_frame.width; }
    int32_t height() const override { return m_frame.height; }
    int32_t stride() const override { return m_frame.stride; }

private:
    static constexpr int kFirstPictureMs = 5000;
    std::shared_ptr<screencast::ScreenCast> m_cast;
    screencast::StreamFrame m_frame;
    uint64_t m_delivered = 0; // sequence of the last frame handed out
};

} // namespace platform::duplication

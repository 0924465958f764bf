#pragma once

#include "content_source/AbstractCaptureEngineAsync.h"
#include "content_source/FrameImp.h"
#include "content_source/grabkit/CFrameBufferBase.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace grabkit {
class CGrabKit;
}

namespace content_source {

// One whole screen over the GrabKit engine. The engine captures on its own thread and reports each
// image block; this copies the picture once per frame into the write buffer and signals the base.
// Threads: the user's thread (configure, open/start/stop/close, getFrame), the engine's capture thread
// (processFrame) and the base's dispatch thread. The buffer mutex serialises processFrame and doGetFrame.
class DesktopCapture : public AbstractCaptureEngineAsync {
public:
    class GrabKitListenerImp;

    // `engine` null: a new GrabKit engine on the X11 screen.
    explicit DesktopCapture(int64_t screenId, std::unique_ptr<grabkit::CGrabKit> engine = {},
                            std::shared_ptr<EngineClock> clock = {});
    ~DesktopCapture() override;

    // The engine's block; public for the capture callback. Answers 0.
    int processFrame(const grabkit::CFrameBufferBase::IMAGE_BLOCK& block);

protected:
    int32_t doGetSourceType() const override { return SourceTypeDesktop; }
    Size doGetNativeResolution() const override;
    int32_t doGetNativeRotation() const override { return 0; }
    ColorFormat doGetNativeColorFormat() const override;
    bool isOutputResolutionSupported(int32_t, int32_t) const override { return true; }
    bool isRotationSupported(int32_t) const override { return true; }
    bool isOutputColorFormatSupported(ColorFormat format) const override;
    bool isFrameIntervalSupported(int64_t, int64_t) const override { return true; }
    bool isAspectRatioModeSupported(AspectRatioMode mode) const override;
    bool isSourceLost() override { return m_sourceLost; }
    LossReason getLossReason() const override { return static_cast<LossReason>(m_lossReason.load()); }
    RenderResult doOpen() override;
    RenderResult doClose() override;
    RenderResult doStart() override;
    RenderResult doStop() override;
    std::shared_ptr<Frame> doGetFrame() override;

private:
    bool allocateOutputBuffer();

    const int64_t m_screenId;
    std::unique_ptr<grabkit::CGrabKit> m_engine;
    std::shared_ptr<GrabKitListenerImp> m_listenerImp;

    std::mutex m_bufferMutex;
    std::shared_ptr<std::vector<uint8_t>> m_writeBuffer;
    std::shared_ptr<std::vector<uint8_t>> m_readBuffer;
    // When the engine lets us keep its buffer of a frame, the frame is that buffer (no copy); the
    // view then stands for the buffer of the same side.
    struct View {
        const uint8_t* data = nullptr;
        int32_t size = 0;
        std::shared_ptr<const void> keeper;
    };
    View m_writeView, m_readView;
    FrameImp m_template;
    bool m_swapPending = false;
    bool m_pictureSinceOpen = false; // the engine stored a picture since the last open
    // Copied at open so the capture thread never takes the settings mutex (close holds it while it
    // joins the engine's thread).
    int32_t m_bytesPerPixel = 0;
    Size m_output;
    int32_t m_outputFormat = 0;
    Rect m_frameRect;
    Rect m_contentRect;
    std::atomic<bool> m_sourceLost{false};
    std::atomic<int32_t> m_lossReason{0}; // LossReason, set before m_sourceLost
};

} // namespace content_source

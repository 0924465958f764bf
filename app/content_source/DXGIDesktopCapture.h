#pragma once

#include "content_source/AbstractCaptureEngineAsync.h"
#include "content_source/DirectX9Capture.h"
#include "content_source/FrameImp.h"

#include <duplication/duplication.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace pixels {
class Resizer;
}

namespace content_source {

// A desktop engine that hands out frames only when the screen changed (desktop duplication): a
// first frame is taken at open, then the frame thread waits for changes of the output, copies or
// stretches each changed picture into a staging buffer and signals the base; getFrame copies the
// staging buffer into the frame buffer. Any change of the screen configuration loses the access
// for good (Lost); the consumer opens the engine again.
// Threads: the user's (configure, open, start, stop, close, getFrame) and the frame thread. The frame
// mutex guards the staging buffer, the new-frame flag, the frame information and the frame buffer.
class DXGIDesktopCapture : public AbstractCaptureEngineAsync {
public:
    struct Services {
        std::function<std::unique_ptr<platform::duplication::Duplication>()> makeDuplication;
        DirectX9Capture::ScreenFactory makeScreen; // the first frame's screen
        std::shared_ptr<EngineClock> clock;
    };

    explicit DXGIDesktopCapture(int64_t screenId, Services services = {});
    ~DXGIDesktopCapture() override;

protected:
    int32_t doGetSourceType() const override { return SourceTypeDesktop; }
    Size doGetNativeResolution() const override;
    int32_t doGetNativeRotation() const override { return 0; }
    ColorFormat doGetNativeColorFormat() const override { return ARGB_32BPP_X888; }
    bool isOutputResolutionSupported(int32_t width, int32_t height) const override { return width > 0 && height > 0; }
    bool isRotationSupported(int32_t rotation) const override { return rotation == 0; }
    bool isOutputColorFormatSupported(ColorFormat format) const override { return format == ARGB_32BPP_X888; }
    bool isFrameIntervalSupported(int64_t minimumMs, int64_t maximumMs) const override
    {
        return minimumMs >= 0 && minimumMs < maximumMs;
    }
    bool isAspectRatioModeSupported(AspectRatioMode) const override { return true; }
    bool isSourceLost() override { return m_accessLost; }
    RenderResult doOpen() override;
    RenderResult doClose() override;
    RenderResult doStart() override;
    RenderResult doStop() override;
    std::shared_ptr<Frame> doGetFrame() override;

private:
    bool allocateOutputBuffer();
    bool initDXGI(int32_t screenId, int32_t width, int32_t height);
    bool findDXGIOutput();
    bool prepareBuffer();
    void getFirstFrame();
    void frameThread();
    void stopFrameThread();
    // 0 a new frame, 1 none within the maximum interval, 2 access lost, 3 failure.
    int getFrameImpl();

    Services m_services;
    int32_t m_screenId = 0;
    int32_t m_width = 0, m_height = 0;
    std::unique_ptr<platform::duplication::Duplication> m_duplication;
    platform::duplication::Output m_output;
    bool m_directCopy = false;
    std::unique_ptr<pixels::Resizer> m_resizer; // the stretch of a desktop that is not the output's size
    std::atomic<bool> m_accessLost{false};
    bool m_pointerHidden = true;     // guarded by m_frameMutex
    bool m_initialised = false;
    bool m_newFrame = false;         // guarded by m_frameMutex
    std::vector<uint8_t> m_staging;  // guarded by m_frameMutex
    platform::duplication::FrameInfo m_frameInfo; // guarded by m_frameMutex
    std::atomic<bool> m_running{false};
    std::atomic<bool> m_frameHeld{false};
    std::thread m_frameThread;
    std::mutex m_frameMutex;
    FrameImp m_template;
    std::shared_ptr<std::vector<uint8_t>> m_outputBuffer; // guarded by m_frameMutex
    int64_t m_lastFrameNs = 0;
    int64_t m_minimumIntervalMs = 33, m_maximumIntervalMs = 1000; // copied at start
    std::condition_variable m_loopCondition;
    std::mutex m_loopMutex;
    std::shared_ptr<Frame> m_firstFrame; // guarded by m_frameMutex
};

} // namespace content_source

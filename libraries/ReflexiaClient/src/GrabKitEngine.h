#pragma once

#include "CaptureEngine.h"

#include <content_source/grabkit/CFrameBufferBase.h>

#include <atomic>
#include <memory>

class EDSTimestampProvider;

// The mirroring client's capture engine: a thin wrapper over the older capture engine. Each
// frame (the last block of the engine's series) goes to the callback top-down as the engine makes
// it, stamped by the time-stamp provider when one is set, else by the Button clock estimate.
class GrabKitEngine : public CaptureEngine {
public:
    static constexpr uint32_t kCopy = 0x00CC0020;
    static constexpr uint32_t kCopyWithLayered = 0x40CC0020;

    // `engine` null: a grabkit::CGrabKit of its own. `buttonClock` null: the process-wide Button
    // clock estimate.
    explicit GrabKitEngine(std::unique_ptr<grabkit::CFrameBufferBase> engine = nullptr,
                           uint32_t (*buttonClock)() = nullptr);
    ~GrabKitEngine() override;

    void setup(int screen, bool rotated) override;
    void setMode(int mode) override;
    void setCallback(CaptureFrameCallback callback, void* context, int width, int height) override;
    void start() override;
    void stop() override;
    void refresh() override;
    void getWindowSize(int& width, int& height) override;
    void getBitsPerPixel(int& bits) override;

    void setTimestampProvider(EDSTimestampProvider* provider) { m_provider = provider; }

    // The engine's frame handler (capture thread).
    static int onFrame(grabkit::CFrameBufferBase::IMAGE_BLOCK* block, void* context, uint32_t timestamp);

private:
    std::atomic<EDSTimestampProvider*> m_provider{nullptr};
    std::unique_ptr<grabkit::CFrameBufferBase> m_engine;
    uint32_t (*m_buttonClock)();
    std::atomic<CaptureFrameCallback> m_callback{nullptr};
    std::atomic<void*> m_context{nullptr};
    int m_width = 0;
    int m_height = 0;
};

#pragma once

#include <content_source/ContentSourceTypes.h>
#include <content_source/IContentSource.h>
#include <meetingia/CaptureSourceFactory.h>

#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace meetingtest {

// One captured picture: where it lies on the screen and its 32-bit B, G, R, x pixels.
struct CapturedPicture {
    int x = 0, y = 0, width = 0, height = 0;
    std::vector<uint8_t> bgrx;
    void fill(uint32_t pixel);
    void set(int px, int py, uint32_t pixel);
};

// What the capture sources of a test give and what was done with them.
struct FakeCaptureScript {
    std::mutex mutex;
    std::map<int64_t, CapturedPicture> pictures; // window -> its picture; none: no frame ever comes
    int made = 0, started = 0, stopped = 0, closed = 0, alive = 0;
};

// A window capture source that, once started, delivers the window's scripted picture once from a
// thread of its own (or nothing); stop joins that thread.
class FakeCaptureSource : public content_source::IContentSource {
public:
    FakeCaptureSource(std::shared_ptr<FakeCaptureScript> script, int64_t window);
    ~FakeCaptureSource() override;

    void setEventListener(std::weak_ptr<EventListener> listener) override;
    int64_t getSourceId() const override { return m_window; }
    int32_t getSourceType() const override { return content_source::SourceTypeWindow; }
    content_source::Size getNativeResolution() const override;
    int32_t getNativeRotation() const override { return 0; }
    content_source::ColorFormat getNativeColorFormat() const override { return content_source::ARGB_32BPP_X888; }
    RenderResult setOutputResolution(int32_t, int32_t) override { return Success; }
    content_source::Size getOutputResolution() const override { return getNativeResolution(); }
    RenderResult setRotation(int32_t) override { return Success; }
    int32_t getRotation() const override { return 0; }
    RenderResult setOutputColorFormat(content_source::ColorFormat) override { return Success; }
    content_source::ColorFormat getOutputColorFormat() const override { return content_source::ARGB_32BPP_X888; }
    RenderResult setFrameInterval(int64_t, int64_t) override { return Success; }
    int64_t getMinimumFrameInterval() const override { return 33; }
    int64_t getMaximumFrameInterval() const override { return 10000; }
    RenderResult setAspectRatioMode(content_source::AspectRatioMode) override { return Success; }
    content_source::AspectRatioMode getAspectRatioMode() const override { return content_source::KeepNativeSize; }
    RenderResult setCropRect(int32_t, int32_t, int32_t, int32_t) override { return NotImplemented; }
    content_source::Rect getCropRect() const override { return {}; }
    RenderResult open() override;
    void close() override;
    RenderResult start() override;
    void stop() override;
    std::shared_ptr<content_source::Frame> getFrame() override;
    State getState() const override;

private:
    std::shared_ptr<FakeCaptureScript> m_script;
    int64_t m_window;
    mutable std::mutex m_mutex;
    std::weak_ptr<EventListener> m_listener;
    std::shared_ptr<content_source::Frame> m_frame;
    State m_state = Closed;
    std::thread m_thread;
};

meetingia::CaptureSourceFactory fakeCaptureSources(std::shared_ptr<FakeCaptureScript> script);

} // namespace meetingtest

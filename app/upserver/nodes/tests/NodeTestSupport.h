#pragma once

// Stand-ins for the node tests: a scripted capture engine, a recording pipeline listener, a manual
// clock, a scripted encoder and small picture helpers.
#include "upserver/nodes/NodeClock.h"
#include "upserver/nodes/PipelineNodeListener.h"
#include "upserver/nodes/VideoFrame.h"

#include "codecs/VideoEncoder.h"
#include "content_source/FrameImp.h"
#include "content_source/IContentSource.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace nodetest {

using content_source::IContentSource;

// What a scripted engine was asked and what it answers; shared by the test and the engine.
struct EngineScript {
    std::mutex mutex;
    int32_t type = content_source::SourceTypeDesktop;
    int64_t id = 1;
    content_source::Size native{1920, 1080};
    bool startFails = false;
    bool openFails = false; // open answers NotSupported, as for a window that is gone
    std::function<void()> beforeOpen; // runs first in open, on the opening thread (a slow open)
    // Recorded.
    content_source::Size outputResolution;
    content_source::ColorFormat outputFormat = content_source::Unknown;
    content_source::AspectRatioMode aspectMode = content_source::IgnoreAspectRatio;
    int64_t minimumInterval = 0, maximumInterval = 0;
    content_source::Rect crop;
    int opens = 0, starts = 0, stops = 0, closes = 0, destroyed = 0;
    IContentSource::State state = IContentSource::Closed;
    std::shared_ptr<content_source::Frame> frame;
    std::weak_ptr<IContentSource::EventListener> listener;

    std::shared_ptr<IContentSource::EventListener> lockListener()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return listener.lock();
    }
    // Stores the frame the engine hands out and tells the listener (the test is the engine's thread).
    void deliver(std::shared_ptr<content_source::Frame> f)
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            frame = std::move(f);
        }
        if (auto l = lockListener())
            l->onFrameUpdated(IContentSource::Success);
    }
};

class ScriptedEngine : public IContentSource {
public:
    explicit ScriptedEngine(std::shared_ptr<EngineScript> script) : s(std::move(script)) {}
    ~ScriptedEngine() override
    {
        std::lock_guard<std::mutex> lock(s->mutex);
        s->listener.reset();
        s->state = Closed;
        ++s->destroyed;
    }
    void setEventListener(std::weak_ptr<EventListener> l) override
    {
        std::lock_guard<std::mutex> lock(s->mutex);
        s->listener = std::move(l);
    }
    int64_t getSourceId() const override { return s->id; }
    int32_t getSourceType() const override { return s->type; }
    content_source::Size getNativeResolution() const override { return s->native; }
    int32_t getNativeRotation() const override { return 0; }
    content_source::ColorFormat getNativeColorFormat() const override { return content_source::ARGB_32BPP_X888; }
    RenderResult setOutputResolution(int32_t w, int32_t h) override
    {
        std::lock_guard<std::mutex> lock(s->mutex);
        s->outputResolution = {w, h};
        return Success;
    }
    content_source::Size getOutputResolution() const override { return s->outputResolution; }
    RenderResult setRotation(int32_t) override { return Success; }
    int32_t getRotation() const override { return 0; }
    RenderResult setOutputColorFormat(content_source::ColorFormat f) override
    {
        std::lock_guard<std::mutex> lock(s->mutex);
        s->outputFormat = f;
        return Success;
    }
    content_source::ColorFormat getOutputColorFormat() const override { return s->outputFormat; }
    RenderResult setFrameInterval(int64_t mn, int64_t mx) override
    {
        std::lock_guard<std::mutex> lock(s->mutex);
        s->minimumInterval = mn;
        s->maximumInterval = mx;
        return Success;
    }
    int64_t getMinimumFrameInterval() const override { return s->minimumInterval; }
    int64_t getMaximumFrameInterval() const override { return s->maximumInterval; }
    RenderResult setAspectRatioMode(content_source::AspectRatioMode m) override
    {
        std::lock_guard<std::mutex> lock(s->mutex);
        s->aspectMode = m;
        return Success;
    }
    content_source::AspectRatioMode getAspectRatioMode() const override { return s->aspectMode; }
    RenderResult setCropRect(int32_t x, int32_t y, int32_t w, int32_t h) override
    {
        std::lock_guard<std::mutex> lock(s->mutex);
        s->crop = {x, y, w, h};
        return Success;
    }
    content_source::Rect getCropRect() const override { return s->crop; }
    RenderResult open() override
    {
        if (s->beforeOpen)
            s->beforeOpen();
        std::lock_guard<std::mutex> lock(s->mutex);
        ++s->opens;
        if (s->openFails)
            return NotSupported;
        s->state = Opened;
        return Success;
    }
    void close() override
    {
        std::lock_guard<std::mutex> lock(s->mutex);
        ++s->closes;
        s->state = Closed;
    }
    RenderResult start() override
    {
        std::lock_guard<std::mutex> lock(s->mutex);
        ++s->starts;
        if (s->startFails)
            return Error;
        s->state = Started;
        return Success;
    }
    void stop() override
    {
        std::lock_guard<std::mutex> lock(s->mutex);
        ++s->stops;
        if (s->state == Started)
            s->state = Opened;
    }
    std::shared_ptr<content_source::Frame> getFrame() override
    {
        std::lock_guard<std::mutex> lock(s->mutex);
        return s->frame;
    }
    State getState() const override { return s->state; }

private:
    std::shared_ptr<EngineScript> s;
};

// The engine-open wait of the tests that check what a finished open configured: a scripted open
// ends at once, but a busy machine may not run the lane's thread for a while.
constexpr std::chrono::milliseconds kOpenEndsWithinTheCall{60000};

// An engine factory over `scripts`: one script per source id, made on first use and kept, so the
// test can script a source before it is asked for and read it after its engine is gone.
inline std::function<std::unique_ptr<IContentSource>(int32_t, int64_t)>
scriptedEngines(std::map<int64_t, std::shared_ptr<EngineScript>>& scripts, std::function<void()> made = {})
{
    return [&scripts, made](int32_t type, int64_t id) -> std::unique_ptr<IContentSource> {
        if (made)
            made();
        std::shared_ptr<EngineScript>& s = scripts[id];
        if (!s)
            s = std::make_shared<EngineScript>();
        s->type = type;
        s->id = id;
        return std::make_unique<ScriptedEngine>(s);
    };
}

// A frame of one colour (B, G, R, x) in 32 bits, or of `bytesPerPixel` bytes for other formats.
inline std::shared_ptr<content_source::FrameImp> solidFrame(int width, int height, uint32_t bgrx,
                                                             int32_t format = content_source::ARGB_32BPP_X888,
                                                             int bytesPerPixel = 4, int32_t type = 1, int64_t id = 1)
{
    auto frame = std::make_shared<content_source::FrameImp>(id, type);
    frame->setSize(width, height);
    frame->setColorFormat(format);
    frame->setFrameRect(10, 20, width, height);
    frame->setContentRect(0, 0, width, height);
    auto buffer = std::make_shared<std::vector<uint8_t>>(size_t(width) * height * bytesPerPixel);
    if (bytesPerPixel == 4)
        for (size_t i = 0; i < buffer->size(); i += 4)
            std::memcpy(buffer->data() + i, &bgrx, 4);
    frame->setBuffer(buffer);
    return frame;
}

inline uint32_t pixelAt(const upserver::VideoFrame& frame, int x, int y)
{
    uint32_t v = 0;
    std::memcpy(&v, frame.data.get() + (size_t(y) * frame.width + x) * 4, 4);
    return v;
}

// A picture of one colour straight from a pool.
inline std::shared_ptr<upserver::VideoFrame> solidPicture(int width, int height, uint32_t bgrx,
                                                          const std::shared_ptr<upserver::FixedSizeMemoryPool>& pool,
                                                          int bytesPerPixel = 4)
{
    auto frame = std::make_shared<upserver::VideoFrame>(width, height, bytesPerPixel, pool);
    if (frame->data && bytesPerPixel == 4)
        for (size_t i = 0; i < frame->byteCount(); i += 4)
            std::memcpy(frame->data.get() + i, &bgrx, 4);
    return frame;
}

// Holds whoever passes it until the test opens it.
class Gate {
public:
    void pass()
    {
        std::unique_lock<std::mutex> lock(mutex);
        ++arrived;
        changed.notify_all();
        changed.wait(lock, [&] { return open; });
    }
    void release()
    {
        std::lock_guard<std::mutex> lock(mutex);
        open = true;
        changed.notify_all();
    }
    bool waitForArrival(std::chrono::milliseconds limit)
    {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, limit, [&] { return arrived > 0; });
    }

private:
    std::mutex mutex;
    std::condition_variable changed;
    int arrived = 0;
    bool open = false;
};

struct RecordingListener : upserver::PipelineNodeListener {
    void onHasOutput() override
    {
        ++hasOutput;
        if (onOutput)
            onOutput();
    }
    void onReadyForInput() override { ++readyForInput; }
    std::atomic<int> hasOutput{0};
    std::atomic<int> readyForInput{0};
    std::function<void()> onOutput;
};

// Time that moves only when the code under test waits or sleeps (by the time it asked for).
class ManualClock : public upserver::NodeClock {
public:
    int64_t nowMs() override { return now.load(); }
    void sleepForMs(int64_t ms) override { now += ms; }
    void waitForMs(std::condition_variable&, std::unique_lock<std::mutex>&, int64_t ms,
                   const std::function<bool()>& done) override
    {
        if (!done())
            now += ms;
    }
    std::atomic<int64_t> now{0};
};

// An encoder that writes `length` bytes of the picture's first byte and reports `kind`; it can be
// held inside encode() until released, and records what it was asked.
class ScriptedEncoder : public VideoEncoder {
public:
    struct Script {
        std::mutex mutex;
        std::condition_variable changed;
        bool hold = false;
        int inside = 0; // encode calls that have begun
        std::vector<uint8_t> firstBytes;
        std::vector<int> capacities;
        int resets = 0;
        int length = 100;
        int kind = 3;
        int kindAfterReset = 1;
        bool resetPending = false;
        void release()
        {
            std::lock_guard<std::mutex> lock(mutex);
            hold = false;
            changed.notify_all();
        }
        bool waitInside(int n, int ms)
        {
            std::unique_lock<std::mutex> lock(mutex);
            return changed.wait_for(lock, std::chrono::milliseconds(ms), [&] { return inside >= n; });
        }
    };
    explicit ScriptedEncoder(std::shared_ptr<Script> s) : s(std::move(s)) {}
    void open(int, int) override {}
    bool encode(const uint8_t* picture, uint8_t* output, int capacity, int* length, int, int, int* kind) override
    {
        std::unique_lock<std::mutex> lock(s->mutex);
        ++s->inside;
        s->firstBytes.push_back(picture[0]);
        s->capacities.push_back(capacity);
        s->changed.notify_all();
        s->changed.wait(lock, [this] { return !s->hold; });
        if (s->length <= capacity) {
            std::memset(output, picture[0], size_t(s->length));
            *length = s->length;
        }
        *kind = s->resetPending ? s->kindAfterReset : s->kind;
        s->resetPending = false;
        return true;
    }
    void close() override {}
    void reset() override
    {
        std::lock_guard<std::mutex> lock(s->mutex);
        ++s->resets;
        s->resetPending = true;
    }
    void setForceIntra(bool) override {}
    void setLogger(H264VideoEncoderLogger*) override {}
    void setStatisticsEnabled(bool) override {}
    void setOpenClEnabled(bool) override {}
    void setBitrate(int) override {}

private:
    std::shared_ptr<Script> s;
};

} // namespace nodetest

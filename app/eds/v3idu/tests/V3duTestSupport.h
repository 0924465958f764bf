#pragma once

#include "eds/v3idu/V3DKCommon.h"

#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// A monitor instance that records every callback into a state that outlives it (the frame-buffer
// thread deletes the instance).
struct MonitorRecord {
    std::mutex mutex;
    std::vector<std::string> calls;
    struct Frame {
        int32_t frame[4];
        int32_t pitch;
        int32_t dirty[4];
        int32_t kind;
        std::vector<uint8_t> pixels; // height rows of pitch bytes
    };
    std::vector<Frame> frames;
    bool deleted = false;

    int count(const std::string& call)
    {
        std::lock_guard<std::mutex> lock(mutex);
        int n = 0;
        for (const auto& c : calls)
            n += c == call;
        return n;
    }
    std::vector<std::string> snapshot()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return calls;
    }
};

class RecordingInstance : public Iv3DDKApiDisplayMonitorInstance {
public:
    RecordingInstance(std::shared_ptr<MonitorRecord> record, std::string identifier, int width = 64, int height = 32)
        : m_record(std::move(record)), m_identifier(std::move(identifier)), m_width(width), m_height(height)
    {
    }
    ~RecordingInstance() override
    {
        std::lock_guard<std::mutex> lock(m_record->mutex);
        m_record->deleted = true;
    }
    void OnMonitorExit() override { add("exit"); }
    bool OnMonitorVisibilityChanged(bool visible) override
    {
        add(visible ? "visible" : "hidden");
        return true;
    }
    bool FrameBufferUpdate(const int32_t frame[4], int64_t address, int32_t pitch, int32_t, int32_t, int32_t,
                           const int32_t* dirty, int32_t kind, const void*) override
    {
        MonitorRecord::Frame f;
        std::memcpy(f.frame, frame, sizeof f.frame);
        std::memcpy(f.dirty, dirty, sizeof f.dirty);
        f.pitch = pitch;
        f.kind = kind;
        const auto* p = reinterpret_cast<const uint8_t*>(static_cast<intptr_t>(address));
        f.pixels.assign(p, p + size_t(pitch) * size_t(frame[1]));
        std::lock_guard<std::mutex> lock(m_record->mutex);
        m_record->frames.push_back(std::move(f));
        m_record->calls.push_back("frame");
        return true;
    }
    bool CursorPositionSet(int32_t, int32_t, bool) override { return true; }
    bool CursorShapeSet(const void*) override { return true; }
    bool OnIdleTimeout() override
    {
        add("idle");
        return true;
    }
    bool OnFrameBufferInactive(int32_t) override
    {
        add("inactive");
        return true;
    }
    std::string MonitorIdentifierGet() override { return m_identifier; }
    std::string DescriptionGet() override { return std::string(); }
    int32_t ValueGet() override { return 0; }
    bool GetMonitorDescription(void** plug, int32_t* size, void**, int32_t*) override
    {
        m_description.assign(36, 0);
        const uint32_t words[9] = {0, 0, 0, 0, 1, uint32_t(m_width), uint32_t(m_height), 0, 60};
        std::memcpy(m_description.data(), words, sizeof words);
        *plug = m_description.data();
        *size = int32_t(m_description.size());
        return true;
    }
    bool OptionSet(void*) override { return false; }

private:
    void add(const char* call)
    {
        std::lock_guard<std::mutex> lock(m_record->mutex);
        m_record->calls.push_back(call);
    }
    std::shared_ptr<MonitorRecord> m_record;
    std::string m_identifier;
    int m_width, m_height;
    std::vector<uint8_t> m_description;
};

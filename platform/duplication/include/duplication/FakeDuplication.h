#pragma once

#include "duplication/duplication.h"

#include <QImage>

#include <condition_variable>
#include <mutex>

namespace platform::duplication {

// What a test scripts; shared by every FakeDuplication made over it. Change the picture (or set
// accessLost) under the mutex, then call changed().
struct FakeDuplicationState {
    std::mutex mutex;
    std::condition_variable wake;
    std::vector<Output> outputs;
    QImage desktop;          // the whole desktop, RGB32, origin at (0, 0)
    uint64_t version = 0;    // counted up by changed()
    bool accessLost = false;
    bool failDuplicate = false;
    bool pointerVisible = true;
    int duplications = 0;    // successful duplicate() calls
    int acquires = 0;        // acquireNextFrame() calls

    void changed()
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            ++version;
        }
        wake.notify_all();
    }
};

class FakeDuplication : public Duplication {
public:
    explicit FakeDuplication(std::shared_ptr<FakeDuplicationState> state);
    std::vector<Output> outputs() override;
    bool duplicate(const std::string& deviceName, Output& output) override;
    Acquire acquireNextFrame(int timeoutMs, FrameInfo& info) override;
    void releaseFrame() override {}
    const uint8_t* data() const override { return m_picture.constBits(); }
    int32_t width() const override { return m_picture.width(); }
    int32_t height() const override { return m_picture.height(); }
    int32_t stride() const override { return static_cast<int32_t>(m_picture.bytesPerLine()); }

private:
    std::shared_ptr<FakeDuplicationState> m_state;
    Output m_output;
    bool m_duplicating = false;
    uint64_t m_seen = 0;
    QImage m_picture;
};

} // namespace platform::duplication

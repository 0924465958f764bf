#pragma once

#include "upserver/pipeline/UPElement.h"
#include "upserver/pipeline/UPFrameSlots.h"

#include "codecs/VideoEncoder.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>

class UPScreenGrabberData;

// Encodes screen items with the H.264 encoder (mode 0), follows the item's bitrate, restarts the
// encoder on request (type-0 message or enable change) and, with frame-rate control on, re-encodes
// a large frame of an unchanged picture once per frame interval until it is small (refinement).
// With frame-rate control on, no two frames start encoding less than one frame interval apart,
// refinement frames included, so the frames sent never exceed the frame rate. Answers a capturing
// element's refinement query with the state of the last encoded picture.
// Registered as "EDSH264EncodingElement". Data runs on the thread-change element's thread;
// messages arrive on the sender's thread (restart flag and answers atomic, credits under the mutex).
class UPH264EncodingElement : public UPElement {
public:
    // The largest frame one data-plane message carries (buffer less prefix, header and tag).
    static constexpr int kMaxEncodedSize = 1048534;

    // `encoder` null: a mode-0 H264VideoEncoder with the program's logger, bitrate 6000.
    explicit UPH264EncodingElement(std::unique_ptr<VideoEncoder> encoder = nullptr);
    ~UPH264EncodingElement() override;

    void setFramesPerSecond(int fps);
    void setFrameRateControlEnabled(bool on) { mvFrameRateControl.store(on); }

    void mpSetEnabled(bool on) override;
    void mpPushData(EDSScreenGrabberDataBase* item) override;
    void mpProcessData(EDSScreenGrabberDataBase* item) override;
    bool mpProcessMessage(UPElementMessage* message) override;

    int credits();
    int bitrate() const { return mvBitrate; }
    int64_t frameInterval() const { return mvFrameInterval.load(); }
    // The refinement state after the last encoded frame and that frame's number.
    bool isRefining() const { return mvRefining.load(); }
    uint32_t lastEncodedFrame() const { return mvLastEncodedFrame.load(); }

private:
    // Waits (encoder thread) until the next frame slot; false when the element was disabled meanwhile.
    bool waitForSlot();
    void noteEncoded(const UPScreenGrabberData* data, bool refining);

    std::unique_ptr<VideoEncoder> mvEncoder;
    std::atomic<int> mvRestartRequested{0};
    int mvBitrate = 6000;
    std::atomic<bool> mvFrameRateControl{false};
    std::atomic<int> mvFramesPerSecond{30};
    std::atomic<int64_t> mvFrameInterval{33};
    std::mutex mvMutex;
    std::condition_variable mvCondition;
    int mvCredits = 0;
    uint64_t mvCreditGeneration = 0; // bumped with each credit: tells a wake-up by credit apart
    UPFrameSlots mvSlots;              // encoder thread; the rate follows setFramesPerSecond
    std::atomic<bool> mvRefining{false};
    std::atomic<uint32_t> mvLastEncodedFrame{0};
};

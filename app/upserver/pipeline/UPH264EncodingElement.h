#pragma once

#include "upserver/pipeline/UPElement.h"
#include "upserver/pipeline/UPFrameBudget.h"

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
// With frame-rate control on, the frames (refinement passes included) stay within the frame rate:
// a picture from upstream is encoded at once (the capturing element keeps to the frame rate, so no
// picture waits for a slot here) and spends from a frame budget; a refinement pass waits one frame
// interval and also for a full budget, so that it only uses room the pictures leave and the next
// picture still fits the rate. Answers a capturing element's refinement query with the state of
// the last encoded picture.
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
    // The refinement state after the last encoded frame, and the number of the last frame that came
    // from upstream (the refinement passes the element makes itself on free items do not count: the
    // capturing side compares it with what it forwarded).
    bool isRefining() const { return mvRefining.load(); }
    uint32_t lastEncodedFrame() const { return mvLastEncodedFrame.load(); }

private:
    void noteEncoded(const UPScreenGrabberData* upstreamItem, bool refining);
    // The frame header and sizes of an encoded item (width x height encoded), or the item marked
    // not encoded where nothing came out.
    void finishFrame(UPScreenGrabberData* data, int length, int kind, int capacity, int width, int height);

    std::unique_ptr<VideoEncoder> mvEncoder;
    std::atomic<int> mvRestartRequested{0};
    int mvBitrate = 6000;
    std::atomic<bool> mvFrameRateControl{false};
    std::atomic<int> mvFramesPerSecond{30};
    std::atomic<int64_t> mvFrameInterval{33}; // ms, 1000 / fps (integer division)
    std::mutex mvMutex;
    std::condition_variable mvCondition;
    int mvCredits = 0;
    uint64_t mvCreditGeneration = 0; // bumped with each credit: tells a wake-up by credit apart
    UPFrameBudget mvBudget;            // encoder thread; the interval follows setFramesPerSecond
    std::atomic<bool> mvRefining{false};
    std::atomic<uint32_t> mvLastEncodedFrame{0};
};

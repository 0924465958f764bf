#pragma once

#include "screen/screen.h"

#include <QImage>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace platform::screen {

// What a test scripts; shared between the test and every FakeScreen made over it.
struct FakeScreenState {
    std::mutex mutex;
    QImage picture;          // the desktop, RGB32; grabs outside it (or of a null picture) fail
    CaptureLoss loss = CaptureLoss::NotLost; // what captureLoss answers
    int cursorX = 0, cursorY = 0;
    int cursorHandle = 0;    // 0: hidden
    CursorImage cursor;
    bool locked = false;
    bool screenSaver = false;
    bool blockRefused = false;
    bool inputBlocked = false;
    QList<Monitor> monitors;
    // Monitor power: unsupported answers every request with false; calls lists them in order
    // ("active 1", "timeout 100", "power 0").
    bool powerManagement = true;
    bool powerOffActive = true;
    int powerOffTimeout = 600;
    bool monitorOn = true;
    std::vector<std::string> powerCalls;
    std::atomic<int> grabs{0};
    // grabView lends a buffer of the fake's own (rows of the rectangle's width) instead of
    // declining; views counts the lent grabs.
    bool lendsBuffer = false;
    std::atomic<int> views{0};
    // grabShared grabs into kept buffers of the fake's own (at most sharedBuffers at once) instead
    // of declining; sharedGrabs counts them.
    bool sharesBuffers = false;
    int sharedBuffers = 8;
    std::atomic<int> sharedGrabs{0};
    // With sharesBuffers: a grab of an unchanged picture hands the buffer of the last grab again (a
    // desktop's stream that sends only changes); sameBufferGrabs counts those.
    bool sendsOnlyChanges = false;
    std::atomic<int> sameBufferGrabs{0};
    // grabForEncoder answers with the picture converted for the encoder (I420, padded to multiples
    // of 16) in kept buffers of the fake's own, as grabShared keeps its buffers (sharedBuffers at
    // most, sendsOnlyChanges alike) instead of declining; encoderGrabs counts them.
    bool convertsForEncoder = false;
    std::atomic<int> encoderGrabs{0};
    // A desktop that sends its pictures (watchPictures answers a watch): sendPicture tells of one
    // (the picture as it stands), each grab takes the news. pictureWaits counts the watch's waits,
    // pictureNews those that ended because a picture came.
    bool sendsPictures = false;
    uint64_t sentPictures = 0, seenPictures = 0;
    std::condition_variable pictureSent;
    std::atomic<int> pictureWaits{0}, pictureNews{0};
    void sendPicture()
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            ++sentPictures;
        }
        pictureSent.notify_all();
    }
};

class FakeScreen : public Screen {
public:
    explicit FakeScreen(std::shared_ptr<FakeScreenState> state);

    bool grab(const QRect& rect, uint8_t* dst) override;
    const uint8_t* grabView(const QRect& rect, int* strideBytes) override;
    SharedGrab grabShared(const QRect& rect) override;
    SharedGrab grabForEncoder(const QRect& rect) override;
    bool cursorPosition(int* x, int* y, int* handle) override;
    bool cursorImage(int handle, CursorImage* image) override;
    bool isLocked() override;
    bool screenSaverActive() override;
    bool blockInput(bool block) override;
    QList<Monitor> monitors() override;
    bool setPowerOffActive(bool active) override;
    bool setPowerOffTimeout(int seconds) override;
    bool forceMonitorPower(bool on) override;
    CaptureLoss captureLoss() override;
    std::unique_ptr<platform::windows::ChangeWatch> watchPictures() override;

private:
    // A grab into a kept buffer: 32-bit pixels, or (forEncoder) the encoder's own picture.
    SharedGrab kept(const QRect& rect, bool forEncoder);

    std::shared_ptr<FakeScreenState> m_state;
    std::vector<uint8_t> m_lent;
    std::vector<std::shared_ptr<std::vector<uint8_t>>> m_shared;
    std::shared_ptr<std::vector<uint8_t>> m_lastShared; // sendsOnlyChanges: the last grab's buffer
    std::vector<uint8_t> m_probe;                       // the grab's 32-bit picture
    std::vector<uint8_t> m_lastProbe;                   // sendsOnlyChanges: the last kept grab's, to compare
};

} // namespace platform::screen

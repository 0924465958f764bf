#pragma once

#include "CaptureEngine.h"

#include <ProtocolBase.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class EDSTimestampProvider;
class VideoEncoder;

// Streams the screen to an older receiver over the MBP data channel: frames from a capture
// engine, encoded as JPEG (codec 4) or H.264 (codec 7), each wrapped in a "TOLVIIB" ... "IBTAIL"
// frame message, with at most four frames unacknowledged (the receiver acknowledges serial
// numbers with command 0x10).
// Threads: the caller (serialised by the mirroring client), the capture engine's thread (frame
// callback), the encoding thread, and the network thread (acknowledgements). The state is atomic;
// the queue changes only under the queue mutex; stopping joins the encoding thread before the
// encoder closes.
class DataClient : public ProtocolBase {
public:
    enum State { Stopped = 0, Encoding = 1, Paused = 2, NoConnection = 200 };
    static constexpr int kWindow = 4;
    static constexpr int kWriteLimitMs = 30000;

    using EncoderFactory = std::function<std::unique_ptr<VideoEncoder>(int codecFormat)>;

    // `engine` null: a GrabKitEngine; `encoders` empty: H264VideoEncoder for 7, JpegEncoder for 4.
    explicit DataClient(std::unique_ptr<CaptureEngine> engine = nullptr, EncoderFactory encoders = {});
    ~DataClient() override;

    int OpenConnect(bool noDispatcher) override;
    void CloseConnect() override;
    void OnDisconnected() override;

    int getState();
    int mpSetParameters(int screen, int sourceWidth, int sourceHeight, int deviceWidth, int deviceHeight,
                        uint8_t layout, int codecFormat, float resize, int overscanX, int overscanY, bool rotated);
    void mpResetParameters() { m_parametersSet = false; }
    int mpStartEncoding(bool resetSerials);
    int mpStopEncoding();
    // Pauses or resumes the running stream (the mirroring client's own pause before a restart).
    void mpSetPaused(bool paused);
    // The person's pause: holds until they resume, through every restart of the stream
    // (mpStartEncoding starts paused); a resume asks for the whole current picture as a key frame.
    void mpSetSharingPaused(bool paused);
    bool sharingPaused() const { return m_sharingPaused; }
    void mpSetCaptureMode(int mode);
    void mpSetTimestampProvider(EDSTimestampProvider* provider);
    void mpSendSenderId(const uint8_t key[4]);

    // Frame callback (capture thread).
    int mpOnCapturedFrame(const CaptureFrameInfo* frame);

    // What mpSetParameters worked out (for the mirroring client's log and tests).
    int encodeWidth() const { return m_encodeWidth; }
    int encodeHeight() const { return m_encodeHeight; }
    int xOffset() const { return m_xOffset; }
    int yOffset() const { return m_yOffset; }
    uint32_t sentSerial() const { return m_sentSerial; }
    uint32_t acknowledgedSerial() const { return m_ackedSerial; }
    int codecFormat() const { return m_codecFormat; }
    CaptureEngine* captureEngine() const { return m_engine.get(); }

protected:
    void aiming(int deviceWidth, int deviceHeight, int overscanX, int overscanY, int scale);
    std::recursive_mutex m_callLock;

private:
    struct Frame {
        std::vector<uint8_t> pixels;
        uint32_t timestamp = 0;
        int width = 0;
        int height = 0;
        uint32_t pauses = 0; // m_pauses when it was captured
    };

    int initCodec(int codecFormat);
    void encodingThread();
    // The encoded length (0: nothing sent).
    int encodeAndSend(const Frame& frame);
    int writeMessage();

    std::atomic<uint32_t> m_ackedSerial{0};
    std::atomic<uint32_t> m_sentSerial{0};
    int m_codecFormat = 0;
    std::atomic<int> m_state{NoConnection};
    std::vector<uint8_t> m_output;
    std::string m_message;
    uint8_t m_layout = 0;
    uint8_t m_bitsPerPixel = 32;
    int m_frameBufferWidth = 0, m_xOffset = 0, m_yOffset = 0, m_encodeWidth = 0, m_encodeHeight = 0;
    int m_deviceWidth = 0, m_deviceHeight = 0, m_sourceWidth = 0, m_sourceHeight = 0;
    int m_screen = 0;
    std::atomic<int> m_capturedFrames{0};
    std::atomic<bool> m_sharingPaused{false};
    // Taken by the encoding thread: the next frame starts a new stream (a key frame).
    std::atomic<bool> m_keyFrameWanted{false};
    // Counts pauses: a frame the capture thread took before one is dropped, however late it
    // reaches the queue.
    std::atomic<uint32_t> m_pauses{0};
    std::deque<Frame> m_queue;
    std::thread m_encodingThread;
    std::condition_variable m_queueHasSpace, m_queueHasFrame, m_ackArrived;
    std::mutex m_spaceMutex, m_queueMutex, m_ackMutex;
    std::atomic<bool> m_parametersSet{false};
    std::unique_ptr<VideoEncoder> m_encoder;
    std::unique_ptr<CaptureEngine> m_engine;
    EncoderFactory m_encoders;
};

/*
 * Replaces screen capture and video encoding with objects a test controls and inspects. The client
 * under test installs its callback in the capture fake, the test pushes synthetic pictures through
 * that callback, and the encoder fake turns each picture into a short text made from its rows.
 * What the encoder saw is kept in a record outside it, so a test can still read it once the client
 * has destroyed the encoder. Counters and flags that may be touched from several threads are
 * atomic, and the list of inputs has its own mutex.
 */
#pragma once

#include <CaptureEngine.h>

#include <codecs/H264VideoEncoderLogger.h>
#include <codecs/VideoEncoder.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

// A capture engine the test drives: deliver() calls the data client's callback on the test's
// thread, as the engine's thread would.
class FakeCaptureEngine : public CaptureEngine {
public:
    void setup(int screen, bool rotated) override
    {
        setupScreen = screen;
        setupRotated = rotated;
    }
    void setMode(int mode) override { modes.push_back(mode); }
    void setCallback(CaptureFrameCallback cb, void* ctx, int w, int h) override
    {
        callback = cb;
        context = ctx;
        width = w;
        height = h;
    }
    void start() override { ++starts; }
    void stop() override { ++stops; }
    void refresh() override { ++refreshes; }
    void getWindowSize(int& w, int& h) override
    {
        w = windowWidth;
        h = windowHeight;
    }
    void getBitsPerPixel(int& bits) override { bits = bitsPerPixel; }

    // A frame of the callback's size whose pixel bytes are all `value` (row r of a bottom-up
    // frame starts with value + r when rowMarks is set).
    int deliver(uint8_t value, bool bottomUp = false, int w = -1, int h = -1, bool rowMarks = false)
    {
        // A negative width or height stands for the size given to setCallback. An explicit size
        // lets a test send a picture that differs from what the client asked for.
        const int fw = w < 0 ? width : w;
        const int fh = h < 0 ? height : h;
        std::vector<uint8_t> pixels(size_t(fw) * size_t(fh) * 4, value);
        // Only the first byte of each row is marked, which is the byte FakeEncoder reads back.
        // With value 10 the rows start with 10, 11, 12 and so on, wrapping after 255, so a flipped
        // picture shows as a reversed order.
        if (rowMarks)
            for (int r = 0; r < fh; ++r)
                pixels[size_t(r) * size_t(fw) * 4] = uint8_t(value + r);
        // The pixels live in a local vector, so the frame is valid only until the callback
        // returns. The time stamp grows by one for each picture, starting at 1000.
        CaptureFrameInfo frame{pixels.data(), uint8_t(bottomUp ? 1 : 0), timestamp++, uint32_t(pixels.size()), fw, fh};
        return callback ? callback(&frame, context) : -1;
    }

    CaptureFrameCallback callback = nullptr;
    void* context = nullptr;
    int width = 0, height = 0;
    int windowWidth = 1920, windowHeight = 1080, bitsPerPixel = 32;
    int setupScreen = -1;
    bool setupRotated = false;
    std::vector<int> modes;
    std::atomic<int> starts{0}, stops{0}, refreshes{0};
    uint32_t timestamp = 1000;
};

// An encoder whose output names the picture: "ENC" + the first pixel byte of each row (at most 8).
class FakeEncoder : public VideoEncoder {
public:
    // The test owns the record and the encoder holds only a reference, so the record must outlive
    // each encoder made with it.
    struct Record {
        std::mutex mutex;
        std::vector<std::string> inputs; // first byte of each row
        std::atomic<int> encodes{0};
        std::atomic<bool> encoding{false};
        std::atomic<bool> encodeAfterClose{false};
        std::atomic<int> closes{0};
        std::atomic<int> resets{0};
        std::atomic<bool> open{false};
    };
    explicit FakeEncoder(Record& r) : record(r) {}
    void open(int w, int h) override
    {
        width = w;
        height = h;
        record.open = true;
    }
    bool encode(const uint8_t* picture, uint8_t* output, int capacity, int* length, int w, int h, int* kind) override
    {
        record.encoding = true;
        // The flag is raised for a picture that comes before open() as well as for one after
        // close(), since both find the encoder not open.
        if (!record.open)
            record.encodeAfterClose = true;
        std::string rows;
        for (int r = 0; r < h && r < 8; ++r)
            rows.push_back(char(picture[size_t(r) * size_t(w) * 4]));
        {
            std::lock_guard<std::mutex> lock(record.mutex);
            record.inputs.push_back(rows);
        }
        const std::string out = "ENC" + rows;
        *kind = 1;
        if (int(out.size()) <= capacity) {
            std::memcpy(output, out.data(), out.size());
            *length = int(out.size());
        }
        ++record.encodes;
        record.encoding = false;
        return true;
    }
    void close() override
    {
        // A close() that arrives while another thread is still inside encode() raises the same
        // flag, so one check covers both wrong orders.
        if (record.encoding)
            record.encodeAfterClose = true;
        record.open = false;
        ++record.closes;
    }
    void reset() override { ++record.resets; }
    void setForceIntra(bool) override {}
    // The encoder takes ownership of the logger it is given; deleting it here keeps the tests free
    // of leaks.
    void setLogger(H264VideoEncoderLogger* l) override { delete l; }
    void setStatisticsEnabled(bool) override {}
    void setOpenClEnabled(bool) override {}
    void setBitrate(int) override {}

    Record& record;
    int width = 0, height = 0;
};

#pragma once

#include <pixels/I420Layout.h>

#include <cstdint>
#include <memory>

namespace platform::screen {
enum class CaptureLoss; // screen/screen.h
}

// The older capture engine's interface. Frames come out on the engine's capture thread as a series
// of changed rectangles (image blocks) of one output image.
namespace grabkit {

// Told, on the capture thread, that the configured screen has gone.
class GrabKitListener {
public:
    virtual ~GrabKitListener() = default;
    virtual void onScreenLost(int64_t screenId) = 0;
    // The screen cannot be captured any more (or never could): the share stops, and `why` picks
    // the sentence the person reads. Default: as a screen that has gone.
    virtual void onCaptureLost(int64_t screenId, platform::screen::CaptureLoss why)
    {
        (void)why;
        onScreenLost(screenId);
    }
};

// Stamps each frame at its start; called on the capture thread.
class GrabKitTimestampProvider {
public:
    virtual ~GrabKitTimestampProvider() = default;
    virtual uint32_t getTimestamp() = 0;
};

struct Point {
    int32_t x = 0;
    int32_t y = 0;
};

class CFrameBufferBase {
public:
    // One changed rectangle. Used by field name only; the pixels and the block are valid during the
    // callback only.
    struct IMAGE_BLOCK {
        uint8_t* pBits = nullptr;   // the whole output image (top-down rows of the row stride)
        uint8_t cursorFlag = 0;
        uint32_t elapsedMs = 0;
        uint32_t dataSize = 0;
        uint32_t frameWidth = 0;
        uint32_t frameHeight = 0;
        int32_t rectLeft = -1, rectTop = -1, rectRight = -1, rectBottom = -1; // inclusive, rotated
        uint8_t refreshing = 0;
        uint8_t clearFlag = 0;
        uint8_t hookFrameFlag = 0;
        uint32_t rotation = 0;
        uint16_t blockIndex = 0;
        uint16_t blockCount = 0;
        uint32_t colorFormat = 0;
        uint32_t grabTimeMs = 0;
        uint8_t bottomUp = 0;       // rows bottom-up (last row first); this engine always sends top-down
        int64_t frameStartNs = 0;   // steady clock (ns) when the engine began the look (diagnostics)
        // Set when pBits is a buffer the receiver may keep: its pixels stay as they are while a copy
        // of `keeper` lives (the engine never writes into it again). Null: valid during the call only.
        std::shared_ptr<const void> keeper;
        // Valid: pBits is the encoder's own picture in this layout (see SetEncoderPictures), kept
        // (`keeper` set); the rectangle fields then say only whether anything changed.
        pixels::I420Layout i420;
    };

    virtual ~CFrameBufferBase() = default;

    virtual void SetListener(std::shared_ptr<GrabKitListener> listener) = 0;
    virtual void SetCursorMode(bool on) = 0;
    virtual void SetScreenCapture(int screenId) = 0;
    virtual void SetCaptureWindow(uint64_t window, bool noPrintWindow) = 0;
    virtual void SetRasterOperation(uint32_t rop) = 0;
    virtual void SetRotation(int rotation) = 0;
    virtual void GetWindowSize(int* width, int* height) = 0;
    virtual void GetWindowBitCount(uint16_t* bitCount) = 0;
    virtual void SetMaxFPS(int fps) = 0;
    virtual void SetMaxMouseFPS(int fps) = 0;
    virtual void SetColorFormat(uint32_t format) = 0;
    virtual void SetRectDist(int rows) = 0;
    virtual void SetMaxFrameTime(int ms) = 0;
    // Negative result: a resource could not be built.
    virtual int Open(int (*callback)(IMAGE_BLOCK*, void*, uint32_t), void* userData, int width, int height)
    {
        (void)callback;
        (void)userData;
        (void)width;
        (void)height;
        return 0;
    }
    virtual void GetFrameBufSize(int* width, int* height) = 0;
    virtual int GetFirstFrameTime() = 0;
    virtual bool Start() = 0;
    virtual void RefreshScreen() = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    virtual int GetState() = 0;
    virtual void SetCursorScale(double scale) = 0;
    virtual void SetCursorPosition(const Point* point) = 0;
    virtual void Stop() = 0;
    virtual void Close() = 0;
    virtual void SetBitCount(uint16_t bits) = 0;
    virtual void SetRGB565(bool on) = 0;
    // Whether the receiver takes frames in the encoder's own layout (I420, padded to multiples of
    // 16) where the screen makes them as the desktop sends its pictures (a screen cast), instead of
    // 32-bit pixels: a receiver that only encodes them (the share's stream). Before Start.
    virtual void SetEncoderPictures(bool on) { (void)on; }
};

// A negative result makes the next frame a clear frame.
using ImageBlockCallback = int (*)(CFrameBufferBase::IMAGE_BLOCK* block, void* userData, uint32_t timestamp);

} // namespace grabkit

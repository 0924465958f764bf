#pragma once

#include <cstdint>

// One captured frame as a capture engine hands it to its callback: valid during the call only.
#pragma pack(push, 1)
struct CaptureFrameInfo {
    uint8_t* pixels;    // 4 bytes per pixel
    uint8_t bottomUp;   // non-zero: the first row in memory is the picture's bottom row
    uint32_t timestamp;
    uint32_t byteSize;  // width x height x 4
    int32_t width;
    int32_t height;
};
#pragma pack(pop)

// Called on the capture engine's thread, once per frame.
using CaptureFrameCallback = int (*)(const CaptureFrameInfo* frame, void* context);

// What the data client asks of a screen capture engine. Setup, mode, callback, start and stop come
// from the data client's caller; the callback runs on the engine's own thread.
class CaptureEngine {
public:
    virtual ~CaptureEngine() = default;
    // Prepares capture of a screen; rotated: the screen is turned by 90 or 270 degrees.
    virtual void setup(int screen, bool rotated) = 0;
    // 2 plain copy, 3 copy including layered windows; other values are ignored.
    virtual void setMode(int mode) = 0;
    // Stops a running capture, then stores the callback, its context and the size to capture.
    virtual void setCallback(CaptureFrameCallback callback, void* context, int width, int height) = 0;
    virtual void start() = 0;
    virtual void stop() = 0;
    // The next frame carries the whole picture even when nothing changed (after a pause, whose
    // changes were captured and dropped). Any thread.
    virtual void refresh() = 0;
    virtual void getWindowSize(int& width, int& height) = 0;
    virtual void getBitsPerPixel(int& bits) = 0;
};

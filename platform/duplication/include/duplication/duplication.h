#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Desktop duplication: the picture of one output, handed out only when it changed. X11: XDamage on
// the root window tells of changes, the output's rectangle is grabbed through the screen layer
// (MIT-SHM); any RandR change of the screen, or the output gone from the monitors or moved, ends
// the duplication (access lost). The fake is scripted by tests.
namespace platform::duplication {

struct Output {
    std::string deviceName; // the screen's name, as the display layer's device names
    int32_t left = 0, top = 0, right = 0, bottom = 0; // desktop coordinates; right and bottom lie outside
    int32_t rotation = 0;   // degrees
};

enum class Acquire { Frame, Timeout, AccessLost, Error };

struct FrameInfo {
    bool pointerUpdated = false; // the frame tells about the pointer
    bool pointerVisible = false; // the pointer is on this output
};

// One duplication; used by one thread at a time.
class Duplication {
public:
    virtual ~Duplication() = default;
    // The outputs in the display layer's order.
    virtual std::vector<Output> outputs() = 0;
    // Starts duplicating the output of that name (an empty name: the first output).
    virtual bool duplicate(const std::string& deviceName, Output& output) = 0;
    // Waits up to timeoutMs for the output to change; on Frame the picture is in data() until the
    // next call. After AccessLost every call answers AccessLost.
    virtual Acquire acquireNextFrame(int timeoutMs, FrameInfo& info) = 0;
    virtual void releaseFrame() = 0;
    // The acquired picture: 32-bit B, G, R, x rows of stride() bytes.
    virtual const uint8_t* data() const = 0;
    virtual int32_t width() const = 0;
    virtual int32_t height() const = 0;
    virtual int32_t stride() const = 0;
};

// Over $DISPLAY; a duplication that finds no output when no display opens. On a Wayland session
// (as make_screen chooses) the desktop's screen cast.
std::unique_ptr<Duplication> make_duplication();

} // namespace platform::duplication

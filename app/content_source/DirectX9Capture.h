#pragma once

#include "content_source/Frame.h"

#include <QRect>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform::screen {
class Screen;
}

namespace content_source {

// One picture of one screen on request, fitted (aspect kept, black bars) into a frame of the set
// size. X11: the screen layer's grab (MIT-SHM) of the monitor whose name is the screen's device
// name, else of the primary monitor. No thread, no state machine; used by the thread that made it.
class DirectX9Capture {
public:
    using ScreenFactory = std::function<std::unique_ptr<platform::screen::Screen>()>;

    // `makeScreen` empty: the X11 screen.
    explicit DirectX9Capture(int64_t sourceId, ScreenFactory makeScreen = {});
    virtual ~DirectX9Capture();

    // A frame of colour format 2 over a pixel buffer kept for the next call; empty on any failure.
    // A buffer that an earlier frame still holds is left to it and a new one is made.
    std::shared_ptr<Frame> getFrame();
    void update(int32_t width, int32_t height);

private:
    void initializeD3D(const ScreenFactory& makeScreen);

    std::unique_ptr<platform::screen::Screen> m_screen;
    int64_t m_sourceId;
    QRect m_monitor;   // what a grab takes
    bool m_ready = false;
    int32_t m_width = 0;
    int32_t m_height = 0;
    std::vector<uint8_t> m_surface;
    std::shared_ptr<std::vector<uint8_t>> m_buffer;
};

} // namespace content_source

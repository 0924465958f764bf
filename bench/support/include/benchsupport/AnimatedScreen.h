#pragma once

// The screen of the capture benches: a private Xvfb 1920x1080 whose whole screen the animator child
// repaints `hz` times a second; the animator and the server end with the object.
#include "benchsupport/ProcessCpu.h"
#include "benchsupport/ScreenAnimator.h"

#include "testsupport/Xvfb.h"

#include <X11/Xlib.h>
#undef Success

#include <optional>
#include <string>

namespace benchsupport {

class AnimatedScreen {
public:
    static constexpr int kWidth = 1920, kHeight = 1080;

    explicit AnimatedScreen(int hz) : m_xvfb("1920x1080x24")
    {
        if (!m_xvfb.isRunning())
            return;
        m_keep = XOpenDisplay(m_xvfb.display().c_str()); // Xvfb resets when its last client leaves
        m_animator.emplace(m_xvfb.display(), kWidth, kHeight, hz);
    }
    ~AnimatedScreen()
    {
        stopAnimator();
        if (m_keep)
            XCloseDisplay(m_keep);
    }
    AnimatedScreen(const AnimatedScreen&) = delete;
    AnimatedScreen& operator=(const AnimatedScreen&) = delete;

    bool isRunning() const { return m_xvfb.isRunning(); }
    std::string display() const { return m_xvfb.display(); }
    unsigned long drawable() const { return 0; } // the root window
    // CPU seconds the X server has spent (its part of a grab: the copy into shared memory).
    double desktopCpu() const { return processTreeCpu(m_xvfb.pid()); }
    void exportDisplay() { m_xvfb.exportDisplay(); }
    // From here on the screen stands still.
    void stopAnimator()
    {
        if (m_animator)
            m_animator->stop();
    }

private:
    testsupport::Xvfb m_xvfb;
    Display* m_keep = nullptr;
    std::optional<Animator> m_animator;
};

} // namespace benchsupport

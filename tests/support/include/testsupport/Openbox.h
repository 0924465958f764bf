#pragma once

#include <memory>
#include <string>

class QProcess;
typedef struct _XDisplay Display;

namespace testsupport {

// openbox managing the X display `dpy` is connected to (a reparenting window manager: it frames
// each window with decorations and tells their size in _NET_FRAME_EXTENTS). Ready once it manages
// a probe window; ends with the object.
class Openbox {
public:
    explicit Openbox(Display* dpy);
    ~Openbox();
    Openbox(const Openbox&) = delete;
    Openbox& operator=(const Openbox&) = delete;

    // Empty when openbox manages the display, else why not.
    const std::string& error() const { return m_error; }

private:
    std::unique_ptr<QProcess> m_process;
    std::string m_error;
};

} // namespace testsupport

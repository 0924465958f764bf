#include "PortalDuplication.h"

#include <pixels/ColorConvert.h>
#include <screencast/ScreenCast.h>

#include <algorithm>
#include <chrono>

namespace platform::duplication {

using screencast::ScreenCast;
using screencast::StreamFrame;

std::vector<Output> PortalDuplication::outputs()
{
    // One output: what the desktop shares (its size is known once the cast runs).
    Output output;
    output.deviceName = "screencast";
    if (m_cast) {
        const StreamFrame frame = m_cast->picture(0);
        output.right = frame.width;
        output.bottom = frame.height;
    }
    return {output};
}

bool PortalDuplication::duplicate(const std::string& deviceName, Output& output)
{
    if (!deviceName.empty() && deviceName != "screencast")
        return false;
    m_cast = ScreenCast::acquire();
    if (m_cast->loss() != ScreenCast::Loss::NotLost)
        return false;
    m_delivered = 0;
    m_frame = m_cast->picture(kFirstPictureMs);
    if (m_frame.forEncoder()) {
        m_bgrx.resize(size_t(m_frame.i420.width) * m_frame.i420.height * 4);
        pixels::i420ToBgrx(m_frame.data(), m_frame.i420, 0, 0, m_frame.i420.width, m_frame.i420.height, m_bgrx.data(),
                           m_frame.i420.width * 4);
    }
    output = Output{"screencast", 0, 0, width(), height(), 0};
    return true;
}

Acquire PortalDuplication::acquireNextFrame(int timeoutMs, FrameInfo& info)
{
    if (!m_cast)
        return Acquire::Error;
    if (m_cast->loss() != ScreenCast::Loss::NotLost || m_cast->superseded())
        return Acquire::AccessLost;
    // The first picture (also one kept from an earlier cast of a still screen), then each newer one.
    StreamFrame frame = m_cast->picture(m_delivered == 0 ? timeoutMs : 0);
    if (frame.sequence == m_delivered || !frame.data()) {
        // Each picture in turn (see PortalScreen), one more waiting at most.
        if (!m_cast->stream()->next(m_delivered, timeoutMs, &frame, 1))
            return m_cast->loss() != ScreenCast::Loss::NotLost ? Acquire::AccessLost : Acquire::Timeout;
    }
    if (m_frame.data() && (frame.width != m_frame.width || frame.height != m_frame.height))
        return Acquire::AccessLost; // the shared window or screen changed size: duplicate anew
    m_frame = frame;
    m_delivered = frame.sequence;
    if (frame.forEncoder()) {
        m_bgrx.resize(size_t(frame.i420.width) * frame.i420.height * 4);
        pixels::i420ToBgrx(frame.data(), frame.i420, 0, 0, frame.i420.width, frame.i420.height, m_bgrx.data(),
                           frame.i420.width * 4);
    }
    info.pointerUpdated = false; // drawn into the pictures by the desktop
    info.pointerVisible = false;
    return Acquire::Frame;
}

} // namespace platform::duplication

#include "content_source/audio/VolumeCallbackHandler.h"

namespace coreaudiocapture {

VolumeCallbackHandler::VolumeCallbackHandler(std::function<void(AudioDeviceEvent)> callback)
    : m_callback(std::move(callback))
{
}

void VolumeCallbackHandler::onNotify(bool muted)
{
    if (!m_callback)
        return;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (muted == m_lastMuted)
            return;
        m_lastMuted = muted;
    }
    m_callback(AudioDeviceEvent{muted ? 7 : 8, 0, QString()});
}

} // namespace coreaudiocapture

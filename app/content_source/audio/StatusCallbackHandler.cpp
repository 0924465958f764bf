#include "content_source/audio/StatusCallbackHandler.h"

namespace coreaudiocapture {

StatusCallbackHandler::StatusCallbackHandler(std::function<void(AudioDeviceEvent)> callback, QString lastInputName,
                                             QString lastOutputName)
    : m_callback(std::move(callback)), m_lastInputName(std::move(lastInputName)), m_lastOutputName(std::move(lastOutputName))
{
}

void StatusCallbackHandler::send(int type, const audio::Endpoint& endpoint)
{
    const int deviceType = endpoint.flow == audio::Capture || endpoint.flow == audio::Render ? endpoint.flow : 0;
    m_callback(AudioDeviceEvent{type, deviceType, endpoint.name});
}

void StatusCallbackHandler::onDeviceAdded(const audio::Endpoint& endpoint)
{
    if (m_callback)
        send(0, endpoint);
}

void StatusCallbackHandler::onDeviceRemoved(const audio::Endpoint& endpoint)
{
    if (m_callback)
        send(1, endpoint);
}

void StatusCallbackHandler::onDeviceStateChanged(const audio::Endpoint& endpoint, int state)
{
    if (!m_callback)
        return;
    switch (state) {
    case 1: send(2, endpoint); break;
    case 2: send(3, endpoint); break;
    case 4: send(4, endpoint); break;
    case 8: send(5, endpoint); break;
    default: break;
    }
}

void StatusCallbackHandler::onDefaultDeviceChanged(int flow, const audio::Endpoint& endpoint)
{
    if (!m_callback)
        return;
    const bool render = flow != audio::Capture;
    const bool capture = flow != audio::Render;
    bool outputChanged = false, inputChanged = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (render && endpoint.name != m_lastOutputName) {
            m_lastOutputName = endpoint.name;
            outputChanged = true;
        }
        if (capture && endpoint.name != m_lastInputName) {
            m_lastInputName = endpoint.name;
            inputChanged = true;
        }
    }
    if (outputChanged)
        m_callback(AudioDeviceEvent{6, 2, endpoint.name});
    if (inputChanged)
        m_callback(AudioDeviceEvent{6, 1, endpoint.name});
}

} // namespace coreaudiocapture

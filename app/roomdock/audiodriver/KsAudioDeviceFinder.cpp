#include "roomdock/audiodriver/KsAudioDeviceFinder.h"

#include <virtualaudio/virtualaudio.h>

#include <iostream>

using namespace virtualaudio;

KsAudioDeviceFinder::KsAudioDeviceFinder(std::shared_ptr<AudioSystem> system) : m_system(std::move(system)) {}

KsAudioDeviceFinder::~KsAudioDeviceFinder()
{
    m_topologyControl.reset();
    m_waveControl.reset();
}

void KsAudioDeviceFinder::logError(const std::string& what)
{
    std::cerr << "Error in KsAudioDeviceFinder " << what << std::endl;
}

bool KsAudioDeviceFinder::find(const std::string& deviceName)
{
    std::vector<Endpoint> endpoints;
    if (!m_system || !m_system->renderEndpoints(endpoints)) {
        logError("The device enumerator could not list the render endpoints.");
        return false;
    }
    for (const Endpoint& endpoint : endpoints) {
        if (endpoint.friendlyName.find(deviceName) == std::string::npos)
            continue;
        Topology endpointTopology;
        if (!m_system->topology(endpoint.id, endpointTopology))
            continue; // an endpoint whose queries fail is skipped
        if (endpointTopology.connectors.empty() || endpointTopology.connectors[0].connectedDevice.empty())
            return false;
        const std::string filterId = endpointTopology.connectors[0].connectedDevice;
        Topology filter;
        if (!m_system->topology(filterId, filter)) {
            logError("The topology filter has no topology.");
            return false;
        }
        for (const Part& part : filter.parts) {
            if (m_topologyControl)
                break;
            if (part.subtype != PartType::Volume)
                continue;
            m_volumeNode = part.localId & 0xFFFF;
            for (size_t next : part.outgoing) {
                if (next >= filter.parts.size() || filter.parts[next].subtype != PartType::Mute)
                    continue;
                m_muteNode = filter.parts[next].localId & 0xFFFF;
                m_topologyControl = m_system->activateControl(filterId);
                if (!m_topologyControl) {
                    logError("The topology filter's control cannot be activated.");
                    return false;
                }
                break;
            }
        }
        for (const Connector& connector : filter.connectors) {
            if (connector.type != 4 || connector.dataFlow != 1)
                continue;
            Topology wave;
            if (!m_system->topology(connector.connectedDevice, wave)) {
                logError("The wave filter has no topology.");
                return false;
            }
            for (const Part& part : wave.parts)
                if (part.subtype == PartType::Dac)
                    m_dacNode = part.localId & 0xFFFF;
            m_waveControl = m_system->activateControl(connector.connectedDevice);
            if (!m_waveControl)
                logError("The wave filter's control cannot be activated.");
            return m_waveControl != nullptr;
        }
    }
    return false;
}

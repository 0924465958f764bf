#include "hostflow/HostFlowDelegateImpl.h"

#include "settings/FeatureSettings.h"

namespace client {

void HostFlowHandler::HostFlowDelegateImpl::detach()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_handler = nullptr;
}

bool HostFlowHandler::HostFlowDelegateImpl::isHostFlowUser()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_handler && m_handler->_isHostFlowUser;
}

bool HostFlowHandler::HostFlowDelegateImpl::isHostFlowIntegrationEnabled()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_handler && m_handler->_isHostFlowIntegrationEnabled;
}

bool HostFlowHandler::HostFlowDelegateImpl::isFeature0Enabled()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    FeatureSettings* settings = m_handler ? m_handler->_featureSettings.load() : nullptr;
    return settings && settings->isFeature0Enabled();
}

bool HostFlowHandler::HostFlowDelegateImpl::isUltrawideAdvancedLayoutSupported()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_handler && m_handler->isUltrawideAdvancedLayoutSupported();
}

bool HostFlowHandler::HostFlowDelegateImpl::isFeature4Enabled()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    FeatureSettings* settings = m_handler ? m_handler->_featureSettings.load() : nullptr;
    return settings && settings->isFeature4Enabled();
}

} // namespace client

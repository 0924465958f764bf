#pragma once

#include "hostflow/HostFlowHandler.h"

#include <meetingia/HostFlowDelegate.h>

namespace client {

// The handler's flags and the feature settings' answers, for the detectors on the dispatch
// thread; every answer is false once the handler has gone.
class HostFlowHandler::HostFlowDelegateImpl : public meetingia::HostFlowDelegate {
public:
    explicit HostFlowDelegateImpl(HostFlowHandler* handler) : m_handler(handler) {}
    void detach();

    bool isHostFlowUser() override;
    bool isHostFlowIntegrationEnabled() override;
    bool isFeature0Enabled() override;
    bool isUltrawideAdvancedLayoutSupported() override;
    bool isFeature4Enabled() override;

private:
    std::mutex m_mutex;
    HostFlowHandler* m_handler;
};

} // namespace client

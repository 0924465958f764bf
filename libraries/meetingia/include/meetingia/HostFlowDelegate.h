#pragma once

namespace meetingia {

// The host-flow state that detectors ask, on the monitor's dispatch thread: answers must be safe
// to read there.
class HostFlowDelegate {
public:
    virtual ~HostFlowDelegate() = default;
    virtual bool isHostFlowUser() = 0;
    virtual bool isHostFlowIntegrationEnabled() = 0;
    virtual bool isFeature0Enabled() = 0;
    virtual bool isUltrawideAdvancedLayoutSupported() = 0;
    virtual bool isFeature4Enabled() = 0;
};

} // namespace meetingia

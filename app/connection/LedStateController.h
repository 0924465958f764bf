#pragma once

#include <memory>

namespace donglecontroller {

// The Button's LED, driven from the connection's on-display state. Requests are fire-and-forget.
class LedStateController {
public:
    virtual ~LedStateController() = default;
    // The state of a Button that is not sharing: connected or not.
    virtual void setLedStateDefault() = 0;
    virtual void setLedStateReadyToShare() = 0;
    virtual void setLedStateSharing() = 0;
    virtual void setLedStateAuthenticationFailed() = 0;
    virtual void setLedStateClientUnreachable() = 0;
    virtual void setLedStateClientExited() = 0;
    virtual int getLedState() = 0;
};

} // namespace donglecontroller

#pragma once

#include "connection/LedStateController.h"

#include <bg4ctl/ButtonGen4DeviceSync.h>

#include <memory>

namespace donglecontroller {

// The Ruz4 Uzeriv's LED, set through the client state it shows. Without a Button nothing is sent.
class DongleLedStateController : public LedStateController {
public:
    explicit DongleLedStateController(std::weak_ptr<bg4ctl::ButtonGen4DeviceSync> deviceSync);

    void setLedStateDefault() override; // nothing is sent
    void setLedStateReadyToShare() override;
    void setLedStateSharing() override;
    void setLedStateAuthenticationFailed() override;
    void setLedStateClientUnreachable() override;
    void setLedStateClientExited() override;
    // The Button's LED state 0..8 as 1..9; 0 without a Button, on failure or for any other state.
    int getLedState() override;

private:
    void setClientState(bg4ctl_setClientState_t state, const char* name);

    std::weak_ptr<bg4ctl::ButtonGen4DeviceSync> deviceSync_;
};

} // namespace donglecontroller

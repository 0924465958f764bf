#pragma once

#include "connection/LedStateController.h"

#include <memory>

class EDSUSBDongleConnection;

namespace edsusbcomm {

// The LED of a Gen2/Gen3 Button, set through LED commands of its control connection. Harmless once
// the connection is gone: nothing is sent then.
class LedStateControllerGen3 : public donglecontroller::LedStateController {
public:
    explicit LedStateControllerGen3(const std::shared_ptr<EDSUSBDongleConnection>& connection);

    void setLedStateDefault() override;
    void setLedStateReadyToShare() override;
    void setLedStateSharing() override;
    void setLedStateAuthenticationFailed() override;
    void setLedStateClientUnreachable() override;
    void setLedStateClientExited() override;
    // The Button's LED state is not read back.
    int getLedState() override { return 0; }

private:
    void sendPair(uint8_t a1, uint8_t b1, uint8_t c1, uint8_t a2, uint8_t b2, uint8_t c2);

    std::weak_ptr<EDSUSBDongleConnection> mvConnection;
};

} // namespace edsusbcomm

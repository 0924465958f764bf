#include "button/LedStateControllerGen3.h"

#include "button/EDSUSBDongleConnection.h"

namespace edsusbcomm {

LedStateControllerGen3::LedStateControllerGen3(const std::shared_ptr<EDSUSBDongleConnection>& connection)
    : mvConnection(connection)
{
}

void LedStateControllerGen3::sendPair(uint8_t a1, uint8_t b1, uint8_t c1, uint8_t a2, uint8_t b2, uint8_t c2)
{
    if (auto connection = mvConnection.lock()) {
        connection->mpSendSetLedCmd(a1, b1, c1);
        connection->mpSendSetLedCmd(a2, b2, c2);
    }
}

void LedStateControllerGen3::setLedStateDefault() { sendPair(1, 0, 0, 0, 1, 1); }
void LedStateControllerGen3::setLedStateReadyToShare() { sendPair(1, 0, 0, 0, 1, 0); }
void LedStateControllerGen3::setLedStateSharing() { sendPair(0, 0, 0, 1, 1, 0); }
void LedStateControllerGen3::setLedStateAuthenticationFailed() { sendPair(0, 0, 0, 1, 1, 1); }
void LedStateControllerGen3::setLedStateClientUnreachable() { sendPair(1, 0, 0, 0, 1, 1); }

void LedStateControllerGen3::setLedStateClientExited()
{
    if (auto connection = mvConnection.lock())
        connection->mpSendClientExitedCmd();
}

} // namespace edsusbcomm

#include "button/gen4/DongleLedStateController.h"

#include <bg4ctl/EnumNames.h>
#include <lol/lol.h>

#include <map>

namespace donglecontroller {
namespace {
// The Button's LED state → the client's LED state number (no entry for 9).
const std::map<uint32_t, int>& ledStates()
{
    static const std::map<uint32_t, int> table = {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5},
                                                  {5, 6}, {6, 7}, {7, 8}, {8, 9}, {10, 0}};
    return table;
}
} // namespace

DongleLedStateController::DongleLedStateController(std::weak_ptr<bg4ctl::ButtonGen4DeviceSync> deviceSync)
    : deviceSync_(std::move(deviceSync))
{
}

void DongleLedStateController::setClientState(bg4ctl_setClientState_t state, const char* name)
{
    auto sync = deviceSync_.lock();
    if (!sync)
        return;
    const bg4ctl::statusCode status = sync->setClientState(state);
    if (status != bg4ctl::Ok)
        LOL_ERROR << "[" << name << "] failed with status: " << bg4ctl::toString(status);
}

void DongleLedStateController::setLedStateDefault() {}
void DongleLedStateController::setLedStateReadyToShare() { setClientState(0, "setLedStateReadyToShare"); }
void DongleLedStateController::setLedStateSharing() { setClientState(1, "setLedStateSharing"); }
void DongleLedStateController::setLedStateAuthenticationFailed() { setClientState(6, "setLedStateAuthenticationFailed"); }
void DongleLedStateController::setLedStateClientExited() { setClientState(7, "setLedStateClientExited"); }
void DongleLedStateController::setLedStateClientUnreachable() { setClientState(8, "setLedStateClientUnreachable"); }

int DongleLedStateController::getLedState()
{
    auto sync = deviceSync_.lock();
    if (!sync)
        return 0;
    bg4ctl_ledState state = bg4ctl_led_invalid;
    const bg4ctl::statusCode status = sync->getLedState(state);
    if (status != bg4ctl::Ok) {
        LOL_ERROR << "[DongleLedStateController::getLedState] failed with status: " << bg4ctl::toString(status);
        return 0;
    }
    // The table is shared by every thread and never changed: a state without an entry gives 0.
    const auto it = ledStates().find(uint32_t(state));
    return it == ledStates().end() ? 0 : it->second;
}

} // namespace donglecontroller

#pragma once

#include "button/gen4/Buttons.h"
#include "connection/DongleInfo.h"
#include "connection/PeripheralStateController.h"

#include <memory>
#include <mutex>

namespace donglecontroller {

// The three listeners of one Ruz4 Uzeriv, shared by the event observer and the information and
// peripheral services (Gen4 and null alike), so a registration outlives the service it was made
// on. Registrations come from the manager's thread, reads from the Button's receive thread: each
// read copies the reference under the mutex and the caller calls the listener outside it.
class ButtonsEventsListeners {
public:
    void setButtonsListener(std::weak_ptr<Buttons::Listener> listener);
    void setDongleInfoListener(std::weak_ptr<DongleInfo::Listener> listener);
    void setPeripheralStateListener(std::weak_ptr<PeripheralStateController::Listener> listener);

    // The listener while it exists, else null.
    std::shared_ptr<Buttons::Listener> buttonsListener();
    std::shared_ptr<DongleInfo::Listener> dongleInfoListener();
    std::shared_ptr<PeripheralStateController::Listener> peripheralStateListener();

private:
    std::mutex mutex_;
    std::weak_ptr<Buttons::Listener> buttons_;
    std::weak_ptr<DongleInfo::Listener> dongleInfo_;
    std::weak_ptr<PeripheralStateController::Listener> peripheralState_;
};

} // namespace donglecontroller

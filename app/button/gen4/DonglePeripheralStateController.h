#pragma once

#include "button/gen4/ButtonsEventsListeners.h"
#include "connection/PeripheralStateController.h"

#include <bg4ctl/ButtonGen4DeviceSync.h>

#include <memory>

namespace donglecontroller {

// Room-dock peripherals behind a Ruz4 Uzeriv.
class DonglePeripheralStateController : public PeripheralStateController {
public:
    DonglePeripheralStateController(std::weak_ptr<bg4ctl::ButtonGen4DeviceSync> deviceSync,
                                    std::shared_ptr<ButtonsEventsListeners> listeners);

    void setListener(std::weak_ptr<Listener> listener) override;
    // Asks for the camera, then for the speakerphone, always both; true when at least one was
    // granted.
    bool requestOwnership() override;

private:
    bool request(uint16_t key, const char* name);

    std::weak_ptr<bg4ctl::ButtonGen4DeviceSync> deviceSync_;
    std::shared_ptr<ButtonsEventsListeners> listeners_;
};

} // namespace donglecontroller

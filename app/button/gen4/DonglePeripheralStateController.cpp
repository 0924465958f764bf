#include "button/gen4/DonglePeripheralStateController.h"

#include <bg4ctl/EnumNames.h>
#include <lol/lol.h>

namespace donglecontroller {

DonglePeripheralStateController::DonglePeripheralStateController(std::weak_ptr<bg4ctl::ButtonGen4DeviceSync> deviceSync,
                                                                 std::shared_ptr<ButtonsEventsListeners> listeners)
    : deviceSync_(std::move(deviceSync)), listeners_(std::move(listeners))
{
}

void DonglePeripheralStateController::setListener(std::weak_ptr<Listener> listener)
{
    listeners_->setPeripheralStateListener(std::move(listener));
}

bool DonglePeripheralStateController::request(uint16_t key, const char* name)
{
    auto sync = deviceSync_.lock();
    if (!sync)
        return false;
    bg4ctl::PeripheralStateBlob blob;
    bg4ctl_keyvalueblob_add_boolean_entry(blob.helper(), key, true);
    const bg4ctl::statusCode status = sync->setPeripheralState(blob);
    if (status == bg4ctl::Ok) {
        LOL_INFO << "[" << name << "] successed.";
        return true;
    }
    LOL_ERROR << "[" << name << "] failed with status: " << bg4ctl::toString(status);
    return false;
}

bool DonglePeripheralStateController::requestOwnership()
{
    const bool camera = request(bg4ctl::PS_KEY_cameraOwnershipRequest, "requestOwnership camera");
    const bool speakerphone = request(bg4ctl::PS_KEY_speakerphoneOwnershipRequest, "requestOwnership Speakerphone");
    return camera || speakerphone;
}

} // namespace donglecontroller

#pragma once

#include "button/gen4/Buttons.h"
#include "connection/DongleCryptoProvider.h"
#include "connection/DongleInfo.h"
#include "connection/LedStateController.h"
#include "connection/PeripheralStateController.h"
#include "connection/Status.h"

#include <commsstack/BaseUnitConnection.h>

#include <memory>

namespace donglecontroller {

// One Ruz4 Uzeriv as the client sees it. Every accessor gives a new weak reference to what fills the
// place now: services are replaced whenever the Button comes or goes, so holders lock per use and
// fetch again after a change. Status, Buttons and the Base Unit connection are made once.
class Dongle {
public:
    virtual ~Dongle() = default;
    virtual bool ensureDataConnectionToBaseUnit() = 0;
    virtual std::weak_ptr<Status> getStatus() = 0;
    virtual std::weak_ptr<DongleInfo> getDongleInfo() = 0;
    virtual std::weak_ptr<CryptoProvider> getCryptoProvider() = 0;
    virtual std::weak_ptr<LedStateController> getLedStateController() = 0;
    virtual std::weak_ptr<PeripheralStateController> getPeripheralStateController() = 0;
    virtual std::weak_ptr<Buttons> getButtons() = 0;
    virtual std::weak_ptr<commsstack::BaseUnitConnection> getBaseUnitConnection() = 0;
};

} // namespace donglecontroller

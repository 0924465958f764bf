#pragma once

#include "button/gen4/ButtonsEventsListeners.h"
#include "connection/DongleCryptoProvider.h"
#include "connection/DongleInfo.h"
#include "connection/LedStateController.h"
#include "connection/PeripheralStateController.h"

#include <memory>

namespace donglecontroller {

// The services while no Ruz4 Uzeriv is there: requests are taken and never answered.
class NullCryptoProvider : public CryptoProvider {
public:
    void getCertificate(CertificateCompletion) override {}
    void getSessionVerificationKey(const uint8_t*, uint32_t, ResultCompletion) override {}
    void signEcdsaData(const uint8_t*, uint32_t, ResultCompletion) override {}
    bool isAvailable() override { return false; }
    void signHmacData(const uint8_t*, uint32_t, ResultCompletion) override {}
    void getPinnedCertificate(CertificateCompletion) override {}
    bool isButtonBacked() override { return false; }
};

// Neutral answers; a listener set here stays in the shared record for the Button attached later.
class NullDongleInformation : public DongleInfo {
public:
    explicit NullDongleInformation(std::shared_ptr<ButtonsEventsListeners> listeners) : listeners_(std::move(listeners)) {}
    void setListener(std::weak_ptr<Listener> listener) override { listeners_->setDongleInfoListener(std::move(listener)); }
    int getPairingState() override { return 0; }
    std::string getMacAddress() override { return {}; }
    std::string getVersionNumber() override { return {}; }
    std::string getSerialNumber() override { return {}; }
    std::string getConnectionInfoEntry4() override { return {}; }
    std::string getMeetingRoomName() override { return {}; }
    void refresh() override {}
    void logManufacturingInfo() override {}
    void logConnectionInfo() override {}

private:
    std::shared_ptr<ButtonsEventsListeners> listeners_;
};

class NullLedStateController : public LedStateController {
public:
    void setLedStateDefault() override {}
    void setLedStateReadyToShare() override {}
    void setLedStateSharing() override {}
    void setLedStateAuthenticationFailed() override {}
    void setLedStateClientUnreachable() override {}
    void setLedStateClientExited() override {}
    int getLedState() override { return 0; }
};

class NullPeripheralStateController : public PeripheralStateController {
public:
    explicit NullPeripheralStateController(std::shared_ptr<ButtonsEventsListeners> listeners)
        : listeners_(std::move(listeners))
    {
    }
    void setListener(std::weak_ptr<Listener> listener) override
    {
        listeners_->setPeripheralStateListener(std::move(listener));
    }
    bool requestOwnership() override { return false; }

private:
    std::shared_ptr<ButtonsEventsListeners> listeners_;
};

} // namespace donglecontroller

#pragma once

#include "button/gen4/ButtonObserver.h"
#include "button/gen4/ButtonsEventsListeners.h"
#include "button/gen4/Dongle.h"
#include "button/gen4/DongleBaseUnitConnection.h"

#include <bg4ctl/ButtonGen4DeviceSync.h>
#include <buttongen4stack/Connection.h>
#include <commsstack/Scheduler.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace donglecontroller {

// Owns one Ruz4 Uzeriv: its control connection (HID, SimpleUSB, TLS), the device sync over it, the
// Gen4 services (or the null ones without a Button), the event observer and the data connection to
// the Base Unit. A lost control connection posts one job to the scheduler, which tears the control
// instance down and builds it once more; when that fails the status listener hears
// onDongleDisconnected.
//
// Threads: made, started and rebuilt on the scheduler's thread, whose callers also use the
// accessors; the stack's receive thread only posts. The device sync sends from its own threads
// through a send function that takes the current control connection atomically.
class DongleManager : public Dongle, public std::enable_shared_from_this<DongleManager> {
public:
    using CaCertificateProvider = std::function<std::string()>;

    DongleManager(std::shared_ptr<commsstack::Scheduler> scheduler, CaCertificateProvider caCertificateProvider);
    ~DongleManager() override;

    // Builds the status object and the control instance; with a Button connected, refreshes the
    // information and builds the data connection. The manager must be shared-owned
    // (std::bad_weak_ptr otherwise).
    void start();

    bool ensureDataConnectionToBaseUnit() override;
    std::weak_ptr<Status> getStatus() override;
    std::weak_ptr<DongleInfo> getDongleInfo() override;
    std::weak_ptr<CryptoProvider> getCryptoProvider() override;
    std::weak_ptr<LedStateController> getLedStateController() override;
    std::weak_ptr<PeripheralStateController> getPeripheralStateController() override;
    std::weak_ptr<Buttons> getButtons() override;
    std::weak_ptr<commsstack::BaseUnitConnection> getBaseUnitConnection() override;

    bool createDataConnectionToBaseUnit();
    bool isButtonConnected();
    void setStatusListener(std::weak_ptr<Status::Listener> listener);

private:
    void createButtonControlInstance();
    void destroyButtonControlInstance();
    void onControlConnectionToButtonLost();
    void installNullServices();
    void createGen4Services();

    std::shared_ptr<commsstack::Scheduler> scheduler_;
    CaCertificateProvider caCertificateProvider_;
    std::mutex statusListenerMutex_;
    std::weak_ptr<Status::Listener> statusListener_;
    std::shared_ptr<ButtonsEventsListeners> listeners_;
    std::shared_ptr<ButtonObserver> observer_;
    std::shared_ptr<bg4ctl::ButtonGen4DeviceSync> deviceSync_;
    // Read by the send function on the device sync's threads: swapped and read atomically.
    std::shared_ptr<buttongen4stack::Connection> controlConnection_;
    // Set before this manager tears the current control connection down itself, so the stop that
    // the teardown reports is not taken for a loss.
    std::shared_ptr<std::atomic<bool>> retiring_;

    // The service places; replaced on the scheduler's thread, fetched from any.
    std::mutex placesMutex_;
    std::shared_ptr<CryptoProvider> cryptoProvider_;
    std::shared_ptr<LedStateController> ledStateController_;
    std::shared_ptr<DongleInfo> dongleInfo_;
    std::shared_ptr<DongleBaseUnitConnection> baseUnitConnection_;
    std::shared_ptr<PeripheralStateController> peripheralStateController_;
    std::shared_ptr<Status> status_;
};

// Makes the manager, starts it and returns it. The scheduler runs the rebuild jobs; the provider
// gives the CA certificate text of the control connection's TLS (empty when it cannot be read).
std::shared_ptr<DongleManager> createDongleManager(std::shared_ptr<commsstack::Scheduler> scheduler,
                                                   std::function<std::string()> caCertificateProvider);

} // namespace donglecontroller

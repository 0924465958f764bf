#include "button/gen4/DongleManager.h"

#include "button/gen4/ButtonGen4StackListenerAdapter.h"
#include "button/gen4/ControlConnectionFactory.h"
#include "button/gen4/DongleCryptoProvider.h"
#include "button/gen4/DongleInformation.h"
#include "button/gen4/DongleLedStateController.h"
#include "button/gen4/DonglePeripheralStateController.h"
#include "button/gen4/DongleStatus.h"
#include "button/gen4/NullServices.h"

#include <lol/lol.h>

namespace donglecontroller {

std::shared_ptr<DongleManager> createDongleManager(std::shared_ptr<commsstack::Scheduler> scheduler,
                                                   std::function<std::string()> caCertificateProvider)
{
    auto manager = std::make_shared<DongleManager>(std::move(scheduler), std::move(caCertificateProvider));
    manager->start();
    return manager;
}

DongleManager::DongleManager(std::shared_ptr<commsstack::Scheduler> scheduler,
                             CaCertificateProvider caCertificateProvider)
    : scheduler_(std::move(scheduler))
    , caCertificateProvider_(std::move(caCertificateProvider))
    , listeners_(std::make_shared<ButtonsEventsListeners>())
    , observer_(std::make_shared<ButtonObserver>(listeners_))
    , cryptoProvider_(std::make_shared<NullCryptoProvider>())
    , ledStateController_(std::make_shared<NullLedStateController>())
    , dongleInfo_(std::make_shared<NullDongleInformation>(listeners_))
    , baseUnitConnection_(std::make_shared<DongleBaseUnitConnection>())
    , peripheralStateController_(std::make_shared<NullPeripheralStateController>(listeners_))
{
}

DongleManager::~DongleManager()
{
    destroyButtonControlInstance();
    // A half-built instance keeps its unstarted connection until here.
    auto connection = std::atomic_exchange(&controlConnection_, std::shared_ptr<buttongen4stack::Connection>());
}

void DongleManager::start()
{
    auto self = shared_from_this();
    {
        std::lock_guard<std::mutex> lock(placesMutex_);
        status_ = std::make_shared<DongleStatus>(std::weak_ptr<DongleManager>(self));
    }
    createButtonControlInstance();
    if (isButtonConnected()) {
        if (auto info = getDongleInfo().lock())
            info->refresh();
        baseUnitConnection_->createDataConnectionToBaseUnit();
    }
}

void DongleManager::createButtonControlInstance()
{
    const std::string caCertificate = caCertificateProvider_();
    std::shared_ptr<buttongen4stack::Connection> connection =
        controlConnectionFactory().controlConnection(caCertificate);
    std::atomic_store(&controlConnection_, connection); // the previous one (half built) goes here
    if (!connection) {
        installNullServices();
        return;
    }
    deviceSync_ = controlConnectionFactory().controlProtocol(observer_);
    createGen4Services();
    if (!deviceSync_)
        return; // half built: the connection is never started

    // The current connection, whichever it is when the device sync sends.
    deviceSync_->setSendFunction([this](const uint8_t* data, int64_t length) {
        auto current = std::atomic_load(&controlConnection_);
        return current && current->sendBuffer(data, length);
    });

    std::weak_ptr<DongleManager> weakSelf = shared_from_this();
    std::shared_ptr<commsstack::Scheduler> scheduler = scheduler_;
    auto retiring = std::make_shared<std::atomic<bool>>(false);
    retiring_ = retiring;
    auto adapter = std::make_unique<ButtonGen4StackListenerAdapter>(deviceSync_.get(), [weakSelf, scheduler, retiring] {
        if (*retiring)
            return; // our own teardown, not a loss
        scheduler->post([weakSelf] {
            if (auto manager = weakSelf.lock())
                manager->onControlConnectionToButtonLost();
        });
    });
    connection->start(std::move(adapter));
}

void DongleManager::destroyButtonControlInstance()
{
    if (!deviceSync_)
        return;
    deviceSync_->disconnect();
    deviceSync_->setSendFunction([](const uint8_t*, int64_t) { return false; });
    if (retiring_)
        *retiring_ = true;
    auto connection = std::atomic_exchange(&controlConnection_, std::shared_ptr<buttongen4stack::Connection>());
    connection.reset();
    installNullServices();
    deviceSync_.reset();
}

void DongleManager::onControlConnectionToButtonLost()
{
    LOL_DEBUG << "[DongleManager::onControlConnectionToButtonLost]";
    if (auto lower = baseUnitConnection_->getLowerLayersConnection().lock())
        lower->close();
    destroyButtonControlInstance();
    createButtonControlInstance();
    if (isButtonConnected()) {
        if (auto info = getDongleInfo().lock())
            info->refresh();
        createDataConnectionToBaseUnit();
        return;
    }
    std::shared_ptr<Status::Listener> listener;
    {
        std::lock_guard<std::mutex> lock(statusListenerMutex_);
        listener = statusListener_.lock();
    }
    if (listener)
        listener->onDongleDisconnected();
}

bool DongleManager::createDataConnectionToBaseUnit()
{
    if (!deviceSync_) {
        LOL_DEBUG << "[DongleManager::createDataConnectionToBaseUnit]: Trying to create datapump connection on "
                     "non-existing button";
        return false;
    }
    return baseUnitConnection_->createDataConnectionToBaseUnit();
}

bool DongleManager::ensureDataConnectionToBaseUnit()
{
    if (deviceSync_ && baseUnitConnection_->isConnected())
        return true;
    return createDataConnectionToBaseUnit();
}

bool DongleManager::isButtonConnected()
{
    auto connection = std::atomic_load(&controlConnection_);
    return deviceSync_ && connection && connection->isConnected();
}

void DongleManager::setStatusListener(std::weak_ptr<Status::Listener> listener)
{
    std::lock_guard<std::mutex> lock(statusListenerMutex_);
    statusListener_ = std::move(listener);
}

void DongleManager::installNullServices()
{
    auto info = std::make_shared<NullDongleInformation>(listeners_);
    auto crypto = std::make_shared<NullCryptoProvider>();
    auto led = std::make_shared<NullLedStateController>();
    auto peripheral = std::make_shared<NullPeripheralStateController>(listeners_);
    std::lock_guard<std::mutex> lock(placesMutex_);
    dongleInfo_ = std::move(info);
    cryptoProvider_ = std::move(crypto);
    ledStateController_ = std::move(led);
    peripheralStateController_ = std::move(peripheral);
}

void DongleManager::createGen4Services()
{
    std::weak_ptr<bg4ctl::ButtonGen4DeviceSync> sync = deviceSync_;
    auto info = std::make_shared<DongleInformation>(sync, listeners_);
    auto crypto = std::make_shared<DongleCryptoProvider>(sync);
    auto led = std::make_shared<DongleLedStateController>(sync);
    auto peripheral = std::make_shared<DonglePeripheralStateController>(sync, listeners_);
    std::lock_guard<std::mutex> lock(placesMutex_);
    dongleInfo_ = std::move(info);
    cryptoProvider_ = std::move(crypto);
    ledStateController_ = std::move(led);
    peripheralStateController_ = std::move(peripheral);
}

std::weak_ptr<Status> DongleManager::getStatus()
{
    std::lock_guard<std::mutex> lock(placesMutex_);
    return status_;
}

std::weak_ptr<DongleInfo> DongleManager::getDongleInfo()
{
    std::lock_guard<std::mutex> lock(placesMutex_);
    return dongleInfo_;
}

std::weak_ptr<CryptoProvider> DongleManager::getCryptoProvider()
{
    std::lock_guard<std::mutex> lock(placesMutex_);
    return cryptoProvider_;
}

std::weak_ptr<LedStateController> DongleManager::getLedStateController()
{
    std::lock_guard<std::mutex> lock(placesMutex_);
    return ledStateController_;
}

std::weak_ptr<PeripheralStateController> DongleManager::getPeripheralStateController()
{
    std::lock_guard<std::mutex> lock(placesMutex_);
    return peripheralStateController_;
}

std::weak_ptr<Buttons> DongleManager::getButtons() { return observer_; }

std::weak_ptr<commsstack::BaseUnitConnection> DongleManager::getBaseUnitConnection() { return baseUnitConnection_; }

} // namespace donglecontroller

#include "button/gen4/ButtonsEventsListeners.h"

namespace donglecontroller {

void ButtonsEventsListeners::setButtonsListener(std::weak_ptr<Buttons::Listener> listener)
{
    std::lock_guard<std::mutex> lock(mutex_);
    buttons_ = std::move(listener);
}

void ButtonsEventsListeners::setDongleInfoListener(std::weak_ptr<DongleInfo::Listener> listener)
{
    std::lock_guard<std::mutex> lock(mutex_);
    dongleInfo_ = std::move(listener);
}

void ButtonsEventsListeners::setPeripheralStateListener(std::weak_ptr<PeripheralStateController::Listener> listener)
{
    std::lock_guard<std::mutex> lock(mutex_);
    peripheralState_ = std::move(listener);
}

std::shared_ptr<Buttons::Listener> ButtonsEventsListeners::buttonsListener()
{
    std::lock_guard<std::mutex> lock(mutex_);
    return buttons_.lock();
}

std::shared_ptr<DongleInfo::Listener> ButtonsEventsListeners::dongleInfoListener()
{
    std::lock_guard<std::mutex> lock(mutex_);
    return dongleInfo_.lock();
}

std::shared_ptr<PeripheralStateController::Listener> ButtonsEventsListeners::peripheralStateListener()
{
    std::lock_guard<std::mutex> lock(mutex_);
    return peripheralState_.lock();
}

} // namespace donglecontroller

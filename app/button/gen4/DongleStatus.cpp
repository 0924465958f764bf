#include "button/gen4/DongleStatus.h"

#include "button/gen4/DongleManager.h"

namespace donglecontroller {

DongleStatus::DongleStatus(std::weak_ptr<DongleManager> manager) : manager_(std::move(manager)) {}

void DongleStatus::setListener(std::weak_ptr<Listener> listener)
{
    if (auto manager = manager_.lock())
        manager->setStatusListener(std::move(listener));
}

bool DongleStatus::isConnected()
{
    auto manager = manager_.lock();
    return manager && manager->isButtonConnected();
}

} // namespace donglecontroller

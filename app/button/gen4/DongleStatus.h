#pragma once

#include "connection/Status.h"

#include <memory>

namespace donglecontroller {

class DongleManager;

// The Ruz4 Uzeriv's connection status, answered by its dongle manager (held weakly: a manager that
// is gone gives false and keeps no listener).
class DongleStatus : public Status {
public:
    explicit DongleStatus(std::weak_ptr<DongleManager> manager);
    void setListener(std::weak_ptr<Listener> listener) override;
    bool isConnected() override;

private:
    std::weak_ptr<DongleManager> manager_;
};

} // namespace donglecontroller

#pragma once

#include <memory>

namespace donglecontroller {

// Whether the control connection to the Button is up. Any thread.
class Status {
public:
    class Listener {
    public:
        virtual ~Listener() = default;
        // The control connection was lost and could not be built again.
        virtual void onDongleDisconnected() = 0;
    };

    virtual ~Status() = default;
    // Held weakly: a listener that is gone is not called; a new one replaces the previous one.
    virtual void setListener(std::weak_ptr<Listener> listener) = 0;
    virtual bool isConnected() = 0;
};

} // namespace donglecontroller

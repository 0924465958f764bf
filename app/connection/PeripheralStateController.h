#pragma once

#include <memory>

namespace donglecontroller {

// The room's peripherals behind a Button (camera, speakerphone).
class PeripheralStateController {
public:
    class Listener {
    public:
        virtual ~Listener() = default;
        // deviceType 0 camera, 1 microphone, 2 speaker; status 2 created, 3 removed, 4 started, 5 stopped.
        virtual void onRoomdockStatusChange(int deviceType, int status) = 0;
    };

    virtual ~PeripheralStateController() = default;
    virtual void setListener(std::weak_ptr<Listener> listener) = 0;
    virtual bool requestOwnership() = 0;
};

} // namespace donglecontroller

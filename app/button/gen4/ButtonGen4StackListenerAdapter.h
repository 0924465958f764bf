#pragma once

#include <bg4ctl/ButtonGen4DeviceSync.h>
#include <buttongen4stack/Connection.h>

#include <functional>

namespace donglecontroller {

// The control connection's listener: received bytes go to the device sync, which decodes them on
// this (the stack's receive) thread; a receive stop calls the function the manager gave, which only
// posts the rebuild job. The manager keeps the device sync alive longer than the connection.
class ButtonGen4StackListenerAdapter : public buttongen4stack::ConnectionListener {
public:
    ButtonGen4StackListenerAdapter(bg4ctl::ButtonGen4DeviceSync* deviceSync, std::function<void()> receiveStopped);

    void bufferReceived(const uint8_t* data, int64_t size) override;
    // An empty function raises std::bad_function_call.
    void receiveStopped() override;

private:
    bg4ctl::ButtonGen4DeviceSync* deviceSync_;
    std::function<void()> receiveStopped_;
};

} // namespace donglecontroller

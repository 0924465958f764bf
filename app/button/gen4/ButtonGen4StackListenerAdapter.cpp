#include "button/gen4/ButtonGen4StackListenerAdapter.h"

namespace donglecontroller {

ButtonGen4StackListenerAdapter::ButtonGen4StackListenerAdapter(bg4ctl::ButtonGen4DeviceSync* deviceSync,
                                                               std::function<void()> receiveStopped)
    : deviceSync_(deviceSync), receiveStopped_(std::move(receiveStopped))
{
}

void ButtonGen4StackListenerAdapter::bufferReceived(const uint8_t* data, int64_t size)
{
    deviceSync_->handleReceivedData(data, uint32_t(size));
}

void ButtonGen4StackListenerAdapter::receiveStopped() { receiveStopped_(); }

} // namespace donglecontroller

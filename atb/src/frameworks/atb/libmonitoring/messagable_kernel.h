#pragma once

namespace atb::frameworks::monitoring {

struct CommunicatorMessage;

// Something that can describe itself in a monitoring message.
class MessagableKernel {
public:
    virtual ~MessagableKernel() = default;
    // Periodic work of the kernel between messages.
    virtual void process() = 0;
    // Fills the kernel's fields of the message.
    virtual void message(CommunicatorMessage& message) const = 0;
    // Whether the kernel takes part in monitoring.
    virtual bool isActive() const { return true; }
};

} // namespace atb::frameworks::monitoring

#pragma once

#include <atb/libmonitoring/messagable_kernel.h>

namespace atb::frameworks::monitoring {

class ValueProviderInterface;

// Publishes a buffer's level through its provider. Message types: 0 carries the current level,
// 3 also the reference level and the input count; any other type is refused (RuntimeError)
// before a byte is written. Values are fetched from the provider as they are written, without
// a lock: a reader on another thread may see a value one period old.
class BufferLevelKernel : public MessagableKernel {
public:
    // The provider is not owned and must outlive the kernel.
    explicit BufferLevelKernel(const ValueProviderInterface& provider) : m_provider(provider) {}

    void process() override {}
    void message(CommunicatorMessage& message) const override;

private:
    const ValueProviderInterface& m_provider;
};

} // namespace atb::frameworks::monitoring

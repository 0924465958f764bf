#pragma once

#include <cstdint>

namespace atb::frameworks::monitoring {

// The few numbers a processing element publishes about itself. Implementations are destroyed
// through their own type, never through this interface.
class ValueProviderInterface {
public:
    // The level the element aims at.
    virtual uint32_t referenceValue() const = 0;
    // The element's present (smoothed) level.
    virtual uint32_t currentValue() const = 0;
    // Items that entered the element in the last period.
    virtual uint32_t inputCount() const = 0;
    // Identifies the element in a message; only the low byte is published.
    virtual uint32_t id() const = 0;

protected:
    ~ValueProviderInterface() = default;
};

} // namespace atb::frameworks::monitoring

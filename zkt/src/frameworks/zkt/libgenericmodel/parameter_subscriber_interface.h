#pragma once

namespace zkt::frameworks::base {
class Variant;
}

namespace zkt::frameworks::genericmodel {

namespace model {
class Parameter;
}

// Told of every change of a parameter it subscribed to, synchronously on the changing thread,
// in ascending address order among the parameter's subscribers. Must unsubscribe before it
// dies; an exception it raises reaches the caller that changed the value.
class ParameterSubscriberInterface {
public:
    virtual ~ParameterSubscriberInterface() = default;
    virtual void onParameterChange(const base::Variant& value, const model::Parameter& parameter) = 0;
};

} // namespace zkt::frameworks::genericmodel

#pragma once

#include <exception>
#include <functional>

namespace zkt::frameworks::base {
class Variant;
}

namespace zkt::frameworks::genericmodel::model {

class Parameter;

// Stores and fetches a parameter's value outside the model. Shared by the copies of a
// parameter; the toolbox defines no implementation. Asynchronous completions may come from
// any thread; the parameter then notifies on that thread.
class ParameterAccessInterface {
public:
    using Completion = std::function<void(std::exception_ptr)>;

    virtual ~ParameterAccessInterface() = default;
    // Fills the value (the parameter's current value) from outside.
    virtual void readValue(base::Variant& value, const Parameter& parameter) = 0;
    virtual void asyncReadValue(base::Variant& value, const Parameter& parameter, Completion completion) = 0;
    virtual void writeValue(const base::Variant& value, const Parameter& parameter) = 0;
    virtual void asyncWriteValue(const base::Variant& value, const Parameter& parameter, Completion completion) = 0;
    // Whether the parameter tells its subscribers once a write has completed.
    virtual bool notifyAfterWrite() = 0;
};

} // namespace zkt::frameworks::genericmodel::model

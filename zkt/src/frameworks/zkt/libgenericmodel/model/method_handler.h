#pragma once

#include <zkt/libbase/types/variant.h>

#include <exception>
#include <functional>
#include <vector>

namespace zkt::frameworks::genericmodel::model {

class Method;

// Does the work of a method; the model does not know what it is. Shared by all copies of a
// method and alive while any copy or call in flight holds it.
class MethodHandler {
public:
    // Reports the outputs, or an error, for the method the call was made on (null when that
    // method no longer exists). May be called at once, later, or from another thread; it runs
    // the caller's completion on that thread and raises to the handler when the outputs do not
    // suit the method.
    using ResultFunction =
        std::function<void(const std::vector<base::Variant>& outputs, std::exception_ptr error, const Method* method)>;

    virtual ~MethodHandler() = default;
    // A call without arguments and without result.
    virtual void onTrigger(Method* method) = 0;
    // Starts the work on the caller's thread; inputs have been checked against the method.
    virtual void onCall(const Method* method, const std::vector<base::Variant>& inputs, ResultFunction result) = 0;
};

} // namespace zkt::frameworks::genericmodel::model

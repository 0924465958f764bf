#pragma once

#include <zkt/libbase/exception.h>

namespace zkt::frameworks::base {

// The four kinds that throw sites name. They add nothing to the base; catching by kind is
// what tells them apart.

// An argument outside what the operation accepts.
class InvalidArgument : public Exception {
public:
    using Exception::Exception;
};

// An index, count or range outside the object's bounds.
class RangeError : public Exception {
public:
    using Exception::Exception;
};

// Any other failure at run time (state, resources, unimplemented operations).
class RuntimeError : public Exception {
public:
    using Exception::Exception;
};

// A failed check of zkt/libbase/check.h.
class Assert : public Exception {
public:
    using Exception::Exception;
};

} // namespace zkt::frameworks::base

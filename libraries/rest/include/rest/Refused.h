#pragma once

#include <stdexcept>
#include <string>

namespace rest {

// Thrown by a route handler that understood the request but will not do it in the state things are
// in now: the server answers 409 Conflict with the JSON `body`, which says why and when to ask
// again, and calls nothing else.
class Refused : public std::runtime_error {
public:
    explicit Refused(const std::string& body) : std::runtime_error(body) {}
    const char* body() const noexcept { return what(); }
};

} // namespace rest

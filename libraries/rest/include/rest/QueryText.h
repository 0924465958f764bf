#pragma once

#include <stdexcept>
#include <string>

namespace rest {

// Thrown by a route handler for a request it cannot read: the server answers 400 Bad Request and
// calls nothing else. The text is logged, never echoed to the client.
class BadRequest : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A query value as a form sends it, decoded once: "%XX" (two hex digits, either case) becomes that
// byte and "+" a space; everything else stands as it is. A "%" not followed by two hex digits makes
// the value unreadable: false, and `out` is left as it was. The request parser hands values over
// undecoded; routes that take free text decode them with this.
bool decodeQueryValue(const std::string& value, std::string& out);

} // namespace rest

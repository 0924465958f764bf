#pragma once

#include <string>

namespace cryptutils {

// Draws passcodes from a fixed alphabet: type 0 is 63 letters, digits and "!?#" without "O" and
// "0"; type 1 is the ten digits; other types have no alphabet and give an empty text.
class PasscodeGenerator {
public:
    virtual ~PasscodeGenerator() = default;
    // Empty when the alphabet is empty or the random source fails.
    virtual std::string generate() = 0;
};

} // namespace cryptutils

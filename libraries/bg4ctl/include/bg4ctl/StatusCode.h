#pragma once

// bg4ctl::statusCode: the result of every operation of the Button's blocking facade, and the
// translations of the Button's getter, setter and file statuses into it.
#include <cstdint>

namespace bg4ctl {

enum statusCode : uint8_t {
    Ok = 0,
    Fail = 1,
    Unauthorized = 2,
    NotImplemented = 3,
    BadImplementation = 4,
    Timeout = 5,
    InvalidPayload = 6,
    UnsupportedVersion = 7,
    ConnectionLost = 8,
    Unknown = 9,
};

// Getters and setters: 0→Ok 1→Fail 2→Unauthorized 3→InvalidPayload 4→NotImplemented
// 5→ConnectionLost; anything else Fail.
statusCode fromGetterStatus(uint32_t status);
statusCode fromSetterStatus(uint32_t status);
// Files: as above but 5 is not held, 6→UnsupportedVersion and 8→ConnectionLost.
statusCode fromFileStatus(uint32_t status);

} // namespace bg4ctl

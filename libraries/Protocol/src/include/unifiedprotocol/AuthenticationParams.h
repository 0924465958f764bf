#pragma once

#include "unifiedprotocol/Enumerations.h"

#include <cstdint>
#include <string>

namespace unifiedprotocol {

// The values of the authentication exchange are opaque texts to the module; the boxes make and check them.

struct AuthNegotiateReplyParam {
    int32_t boxType = AT_INVALID;
    std::string serverChallenge;
    std::string messageAuth;
    int32_t pinType = PIN_NONE;
    uint8_t pinLength = 0;
};

struct AuthPerformRequestParam {
    std::string clientChallenge;
    std::string clientSignature;
    std::string clientCertificate;
    std::string messageAuth;
};

struct AuthPerformReplyParam {
    std::string serverSignature;
    std::string serverCertificate;
    std::string messageAuth;
};

struct AuthVerifyRequestParam {
    std::string clientAuthVerify;
};

struct AuthVerifyReplyParam {
    std::string serverAuthVerify;
};

} // namespace unifiedprotocol

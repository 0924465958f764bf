#pragma once

#include "cryptutils/CallbackStates.h"

#include <string>

namespace cryptutils {

// Receives the results of a CryptoProvider's requests, on the thread that made them.
class CryptoProviderListener {
public:
    virtual ~CryptoProviderListener() = default;
    virtual void onEcdsaSignResult(CallbackStates state, std::string result) = 0;
    virtual void onHmacSignResult(CallbackStates state, std::string result) = 0;
    virtual void onVerifySessionKeyResult(CallbackStates state, std::string result) = 0;
};

} // namespace cryptutils

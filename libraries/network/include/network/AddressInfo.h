#pragma once

#include "network/Types.h"

#include <cstdint>
#include <string>

namespace network {

// One resolved numeric address.
class AddressInfo {
public:
    virtual ~AddressInfo() = default;
    virtual uint16_t port() const = 0;
    virtual std::string address() const = 0;
    virtual AddressFamily family() const = 0;
    virtual int32_t socketType() const = 0;
    virtual int32_t protocol() const = 0;
    virtual bool isFamily(AddressFamily family) const = 0;
};

} // namespace network

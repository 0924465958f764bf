#pragma once

#include "network/AddressInfo.h"

#include <sys/socket.h>

struct addrinfo;

namespace network {

// An AddressInfo built from one getaddrinfo entry (or an accepted peer's sockaddr);
// it keeps the native sockaddr so the socket calls need not resolve again.
class AddressInfoImpl : public AddressInfo {
public:
    explicit AddressInfoImpl(const addrinfo& entry);
    AddressInfoImpl(const sockaddr* address, socklen_t length, int32_t socketType, int32_t protocol);

    uint16_t port() const override { return m_port; }
    std::string address() const override { return m_address; }
    AddressFamily family() const override { return m_family; }
    int32_t socketType() const override { return m_socketType; }
    int32_t protocol() const override { return m_protocol; }
    bool isFamily(AddressFamily family) const override { return m_valid && m_family == family; }

    const sockaddr* nativeAddress() const { return reinterpret_cast<const sockaddr*>(&m_storage); }
    socklen_t nativeLength() const { return m_length; }

private:
    void fill(const sockaddr* address, socklen_t length);

    int32_t m_socketType = 0;
    int32_t m_protocol = 0;
    bool m_valid = false;
    AddressFamily m_family = IPv4;
    uint16_t m_port = 0;
    std::string m_address;
    sockaddr_storage m_storage{};
    socklen_t m_length = 0;
};

} // namespace network

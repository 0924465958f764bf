#include "network/AddressInfoImpl.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>

#include <algorithm>
#include <cstring>

namespace network {

AddressInfoImpl::AddressInfoImpl(const addrinfo& entry)
    : m_socketType(entry.ai_socktype), m_protocol(entry.ai_protocol)
{
    fill(entry.ai_addr, entry.ai_addrlen);
}

AddressInfoImpl::AddressInfoImpl(const sockaddr* address, socklen_t length, int32_t socketType,
                                 int32_t protocol)
    : m_socketType(socketType), m_protocol(protocol)
{
    fill(address, length);
}

void AddressInfoImpl::fill(const sockaddr* address, socklen_t length)
{
    if (!address || length == 0)
        return;
    m_length = std::min<socklen_t>(length, sizeof(m_storage));
    std::memcpy(&m_storage, address, m_length);
    if (address->sa_family == AF_INET && length >= sizeof(sockaddr_in)) {
        const auto* in = reinterpret_cast<const sockaddr_in*>(address);
        char text[22] = {};
        m_valid = true;
        m_family = IPv4;
        m_port = ntohs(in->sin_port);
        if (inet_ntop(AF_INET, &in->sin_addr, text, sizeof(text)))
            m_address = text;
    } else if (address->sa_family == AF_INET6 && length >= sizeof(sockaddr_in6)) {
        const auto* in6 = reinterpret_cast<const sockaddr_in6*>(address);
        char text[65] = {};
        m_valid = true;
        m_family = IPv6;
        m_port = ntohs(in6->sin6_port);
        if (inet_ntop(AF_INET6, &in6->sin6_addr, text, sizeof(text)))
            m_address = text;
    }
}

} // namespace network

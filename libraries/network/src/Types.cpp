#include "network/Types.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

namespace network {

int toNativeSocketKind(int kind)
{
    switch (kind) {
    case Udp: return SOCK_DGRAM;
    case Tcp: return SOCK_STREAM;
    case Raw: return SOCK_RAW;
    default: return 0;
    }
}

SocketKind fromNativeSocketType(int type)
{
    if (type == SOCK_DGRAM)
        return Udp;
    if (type == SOCK_STREAM)
        return Tcp;
    return Raw;
}

int toNativeFamily(int family)
{
    switch (family) {
    case IPv4: return AF_INET;
    case IPv6: return AF_INET6;
    default: return AF_UNSPEC;
    }
}

int toNativeOptionLevel(int level)
{
    switch (level) {
    case SocketLevel: return SOL_SOCKET;
    case TcpLevel: return IPPROTO_TCP;
    case UdpLevel: return IPPROTO_UDP;
    case IpLevel: return IPPROTO_IP;
    default: return -1;
    }
}

int toNativeOptionName(int option)
{
    // TcpExtra, KeepAlive (served by setKeepAlive) and IpExtra have no option name here.
    switch (option) {
    case NoDelay: return TCP_NODELAY;
    case ReceiveBufferSize: return SO_RCVBUF;
    case SendBufferSize: return SO_SNDBUF;
    case ReuseAddress: return SO_REUSEADDR;
    default: return 0;
    }
}

} // namespace network

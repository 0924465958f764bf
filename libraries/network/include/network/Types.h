#pragma once

#include <cstdint>

namespace network {

// Enumerations shared by the whole library; plain integers in the interfaces.
enum SocketKind { Udp = 0, Tcp = 1, Raw = 2 };
enum AddressFamily { IPv4 = 0, IPv6 = 1 };
enum PollDirection { Read = 0, Write = 1, ReadWrite = 2 };
enum OptionLevel { SocketLevel = 0, TcpLevel = 1, UdpLevel = 2, IpLevel = 3 };
enum SocketOption {
    NoDelay = 0,
    ReceiveBufferSize = 1,
    SendBufferSize = 2,
    ReuseAddress = 3,
    TcpExtra = 4,
    KeepAliveOption = 5,
    IpExtra = 6,
};

// TCP keep-alive settings; 16 bytes, passed by value and by pointer.
struct KeepAlive {
    bool enabled = false;
    int32_t idleTimeSeconds = 7200;
    int32_t intervalSeconds = 75;
    int32_t probeCount = 10;
};

// Mappings to the operating system's numbers.
int toNativeSocketKind(int kind);        // SOCK_DGRAM / SOCK_STREAM / SOCK_RAW, 0 for anything else
SocketKind fromNativeSocketType(int type); // Udp, Tcp, Raw for every other type
int toNativeFamily(int family);          // AF_INET / AF_INET6, AF_UNSPEC for anything else
int toNativeOptionLevel(int level);      // -1 for an unknown level
int toNativeOptionName(int option);      // 0 means "not supported on this platform"

} // namespace network

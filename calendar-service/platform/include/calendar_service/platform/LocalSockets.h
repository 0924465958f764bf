#pragma once

#include <cstdint>
#include <string>

namespace calendar_service::platform {

enum class PortKind { Tcp, Udp };

// True when a socket of the kind can be bound to 127.0.0.1 and the port right now, without
// address reuse (so a port that another socket holds, listening or not, counts as taken).
bool isPortAvailable(std::uint16_t port, PortKind kind);

// The owner of the other end of a loopback TCP connection: the connecting socket's entry in the
// system's socket table (local = the peer's address and port, remote = 127.0.0.1 and our port).
struct LoopbackPeer {
    bool found = false;
    std::uint32_t uid = 0;
    std::uint64_t inode = 0;
};
LoopbackPeer findLoopbackPeer(const std::string& peerAddress, std::uint16_t peerPort, std::uint16_t localPort);

// True when the process holds the socket among its open descriptors.
bool processHoldsSocket(std::uint32_t pid, std::uint64_t inode);

} // namespace calendar_service::platform

#pragma once

#include "network/Connection.h"
#include "network/Server.h"
#include "network/Types.h"

#include <cstdint>
#include <memory>
#include <string>

namespace network {
namespace factory {

struct TcpOptions {
    std::string address; // numeric IPv4 or IPv6 text
    uint16_t port = 0;
    uint64_t receiveBufferSize = 0; // bytes; the most one receive asks for
    int32_t tcpExtraValue = 0;      // 0: not set
    KeepAlive keepAlive;
    ReceiveCallback onReceive;
    ErrorCallback onError;
};

struct TcpServerOptions {
    bool reuseAddress = false;
    int32_t backlog = 8;
    int32_t tcpExtraValue = 0;
    KeepAlive keepAlive;
    bool ipExtra = false;
};

struct UdpOptions {
    std::string address; // bind address and destination of send
    uint16_t firstPort = 0;
    uint16_t secondPort = 0;
    uint64_t receiveBufferSize = 0;
    bool swapPorts = false; // false: bind firstPort, send to secondPort; true: the reverse
    ReceiveCallback onReceive;
    ErrorCallback onError;
};

struct LegacyOptions {
    std::string address;
    uint16_t port = 0;
    uint64_t receiveBufferSize = 0;
    bool client = false;
};

} // namespace factory

// Connects (blocking, at most 21 s) and starts receiving. Always returns a connection: when the
// connect failed, isConnected() is false and onError has already had the error.
std::unique_ptr<Connection> createTcpConnection(factory::TcpOptions options);
std::unique_ptr<Server> createTCPServer(factory::TcpServerOptions options);
std::unique_ptr<Server> createTCPServer();
std::unique_ptr<Connection> createUdpConnection(factory::UdpOptions options);

[[deprecated("use createTcpConnection() or createTCPServer()")]]
std::unique_ptr<Connection> createTransmissionControlProtocolConnection(factory::LegacyOptions options);
[[deprecated("use createUdpConnection()")]]
std::unique_ptr<Connection> createUserDatagramProtocolConnection(factory::LegacyOptions options,
                                                                 uint16_t secondPort);

} // namespace network

#include "network/Factory.h"

#include "network/PlatformSocket.h"
#include "network/TCPConnection.h"
#include "network/TCPServer.h"
#include "network/UDPConnection.h"

#include <cstdio>

namespace network {

std::unique_ptr<Connection> createTcpConnection(factory::TcpOptions options)
{
    std::unique_ptr<TCPConnection> connection(new TCPConnection(
        createPlatformSocket(), options.address, options.port, options.receiveBufferSize, true));
    connection->setErrorCallback(std::move(options.onError));
    connection->setReceiveCallback(std::move(options.onReceive));
    if (options.tcpExtraValue != 0)
        connection->setTcpExtra(options.tcpExtraValue);
    connection->setKeepAlive(options.keepAlive);
    connection->startReceiving();
    return connection;
}

std::unique_ptr<Server> createTCPServer(factory::TcpServerOptions options)
{
    return std::unique_ptr<Server>(new TCPServer(createPlatformSocket(), options));
}

std::unique_ptr<Server> createTCPServer() { return createTCPServer(factory::TcpServerOptions()); }

std::unique_ptr<Connection> createUdpConnection(factory::UdpOptions options)
{
    const uint16_t bindPort = options.swapPorts ? options.secondPort : options.firstPort;
    const uint16_t remotePort = options.swapPorts ? options.firstPort : options.secondPort;
    std::unique_ptr<UDPConnection> connection(new UDPConnection(
        createPlatformSocket(), options.address, bindPort, remotePort, options.receiveBufferSize));
    connection->setErrorCallback(std::move(options.onError));
    connection->setReceiveCallback(std::move(options.onReceive));
    connection->startReceiving();
    return connection;
}

std::unique_ptr<Connection> createTransmissionControlProtocolConnection(factory::LegacyOptions options)
{
    printf("[WARNING] %s is deprecated, use createTcpConnection() or createTCPServer()\n\r",
           "createTransmissionControlProtocolConnection");
    if (options.client) {
        factory::TcpOptions tcp;
        tcp.address = options.address;
        tcp.port = options.port;
        tcp.receiveBufferSize = options.receiveBufferSize;
        return createTcpConnection(tcp);
    }
    return std::unique_ptr<Connection>(
        new TCPConnection(createPlatformSocket(), options.address, options.port, options.receiveBufferSize, false));
}

std::unique_ptr<Connection> createUserDatagramProtocolConnection(factory::LegacyOptions options, uint16_t secondPort)
{
    printf("[WARNING] %s is deprecated, use createUdpConnection()\n\r", "createUserDatagramProtocolConnection");
    factory::UdpOptions udp;
    udp.address = options.address;
    udp.firstPort = options.port;
    udp.secondPort = secondPort;
    udp.receiveBufferSize = options.receiveBufferSize;
    udp.swapPorts = options.client;
    return createUdpConnection(udp);
}

} // namespace network

#pragma once

#include <netinet/in.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace bunita::connection {

// Traffic classes; applied as the IP type-of-service byte (DSCP << 2).
enum class TypeOfService : uint32_t {
    BestEffort = 0,
    Background = 1,
    ExcellentEffort = 2,
    AudioVideo = 3,
    Voice = 4,
    Control = 5,
};

struct UdpSocketConfig {
    uint32_t role = 0; // 0 none, 1 connect (one peer), 2 bind (listening)
    uint16_t localPort = 0;
    std::string localAddress; // dotted IPv4; empty = any
    std::string remoteAddress;
    uint16_t remotePort = 0;
    bool nonBlocking = false;
    bool reuseAddress = false;
    std::optional<int32_t> receiveTimeoutMs;
    std::optional<int32_t> sendTimeoutMs;
    std::optional<int32_t> receiveBufferSize;
    std::optional<int32_t> sendBufferSize;
    TypeOfService typeOfService = TypeOfService::BestEffort;
};

// The IP_TOS byte for a traffic class; std::runtime_error "Unknown TypeOfService." for others.
int typeOfServiceByte(TypeOfService type);

// One IPv4 UDP socket over BSD sockets.
class UdpSocket {
public:
    UdpSocket();
    explicit UdpSocket(const UdpSocketConfig& config);
    ~UdpSocket();
    UdpSocket(UdpSocket&& other) noexcept;
    UdpSocket& operator=(UdpSocket&& other) noexcept;
    UdpSocket(const UdpSocket&) = delete;
    UdpSocket& operator=(const UdpSocket&) = delete;

    void open(const UdpSocketConfig& config);
    void close();
    // std::runtime_error "couldn't connect socket!".
    void connect();
    // 0 on failure (error flag set and text filled when a flag is given).
    size_t receive(void* buffer, size_t capacity, bool* error);
    size_t send(const void* data, size_t length, bool* error);
    // Zero-wait polls.
    bool isReadable() const;
    bool isWritable() const;

    const char* lastErrorText() const;
    int nativeHandle() const;
    const UdpSocketConfig& config() const;
    const sockaddr_in& remoteAddress() const;
    const char* remoteAddressText();
    // Network byte order, as stored.
    uint16_t remotePort() const;
    // The bound local port (host order), 0 when closed.
    uint16_t localPort() const;
    uint32_t mode() const;

private:
    struct State;
    void setError();
    std::unique_ptr<State> m_state;
};

} // namespace bunita::connection

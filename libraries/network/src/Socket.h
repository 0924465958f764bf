#pragma once

#include "network/Error.h"
#include "network/Types.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

namespace network {

class AddressInfo;
class PlatformSocket;

// The library's wrapper around one PlatformSocket: the address it was opened for, its kind and the
// checks that an operation fits it, option mapping, and the last error with its text.
// Used by one thread at a time, except that close() may come from another thread while receive or
// accept block, and send may run beside receive; the error record is safe for that.
class Socket {
public:
    Socket(std::unique_ptr<PlatformSocket> platform, SocketKind kind);
    Socket(SocketKind kind, std::unique_ptr<PlatformSocket> platform, std::unique_ptr<AddressInfo> addressInfo);
    ~Socket();
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;

    bool open(const std::string& address, uint16_t port);
    bool connect(const std::string& address, uint16_t port);
    bool bind();
    bool listen(const std::string& address, uint16_t port, bool reuseAddress, bool ipExtra, int32_t backlog);
    bool listenAnyAddress(uint16_t port, bool reuseAddress, bool ipExtra, int32_t backlog);
    std::unique_ptr<Socket> accept();
    void close();
    bool isValid() const;
    bool poll(int direction, int32_t timeoutMilliseconds);

    int64_t receive(unsigned char* buffer, int64_t capacity);
    int64_t receiveFrom(unsigned char* buffer, int64_t capacity, std::string& fromAddress, uint16_t& fromPort);
    int64_t send(const unsigned char* data, int64_t length);
    int64_t sendTo(const unsigned char* data, int64_t length, const std::string& address, uint16_t port);

    bool setNoDelay(bool on);
    bool setReceiveBufferSize(int32_t size);
    bool setSendBufferSize(int32_t size);
    bool setReuseAddress();
    bool setIpExtra();
    bool setTcpExtra(int32_t value);
    bool setKeepAlive(const KeepAlive& keepAlive);
    int32_t getReceiveBufferSize();
    int32_t getSendBufferSize();

    error::Error getLastError() const { return m_lastError.load(); }
    std::string getLastErrorText() const;
    void updateError();

    uint16_t getRemotePort();
    std::string getRemoteAddress();
    uint16_t getPeerPort();
    std::string getPeerAddress();
    uint16_t localPort();
    std::string addressText() const;
    uint16_t addressPort() const;
    bool isFamily(AddressFamily family) const;
    SocketKind kind() const { return m_kind; }

    // Option path shared by the setters; level and option are the library's numbers.
    bool setOption(int level, int option, const void* value, int32_t length);
    bool getOption(int level, int option, void* value, int32_t* length);

private:
    bool setProtocolOption(int option, const void* value, int32_t length);
    void setError(error::Error code);

    std::unique_ptr<PlatformSocket> m_platform;
    std::unique_ptr<AddressInfo> m_addressInfo;
    SocketKind m_kind;
    std::atomic<error::Error> m_lastError{error::NoError};
    mutable std::mutex m_textMutex;
    std::string m_lastErrorText;
};

} // namespace network

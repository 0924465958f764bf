#pragma once

#include "network/AddressInfo.h"
#include "network/Error.h"
#include "network/Types.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace network {

class PlatformSocket;

struct AcceptResult {
    std::unique_ptr<PlatformSocket> socket;
    std::unique_ptr<AddressInfo> peer;
};

// The operating system's socket calls, one native socket at most. Every call blocks.
// close() may come from another thread while receive/accept block: the handle is swapped atomically.
// getLastError/getLastErrorText describe the last failing call of the calling thread.
class PlatformSocket {
public:
    virtual ~PlatformSocket() = default;
    virtual bool connect(const AddressInfo& target) = 0;
    virtual bool create(AddressFamily family, int32_t socketType, int32_t protocol) = 0;
    virtual int32_t close() = 0;
    virtual bool setOption(int32_t nativeLevel, int32_t nativeName, const void* value, int32_t length) = 0;
    virtual bool setKeepAlive(const KeepAlive& keepAlive) = 0;
    virtual bool getOption(int32_t nativeLevel, int32_t nativeName, void* value, int32_t* length) = 0;
    virtual AcceptResult accept(const AddressInfo& listening) = 0;
    virtual bool bind(const AddressInfo& local) = 0;
    virtual bool listen(int32_t backlog) = 0;
    virtual bool poll(PollDirection direction, int32_t timeoutMilliseconds) = 0;
    virtual int64_t send(const unsigned char* data, int64_t length) = 0;
    virtual int64_t sendTo(const unsigned char* data, int64_t length, const AddressInfo& target) = 0;
    virtual int64_t receive(unsigned char* buffer, int64_t capacity) = 0;
    virtual int64_t receiveFrom(unsigned char* buffer, int64_t capacity, std::string& fromAddress,
                                uint16_t& fromPort) = 0;
    virtual uint16_t getRemotePort() = 0;
    virtual std::string getRemoteAddress() = 0;
    virtual uint16_t getPeerPort() = 0;
    virtual std::string getPeerAddress() = 0;
    virtual error::Error getLastError() = 0;
    virtual std::string getLastErrorText() = 0;
    virtual bool isValid() = 0;
    virtual std::vector<std::unique_ptr<AddressInfo>> resolve(const std::string& host, uint16_t port,
                                                              SocketKind kind) = 0;
    // Port the socket is bound to locally (0 when unknown); lets servers on port 0 tell their port.
    virtual uint16_t getLocalPort() = 0;
};

// The platform's socket (BSD sockets on this platform). Library start-up needs nothing here.
std::unique_ptr<PlatformSocket> createPlatformSocket();

} // namespace network

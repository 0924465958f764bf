#pragma once

#include <cstdint>
#include <functional>

namespace unifiedprotocol_testsupport {
class EventLoopPlatform;
}

namespace dataplanetest {

// Listens on 127.0.0.1 port 0 (loopback only) and hands every accepted socket to the callback, from
// the event loop.
class LoopbackTcpListener {
public:
    LoopbackTcpListener(unifiedprotocol_testsupport::EventLoopPlatform* loop, std::function<void(int fd)> onAccepted);
    ~LoopbackTcpListener();
    uint16_t port() const { return _port; }

private:
    unifiedprotocol_testsupport::EventLoopPlatform* _loop;
    std::function<void(int)> _onAccepted;
    int _fd = -1;
    uint16_t _port = 0;
};

} // namespace dataplanetest

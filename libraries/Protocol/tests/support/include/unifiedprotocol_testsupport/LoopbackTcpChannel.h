#pragma once

#include <unifiedprotocol/Channel.h>
#include <unifiedprotocol/Platform.h>

#include <cstdint>

namespace unifiedprotocol_testsupport {

class EventLoopPlatform;

// A Channel over a TCP connection to 127.0.0.1:port, driven by an EventLoopPlatform. connect() starts a
// non-blocking connect; connectedEvent follows from the loop. disconnect() closes the socket and reports
// disconnectedEvent from a zero-delay timer, like the application's channels.
class LoopbackTcpChannel : public unifiedprotocol::Channel, public unifiedprotocol::PlatformEventListener {
public:
    LoopbackTcpChannel(EventLoopPlatform* loop, uint16_t port);
    ~LoopbackTcpChannel() override;

    bool connect() override;
    void disconnect() override;
    bool isConnected() override { return _connected; }
    int write(const char* data, int size) override;
    int bytesAvailable() override;
    int read(char* data, int size) override;
    void timerEvent(int timerId, void* context) override;

    bool closed() const { return _fd < 0 && _everConnected; }

private:
    void onEvents(short revents);
    void closeSocket(const char* reason);

    EventLoopPlatform* _loop;
    uint16_t _port;
    int _fd = -1;
    bool _connected = false;
    bool _everConnected = false;
    int _closeTimer = 0;
    const char* _closeReason = "";
};

} // namespace unifiedprotocol_testsupport

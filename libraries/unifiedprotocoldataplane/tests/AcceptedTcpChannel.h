#pragma once

#include <unifiedprotocol/Channel.h>
#include <unifiedprotocol/Platform.h>

namespace unifiedprotocol_testsupport {
class EventLoopPlatform;
}

namespace dataplanetest {

// The server half of a loopback TCP connection (the protocol test support has only the connecting
// half): a Channel over an accepted socket, driven by an EventLoopPlatform. Connected from the start;
// connectedEvent, data and the close are reported from the loop, never from inside the causing call.
class AcceptedTcpChannel : public unifiedprotocol::Channel, public unifiedprotocol::PlatformEventListener {
public:
    AcceptedTcpChannel(unifiedprotocol_testsupport::EventLoopPlatform* loop, int fd);
    ~AcceptedTcpChannel() override;

    bool connect() override;
    void disconnect() override;
    bool isConnected() override { return _fd >= 0; }
    int write(const char* data, int size) override;
    int bytesAvailable() override;
    int read(char* data, int size) override;
    void timerEvent(int timerId, void* context) override;

private:
    void onEvents(short revents);
    void closeSocket(const char* reason);

    unifiedprotocol_testsupport::EventLoopPlatform* _loop;
    int _fd;
    bool _watching = false;
    int _connectedTimer = 0;
    int _closeTimer = 0;
    const char* _closeReason = "";
};

} // namespace dataplanetest

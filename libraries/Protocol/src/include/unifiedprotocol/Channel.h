#pragma once

#include <string>

namespace unifiedprotocol {

// Told by a Channel about its connection; called on the thread that drives the Protocol.
class ChannelEventListener {
public:
    virtual void dataAvailableEvent() = 0;
    virtual void connectedEvent() = 0;
    virtual void disconnectedEvent(std::string reason) = 0;

protected:
    ~ChannelEventListener() = default;
};

// A connected byte stream supplied by the application (TCP, TLS, in-memory in tests).
class Channel {
public:
    virtual ~Channel() = default;
    // Starts or confirms the connection; the outcome arrives later through the listener.
    virtual bool connect() = 0;
    // Closes the connection; the implementation then reports disconnectedEvent.
    virtual void disconnect() = 0;
    void setEventListener(ChannelEventListener* listener) { _eventListener = listener; }
    virtual bool isConnected() = 0;
    // Bytes written, negative on failure.
    virtual int write(const char* data, int size) = 0;
    // Bytes that can be read now without blocking.
    virtual int bytesAvailable() = 0;
    // Bytes read into data (may be fewer than asked, negative on failure).
    virtual int read(char* data, int size) = 0;

protected:
    ChannelEventListener* _eventListener = nullptr;
};

} // namespace unifiedprotocol

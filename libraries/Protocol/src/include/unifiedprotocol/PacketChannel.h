/*
 * Separates the protocol from its transport: packets go out through send, while arriving packets
 * and connection changes come back through one listener.
 */
#pragma once

#include "unifiedprotocol/Packet.h"

#include <cstdint>
#include <string>

namespace unifiedprotocol {

class Platform;

class PacketChannelEventListener {
public:
    virtual ~PacketChannelEventListener() = default;
    virtual void packetReceived(const Packet& packet) = 0;
    virtual void connectedEvent() = 0;
    // The reason is passed by value, so the text stays usable even if the handler tears the
    // channel down.
    virtual void disconnectedEvent(std::string reason) = 0;
};

// Carries whole packets over a transport.
class PacketChannel {
public:
    explicit PacketChannel(Platform* platform) : _platform(platform) {}
    virtual ~PacketChannel() = default;
    virtual bool connect() = 0;
    virtual void disconnect() = 0;
    virtual bool isConnected() = 0;
    // The transport's write result, negative on failure.
    virtual int64_t send(const Packet& packet) = 0;
    // There is one slot, so a second listener replaces the first.
    void setEventListener(PacketChannelEventListener* listener) { _eventListener = listener; }
    PacketChannelEventListener* getEventListener() const { return _eventListener; }

protected:
    // Null until set and not owned; implementations need to check it before delivering an event.
    PacketChannelEventListener* _eventListener = nullptr;
    Platform* _platform;
};

} // namespace unifiedprotocol

/*
 * Each callback appends to a public list or raises the count, so a test can drive a channel and
 * afterwards check packets and disconnect reasons in arrival order.
 */
#pragma once

#include <unifiedprotocol/PacketChannel.h>

#include <string>
#include <vector>

// Records what a packet channel reports.
struct PacketRecorder : unifiedprotocol::PacketChannelEventListener {
    std::vector<unifiedprotocol::Packet> packets;
    int connected = 0;
    std::vector<std::string> disconnects;

    void packetReceived(const unifiedprotocol::Packet& packet) override { packets.push_back(packet); }
    void connectedEvent() override { ++connected; }
    void disconnectedEvent(std::string reason) override { disconnects.push_back(reason); }
};

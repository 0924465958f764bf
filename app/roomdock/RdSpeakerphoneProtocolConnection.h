#pragma once

#include "roomdock/ControlProtocolConnectionInterface.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace speakerphoneprotocol {
class ProtocolChannel;
}

namespace lpconference {

// The speakerphone control connection: TCP to port 1235 of the room dock, TLS with the laptop in
// the server role, the speakerphone messages on top. What the room dock reports is only logged.
// Every connect starts from scratch (new transport, TLS connection and channel). Callbacks run on
// the TLS and network threads and only log and set the atomic error flag.
class RdSpeakerphoneProtocolConnection : public ControlProtocolConnectionInterface {
public:
    static constexpr uint16_t kControlPort = 1235;

    RdSpeakerphoneProtocolConnection();
    ~RdSpeakerphoneProtocolConnection() override;

    bool isConnected() override;
    // Blocks for the TCP connect and at most 5 s of handshake; true once the handshake is done.
    bool connect(const ConnectionSettings& settings) override;
    bool disconnect() override;
    // Without a channel (no connect yet) these throw std::runtime_error.
    void setMicActive(bool active) override;
    void requestTakeover() override;

private:
    void onNetworkError(const std::string& text);
    speakerphoneprotocol::ProtocolChannel& channel();

    std::unique_ptr<speakerphoneprotocol::ProtocolChannel> m_channel;
    std::atomic<bool> m_error{false};
};

} // namespace lpconference

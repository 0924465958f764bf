#pragma once

#include <memory>

namespace lpconference {

struct ConnectionSettings;

// The speakerphone control connection as the audio pipeline holds it.
class ControlProtocolConnectionInterface {
public:
    virtual ~ControlProtocolConnectionInterface() = default;
    virtual bool isConnected() = 0;
    virtual bool connect(const ConnectionSettings& settings) = 0;
    virtual bool disconnect() = 0;
    virtual void setMicActive(bool active) = 0;
    virtual void requestTakeover() = 0;
};

// A new, unconnected speakerphone control connection.
std::unique_ptr<ControlProtocolConnectionInterface> createControlProtocolConnection();

} // namespace lpconference

#pragma once

#include "commsstack/BaseUnitConnection.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

namespace networkcommsstack {

// The Base Unit data connection over plain TCP: one byte connection, made in the constructor and
// never replaced. Its listener hears only of its end.
class NetworkBaseUnitConnection : public commsstack::BaseUnitConnection {
public:
    NetworkBaseUnitConnection(const std::string& host, uint16_t port);
    // Tells a live listener once (onLowerLayersConnectionChanged), then closes the TCP connection.
    ~NetworkBaseUnitConnection() override;

    void setListener(std::weak_ptr<Listener> listener) override;
    std::weak_ptr<commsstack::LowerLayersConnection> getLowerLayersConnection() override;
    bool isConnected() override;

private:
    std::shared_ptr<commsstack::LowerLayersConnection> connection_;
    std::mutex listenerMutex_;
    std::weak_ptr<Listener> listener_;
};

} // namespace networkcommsstack

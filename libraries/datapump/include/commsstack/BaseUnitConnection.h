#pragma once

#include "commsstack/LowerLayersConnection.h"

#include <memory>

namespace commsstack {

// A data connection to the Base Unit whose byte connection may be replaced over time.
class BaseUnitConnection {
public:
    class Listener {
    public:
        virtual ~Listener() = default;
        // A new byte connection is in place (or the connection is going away): fetch it again.
        virtual void onLowerLayersConnectionChanged() = 0;
    };

    virtual ~BaseUnitConnection() = default;
    // Keeps one listener, replacing the previous one; an empty pointer removes it.
    virtual void setListener(std::weak_ptr<Listener> listener) = 0;
    // Empty when there is no byte connection.
    virtual std::weak_ptr<LowerLayersConnection> getLowerLayersConnection() = 0;
    virtual bool isConnected() = 0;
};

} // namespace commsstack

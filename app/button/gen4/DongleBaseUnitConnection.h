#pragma once

#include <commsstack/BaseUnitConnection.h>

#include <memory>

namespace donglecontroller {

// The data connection to the Base Unit through the Ruz4 Uzeriv: its byte connection (the data link)
// is made anew on every createDataConnectionToBaseUnit. Places are replaced on the dongle manager's
// thread; other threads take shared copies or lock the weak references per use.
class DongleBaseUnitConnection : public commsstack::BaseUnitConnection {
public:
    // Releases the previous byte connection, makes a new one through the factory record, tells the
    // listener and answers whether the new one is connected.
    bool createDataConnectionToBaseUnit();

    void setListener(std::weak_ptr<Listener> listener) override;
    std::weak_ptr<commsstack::LowerLayersConnection> getLowerLayersConnection() override;
    bool isConnected() override;

private:
    std::shared_ptr<commsstack::LowerLayersConnection> lowerLayersConnection_;
    std::weak_ptr<Listener> listener_;
};

} // namespace donglecontroller

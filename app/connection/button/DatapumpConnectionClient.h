#pragma once

#include "connection/EDSConnectionClient.h"

#include <memory>

namespace donglecontroller {
class Dongle;
}

namespace DatapumpComm {

class DatapumpConnectionClientImpl;

// The connection client of the Ruz4 Uzeriv variant: each connection the protocol asks for is one
// channel of the data pump over the Button's data connection. Construct it in the thread that is
// to run the Button's callbacks (the connection thread): its scheduler belongs to that thread.
class DatapumpConnectionClient : public EDSConnectionClient {
public:
    DatapumpConnectionClient();
    // Shuts the data pump down, then the dongle manager.
    ~DatapumpConnectionClient() override;

    EDSAbstractConnection* mpAddConnection(QString aDescriptor, QString aAddress) override;
    // The dongle manager; lock it for every use.
    std::weak_ptr<donglecontroller::Dongle> dongle() const;

private:
    std::shared_ptr<DatapumpConnectionClientImpl> m_impl;
};

} // namespace DatapumpComm

#pragma once

#include "connection/BaseUnitConnectionMediator.h"
#include "connection/button/BaseUnitConnectionGen2And3.h"

#include <QString>

#include <memory>

namespace client {

class DongleListener;

// Where the data-pump variant's TCP data connection goes: the user's settings "DatapumpHost" and
// "DatapumpPort" of "Software\Velto\Lumaportal Client\Button", by default 192.168.2.1 port 2345.
struct DatapumpEndpoint {
    static constexpr const char* kDefaultHost = "192.168.2.1";
    static constexpr quint16 kDefaultPort = 2345;

    QString host = QString::fromLatin1(kDefaultHost);
    quint16 port = kDefaultPort;

    static DatapumpEndpoint fromSettings();
};

// The network twin of the Ruz4 Uzeriv variant: UnifiedProtocol over data-pump channels whose data
// connection is plain TCP, without a Button or crypto provider. Nothing in the client selects it;
// it exists for Base Units reached by a data pump over the network (and for tests).
// Connection thread only.
class BaseUnitConnectionDatapump : public BaseUnitConnectionMediator {
public:
    static constexpr const char* kBaseUnitAddress = "0.0.0.0:6542";

    BaseUnitConnectionDatapump(std::weak_ptr<BaseUnitConnectionProxy> proxy,
                               std::shared_ptr<BaseUnitConnectionProtocolSettings> settings,
                               std::shared_ptr<DongleListener> dongleListener,
                               DatapumpEndpoint endpoint = DatapumpEndpoint::fromSettings(),
                               ButtonProtocolCreators creators = buttonProtocolCreators());
    ~BaseUnitConnectionDatapump() override;

    bool dumpState(SSLogger::SSUnit& unit) override;
    bool initialise() override;
    bool isButtonConnection() override { return false; }
    // Added connections carry the adapter's address, "0.0.0.0:6542": the channel's port is read
    // from it (the bare host would name no port, and the channel could not open).
    EDSAbstractConnection* addConnection(QString descriptor) override;

    EDSConnectionClient* connectionClient() const { return m_connectionClient; }

private:
    std::shared_ptr<DongleListener> m_dongleListener;
    DatapumpEndpoint m_endpoint;
    ButtonProtocolCreators m_creators;
};

} // namespace client

#pragma once

#include "connection/BaseUnitConnectionMediator.h"

#include <QByteArray>
#include <QString>

namespace client {

// The transport variant of a Base Unit reached directly over the network: a TCP connection
// client, a crypto provider without a Button and the UnifiedProtocol adapter that drives the
// sharing session. Connection thread only.
class BaseUnitConnectionNetwork : public BaseUnitConnectionMediator {
public:
    BaseUnitConnectionNetwork(std::weak_ptr<BaseUnitConnectionProxy> listener,
                              std::shared_ptr<BaseUnitConnectionProtocolSettings> settings,
                              const QString& baseUnitAddress, quint16 port);
    ~BaseUnitConnectionNetwork() override;

    bool dumpState(SSLogger::SSUnit& unit) override;
    bool initialise() override;
    bool isButtonConnection() override { return false; }
    EDSAbstractConnection* addConnection(QString descriptor) override;
    // A new connection client replaces (and deletes) the previous one.
    virtual void createConnectionClient();

    const QString& baseUnitAddress() const { return m_baseUnitAddress; }
    EDSConnectionClient* connectionClient() const { return m_connectionClient; }
    // The trusted CA the sessions of this process use, in memory; empty: TrustAnchors::baseUnitCaCertificate().
    static void setCaCertificate(QByteArray pem);

private:
    QString m_baseUnitAddress; // "host:port"
};

// Installs the network variant in the process-wide variant factory, in front of whatever
// factory was there for the other kinds.
void installNetworkVariant();

} // namespace client

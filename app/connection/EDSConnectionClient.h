#pragma once

#include <QObject>
#include <QString>

class EDSAbstractConnection;

// Makes one more connection to a peer. The descriptor names the purpose of the connection to the
// peer; how it travels is the client's business.
class EDSConnectionClient : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // A new, unconnected connection owned by the caller, or null when the address cannot be used.
    virtual EDSAbstractConnection* mpAddConnection(QString aDescriptor, QString aAddress) = 0;
    // Writes the state of the client's connections to the log; nothing here.
    virtual void mpLogStatus() {}
    // Told by the connection mediator when its Base Unit went away; nothing here.
    virtual void onBaseUnitDisconnected() {}
};

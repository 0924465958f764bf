/*
 * Turns an address into an unconnected EDSNetworkConnection for the caller to connect.
 */
#include "connection/EDSNetworkConnectionClient.h"

#include "connection/EDSNetworkConnection.h"

#include <QStringList>

EDSAbstractConnection* EDSNetworkConnectionClient::mpAddConnection(QString aDescriptor, QString aAddress)
{
    // IPv6 literals are cut at their first colon; no caller passes one.
    const QStringList parts = aAddress.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return nullptr;
    quint16 port = kDefaultPort;
    if (parts.size() > 1) {
        bool ok = false;
        // Text that is no number from 0 to 65535, such as "70000", gives port 0, not the default.
        port = parts.at(1).toUShort(&ok, 10);
        if (!ok)
            port = 0;
    }
    return new EDSNetworkConnection(parts.at(0), port, aDescriptor);
}

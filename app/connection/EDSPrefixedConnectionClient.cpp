/*
 * Puts a prefix and a slash before the descriptor, then lets the wrapped client make the
 * connection.
 */
#include "connection/EDSPrefixedConnectionClient.h"

EDSPrefixedConnectionClient::EDSPrefixedConnectionClient(EDSConnectionClient* wrapped) : m_wrapped(wrapped) {}

EDSAbstractConnection* EDSPrefixedConnectionClient::mpAddConnection(QString aDescriptor, QString aAddress)
{
    if (!m_wrapped)
        return nullptr;
    if (m_prefix.isEmpty())
        return m_wrapped->mpAddConnection(aDescriptor, aAddress);
    return m_wrapped->mpAddConnection(QStringLiteral("%1/%2").arg(m_prefix, aDescriptor), aAddress);
}

// Cuts at the first slash: "a/b/c" gives "a" and "b/c". Without a slash the outputs stay
// untouched.
bool EDSPrefixedConnectionClient::mpSplitDescriptor(const QString& descriptor, QString* prefix, QString* rest)
{
    const int slash = descriptor.indexOf(QLatin1Char('/'));
    if (slash < 0)
        return false;
    if (prefix)
        *prefix = descriptor.left(slash);
    if (rest)
        *rest = descriptor.mid(slash + 1);
    return true;
}

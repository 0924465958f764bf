#pragma once

#include "connection/EDSConnectionClient.h"

// Wraps a connection client (not owned) and puts "<prefix>/" in front of every descriptor.
class EDSPrefixedConnectionClient : public EDSConnectionClient {
    Q_OBJECT
public:
    explicit EDSPrefixedConnectionClient(EDSConnectionClient* wrapped);
    EDSAbstractConnection* mpAddConnection(QString aDescriptor, QString aAddress) override;

    void mpSetPrefix(const QString& prefix) { m_prefix = prefix; }
    QString mpGetPrefix() const { return m_prefix; }
    // Cuts at the first "/"; false, changing nothing, when there is none.
    static bool mpSplitDescriptor(const QString& descriptor, QString* prefix, QString* rest);

private:
    EDSConnectionClient* m_wrapped;
    QString m_prefix;
};

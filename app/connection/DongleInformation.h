#pragma once

#include "sslogger/SSLoggable.h"

#include <QString>

#include <memory>

namespace client {

class DongleListener;

// The identity of the Button a connection runs through. A changed value is stored, logged and
// told to the listener (held weakly) once; the "received" flags record that an answer came,
// whatever its value. Connection thread only.
class DongleInformation : public SSLogger::SSLoggable {
public:
    explicit DongleInformation(std::weak_ptr<DongleListener> listener);

    // The three values with their "received" flags (not the correlation id). Always true.
    bool dumpState(SSLogger::SSUnit& unit) override;

    void setSerialNumber(const QString& serial);
    void setDongleVersionNumber(const QString& version);
    void setDongleMacAddress(const QString& address);
    void setCorrelationId(const QString& id);
    // Serial number, version number and MAC address have all been reported.
    bool isComplete() const;

    const QString& serialNumber() const { return _serialNumber; }
    const QString& dongleVersionNumber() const { return _dongleVersionNumber; }
    const QString& dongleMacAddress() const { return _dongleMacAddress; }
    const QString& correlationId() const { return m_correlationId; }

private:
    bool _serialNumberReceived = false;
    QString _serialNumber = QStringLiteral("unknown");
    bool _dongleVersionNumberReceived = false;
    QString _dongleVersionNumber = QStringLiteral("unknown");
    bool _dongleMacAddressReceived = false;
    QString _dongleMacAddress = QStringLiteral("unknown");
    QString m_correlationId;
    std::weak_ptr<DongleListener> m_listener;
};

} // namespace client

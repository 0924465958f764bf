/*
 * Keeps the latest values reported for a Button and passes on those that differ from what is
 * stored. The setters for serial number, version and MAC address first raise their flag and then
 * go through change, which stores and logs; when it returns true, the listener is locked and
 * called if it still exists. isComplete reads the flags alone, so an answer that changes nothing
 * still counts. The correlation id has no flag and plays no part in completeness.
 */
#include "connection/DongleInformation.h"

#include "connection/DongleListener.h"
#include "sslogger/SSUnit.h"

#include <lol/QtStream.h>
#include <lol/lol.h>

namespace client {

namespace {
// Stores a changed value, logs it and tells a live listener; false when nothing changed.
bool change(QString& stored, const QString& value, const char* prefix)
{
    if (stored == value)
        return false;
    stored = value;
    LOL_DEBUG << prefix << value << ">>.";
    return true;
}
} // namespace

DongleInformation::DongleInformation(std::weak_ptr<DongleListener> listener) : m_listener(std::move(listener)) {}

void DongleInformation::setSerialNumber(const QString& serial)
{
    // Raised before the comparison: a reported "unknown" equals the initial value, so change
    // returns false and the listener hears nothing, yet isComplete must count the answer.
    _serialNumberReceived = true;
    if (change(_serialNumber, serial, "Serial number received from dongle: <<"))
        if (auto listener = m_listener.lock())
            listener->onDongleSerialNumberReceived(_serialNumber);
}

void DongleInformation::setDongleVersionNumber(const QString& version)
{
    _dongleVersionNumberReceived = true;
    if (change(_dongleVersionNumber, version, "Version number received from dongle: <<"))
        if (auto listener = m_listener.lock())
            listener->onDongleVersionNumberReceived(_dongleVersionNumber);
}

void DongleInformation::setDongleMacAddress(const QString& address)
{
    _dongleMacAddressReceived = true;
    if (change(_dongleMacAddress, address, "Mac address received from dongle: <<"))
        if (auto listener = m_listener.lock())
            listener->onDongleMacAddressReceived(_dongleMacAddress);
}

void DongleInformation::setCorrelationId(const QString& id)
{
    // The stored id starts as a null QString, which Qt compares equal to an empty one, so a first
    // empty id is neither logged nor passed on.
    if (change(m_correlationId, id, "Correlation id received from dongle: <<"))
        if (auto listener = m_listener.lock())
            listener->onDongleCorrelationIdReceived(m_correlationId);
}

bool DongleInformation::isComplete() const
{
    return _serialNumberReceived && _dongleVersionNumberReceived && _dongleMacAddressReceived;
}

bool DongleInformation::dumpState(SSLogger::SSUnit& unit)
{
    unit.addValue("_serialNumberReceived", _serialNumberReceived);
    unit.addValue("_serialNumber", _serialNumber);
    unit.addValue("_dongleVersionNumberReceived", _dongleVersionNumberReceived);
    unit.addValue("_dongleVersionNumber", _dongleVersionNumber);
    unit.addValue("_dongleMacAddressReceived", _dongleMacAddressReceived);
    unit.addValue("_dongleMacAddress", _dongleMacAddress);
    return true;
}

} // namespace client

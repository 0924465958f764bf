/*
 * Bridges plain virtual calls to Qt signals: a caller that knows just DongleListener calls an
 * override, which emits the matching signal in the caller's thread. No state is kept and nothing
 * is filtered, so two equal calls give two emissions. Receivers connected directly run before the
 * override returns; queued ones run later from their own event loop with copies of the arguments.
 */
#pragma once

#include "connection/DongleListener.h"

#include <QObject>

namespace client {

// Turns every Button event into the Qt signal of the same name ("sg" + "On..."), arguments
// unchanged; the connection decides how they are connected.
class DongleListenerQtAdapter : public QObject, public DongleListener {
    Q_OBJECT
public:
    // Made without a QObject parent, which leaves its lifetime to whoever holds it, for example
    // through a shared_ptr behind the weak_ptr that DongleInformation keeps.
    DongleListenerQtAdapter() = default;

    void onDongleConnectionEstablished() override { emit sgOnDongleConnectionEstablished(); }
    void onDongleButtonPressed() override { emit sgOnDongleButtonPressed(); }
    void onDongleButtonReleased() override { emit sgOnDongleButtonReleased(); }
    void onDongleVersionNumberReceived(QString version) override { emit sgOnDongleVersionNumberReceived(version); }
    void onDongleMacAddressReceived(QString address) override { emit sgOnDongleMacAddressReceived(address); }
    void onDongleSerialNumberReceived(QString serial) override { emit sgOnDongleSerialNumberReceived(serial); }
    void onDongleCorrelationIdReceived(QString id) override { emit sgOnDongleCorrelationIdReceived(id); }
    void onDongleSSIDReceived(QString ssid) override { emit sgOnDongleSSIDReceived(ssid); }
    void onVersionOfButtonPairingDeviceChanged(QString version) override
    {
        emit sgOnVersionOfButtonPairingDeviceChanged(version);
    }
    void onButtonErrorStatusUpdate(int errorCode) override { emit sgOnButtonErrorStatusUpdate(errorCode); }
    void onDongleConnectionBroken(bool wasInitialising) override { emit sgOnDongleConnectionBroken(wasInitialising); }
    void onButtonNeedsRepair() override { emit sgOnButtonNeedsRepair(); }
    void onQuickButtonPressed() override { emit sgOnQuickButtonPressed(); }
    // Qt's meta-type system knows QVariantMap already, so this signal can cross threads in a
    // queued connection without a registration call.
    void onErrorReportReceived(QVariantMap properties) override { emit sgOnErrorReportReceived(properties); }
    void onSSIDNotFound(QString roomName) override { emit sgOnSSIDNotFound(roomName); }
    void onButtonErrorOccured(QString roomName, QString message) override
    {
        emit sgOnButtonErrorOccured(roomName, message);
    }

signals:
    void sgOnDongleConnectionEstablished();
    void sgOnDongleButtonPressed();
    void sgOnDongleButtonReleased();
    void sgOnDongleVersionNumberReceived(QString aVersion);
    void sgOnDongleMacAddressReceived(QString aAddress);
    // Carries the serial number; parameter names play no part in a connection, where Qt matches
    // the types.
    void sgOnDongleSerialNumberReceived(QString aVersion);
    void sgOnDongleCorrelationIdReceived(QString id);
    void sgOnDongleSSIDReceived(QString aSSID);
    void sgOnVersionOfButtonPairingDeviceChanged(QString aVersion);
    void sgOnButtonErrorStatusUpdate(int aErrorCode);
    void sgOnDongleConnectionBroken(bool aWasInitialising);
    void sgOnButtonNeedsRepair();
    void sgOnQuickButtonPressed();
    void sgOnErrorReportReceived(QVariantMap aProperties);
    void sgOnSSIDNotFound(QString aRoomName);
    void sgOnButtonErrorOccured(QString aRoomName, QString aMessage);
};

} // namespace client

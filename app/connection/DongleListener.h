/*
 * Pure interface between the code that talks to a Button and whoever reacts to its events; a
 * concrete class such as DongleListenerQtAdapter has to implement the whole set, so a callback
 * added here must be added there too.
 */
#pragma once

#include <QString>
#include <QVariantMap>

namespace client {

// What a Button connection variant reports about its Button. Called in the connection thread.
class DongleListener {
public:
    virtual ~DongleListener() = default;
    virtual void onDongleConnectionEstablished() = 0;
    virtual void onDongleButtonPressed() = 0;
    virtual void onDongleButtonReleased() = 0;
    // Strings and maps come by value, so an implementation has its own copy and may keep or
    // forward it after the call returns.
    virtual void onDongleVersionNumberReceived(QString version) = 0;
    virtual void onDongleMacAddressReceived(QString address) = 0;
    virtual void onDongleSerialNumberReceived(QString serial) = 0;
    virtual void onDongleCorrelationIdReceived(QString id) = 0;
    virtual void onDongleSSIDReceived(QString ssid) = 0;
    virtual void onVersionOfButtonPairingDeviceChanged(QString version) = 0;
    virtual void onButtonErrorStatusUpdate(int errorCode) = 0;
    virtual void onDongleConnectionBroken(bool wasInitialising) = 0;
    virtual void onButtonNeedsRepair() = 0;
    virtual void onQuickButtonPressed() = 0;
    virtual void onErrorReportReceived(QVariantMap properties) = 0;
    virtual void onSSIDNotFound(QString roomName) = 0;
    virtual void onButtonErrorOccured(QString roomName, QString message) = 0;
};

} // namespace client

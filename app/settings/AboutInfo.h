#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>

class IClientCore;

namespace client {

// Identification data of the current connection for the About page, the REST interface and the
// client core's version checks. Filled piecewise by the connection thread's signals (queued to
// the GUI thread), emptied by clear(). GUI thread only; no lock.
class AboutInfo : public QObject {
    Q_OBJECT
public:
    explicit AboutInfo(IClientCore* core);
    ~AboutInfo() override;

public slots:
    // Connected to the connection thread's signals (queued).
    void setButtonSerialNumber(QString value) { _buttonSerialNumber = std::move(value); }
    void setButtonMacAddress(QString value) { _buttonMacAddress = std::move(value); }
    void setButtonVersion(QString value) { _buttonVersion = std::move(value); }
    void setBaseUnitVersion(QString value) { _baseUnitVersion = std::move(value); }
    void setBaseUnitHardwareVersion(QString value) { _baseUnitHardwareVersion = std::move(value); }
    void setBaseUnitProductName(QString value);
    void setVersionOfClientSoftwareOnBaseUnit(QString value) { _clientVersionOnBaseUnit = std::move(value); }
    void setVersionOfButtonFirmwareOnBaseUnit(QString value) { _buttonFirmwareOnBaseUnit = std::move(value); }
    void setVersionOfButtonPairingDevice(QString value) { _buttonPairingVersion = std::move(value); }
    void setConnectionId(QString value) { _connectionId = std::move(value); }
    void setBaseUnitSerialNumber(QString value) { _baseUnitSerialNumber = std::move(value); }
    void setBaseUnitIPAddresses(QString wired, QString accessPoint, QString clientMode);

public:

    QString getButtonSerialNumber() const { return _buttonSerialNumber; }
    QString getButtonMacAddress() const { return _buttonMacAddress; }
    QString getButtonVersion() const { return _buttonVersion; }
    QString getBaseUnitVersion() const { return _baseUnitVersion; }
    QString getBaseUnitHardwareVersion() const { return _baseUnitHardwareVersion; }
    QString getBaseUnitProductName() const { return _baseUnitProductName; }
    QString getVersionOfClientSoftwareOnBaseUnit() const { return _clientVersionOnBaseUnit; }
    QString getVersionOfButtonFirmwareOnBaseUnit() const { return _buttonFirmwareOnBaseUnit; }
    QString getButtonPairingVersion() const { return _buttonPairingVersion; }
    QString getConnectionId() const { return _connectionId; }
    // The stored serial number, else the one of the discovered entry of the meeting room.
    QString getBaseUnitSerialNumber() const;

    void clear();
    QVariantMap toVariantMap() const;

    // "Q7ORCA" -> "TK-4", "Q7HERON" -> "TK-9", any other name unchanged (exact match).
    static QString displayProductName(const QString& reported);
    // The compiler's build date ("Mmm dd yyyy", day padded with a blank).
    static QString buildDate();

private:
    QString baseUnitAddress() const;

    QString _buttonSerialNumber;
    QString _buttonMacAddress;
    QString _buttonVersion;
    QString _baseUnitVersion;
    QString _baseUnitHardwareVersion;
    QString _baseUnitProductName;
    QString _clientVersionOnBaseUnit;
    QString _buttonFirmwareOnBaseUnit;
    QString _buttonPairingVersion;
    QString _connectionId;
    QString _baseUnitSerialNumber;
    QString _wiredIPAddress;
    QString _accessPointIPAddress;
    QString _clientModeIPAddress;
    IClientCore* _core;
};

} // namespace client

#include "settings/AboutInfo.h"

#include "core/IClientCore.h"
#include "discovery/BaseunitListModel.h"

#include <lol/QtStream.h>
#include <lol/lol.h>

namespace client {

AboutInfo::AboutInfo(IClientCore* core)
    : _core(core)
{
}

AboutInfo::~AboutInfo() = default;

void AboutInfo::setBaseUnitProductName(QString value)
{
    if (value == _baseUnitProductName)
        return;
    LOL_DEBUG << "[client::AboutInfo::setBaseUnitProductName] Product name: " << value;
    _baseUnitProductName = std::move(value);
}

void AboutInfo::setBaseUnitIPAddresses(QString wired, QString accessPoint, QString clientMode)
{
    _wiredIPAddress = std::move(wired);
    _accessPointIPAddress = std::move(accessPoint);
    _clientModeIPAddress = std::move(clientMode);
}

void AboutInfo::clear()
{
    for (QString* text : {&_buttonSerialNumber, &_buttonMacAddress, &_buttonVersion, &_baseUnitVersion,
                          &_baseUnitHardwareVersion, &_baseUnitProductName, &_clientVersionOnBaseUnit,
                          &_buttonFirmwareOnBaseUnit, &_buttonPairingVersion, &_connectionId, &_baseUnitSerialNumber,
                          &_wiredIPAddress, &_accessPointIPAddress, &_clientModeIPAddress})
        text->clear();
}

QString AboutInfo::displayProductName(const QString& reported)
{
    if (reported == QLatin1String("Q7ORCA"))
        return QStringLiteral("TK-4");
    if (reported == QLatin1String("Q7HERON"))
        return QStringLiteral("TK-9");
    return reported;
}

QString AboutInfo::buildDate()
{
    return QStringLiteral(__DATE__);
}

QString AboutInfo::getBaseUnitSerialNumber() const
{
    if (!_core)
        return QString();
    if (!_baseUnitSerialNumber.isEmpty())
        return _baseUnitSerialNumber;
    const auto list = _core->mfGetBaseUnitList();
    const auto item = list ? list->findByName(_core->mfGetMeetingRoomName()) : nullptr;
    return item ? item->serialNumber : QString();
}

QString AboutInfo::baseUnitAddress() const
{
    const IClientCore::ApplicationState state = _core->mfGetAppState();
    if (state != IClientCore::READYTOSHARE && state != IClientCore::SHARING)
        return QString();
    if (_core->mfGetConnectionMethod() == IClientCore::BUTTON) {
        for (const QString* address : {&_wiredIPAddress, &_clientModeIPAddress, &_accessPointIPAddress}) {
            if (!address->isEmpty())
                return *address;
        }
        const auto list = _core->mfGetBaseUnitList();
        const auto item = list ? list->findByName(_core->mfGetMeetingRoomName()) : nullptr;
        if (!item)
            return QString();
        return item->wiredIP.isEmpty() ? item->wirelessIP : item->wiredIP;
    }
    QString address;
    quint16 port = 0;
    _core->mfGetBaseUnitAddress(address, port);
    return address;
}

QVariantMap AboutInfo::toVariantMap() const
{
    if (!_core)
        return {};
    const QString productName = displayProductName(_baseUnitProductName);
    QVariantMap map;
    map[QStringLiteral("clientVersion")] = _core->mfGetClientVersion();
    map[QStringLiteral("clientBuildDate")] = buildDate();
    map[QStringLiteral("baseUnitMeetingRoomName")] = _core->mfGetMeetingRoomName();
    map[QStringLiteral("baseUnitVersion")] = _baseUnitVersion;
    map[QStringLiteral("baseUnitHardwareVersion")] = _baseUnitHardwareVersion;
    map[QStringLiteral("baseUnitProductName")] = productName;
    map[QStringLiteral("baseUnitProductNameWithHardwareVersion")] =
        _baseUnitHardwareVersion == QLatin1String("2.0") ? productName + QStringLiteral(" Gen2") : productName;
    map[QStringLiteral("baseUnitAddress")] = baseUnitAddress();
    map[QStringLiteral("baseUnitSerialNumber")] = getBaseUnitSerialNumber();
    map[QStringLiteral("buttonVersion")] = _buttonVersion;
    map[QStringLiteral("buttonSerialNumber")] = _buttonSerialNumber;
    map[QStringLiteral("buttonMacAddress")] = _buttonMacAddress;
    return map;
}

} // namespace client

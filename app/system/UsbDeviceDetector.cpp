#include "system/UsbDeviceDetector.h"

#include <lol/QtStream.h>
#include <lol/lol.h>

UsbDeviceDetector::UsbDeviceDetector(Enumeration enumerate)
    : DeviceDetector(false, QStringLiteral("UsbDeviceDetector")), mvEnumerate(std::move(enumerate))
{
    qRegisterMetaType<USBDeviceMetaData>("USBDeviceMetaData");
    if (!mvEnumerate)
        mvEnumerate = [] { return findConnectedButtons(); };
}

UsbDeviceDetector::~UsbDeviceDetector() { mpStop(); }

void UsbDeviceDetector::mpDetectDevice()
{
    const QList<USBDeviceMetaData> buttons = mvEnumerate();
    const bool present = !buttons.isEmpty();
    if (present == isButtonPresent())
        return;
    setButtonPresent(present);
    if (!present) {
        LOL_DEBUG << "UsbDeviceDetector has detected that button is removed.";
        emit sgButtonRemoved(false);
        return;
    }
    LOL_DEBUG << QStringLiteral("UsbDeviceDetector has detected that button is inserted - path %1.")
                     .arg(buttons.first().devicePath);
    emit sgButtonInserted(buttons.first());
}

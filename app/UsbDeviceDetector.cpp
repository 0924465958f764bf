#include "UsbDeviceDetector.h"

UsbDeviceDetector::UsbDeviceDetector() : DeviceDetector(true, QStringLiteral("UsbDeviceDetector"))
{
    qRegisterMetaType<USBDeviceMetaData>("USBDeviceMetaData");
}

UsbDeviceDetector::~UsbDeviceDetector() { mpStop(); }

void UsbDeviceDetector::reportInserted(const USBDeviceMetaData& metaData)
{
    setButtonPresent(true);
    emit sgButtonInserted(metaData);
}

void UsbDeviceDetector::reportRemoved()
{
    setButtonPresent(false);
    emit sgButtonRemoved(false);
}

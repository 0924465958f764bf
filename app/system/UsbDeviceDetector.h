#pragma once

#include "eds/DeviceDetector.h"
#include "rest/ButtonDevices.h"

#include <functional>

// Watches for Buttons being plugged in or pulled out on the detector's polling thread. Each step
// lists the Buttons present and reports transitions only: the first Button listed when Buttons
// appear, a removal when the last one goes.
class UsbDeviceDetector : public DeviceDetector {
    Q_OBJECT
public:
    using Enumeration = std::function<QList<USBDeviceMetaData>()>;

    // `enumerate`: how the Buttons are listed (default findConnectedButtons).
    explicit UsbDeviceDetector(Enumeration enumerate = Enumeration());
    ~UsbDeviceDetector() override;

signals:
    void sgButtonInserted(USBDeviceMetaData metaDataOfFoundButton);

protected:
    void mpDetectDevice() override;

private:
    Enumeration mvEnumerate;
};

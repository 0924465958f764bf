#pragma once

#include "eds/DeviceDetector.h"
#include "rest/ButtonDevices.h"




// Watches for the Button on the detector's polling thread. Until the Button link lands it finds
// none; report() lets a caller (a test, later the Button link) announce an insertion or removal,
// which arrives queued on the GUI thread like the detector's own signals.
class UsbDeviceDetector : public DeviceDetector {
    Q_OBJECT
public:
    UsbDeviceDetector();
    ~UsbDeviceDetector() override;

    // Any thread.
    void reportInserted(const USBDeviceMetaData& metaData);
    void reportRemoved();

signals:
    void sgButtonInserted(USBDeviceMetaData metaDataOfFoundButton);

protected:
    void mpDetectDevice() override {}
};

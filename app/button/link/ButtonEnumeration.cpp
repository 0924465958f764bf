#include "button/link/ButtonEnumeration.h"

#include <hid/hidapi_exports.h>

QList<USBDeviceMetaData> findConnectedButtons()
{
    return findConnectedButtons(buttonIds());
}

QList<USBDeviceMetaData> findConnectedButtons(const ButtonIds& ids)
{
    qRegisterMetaType<USBDeviceMetaData>("USBDeviceMetaData");
    QList<USBDeviceMetaData> buttons;
    unsigned int errorCode = 0;
    hid_device_info* devices = hid_enumerate(0, 0, 0, 0, &errorCode);
    for (const hid_device_info* device = devices; device; device = device->next) {
        if (!device->path || device->vendor_id != ids.vendorId)
            continue;
        int type = -1;
        if (device->product_id == ids.gen2ProductId)
            type = 0;
        else if (device->product_id == ids.gen3ProductId)
            type = 1;
        else if (device->product_id == ids.gen4ProductId)
            type = 2;
        if (type < 0)
            continue;
        USBDeviceMetaData entry;
        entry.connectionType = type;
        entry.devicePath = QString::fromLocal8Bit(device->path);
        buttons.append(entry);
    }
    hid_free_enumeration(devices);
    return buttons;
}

std::string buttonConnectionTypeName(int connectionType)
{
    switch (connectionType) {
    case 0:
        return "GEN2";
    case 1:
        return "GEN3";
    case 2:
        return "GEN4";
    default:
        return "unknown connection type";
    }
}

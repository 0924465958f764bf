#include "button/gen4/DongleInformation.h"

#include <lol/lol.h>

namespace donglecontroller {
namespace {
std::string text(const char* value) { return value ? std::string(value) : std::string(); }
} // namespace

DongleInformation::DongleInformation(std::weak_ptr<bg4ctl::ButtonGen4DeviceSync> deviceSync,
                                     std::shared_ptr<ButtonsEventsListeners> listeners)
    : deviceSync_(std::move(deviceSync)), listeners_(std::move(listeners))
{
}

void DongleInformation::setListener(std::weak_ptr<Listener> listener)
{
    listeners_->setDongleInfoListener(std::move(listener));
}

int DongleInformation::getPairingState()
{
    auto sync = deviceSync_.lock();
    bool paired = false;
    if (!sync || sync->isPaired(paired) != bg4ctl::Ok)
        return 0;
    return paired ? 1 : 2;
}

std::string DongleInformation::manufacturingEntry(uint16_t key)
{
    std::lock_guard<std::mutex> lock(mutex_);
    return text(bg4ctl_keyvalueblob_get_string_entry(manufacturingInfo_.blob(), key));
}

std::string DongleInformation::connectionEntry(uint16_t key)
{
    std::lock_guard<std::mutex> lock(mutex_);
    return text(bg4ctl_keyvalueblob_get_string_entry(connectionInfo_.blob(), key));
}

std::string DongleInformation::getMacAddress() { return manufacturingEntry(2); }
std::string DongleInformation::getVersionNumber() { return manufacturingEntry(4); }
std::string DongleInformation::getSerialNumber() { return manufacturingEntry(1); }
std::string DongleInformation::getConnectionInfoEntry4() { return connectionEntry(4); }
std::string DongleInformation::getMeetingRoomName() { return connectionEntry(1); }

void DongleInformation::refresh()
{
    auto sync = deviceSync_.lock();
    if (!sync)
        return;
    bg4ctl::ManufacturingInfoBlob manufacturing;
    if (sync->getManufacturingInfo(manufacturing) == bg4ctl::Ok) {
        std::lock_guard<std::mutex> lock(mutex_);
        manufacturingInfo_ = manufacturing;
    }
    bg4ctl::ConnectionInfoBlob connection;
    if (sync->getConnectionInfo(connection) == bg4ctl::Ok) {
        std::lock_guard<std::mutex> lock(mutex_);
        connectionInfo_ = connection;
    }
}

void DongleInformation::logManufacturingInfo()
{
    LOL_INFO << "[DongleInformation::logManufacturingInfo]";
    LOL_INFO << "serialNumber=" << manufacturingEntry(1);
    LOL_INFO << "macAddress=" << manufacturingEntry(2);
    LOL_INFO << "buttonUUID=" << manufacturingEntry(3);
    LOL_INFO << "versionNumber=" << manufacturingEntry(4);
    LOL_INFO << "ISOVersionNumber=" << manufacturingEntry(5);
    LOL_INFO << "articleNumber=" << manufacturingEntry(6);
    LOL_INFO << "minimumSupportedVersionNumber=" << manufacturingEntry(7);
}

void DongleInformation::logConnectionInfo()
{
    bool internal = true; // an absent entry is written as true
    {
        std::lock_guard<std::mutex> lock(mutex_);
        bg4ctl_keyvalueblob_get_boolean_entry(connectionInfo_.blob(), 3, &internal);
    }
    LOL_INFO << "[DongleInformation::logConnectionInfo]";
    LOL_INFO << "meetingRoomName=" << connectionEntry(1);
    LOL_INFO << "meetingRoomLocation=" << connectionEntry(2);
    LOL_INFO << "isInternalAccessPoint=" << (internal ? "true" : "false");
}

} // namespace donglecontroller

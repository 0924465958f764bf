#pragma once

#include "button/gen4/ButtonsEventsListeners.h"
#include "connection/DongleInfo.h"

#include <bg4ctl/ButtonGen4DeviceSync.h>

#include <memory>
#include <mutex>

namespace donglecontroller {

// What a Ruz4 Uzeriv tells about itself: the text getters read what the last refresh stored (a
// failed read keeps the previous content) and never call the Button.
class DongleInformation : public DongleInfo {
public:
    DongleInformation(std::weak_ptr<bg4ctl::ButtonGen4DeviceSync> deviceSync,
                      std::shared_ptr<ButtonsEventsListeners> listeners);

    void setListener(std::weak_ptr<Listener> listener) override;
    // 1 paired, 2 not paired, 0 without a Button or when the Button did not answer.
    int getPairingState() override;
    std::string getMacAddress() override;
    std::string getVersionNumber() override;
    std::string getSerialNumber() override;
    std::string getConnectionInfoEntry4() override;
    std::string getMeetingRoomName() override;
    void refresh() override;
    void logManufacturingInfo() override;
    void logConnectionInfo() override;

private:
    std::string manufacturingEntry(uint16_t key);
    std::string connectionEntry(uint16_t key);

    std::weak_ptr<bg4ctl::ButtonGen4DeviceSync> deviceSync_;
    std::mutex mutex_; // the stored blobs: refresh may replace them while another thread reads
    bg4ctl::ConnectionInfoBlob connectionInfo_;
    bg4ctl::ManufacturingInfoBlob manufacturingInfo_;
    std::shared_ptr<ButtonsEventsListeners> listeners_;
};

} // namespace donglecontroller

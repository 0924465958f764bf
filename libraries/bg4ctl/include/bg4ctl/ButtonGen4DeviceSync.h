#pragma once

// bg4ctl::ButtonGen4DeviceSync: the blocking interface to one connected Button. Each operation
// sends one request through the controller and waits for the answer until the reply deadline
// (Timeout), returns ConnectionLost at once after disconnect, and otherwise the Button's status
// translated. The caller installs a send function for outgoing bytes and feeds received bytes to
// handleReceivedData; notifications reach the ButtonListener on the receive worker.
#include "bg4ctl/ButtonListener.h"
#include "bg4ctl/KeyValueBlobHolder.h"
#include "bg4ctl/PairingConfig.h"
#include "bg4ctl/StatusCode.h"
#include "bg4ctl/file.h"
#include "bg4ctl/getters.h"
#include "bg4ctl/setters.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace bg4ctl {

struct DeviceSyncConfig {
    uint32_t bufferCount = 5;
    std::chrono::milliseconds replyTimeout{5000};
};

class ButtonGen4DeviceSync {
public:
    using SendFunction = std::function<bool(const uint8_t* data, int64_t length)>;

    virtual ~ButtonGen4DeviceSync() = default;
    virtual void setSecurityLevel(uint32_t level) = 0;
    // An empty function changes nothing. Replacing waits for a send in progress.
    virtual void setSendFunction(SendFunction function) = 0;
    // 0 all taken, 128 framing error (rest of the call dropped), 130 no free receive buffer.
    virtual uint32_t handleReceivedData(const uint8_t* data, uint32_t length) = 0;
    virtual statusCode setProductionTest(bg4ctl_ProductionTestType type, const uint8_t* data, uint32_t length,
                                         std::string& answer) = 0;
    virtual statusCode setPKIBlob(const uint8_t* data, uint32_t length) = 0;
    virtual statusCode setRoomdockConfig(const RoomdockConfigBlob& config) = 0;
    virtual statusCode setClientState(bg4ctl_setClientState_t state) = 0;
    virtual statusCode clearDataAssetType(uint8_t assetType) = 0;
    virtual statusCode setManufacturingInfo(const ManufacturingInfoBlob& info) = 0;
    virtual statusCode getLedState(bg4ctl_ledState& state) = 0;
    virtual statusCode isPaired(bool& paired) = 0;
    virtual statusCode getButtonIP(bg4ctl_ipAddress_t& address) = 0;
    virtual statusCode getManufacturingInfo(ManufacturingInfoBlob& info) = 0;
    virtual statusCode getProtocolVersion(uint16_t& major, uint16_t& minor) = 0;
    virtual statusCode getRoomdockConfig(RoomdockConfigBlob& config) = 0;
    virtual statusCode signHmacData(const std::vector<uint8_t>& data, std::vector<uint8_t>& answer) = 0;
    virtual statusCode signEcdsaData(const std::vector<uint8_t>& data, std::vector<uint8_t>& answer) = 0;
    virtual statusCode getSessionVerificationKey(const std::vector<uint8_t>& challenge, std::vector<uint8_t>& answer) = 0;
    virtual statusCode getCertificate(std::vector<uint8_t>& certificate) = 0;
    virtual statusCode setPairingLock() = 0;
    virtual statusCode setPairingConfig(const PairingConfig& config, bool applicationOnly) = 0;
    virtual statusCode getPairingConfig(PairingConfig& config) = 0;
    virtual statusCode getPeerTime(uint32_t value, uint32_t& peerTime, uint32_t& roundTripMs) = 0;
    virtual statusCode getConnectionInfo(ConnectionInfoBlob& info) = 0;
    virtual statusCode setPeripheralState(const PeripheralStateBlob& state) = 0;
    virtual statusCode sendFile(bg4ctl_fileType type, const std::string& path, std::function<void(float)> progress,
                                std::chrono::milliseconds timeout) = 0;
    // The sink runs on the receive worker and is detached when the call returns.
    virtual statusCode getFile(bg4ctl_fileType type, std::function<bool(const uint8_t*, uint32_t)> sink) = 0;
    virtual statusCode runDebugCommand(const std::string& command, std::string& answer) = 0;
    // Fails every waiting operation with ConnectionLost; later operations return it at once.
    virtual void disconnect() = 0;
};

// Null when the controller cannot be made (no context or no worker).
std::unique_ptr<ButtonGen4DeviceSync> createButtonGen4DeviceSync(const DeviceSyncConfig& config,
                                                                 std::shared_ptr<ButtonListener> listener);

} // namespace bg4ctl

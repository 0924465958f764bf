#pragma once

#include "bg4ctl/ButtonGen4Controller.h"
#include "bg4ctl/ButtonGen4DeviceSync.h"

#include <atomic>
#include <fstream>
#include <future>
#include <map>
#include <memory>
#include <mutex>

namespace bg4ctl {

// A value set once by the first completion that reports it; later reports are dropped.
template <typename T>
class OnceResult {
public:
    OnceResult()
        : future_(promise_.get_future())
    {
    }
    void set(T value)
    {
        if (!done_.exchange(true))
            promise_.set_value(std::move(value));
    }
    bool waitUntil(std::chrono::steady_clock::time_point deadline)
    {
        return future_.wait_until(deadline) == std::future_status::ready;
    }
    T take() { return future_.get(); }

private:
    std::atomic<bool> done_{false};
    std::promise<T> promise_;
    std::future<T> future_;
};

class ButtonGen4DeviceSyncImpl : public ButtonGen4DeviceSync {
public:
    ButtonGen4DeviceSyncImpl(const DeviceSyncConfig& config, std::shared_ptr<ButtonListener> listener,
                             std::unique_ptr<ButtonGen4ControllerImpl> controller);
    ~ButtonGen4DeviceSyncImpl() override;

    void setSecurityLevel(uint32_t level) override;
    void setSendFunction(SendFunction function) override;
    uint32_t handleReceivedData(const uint8_t* data, uint32_t length) override;
    statusCode setProductionTest(bg4ctl_ProductionTestType type, const uint8_t* data, uint32_t length,
                                 std::string& answer) override;
    statusCode setPKIBlob(const uint8_t* data, uint32_t length) override;
    statusCode setRoomdockConfig(const RoomdockConfigBlob& config) override;
    statusCode setClientState(bg4ctl_setClientState_t state) override;
    statusCode clearDataAssetType(uint8_t assetType) override;
    statusCode setManufacturingInfo(const ManufacturingInfoBlob& info) override;
    statusCode getLedState(bg4ctl_ledState& state) override;
    statusCode isPaired(bool& paired) override;
    statusCode getButtonIP(bg4ctl_ipAddress_t& address) override;
    statusCode getManufacturingInfo(ManufacturingInfoBlob& info) override;
    statusCode getProtocolVersion(uint16_t& major, uint16_t& minor) override;
    statusCode getRoomdockConfig(RoomdockConfigBlob& config) override;
    statusCode signHmacData(const std::vector<uint8_t>& data, std::vector<uint8_t>& answer) override;
    statusCode signEcdsaData(const std::vector<uint8_t>& data, std::vector<uint8_t>& answer) override;
    statusCode getSessionVerificationKey(const std::vector<uint8_t>& challenge, std::vector<uint8_t>& answer) override;
    statusCode getCertificate(std::vector<uint8_t>& certificate) override;
    statusCode setPairingLock() override;
    statusCode setPairingConfig(const PairingConfig& config, bool applicationOnly) override;
    statusCode getPairingConfig(PairingConfig& config) override;
    statusCode getPeerTime(uint32_t value, uint32_t& peerTime, uint32_t& roundTripMs) override;
    statusCode getConnectionInfo(ConnectionInfoBlob& info) override;
    statusCode setPeripheralState(const PeripheralStateBlob& state) override;
    statusCode sendFile(bg4ctl_fileType type, const std::string& path, std::function<void(float)> progress,
                        std::chrono::milliseconds timeout) override;
    statusCode getFile(bg4ctl_fileType type, std::function<bool(const uint8_t*, uint32_t)> sink) override;
    statusCode runDebugCommand(const std::string& command, std::string& answer) override;
    void disconnect() override;

private:
    enum GetCertificateCmdType { getCertificateCmd = 0, getCertificateV2Cmd = 1 };
    using ChallengeMember = void (ButtonGen4ControllerImpl::*)(bg4ctl_iodevice*, std::vector<uint8_t>,
                                                               ButtonGen4ControllerImpl::ChallengeCompletion);

    // A setter whose completion carries only the status.
    template <typename Issue>
    statusCode setterRequest(Issue issue);
    statusCode doChallenge(ChallengeMember member, const std::vector<uint8_t>& data, std::vector<uint8_t>& answer);
    statusCode getCertificateGenericVersion(GetCertificateCmdType type, std::vector<uint8_t>& certificate);
    statusCode getManufacturingInfoV1(bg4ctl_manufacturingInfo_V1_5_t& record, uint32_t* peerVersion);
    statusCode getManufacturingInfoV2(ManufacturingInfoBlob& info);
    statusCode setPairingConfigGeneric(const std::map<std::string, std::string>& parameters, bool memorySync);
    bool getButtonFWImageInfo(const std::string& path, std::ifstream& file, uint32_t& start, uint32_t& size);
    static int32_t sendThroughFunction(void* user, const uint8_t* message, uint32_t length);

    std::shared_ptr<ButtonListener> listener_;
    std::unique_ptr<ButtonGen4ControllerImpl> controller_;
    bg4ctl_iodevice* device_ = nullptr;
    std::atomic<bool> active_{true};
    std::mutex sendMutex_;
    SendFunction sendFunction_;
};

} // namespace bg4ctl

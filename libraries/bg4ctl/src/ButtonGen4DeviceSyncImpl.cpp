#include "ButtonGen4DeviceSyncImpl.h"

#include "tracing.h"

#include <osa/osa.h>

#include <cstring>
#include <tuple>

namespace bg4ctl {

std::unique_ptr<ButtonGen4DeviceSync> createButtonGen4DeviceSync(const DeviceSyncConfig& config,
                                                                 std::shared_ptr<ButtonListener> listener)
{
    std::unique_ptr<ButtonGen4ControllerImpl> controller = createButtonGen4Controller(config.bufferCount);
    if (!controller)
        return nullptr;
    return std::unique_ptr<ButtonGen4DeviceSync>(
        new ButtonGen4DeviceSyncImpl(config, std::move(listener), std::move(controller)));
}

ButtonGen4DeviceSyncImpl::ButtonGen4DeviceSyncImpl(const DeviceSyncConfig& config,
                                                   std::shared_ptr<ButtonListener> listener,
                                                   std::unique_ptr<ButtonGen4ControllerImpl> controller)
    : listener_(std::move(listener))
    , controller_(std::move(controller))
{
    controller_->setReplyTimeout(config.replyTimeout);
    device_ = bg4ctl_iodevice_create();
    bg4ctl_setIodevice(controller_->getContext(), device_);
    // The device writes through the stored function, which setSendFunction swaps under its mutex;
    // until one is stored, messages are dropped.
    bg4ctl_iodevice_setDriverSendCallback(device_, &ButtonGen4DeviceSyncImpl::sendThroughFunction, this);

    controller_->setButtonEventListener(device_, [this](uint32_t type, uint32_t event) {
        std::shared_ptr<ButtonListener> listener = listener_;
        if (!listener)
            return;
        if (type == 0)
            listener->onMainButtonEvent(event != 0);
        else if (type == 1)
            listener->onQuickButtonEvent(event != 0);
    });
    controller_->setLoggingListener(device_, [this](uint32_t level, std::string text) {
        if (std::shared_ptr<ButtonListener> listener = listener_)
            listener->onLogMessage(level, text);
    });
    controller_->setStatusChangeListener(device_, [this](uint32_t status, bool flag) {
        std::shared_ptr<ButtonListener> listener = listener_;
        if (!listener)
            return;
        if (status == 0)
            listener->onStatusChangeKind0(flag);
        else if (status == 1)
            listener->onStatusChangeKind1(flag);
    });
    controller_->setGetterRequestHandler([this](const std::vector<uint8_t>& request, std::vector<uint8_t>& answer) {
        std::shared_ptr<ButtonListener> listener = listener_;
        if (!listener)
            return bg4ctl_getters_fail;
        return listener->onGetterRequest(request, answer) == Ok ? bg4ctl_getters_ok : bg4ctl_getters_fail;
    });
    controller_->setEventReportListener(device_, [this](const bg4ctl_keyvalueblob_t* blob) {
        std::shared_ptr<ButtonListener> listener = listener_;
        if (!listener || !blob)
            return;
        EventReportBlob report;
        report.replaceContent(blob);
        listener->onEventReport(report);
    });
    controller_->setRoomdockStatusListener(device_, [this](const bg4ctl_keyvalueblob_t* blob) {
        std::shared_ptr<ButtonListener> listener = listener_;
        if (!listener || !blob)
            return;
        KeyValueBlob<2048, uint16_t> status;
        status.replaceContent(blob);
        uint32_t first = 0;
        uint32_t second = 0;
        if (status.getUint32(1, first) && status.getUint32(2, second))
            listener->onRoomdockStatusChange(first, second);
    });
}

ButtonGen4DeviceSyncImpl::~ButtonGen4DeviceSyncImpl()
{
    controller_.reset();
    bg4ctl_iodevice_destroy(device_);
    {
        std::lock_guard<std::mutex> lock(sendMutex_);
        sendFunction_ = nullptr;
    }
    listener_.reset();
}

void ButtonGen4DeviceSyncImpl::setSecurityLevel(uint32_t level)
{
    bg4ctl_iodevice_setSecurityLevel(device_, level);
}

int32_t ButtonGen4DeviceSyncImpl::sendThroughFunction(void* user, const uint8_t* message, uint32_t length)
{
    auto* self = static_cast<ButtonGen4DeviceSyncImpl*>(user);
    std::lock_guard<std::mutex> lock(self->sendMutex_);
    if (!self->sendFunction_)
        return 0;
    return self->sendFunction_(message, int64_t(length)) ? 1 : 0;
}

void ButtonGen4DeviceSyncImpl::setSendFunction(SendFunction function)
{
    if (!function)
        return;
    std::lock_guard<std::mutex> lock(sendMutex_);
    sendFunction_ = std::move(function);
}

uint32_t ButtonGen4DeviceSyncImpl::handleReceivedData(const uint8_t* data, uint32_t length)
{
    return bg4ctl_iodevice_handleDriverDataReceived(device_, data, length, osaWaitForever);
}

void ButtonGen4DeviceSyncImpl::disconnect()
{
    active_.exchange(false);
    controller_->abortPendingRequests();
    bg4ctl_iodevice_disconnect(device_);
}

// ---------------------------------------------------------------------------------------------

template <typename Issue>
statusCode ButtonGen4DeviceSyncImpl::setterRequest(Issue issue)
{
    if (!active_)
        return ConnectionLost;
    auto result = std::make_shared<OnceResult<bg4ctl_settersStatus>>();
    issue([result](bg4ctl_settersStatus status) { result->set(status); });
    if (!result->waitUntil(controller_->replyDeadline()))
        return Timeout;
    return fromSetterStatus(result->take());
}

statusCode ButtonGen4DeviceSyncImpl::setProductionTest(bg4ctl_ProductionTestType type, const uint8_t* data,
                                                       uint32_t length, std::string& answer)
{
    if (!active_)
        return ConnectionLost;
    using Value = std::pair<bg4ctl_settersStatus, std::string>;
    auto result = std::make_shared<OnceResult<Value>>();
    controller_->setProductionTest(device_, type, data, length, [result](bg4ctl_settersStatus s, std::string text) {
        result->set(Value(s, std::move(text)));
    });
    if (!result->waitUntil(controller_->replyDeadline()))
        return Timeout;
    Value value = result->take();
    answer = std::move(value.second);
    return fromSetterStatus(value.first);
}

statusCode ButtonGen4DeviceSyncImpl::setPKIBlob(const uint8_t* data, uint32_t length)
{
    return setterRequest([&](auto completion) { controller_->setPKIBlob(device_, data, length, completion); });
}

statusCode ButtonGen4DeviceSyncImpl::setRoomdockConfig(const RoomdockConfigBlob& config)
{
    return setterRequest([&](auto completion) { controller_->setRoomdockConfig(device_, config, completion); });
}

statusCode ButtonGen4DeviceSyncImpl::setClientState(bg4ctl_setClientState_t state)
{
    return setterRequest([&](auto completion) { controller_->setClientState(device_, state, completion); });
}

statusCode ButtonGen4DeviceSyncImpl::clearDataAssetType(uint8_t assetType)
{
    return setterRequest([&](auto completion) { controller_->clearDataAssetType(device_, assetType, completion); });
}

statusCode ButtonGen4DeviceSyncImpl::setManufacturingInfo(const ManufacturingInfoBlob& info)
{
    return setterRequest([&](auto completion) { controller_->setManufacturingInfo(device_, info, completion); });
}

statusCode ButtonGen4DeviceSyncImpl::setPairingLock()
{
    return setterRequest([&](auto completion) { controller_->setPairingLock(device_, completion); });
}

statusCode ButtonGen4DeviceSyncImpl::setPeripheralState(const PeripheralStateBlob& state)
{
    return setterRequest([&](auto completion) { controller_->setPeripheralState(device_, state, completion); });
}

statusCode ButtonGen4DeviceSyncImpl::getLedState(bg4ctl_ledState& state)
{
    if (!active_)
        return ConnectionLost;
    using Value = std::pair<bg4ctl_gettersStatus, bg4ctl_ledState>;
    auto result = std::make_shared<OnceResult<Value>>();
    controller_->getLedState(device_, [result](bg4ctl_gettersStatus s, bg4ctl_ledState v) { result->set(Value(s, v)); });
    if (!result->waitUntil(controller_->replyDeadline()))
        return Timeout;
    const Value value = result->take();
    state = value.second;
    return fromGetterStatus(value.first);
}

statusCode ButtonGen4DeviceSyncImpl::isPaired(bool& paired)
{
    if (!active_)
        return ConnectionLost;
    using Value = std::pair<bg4ctl_gettersStatus, bool>;
    auto result = std::make_shared<OnceResult<Value>>();
    controller_->isPaired(device_, [result](bg4ctl_gettersStatus s, bool v) { result->set(Value(s, v)); });
    if (!result->waitUntil(controller_->replyDeadline()))
        return Timeout;
    const Value value = result->take();
    paired = value.second;
    return fromGetterStatus(value.first);
}

statusCode ButtonGen4DeviceSyncImpl::getButtonIP(bg4ctl_ipAddress_t& address)
{
    if (!active_)
        return ConnectionLost;
    using Value = std::pair<bg4ctl_gettersStatus, bg4ctl_ipAddress_t>;
    auto result = std::make_shared<OnceResult<Value>>();
    controller_->getButtonIP(device_, [result](bg4ctl_gettersStatus s, const bg4ctl_ipAddress_t* a) {
        bg4ctl_ipAddress_t copy = {};
        if (a)
            copy = *a;
        result->set(Value(s, copy));
    });
    if (!result->waitUntil(controller_->replyDeadline()))
        return Timeout;
    const Value value = result->take();
    address = value.second;
    return fromGetterStatus(value.first);
}

statusCode ButtonGen4DeviceSyncImpl::getManufacturingInfoV1(bg4ctl_manufacturingInfo_V1_5_t& record,
                                                            uint32_t* peerVersion)
{
    if (!active_)
        return ConnectionLost;
    using Value = std::tuple<bg4ctl_gettersStatus, bg4ctl_manufacturingInfo_V1_5_t, uint32_t>;
    auto result = std::make_shared<OnceResult<Value>>();
    controller_->getManufacturingInfoV1(
        device_, [result](bg4ctl_gettersStatus s, const bg4ctl_manufacturingInfo_V1_5_t* r, uint32_t version) {
            bg4ctl_manufacturingInfo_V1_5_t copy = {};
            if (r && s == bg4ctl_getters_ok)
                copy = *r;
            result->set(Value(s, copy, version));
        });
    if (!result->waitUntil(controller_->replyDeadline()))
        return Timeout;
    const Value value = result->take();
    if (peerVersion)
        *peerVersion = std::get<2>(value);
    if (std::get<0>(value) == bg4ctl_getters_ok)
        record = std::get<1>(value);
    return fromGetterStatus(std::get<0>(value));
}

statusCode ButtonGen4DeviceSyncImpl::getManufacturingInfoV2(ManufacturingInfoBlob& info)
{
    if (!active_)
        return ConnectionLost;
    using Value = std::pair<bg4ctl_gettersStatus, std::shared_ptr<ManufacturingInfoBlob>>;
    auto result = std::make_shared<OnceResult<Value>>();
    controller_->getManufacturingInfoV2(device_, [result](bg4ctl_gettersStatus s, const bg4ctl_keyvalueblob_t* b, uint32_t) {
        std::shared_ptr<ManufacturingInfoBlob> holder;
        if (s == bg4ctl_getters_ok && b) {
            holder = std::make_shared<ManufacturingInfoBlob>();
            holder->replaceContent(b);
        }
        result->set(Value(s, holder));
    });
    if (!result->waitUntil(controller_->replyDeadline()))
        return Timeout;
    const Value value = result->take();
    if (value.first == bg4ctl_getters_ok && value.second)
        info = *value.second;
    return fromGetterStatus(value.first);
}

namespace {
std::string fieldText(const char* field, size_t size)
{
    return std::string(field, strnlen(field, size));
}
} // namespace

statusCode ButtonGen4DeviceSyncImpl::getManufacturingInfo(ManufacturingInfoBlob& info)
{
    const statusCode r = getManufacturingInfoV2(info);
    if (r != NotImplemented && r != Timeout)
        return r;
    bg4ctl_manufacturingInfo_V1_5_t record = {};
    const statusCode v1 = getManufacturingInfoV1(record, nullptr);
    if (v1 != Ok)
        return v1;
    info.addString(MI_KEY_serialNumber, fieldText(record.text1, sizeof(record.text1)).c_str());
    info.addString(MI_KEY_macAddress, fieldText(record.text2, sizeof(record.text2)).c_str());
    info.addString(MI_KEY_buttonUUID, fieldText(record.text3, sizeof(record.text3)).c_str());
    info.addString(MI_KEY_versionNumber, fieldText(record.text4, sizeof(record.text4)).c_str());
    info.addString(MI_KEY_isoVersionNumber, fieldText(record.text5, sizeof(record.text5)).c_str());
    info.addString(MI_KEY_articleNumber, fieldText(record.text6, sizeof(record.text6)).c_str());
    info.addString(MI_KEY_minimumSupportedVersionNumber, fieldText(record.text7, sizeof(record.text7)).c_str());
    info.addUint64(MI_KEY_numbers12, uint64_t(record.number1) | (uint64_t(record.number2) << 32));
    info.addUint32(MI_KEY_number3, record.number3);
    info.addUint32(MI_KEY_number4, record.number4);
    info.addString(MI_KEY_text8, fieldText(record.text8, sizeof(record.text8)).c_str());
    info.addString(MI_KEY_text9, fieldText(record.text9, sizeof(record.text9)).c_str());
    return Ok;
}

statusCode ButtonGen4DeviceSyncImpl::getProtocolVersion(uint16_t& major, uint16_t& minor)
{
    bg4ctl_manufacturingInfo_V1_5_t record = {};
    uint32_t version = 0xFFFFFFFFu; // stays so when no answer came
    const statusCode r = getManufacturingInfoV1(record, &version);
    if (version == 0xFFFFFFFFu)
        return r;
    major = uint16_t(version >> 16);
    minor = uint16_t(version & 0xFFFFu);
    return r;
}

template <typename Blob, typename Issue>
static statusCode blobGetter(std::atomic<bool>& active, ButtonGen4ControllerImpl& controller, Blob& out, Issue issue)
{
    if (!active)
        return ConnectionLost;
    using Value = std::pair<bg4ctl_gettersStatus, std::shared_ptr<Blob>>;
    auto result = std::make_shared<OnceResult<Value>>();
    issue([result](bg4ctl_gettersStatus s, const bg4ctl_keyvalueblob_t* b) {
        std::shared_ptr<Blob> holder;
        if (s == bg4ctl_getters_ok && b) {
            holder = std::make_shared<Blob>();
            holder->replaceContent(b);
        }
        result->set(Value(s, holder));
    });
    if (!result->waitUntil(controller.replyDeadline()))
        return Timeout;
    const Value value = result->take();
    if (value.first == bg4ctl_getters_ok && value.second)
        out = *value.second;
    return fromGetterStatus(value.first);
}

statusCode ButtonGen4DeviceSyncImpl::getRoomdockConfig(RoomdockConfigBlob& config)
{
    return blobGetter(active_, *controller_, config,
                      [&](auto completion) { controller_->getRoomdockConfig(device_, completion); });
}

statusCode ButtonGen4DeviceSyncImpl::getConnectionInfo(ConnectionInfoBlob& info)
{
    return blobGetter(active_, *controller_, info,
                      [&](auto completion) { controller_->getConnectionInfo(device_, completion); });
}

statusCode ButtonGen4DeviceSyncImpl::doChallenge(ChallengeMember member, const std::vector<uint8_t>& data,
                                                 std::vector<uint8_t>& answer)
{
    if (!active_)
        return ConnectionLost;
    using Value = std::pair<bg4ctl_gettersStatus, std::vector<uint8_t>>;
    auto result = std::make_shared<OnceResult<Value>>();
    (controller_.get()->*member)(device_, data, [result](bg4ctl_gettersStatus s, std::vector<uint8_t> bytes) {
        result->set(Value(s, std::move(bytes)));
    });
    if (!result->waitUntil(controller_->replyDeadline()))
        return Timeout;
    Value value = result->take();
    answer = std::move(value.second);
    return fromGetterStatus(value.first);
}

statusCode ButtonGen4DeviceSyncImpl::signHmacData(const std::vector<uint8_t>& data, std::vector<uint8_t>& answer)
{
    return doChallenge(&ButtonGen4ControllerImpl::signHmacData, data, answer);
}

statusCode ButtonGen4DeviceSyncImpl::signEcdsaData(const std::vector<uint8_t>& data, std::vector<uint8_t>& answer)
{
    return doChallenge(&ButtonGen4ControllerImpl::signEcdsaData, data, answer);
}

statusCode ButtonGen4DeviceSyncImpl::getSessionVerificationKey(const std::vector<uint8_t>& challenge,
                                                               std::vector<uint8_t>& answer)
{
    return doChallenge(&ButtonGen4ControllerImpl::getSessionVerificationKey, challenge, answer);
}

statusCode ButtonGen4DeviceSyncImpl::getCertificateGenericVersion(GetCertificateCmdType type,
                                                                  std::vector<uint8_t>& certificate)
{
    if (!active_)
        return ConnectionLost;
    using Value = std::pair<bg4ctl_gettersStatus, std::vector<uint8_t>>;
    auto result = std::make_shared<OnceResult<Value>>();
    auto completion = [result](bg4ctl_gettersStatus s, std::vector<uint8_t> bytes, void*) {
        result->set(Value(s, std::move(bytes)));
    };
    if (type == getCertificateCmd)
        controller_->getCertificate(device_, completion, nullptr);
    else if (!controller_->getCertificateV2(device_, completion, nullptr))
        return NotImplemented;
    if (!result->waitUntil(controller_->replyDeadline()))
        return Timeout;
    Value value = result->take();
    certificate = std::move(value.second);
    return fromGetterStatus(value.first);
}

statusCode ButtonGen4DeviceSyncImpl::getCertificate(std::vector<uint8_t>& certificate)
{
    const statusCode r = getCertificateGenericVersion(getCertificateV2Cmd, certificate);
    if (r == NotImplemented)
        return getCertificateGenericVersion(getCertificateCmd, certificate);
    return r;
}

statusCode ButtonGen4DeviceSyncImpl::getPeerTime(uint32_t value, uint32_t& peerTime, uint32_t& roundTripMs)
{
    if (!active_)
        return ConnectionLost;
    using Value = std::tuple<bg4ctl_gettersStatus, uint32_t, uint32_t>;
    auto result = std::make_shared<OnceResult<Value>>();
    controller_->getPeerTime(device_, value, [result](bg4ctl_gettersStatus s, uint32_t t, uint32_t rt) {
        result->set(Value(s, t, rt));
    });
    if (!result->waitUntil(controller_->replyDeadline()))
        return Timeout;
    const Value v = result->take();
    peerTime = std::get<1>(v);
    roundTripMs = std::get<2>(v);
    return fromGetterStatus(std::get<0>(v));
}

statusCode ButtonGen4DeviceSyncImpl::runDebugCommand(const std::string& command, std::string& answer)
{
    if (!active_)
        return ConnectionLost;
    using Value = std::pair<bg4ctl_gettersStatus, std::string>;
    auto result = std::make_shared<OnceResult<Value>>();
    controller_->runDebugCommand(device_, command, [result](bg4ctl_gettersStatus s, std::string text) {
        result->set(Value(s, std::move(text)));
    });
    if (!result->waitUntil(controller_->replyDeadline()))
        return Timeout;
    Value value = result->take();
    answer = std::move(value.second);
    return fromGetterStatus(value.first);
}

} // namespace bg4ctl

#include "bg4ctl/ButtonGen4Controller.h"

#include "tracing.h"

#include <cstring>
#include <system_error>

namespace bg4ctl {

namespace {

constexpr uint32_t kMaximumChallenge[4] = {0, bg4ctl_hmacDataRoom, bg4ctl_challengeRoom, bg4ctl_challengeRoom};

ButtonGen4ControllerImpl* self(void* user)
{
    return static_cast<ButtonGen4ControllerImpl*>(user);
}

// Takes the completion stored under the counter and calls it outside the table's lock.
template <typename Table, typename... Args>
void complete(Table& table, uint32_t counter, Args&&... args)
{
    typename std::remove_reference<decltype(table.entries.begin()->second)>::type completion;
    if (table.take(counter, completion) && completion)
        completion(std::forward<Args>(args)...);
}

// Calls every stored completion in counter order with the lock held, then empties the table.
template <typename Table, typename... Args>
void abortTable(Table& table, Args... args)
{
    std::lock_guard<std::mutex> lock(table.mutex);
    for (auto& entry : table.entries)
        if (entry.second)
            entry.second(args...);
    table.entries.clear();
}

template <typename Table, typename Listener, typename... Args>
void notify(Table& table, bg4ctl_iodevice* device, Args&&... args)
{
    Listener listener;
    if (table.copy(device, listener) && listener)
        listener(std::forward<Args>(args)...);
}

std::string textOf(const char* text, size_t size)
{
    return text ? std::string(text, strnlen(text, size)) : std::string();
}

} // namespace

ButtonGen4ControllerImpl::ButtonGen4ControllerImpl(bg4ctl_context* context, std::thread receiveThread,
                                                   std::thread sendThread)
    : context_(context)
    , receiveThread_(std::move(receiveThread))
    , sendThread_(std::move(sendThread))
{
    registerWithCore();
}

ButtonGen4ControllerImpl::~ButtonGen4ControllerImpl()
{
    abortPendingRequests();
    bg4ctl_stop(context_);
    if (receiveThread_.joinable())
        receiveThread_.join();
    if (sendThread_.joinable())
        sendThread_.join();
    bg4ctl_destroy(context_);
}

std::unique_ptr<ButtonGen4ControllerImpl> createButtonGen4Controller(uint32_t bufferCount)
{
    bg4ctl_context* context = bg4ctl_create(bufferCount);
    if (!context)
        return nullptr;
    std::thread receive;
    std::thread send;
    try {
        receive = std::thread([context] { bg4ctl_receiveThreadEntry(context); });
        send = std::thread([context] { bg4ctl_sendThreadEntry(context); });
    } catch (const std::system_error&) {
        BG4CTL_TRACE_ERROR("could not start the workers of the control protocol");
        bg4ctl_stop(context);
        if (receive.joinable())
            receive.join();
        bg4ctl_destroy(context);
        return nullptr;
    }
    return std::unique_ptr<ButtonGen4ControllerImpl>(
        new ButtonGen4ControllerImpl(context, std::move(receive), std::move(send)));
}

void ButtonGen4ControllerImpl::registerWithCore()
{
    bg4ctl_getters* g = bg4ctl_getGetters(context_);
    bg4ctl_getters_registerPairingParameterReply(g, &onPairingParameter, this);
    bg4ctl_getters_registerHmacReply(g, &onChallenge, this);
    bg4ctl_getters_registerEcdsaReply(g, &onChallenge, this);
    bg4ctl_getters_registerSessionVerificationKeyReply(g, &onChallenge, this);
    bg4ctl_getters_registerCertificateReply(g, &onCertificate, this);
    bg4ctl_getters_registerManufacturingInfoReply(g, &onManufacturingInfo, this);
    bg4ctl_getters_registerLedStateReply(g, &onLedState, this);
    bg4ctl_getters_registerDebugCommandReply(g, &onDebugCommand, this);
    bg4ctl_getters_registerPairedReply(g, &onPaired, this);
    bg4ctl_getters_registerButtonIPReply(g, &onButtonIP, this);
    bg4ctl_getters_registerManufacturingInfoV2Reply(g, &onManufacturingInfoV2, this);
    bg4ctl_getters_registerRoomdockConfigReply(g, &onRoomdockConfig, this);
    bg4ctl_getters_registerPeerTimeReply(g, &onPeerTime, this);
    bg4ctl_getters_registerConnectionInfoReply(g, &onConnectionInfo, this);
    bg4ctl_getters_registerSessionVerificationKeyHandler(g, &onSessionVerificationKeyRequest, this);

    bg4ctl_setters* s = bg4ctl_getSetters(context_);
    for (uint32_t type = 0; type < bg4ctl_setterTypeCount; ++type)
        bg4ctl_setters_registerReply(s, type, &onSetterStatus, this);
    bg4ctl_setters_registerProductionTestReply(s, &onProductionTest, this);

    bg4ctl_notifications* n = bg4ctl_getNotifications(context_);
    bg4ctl_notifications_registerButtonEvent(n, &onButtonEvent, this);
    bg4ctl_notifications_registerLogMessage(n, &onLogMessage, this);
    bg4ctl_notifications_registerStatusChange(n, &onStatusChange, this);
    bg4ctl_notifications_registerEventReport(n, &onEventReport, this);
    bg4ctl_notifications_registerRoomdockStatusChange(n, &onRoomdockStatus, this);

    bg4ctl_file* f = bg4ctl_getFile(context_);
    bg4ctl_file_registerInitReply(f, &onInitReply, this);
    bg4ctl_file_registerDataReply(f, &onDataReply, this);
    bg4ctl_file_registerEndReply(f, &onEndReply, this);
    bg4ctl_file_registerGetReply(f, &onGetReply, this);
    bg4ctl_file_registerInitHandler(f, &onInitRequest, this);
    bg4ctl_file_registerDataHandler(f, &onDataRequest, this);
    bg4ctl_file_registerEndHandler(f, &onEndRequest, this);
}

// The request holds its table's lock while the core queues the message and the completion is
// stored, so the reply cannot be looked for before. A request the core refuses stores nothing and
// completes at once, outside the lock.
template <typename Table, typename Completion, typename Send, typename Refused>
uint32_t ButtonGen4ControllerImpl::request(Table& table, Completion completion, Send send, Refused refused)
{
    uint32_t counter = 0;
    bool sent = false;
    {
        std::lock_guard<std::mutex> lock(table.mutex);
        sent = send(&counter);
        if (sent)
            table.entries[counter] = std::move(completion);
    }
    if (!sent && completion)
        refused(completion);
    return counter;
}

#define GETTER_FAIL(...) [](auto& c) { c(bg4ctl_getters_fail, __VA_ARGS__); }
#define SETTER_FAIL(...) [](auto& c) { c(bg4ctl_setters_fail, __VA_ARGS__); }
#define SETTER_FAIL0() [](auto& c) { c(bg4ctl_setters_fail); }

uint32_t ButtonGen4ControllerImpl::getPairingParameter(
    bg4ctl_iodevice* device, const std::string& name,
    std::function<void(bg4ctl_gettersStatus, const bg4ctl_PairingConfiguration_t*, uint32_t)> completion)
{
    return request(
        pendingPairingParameter_, std::move(completion),
        [&](uint32_t* c) { return bg4ctl_getters_getPairingParameter(bg4ctl_getGetters(context_), device, name.c_str(), c); },
        GETTER_FAIL(nullptr, 0));
}

void ButtonGen4ControllerImpl::challenge(uint32_t type, bg4ctl_iodevice* device, Bytes data,
                                         ChallengeCompletion completion)
{
    const bool tooLong = data.size() > kMaximumChallenge[type];
    request(
        pendingChallenges_, std::move(completion),
        [&](uint32_t* c) {
            if (tooLong)
                return false;
            static const uint8_t empty = 0;
            const uint8_t* bytes = data.empty() ? &empty : data.data();
            bg4ctl_getters* g = bg4ctl_getGetters(context_);
            const uint32_t n = uint32_t(data.size());
            return type == bg4ctl_getterHmac    ? bg4ctl_getters_signHmacData(g, device, bytes, n, c)
                   : type == bg4ctl_getterEcdsa ? bg4ctl_getters_signEcdsaData(g, device, bytes, n, c)
                                                : bg4ctl_getters_getSessionVerificationKey(g, device, bytes, n, c);
        },
        [tooLong](auto& c) { c(tooLong ? bg4ctl_getters_invalidPayload : bg4ctl_getters_fail, Bytes()); });
}

void ButtonGen4ControllerImpl::signHmacData(bg4ctl_iodevice* device, Bytes challenge, ChallengeCompletion completion)
{
    this->challenge(bg4ctl_getterHmac, device, std::move(challenge), std::move(completion));
}

void ButtonGen4ControllerImpl::signEcdsaData(bg4ctl_iodevice* device, Bytes challenge, ChallengeCompletion completion)
{
    this->challenge(bg4ctl_getterEcdsa, device, std::move(challenge), std::move(completion));
}

void ButtonGen4ControllerImpl::getSessionVerificationKey(bg4ctl_iodevice* device, Bytes challenge,
                                                         ChallengeCompletion completion)
{
    this->challenge(bg4ctl_getterSessionVerificationKey, device, std::move(challenge), std::move(completion));
}

void ButtonGen4ControllerImpl::getCertificate(bg4ctl_iodevice* device, CertificateCompletion completion, void* user)
{
    std::function<void(bg4ctl_gettersStatus, Bytes)> wrapper = [completion, user](bg4ctl_gettersStatus s, Bytes b) {
        if (completion)
            completion(s, std::move(b), user);
    };
    request(
        pendingCertificates_, std::move(wrapper),
        [&](uint32_t* c) { return bg4ctl_getters_getCertificate(bg4ctl_getGetters(context_), device, c); },
        GETTER_FAIL(Bytes()));
}

bool ButtonGen4ControllerImpl::getCertificateV2(bg4ctl_iodevice* device, CertificateCompletion completion, void* user)
{
    std::lock_guard<std::mutex> lock(pendingCertificates_.mutex);
    uint32_t counter = 0;
    if (!bg4ctl_getters_getCertificateV2(bg4ctl_getGetters(context_), device, &counter))
        return false;
    pendingCertificates_.entries[counter] = [completion, user](bg4ctl_gettersStatus s, Bytes b) {
        if (completion)
            completion(s, std::move(b), user);
    };
    return true;
}

void ButtonGen4ControllerImpl::getManufacturingInfoV1(
    bg4ctl_iodevice* device,
    std::function<void(bg4ctl_gettersStatus, const bg4ctl_manufacturingInfo_V1_5_t*, uint32_t)> completion)
{
    request(
        pendingManufacturingInfoV1_, std::move(completion),
        [&](uint32_t* c) { return bg4ctl_getters_getManufacturingInfo(bg4ctl_getGetters(context_), device, c); },
        GETTER_FAIL(nullptr, 0));
}

void ButtonGen4ControllerImpl::getLedState(bg4ctl_iodevice* device,
                                           std::function<void(bg4ctl_gettersStatus, bg4ctl_ledState)> completion)
{
    request(
        pendingLedState_, std::move(completion),
        [&](uint32_t* c) { return bg4ctl_getters_getLedState(bg4ctl_getGetters(context_), device, c); },
        GETTER_FAIL(bg4ctl_ledState(0)));
}

void ButtonGen4ControllerImpl::runDebugCommand(bg4ctl_iodevice* device, const std::string& command,
                                               std::function<void(bg4ctl_gettersStatus, std::string)> completion)
{
    request(
        pendingDebugCommands_, std::move(completion),
        [&](uint32_t* c) { return bg4ctl_getters_runDebugCommand(bg4ctl_getGetters(context_), device, command.c_str(), c); },
        GETTER_FAIL(std::string()));
}

void ButtonGen4ControllerImpl::isPaired(bg4ctl_iodevice* device, std::function<void(bg4ctl_gettersStatus, bool)> completion)
{
    request(
        pendingIsPaired_, std::move(completion),
        [&](uint32_t* c) { return bg4ctl_getters_isPaired(bg4ctl_getGetters(context_), device, c); },
        GETTER_FAIL(false));
}

void ButtonGen4ControllerImpl::getButtonIP(bg4ctl_iodevice* device,
                                           std::function<void(bg4ctl_gettersStatus, const bg4ctl_ipAddress_t*)> completion)
{
    request(
        pendingButtonIP_, std::move(completion),
        [&](uint32_t* c) { return bg4ctl_getters_getButtonIP(bg4ctl_getGetters(context_), device, c); },
        GETTER_FAIL(nullptr));
}

void ButtonGen4ControllerImpl::getManufacturingInfoV2(
    bg4ctl_iodevice* device,
    std::function<void(bg4ctl_gettersStatus, const bg4ctl_keyvalueblob_t*, uint32_t)> completion)
{
    request(
        pendingManufacturingInfoV2_, std::move(completion),
        [&](uint32_t* c) { return bg4ctl_getters_getManufacturingInfoV2(bg4ctl_getGetters(context_), device, c); },
        GETTER_FAIL(nullptr, 0));
}

void ButtonGen4ControllerImpl::getRoomdockConfig(
    bg4ctl_iodevice* device, std::function<void(bg4ctl_gettersStatus, const bg4ctl_keyvalueblob_t*)> completion)
{
    request(
        pendingRoomdockConfig_, std::move(completion),
        [&](uint32_t* c) { return bg4ctl_getters_getRoomdockConfig(bg4ctl_getGetters(context_), device, c); },
        GETTER_FAIL(nullptr));
}

void ButtonGen4ControllerImpl::getPeerTime(bg4ctl_iodevice* device, uint32_t value,
                                           std::function<void(bg4ctl_gettersStatus, uint32_t, uint32_t)> completion)
{
    request(
        pendingPeerTime_, std::move(completion),
        [&](uint32_t* c) { return bg4ctl_getters_getPeerTime(bg4ctl_getGetters(context_), device, value, c); },
        GETTER_FAIL(0u, 0u));
}

void ButtonGen4ControllerImpl::getConnectionInfo(
    bg4ctl_iodevice* device, std::function<void(bg4ctl_gettersStatus, const bg4ctl_keyvalueblob_t*)> completion)
{
    request(
        pendingConnectionInfo_, std::move(completion),
        [&](uint32_t* c) { return bg4ctl_getters_getConnectionInfo(bg4ctl_getGetters(context_), device, c); },
        GETTER_FAIL(nullptr));
}

void ButtonGen4ControllerImpl::setClientState(bg4ctl_iodevice* device, bg4ctl_setClientState_t state,
                                              std::function<void(bg4ctl_settersStatus)> completion)
{
    request(
        pendingSetClientState_, std::move(completion),
        [&](uint32_t* c) { return bg4ctl_setters_setClientState(bg4ctl_getSetters(context_), device, state, c); },
        SETTER_FAIL0());
}

uint32_t ButtonGen4ControllerImpl::setPairingConfig(bg4ctl_iodevice* device,
                                                    const bg4ctl_PairingConfiguration_t* configuration, bool flag,
                                                    std::function<void(bg4ctl_settersStatus, uint32_t)> completion)
{
    return request(
        pendingSetPairingConfig_, std::move(completion),
        [&](uint32_t* c) {
            return bg4ctl_setters_setPairingConfig(bg4ctl_getSetters(context_), device, configuration, flag ? 1 : 0, c);
        },
        SETTER_FAIL(0u));
}

void ButtonGen4ControllerImpl::setPairingLock(bg4ctl_iodevice* device, std::function<void(bg4ctl_settersStatus)> completion)
{
    request(
        pendingSetPairingLock_, std::move(completion),
        [&](uint32_t* c) { return bg4ctl_setters_setPairingLock(bg4ctl_getSetters(context_), device, c); },
        SETTER_FAIL0());
}

void ButtonGen4ControllerImpl::setProductionTest(bg4ctl_iodevice* device, bg4ctl_ProductionTestType type,
                                                 const uint8_t* data, uint32_t length,
                                                 std::function<void(bg4ctl_settersStatus, std::string)> completion)
{
    request(
        pendingSetProductionTest_, std::move(completion),
        [&](uint32_t* c) {
            return bg4ctl_setters_setProductionTest(bg4ctl_getSetters(context_), device, type, data, length, c);
        },
        SETTER_FAIL(std::string()));
}

void ButtonGen4ControllerImpl::setPKIBlob(bg4ctl_iodevice* device, const uint8_t* data, uint32_t length,
                                          std::function<void(bg4ctl_settersStatus)> completion)
{
    request(
        pendingSetPKIBlob_, std::move(completion),
        [&](uint32_t* c) { return bg4ctl_setters_setPKIBlob(bg4ctl_getSetters(context_), device, data, length, c); },
        SETTER_FAIL0());
}

void ButtonGen4ControllerImpl::setRoomdockConfig(bg4ctl_iodevice* device, const RoomdockConfigBlob& blob,
                                                 std::function<void(bg4ctl_settersStatus)> completion)
{
    request(
        pendingSetRoomdockConfig_, std::move(completion),
        [&](uint32_t* c) { return bg4ctl_setters_setRoomdockConfig(bg4ctl_getSetters(context_), device, blob.blob(), c); },
        SETTER_FAIL0());
}

void ButtonGen4ControllerImpl::clearDataAssetType(bg4ctl_iodevice* device, uint8_t assetType,
                                                  std::function<void(bg4ctl_settersStatus)> completion)
{
    request(
        pendingClearDataAssetType_, std::move(completion),
        [&](uint32_t* c) { return bg4ctl_setters_clearDataAssetType(bg4ctl_getSetters(context_), device, assetType, c); },
        SETTER_FAIL0());
}

void ButtonGen4ControllerImpl::setManufacturingInfo(bg4ctl_iodevice* device, const ManufacturingInfoBlob& blob,
                                                    std::function<void(bg4ctl_settersStatus)> completion)
{
    request(
        pendingSetManufacturingInfo_, std::move(completion),
        [&](uint32_t* c) {
            return bg4ctl_setters_setManufacturingInfo(bg4ctl_getSetters(context_), device, blob.blob(), c);
        },
        SETTER_FAIL0());
}

void ButtonGen4ControllerImpl::setPeripheralState(bg4ctl_iodevice* device, const PeripheralStateBlob& blob,
                                                  std::function<void(bg4ctl_settersStatus)> completion)
{
    request(
        pendingSetPeripheralState_, std::move(completion),
        [&](uint32_t* c) { return bg4ctl_setters_setPeripheralState(bg4ctl_getSetters(context_), device, blob.blob(), c); },
        SETTER_FAIL0());
}

#undef GETTER_FAIL
#undef SETTER_FAIL
#undef SETTER_FAIL0

// ---------------------------------------------------------------------------------------------
// Listeners

void ButtonGen4ControllerImpl::setButtonEventListener(
    bg4ctl_iodevice* device, std::function<void(_bg4ctl_button_type, _bg4ctl_button_event)> listener)
{
    buttonEventListeners_.put(device, std::move(listener));
}

void ButtonGen4ControllerImpl::setLoggingListener(
    bg4ctl_iodevice* device, std::function<void(bg4ctl_notification_logging_type_t, std::string)> listener)
{
    loggingListeners_.put(device, std::move(listener));
}

void ButtonGen4ControllerImpl::setStatusChangeListener(
    bg4ctl_iodevice* device, std::function<void(bg4ctl_notification_status_change_t, bool)> listener)
{
    statusChangeListeners_.put(device, std::move(listener));
}

void ButtonGen4ControllerImpl::setEventReportListener(bg4ctl_iodevice* device,
                                                      std::function<void(const bg4ctl_keyvalueblob_t*)> listener)
{
    eventReportListeners_.put(device, std::move(listener));
}

void ButtonGen4ControllerImpl::setRoomdockStatusListener(bg4ctl_iodevice* device,
                                                         std::function<void(const bg4ctl_keyvalueblob_t*)> listener)
{
    roomdockStatusListeners_.put(device, std::move(listener));
}

void ButtonGen4ControllerImpl::setGetterRequestHandler(GetterRequestHandler handler)
{
    std::lock_guard<std::mutex> lock(getterRequestMutex_);
    getterRequestHandler_ = std::move(handler);
}

// ---------------------------------------------------------------------------------------------
// Core callbacks

void ButtonGen4ControllerImpl::onPairingParameter(void* user, uint32_t status, const bg4ctl_PairingConfiguration_t* r,
                                                  uint32_t counter)
{
    if (user)
        complete(self(user)->pendingPairingParameter_, counter, bg4ctl_gettersStatus(status), r, counter);
}

void ButtonGen4ControllerImpl::onChallenge(void* user, uint32_t status, const uint8_t* bytes, uint32_t length,
                                           uint32_t counter)
{
    if (user)
        complete(self(user)->pendingChallenges_, counter, bg4ctl_gettersStatus(status),
                 bytes ? Bytes(bytes, bytes + length) : Bytes());
}

void ButtonGen4ControllerImpl::onCertificate(void* user, uint32_t status, const uint8_t* bytes, uint32_t length,
                                             uint32_t counter)
{
    if (user)
        complete(self(user)->pendingCertificates_, counter, bg4ctl_gettersStatus(status),
                 bytes ? Bytes(bytes, bytes + length) : Bytes());
}

void ButtonGen4ControllerImpl::onManufacturingInfo(void* user, uint32_t status,
                                                   const bg4ctl_manufacturingInfo_V1_5_t* record,
                                                   uint32_t peerVersion, uint32_t counter)
{
    if (user)
        complete(self(user)->pendingManufacturingInfoV1_, counter, bg4ctl_gettersStatus(status), record, peerVersion);
}

void ButtonGen4ControllerImpl::onLedState(void* user, uint32_t status, uint32_t value, uint32_t counter)
{
    if (user)
        complete(self(user)->pendingLedState_, counter, bg4ctl_gettersStatus(status), bg4ctl_ledState(value));
}

void ButtonGen4ControllerImpl::onDebugCommand(void* user, uint32_t status, const char* text, uint32_t counter)
{
    if (user)
        complete(self(user)->pendingDebugCommands_, counter, bg4ctl_gettersStatus(status),
                 textOf(text, bg4ctl_debugOutputSize));
}

void ButtonGen4ControllerImpl::onPaired(void* user, uint32_t status, uint8_t value, uint32_t counter)
{
    if (user)
        complete(self(user)->pendingIsPaired_, counter, bg4ctl_gettersStatus(status), value != 0);
}

void ButtonGen4ControllerImpl::onButtonIP(void* user, uint32_t status, const bg4ctl_ipAddress_t* address,
                                          uint32_t counter)
{
    if (user)
        complete(self(user)->pendingButtonIP_, counter, bg4ctl_gettersStatus(status), address);
}

void ButtonGen4ControllerImpl::onManufacturingInfoV2(void* user, uint32_t status, const bg4ctl_keyvalueblob_t* blob,
                                                     uint32_t peerVersion, uint32_t counter)
{
    if (user)
        complete(self(user)->pendingManufacturingInfoV2_, counter, bg4ctl_gettersStatus(status), blob, peerVersion);
}

void ButtonGen4ControllerImpl::onRoomdockConfig(void* user, uint32_t status, const bg4ctl_keyvalueblob_t* blob,
                                                uint32_t counter)
{
    if (user)
        complete(self(user)->pendingRoomdockConfig_, counter, bg4ctl_gettersStatus(status), blob);
}

void ButtonGen4ControllerImpl::onPeerTime(void* user, uint32_t status, uint32_t peerTime, uint32_t roundTrip,
                                          uint32_t counter)
{
    if (user)
        complete(self(user)->pendingPeerTime_, counter, bg4ctl_gettersStatus(status), peerTime, roundTrip);
}

void ButtonGen4ControllerImpl::onConnectionInfo(void* user, uint32_t status, const bg4ctl_keyvalueblob_t* blob,
                                                uint32_t counter)
{
    if (user)
        complete(self(user)->pendingConnectionInfo_, counter, bg4ctl_gettersStatus(status), blob);
}

CallbackTable<uint32_t, std::function<void(bg4ctl_settersStatus)>>* ButtonGen4ControllerImpl::setterTable(uint32_t type)
{
    switch (type) {
    case bg4ctl_setterClientState: return &pendingSetClientState_;
    case bg4ctl_setterPairingLock: return &pendingSetPairingLock_;
    case bg4ctl_setterPKIBlob: return &pendingSetPKIBlob_;
    case bg4ctl_setterRoomdockConfig: return &pendingSetRoomdockConfig_;
    case bg4ctl_setterClearDataAssetType: return &pendingClearDataAssetType_;
    case bg4ctl_setterManufacturingInfo: return &pendingSetManufacturingInfo_;
    case bg4ctl_setterPeripheralState: return &pendingSetPeripheralState_;
    default: return nullptr;
    }
}

// The core hands every setter reply but the production test's here; the type is read back from
// the table that holds the counter (a counter is never in two tables).
void ButtonGen4ControllerImpl::onSetterStatus(void* user, uint32_t status, uint32_t counter)
{
    if (!user)
        return;
    ButtonGen4ControllerImpl* c = self(user);
    {
        std::function<void(bg4ctl_settersStatus, uint32_t)> pairing;
        if (c->pendingSetPairingConfig_.take(counter, pairing)) {
            if (pairing)
                pairing(bg4ctl_settersStatus(status), counter);
            return;
        }
    }
    for (uint32_t type = 0; type < bg4ctl_setterTypeCount; ++type) {
        auto* table = c->setterTable(type);
        std::function<void(bg4ctl_settersStatus)> completion;
        if (table && table->take(counter, completion)) {
            if (completion)
                completion(bg4ctl_settersStatus(status));
            return;
        }
    }
}

void ButtonGen4ControllerImpl::onProductionTest(void* user, uint32_t status, const uint8_t* result, uint32_t length,
                                                uint32_t counter)
{
    if (user)
        complete(self(user)->pendingSetProductionTest_, counter, bg4ctl_settersStatus(status),
                 textOf(reinterpret_cast<const char*>(result), result ? length : 0));
}

uint32_t ButtonGen4ControllerImpl::onSessionVerificationKeyRequest(void* user, const uint8_t* data, uint32_t length,
                                                                   uint8_t* result, uint32_t* resultLength,
                                                                   uint32_t roomSize)
{
    if (!user)
        return bg4ctl_getters_notImplemented;
    ButtonGen4ControllerImpl* c = self(user);
    GetterRequestHandler handler;
    {
        std::lock_guard<std::mutex> lock(c->getterRequestMutex_);
        handler = c->getterRequestHandler_;
    }
    if (!handler)
        return bg4ctl_getters_notImplemented;
    Bytes answer;
    const bg4ctl_gettersStatus status = handler(Bytes(data, data + length), answer);
    if (status != bg4ctl_getters_ok)
        return status;
    if (answer.size() > roomSize)
        return bg4ctl_getters_fail;
    if (!answer.empty())
        std::memcpy(result, answer.data(), answer.size());
    *resultLength = uint32_t(answer.size());
    return bg4ctl_getters_ok;
}

void ButtonGen4ControllerImpl::onButtonEvent(void* user, bg4ctl_iodevice* device, uint32_t type, uint32_t event)
{
    if (user)
        notify<decltype(buttonEventListeners_), std::function<void(_bg4ctl_button_type, _bg4ctl_button_event)>>(
            self(user)->buttonEventListeners_, device, type, event);
}

void ButtonGen4ControllerImpl::onLogMessage(void* user, bg4ctl_iodevice* device, uint32_t level, const char* text)
{
    if (user)
        notify<decltype(loggingListeners_), std::function<void(bg4ctl_notification_logging_type_t, std::string)>>(
            self(user)->loggingListeners_, device, level, textOf(text, bg4ctl_notificationTextSize));
}

void ButtonGen4ControllerImpl::onStatusChange(void* user, bg4ctl_iodevice* device, uint32_t status, bool flag)
{
    if (user)
        notify<decltype(statusChangeListeners_), std::function<void(bg4ctl_notification_status_change_t, bool)>>(
            self(user)->statusChangeListeners_, device, status, flag);
}

void ButtonGen4ControllerImpl::onEventReport(void* user, bg4ctl_iodevice* device, const bg4ctl_keyvalueblob_t* blob)
{
    if (user)
        notify<decltype(eventReportListeners_), std::function<void(const bg4ctl_keyvalueblob_t*)>>(
            self(user)->eventReportListeners_, device, blob);
}

void ButtonGen4ControllerImpl::onRoomdockStatus(void* user, bg4ctl_iodevice* device, const bg4ctl_keyvalueblob_t* blob)
{
    if (user)
        notify<decltype(roomdockStatusListeners_), std::function<void(const bg4ctl_keyvalueblob_t*)>>(
            self(user)->roomdockStatusListeners_, device, blob);
}

// ---------------------------------------------------------------------------------------------

void ButtonGen4ControllerImpl::abortPendingRequests()
{
    const auto lost = bg4ctl_getters_connectionLost;
    const auto setterLost = bg4ctl_setters_connectionLost;
    abortTable(pendingManufacturingInfoV1_, lost, static_cast<const bg4ctl_manufacturingInfo_V1_5_t*>(nullptr), 0u);
    abortTable(pendingManufacturingInfoV2_, lost, static_cast<const bg4ctl_keyvalueblob_t*>(nullptr), 0u);
    abortTable(pendingSetClientState_, setterLost);
    abortTable(pendingLedState_, lost, bg4ctl_ledState(0));
    abortTable(pendingIsPaired_, lost, false);
    abortTable(pendingButtonIP_, lost, static_cast<const bg4ctl_ipAddress_t*>(nullptr));
    abortTable(pendingPeerTime_, lost, 0u, 0u);
    abortTable(pendingConnectionInfo_, lost, static_cast<const bg4ctl_keyvalueblob_t*>(nullptr));
    abortTable(pendingSetPairingLock_, setterLost);
    abortTable(pendingSetPairingConfig_, setterLost, 0u);
    abortTable(pendingPairingParameter_, lost, static_cast<const bg4ctl_PairingConfiguration_t*>(nullptr), 0u);
    abortTable(pendingCertificates_, lost, Bytes());
    abortTable(pendingChallenges_, lost, Bytes());
    abortOutgoing();
    abortTable(pendingDebugCommands_, lost, std::string());
    abortTable(pendingSetProductionTest_, setterLost, std::string());
    abortTable(pendingSetPKIBlob_, setterLost);
    abortTable(pendingSetRoomdockConfig_, setterLost);
    abortTable(pendingSetManufacturingInfo_, setterLost);
    abortTable(pendingSetPeripheralState_, setterLost);
    abortTable(pendingClearDataAssetType_, setterLost);
    abortTable(pendingRoomdockConfig_, lost, static_cast<const bg4ctl_keyvalueblob_t*>(nullptr));
}

} // namespace bg4ctl

// Reading and writing the Button's pairing configuration: one getter or setter per parameter, all
// outstanding at once, counted back together under one deadline. Parameter values (among them the
// shared secret and the network passwords) never reach a trace: only parameter names do.
#include "ButtonGen4DeviceSyncImpl.h"

#include "tracing.h"

#include <cstring>

namespace bg4ctl {

namespace {

struct PairingConfigProgress {
    explicit PairingConfigProgress(int32_t n)
        : remaining(n)
        , doneFuture(done.get_future())
    {
    }
    void answered(statusCode result)
    {
        const int32_t n = --remaining;
        if (result != Ok && !failed.exchange(true))
            status = result;
        if (n == 0)
            done.set_value();
    }
    std::atomic<int32_t> remaining;
    std::atomic<bool> failed{false};
    std::promise<void> done;
    std::future<void> doneFuture;
    statusCode status = Ok; // written before failed is seen set; read after done
};

struct GetPairingConfigProgress : PairingConfigProgress {
    GetPairingConfigProgress()
        : PairingConfigProgress(pairingParameterCount)
    {
    }
    std::string values[pairingParameterCount];
};

bool sendGetPairingParameterRequest(const char* name, uint32_t index, std::weak_ptr<GetPairingConfigProgress> progress,
                                    ButtonGen4ControllerImpl& controller, bg4ctl_iodevice* device)
{
    if (!name)
        return false;
    controller.getPairingParameter(
        device, name,
        [index, progress](bg4ctl_gettersStatus status, const bg4ctl_PairingConfiguration_t* record, uint32_t) {
            std::shared_ptr<GetPairingConfigProgress> p = progress.lock();
            if (!p)
                return;
            if (status == bg4ctl_getters_ok) {
                p->values[index] = record ? std::string(record->value, strnlen(record->value, sizeof(record->value)))
                                          : std::string();
                p->answered(Ok);
            } else if (status == bg4ctl_getters_fail || status == bg4ctl_getters_notImplemented) {
                BG4CTL_TRACE_AT(3, "WARNING", "operator ()", "Pairing config element '%s' is unknown on device.",
                                pairingParameterNames[index]);
                p->values[index].clear();
                p->answered(Ok);
            } else {
                p->answered(fromGetterStatus(status));
            }
        });
    return true;
}

bool setPairingParameter(const char* name, const std::string& value, bool memorySync,
                         const std::shared_ptr<PairingConfigProgress>& progress, ButtonGen4ControllerImpl& controller,
                         bg4ctl_iodevice* device)
{
    if (!name)
        return false;
    bg4ctl_PairingConfiguration_t record = {};
    std::strncpy(record.name, name, sizeof(record.name) - 1);
    std::strncpy(record.value, value.c_str(), sizeof(record.value) - 1);
    std::weak_ptr<PairingConfigProgress> weak = progress;
    controller.setPairingConfig(device, &record, memorySync, [weak](bg4ctl_settersStatus status, uint32_t) {
        if (std::shared_ptr<PairingConfigProgress> p = weak.lock())
            p->answered(fromSetterStatus(status));
    });
    // The record held the value only for the send.
    std::memset(&record, 0, sizeof(record));
    return true;
}

} // namespace

statusCode ButtonGen4DeviceSyncImpl::getPairingConfig(PairingConfig& config)
{
    if (!active_)
        return Fail;
    auto progress = std::make_shared<GetPairingConfigProgress>();
    for (int index = 0; index < pairingParameterCount; ++index)
        if (!sendGetPairingParameterRequest(pairingParameterNames[index], uint32_t(index), progress, *controller_,
                                            device_))
            return BadImplementation;
    if (progress->doneFuture.wait_until(controller_->replyDeadline()) != std::future_status::ready)
        return Timeout;
    if (progress->failed)
        return progress->status;
    PairingConfig built;
    for (int index = 0; index < pairingParameterCount; ++index)
        setPairingParameterText(built, index, progress->values[index]);
    config = std::move(built);
    return Ok;
}

statusCode ButtonGen4DeviceSyncImpl::setPairingConfigGeneric(const std::map<std::string, std::string>& parameters,
                                                             bool memorySync)
{
    if (!active_)
        return Fail;
    if (parameters.empty()) {
        if (!memorySync)
            return Ok;
        BG4CTL_TRACE_AT(4, "ERROR", "setPairingConfigGeneric", "Memory sync requested but empty pairing config provided");
        return Fail;
    }
    auto progress = std::make_shared<PairingConfigProgress>(int32_t(parameters.size()));
    size_t at = 0;
    for (const auto& entry : parameters) {
        const bool flag = memorySync && ++at == parameters.size();
        if (!setPairingParameter(entry.first.c_str(), entry.second, flag, progress, *controller_, device_))
            return BadImplementation;
    }
    if (progress->doneFuture.wait_until(controller_->replyDeadline()) != std::future_status::ready)
        return Timeout;
    return progress->failed ? progress->status : Ok;
}

statusCode ButtonGen4DeviceSyncImpl::setPairingConfig(const PairingConfig& config, bool applicationOnly)
{
    std::map<std::string, std::string> a;
    std::map<std::string, std::string> b;
    for (int index = 0; index < pairingParameterCount; ++index) {
        std::string text = pairingParameterText(config, index);
        const bool alwaysSent = index >= 28;
        if (text.empty() && !alwaysSent)
            continue;
        (pairingParameterInApplicationPart(index) ? a : b)[pairingParameterNames[index]] = std::move(text);
    }
    if (applicationOnly)
        return setPairingConfigGeneric(a, true);
    statusCode r = setPairingConfigGeneric(a, b.empty());
    if (r == Ok && !b.empty())
        r = setPairingConfigGeneric(b, true);
    return r;
}

} // namespace bg4ctl

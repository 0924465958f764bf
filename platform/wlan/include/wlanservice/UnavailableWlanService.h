/*
 * Answers each call with a fixed error code and touches neither its arguments nor any state, so a
 * client that stops at the failed openHandle never holds a handle. make_wlanservice() returns it
 * when no other service is chosen, so its callers get an object rather than a null pointer.
 */
#pragma once

// The Wi-Fi service of a machine where none can be opened: openHandle fails, every other call
// answers an error and fills nothing; no notification ever comes.
#include "wlanservice/wlanservice.h"

namespace wlanservice {

// The class has no data members, so calls from several threads share nothing. Out-arguments keep
// whatever the caller put in them, so a caller must look at the result code before reading them.
class UnavailableWlanService : public WlanService {
public:
    std::uint32_t openHandle(std::uint32_t, std::uint32_t&, ClientHandle&) override { return kErrorServiceNotActive; }
    std::uint32_t closeHandle(ClientHandle) override { return kErrorInvalidHandle; }
    // Neither the callback nor its context is kept. Ending a registration with kSourceNone gets
    // the same error and returns at once, as no callback can be running.
    std::uint32_t registerNotification(ClientHandle, std::uint32_t, bool, NotificationCallback, void*) override
    {
        return kErrorInvalidHandle;
    }
    std::uint32_t enumInterfaces(ClientHandle, std::vector<InterfaceRecord>&) override { return kErrorInvalidHandle; }
    std::uint32_t scan(ClientHandle, const Guid&) override { return kErrorInvalidHandle; }
    std::uint32_t getNetworkBssList(ClientHandle, const Guid&, std::uint32_t, bool, std::vector<BssEntry>&) override
    {
        return kErrorInvalidHandle;
    }
    std::uint32_t getAvailableNetworkList(ClientHandle, const Guid&, std::uint32_t,
                                          std::vector<AvailableNetwork>&) override
    {
        return kErrorInvalidHandle;
    }
    std::uint32_t queryCurrentConnection(ClientHandle, const Guid&, ConnectionAttributes&) override
    {
        return kErrorInvalidHandle;
    }
    std::uint32_t setProfile(ClientHandle, const Guid&, std::uint32_t, const std::u16string&, bool,
                             std::uint32_t&) override
    {
        return kErrorInvalidHandle;
    }
    std::uint32_t getProfile(ClientHandle, const Guid&, const std::u16string&, std::u16string&,
                             std::uint32_t&) override
    {
        return kErrorInvalidHandle;
    }
    std::uint32_t deleteProfile(ClientHandle, const Guid&, const std::u16string&) override
    {
        return kErrorInvalidHandle;
    }
    std::uint32_t getProfileList(ClientHandle, const Guid&, std::vector<ProfileInfo>&) override
    {
        return kErrorInvalidHandle;
    }
    std::uint32_t connect(ClientHandle, const Guid&, const ConnectionParameters&) override
    {
        return kErrorInvalidHandle;
    }
    std::uint32_t disconnect(ClientHandle, const Guid&) override { return kErrorInvalidHandle; }
    // Takes no handle, hence the service error instead of the handle error. The buffer is not even
    // zero-terminated.
    std::uint32_t reasonCodeToString(std::uint32_t, char16_t*, std::uint32_t) override { return kErrorServiceNotActive; }
    std::uint32_t getAdaptersAddresses(std::uint32_t, std::uint32_t, std::uint32_t&,
                                       std::vector<AdapterAddresses>&) override
    {
        // This is not kErrorBufferOverflow, so a caller that grows its buffer on that code and
        // tries again stops here, with bufferSize unchanged.
        return kErrorNoData;
    }
};

} // namespace wlanservice

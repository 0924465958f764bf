#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Control devices of the virtual display drivers: a device is opened by its path and sent I/O
// control requests by code; failures carry Windows error numbers. Drivers are installed by whoever
// provides them (tests install the simulated ones); opening a path no driver serves fails with 2.
namespace platform::virtualdisplay {

enum : uint32_t {
    ErrorSuccess = 0,
    ErrorInvalidFunction = 1,
    ErrorFileNotFound = 2,
    ErrorInvalidHandle = 6,
    ErrorGenFailure = 31,
    ErrorInvalidParameter = 87,
    ErrorInsufficientBuffer = 122,
    ErrorAlreadyExists = 183,
    ErrorNotFound = 1168,
};

// The system's text for an error number; empty when it has none.
std::string errorMessage(uint32_t code);

constexpr uint32_t ioctlCode(uint32_t function)
{
    return (0x22u << 16) | (1u << 14) | (function << 2) | 2u;
}

class Driver {
public:
    virtual ~Driver() = default;
    // One request; `returned` is the number of reply bytes written. 0 or an error number.
    virtual uint32_t ioControl(uint32_t code, const void* in, uint32_t inSize, void* out, uint32_t outSize,
                               uint32_t& returned) = 0;
    // A handle to the control device was opened or closed (its value, as notices name it).
    virtual void opened(uint64_t handle) { (void)handle; }
    virtual void closed(uint64_t handle) { (void)handle; }
};

// A request as a simulated driver records it: the code, the request bytes and the reply buffer as
// the caller passed it in.
struct RecordedRequest {
    uint32_t code = 0;
    std::vector<uint8_t> in;
    std::vector<uint8_t> out;
    static RecordedRequest of(uint32_t code, const void* in, uint32_t inSize, const void* out, uint32_t outSize);
};

void installDriver(const std::string& path, std::shared_ptr<Driver> driver);
void uninstallDriver(const std::string& path);

class DeviceHandle {
public:
    // Null with `error` set when no driver serves the path.
    static std::unique_ptr<DeviceHandle> open(const std::string& path, uint32_t& error);
    ~DeviceHandle();
    DeviceHandle(const DeviceHandle&) = delete;
    DeviceHandle& operator=(const DeviceHandle&) = delete;

    uint32_t ioControl(uint32_t code, const void* in, uint32_t inSize, void* out, uint32_t outSize,
                       uint32_t& returned);
    // A value unique among open handles, as device notices name a handle.
    uint64_t value() const { return m_value; }

private:
    DeviceHandle(std::shared_ptr<Driver> driver, uint64_t value);
    std::shared_ptr<Driver> m_driver;
    uint64_t m_value;
};

// Devices exposing a device interface class ("{...}" in upper or lower case).
struct InterfaceDevice {
    std::string path;
    bool started = false;
};
void setInterfaceDevice(const std::string& classGuid, const InterfaceDevice& device);
void removeInterfaceDevice(const std::string& classGuid, const std::string& path);
std::vector<InterfaceDevice> interfaceDevices(const std::string& classGuid);

// Device notices: a broadcast as the system sends it to a recipient.
enum : uint32_t { DeviceArrival = 0x8000, DeviceQueryRemove = 0x8001, DeviceQueryRemoveFailed = 0x8002,
                  DeviceRemovePending = 0x8003, DeviceRemoveComplete = 0x8004 };
enum : uint32_t { BroadcastDeviceInterface = 5, BroadcastHandle = 6 };
struct DeviceBroadcast {
    uint32_t deviceType = 0;
    std::string name;    // interface broadcasts: the device path
    uint64_t handle = 0; // handle broadcasts: the handle's value
};
using Recipient = std::function<void(uint32_t eventType, const DeviceBroadcast&)>;
// A registration for the arrivals of an interface class, or for the removal of one open handle.
// 0 when the recipient is empty.
uint64_t registerInterfaceNotification(const std::string& classGuid, Recipient recipient);
uint64_t registerHandleNotification(uint64_t handleValue, Recipient recipient);
bool unregisterNotification(uint64_t registration);
// Sends a notice to every matching registration.
void notifyInterface(const std::string& classGuid, uint32_t eventType, const std::string& path);
void notifyHandle(uint64_t handleValue, uint32_t eventType);

} // namespace platform::virtualdisplay

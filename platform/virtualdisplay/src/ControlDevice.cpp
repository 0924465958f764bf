/*
 * Keeps one process-wide registry of drivers by device path, interface devices by class GUID and
 * notification recipients by registration id. Opening a path finds its driver and gives a handle
 * that shares ownership of it; requests then go straight from handle to driver without the
 * registry. One mutex guards the three maps, and it is released before a driver's opened or a
 * recipient runs, so these can call back into the registry.
 */
#include "virtualdisplay/ControlDevice.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <map>
#include <mutex>

namespace platform::virtualdisplay {
namespace {

// Only one key counts: the upper-cased classGuid when forHandle is false, the handle value when it
// is true. The other keeps its empty or zero value.
struct Registration {
    bool forHandle = false;
    std::string classGuid;
    uint64_t handle = 0;
    Recipient recipient;
};

struct Devices {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<Driver>> drivers;
    std::map<std::string, std::vector<InterfaceDevice>> interfaces;
    std::map<uint64_t, Registration> registrations;
    uint64_t nextRegistration = 1;
};

Devices& devices()
{
    static Devices d;
    return d;
}

// Atomic because open takes the next value after it has released the registry lock. Values count
// up by one (0x1000, 0x1001), so a closed handle's number is not given out again.
std::atomic<uint64_t> g_nextHandle{0x1000};

// Folds class GUIDs to one case, so "{017f...}" and "{017F...}" reach the same entry. The lambda
// takes unsigned char because std::toupper is undefined for negative values.
std::string upper(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return s;
}

} // namespace

std::string errorMessage(uint32_t code)
{
    switch (code) {
    case ErrorSuccess: return "The operation completed successfully.";
    case ErrorInvalidFunction: return "Incorrect function.";
    case ErrorFileNotFound: return "The system cannot find the file specified.";
    case ErrorInvalidHandle: return "The handle is invalid.";
    case ErrorGenFailure: return "A device attached to the system is not functioning.";
    case ErrorInvalidParameter: return "The parameter is incorrect.";
    case ErrorInsufficientBuffer: return "The data area passed to a system call is too small.";
    case ErrorAlreadyExists: return "Cannot create a file when that file already exists.";
    case ErrorNotFound: return "Element not found.";
    // A code without a text gives an empty string, which a caller can test for.
    default: return std::string();
    }
}

RecordedRequest RecordedRequest::of(uint32_t code, const void* in, uint32_t inSize, const void* out, uint32_t outSize)
{
    RecordedRequest r;
    r.code = code;
    // Copies the bytes, so the record stays valid once the caller's buffers are gone; a null
    // pointer or zero size leaves the vector empty.
    if (in && inSize)
        r.in.assign(static_cast<const uint8_t*>(in), static_cast<const uint8_t*>(in) + inSize);
    if (out && outSize)
        r.out.assign(static_cast<const uint8_t*>(out), static_cast<const uint8_t*>(out) + outSize);
    return r;
}

void installDriver(const std::string& path, std::shared_ptr<Driver> driver)
{
    std::lock_guard<std::mutex> lock(devices().mutex);
    // Paths are compared exactly, case included, unlike class GUIDs. Installing on a taken path
    // replaces the driver for later opens, while open handles keep the earlier one.
    devices().drivers[path] = std::move(driver);
}

void uninstallDriver(const std::string& path)
{
    std::lock_guard<std::mutex> lock(devices().mutex);
    // Only new opens fail from here on: open handles hold their own reference, so the driver lives
    // until the last of them closes.
    devices().drivers.erase(path);
}

std::unique_ptr<DeviceHandle> DeviceHandle::open(const std::string& path, uint32_t& error)
{
    std::shared_ptr<Driver> driver;
    {
        std::lock_guard<std::mutex> lock(devices().mutex);
        auto it = devices().drivers.find(path);
        if (it != devices().drivers.end())
            driver = it->second;
    }
    if (!driver) {
        error = ErrorFileNotFound;
        return nullptr;
    }
    error = ErrorSuccess;
    const uint64_t value = g_nextHandle++;
    // The driver hears of the handle before the caller gets it; the destructor later passes the
    // same value to closed, so the two calls pair up.
    driver->opened(value);
    return std::unique_ptr<DeviceHandle>(new DeviceHandle(std::move(driver), value));
}

DeviceHandle::DeviceHandle(std::shared_ptr<Driver> driver, uint64_t value)
    : m_driver(std::move(driver)), m_value(value)
{
}

DeviceHandle::~DeviceHandle()
{
    m_driver->closed(m_value);
}

uint32_t DeviceHandle::ioControl(uint32_t code, const void* in, uint32_t inSize, void* out, uint32_t outSize,
                                 uint32_t& returned)
{
    // Cleared first, so a driver that fails without setting it reports zero bytes.
    returned = 0;
    return m_driver->ioControl(code, in, inSize, out, outSize, returned);
}

void setInterfaceDevice(const std::string& classGuid, const InterfaceDevice& device)
{
    std::lock_guard<std::mutex> lock(devices().mutex);
    auto& list = devices().interfaces[upper(classGuid)];
    // The path identifies a device within its class: a known path is updated in place and keeps
    // its position, a new one goes to the end.
    for (auto& d : list)
        if (d.path == device.path) {
            d = device;
            return;
        }
    list.push_back(device);
}

void removeInterfaceDevice(const std::string& classGuid, const std::string& path)
{
    std::lock_guard<std::mutex> lock(devices().mutex);
    auto& list = devices().interfaces[upper(classGuid)];
    list.erase(std::remove_if(list.begin(), list.end(), [&](const InterfaceDevice& d) { return d.path == path; }),
               list.end());
}

std::vector<InterfaceDevice> interfaceDevices(const std::string& classGuid)
{
    std::lock_guard<std::mutex> lock(devices().mutex);
    // Uses find, since operator[] would add an empty list for each unknown class asked about.
    auto it = devices().interfaces.find(upper(classGuid));
    return it == devices().interfaces.end() ? std::vector<InterfaceDevice>() : it->second;
}

uint64_t registerInterfaceNotification(const std::string& classGuid, Recipient recipient)
{
    // An empty recipient would throw when called. The 0 returned cannot be mistaken for a
    // registration, as ids start at 1.
    if (!recipient)
        return 0;
    std::lock_guard<std::mutex> lock(devices().mutex);
    const uint64_t id = devices().nextRegistration++;
    devices().registrations[id] = Registration{false, upper(classGuid), 0, std::move(recipient)};
    return id;
}

uint64_t registerHandleNotification(uint64_t handleValue, Recipient recipient)
{
    if (!recipient)
        return 0;
    std::lock_guard<std::mutex> lock(devices().mutex);
    const uint64_t id = devices().nextRegistration++;
    devices().registrations[id] = Registration{true, std::string(), handleValue, std::move(recipient)};
    return id;
}

bool unregisterNotification(uint64_t registration)
{
    std::lock_guard<std::mutex> lock(devices().mutex);
    return devices().registrations.erase(registration) == 1;
}

namespace {

// Calls every registration that `matches` (outside the lock: a recipient may register again).
void deliver(const std::function<bool(const Registration&)>& matches, uint32_t eventType, const DeviceBroadcast& b)
{
    // Recipients are copied under the lock and called after it, in order of registration. One that
    // is unregistered in between is therefore still called this once.
    std::vector<Recipient> targets;
    {
        std::lock_guard<std::mutex> lock(devices().mutex);
        for (const auto& r : devices().registrations)
            if (matches(r.second))
                targets.push_back(r.second.recipient);
    }
    for (const auto& t : targets)
        t(eventType, b);
}

} // namespace

void notifyInterface(const std::string& classGuid, uint32_t eventType, const std::string& path)
{
    DeviceBroadcast b;
    b.deviceType = BroadcastDeviceInterface;
    b.name = path;
    const std::string guid = upper(classGuid);
    deliver([&](const Registration& r) { return !r.forHandle && r.classGuid == guid; }, eventType, b);
}

void notifyHandle(uint64_t handleValue, uint32_t eventType)
{
    DeviceBroadcast b;
    b.deviceType = BroadcastHandle;
    b.handle = handleValue;
    deliver([&](const Registration& r) { return r.forHandle && r.handle == handleValue; }, eventType, b);
}

} // namespace platform::virtualdisplay

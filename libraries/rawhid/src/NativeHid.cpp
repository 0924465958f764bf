#include "rawhid/NativeHid.h"

#include <hid/hid.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <new>
#include <string>
#include <vector>

namespace rawhid {

struct NativeHidDevice {
    std::unique_ptr<hid::Device> handle;
    uint16_t inputReportLength = 0;
    uint16_t outputReportLength = 0;
    std::vector<uint8_t> inputBuffer;
    std::vector<uint8_t> outputBuffer;
    std::mutex readLock;
    std::mutex writeLock;
};

namespace {

constexpr size_t kMaxPathLength = 63;

std::mutex g_factoryMutex;
std::function<std::unique_ptr<hid::Hid>()> g_factory;

std::unique_ptr<hid::Hid> makeBackEnd()
{
    std::lock_guard<std::mutex> lock(g_factoryMutex);
    return g_factory ? g_factory() : hid::make_hid();
}

void setError(int32_t* error, int32_t code)
{
    if (error)
        *error = code;
}

int toPollTimeout(uint32_t timeoutMs)
{
    return timeoutMs > uint32_t(INT_MAX) ? -1 : int(timeoutMs);
}

// Builds the record around an opened interface; null with the code set when it has no reports.
NativeHidDevice* makeRecord(std::unique_ptr<hid::Device> handle, int32_t* error)
{
    const hid::DeviceInfo& info = handle->info();
    const auto clampLength = [](int length) { return uint16_t(length < 0 ? 0 : (length > 0xFFFF ? 0xFFFF : length)); };
    const uint16_t inputLength = clampLength(info.inputReportLength);
    const uint16_t outputLength = clampLength(info.outputReportLength);
    if (inputLength == 0 && outputLength == 0) {
        setError(error, kHidNoReports);
        return nullptr;
    }
    auto* device = new (std::nothrow) NativeHidDevice;
    if (!device) {
        setError(error, kHidOutOfMemory);
        return nullptr;
    }
    try {
        device->inputBuffer.resize(inputLength);
        device->outputBuffer.resize(outputLength);
    } catch (const std::bad_alloc&) {
        delete device;
        setError(error, kHidOutOfMemory);
        return nullptr;
    }
    device->inputReportLength = inputLength;
    device->outputReportLength = outputLength;
    device->handle = std::move(handle);
    return device;
}

} // namespace

void setNativeHidBackEndFactory(std::function<std::unique_ptr<hid::Hid>()> factory)
{
    std::lock_guard<std::mutex> lock(g_factoryMutex);
    g_factory = std::move(factory);
}

NativeHidDevice* findHidDevice(uint16_t vendorId, uint16_t productId, int32_t usagePage, int32_t usage, int32_t* error)
{
    std::unique_ptr<hid::Hid> backEnd = makeBackEnd();
    if (!backEnd) {
        setError(error, kHidQueryFailed);
        return nullptr;
    }
    for (const hid::DeviceInfo& info : backEnd->enumerate()) {
        if (vendorId != 0 && info.vendorId != vendorId)
            continue;
        if (productId != 0 && info.productId != productId)
            continue;
        // The selectors are compared with the zero-extended 16-bit values of the interface.
        if (usagePage != 0 && int64_t(usagePage) != int64_t(info.usagePage))
            continue;
        if (usage != 0 && int64_t(usage) != int64_t(info.usage))
            continue;
        std::unique_ptr<hid::Device> handle = backEnd->open(info.path, nullptr);
        if (!handle)
            continue;
        // The first interface that opens is the result, also when its record cannot be built.
        return makeRecord(std::move(handle), error);
    }
    setError(error, kHidNotFound);
    return nullptr;
}

NativeHidDevice* openHidDevicePath(const char* devicePath, int32_t* error)
{
    if (!devicePath || std::strlen(devicePath) > kMaxPathLength) {
        setError(error, kHidNotFound);
        return nullptr;
    }
    std::unique_ptr<hid::Hid> backEnd = makeBackEnd();
    if (!backEnd) {
        setError(error, kHidNotFound);
        return nullptr;
    }
    bool cannotOpen = false;
    std::unique_ptr<hid::Device> handle = backEnd->open(devicePath, &cannotOpen);
    if (!handle) {
        setError(error, cannotOpen ? kHidQueryFailed : kHidNotFound);
        return nullptr;
    }
    return makeRecord(std::move(handle), error);
}

NativeHidDevice* openHidDevicePathEx(const char*, int32_t, int32_t, int32_t* error)
{
    setError(error, kHidNotSupported);
    return nullptr;
}

int32_t readHidReport(NativeHidDevice* device, uint8_t* buffer, uint32_t length, int32_t* count, uint32_t timeoutMs)
{
    if (!device || !device->handle)
        return kHidNoDevice;
    if (uint64_t(length) + 1 > device->inputReportLength || device->inputBuffer.empty() || (!buffer && length > 0))
        return kHidBadLength;
    std::lock_guard<std::mutex> lock(device->readLock);
    const int got = device->handle->read(device->inputBuffer.data(), int(device->inputBuffer.size()),
                                         toPollTimeout(timeoutMs));
    if (got == 0)
        return kHidTimeout;
    if (got < 0)
        return kHidReadFailed;
    const uint32_t payload = uint32_t(got) - 1;
    if (payload > length)
        return kHidBadLength;
    if (payload > 0)
        std::memcpy(buffer, device->inputBuffer.data() + 1, payload);
    if (count)
        *count = int32_t(payload);
    return kHidCompleted;
}

int32_t writeHidReport(NativeHidDevice* device, const uint8_t* data, uint32_t length, int32_t* count, uint32_t timeoutMs)
{
    if (!device || !device->handle)
        return kHidNoDevice;
    if (uint64_t(length) + 1 > device->outputReportLength || device->outputBuffer.empty())
        return kHidBadLength;
    std::lock_guard<std::mutex> lock(device->writeLock);
    if (length == 0 || !data)
        return kHidBadLength;
    std::vector<uint8_t>& report = device->outputBuffer;
    report[0] = 0;
    std::memcpy(report.data() + 1, data, length);
    std::memset(report.data() + 1 + length, 0, report.size() - 1 - length);
    const int sent = device->handle->write(report.data(), int(report.size()), toPollTimeout(timeoutMs));
    if (sent == 0)
        return kHidTimeout;
    if (sent < 0)
        return kHidWriteFailed;
    if (count)
        *count = int32_t(sent) - 1;
    return kHidCompleted;
}

void closeHidDevice(NativeHidDevice* device)
{
    delete device;
}

int32_t hidInputPayloadSize(const NativeHidDevice* device)
{
    return device ? int32_t(device->inputReportLength) - 1 : 0;
}

int32_t hidOutputPayloadSize(const NativeHidDevice* device)
{
    return device ? int32_t(device->outputReportLength) - 1 : 0;
}

void printLastError()
{
    const int code = errno;
    char text[256];
    std::snprintf(text, sizeof(text), "%s", std::strerror(code));
    std::printf("err %ld: %s\n", long(code), text);
}

} // namespace rawhid

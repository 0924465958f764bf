#pragma once

// The lowest layer of the raw HID connection: plain routines over one open HID interface. Every
// transfer is one whole report of the length the interface declares; byte 0 is the report ID,
// always 0 on output and dropped on input, so callers work with payloads of (report length - 1)
// bytes. The routines answer status codes and never throw or log.
#include <cstdint>
#include <functional>
#include <memory>

namespace hid {
class Hid;
}

namespace rawhid {

struct NativeHidDevice;

enum NativeHidStatus : int {
    kHidCompleted = 1,
    kHidTimeout = 0,
    kHidNotFound = -2,
    kHidBadLength = -4,
    kHidNoDevice = -5,
    kHidReadFailed = -6,
    kHidWriteFailed = -7,
    kHidOutOfMemory = -8,
    kHidNoReports = -9,
    kHidQueryFailed = -10,
    kHidNotSupported = -11,
};

// Opens the first interface whose vendor id, product id, top-level usage page and usage match
// (0 = any; a usage page or usage above 0xFFFF never matches). Null with the code in `error`.
NativeHidDevice* findHidDevice(uint16_t vendorId, uint16_t productId, int32_t usagePage, int32_t usage, int32_t* error);
// Opens the interface that `devicePath` names: a hidraw node or a simulated link's socket path, at
// most 63 characters (longer: -2). No identifier is compared.
NativeHidDevice* openHidDevicePath(const char* devicePath, int32_t* error);
// Not supported: always null with -11.
NativeHidDevice* openHidDevicePathEx(const char* devicePath, int32_t first, int32_t second, int32_t* error);

// One input report's payload into `buffer` (length ≥ input payload size): 1 and the payload size in
// `count`, 0 on time-out, -4, -5 or -6.
int32_t readHidReport(NativeHidDevice* device, uint8_t* buffer, uint32_t length, int32_t* count, uint32_t timeoutMs);
// One output report of 1 .. output payload size bytes, padded with zeros: 1 and the report's payload
// capacity in `count`, 0 on time-out, -4, -5 or -7.
int32_t writeHidReport(NativeHidDevice* device, const uint8_t* data, uint32_t length, int32_t* count, uint32_t timeoutMs);
// Closes and frees; null is ignored. No read or write may be running.
void closeHidDevice(NativeHidDevice* device);

// Report length - 1 (0 for a null device, -1 for a length of 0).
int32_t hidInputPayloadSize(const NativeHidDevice* device);
int32_t hidOutputPayloadSize(const NativeHidDevice* device);

// "err <errno>: <text>" of the calling thread's last error on standard output.
void printLastError();

// The HID back end the open routines search (default hid::make_hid(): the simulated interfaces of
// the user's settings, then hidraw). Null restores the default.
void setNativeHidBackEndFactory(std::function<std::unique_ptr<hid::Hid>()> factory);

} // namespace rawhid

/*
 * Exposes the C++ back end as a C-style HID interface. Enumerating and opening go through one
 * shared back end, which is built on first use and kept until hid_exit. Opening wraps the
 * hid::Device in a heap-allocated handle that owns its report buffers and its last error, and
 * transfers pass through those buffers to add padding on writing and drop the ID byte on reading.
 * g_mutex covers the globals alone: the state of a handle has no lock, so threads that share one
 * must take turns.
 */
#include "hid/hidapi_exports.h"

#include "hid/hid.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

// Both buffers are sized once, in hid_open_path, from the report lengths of the device. hid_error
// hands out a pointer into lastError, so that pointer lasts only until the string is next set or
// the handle is closed.
struct hid_device_ {
    std::unique_ptr<hid::Device> device;
    // Read by hid_read alone: hid_read_timeout takes its wait from the caller, and hid_write waits
    // without limit.
    bool blocking = true;
    std::vector<uint8_t> readBuffer;  // one input report
    std::vector<uint8_t> writeBuffer; // one padded output report
    std::wstring lastError;
};

namespace {

std::mutex g_mutex;
std::shared_ptr<hid::Hid> g_backEnd;
// When empty, backEnd() falls back to hid::make_hid().
std::function<std::unique_ptr<hid::Hid>()> g_factory;
std::wstring g_lastError;

// Returns a counted reference, so a back end in use outlives a hid_exit on another thread. The
// factory runs with g_mutex held and must not call a function here that locks it. A null result is
// not remembered: the next call runs the factory again.
std::shared_ptr<hid::Hid> backEnd()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    if (!g_backEnd)
        g_backEnd = g_factory ? std::shared_ptr<hid::Hid>(g_factory()) : std::shared_ptr<hid::Hid>(hid::make_hid());
    return g_backEnd;
}



// Shared by the four string getters, none of which has a string to give. Valid arguments still
// leave an empty, terminated string in the caller's buffer, beside the -1.
int copyString(hid_device* device, wchar_t* string, size_t maxlen)
{
    if (!device || !string || maxlen == 0)
        return -1;
    string[0] = 0;
    device->lastError = L"Not available";
    return -1;
}

} // namespace

namespace hid {
// Takes effect when the next back end is built. One that exists already stays in use, so a switch
// needs hid_exit afterwards. A null factory restores the default.
void setExportedBackEndFactory(std::function<std::unique_ptr<Hid>()> factory)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_factory = std::move(factory);
}
} // namespace hid

extern "C" {

int hid_init(void)
{
    return backEnd() ? 0 : -1;
}

// Drops only the global reference. Open handles are not closed by this and still need hid_close;
// the next call that needs a back end builds a new one.
int hid_exit(void)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_backEnd.reset();
    return 0;
}

// An id of 0 matches any device, and the three unnamed parameters are ignored. The caller owns the
// list and releases it with hid_free_enumeration; null means that nothing matched.
struct hid_device_info* hid_enumerate(unsigned short vendor_id, unsigned short product_id, unsigned short,
                                      unsigned short, unsigned int*)
{
    const auto hid = backEnd();
    struct hid_device_info* first = nullptr;
    // Points at the link to fill next, so records are appended in back-end order and the first
    // needs no special case.
    struct hid_device_info** tail = &first;
    for (const hid::DeviceInfo& info : hid->enumerate()) {
        if ((vendor_id && info.vendorId != vendor_id) || (product_id && info.productId != product_id))
            continue;
        // The zeroed record ends the list through its null next, and its unset strings are null,
        // which free accepts. When memory runs out, the records made so far are returned.
        auto* record = static_cast<struct hid_device_info*>(std::calloc(1, sizeof(struct hid_device_info)));
        if (!record)
            break;
        // The extra zeroed byte is the terminator, since memcpy copies the characters only.
        record->path = static_cast<char*>(std::calloc(info.path.size() + 1, 1));
        if (record->path)
            std::memcpy(record->path, info.path.c_str(), info.path.size());
        record->vendor_id = info.vendorId;
        record->product_id = info.productId;
        record->usage_page = info.usagePage;
        record->usage = info.usage;
        record->interface_number = -1; // Linux paths carry no "&mi_"
        *tail = record;
        tail = &record->next;
    }
    return first;
}

void hid_free_enumeration(struct hid_device_info* devices)
{
    while (devices) {
        struct hid_device_info* next = devices->next;
        std::free(devices->path);
        std::free(devices->serial_number);
        std::free(devices->manufacturer_string);
        std::free(devices->product_string);
        std::free(devices);
        devices = next;
    }
}

// With a serial number the path is not looked at; with neither, the first interface with the ids
// is taken. Unlike in hid_enumerate, an id of 0 is no wildcard here: both ids must be equal.
hid_device* hid_open(unsigned short vendor_id, unsigned short product_id, const wchar_t* serial_number,
                     unsigned short device_bus, unsigned short device_address, unsigned int* error_code,
                     const wchar_t* device_path)
{
    struct hid_device_info* devices = hid_enumerate(vendor_id, product_id, device_bus, device_address, error_code);
    std::string wanted;
    // Each wide character is narrowed to one char, which keeps ASCII paths intact. At most 256 are
    // copied.
    if (device_path)
        for (const wchar_t* c = device_path; *c && wanted.size() < 256; ++c)
            wanted.push_back(char(*c));
    const char* chosen = nullptr;
    for (struct hid_device_info* d = devices; d; d = d->next) {
        if (d->vendor_id != vendor_id || d->product_id != product_id)
            continue;
        if (serial_number) {
            if (d->serial_number && std::wcscmp(d->serial_number, serial_number) == 0) {
                chosen = d->path;
                break;
            }
        } else if (!device_path) {
            chosen = d->path;
            break;
        } else if (d->path && wanted == d->path) {
            // A Linux path is the node itself, and "/dev/hidraw1" lies inside "/dev/hidraw12":
            // the interface whose path equals the given one is taken.
            chosen = d->path;
        }
    }
    // chosen points into the list, so the device is opened before the list is freed.
    hid_device* device = chosen ? hid_open_path(chosen, error_code) : nullptr;
    hid_free_enumeration(devices);
    return device;
}

// error_code is written only when the path was found but its node could not be opened. An unknown
// path leaves it as it was, so callers set it to 0 beforehand.
hid_device* hid_open_path(const char* path, unsigned int* error_code)
{
    if (!path)
        return nullptr;
    bool cannotOpen = false;
    std::unique_ptr<hid::Device> opened = backEnd()->open(path, &cannotOpen);
    if (!opened) {
        if (cannotOpen && error_code)
            *error_code = 1;
        std::lock_guard<std::mutex> lock(g_mutex);
        g_lastError = L"CreateFile";
        return nullptr;
    }
    auto* device = new hid_device_;
    const hid::DeviceInfo& info = opened->info();
    // FdDevice::read refuses fewer than 2 bytes (the ID and one byte of body), hence the lower
    // bound, also for a device without input reports.
    device->readBuffer.assign(size_t(std::max(info.inputReportLength, 2)), 0);
    device->writeBuffer.assign(size_t(std::max(info.outputReportLength, 1)), 0);
    device->device = std::move(opened);
    return device;
}

// data starts with the report-ID byte. The result counts the padding too: 4 bytes for a device
// with 1024-byte output reports return 1024. Data as long as the report or longer is passed on
// unpadded.
int hid_write(hid_device* device, const unsigned char* data, size_t length)
{
    if (!device || !data)
        return -1;
    const unsigned char* report = data;
    size_t size = length;
    if (length < device->writeBuffer.size()) {
        // Padded with zeros to the output report length, in the handle's own buffer.
        std::memcpy(device->writeBuffer.data(), data, length);
        // The buffer is reused, so without this the tail of an earlier report would be sent again.
        std::fill(device->writeBuffer.begin() + long(length), device->writeBuffer.end(), 0);
        report = device->writeBuffer.data();
        size = device->writeBuffer.size();
    }
    const int written = device->device->write(report, int(size), -1);
    if (written < 0) {
        device->lastError = L"WriteFile";
        return -1;
    }
    return written;
}

// Negative milliseconds wait without limit and 0 only looks for a queued report. A 1024-byte
// report yields 1023 bytes, as its first byte is the ID.
int hid_read_timeout(hid_device* device, unsigned char* data, size_t length, int milliseconds)
{
    if (!device || !data)
        return -1;
    const int got = device->device->read(device->readBuffer.data(), int(device->readBuffer.size()), milliseconds);
    if (got < 0) {
        device->lastError = L"ReadFile";
        return -1;
    }
    // 0 is a time-out and 1 an ID without a body; the caller sees both as no data.
    if (got <= 1)
        return 0;
    // Without the report-ID byte.
    const size_t n = std::min(length, size_t(got - 1));
    // A body longer than the caller's buffer is cut, and the rest is not kept for the next read.
    std::memcpy(data, device->readBuffer.data() + 1, n);
    return int(n);
}

// A null device passes 0 here and is then refused by hid_read_timeout.
int hid_read(hid_device* device, unsigned char* data, size_t length)
{
    return hid_read_timeout(device, data, length, device && device->blocking ? -1 : 0);
}

int hid_set_nonblocking(hid_device* device, int nonblock)
{
    if (!device)
        return -1;
    device->blocking = !nonblock;
    return 0;
}

int hid_send_feature_report(hid_device* device, const unsigned char*, size_t)
{
    if (device)
        device->lastError = L"Feature reports are not supported";
    return -1;
}

int hid_get_feature_report(hid_device* device, unsigned char*, size_t)
{
    if (device)
        device->lastError = L"Feature reports are not supported";
    return -1;
}

// Destroys the owned Device with the handle, which for an FdDevice closes the descriptor. Null is
// accepted.
void hid_close(hid_device* device)
{
    delete device;
}

int hid_get_manufacturer_string(hid_device* device, wchar_t* string, size_t maxlen)
{
    return copyString(device, string, maxlen);
}

int hid_get_product_string(hid_device* device, wchar_t* string, size_t maxlen)
{
    return copyString(device, string, maxlen);
}

int hid_get_serial_number_string(hid_device* device, wchar_t* string, size_t maxlen)
{
    return copyString(device, string, maxlen);
}

int hid_get_indexed_string(hid_device* device, int, wchar_t* string, size_t maxlen)
{
    return copyString(device, string, maxlen);
}

// Without a handle, gives the message of the last failed open. A later success clears neither
// string, so the text means something only right after a failing call.
const wchar_t* hid_error(hid_device* device)
{
    if (device)
        return device->lastError.empty() ? nullptr : device->lastError.c_str();
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_lastError.empty() ? nullptr : g_lastError.c_str();
}

// Leaves out the ID byte, as hid_read does, whereas the output length below includes it: 1023 and
// 1024 for a device with 1024-byte reports. The clamp turns a missing input report (length 0) into
// 0.
int hid_get_max_input_report_length(hid_device* device)
{
    return device ? std::max(device->device->info().inputReportLength - 1, 0) : 0;
}

int hid_get_max_output_report_length(hid_device* device)
{
    return device ? device->device->info().outputReportLength : 0;
}

} // extern "C"

int initHidApi()
{
    return hid_init();
}

int exitHidApi()
{
    return hid_exit();
}

#pragma once

// The HID access layer the program exports under hidapi's names, with the Button link's changes:
// hid_enumerate and hid_open take a device bus, a device address and an error code (hid_open also
// a device path, which must equal the interface's path), hid_open_path sets the error code to 1
// when the node cannot be opened, and the two maximum report lengths are added. Reads return the
// report without its ID byte; writes are padded to the output report length.
#include <cstddef>
#include <cstdint>
#include <wchar.h>

#include <functional>
#include <memory>

extern "C" {

struct hid_device_;
typedef struct hid_device_ hid_device;

struct hid_device_info {
    char* path;
    void* reserved0;
    unsigned short vendor_id;
    unsigned short product_id;
    wchar_t* serial_number;
    unsigned short release_number;
    wchar_t* manufacturer_string;
    wchar_t* product_string;
    unsigned short usage_page;
    unsigned short usage;
    int interface_number;
    int reserved1;
    struct hid_device_info* next;
};

int hid_init(void);
int hid_exit(void);
struct hid_device_info* hid_enumerate(unsigned short vendor_id, unsigned short product_id, unsigned short device_bus,
                                      unsigned short device_address, unsigned int* error_code);
void hid_free_enumeration(struct hid_device_info* devices);
hid_device* hid_open(unsigned short vendor_id, unsigned short product_id, const wchar_t* serial_number,
                     unsigned short device_bus, unsigned short device_address, unsigned int* error_code,
                     const wchar_t* device_path);
hid_device* hid_open_path(const char* path, unsigned int* error_code);
int hid_write(hid_device* device, const unsigned char* data, size_t length);
int hid_read_timeout(hid_device* device, unsigned char* data, size_t length, int milliseconds);
int hid_read(hid_device* device, unsigned char* data, size_t length);
int hid_set_nonblocking(hid_device* device, int nonblock);
int hid_send_feature_report(hid_device* device, const unsigned char* data, size_t length);
int hid_get_feature_report(hid_device* device, unsigned char* data, size_t length);
void hid_close(hid_device* device);
int hid_get_manufacturer_string(hid_device* device, wchar_t* string, size_t maxlen);
int hid_get_product_string(hid_device* device, wchar_t* string, size_t maxlen);
int hid_get_serial_number_string(hid_device* device, wchar_t* string, size_t maxlen);
int hid_get_indexed_string(hid_device* device, int string_index, wchar_t* string, size_t maxlen);
const wchar_t* hid_error(hid_device* device);
int hid_get_max_input_report_length(hid_device* device);
int hid_get_max_output_report_length(hid_device* device);

} // extern "C"

// hid_init and hid_exit for the application's start and end.
int initHidApi();
int exitHidApi();

namespace hid {
class Hid;
// The back end hid_init makes (default make_hid()); replaced by tests, then hid_exit + hid_init.
void setExportedBackEndFactory(std::function<std::unique_ptr<Hid>()> factory);
} // namespace hid

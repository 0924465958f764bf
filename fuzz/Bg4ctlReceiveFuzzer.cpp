// Bytes from the Button into the Gen4 control message engine (bg4ctl_iodevice_handleDriverDataReceived)
// with the receive worker running and notification callbacks that read every blob they get. Input:
// one control byte (the size of the pieces the bytes are fed in, 1 to 256), then the received
// bytes. Nothing may read or write outside the messages or blobs.
#include "bg4ctl/notifications.h"

#include <osa/osa.h>

#include <cstdint>
#include <cstring>
#include <thread>

namespace {

volatile uint64_t g_sink = 0;

void readBlob(void*, bg4ctl_iodevice*, const bg4ctl_keyvalueblob_t* blob)
{
    for (uint16_t key = 0; key < 16; ++key) {
        if (const char* text = bg4ctl_keyvalueblob_get_string_entry(blob, key))
            g_sink += std::strlen(text);
        uint64_t value = 0;
        if (bg4ctl_keyvalueblob_get_uint64_entry(blob, key, &value))
            g_sink += value;
        bool flag = false;
        if (bg4ctl_keyvalueblob_get_boolean_entry(blob, key, &flag))
            g_sink += flag;
        uint32_t size = 0;
        if (const uint8_t* bytes = bg4ctl_keyvalueblob_get_uint8array_entry(blob, key, &size))
            for (uint32_t i = 0; i < size; ++i)
                g_sink += bytes[i];
    }
}

void readText(void*, bg4ctl_iodevice*, uint32_t level, const char* text)
{
    g_sink += level + std::strlen(text);
}

struct Engine {
    Engine()
    {
        context = bg4ctl_create(5);
        device = bg4ctl_iodevice_create();
        bg4ctl_setIodevice(context, device);
        bg4ctl_notifications* n = bg4ctl_getNotifications(context);
        bg4ctl_notifications_registerEventReport(n, &readBlob, nullptr);
        bg4ctl_notifications_registerRoomdockStatusChange(n, &readBlob, nullptr);
        bg4ctl_notifications_registerLogMessage(n, &readText, nullptr);
        std::thread([this] { bg4ctl_receiveThreadEntry(context); }).detach();
    }
    bg4ctl_context* context;
    bg4ctl_iodevice* device;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Engine engine;
    if (size < 1)
        return 0;
    const size_t piece = size_t(data[0]) + 1;
    ++data;
    --size;
    for (size_t at = 0; at < size; at += piece) {
        const size_t n = size - at < piece ? size - at : piece;
        bg4ctl_iodevice_handleDriverDataReceived(engine.device, data + at, uint32_t(n), osaWaitForever);
    }
    bg4ctl_iodevice_disconnect(engine.device);
    bg4ctl_setIodevice(engine.context, engine.device);
    return 0;
}

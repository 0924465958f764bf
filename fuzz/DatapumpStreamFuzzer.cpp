// Bytes from the Base Unit's side into the data pump: the frame codec takes the stream apart, the
// channel control reads channel 0 (opens and closes of the peer) while two opened channels hand
// their payload to listeners that read every byte; the same bytes go straight into a control
// message reader, and, read as a key-value blob, into the Ruz4 Uzeriv event observer (event report
// and room-dock change). Input: one control byte (the size of the received pieces, 1 to 256), then
// the bytes. Nothing may read or write outside the frames, messages or blobs.
#include "button/gen4/ButtonObserver.h"
#include "channelcontrol/ControlMessageReader.h"
#include "datapump/ChannelControlImpl.h"

#include <bg4ctl/keyvalueblob.h>
#include <lol/Logger.h>
#include <osa/trace.h>

#include <algorithm>
#include <cstdint>
#include <memory>

namespace {

volatile uint64_t g_sink = 0;

struct Sink : commsstack::LowerLayersConnection {
    bool send(const uint8_t* data, int64_t length) override
    {
        for (int64_t i = 0; i < length; ++i)
            g_sink += data[i];
        return true;
    }
    int64_t blockSize() override { return 65535; }
    void setDataReceivedCallback(DataReceived callback) override { receiver = std::move(callback); }
    bool isConnected() override { return true; }
    void close() override {}
    DataReceived receiver;
};

struct Reading : datapump::ChannelControl::Listener {
    void onDataReceived(const uint8_t* data, uint16_t length) override
    {
        for (uint16_t i = 0; i < length; ++i)
            g_sink += data[i];
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = [] {
        lol::setMaxLogLevel(-1);
        osa_traceLevel = 1000; // the blob reader's complaints about short input
        return true;
    }();
    (void)quiet;
    if (size < 1)
        return 0;
    const size_t piece = size_t(data[0]) + 1;
    const uint8_t* bytes = data + 1;
    const size_t length = size - 1;

    {
        auto connection = std::make_shared<Sink>();
        datapump::ChannelControlImpl control(connection);
        Reading one, two;
        control.openChannel("one", 1, &one);
        control.openChannel("two", 2, &two);
        for (size_t at = 0; at < length; at += piece)
            connection->receiver(bytes + at, int64_t(std::min(piece, length - at)));
        for (uint8_t id = 0; id < 8; ++id)
            if (auto channel = control.getChannel(id))
                g_sink += channel->getName().value.size() + channel->getPort().value;
        control.closeChannel(1);
    }
    {
        channelcontrol::ControlMessageReader reader;
        reader.setOpenHandler([](uint8_t id, const std::string& name, uint16_t port) { g_sink += id + name.size() + port; });
        reader.setCloseHandler([](uint8_t id) { g_sink += id; });
        for (size_t at = 0; at < length; at += piece)
            reader.read(bytes + at, uint16_t(std::min<size_t>({piece, length - at, 65535})));
    }
    if (const bg4ctl_keyvalueblob_t* blob = bg4ctl_keyvalueblob_create_handle(bytes, uint32_t(std::min<size_t>(length, 0xFFFF)))) {
        auto observer = std::make_shared<donglecontroller::ButtonObserver>(
            std::make_shared<donglecontroller::ButtonsEventsListeners>());
        bg4ctl::EventReportBlob report;
        report.replaceContent(blob);
        observer->onEventReport(report);
        uint32_t deviceType = 0, status = 0;
        if (bg4ctl_keyvalueblob_get_uint32_entry(blob, 1, &deviceType) && bg4ctl_keyvalueblob_get_uint32_entry(blob, 2, &status))
            observer->onRoomdockStatusChange(deviceType, status);
    }
    return 0;
}

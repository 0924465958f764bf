// Bytes from the Button into the Gen4 control protocol, with every message class handled: the
// controller has a request of every getter and setter kind and an outgoing file transfer pending
// (so replies find completions), listeners that read every blob they get, and an incoming file
// sink installed; the device grants the level the input chooses. The same bytes are also read as
// a firmware package header and as the scalar texts of the pairing configuration. Input: one
// control byte (the size of the pieces the bytes are fed in, 1 to 256), one byte for the level
// (modulo 3), then the received bytes. Nothing may read or write outside the messages or blobs,
// and nothing may hang.
#include "bg4ctl/ButtonGEN4FWPackageParser.h"
#include "bg4ctl/ButtonGen4Controller.h"
#include "bg4ctl/EnumNames.h"

#include <osa/osa.h>

#include <cstdint>
#include <cstring>
#include <sstream>
#include <stdexcept>

namespace {

// Everything the callbacks and parsers hand over is added in here. Because it is volatile, the
// compiler can't drop the additions, so the reads behind them really take place and a memory
// checker can see them. The sum may wrap and carries over from one input to the next, but no
// decision depends on it.
volatile uint64_t g_sink = 0;

// Asks for keys 0 to 31 as string, integer and byte array in turn, whatever type an entry really
// has, so a type mismatch is exercised as well. Strings are read from a copy and the other two
// kinds from the original, so the result of replaceContent is walked too.
void readBlob(const bg4ctl_keyvalueblob_t* blob)
{
    // Lets the getter callbacks below pass on their pointer without looking at the status first.
    if (!blob)
        return;
    bg4ctl::EventReportBlob copy;
    copy.replaceContent(blob);
    for (uint16_t key = 0; key < 32; ++key) {
        if (const char* text = bg4ctl_keyvalueblob_get_string_entry(copy.blob(), key))
            g_sink += std::strlen(text);
        uint64_t value = 0;
        if (bg4ctl_keyvalueblob_get_uint64_entry(blob, key, &value))
            g_sink += value;
        uint32_t size = 0;
        if (const uint8_t* bytes = bg4ctl_keyvalueblob_get_uint8array_entry(blob, key, &size))
            for (uint32_t i = 0; i < size; ++i)
                g_sink += bytes[i];
    }
}

// Starts the requests that the received bytes may later answer. The callbacks can run after this
// function has returned, so they use only their arguments, g_sink and, for the file transfer, a
// shared counter.
void issueEverything(bg4ctl::ButtonGen4ControllerImpl& c, bg4ctl_iodevice* d)
{
    using Bytes = std::vector<uint8_t>;
    // The trailing pack swallows further arguments, so this one lambda fits callbacks of different
    // signatures.
    auto status = [](auto s, auto&&...) { g_sink += s; };
    // The record may be null, and strnlen stops at the end of the field, so a value without a
    // terminator isn't read past its array.
    c.getPairingParameter(d, "network.ssid", [](bg4ctl_gettersStatus s, const bg4ctl_PairingConfiguration_t* r, uint32_t) {
        g_sink += s + (r ? strnlen(r->value, sizeof(r->value)) : 0);
    });
    c.signHmacData(d, Bytes(40, 1), [](bg4ctl_gettersStatus s, Bytes b) { g_sink += s + b.size(); });
    c.signEcdsaData(d, Bytes(40, 1), [](bg4ctl_gettersStatus s, Bytes b) { g_sink += s + b.size(); });
    c.getSessionVerificationKey(d, Bytes(16, 1), [](bg4ctl_gettersStatus s, Bytes b) { g_sink += s + b.size(); });
    c.getCertificate(d, [](bg4ctl_gettersStatus s, Bytes b, void*) { g_sink += s + b.size(); }, nullptr);
    c.getCertificateV2(d, [](bg4ctl_gettersStatus s, Bytes b, void*) { g_sink += s + b.size(); }, nullptr);
    c.getManufacturingInfoV1(d, [](bg4ctl_gettersStatus s, const bg4ctl_manufacturingInfo_V1_5_t* r, uint32_t v) {
        g_sink += s + v + (r ? strnlen(r->text9, sizeof(r->text9)) + r->number4 : 0);
    });
    c.getLedState(d, status);
    c.runDebugCommand(d, "status", [](bg4ctl_gettersStatus s, std::string t) { g_sink += s + t.size(); });
    c.isPaired(d, status);
    c.getButtonIP(d, [](bg4ctl_gettersStatus s, const bg4ctl_ipAddress_t* a) { g_sink += s + (a ? a->bytes[16] : 0); });
    c.getManufacturingInfoV2(d, [](bg4ctl_gettersStatus s, const bg4ctl_keyvalueblob_t* b, uint32_t) {
        g_sink += s;
        readBlob(b);
    });
    c.getRoomdockConfig(d, [](bg4ctl_gettersStatus s, const bg4ctl_keyvalueblob_t* b) {
        g_sink += s;
        readBlob(b);
    });
    c.getPeerTime(d, 5, [](bg4ctl_gettersStatus s, uint32_t t, uint32_t r) { g_sink += s + t + r; });
    c.getConnectionInfo(d, [](bg4ctl_gettersStatus s, const bg4ctl_keyvalueblob_t* b) {
        g_sink += s;
        readBlob(b);
    });
    c.setClientState(d, 1, status);
    bg4ctl_PairingConfiguration_t record = {};
    std::strcpy(record.name, "network.mode");
    c.setPairingConfig(d, &record, true, [](bg4ctl_settersStatus s, uint32_t n) { g_sink += s + n; });
    c.setPairingLock(d, status);
    const uint8_t test[4] = {1, 2, 3, 4};
    c.setProductionTest(d, 1, test, 4, [](bg4ctl_settersStatus s, std::string t) { g_sink += s + t.size(); });
    c.setPKIBlob(d, test, 4, status);
    c.setRoomdockConfig(d, bg4ctl::RoomdockConfigBlob(), status);
    c.clearDataAssetType(d, 2, status);
    c.setManufacturingInfo(d, bg4ctl::ManufacturingInfoBlob(), status);
    c.setPeripheralState(d, bg4ctl::PeripheralStateBlob(), status);
    // Held by shared_ptr so that the counter outlives this function and copies of the callback
    // count together. The first two calls supply 16 bytes each, the third supplies 0.
    auto sent = std::make_shared<int>(0);
    c.sendFile(d, 7,
               [sent](const uint8_t** data, uint32_t, uint32_t* count) {
                   // Static because the callback hands out a pointer that is used after it
                   // returns.
                   static const uint8_t bytes[16] = {};
                   *data = bytes;
                   *count = (*sent)++ < 2 ? 16 : 0;
                   return true;
               },
               [](bg4ctl_fileStatus s) { g_sink += s; });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Both control bytes are needed; an input of exactly two bytes goes on with an empty payload.
    if (size < 2)
        return 0;
    // The added 1 keeps the piece above zero, without which the feeding loop would never advance:
    // byte 0 gives 1, byte 255 gives 256.
    const size_t piece = size_t(data[0]) + 1;
    const uint32_t level = data[1] % 3;
    data += 2;
    size -= 2;

    {
        std::unique_ptr<bg4ctl::ButtonGen4ControllerImpl> controller = bg4ctl::createButtonGen4Controller(5);
        bg4ctl_iodevice* device = bg4ctl_iodevice_create();
        bg4ctl_setIodevice(controller->getContext(), device);
        bg4ctl_iodevice_setSecurityLevel(device, level);
        controller->setButtonEventListener(device, [](uint32_t t, uint32_t e) { g_sink += t + e; });
        controller->setLoggingListener(device, [](uint32_t l, std::string t) { g_sink += l + t.size(); });
        controller->setStatusChangeListener(device, [](uint32_t s, bool f) { g_sink += s + f; });
        controller->setEventReportListener(device, &readBlob);
        controller->setRoomdockStatusListener(device, &readBlob);
        // Echoes the start of the request as the answer, cut to 101 bytes: a request of 300 bytes
        // yields 101, one of 20 yields 20.
        controller->setGetterRequestHandler([](const std::vector<uint8_t>& request, std::vector<uint8_t>& answer) {
            answer.assign(request.begin(), request.begin() + long(std::min<size_t>(request.size(), 101)));
            return bg4ctl_getters_ok;
        });
        // Returns true for pieces of even length and false for odd ones, so the input reaches both
        // outcomes of the sink.
        controller->getFile(device, 3, [](const uint8_t* bytes, uint32_t n) {
            for (uint32_t i = 0; i < n; ++i)
                g_sink += bytes[i];
            return n % 2 == 0;
        }, [](bg4ctl_fileStatus s) { g_sink += s; });
        // Must come before the feeding loop, or replies in the input would find no request
        // waiting.
        issueEverything(*controller, device);
        for (size_t at = 0; at < size; at += piece) {
            // The last piece may be shorter: 10 bytes in pieces of 4 go in as 4, 4 and 2. The
            // subtraction can't wrap, as at is below size here.
            const size_t n = size - at < piece ? size - at : piece;
            bg4ctl_iodevice_handleDriverDataReceived(device, data + at, uint32_t(n), osaWaitForever);
        }
        // The controller goes first, while the device its context and requests refer to still
        // exists.
        controller.reset();
        bg4ctl_iodevice_destroy(device);
    }

    // Built with an explicit length, so zero bytes inside the input are kept.
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::istringstream package(text);
    // Only logic_error counts as an ordinary refusal of a malformed package; an exception of
    // another kind leaves the function and ends the run.
    try {
        bg4ctl::ButtonGEN4FWPackageParser parser(package);
        int32_t offset = 0;
        int32_t length = 0;
        // Starts at -1 to try a negative index too. The offset and length are used only when
        // getFWInfo returns zero, and are added as unsigned values.
        for (int32_t g = -1; g <= 3; ++g)
            if (!parser.getFWInfo(g, offset, length))
                g_sink += uint32_t(offset) + uint32_t(length);
    } catch (const std::logic_error&) {
    }
    // Text that yields no integer adds 0.
    g_sink += bg4ctl::fromString<bg4ctl::OptionalInteger>(text).value_or(0);
    g_sink += uint64_t(bg4ctl::secondsFromPointInTime(bg4ctl::fromString<bg4ctl::OptionalPointInTime>(text)));
    g_sink += uint32_t(bg4ctl::fromString<bg4ctl::RegionCode>(text));
    return 0;
}

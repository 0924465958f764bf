// The Base Unit notification ("lumaportal.baseUnitNotification") and the receiver notification
// ("compositor.receiverNotification") as a hostile Base Unit sends them, read by the client's
// modules on a connected engine. Besides the sanitizers' findings, a record that breaks a limit is a
// finding: every text within its bound, valid UTF-8 without control or bidi-override characters,
// every address numeric or empty, every list within its bound.
// Input: one byte choosing the agreed version 1.0 .. 1.12 and the notification (bit 7: receiver),
// then the notification's params as JSON text.
#include "FeatureHarness.h"
#include "support/EngineRig.h"

#include <lumaportalmodule/LumaportalLimits.h>
#include <lumaportalmodule/LumaportalModuleClient.h>
#include <unifiedprotocol/CompositorLimits.h>
#include <unifiedprotocol/PeerText.h>

#include <cstdlib>
#include <exception>

namespace {

using namespace unifiedprotocol;

// A text as the limits leave it: within `bound` characters, and read again unchanged.
void checkText(const std::string& text, size_t bound)
{
    const PeerText again = takePeerText(text, bound);
    if (again.cut || again.cleaned || again.text != text)
        std::abort();
}

void checkAddress(const std::string& address)
{
    if (!address.empty() && !isIpAddressText(address))
        std::abort();
}

struct CheckingLumaportalListener : LumaportalClientEventListener {
    void baseUnitNotificationEvent(const BaseUnitNotificationParams& p) override
    {
        namespace limits = lumaportallimits;
        checkText(p.roomName, limits::kRoomNameCharacters);
        for (const std::string* version : {&p.baseUnitVersion, &p.clientGen2Version, &p.clientGen3Version,
                                           &p.buttonFirmwareVersion, &p.hardwareVersion})
            checkText(*version, limits::kVersionCharacters);
        checkText(p.baseUnitSerialNumber, limits::kSerialNumberCharacters);
        checkAddress(p.wiredIPAddress);
        checkAddress(p.accessPointIPAddress);
        checkAddress(p.clientModeIPAddress);
    }
};

void checkReceiver(const ReceiverNotificationParams& r)
{
    namespace limits = compositorlimits;
    if (r.displays.size() > limits::kDisplays || r.encryptionTypes.size() > limits::kCapabilityEntries ||
        r.audioFormats.size() > limits::kCapabilityEntries || r.sourceTypes.size() > limits::kCapabilityEntries)
        std::abort();
    for (const ReceiverDisplayParams& display : r.displays) {
        checkText(display.name, limits::kDisplayNameCharacters);
        checkText(display.displayID, limits::kIdCharacters);
        if (display.sources.size() > limits::kSourcesPerDisplay)
            std::abort();
        for (const DisplaySourceParams& source : display.sources) {
            checkText(source.sharedSourceID, limits::kIdCharacters);
            checkText(source.sourceID, limits::kIdCharacters);
            checkText(source.producer, limits::kIdCharacters);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const uint16_t minor = (data[0] & 0x7f) % 13;
    const bool receiver = data[0] & 0x80;
    const std::string params(reinterpret_cast<const char*>(data + 1), size - 1);

    fuzzrig::EngineRig rig(true);
    if (!rig.connectAsClient(minor))
        return 0;
    Protocol& protocol = rig.protocol;
    RecordingBaseListener base;
    auto compositor = std::make_shared<CompositorClientRecorder>();
    CheckingLumaportalListener lumaportal;
    protocol.getBaseModule()->setEventListener(&base);
    try {
        protocol.createOptionalModule(MT_COMPOSITOR, MR_CLIENT);
    } catch (const std::exception&) {
    }
    auto* half = dynamic_cast<CompositorModuleClient*>(protocol.getOptionalModule(MT_COMPOSITOR, MR_CLIENT));
    if (half)
        half->setEventListener(compositor);
    auto module = std::make_unique<LumaportalModuleClient>(&rig.platform, &protocol, Version(1, minor));
    module->setEventListener(&lumaportal);
    protocol.addExtensionModule("lumaportal", module.get(), MR_CLIENT);

    const char* method = receiver ? "compositor.receiverNotification" : "lumaportal.baseUnitNotification";
    rig.inject(std::string(R"({"jsonrpc":"2.0","method":")") + method + R"(","params":)" + params + "}");
    for (const ReceiverNotificationParams& record : compositor->receiverNotifications)
        checkReceiver(record);
    if (half)
        checkReceiver(half->getReceiverCapabilities());

    protocol.removeExtensionModule("lumaportal", MR_CLIENT);
    protocol.removeOptionalModule(MT_COMPOSITOR, MR_CLIENT);
    protocol.getBaseModule()->setEventListener(nullptr);
    return 0;
}

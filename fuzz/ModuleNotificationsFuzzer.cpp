// What a hostile Base Unit sends to the modules of a connected session: the base module, the feature
// modules' client halves (compositor, pointer, moderation, remote control, room dock, whiteboard), the
// resource receiver half and the "lumaportal" and "hostflow" extension modules, all listened to.
// Input: one byte choosing the agreed version 1.0 .. 1.12, then packets as lines (fuzzrig::splitPackets).
#include "Features2Harness.h"
#include "support/EngineRig.h"

#include <hostflowmodule/HostFlowModuleClient.h>
#include <lumaportalmodule/LumaportalModuleClient.h>

#include <exception>

namespace {

using namespace unifiedprotocol;

// Yields null both when the protocol holds no module for this id and role and when the module is
// of another type, so each caller tests the result before it attaches a listener.
template <typename Half>
Half* half(Protocol& protocol, int module, int role)
{
    return dynamic_cast<Half*>(protocol.getOptionalModule(module, role));
}

// Creation and removal both walk this list, which keeps them paired. MT_RESOURCE stays out because
// it is taken in the MR_SERVER role.
const int kClientHalves[] = {MT_COMPOSITOR, MT_POINTER, MT_MODERATION, MT_REMOTECONTROL, MT_ROOMDOCK, MT_WHITEBOARD};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    // The remainder keeps the minor version in 0..12: a byte of 25 gives 12, and 26 wraps to 0.
    const uint16_t minor = data[0] % 13;
    const auto packets = fuzzrig::splitPackets(data + 1, size - 1);

    fuzzrig::EngineRig rig(true);
    // Returning here needs no teardown, since no listener or module has been attached yet.
    if (!rig.connectAsClient(minor))
        return 0;
    Protocol& protocol = rig.protocol;
    // Listeners outlive nothing they are attached to: the halves go first (end of this function).
    RecordingBaseListener base;
    auto compositor = std::make_shared<CompositorClientRecorder>();
    PointerClientRecorder pointer;
    ModerationClientRecorder moderation;
    RemoteControlClientRecorder remote;
    auto roomDock = std::make_shared<RoomDockClientRecorder>();
    WhiteBoardClientRecorder whiteboard;
    ResourceServerRecorder resources;
    RecordingLumaportalListener lumaportal;
    auto hostFlow = std::make_shared<RecordingHostFlowListener>();

    protocol.getBaseModule()->setEventListener(&base);
    // A half whose creation throws is skipped and the others still get their turn; its lookup
    // further down then has to cope with a missing module.
    for (int module : kClientHalves) {
        try {
            protocol.createOptionalModule(module, MR_CLIENT);
        } catch (const std::exception&) {
        }
    }
    try {
        protocol.createOptionalModule(MT_RESOURCE, MR_SERVER);
    } catch (const std::exception&) {
    }
    if (auto* h = half<CompositorModuleClient>(protocol, MT_COMPOSITOR, MR_CLIENT))
        h->setEventListener(compositor);
    if (auto* h = half<PointerModuleClient>(protocol, MT_POINTER, MR_CLIENT))
        h->setEventListener(&pointer);
    if (auto* h = half<ModerationModuleClient>(protocol, MT_MODERATION, MR_CLIENT))
        h->setEventListener(&moderation);
    if (auto* h = half<RemoteControlModuleClient>(protocol, MT_REMOTECONTROL, MR_CLIENT))
        h->setEventListener(&remote);
    if (auto* h = half<RoomDockModuleClient>(protocol, MT_ROOMDOCK, MR_CLIENT))
        h->setEventListener(roomDock);
    if (auto* h = half<WhiteBoardModuleClient>(protocol, MT_WHITEBOARD, MR_CLIENT))
        h->setEventListener(&whiteboard);
    if (auto* h = half<ResourceModuleServer>(protocol, MT_RESOURCE, MR_SERVER))
        h->setEventListener(&resources);
    // The unique_ptr keeps ownership and the protocol is handed a bare pointer, so the module must
    // be unregistered before this function's locals are destroyed.
    auto lumaportalModule = std::make_unique<LumaportalModuleClient>(&rig.platform, &protocol, Version(1, minor));
    lumaportalModule->setEventListener(&lumaportal);
    protocol.addExtensionModule("lumaportal", lumaportalModule.get(), MR_CLIENT);
    // Stays at 1.0 whatever version the input byte chose, unlike the module above.
    auto hostFlowModule = std::make_unique<hostflow::HostFlowModuleClient>(&rig.platform, &protocol, Version(1, 0));
    hostFlowModule->setEventListener(hostFlow);
    protocol.addExtensionModule("hostflow", hostFlowModule.get(), MR_CLIENT);

    for (const auto& packet : packets)
        rig.inject(packet.json, packet.binary);
    // Runs the clock on with every listener still attached, so that work the packets left on
    // timers happens before the teardown.
    rig.runClock(5000);

    // Locals are destroyed in reverse order, the rig last, so the protocol outlives the modules
    // and listeners declared after it and has to let go of them here.
    protocol.removeExtensionModule("lumaportal", MR_CLIENT);
    protocol.removeExtensionModule("hostflow", MR_CLIENT);
    for (int module : kClientHalves)
        protocol.removeOptionalModule(module, MR_CLIENT);
    protocol.removeOptionalModule(MT_RESOURCE, MR_SERVER);
    // The base module is not removed like the others, so its pointer to the local listener is
    // cleared instead.
    if (protocol.getBaseModule())
        protocol.getBaseModule()->setEventListener(nullptr);
    return 0;
}

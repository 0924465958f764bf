#include "unifiedprotocol/ModuleFactory.h"

#include "unifiedprotocol/BaseModule.h"
#include "unifiedprotocol/CompositorModuleClient.h"
#include "unifiedprotocol/CompositorModuleServer.h"
#include "unifiedprotocol/ModerationModuleClient.h"
#include "unifiedprotocol/ModerationModuleServer.h"
#include "unifiedprotocol/ModuleType.h"
#include "unifiedprotocol/PointerModuleClient.h"
#include "unifiedprotocol/PointerModuleServer.h"
#include "unifiedprotocol/RemoteControlModuleClient.h"
#include "unifiedprotocol/RemoteControlModuleServer.h"
#include "unifiedprotocol/ResourceModuleClient.h"
#include "unifiedprotocol/ResourceModuleServer.h"
#include "unifiedprotocol/RoomDockModuleClient.h"
#include "unifiedprotocol/RoomDockModuleServer.h"
#include "unifiedprotocol/WhiteBoardModuleClient.h"
#include "unifiedprotocol/WhiteBoardModuleServer.h"

namespace unifiedprotocol {

namespace {

// Four tables, one per version range; each serves its own module numbers and hands every other
// number to the table before it (D to C, C to B, B to A). Table A answers null for the rest.
// Roles other than client and server get null for every module, the base module included.

template <typename ClientHalf, typename ServerHalf, typename... Extra>
Module* half(int role, Platform* platform, Protocol* protocol, Extra... extra)
{
    if (role == MR_CLIENT)
        return new ClientHalf(platform, protocol, extra...);
    if (role == MR_SERVER)
        return new ServerHalf(platform, protocol, extra...);
    return nullptr;
}

// 1.0: base, compositor, resource, pointer.
Module* tableA(int moduleType, int role, const Version& version, Platform* platform, Protocol* protocol)
{
    switch (moduleType) {
    case MT_BASE: return half<BaseModule, BaseModule>(role, platform, protocol);
    case MT_COMPOSITOR:
        return half<CompositorModuleClient, CompositorModuleServer>(role, platform, protocol,
                                                                    compositorFeatures(version));
    case MT_RESOURCE: return half<ResourceModuleClient, ResourceModuleServer>(role, platform, protocol);
    case MT_POINTER: return half<PointerModuleClient, PointerModuleServer>(role, platform, protocol);
    default: return nullptr;
    }
}

// 1.1: adds moderation and whiteboard.
Module* tableB(int moduleType, int role, const Version& version, Platform* platform, Protocol* protocol)
{
    switch (moduleType) {
    case MT_MODERATION: return half<ModerationModuleClient, ModerationModuleServer>(role, platform, protocol);
    case MT_WHITEBOARD: return half<WhiteBoardModuleClient, WhiteBoardModuleServer>(role, platform, protocol);
    default: return tableA(moduleType, role, version, platform, protocol);
    }
}

// 1.2 to 1.4: adds remote control.
Module* tableC(int moduleType, int role, const Version& version, Platform* platform, Protocol* protocol)
{
    if (moduleType == MT_REMOTECONTROL)
        return half<RemoteControlModuleClient, RemoteControlModuleServer>(role, platform, protocol);
    return tableB(moduleType, role, version, platform, protocol);
}

// 1.5 to 1.12: adds room dock.
Module* tableD(int moduleType, int role, const Version& version, Platform* platform, Protocol* protocol)
{
    if (moduleType == MT_ROOMDOCK)
        return half<RoomDockModuleClient, RoomDockModuleServer>(role, platform, protocol, roomDockFeatures(version));
    return tableC(moduleType, role, version, platform, protocol);
}

} // namespace

CompositorFeatures compositorFeatures(const Version& version)
{
    CompositorFeatures flags;
    flags.flag1 = version >= Version(1, 1);
    flags.flag2 = version >= Version(1, 3);
    flags.flag3 = version >= Version(1, 4);
    flags.flag4 = version >= Version(1, 8);
    return flags;
}

RoomDockFeatures roomDockFeatures(const Version& version)
{
    RoomDockFeatures flags;
    flags.flag1 = version >= Version(1, 6);
    flags.flag2 = version >= Version(1, 7);
    flags.flag3 = version >= Version(1, 9);
    flags.flag4 = version >= Version(1, 12);
    return flags;
}

Module* createModule(int moduleType, int role, const Version& version, Platform* platform, Protocol* protocol)
{
    if (version == Version(1, 0))
        return tableA(moduleType, role, version, platform, protocol);
    if (version == Version(1, 1))
        return tableB(moduleType, role, version, platform, protocol);
    if (version <= Version(1, 4)) // also any version below 1.0
        return tableC(moduleType, role, version, platform, protocol);
    if (version <= Version(1, 12))
        return tableD(moduleType, role, version, platform, protocol);
    return nullptr;
}

} // namespace unifiedprotocol

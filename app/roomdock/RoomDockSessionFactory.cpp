#include "roomdock/DeviceMaker.h"
#include "roomdock/DevicesImpl.h"
#include "roomdock/ExternalSessionDevices.h"
#include "roomdock/NullRoomDockSessionImpl.h"
#include "roomdock/RoomDockPlatform.h"
#include "roomdock/RoomDockSession.h"
#include "roomdock/RoomDockSessionImpl.h"
#include "roomdock/WindowsSessionDevices.h"

#include <lol/lol.h>
#include <roomdockbus/roomdockbus.h>

#include <stdexcept>

namespace lpconference {

std::unique_ptr<Devices> createDevices(int kind, const RoomDockPlatform& platform)
{
    std::unique_ptr<DeviceMaker> maker = makeDeviceMaker(platform);
    std::unique_ptr<SessionDevices> sessionDevices;
    if (kind == BusDevices) {
        std::shared_ptr<roomdockbus::RoomDockBus> bus = platform.bus;
        if (!bus)
            bus = roomdockbus::make_roomdockbus();
        DeviceMaker* rawMaker = maker.get();
        sessionDevices = std::make_unique<WindowsSessionDevices>(
            std::move(bus), [rawMaker] { return rawMaker->makeSpeakerphone(); });
    } else if (kind == ExternalDevices) {
        sessionDevices = std::make_unique<ExternalSessionDevices>();
    } else {
        throw std::runtime_error("Null device not supported.");
    }
    return std::make_unique<DevicesImpl>(std::move(sessionDevices), std::move(maker),
                                         DevicesImpl::Timing{platform.creationAttempts, platform.creationInterval});
}

std::unique_ptr<RoomDockSession> createRoomDockSession(int kind, const RoomDockPlatform& platform)
{
    if (kind == BusDevices || kind == ExternalDevices)
        return std::make_unique<RoomDockSessionImpl>(createDevices(kind, platform));
    if (kind != NoDevices)
        LOL_WARNING << "[createRoomDockSession] Unknown device kind " << kind << "; using the null session.";
    return std::make_unique<NullRoomDockSessionImpl>();
}

std::unique_ptr<RoomDockSession> createRoomDockSession(int kind)
{
    return createRoomDockSession(kind, RoomDockPlatform());
}

} // namespace lpconference

#include "roomdockbus/roomdockbus.h"

namespace roomdockbus {

namespace {

// No bus driver exists on this system: the interface list is empty.
class NoRoomDockBus : public RoomDockBus {
public:
    std::vector<std::string> interfacePaths(const std::string&, uint32_t& result) override
    {
        result = 0;
        return {};
    }
    std::unique_ptr<BusHandle> open(const std::string&, std::string& error) override
    {
        error = "The system cannot find the file specified.";
        return nullptr;
    }
    bool driverInstalled() const override { return false; }
};

} // namespace

std::unique_ptr<RoomDockBus> make_roomdockbus() { return std::make_unique<NoRoomDockBus>(); }

} // namespace roomdockbus

#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace roomdockbus {

// An open handle on one device interface of the bus driver.
class BusHandle {
public:
    virtual ~BusHandle() = default;
    // Sends one control request with an input buffer and no output; false with the system's
    // message text in `error` when the driver refuses it.
    virtual bool control(uint32_t code, const uint8_t* input, size_t length, std::string& error) = 0;
};

// The bus driver as the session devices find it: the present interfaces of a device-interface
// class, opened for reading without sharing.
class RoomDockBus {
public:
    virtual ~RoomDockBus() = default;
    // Paths of the present interfaces of the class (braced GUID text). `result` is the
    // configuration manager's code: 0 on success.
    virtual std::vector<std::string> interfacePaths(const std::string& interfaceClass, uint32_t& result) = 0;
    // Null with the system's message text in `error` when the path cannot be opened.
    virtual std::unique_ptr<BusHandle> open(const std::string& path, std::string& error) = 0;
    // False where no bus driver exists at all (the default platform): nothing failed to load, and the
    // session devices say so as a choice rather than as an error.
    virtual bool driverInstalled() const { return true; }
};

// The default platform: no bus driver is installed, so no interface is ever present.
std::unique_ptr<RoomDockBus> make_roomdockbus();

} // namespace roomdockbus

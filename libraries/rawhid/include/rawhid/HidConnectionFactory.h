#pragma once

#include "rawhid/IHidConnection.h"

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

namespace rawhid {

class Logger;

// Makes a connection over a new HidDevice and opens it: by a device path (a hidraw node or a
// simulated link's socket path), by a path and two integers (never supported), or as the first
// interface whose vendor id, product id, usage page and usage match (0 matches any). The forms
// with callbacks also start reading. A null logger (or none) is a NullLogger. Null when nothing
// opens or start refuses. The interfaces are those of the simulated link named in the user's
// settings (SimulatedHidLinks), then hidraw. The members without a logger are separate
// overloads. The path forms are reached through a template that takes no number, so that
// (0, 0, 0, 0) chooses the identifiers and never a null path.
std::unique_ptr<IHidConnection> createHidConnectionAtPath(const std::string& devicePath);
std::unique_ptr<IHidConnection> createHidConnectionAtPath(const std::string& devicePath, DataCallback onData,
                                                    StoppedCallback onStopped);
std::unique_ptr<IHidConnection> createHidConnectionAtPath(const std::string& devicePath, int32_t first, int32_t second);
std::unique_ptr<IHidConnection> createHidConnectionAtPath(const std::string& devicePath, int32_t first, int32_t second,
                                                    DataCallback onData, StoppedCallback onStopped);
std::unique_ptr<IHidConnection> createHidConnection(uint16_t vendorId, uint16_t productId, int usagePage, int usage);
std::unique_ptr<IHidConnection> createHidConnection(uint16_t vendorId, uint16_t productId, int usagePage, int usage,
                                                    DataCallback onData, StoppedCallback onStopped);
std::unique_ptr<IHidConnection> createHidConnectionAtPath(const std::string& devicePath, std::shared_ptr<Logger> logger);
std::unique_ptr<IHidConnection> createHidConnectionAtPath(const std::string& devicePath, DataCallback onData,
                                                    StoppedCallback onStopped, std::shared_ptr<Logger> logger);
std::unique_ptr<IHidConnection> createHidConnectionAtPath(const std::string& devicePath, int32_t first, int32_t second,
                                                    std::shared_ptr<Logger> logger);
std::unique_ptr<IHidConnection> createHidConnectionAtPath(const std::string& devicePath, int32_t first, int32_t second,
                                                    DataCallback onData, StoppedCallback onStopped,
                                                    std::shared_ptr<Logger> logger);
std::unique_ptr<IHidConnection> createHidConnection(uint16_t vendorId, uint16_t productId, int usagePage, int usage,
                                                    std::shared_ptr<Logger> logger);
std::unique_ptr<IHidConnection> createHidConnection(uint16_t vendorId, uint16_t productId, int usagePage, int usage,
                                                    DataCallback onData, StoppedCallback onStopped,
                                                    std::shared_ptr<Logger> logger);

template <typename Path, typename... Rest,
          typename = std::enable_if_t<!std::is_arithmetic<std::decay_t<Path>>::value &&
                                      !std::is_null_pointer<std::decay_t<Path>>::value &&
                                      std::is_convertible<const Path&, std::string>::value>>
std::unique_ptr<IHidConnection> createHidConnection(const Path& devicePath, Rest&&... rest)
{
    return createHidConnectionAtPath(std::string(devicePath), std::forward<Rest>(rest)...);
}

} // namespace rawhid

#pragma once

#include "ultrasound/UltrasoundReceiver.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace ultrasound {

// The helper's executable name, as process checks ask for it.
extern const char* const kHelperExecutableName;

namespace factory {

// Tried in this order; the first port free on 127.0.0.1 for both TCP and UDP is given to the helper.
constexpr std::array<std::uint16_t, 17> kHelperPorts = {49201, 50137, 51290, 52008, 53232, 54089,
                                                        55661, 56790, 57427, 58343, 59565, 60839,
                                                        61154, 62216, 63189, 64358, 65238};

// The first port of kHelperPorts free for TCP and then UDP; 0 when none is.
std::uint16_t firstFreeHelperPort();

// An empty path or no free port give the null receiver (nothing logged); otherwise as below.
std::unique_ptr<UltrasoundReceiver> createUltrasoundReceiver(const std::string& executablePath);

// Starts the helper program (UTF-8 path, no shell) with "-p <port>" and returns a receiver on a
// channel to 127.0.0.1:<port>; the null receiver when the path is empty, the port is 0 (nothing
// logged) or the program cannot be started (logged). The helper may still be starting when this
// returns: calls made before it listens fail. The receiver owns the helper it started: a quit, or
// its destruction, asks it to end and terminates it when it does not.
std::unique_ptr<UltrasoundReceiver> createUltrasoundReceiver(const std::string& executablePath, std::uint16_t port);

} // namespace factory
} // namespace ultrasound

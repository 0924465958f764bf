#pragma once

#include <string>

namespace network {
namespace error {

// The library's error values; they travel through callbacks as plain integers.
enum Error {
    NoError = 0,
    InvalidSocket = 1,
    InvalidAddress = 2,
    InvalidPort = 3,
    ConnectionRefused = 4,
    Timeout = 5,
    AbortedByHost = 6,
    NotConnected = 7,
    InProgress = 8,
    Interrupted = 9,
    ConnectionAborted = 10,
    ConnectionReset = 11,
    AddressInUse = 12,
    BufferError = 13,
    ProtocolError = 14,
    UncaughtError = 15,
};

// Fixed text of each value; "unknown error translation" for any other number.
std::string errorToString(Error error);

} // namespace error
} // namespace network

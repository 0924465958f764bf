#include "network/Error.h"

namespace network {
namespace error {

std::string errorToString(Error error)
{
    switch (error) {
    case NoError: return "no error";
    case InvalidSocket: return "invalid socket";
    case InvalidAddress: return "address is not valid";
    case InvalidPort: return "port is not valid";
    case ConnectionRefused: return "connection was refused";
    case Timeout: return "timeout exeeded";
    case AbortedByHost: return "established connection was aborted by the software in your host machine";
    case NotConnected: return "not connected";
    case InProgress: return "in progress";
    case Interrupted: return "interupted";
    case ConnectionAborted: return "connection aborted";
    case ConnectionReset: return "connection reset";
    case AddressInUse: return "address is already in use";
    case BufferError: return "buffer/pointer error";
    case ProtocolError: return "protocol error";
    case UncaughtError: return "uncaught error";
    }
    return "unknown error translation";
}

} // namespace error
} // namespace network

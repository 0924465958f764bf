#pragma once

#include <string>

namespace discoveryprobe {

// True when this process runs in a network namespace other than the host's: /proc/self/ns/net
// differs from /proc/1/ns/net, or, where pid 1 cannot be looked at (inside a user namespace),
// the network namespace belongs to a user namespace made below the host's (as under "unshare -rn").
// Programs that send discovery traffic refuse to run otherwise; `why` says what was found.
bool inOwnNetworkNamespace(std::string* why = nullptr);

} // namespace discoveryprobe

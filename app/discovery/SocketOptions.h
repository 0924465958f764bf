#pragma once

class QUdpSocket;

namespace devicediscovery {

// A socket bound to 0.0.0.0 hears only the groups it joined itself, on the interfaces it joined
// them on (Linux otherwise hands it every group any socket of the host joined).
void hearOwnGroupsOnly(QUdpSocket& socket);

} // namespace devicediscovery

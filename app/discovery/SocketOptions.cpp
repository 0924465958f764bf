#include "discovery/SocketOptions.h"

#include <QUdpSocket>

#include <netinet/in.h>
#include <sys/socket.h>

namespace devicediscovery {

void hearOwnGroupsOnly(QUdpSocket& socket)
{
#ifdef IP_MULTICAST_ALL
    const int off = 0;
    if (::setsockopt(int(socket.socketDescriptor()), IPPROTO_IP, IP_MULTICAST_ALL, &off, sizeof(off)) != 0)
        qWarning("cannot limit socket to its own multicast groups");
#else
    Q_UNUSED(socket);
#endif
}

} // namespace devicediscovery

#include "nm/NmAdapterAddresses.h"

#include <arpa/inet.h>
#include <sys/socket.h>

#include <cstring>

namespace wlanservice::nm {

namespace {

SocketAddress ipv4(const QString& text)
{
    SocketAddress address;
    in_addr parsed{};
    if (::inet_pton(AF_INET, text.trimmed().toLatin1().constData(), &parsed) == 1) {
        address.family = AF_INET;
        std::memcpy(address.bytes.data(), &parsed, 4);
    }
    return address;
}

} // namespace

AdapterAddresses readAdapterAddresses(NmBus& bus, const NmWifiDevice& device)
{
    AdapterAddresses adapter;
    adapter.adapterName = guidText(device.guid);
    adapter.interfaceType = kInterfaceTypeIeee80211;
    const QVariantMap properties = bus.properties(kNmService, device.path, kNmDeviceInterface);
    const QString ip4 = objectPath(properties.value(QStringLiteral("Ip4Config")));
    if (namesObject(ip4)) {
        const QVariantMap config = bus.properties(kNmService, ip4, kNmIp4ConfigInterface);
        const SocketAddress gateway = ipv4(config.value(QStringLiteral("Gateway")).toString());
        if (gateway.family == AF_INET)
            adapter.gateways.push_back(gateway);
        for (const QVariantMap& server : mapList(config.value(QStringLiteral("NameserverData")))) {
            const SocketAddress dns = ipv4(server.value(QStringLiteral("address")).toString());
            if (dns.family == AF_INET)
                adapter.dnsServers.push_back(dns);
        }
    }
    const QString dhcp = objectPath(properties.value(QStringLiteral("Dhcp4Config")));
    if (namesObject(dhcp)) {
        const QVariantMap options =
            variantMap(bus.property(kNmService, dhcp, kNmDhcp4ConfigInterface, QStringLiteral("Options")));
        adapter.dhcpv4Server = ipv4(options.value(QStringLiteral("dhcp_server_identifier")).toString());
    }
    return adapter;
}

} // namespace wlanservice::nm

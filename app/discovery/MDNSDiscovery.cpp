/*
 * Turns start and stop requests into runs of one network thread. Every change to the wanted
 * services goes through startWithServices, which joins the old thread, replaces `_services` and
 * starts a new one. The thread opens its sockets, then alternates between sending PTR queries and
 * reading responses until it is told to stop. A response is parsed into a fresh device, and it is
 * reported only when it names a known service and `_found` takes it as new.
 */
#include "discovery/MDNSDiscovery.h"

#include "discovery/DiscoveryConstants.h"
#include "discovery/MdnsMessage.h"
#include "discovery/QueryRounds.h"
#include "discovery/SocketOptions.h"

#include <QNetworkInterface>
#include <QNetworkProxy>
#include <QUdpSocket>

#include <algorithm>
#include <chrono>
#include <memory>

namespace devicediscovery {

namespace {

// A stop is noticed between passes, so a joining caller waits for about one 30 ms sleep plus the
// pass in progress.
constexpr RoundTiming kTiming{std::chrono::milliseconds(500), std::chrono::milliseconds(30)};

// Null marks a type this back end does not serve; addQueriesOf and removeQueriesOf skip such
// types.
const char* serviceOf(int32_t type)
{
    if (type == paapi::BaseUnit)
        return kMdnsServiceBaseUnit;
    if (type == paapi::BaseUnitUpc)
        return kMdnsServiceBaseUnitUpc;
    return nullptr;
}

} // namespace

// An empty interface source falls back to allInterfaces(); an empty thread starter is replaced
// inside NetworkThread.
MDNSDiscovery::MDNSDiscovery(InterfaceSource interfaces, ThreadStarter threads)
    : _interfaces(interfaces ? std::move(interfaces) : allInterfaces())
    , _thread(std::move(threads))
{
}

MDNSDiscovery::~MDNSDiscovery()
{
    // The thread has to be joined first: until then it may still insert into `_found` and call the
    // listener.
    stopDiscovery();
    _found.setListener({});
    _found.clear();
}

void MDNSDiscovery::setEventListener(std::weak_ptr<EventListener> listener)
{
    _found.setListener(std::move(listener));
}

bool MDNSDiscovery::startDiscovery()
{
    _errorReported.exchange(false);
    return startWithServices({kMdnsServiceBaseUnit, kMdnsServiceBaseUnitUpc});
}

void MDNSDiscovery::stopDiscovery()
{
    _thread.stop();
}

bool MDNSDiscovery::startDiscovery(const std::vector<int32_t>& types)
{
    _errorReported.exchange(false);
    // Works on a copy, because a running network thread reads `_services`; the member is replaced
    // only after the join in startWithServices.
    std::vector<std::string> services = _services;
    bool served = false;
    if (addQueriesOf(types, serviceOf, services, served))
        return startWithServices(std::move(services));
    // Every wanted type is listed already. A thread that was stopped, or that ended by itself, is
    // started again, so that a typed start always leaves discovery running.
    if (served && !_thread.alive())
        return startWithServices(std::move(services));
    return served;
}

void MDNSDiscovery::stopDiscovery(const std::vector<int32_t>& types)
{
    std::vector<std::string> services = _services;
    // Types that were not listed leave the running thread untouched. Taking away the last service
    // passes on an empty list, which only stops discovery.
    if (removeQueriesOf(types, serviceOf, services))
        startWithServices(std::move(services));
}

std::vector<BaseUnitProperties> MDNSDiscovery::devices()
{
    return _found.all();
}

void MDNSDiscovery::clearDevices()
{
    _found.clear();
}

bool MDNSDiscovery::startWithServices(std::vector<std::string> services)
{
    stopDiscovery();
    _services = std::move(services);
    // With no service left there is nothing to ask for, so the thread stays stopped and the answer
    // is false.
    if (_services.empty())
        return false;
    return _thread.start([this] { doNetworkThread(); }, "MDNSDiscovery");
}

// Body of the network thread. The sockets are created, used and destroyed in here, because a
// QUdpSocket belongs to the thread that made it.
void MDNSDiscovery::doNetworkThread()
{
    qDebug("MDNSDiscovery::doNetworkThread begins");
    const QHostAddress group(QString::fromLatin1(kMdnsGroup));
    std::vector<std::unique_ptr<QUdpSocket>> sockets;
    std::vector<QHostAddress> ownAddresses;
    for (const QNetworkInterface& interface : _interfaces()) {
        if (!(interface.flags() & QNetworkInterface::IsRunning))
            continue;
        for (const QNetworkAddressEntry& entry : interface.addressEntries()) {
            const QHostAddress address = entry.ip();
            if (address.protocol() != QAbstractSocket::IPv4Protocol || address == QHostAddress(QHostAddress::LocalHost))
                continue;
            auto socket = std::make_unique<QUdpSocket>();
            // Keeps an application-wide proxy setting from being applied to this local traffic.
            socket->setProxy(QNetworkProxy::NoProxy);
            // Each address gets its own socket on the same port, and other mDNS software on the
            // machine may hold that port too. Without sharing, the second bind would fail.
            if (!socket->bind(QHostAddress::AnyIPv4, kMdnsPort, QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint)) {
                qDebug("MDNSDiscovery::doNetworkThread: failed to bind port %d at ip %s", int(kMdnsPort),
                       qPrintable(address.toString()));
                continue;
            }
            hearOwnGroupsOnly(*socket);
            socket->setMulticastInterface(interface);
            if (!socket->joinMulticastGroup(group, interface)) {
                qWarning("join multicast group %s fail!", kMdnsGroup);
                // Leaving the iteration destroys the socket, so one that cannot join the group is
                // neither polled nor counted below.
                continue;
            }
            // Multicast DNS expects its packets to be sent with an IP TTL of 255.
            socket->setSocketOption(QAbstractSocket::MulticastTtlOption, 255);
            qDebug("socket bound: ip %s, port %d, intf %s", qPrintable(socket->localAddress().toString()),
                   int(socket->localPort()), qPrintable(socket->multicastInterface().name()));
            // Multicast can loop back to the sending host; takeDatagram uses this list to drop
            // what came from these addresses.
            ownAddresses.push_back(address);
            sockets.push_back(std::move(socket));
        }
    }

    // Without sockets the body returns right after the report. alive() then turns false, and a
    // later typed start knows that it must start the thread again.
    if (sockets.empty())
        reportNoSockets("MDNSDiscovery: No sockets available.", _found, _errorReported);
    else
        runQueryRounds(
            _thread, kTiming,
            [&] {
                // Each service is asked for through each socket: two services and three sockets
                // make six datagrams a round.
                for (const auto& service : _services) {
                    const QByteArray query = mdns::buildQuery(service);
                    for (const auto& socket : sockets)
                        sendQuery(*socket, query, group, kMdnsPort, _found, _errorReported);
                }
            },
            [&] {
                // A pass takes at most one datagram per socket. Answering true, even for a
                // datagram that is then rejected, skips the idle sleep, so a burst is drained
                // quickly.
                bool received = false;
                for (const auto& socket : sockets) {
                    QByteArray datagram;
                    QHostAddress sender;
                    if (!takeDatagram(*socket, ownAddresses, datagram, sender))
                        continue;
                    received = true;
                    BaseUnitProperties device;
                    if (datagram.isEmpty() || !mdns::parseResponse(datagram, _services, device))
                        continue;
                    // An address record in the response wins; the sender's address is only the
                    // fallback.
                    if (device.ip.empty())
                        device.ip = sender.toString().toStdString();
                    // Type 0 means that no SRV record of a known service was read. Testing it
                    // first keeps such an incomplete device out of `_found`.
                    if (device.protocolType == 0 || !_found.insertIfNew(device))
                        continue;
                    qDebug("Found v2 device: hostname=%s, ssid=%s, ip=%s", device.name.c_str(), device.ssid.c_str(),
                           device.ip.c_str());
                    _found.reportDevice(device);
                }
                return received;
            });

    for (const auto& socket : sockets)
        socket->leaveMulticastGroup(group);
    sockets.clear();
    qDebug("MDNSDiscovery::doNetworkThread ends");
}

} // namespace devicediscovery

/*
 * Finds older receivers by broadcasting one fixed query and reading the replies. As there is a
 * single query, no service list is kept: typed starts and stops act only when the older receiver
 * type is among those given, and a start always replaces the running thread. That thread binds a
 * socket for each usable address and discovery port, then runs the shared query rounds until
 * stopped. Each valid reply becomes a device, known by its sender's address.
 */
#include "discovery/ReflexiaV1Discovery.h"

#include "discovery/DiscoveryConstants.h"
#include "discovery/QueryRounds.h"
#include "discovery/TlppReply.h"

#include <QNetworkInterface>
#include <QNetworkProxy>
#include <QUdpSocket>

#include <algorithm>
#include <chrono>
#include <memory>

namespace devicediscovery {

namespace {

constexpr RoundTiming kTiming{std::chrono::milliseconds(500), std::chrono::milliseconds(30)};

// An empty list holds no type, so a typed start or stop with it does nothing to the thread.
bool holdsOlderType(const std::vector<int32_t>& types)
{
    return std::find(types.begin(), types.end(), int32_t(paapi::OlderReceiver)) != types.end();
}

} // namespace

// An empty interface source means allInterfaces(), as in the mDNS back end.
ReflexiaV1Discovery::ReflexiaV1Discovery(InterfaceSource interfaces, ThreadStarter threads)
    : _interfaces(interfaces ? std::move(interfaces) : allInterfaces())
    , _thread(std::move(threads))
{
}

ReflexiaV1Discovery::~ReflexiaV1Discovery()
{
    // Joins the thread before the listener and the list go, since it uses both.
    stopDiscovery();
    _found.setListener({});
    _found.clear();
}

void ReflexiaV1Discovery::setEventListener(std::weak_ptr<EventListener> listener)
{
    _found.setListener(std::move(listener));
}

bool ReflexiaV1Discovery::startDiscovery()
{
    stopDiscovery();
    // Cleared after the join, so a late failure of the previous run cannot set it again.
    _errorReported.exchange(false);
    return _thread.start([this] { doNetworkThread(); }, "ReflexiaV1Discovery");
}

void ReflexiaV1Discovery::stopDiscovery()
{
    _thread.stop();
}

bool ReflexiaV1Discovery::startDiscovery(const std::vector<int32_t>& types)
{
    _errorReported.exchange(false);
    // Without the older type the answer is false, and a thread that is already running goes on.
    return holdsOlderType(types) ? startDiscovery() : false;
}

void ReflexiaV1Discovery::stopDiscovery(const std::vector<int32_t>& types)
{
    if (holdsOlderType(types))
        stopDiscovery();
}

std::vector<BaseUnitProperties> ReflexiaV1Discovery::devices()
{
    return _found.all();
}

void ReflexiaV1Discovery::clearDevices()
{
    _found.clear();
}

// Body of the network thread, which owns the sockets from their creation to the final clear.
void ReflexiaV1Discovery::doNetworkThread()
{
    qDebug("ReflexiaV1Discovery::doNetworkThread begins");
    std::vector<std::unique_ptr<QUdpSocket>> sockets;
    std::vector<QHostAddress> ownAddresses;
    for (const QNetworkInterface& interface : _interfaces()) {
        if (!(interface.flags() & QNetworkInterface::IsRunning))
            continue;
        for (const QNetworkAddressEntry& entry : interface.addressEntries()) {
            const QHostAddress address = entry.ip();
            if (address.protocol() != QAbstractSocket::IPv4Protocol || address == QHostAddress(QHostAddress::LocalHost))
                continue;
            for (const uint16_t port : kOlderDiscoveryPorts) {
                auto socket = std::make_unique<QUdpSocket>();
                socket->setProxy(QNetworkProxy::NoProxy);
                // Bound to the interface's own address, so queries carry that address and port as
                // their source.
                if (!socket->bind(address, port, QUdpSocket::ReuseAddressHint)) {
                    qDebug("ReflexiaV1Discovery::doNetworkThread: failed to bind port %d at ip %s", int(port),
                           qPrintable(address.toString()));
                    // A failed bind costs only this pair of address and port; the thread gives up
                    // only when no pair is left.
                    continue;
                }
                qDebug("ReflexiaV1Discovery::doNetworkThread: bind %s:%d", qPrintable(address.toString()), int(port));
                // An address is listed once per bound port. The repeats do no harm, as
                // takeDatagram only searches the list for the sender.
                ownAddresses.push_back(address);
                sockets.push_back(std::move(socket));
            }
        }
    }

    const QByteArray query = tlpp::query();
    const QHostAddress broadcast(QHostAddress::Broadcast);
    if (sockets.empty())
        reportNoSockets("No sockets available.", _found, _errorReported);
    else
        runQueryRounds(
            _thread, kTiming,
            [&] {
                // Each socket asks on the port it is bound to.
                for (const auto& socket : sockets)
                    sendQuery(*socket, query, broadcast, socket->localPort(), _found, _errorReported);
            },
            [&] {
                // One datagram per socket and pass; true leads straight to the next pass, so
                // waiting replies are not held up by the sleep.
                bool received = false;
                for (const auto& socket : sockets) {
                    QByteArray datagram;
                    QHostAddress sender;
                    if (!takeDatagram(*socket, ownAddresses, datagram, sender))
                        continue;
                    received = true;
                    // A new device for every datagram, so nothing from a rejected reply carries
                    // over into the next.
                    BaseUnitProperties device;
                    if (datagram.isEmpty() || !tlpp::parseReply(datagram, device))
                        continue;
                    // Set after parsing, so the sender's address replaces any other, and before
                    // insertIfNew and the report, which both need it.
                    device.ip = sender.toString().toStdString();
                    if (!_found.insertIfNew(device))
                        continue;
                    qDebug("Found v1 device: ssid=%s, ip=%s", device.ssid.c_str(), device.ip.c_str());
                    _found.reportDevice(device);
                }
                return received;
            });

    for (const auto& socket : sockets)
        socket->close();
    sockets.clear();
    qDebug("ReflexiaV1Discovery::doNetworkThread ends");
}

} // namespace devicediscovery

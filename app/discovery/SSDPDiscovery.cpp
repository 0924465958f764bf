#include "discovery/SSDPDiscovery.h"

#include "discovery/DiscoveryConstants.h"
#include "discovery/QueryRounds.h"
#include "discovery/SocketOptions.h"
#include "discovery/SsdpMessage.h"

#include <registry/RegistryKey.h>

#include <QNetworkInterface>
#include <QNetworkProxy>
#include <QUdpSocket>

#include <algorithm>
#include <chrono>
#include <memory>

namespace devicediscovery {

namespace {

constexpr RoundTiming kTiming{std::chrono::seconds(1), std::chrono::milliseconds(100)};
constexpr int kQueryTtl = 4;

} // namespace

SSDPDiscovery::SSDPDiscovery(InterfaceSource interfaces, ThreadStarter threads, std::string olderTarget)
    : _interfaces(interfaces ? std::move(interfaces) : allInterfaces())
    , _olderTarget(olderTarget.empty() ? std::string(kSsdpTargetOlderDefault) : std::move(olderTarget))
    , _thread(std::move(threads))
{
}

SSDPDiscovery::~SSDPDiscovery()
{
    stopDiscovery();
    _found.setListener({});
    _found.clear();
}

std::string SSDPDiscovery::configuredOlderSearchTarget()
{
    const registry::RegistryKey key(registry::Hive::LocalMachine, QStringLiteral("Software\\Velto\\Lumaportal Client"));
    const QString configured = key.value(QStringLiteral("SsdpOlderSearchTarget")).toString().trimmed();
    return configured.isEmpty() ? std::string(kSsdpTargetOlderDefault) : configured.toStdString();
}

const char* SSDPDiscovery::targetOf(int32_t type) const
{
    if (type == paapi::BaseUnit)
        return kSsdpTargetBaseUnit;
    if (type == paapi::OlderReceiver)
        return _olderTarget.c_str();
    return nullptr;
}

void SSDPDiscovery::setEventListener(std::weak_ptr<EventListener> listener)
{
    _found.setListener(std::move(listener));
}

bool SSDPDiscovery::startDiscovery()
{
    _errorReported.exchange(false);
    return startWithTargets({kSsdpTargetBaseUnit, _olderTarget});
}

void SSDPDiscovery::stopDiscovery()
{
    _thread.stop();
}

bool SSDPDiscovery::startDiscovery(const std::vector<int32_t>& types)
{
    std::vector<std::string> targets = _searchTargets;
    _errorReported.exchange(false);
    bool served = false;
    if (addQueriesOf(types, [this](int32_t type) { return targetOf(type); }, targets, served))
        return startWithTargets(std::move(targets));
    // Every wanted target is searched for already. A thread that was stopped, or that ended by
    // itself, is started again, so that a typed start always leaves discovery running.
    if (served && !_thread.alive())
        return startWithTargets(std::move(targets));
    return served;
}

void SSDPDiscovery::stopDiscovery(const std::vector<int32_t>& types)
{
    std::vector<std::string> targets = _searchTargets;
    if (removeQueriesOf(types, [this](int32_t type) { return targetOf(type); }, targets))
        startWithTargets(std::move(targets));
}

std::vector<BaseUnitProperties> SSDPDiscovery::devices()
{
    return _found.all();
}

void SSDPDiscovery::clearDevices()
{
    _found.clear();
}

bool SSDPDiscovery::startWithTargets(std::vector<std::string> targets)
{
    stopDiscovery();
    _searchTargets = std::move(targets);
    if (_searchTargets.empty())
        return false;
    return _thread.start([this] { doNetworkThread(); }, "SSDPDiscovery");
}

void SSDPDiscovery::doNetworkThread()
{
    qDebug("SSDPDiscovery::doNetworkThread begins");
    const QHostAddress group(QString::fromLatin1(kSsdpGroup));
    auto listenSocket = std::make_unique<QUdpSocket>();
    listenSocket->setProxy(QNetworkProxy::NoProxy);
    if (listenSocket->bind(QHostAddress::AnyIPv4, kSsdpPort, QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint))
        hearOwnGroupsOnly(*listenSocket);
    else
        qCritical("SSDPDiscovery failed to bind port!");

    std::vector<std::unique_ptr<QUdpSocket>> querySockets;
    std::vector<QHostAddress> ownAddresses;
    for (const QNetworkInterface& interface : _interfaces()) {
        if (!(interface.flags() & QNetworkInterface::IsRunning))
            continue;
        listenSocket->joinMulticastGroup(group, interface);
        for (const QNetworkAddressEntry& entry : interface.addressEntries()) {
            const QHostAddress address = entry.ip();
            if (address.protocol() != QAbstractSocket::IPv4Protocol || address == QHostAddress(QHostAddress::LocalHost))
                continue;
            auto socket = std::make_unique<QUdpSocket>();
            socket->setProxy(QNetworkProxy::NoProxy);
            if (!socket->bind(address, 0)) {
                qDebug("SSDPDiscovery::doNetworkThread: failed to bind port %d at ip %s", int(socket->localPort()),
                       qPrintable(address.toString()));
                continue;
            }
            socket->setSocketOption(QAbstractSocket::MulticastTtlOption, kQueryTtl);
            socket->setMulticastInterface(interface);
            ownAddresses.push_back(address);
            qDebug("SSDPDiscovery::doNetworkThread: bind %s:%d", qPrintable(address.toString()), int(socket->localPort()));
            querySockets.push_back(std::move(socket));
        }
    }

    auto intake = [&](QUdpSocket& socket) {
        QByteArray datagram;
        QHostAddress sender;
        if (!takeDatagram(socket, ownAddresses, datagram, sender))
            return false;
        BaseUnitProperties device;
        if (datagram.isEmpty() || !ssdp::parseMessage(datagram.toStdString(), _searchTargets, device))
            return true;
        if (device.ip.empty())
            device.ip = sender.toString().toStdString();
        if (device.protocolType == 0 || !_found.insertIfNew(device))
            return true;
        qDebug("Found device by SSDP: hostname=%s, ssid=%s, ip=%s", device.name.c_str(), device.ssid.c_str(),
               device.ip.c_str());
        _found.reportDevice(device);
        return true;
    };
    if (querySockets.empty())
        reportNoSockets("SSDPDiscovery: No sockets available.", _found, _errorReported);
    else
        runQueryRounds(
            _thread, kTiming,
            [&] {
                for (const auto& target : _searchTargets) {
                    const QByteArray search = ssdp::buildSearch(target);
                    for (const auto& socket : querySockets)
                        sendQuery(*socket, search, group, kSsdpPort, _found, _errorReported);
                }
            },
            [&] {
                bool received = false;
                for (const auto& socket : querySockets)
                    received |= intake(*socket);
                received |= intake(*listenSocket);
                return received;
            });

    querySockets.clear();
    listenSocket->leaveMulticastGroup(group);
    listenSocket.reset();
    qDebug("SSDPDiscovery::doNetworkThread ends");
}

} // namespace devicediscovery

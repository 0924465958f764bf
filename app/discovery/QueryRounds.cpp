#include "discovery/QueryRounds.h"

#include "discovery/FoundDevices.h"
#include "discovery/NetworkThread.h"

#include <QUdpSocket>

#include <algorithm>
#include <thread>

namespace devicediscovery {

void runQueryRounds(const NetworkThread& thread, RoundTiming timing, const std::function<void()>& sendQueries,
                    const std::function<bool()>& readDatagrams)
{
    auto nextQuery = std::chrono::steady_clock::now() - std::chrono::seconds(1);
    while (thread.running()) {
        const auto now = std::chrono::steady_clock::now();
        if (now > nextQuery) {
            nextQuery = now + timing.queryInterval;
            sendQueries();
        }
        if (!readDatagrams())
            std::this_thread::sleep_for(timing.idleSleep);
    }
}

void sendQuery(QUdpSocket& socket, const QByteArray& query, const QHostAddress& to, quint16 port,
               const FoundDevices& found, std::atomic<bool>& errorReported)
{
    if (socket.writeDatagram(query, to, port) >= 0 || errorReported.exchange(true))
        return;
    qWarning("Error during sent query from %s: %s", qPrintable(socket.localAddress().toString()),
             qPrintable(socket.errorString()));
    found.reportError("Cannot send queries.");
}

bool takeDatagram(QUdpSocket& socket, const std::vector<QHostAddress>& ownAddresses, QByteArray& bytes,
                  QHostAddress& sender)
{
    bytes.clear();
    if (!socket.hasPendingDatagrams())
        return false;
    QByteArray datagram(int(std::max<qint64>(socket.pendingDatagramSize(), 0)), '\0');
    if (socket.readDatagram(datagram.data(), datagram.size(), &sender) < 0 || datagram.isEmpty())
        return true;
    if (std::find(ownAddresses.begin(), ownAddresses.end(), sender) == ownAddresses.end())
        bytes = std::move(datagram);
    return true;
}

void reportNoSockets(const char* logText, const FoundDevices& found, std::atomic<bool>& errorReported)
{
    qWarning("%s", logText);
    found.reportError("No sockets available.");
    errorReported.exchange(true);
}

} // namespace devicediscovery

/*
 * Drives the rounds of a network thread and edits the query lists that decide what it asks.
 * runQueryRounds alternates the two callbacks of a back end, which send and read through sendQuery
 * and takeDatagram. One flag shared by sendQuery and reportNoSockets keeps a repeated failure from
 * reaching the listener every round.
 */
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
    // A due time one second in the past makes the first pass send at once.
    auto nextQuery = std::chrono::steady_clock::now() - std::chrono::seconds(1);
    while (thread.running()) {
        const auto now = std::chrono::steady_clock::now();
        if (now > nextQuery) {
            // Counted from now, not from the missed due time, so a slow pass is not followed by a
            // burst of late queries.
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
    // The flag is touched only when the send failed; exchange then lets just the first failure
    // through.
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
    // The size can be reported as -1, which must not become a buffer length. An empty datagram is
    // still read below, as it would otherwise stay pending.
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

bool addQueriesOf(const std::vector<int32_t>& types, const QueryOfType& queryOf, std::vector<std::string>& queries,
                  bool& served)
{
    served = false;
    bool added = false;
    for (const int32_t type : types) {
        const char* query = queryOf(type);
        if (!query)
            continue;
        // Set for a query already listed too, so the caller can tell "nothing new" from "no type
        // served here".
        served = true;
        if (std::find(queries.begin(), queries.end(), query) == queries.end()) {
            queries.push_back(query);
            added = true;
        }
    }
    return added;
}

bool removeQueriesOf(const std::vector<int32_t>& types, const QueryOfType& queryOf, std::vector<std::string>& queries)
{
    bool removed = false;
    for (const int32_t type : types) {
        const char* query = queryOf(type);
        if (!query)
            continue;
        // std::remove only moves the kept entries forward. The new end has to be compared before
        // erase, which invalidates it.
        const auto end = std::remove(queries.begin(), queries.end(), std::string(query));
        removed = removed || end != queries.end();
        queries.erase(end, queries.end());
    }
    return removed;
}

} // namespace devicediscovery

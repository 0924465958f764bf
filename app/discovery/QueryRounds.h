#pragma once

#include <QByteArray>
#include <QHostAddress>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QUdpSocket;

namespace devicediscovery {

class FoundDevices;
class NetworkThread;

// What the network threads of the mDNS, SSDP and older UDP back ends share: query rounds at a fixed
// interval, the datagram intake, and the errors reported once per discovery run.
struct RoundTiming {
    std::chrono::milliseconds queryInterval;
    std::chrono::milliseconds idleSleep;
};

// Calls `sendQueries` at once and then every `queryInterval`, and `readDatagrams` (true when anything
// was pending) in between, sleeping `idleSleep` after a pass that read nothing; returns when `thread`
// is told to stop.
void runQueryRounds(const NetworkThread& thread, RoundTiming timing, const std::function<void()>& sendQueries,
                    const std::function<bool()>& readDatagrams);

// Sends one query. The first failure since `errorReported` was cleared is logged and reported as
// "Cannot send queries.".
void sendQuery(QUdpSocket& socket, const QByteArray& query, const QHostAddress& to, quint16 port,
               const FoundDevices& found, std::atomic<bool>& errorReported);

// Takes one pending datagram. False when none was pending; true with `bytes` empty when the read
// failed, the datagram was empty or it came from one of `ownAddresses`.
bool takeDatagram(QUdpSocket& socket, const std::vector<QHostAddress>& ownAddresses, QByteArray& bytes,
                  QHostAddress& sender);

// Logs `logText` as a warning and reports "No sockets available."; later send failures stay quiet.
void reportNoSockets(const char* logText, const FoundDevices& found, std::atomic<bool>& errorReported);

// The query list of a typed start or stop: each type's query (`queryOf`, null for a type the back
// end does not serve) is added to or taken from `queries`. Adding sets `served` when any type has a
// query and answers whether the list grew; taking answers whether it shrank.
using QueryOfType = std::function<const char*(int32_t)>;
bool addQueriesOf(const std::vector<int32_t>& types, const QueryOfType& queryOf, std::vector<std::string>& queries,
                  bool& served);
bool removeQueriesOf(const std::vector<int32_t>& types, const QueryOfType& queryOf, std::vector<std::string>& queries);

} // namespace devicediscovery

/*
 * Moves audio between the engine's streams and the active network connection, and retires
 * connections that are stale or broken. A new connection is announced, queued in m_pending, taken
 * into m_connections by the processing thread and finally spliced into m_garbage, where the
 * garbage thread releases and destroys it. Each pass refreshes the active connection, retires,
 * takes over, then does the traffic. m_connections, the active id and the speaker stream id belong
 * to the processing thread and have no lock, so the two shared lists are the handover points.
 */
#include <bunita/src/connection/connection_handler.h>

#include <bunita/src/connection/activity_handler.h>
#include <bunita/src/generic/log.h>
#include <bunita/src/processing/radad_codec.h>

#include <zkt/libconcurrency/thread_priority.h>

#include <cstring>

namespace bunita::connection {

using zkt::frameworks::concurrency::ThreadPriority;

// Derived from the address alone, without the port, so two connections from one host share an id.
// takeOverPending relies on this to recognize a replacement.
uint32_t ConnectionHandlerInterface::id() { return connectionIdFromAddress(address()); }

void ConnectionWrapper::close()
{
    if (m_connection)
        m_connection->close();
}
std::string ConnectionWrapper::address() { return m_connection->address(); }
uint16_t ConnectionWrapper::port() { return m_connection->port(); }
bool ConnectionWrapper::isWritable() { return m_connection->isWritable(); }
bool ConnectionWrapper::isReadable() { return m_connection->isReadable(); }
bool ConnectionWrapper::send(const uint8_t* bytes, size_t length) { return m_connection->send(bytes, length); }
ReceiveResult ConnectionWrapper::receive(uint8_t* buffer, size_t& length)
{
    // Uses receiveRecord, not receive, because a plain bool could not tell "nothing now" from a
    // broken connection, and the handler closes on the latter.
    return m_connection->receiveRecord(buffer, length);
}
bool ConnectionWrapper::discard(size_t& length) { return m_connection->discard(length); }
std::string ConnectionWrapper::lastError() { return m_connection->lastError(); }
uint32_t ConnectionWrapper::id()
{
    // 0 doubles as "not computed yet", so the address is normally converted once; an address that
    // yields 0 is converted again on each call.
    if (m_id == 0)
        m_id = connectionIdFromAddress(address());
    return m_id;
}

// A connection with its bookkeeping. Setting closed only marks it: timeoutCheck moves it to the
// garbage list later. Id, address and port are copied so that logging and matching need not ask
// the connection.
struct ConnectionHandler::Entry {
    // All times start at now, so a new connection gets the full 10000 ms before it counts as
    // silent, and its first keep-alive waits for the 100 ms gap.
    Entry(int32_t serial, std::shared_ptr<ConnectionHandlerInterface> connection, int64_t now)
        : serial(serial), connection(std::move(connection)), lastAudioTime(now), lastReceiveTime(now), lastSendTime(now)
    {
        // The parameter hides the member of the same name and has been moved from, so this-> is
        // required here.
        id = this->connection->id();
        address = this->connection->address();
        port = this->connection->port();
    }
    // Destroying the entry is what closes the connection. Exceptions stop here, since one leaving
    // a destructor would end the program.
    ~Entry()
    {
        try {
            connection->close();
        } catch (const std::exception&) {
        }
    }
    int32_t serial;
    bool closed = false;
    std::string closeReason;
    std::shared_ptr<ConnectionHandlerInterface> connection;
    int64_t lastAudioTime;
    int64_t lastReceiveTime;
    int64_t lastSendTime;
    uint32_t id = 0;
    std::string address;
    uint16_t port = 0;
};

namespace {
const std::vector<uint8_t>& keepAlivePacket()
{
    static const std::vector<uint8_t> packet = processing::makeRadadKeepAlivePacket();
    return packet;
}
} // namespace

ConnectionHandler::ConnectionHandler(BunitaStreamInterface& stream, BunitaConnectionInterface& activity, MsClock clock)
    : m_stream(stream), m_activity(activity), m_clock(std::move(clock))
{
    // The threads start in the body, after all members are constructed, because m_clock and others
    // are declared after the thread members.
    m_stream.setMicrophoneDataCallback([this] { wakeUp(); });
    m_processingThread = std::thread([this] { processLoop(); });
    try {
        m_garbageThread = std::thread([this] { garbageLoop(); });
    } catch (...) {
        // The destructor does not run when a constructor throws, so the first thread is stopped
        // and joined here; destroying a joinable std::thread calls std::terminate. The stream
        // callback is dropped as well because it captures this.
        m_running = false;
        m_processingSignal.notify();
        m_processingThread.join();
        m_stream.setMicrophoneDataCallback(nullptr);
        throw;
    }
}

ConnectionHandler::~ConnectionHandler()
{
    m_running = false;
    m_processingSignal.notify();
    m_garbageSignal.notify();
    // Both threads are joined before the speaker stream is unregistered, as its id is otherwise
    // used by the processing thread without a lock.
    m_processingThread.join();
    m_garbageThread.join();
    try {
        unregisterSpeakerStream();
    } catch (const std::exception& e) {
        logFormatted("ConnectionHandler : %s", e.what());
    }
    m_stream.setMicrophoneDataCallback(nullptr);
}

void ConnectionHandler::wakeUp()
{
    // Counted before notifying: if tryNotify does not get through, the non-zero count still makes
    // the next pass skip its wait.
    m_wakeCount.fetch_add(1);
    m_processingSignal.tryNotify();
}

void ConnectionHandler::addConnection(std::shared_ptr<ConnectionHandlerInterface> connection)
{
    const uint32_t id = connection->id();
    const std::string address = connection->address();
    // An id has to be accepted before its connection is queued. garbageLoop makes the matching
    // release when the entry is retired.
    if (!m_activity.announce(id)) {
        logFormatted("ConnectionHandler: Rejected new connection from %s.", address.c_str());
        return;
    }
    logFormatted("ConnectionHandler: Accepted new connection from %s.", address.c_str());
    std::lock_guard<std::mutex> lock(m_pendingMutex);
    const int32_t serial = m_nextSerial++;
    m_pending.push_back(std::make_unique<Entry>(serial, std::move(connection), int64_t(m_clock())));
}

bool ConnectionHandler::getFatalError(std::string& text)
{
    std::lock_guard<std::mutex> lock(m_fatalMutex);
    // Written in either case: the text is empty until a failure is recorded, and a later failure
    // replaces an earlier one.
    text = m_fatalText;
    return m_fatalError;
}

void ConnectionHandler::setFatal(const char* prefix, const std::exception& e)
{
    logFormatted("%s%s", prefix, e.what());
    std::lock_guard<std::mutex> lock(m_fatalMutex);
    m_fatalText = e.what();
    m_fatalError = true;
}

std::string ConnectionHandler::tag(const Entry& entry, bool active) const
{
    // Serials map to letters that repeat after 26: 0 gives A, 25 gives Z, 26 gives A again, and an
    // active 27 gives "B*".
    std::string text = entry.serial == -1 ? std::string("?") : std::string(1, char('A' + entry.serial % 26));
    if (active)
        text += "*";
    return text;
}

// ---- processing thread ----

void ConnectionHandler::processLoop()
{
    ThreadRegistrar registrar;
    try {
        registrar.registerCurrentThread();
    } catch (const std::exception&) {
    }
    ThreadPriority::apply(ThreadPriority::Priority(3));
    zkt::frameworks::concurrency::setThreadName(nullptr, "BunitaConnRxTx");
    try {
        while (m_running)
            pass();
    } catch (const std::exception& e) {
        // An exception from a pass ends this loop for good, and traffic stops with it;
        // getFatalError lets the owner find out.
        setFatal("ConnectionHandler : Fatal Exception in process thread : ", e);
    }
}

void ConnectionHandler::pass()
{
    if (m_wakeCount.load() == 0)
        m_processingSignal.waitFor(50);
    // Cleared before the work, so a wakeUp that arrives during this pass leaves a count behind and
    // the next pass starts without waiting.
    m_wakeCount.exchange(0);
    activityUpdate();
    timeoutCheck();
    takeOverPending();
    uint8_t buffer[c_bufferSize];
    for (auto& entry : m_connections) {
        if (entry->id == m_activeConnectionId) {
            serveActive(*entry, buffer);
        } else {
            // Raw datagrams are drained without decryption, but they still refresh the receive and
            // audio times, so an inactive connection does not time out while its peer is sending.
            // A failed discard ends the loop.
            while (entry->connection->isReadable() && entryDiscard(*entry)) {
            }
        }
        const int64_t now = int64_t(m_clock());
        // Any send resets the gap, so keep-alives fill pauses only. With now at 5000, a last send
        // at 4900 is not yet due and one at 4899 is. A last send in the future, after the clock
        // stepped back, counts as unset and is due.
        if ((isUnset(entry->lastSendTime, now) || now - entry->lastSendTime > 100) && entry->connection->isWritable()) {
            const auto& packet = keepAlivePacket();
            entrySend(*entry, packet.data(), packet.size());
        }
    }
}

void ConnectionHandler::serveActive(Entry& entry, uint8_t* buffer)
{
    // Alternates one packet each way, so neither direction holds up the other, until a round moves
    // nothing.
    for (;;) {
        const bool sent = sendMicrophonePacket(entry, buffer);
        const bool received = receiveSpeakerPacket(entry, buffer);
        if (!sent && !received)
            break;
    }
}

void ConnectionHandler::activityUpdate()
{
    BunitaConnectionInterface::Lock lock = m_activity.tryLock();
    // The lock is busy, so the previous active id and send flag stay in force until a later pass.
    if (!lock.owns_lock())
        return;
    // Handed over before the active connection is queried, so that the query sees the latest audio
    // times.
    for (auto& entry : m_connections)
        m_activity.setLastAudioTime(entry->id, entry->lastAudioTime);
    const uint32_t active = m_activity.getActiveConnection();
    if (active != m_activeConnectionId) {
        Entry* found = nullptr;
        for (auto& entry : m_connections)
            if (entry->id == active)
                found = entry.get();
        // The active id may have no entry here, for instance while it is still pending. The old
        // state is then kept, and the lookup repeats on the next pass because the ids still
        // differ.
        if (found) {
            m_activeConnectionId = active;
            m_activity.updateActiveConnection();
            logFormatted("ConnectionHandler : Connection activated : %s:%d [%s]", found->address.c_str(),
                         int(found->port), tag(*found, true).c_str());
            registerSpeakerStream();
        }
    }
    m_sendEnabled = m_activeConnectionId != 0 ? m_activity.isMicrophoneInUse(m_activeConnectionId) : false;
    // Sending is also enabled while the speaker stream is active, even if the microphone is not
    // marked as in use.
    if (m_speakerStreamId != c_noStream && !m_sendEnabled)
        m_sendEnabled = m_stream.isSpeakerStreamActive(m_speakerStreamId);
}

void ConnectionHandler::registerSpeakerStream()
{
    unregisterSpeakerStream();
    m_speakerStreamId = m_stream.addSpeakerStream([this] { wakeUp(); }, 0, 48000);
    // Leaves through pass into processLoop, where it is recorded as fatal and ends the traffic.
    if (m_speakerStreamId == c_noStream)
        throw std::runtime_error("BUnitA ConnectionHandler : couldn't register speaker stream.");
}

void ConnectionHandler::unregisterSpeakerStream()
{
    if (m_speakerStreamId != c_noStream) {
        m_stream.removeSpeakerStream(m_speakerStreamId);
        m_speakerStreamId = c_noStream;
    }
}

void ConnectionHandler::timeoutCheck()
{
    const int64_t now = int64_t(m_clock());
    bool moved = false;
    for (auto it = m_connections.begin(); it != m_connections.end();) {
        Entry& entry = **it;
        // Exactly 10000 ms of silence is still accepted; 10001 is stale.
        const bool stale = isUnset(entry.lastReceiveTime, now) || now - entry.lastReceiveTime > 10000 || entry.closed;
        if (!stale) {
            ++it;
            continue;
        }
        // The garbage thread holds this mutex while it closes connections. Instead of waiting, the
        // entry stays in the list and is tried again on the next pass.
        std::unique_lock<std::mutex> lock(m_garbageMutex, std::try_to_lock);
        if (!lock.owns_lock()) {
            ++it;
            continue;
        }
        // Resetting the id makes activityUpdate see a change, so a replacement with the same id
        // can be activated with a new speaker stream.
        if (entry.id == m_activeConnectionId) {
            m_activeConnectionId = 0;
            unregisterSpeakerStream();
        }
        // it++ steps on before the node changes lists; otherwise the loop would continue inside
        // m_garbage. The entry belongs to the garbage thread once the lock is released.
        m_garbage.splice(m_garbage.end(), m_connections, it++);
        moved = true;
    }
    if (moved) {
        logConnections();
        m_garbagePending = true;
    }
    // The flag stays set until a notification gets through, so a missed one is repeated on the
    // next pass.
    if (m_garbagePending && m_garbageSignal.tryNotify())
        m_garbagePending = false;
}

void ConnectionHandler::logConnections()
{
    const std::string active = addressFromConnectionId(m_activeConnectionId);
    std::string text;
    for (const auto& entry : m_connections) {
        if (!text.empty())
            text += ",";
        text += tag(*entry, entry->address == active);
    }
    // The limit counts letters, stars and commas: 64 inactive entries make 64 + 63 = 127
    // characters and are printed, 65 make 129 and are not.
    if (text.size() > 127)
        logMessage("ConnectionHandler : Failed to print connections.");
    else
        logFormatted("ConnectionHandler : Available Connections: [%s]", text.c_str());
}

void ConnectionHandler::takeOverPending()
{
    EntryList moved;
    {
        std::unique_lock<std::mutex> lock(m_pendingMutex, std::try_to_lock);
        if (!lock.owns_lock())
            return;
        // Spliced into a local list so that the mutex is free again before the logging and
        // matching below.
        moved.splice(moved.end(), m_pending);
    }
    const size_t before = m_connections.size();
    auto firstNew = m_connections.insert(m_connections.end(), std::make_move_iterator(moved.begin()),
                                         std::make_move_iterator(moved.end()));
    for (auto it = firstNew; it != m_connections.end(); ++it) {
        Entry& entry = **it;
        logFormatted("ConnectionHandler : Connection accepted  : %s:%d [%s]", entry.address.c_str(), int(entry.port),
                     tag(entry, entry.id == m_activeConnectionId).c_str());
        size_t index = 0;
        // Stops at the count taken before the insertion, so a new entry is not compared with
        // itself. With 3 old entries and 2 new ones, indexes 0 to 2 are visited.
        for (auto old = m_connections.begin(); index < before; ++old, ++index) {
            if ((*old)->id == entry.id && !(*old)->closed) {
                logMessage("ConnectionHandler : Invalidated oldconnection");
                (*old)->closeReason = "Invalidated by new connection";
                (*old)->closed = true;
            }
        }
    }
}

bool ConnectionHandler::sendMicrophonePacket(Entry& entry, uint8_t* buffer)
{
    // Tested before pulling, so no microphone packet is taken from the stream when it could not be
    // sent.
    if (!entry.connection->isWritable() || !m_sendEnabled)
        return false;
    int32_t length = 0;
    if (!m_stream.pullMicrophoneData(buffer, &length))
        return false;
    if (!entrySend(entry, buffer, size_t(length))) {
        logMessage("ConnectionHandler : send data failed.");
        return false;
    }
    return true;
}

bool ConnectionHandler::receiveSpeakerPacket(Entry& entry, uint8_t* buffer)
{
    if (!entry.connection->isReadable())
        return false;
    size_t length = c_bufferSize;
    if (!entryReceive(entry, buffer, length))
        return false;
    // A slot being removed at this moment refuses the packet with an error; the packet is lost.
    try {
        m_stream.pushSpeakerData(m_speakerStreamId, buffer, int32_t(length));
    } catch (const std::exception&) {
    }
    return true;
}

bool ConnectionHandler::entryReceive(Entry& entry, uint8_t* buffer, size_t& length)
{
    const ReceiveResult result = entry.connection->receive(buffer, length);
    if (result == ReceiveResult::Failed) {
        entry.closed = true;
        return false;
    }
    // The receive time is not refreshed, so an active peer that delivers no usable record still
    // times out.
    if (result == ReceiveResult::NoRecord)
        return false;
    const int64_t now = int64_t(m_clock());
    const bool unset = isUnset(entry.lastReceiveTime, now);
    const int64_t gap = unset ? 0 : now - entry.lastReceiveTime;
    if (unset || gap > 1000)
        logFormatted("ConnectionHandler : Receive lag : (%s:%d) %dms", entry.address.c_str(), int(entry.port), int(gap));
    entry.lastReceiveTime = now;
    // Only packets above 100 bytes count as audio: 100 leaves the audio time alone, 101 updates
    // it.
    if (length > 100)
        entry.lastAudioTime = now;
    return true;
}

bool ConnectionHandler::entryDiscard(Entry& entry)
{
    size_t length = 0;
    if (!entry.connection->discard(length)) {
        entry.closed = true;
        return false;
    }
    const int64_t now = int64_t(m_clock());
    entry.lastReceiveTime = now;
    // The length here is that of the raw datagram, not of decrypted data as in entryReceive.
    if (length > 100)
        entry.lastAudioTime = now;
    return true;
}

bool ConnectionHandler::entrySend(Entry& entry, const uint8_t* bytes, size_t length)
{
    const int64_t now = int64_t(m_clock());
    const bool unset = isUnset(entry.lastSendTime, now);
    const int64_t gap = unset ? 0 : now - entry.lastSendTime;
    if (unset || gap > 1000)
        logFormatted("ConnectionHandler : Send lag : (%s:%d) %dms", entry.address.c_str(), int(entry.port), int(gap));
    entry.lastSendTime = now;
    if (!entry.connection->send(bytes, length)) {
        entry.closed = true;
        return false;
    }
    return true;
}

// ---- garbage thread ----

void ConnectionHandler::garbageLoop()
{
    ThreadRegistrar registrar;
    try {
        registrar.registerCurrentThread();
    } catch (const std::exception&) {
    }
    ThreadPriority::apply(ThreadPriority::NON_RT);
    zkt::frameworks::concurrency::setThreadName(nullptr, "BunitaConnGrbg");
    try {
        while (m_running) {
            m_garbageSignal.wait();
            std::lock_guard<std::mutex> lock(m_garbageMutex);
            while (!m_garbage.empty()) {
                Entry& entry = *m_garbage.front();
                // The reason must be read before the entry is destroyed, because closing a DTLS
                // connection wipes its error text. An entry not marked closed can only have come
                // here through its receive time.
                const std::string reason =
                    !entry.closed ? std::string("TIMEOUT")
                                  : (!entry.closeReason.empty() ? entry.closeReason : entry.connection->lastError());
                logFormatted("ConnectionHandler : Connection closed    : %s:%d [%s] [%s]", entry.address.c_str(),
                             int(entry.port), tag(entry, false).c_str(), reason.c_str());
                m_activity.release(entry.id);
                // Destroys the entry and thereby closes the connection; the reference above is
                // invalid from here on.
                m_garbage.pop_front();
            }
        }
    } catch (const std::exception& e) {
        setFatal("ConnectionHandler : Fatal Exception in garbage thread : ", e);
    }
}

} // namespace bunita::connection

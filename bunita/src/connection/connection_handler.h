#pragma once

#include <bunita/src/bunita_connection_interface.h>
#include <bunita/src/bunita_interface.h>
#include <bunita/src/connection/connection.h>
#include <bunita/src/generic/ms_clock.h>

#include <zkt/libconcurrency/signal.h>

#include <atomic>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace bunita::connection {

// One connection as the handler uses it.
class ConnectionHandlerInterface {
public:
    virtual ~ConnectionHandlerInterface() = default;
    virtual void close() = 0;
    virtual std::string address() = 0;
    virtual uint16_t port() = 0;
    virtual bool isWritable() = 0;
    virtual bool isReadable() = 0;
    virtual bool send(const uint8_t* bytes, size_t length) = 0;
    // length: the capacity in, the byte count out. NoRecord (a retransmitted handshake flight,
    // a dropped record) leaves the connection usable; Failed breaks it.
    virtual ReceiveResult receive(uint8_t* buffer, size_t& length) = 0;
    virtual bool discard(size_t& length) = 0;
    virtual std::string lastError() = 0;
    // The peer's IPv4 address in host byte order (0 for none).
    virtual uint32_t id();
};

// ConnectionHandlerInterface over one accepted DTLS connection.
class ConnectionWrapper : public ConnectionHandlerInterface {
public:
    explicit ConnectionWrapper(std::shared_ptr<Connection> connection) : m_connection(std::move(connection)) {}
    void close() override;
    std::string address() override;
    uint16_t port() override;
    bool isWritable() override;
    bool isReadable() override;
    bool send(const uint8_t* bytes, size_t length) override;
    ReceiveResult receive(uint8_t* buffer, size_t& length) override;
    bool discard(size_t& length) override;
    std::string lastError() override;
    uint32_t id() override;

private:
    uint32_t m_id = 0;
    std::shared_ptr<Connection> m_connection;
};

// Carries the engine's audio over the network: microphone packets to the active connection,
// its received packets to the engine's speaker stream, keep-alives to every connection, drains
// the others, and closes connections that fail, stay silent for more than 10000 ms or are
// replaced by a new one from the same address.
//
// Threads: "BunitaConnRxTx" does all traffic and owns the connection list; "BunitaConnGrbg"
// closes connections; addConnection comes from the DTLS server's thread. The processing thread
// never waits for a lock, only on its signal (at most 50 ms).
class ConnectionHandler {
public:
    static constexpr int32_t c_noStream = 4444;
    static constexpr size_t c_bufferSize = 1472;

    ConnectionHandler(BunitaStreamInterface& stream, BunitaConnectionInterface& activity,
                      MsClock clock = defaultMsClock());
    ~ConnectionHandler();
    ConnectionHandler(const ConnectionHandler&) = delete;
    ConnectionHandler& operator=(const ConnectionHandler&) = delete;

    void addConnection(std::shared_ptr<ConnectionHandlerInterface> connection);
    bool getFatalError(std::string& text);
    static std::string name() { return "ConnectionHandler"; }
    // Wakes the processing thread (also the streams' callback).
    void wakeUp();

private:
    struct Entry;
    using EntryList = std::list<std::unique_ptr<Entry>>;

    void processLoop();
    void garbageLoop();
    void pass();
    void activityUpdate();
    void timeoutCheck();
    void takeOverPending();
    void serveActive(Entry& entry, uint8_t* buffer);
    bool sendMicrophonePacket(Entry& entry, uint8_t* buffer);
    bool receiveSpeakerPacket(Entry& entry, uint8_t* buffer);
    bool entryReceive(Entry& entry, uint8_t* buffer, size_t& length);
    bool entryDiscard(Entry& entry);
    bool entrySend(Entry& entry, const uint8_t* bytes, size_t length);
    void registerSpeakerStream();
    void unregisterSpeakerStream();
    void logConnections();
    std::string tag(const Entry& entry, bool active) const;
    bool isUnset(int64_t t, int64_t now) const { return t == -1 || t > now; }
    void setFatal(const char* prefix, const std::exception& e);

    BunitaStreamInterface& m_stream;
    BunitaConnectionInterface& m_activity;
    int32_t m_speakerStreamId = c_noStream;
    EntryList m_pending;
    EntryList m_garbage;
    EntryList m_connections;
    int32_t m_nextSerial = 0;
    std::mutex m_pendingMutex;
    std::mutex m_garbageMutex;
    std::atomic<bool> m_running{true};
    std::thread m_processingThread;
    std::thread m_garbageThread;
    uint32_t m_activeConnectionId = 0;
    bool m_sendEnabled = false;
    zkt::frameworks::concurrency::Signal m_garbageSignal;
    zkt::frameworks::concurrency::Signal m_processingSignal;
    std::atomic<uint32_t> m_wakeCount{0};
    bool m_garbagePending = false;
    bool m_fatalError = false;
    std::string m_fatalText;
    std::mutex m_fatalMutex;
    MsClock m_clock;
};

} // namespace bunita::connection

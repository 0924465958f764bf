#pragma once

#include "IOChannel.h"
#include "TLErrorHandler.h"

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// The message engine of the older MBP protocol, over a byte channel the owner hands in (and keeps
// alive). Every message is the command prefix, a code byte and a payload whose length the code
// implies; custom messages start with the custom prefix instead. The network thread finds
// messages in the incoming bytes and either completes the one awaited answer or queues a
// notification; the dispatcher thread runs the queued notifications' handlers, one after the
// other. Outcomes go to the TLErrorHandler record; nothing throws.
//
// Threads and locks: the owner's threads call the operations; the network thread holds the prefix
// mutex for one whole message and inside it takes the send mutex or the queue mutex, never both;
// the dispatcher holds the queue mutex only to take an entry. CloseConnect must not run on a
// thread of the group (network thread and the subclass's own), which is why a lost connection is
// reported by OnDisconnected on a disconnect-notifier thread of its own, started at most once per
// open connection.
class ProtocolBase : public TLErrorHandler {
public:
    // A reader takes the code's payload from the channel; it returns the bytes read, or -1 or 0 on
    // failure (which ends the network thread).
    using Reader = std::function<int(std::string& scratch)>;
    // A handler runs on the dispatcher thread: -1 asks for no acknowledgement, 0..255 is its byte.
    using Handler = std::function<int(const std::string& payload)>;

    static constexpr int kWaitSliceMs = 30;
    // Peer-announced lengths above this end the connection as a protocol error.
    static constexpr uint32_t kMaxPeerLength = 1024 * 1024;

    ProtocolBase();

    virtual void SetCmdPrefix(const char* bytes, int length);
    virtual void SetCustCmdPrefix(const char* bytes);
    virtual void SetSndRcvTimeout(int seconds);
    // Opens the channel and starts the threads (without the dispatcher when noDispatcher is set).
    virtual int OpenConnect(bool noDispatcher);
    virtual void SetChannel(IOChannel* channel);
    virtual int ReConnect();
    // Sends prefix + request + payload and waits up to timeoutSeconds for the answer code; the
    // answer lands wherever the subclass pointed its answer reader. timeoutSeconds 0: no wait.
    virtual int RequestCommand(uint8_t request, uint8_t answer, const std::wstring& name, const std::string& payload,
                               int peek, int timeoutSeconds);
    virtual int AckCommand(uint8_t code, const std::wstring& name, const std::string& payload);
    virtual int SendData(const char* bytes, int length);
    virtual void CloseConnect();
    virtual bool IsPreBufBusy();
    virtual bool IsConnected();
    virtual ~ProtocolBase();
    // Runs on the disconnect-notifier thread when the connection was lost.
    virtual void OnDisconnected() = 0;
    virtual void HandleRetVal(int code, int result);
    virtual int OnCustCommand();
    virtual void OnAliveReceived();
    virtual int ReservedQuery(int value);
    virtual bool IsPeerAlive();
    virtual void NetworkThread();

    bool isRunning() const { return m_running; }
    IOChannel* channel() const { return m_channel; }

protected:
    void setReader(uint8_t code, Reader reader) { m_readers[code] = std::move(reader); }
    void setHandler(uint8_t code, Handler handler) { m_handlers[code] = std::move(handler); }
    bool hasHandler(uint8_t code) const { return bool(m_handlers[code]); }
    // Reads exactly `length` bytes from the channel: `length`, or the channel's -1 or 0.
    int readExact(char* buffer, int length);
    // Reads a peer-announced length of bytes into `out` (appending); refuses lengths above
    // kMaxPeerLength with a protocol error that ends the connection.
    int readAnnounced(std::string& out, uint32_t length);
    void addToThreadGroup(std::thread thread);
    // Starts the disconnect notifier unless one already ran for this open connection.
    void startDisconnectNotifier();
    // For the destructors of subclasses, while their parts still exist: closes, then joins the
    // dispatcher and every notifier.
    void shutdown();
    const std::string& commandPrefix() const { return m_commandPrefix; }

    std::recursive_mutex m_sendMutex;
    std::atomic<bool> m_running{false};
    std::atomic<bool> m_preBufBusy{false};
    std::atomic<int> m_closed{0};

private:
    void dispatcherThread();
    void joinDispatcher();
    void reapNotifiers(bool all);
    int recordReadFailure(int result);

    std::array<Handler, 256> m_handlers;
    std::array<Reader, 256> m_readers;
    std::recursive_mutex m_queueMutex;
    std::recursive_mutex m_connectionMutex;
    std::mutex m_groupMutex;
    std::vector<std::thread> m_threadGroup;
    std::mutex m_queueWaitMutex;
    std::condition_variable m_queueCondition;
    std::mutex m_answerWaitMutex;
    std::condition_variable m_answerCondition;
    std::thread m_dispatcher;
    struct Notifier {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };
    std::mutex m_notifierMutex;
    std::vector<Notifier> m_notifiers;
    bool m_notifierStarted = false;
    std::recursive_mutex m_prefixMutex;
    std::deque<std::pair<uint8_t, std::string>> m_queue;
    std::atomic<int> m_awaited{0}; // 0 none, else 0x100 | code
    std::string m_commandPrefix;
    std::string m_customPrefix;
    std::string m_sendBuffer;
    int m_timeoutSeconds = 30;
    IOChannel* m_channel = nullptr;
    bool m_lastNoDispatcher = false;
    std::atomic<int> m_readerError{0};
};

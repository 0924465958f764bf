#include "buttongen4stack/connections/ConnectionBase.h"

#include <chrono>
#include <cstdlib>
#include <thread>

namespace buttongen4stack {
namespace connections {

class ConnectionBaseChildConnectionListener : public ConnectionListener {
public:
    explicit ConnectionBaseChildConnectionListener(ConnectionBase* connection) : m_connection(connection) {}
    void bufferReceived(const uint8_t* data, int64_t size) override { m_connection->childBufferReceived(data, size); }
    void receiveStopped() override { m_connection->handleDisconnect(true); }

private:
    ConnectionBase* m_connection;
};

namespace {

constexpr uint8_t kActivity = ConnectionBase::PARENT_SENDING | ConnectionBase::PARENT_RECEIVING
    | ConnectionBase::CHILD_SENDING | ConnectionBase::CHILD_RECEIVING;

// Sets `bit` while `allowed(state)` holds, waiting (yielding) while `busy(state)` holds; false
// when not allowed.
template <typename Allowed, typename Busy>
bool enter(std::atomic<uint8_t>& state, uint8_t bit, Allowed allowed, Busy busy)
{
    uint8_t s = state.load();
    for (;;) {
        if (!allowed(s))
            return false;
        if (busy(s)) {
            std::this_thread::yield();
            s = state.load();
            continue;
        }
        if (state.compare_exchange_weak(s, uint8_t(s | bit)))
            return true;
    }
}

} // namespace

ConnectionBase::ConnectionBase(std::unique_ptr<Connection> child, std::shared_ptr<Logger> logger)
    : m_child(std::move(child))
    , m_logger(logger ? std::move(logger) : std::make_shared<NullLogger>())
{
}

ConnectionBase::~ConnectionBase()
{
    const uint8_t s = m_state.load();
    if (!(s & DISCONNECTED)) {
        m_logger->error("Subclasses must wait for disconnection to complete before returning from their destructor --> aborting...");
        std::abort();
    }
    if (s & kActivity) {
        std::string text = "ConnectionBase instance being destroyed while there is still ongoing activity : ";
        if (s & PARENT_SENDING)
            text += "PARENT_SENDING ";
        if (s & PARENT_RECEIVING)
            text += "PARENT_RECEIVING ";
        if (s & CHILD_SENDING)
            text += "CHILD_SENDING ";
        if (s & CHILD_RECEIVING)
            text += "CHILD_RECEIVING ";
        text += " --> aborting...";
        m_logger->error(text);
        std::abort();
    }
    m_parentListener.reset();
    m_child.reset();
}

bool ConnectionBase::start(std::unique_ptr<ConnectionListener> listener)
{
    if (!m_child)
        return false;
    uint8_t s = m_state.load();
    do {
        if (s & (STARTING | STARTED | DISCONNECTING)) {
            m_logger->error("start refused: the connection is already started");
            return false;
        }
    } while (!m_state.compare_exchange_weak(s, STARTING));
    m_parentListener = std::move(listener);
    bool ok = m_child->start(std::make_unique<ConnectionBaseChildConnectionListener>(this));
    ok = ok && onStart();
    if (!ok)
        ConnectionBase::disconnect();
    s = m_state.load();
    while (!m_state.compare_exchange_weak(s, uint8_t((s & ~STARTING) | (ok ? STARTED : 0)))) {
    }
    return ok;
}

bool ConnectionBase::sendBuffer(const uint8_t* data, int64_t size)
{
    if (!enter(
            m_state, PARENT_SENDING, [](uint8_t s) { return (s & STARTED) && !(s & DISCONNECTING); },
            [](uint8_t s) { return (s & PARENT_SENDING) != 0; }))
        return false;
    const bool r = onSendBuffer(data, size);
    m_state.fetch_and(uint8_t(~PARENT_SENDING));
    return r;
}

bool ConnectionBase::sendToChild(const uint8_t* data, int64_t size)
{
    if (!enter(
            m_state, CHILD_SENDING, [](uint8_t s) { return (s & (STARTING | STARTED)) != 0; },
            [](uint8_t s) { return (s & CHILD_SENDING) != 0; }))
        return false;
    const bool r = m_child->sendBuffer(data, size);
    m_state.fetch_and(uint8_t(~CHILD_SENDING));
    return r;
}

void ConnectionBase::deliverToParent(const uint8_t* data, int64_t size)
{
    if (!enter(
            m_state, PARENT_RECEIVING, [](uint8_t s) { return (s & STARTING) || ((s & STARTED) && !(s & DISCONNECTING)); },
            [](uint8_t s) { return (s & STARTING) != 0; }))
        return;
    if (m_parentListener)
        m_parentListener->bufferReceived(data, size);
    m_state.fetch_and(uint8_t(~PARENT_RECEIVING));
}

// A block from the child after the disconnection completed is dropped, so that nothing enters a
// layer that its owner is tearing down.
void ConnectionBase::childBufferReceived(const uint8_t* data, int64_t size)
{
    if (!enter(
            m_state, CHILD_RECEIVING,
            [](uint8_t s) { return (s & (STARTING | STARTED)) && !(s & DISCONNECTED); }, [](uint8_t) { return false; }))
        return;
    onChildBufferReceived(data, size);
    m_state.fetch_and(uint8_t(~CHILD_RECEIVING));
}

void ConnectionBase::disconnect() { handleDisconnect(false); }

bool ConnectionBase::isConnected() { return (m_state.load() & STARTED) != 0; }

void ConnectionBase::handleDisconnect(bool fromChild)
{
    uint8_t s = m_state.load();
    do {
        if (s & (DISCONNECTING | DISCONNECTED))
            return;
    } while (!m_state.compare_exchange_weak(s, uint8_t(s | DISCONNECTING)));
    m_logger->debug("disconnecting" + std::string(fromChild ? " (the layer below stopped)" : ""));
    onDisconnect(fromChild);
    if (!fromChild && m_child)
        m_child->disconnect();
    if (m_parentListener)
        m_parentListener->receiveStopped();
    // DISCONNECTED, keeping only a child block still being processed (waitForDisconnection waits
    // for it to leave).
    s = m_state.load();
    while (!m_state.compare_exchange_weak(s, uint8_t(DISCONNECTED | (s & CHILD_RECEIVING)))) {
    }
    {
        std::lock_guard<std::mutex> lock(m_disconnectedMutex);
    }
    m_disconnectedCondition.notify_all();
    m_logger->debug("disconnected");
}

void ConnectionBase::waitForDisconnection()
{
    auto done = [this] {
        const uint8_t s = m_state.load();
        return (s & DISCONNECTED) && !(s & CHILD_RECEIVING);
    };
    std::unique_lock<std::mutex> lock(m_disconnectedMutex);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(10000);
    while (!done()) {
        // A child block still in flight clears its bit without a wake-up: look again soon.
        if (m_disconnectedCondition.wait_until(lock, std::min(deadline, std::chrono::steady_clock::now() + std::chrono::milliseconds(5)))
                == std::cv_status::timeout
            && std::chrono::steady_clock::now() >= deadline) {
            if (done())
                break;
            m_logger->critical("timeout expired waiting for other thread to complete disconnection --> aborting...");
            std::abort();
        }
    }
}

} // namespace connections
} // namespace buttongen4stack

#pragma once

#include "buttongen4stack/Connection.h"
#include "buttongen4stack/Logger.h"

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace buttongen4stack {
namespace connections {

class ConnectionBaseChildConnectionListener;

// The state, start, send, receive and two-way disconnection shared by the layers above HID. The
// state byte is the only shared state on the data paths; it changes by compare-and-exchange.
class ConnectionBase : public Connection {
public:
    enum : uint8_t {
        STARTING = 0x01,
        STARTED = 0x02,
        DISCONNECTING = 0x04,
        DISCONNECTED = 0x08,
        PARENT_SENDING = 0x10,
        PARENT_RECEIVING = 0x20,
        CHILD_SENDING = 0x40,
        CHILD_RECEIVING = 0x80,
    };

    ~ConnectionBase() override;

    // A layer that is starting, started or disconnecting refuses a second start without
    // touching its listener.
    bool start(std::unique_ptr<ConnectionListener> listener) override;
    bool sendBuffer(const uint8_t* data, int64_t size) override;
    void disconnect() override;
    bool isConnected() override;
    uint8_t state() const { return m_state.load(); }

protected:
    ConnectionBase(std::unique_ptr<Connection> child, std::shared_ptr<Logger> logger);

    virtual bool onStart() = 0;
    virtual void onDisconnect(bool fromChild) = 0;
    virtual bool onSendBuffer(const uint8_t* data, int64_t size) = 0;
    virtual void onChildBufferReceived(const uint8_t* data, int64_t size) = 0;

    bool sendToChild(const uint8_t* data, int64_t size);
    void deliverToParent(const uint8_t* data, int64_t size);
    // Until DISCONNECTED is set and no child block is being processed any more; 10 s at most,
    // then the process ends.
    void waitForDisconnection();
    void handleDisconnect(bool fromChild);

    Connection* child() const { return m_child.get(); }

public:
    bool hasChild() const { return m_child != nullptr; }

protected:
    Logger& logger() const { return *m_logger; }

private:
    friend class ConnectionBaseChildConnectionListener;
    void childBufferReceived(const uint8_t* data, int64_t size);

    std::unique_ptr<Connection> m_child;
    std::shared_ptr<Logger> m_logger;
    std::atomic<uint8_t> m_state{0};
    std::unique_ptr<ConnectionListener> m_parentListener;
    std::condition_variable m_disconnectedCondition;
    std::mutex m_disconnectedMutex;
};

} // namespace connections
} // namespace buttongen4stack

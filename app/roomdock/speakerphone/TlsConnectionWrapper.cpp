#include "roomdock/speakerphone/TlsConnectionWrapper.h"

#include <network/Connection.h>
#include <network/Error.h>
#include <network/Factory.h>
#include <network/PendingConnection.h>

#include <chrono>

namespace speakerphoneprotocol {

namespace {
constexpr uint64_t kReceiveBufferSize = 1024;
}

TlsConnectionWrapper::TlsConnectionWrapper() = default;

TlsConnectionWrapper::TlsConnectionWrapper(std::unique_ptr<network::PendingConnection> pending)
    : m_pending(std::move(pending))
{
}

TlsConnectionWrapper::~TlsConnectionWrapper()
{
    close();
    m_connection.reset();
    m_pending.reset();
}

bool TlsConnectionWrapper::connect(const network::factory::TcpOptions& options,
                                   std::function<void(const std::string&)> errorCallback)
{
    m_connection.reset();
    m_closed = false;
    network::factory::TcpOptions copy = options;
    copy.onReceive = [this](const unsigned char* data, long long size) { forwardReceived(data, size); };
    copy.onError = [this](network::error::Error error) { forwardError(int(error)); };
    setErrorCallback(std::move(errorCallback));
    copy.receiveBufferSize = kReceiveBufferSize;
    m_connection = network::createTcpConnection(std::move(copy));
    return m_connection && m_connection->isConnected();
}

void TlsConnectionWrapper::setErrorCallback(std::function<void(const std::string&)> callback)
{
    std::lock_guard<std::mutex> lock(m_errorMutex);
    m_errorCallback = std::move(callback);
}

// Network receive thread: waits for a receiver rather than dropping what the peer sent first.
void TlsConnectionWrapper::forwardReceived(const unsigned char* data, long long size)
{
    std::unique_lock<std::mutex> lock(m_receiveMutex);
    // close() sets the flag without the lock; the wait looks at it every 50 ms as well.
    while (!m_receiveCallback && !m_closed)
        m_receiverChanged.wait_for(lock, std::chrono::milliseconds(50));
    if (m_receiveCallback && !m_closed)
        m_receiveCallback(data, size);
}

void TlsConnectionWrapper::forwardError(int error)
{
    std::lock_guard<std::mutex> lock(m_errorMutex);
    if (m_errorCallback)
        m_errorCallback(network::error::errorToString(network::error::Error(error)));
}

bool TlsConnectionWrapper::send(const uint8_t* data, int64_t size)
{
    if (!m_connection || size < 0)
        return false;
    return m_connection->send(data, uint64_t(size));
}

uint64_t TlsConnectionWrapper::getReceiveBufferSize() { return m_connection ? m_connection->receiveBufferSize() : 0; }

void TlsConnectionWrapper::registerBufferReceivedCallback(std::function<void(const uint8_t*, int64_t)> callback)
{
    std::lock_guard<std::mutex> lock(m_receiveMutex);
    m_receiveCallback = std::move(callback);
    m_receiverChanged.notify_all();
    if (m_pending) {
        m_connection = m_pending->accept([this](const unsigned char* data, long long size) { forwardReceived(data, size); });
        if (m_connection)
            m_connection->setErrorCallback([this](network::error::Error error) { forwardError(int(error)); });
        m_pending.reset();
    }
}

bool TlsConnectionWrapper::isConnected() { return m_connection && m_connection->isConnected(); }

void TlsConnectionWrapper::close()
{
    // A receive thread waiting for a receiver is released first: the connection's close waits
    // for its running callback. No lock: the TLS layer may close while a delivery holds it.
    m_closed = true;
    m_receiverChanged.notify_all();
    if (m_connection)
        m_connection->close();
}

} // namespace speakerphoneprotocol

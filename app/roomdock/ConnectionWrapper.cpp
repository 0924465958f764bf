#include "roomdock/ConnectionWrapper.h"

#include <network/Connection.h>
#include <network/Error.h>
#include <network/Factory.h>

#include <chrono>

namespace lpconference {

ConnectionWrapper::ConnectionWrapper(Options options) : m_errorCallback(std::move(options.errorCallback))
{
    network::factory::TcpOptions tcp;
    tcp.address = options.address;
    tcp.port = options.port;
    tcp.receiveBufferSize = options.receiveBufferSize;
    tcp.keepAlive.enabled = true;
    tcp.keepAlive.idleTimeSeconds = 1;
    tcp.keepAlive.intervalSeconds = 1;
    tcp.keepAlive.probeCount = 5;
    tcp.onReceive = [this](const unsigned char* data, long long size) { onTcpData(data, size); };
    tcp.onError = [this](network::error::Error error) {
        if (m_errorCallback)
            m_errorCallback(network::error::errorToString(error));
    };
    m_tcp = network::createTcpConnection(std::move(tcp));
}

ConnectionWrapper::~ConnectionWrapper()
{
    close();
    m_tcp.reset();
}

// Network receive thread.
void ConnectionWrapper::onTcpData(const unsigned char* data, long long size)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // close() does not take the lock (it may run while this thread delivers), so the wait also
    // looks at the flag every 50 ms in case its wake-up came between the check and the wait.
    while (!m_receiveCallback && !m_closed)
        m_receiverChanged.wait_for(lock, std::chrono::milliseconds(50));
    if (m_receiveCallback && !m_closed)
        m_receiveCallback(data, size);
}

bool ConnectionWrapper::send(const uint8_t* data, int64_t size)
{
    if (!m_tcp || size < 0)
        return false;
    return m_tcp->send(data, uint64_t(size));
}

uint64_t ConnectionWrapper::getReceiveBufferSize()
{
    if (!m_tcp || !isConnected())
        return 0;
    return m_tcp->receiveBufferSize();
}

void ConnectionWrapper::registerBufferReceivedCallback(std::function<void(const uint8_t*, int64_t)> callback)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_receiveCallback = std::move(callback);
    m_receiverChanged.notify_one();
}

bool ConnectionWrapper::isConnected() { return !m_closed && m_tcp && m_tcp->isConnected(); }

void ConnectionWrapper::close()
{
    // Release a receive thread that waits for a receiver first: closing the TCP connection waits
    // for its running callback, which would otherwise never return. No lock here: close may come
    // from the TLS layer while the receive thread delivers under the lock. The TCP object itself stays
    // until destruction, since the TLS layer's threads may still call send on it.
    m_closed = true;
    m_receiverChanged.notify_all();
    if (m_tcp)
        m_tcp->close();
}

} // namespace lpconference

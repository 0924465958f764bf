#include "network/UDPConnection.h"

#include "Socket.h"
#include "WorkerThread.h"
#include "network/PlatformSocket.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace network {

namespace {
constexpr int32_t kSystemReceiveBuffer = 10485760;
const char* const kInvalidBufferText = "Invalid data buffer used to send data over UDP connection";
} // namespace

UDPConnection::UDPConnection(std::unique_ptr<PlatformSocket> socket, const std::string& address, uint16_t bindPort,
                             uint16_t remotePort, uint64_t receiveBufferSize)
    : m_socket(new Socket(std::move(socket), Udp)),
      m_remoteAddress(address),
      m_remotePort(remotePort),
      m_receiveBufferSize(receiveBufferSize)
{
    if (!m_socket->connect(address, bindPort) || !m_socket->setReceiveBufferSize(kSystemReceiveBuffer))
        reportCurrentError(); // no callback yet: the error stays for the first one installed
}

UDPConnection::~UDPConnection()
{
    {
        std::lock_guard<std::recursive_mutex> lock(m_receiveMutex);
        m_receiveCallback = nullptr;
    }
    close();
    if (m_receiveThread && m_receiveThread->joinable())
        m_receiveThread->join();
}

bool UDPConnection::send(const unsigned char* data, uint64_t length)
{
    if (!data || length == 0 || static_cast<int64_t>(length) < 0) {
        reportError(error::BufferError, kInvalidBufferText);
        return false;
    }
    const int64_t sent = m_socket->sendTo(data, static_cast<int64_t>(length), m_remoteAddress, m_remotePort);
    if (sent < 0) {
        reportCurrentError();
        return false;
    }
    return static_cast<uint64_t>(sent) == length;
}

bool UDPConnection::isConnected() const { return m_socket->isValid(); }

void UDPConnection::setReceiveCallback(ReceiveCallback callback)
{
    std::lock_guard<std::recursive_mutex> lock(m_receiveMutex);
    m_hasReceiveCallback = static_cast<bool>(callback);
    m_receiveCallback = std::move(callback);
}

void UDPConnection::setErrorCallback(ErrorCallback callback)
{
    const bool receiveWasEmpty = !m_hasReceiveCallback;
    {
        std::lock_guard<std::recursive_mutex> lock(m_errorMutex);
        m_errorCallback = std::move(callback);
    }
    if (!m_errorMessageCallback && receiveWasEmpty)
        reportCurrentError();
}

void UDPConnection::setErrorMessageCallback(ErrorMessageCallback callback)
{
    const bool receiveWasEmpty = !m_hasReceiveCallback;
    {
        std::lock_guard<std::recursive_mutex> lock(m_errorMutex);
        m_errorMessageCallback = std::move(callback);
    }
    if (!m_errorCallback && receiveWasEmpty)
        reportCurrentError();
}

void UDPConnection::close()
{
    // After this no callback starts; one that runs on another thread right now is waited for.
    m_gate.shut();
    m_socket->close();
    m_gate.waitForPasses();
}

void UDPConnection::startReceiving()
{
    if (!m_receiveThread)
        m_receiveThread.reset(new WorkerThread([this] { receiveLoop(); }));
}

uint16_t UDPConnection::localPort() { return m_socket->localPort(); }

void UDPConnection::reportError(error::Error code, const std::string& text)
{
    CallbackGate::Pass pass(m_gate);
    if (!pass)
        return;
    std::lock_guard<std::recursive_mutex> lock(m_errorMutex);
    if (m_errorMessageCallback)
        m_errorMessageCallback(code, text);
    if (m_errorCallback)
        m_errorCallback(code);
}

void UDPConnection::reportCurrentError()
{
    if (m_socket->getLastError() != error::NoError)
        reportError(m_socket->getLastError(), m_socket->getLastErrorText());
}

void UDPConnection::receiveLoop()
{
    if (!m_socket->isValid()) {
        reportError(error::InvalidSocket, std::string());
        return;
    }
    const uint64_t capacity = std::min<uint64_t>(m_receiveBufferSize, INT_MAX);
    std::vector<unsigned char> buffer(capacity, 0);
    do {
        const int64_t received = m_socket->receive(capacity ? buffer.data() : nullptr, static_cast<int64_t>(capacity));
        if (received < 0) {
            reportCurrentError();
        } else {
            CallbackGate::Pass pass(m_gate);
            std::lock_guard<std::recursive_mutex> lock(m_receiveMutex);
            if (pass && m_receiveCallback)
                m_receiveCallback(buffer.data(), received);
        }
    } while (m_socket->isValid() && m_socket->getLastError() == error::NoError);
    reportCurrentError();
}

} // namespace network

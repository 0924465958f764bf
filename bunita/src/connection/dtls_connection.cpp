/*
 * Carries records over one DTLS session and its UDP socket using OpenSSL. send and receiveRecord
 * go through the session and let checkError separate a broken connection from one that merely has
 * nothing to do now, while discard and the readiness tests go straight to the socket. Failures
 * leave a text in m_lastError, which close erases, so it has to be read first.
 */
#include <bunita/src/connection/dtls_connection.h>

#include <arpa/inet.h>
#include <openssl/err.h>
#include <openssl/ssl.h>

#include <cstdio>
#include <cstring>

namespace bunita::connection {

namespace {
void shutdownAndFree(SSL* session)
{
    if (session) {
        SSL_shutdown(session);
        SSL_free(session);
    }
}
} // namespace

DtlsConnection::DtlsConnection(SSL* session, UdpSocket socket)
    : m_session(session, shutdownAndFree), m_socket(std::move(socket))
{
}

DtlsConnection::~DtlsConnection()
{
    close();
}

DtlsConnection::DtlsConnection(DtlsConnection&& other) noexcept
    : m_session(std::move(other.m_session)), m_socket(std::move(other.m_socket))
{
    std::memcpy(m_lastError, other.m_lastError, sizeof(m_lastError));
    other.m_session = std::unique_ptr<SSL, Deleter>(nullptr, [](SSL*) {});
}

DtlsConnection& DtlsConnection::operator=(DtlsConnection&& other) noexcept
{
    if (this != &other) {
        close();
        m_session = std::move(other.m_session);
        m_socket = std::move(other.m_socket);
        std::memcpy(m_lastError, other.m_lastError, sizeof(m_lastError));
        other.m_session = std::unique_ptr<SSL, Deleter>(nullptr, [](SSL*) {});
    }
    return *this;
}

// Can be called repeatedly: resetting an empty session does nothing, and the destructor calls it
// again after an explicit close.
void DtlsConnection::close()
{
    m_socket.close();
    m_session.reset();
    std::memset(m_lastError, 0, sizeof(m_lastError));
}

// Returns true when the connection is unusable, including when there is no session. result must
// come from the SSL call just made on this thread, since SSL_get_error interprets that call's
// outcome.
bool DtlsConnection::checkError(int result)
{
    if (!m_session)
        return true;
    const unsigned long queued = ERR_get_error();
    const char* reason = queued ? ERR_reason_error_string(queued) : nullptr;
    if (!reason)
        reason = "";
    const char* kind = nullptr;
    switch (SSL_get_error(m_session.get(), result)) {
    case SSL_ERROR_NONE:
    case SSL_ERROR_WANT_READ:
    case SSL_ERROR_WANT_WRITE:
        return false;
    case SSL_ERROR_SSL:
        kind = "SSL_ERROR_SSL";
        break;
    case SSL_ERROR_SYSCALL:
        kind = "SSL_ERROR_SYSCALL";
        break;
    case SSL_ERROR_ZERO_RETURN:
        kind = "SSL_ERROR_ZERO_RETURN";
        break;
    default:
        kind = "UNKOWN SSL ERROR";
        break;
    }
    std::snprintf(m_lastError, sizeof(m_lastError), "%s: %s", kind, reason);
    return true;
}

bool DtlsConnection::send(const uint8_t* data, size_t length)
{
    if (!m_session)
        return false;
    // OpenSSL's error queue belongs to the thread, not the session, so an entry left by another
    // connection could be taken for this call's failure.
    ERR_clear_error();
    const int r = SSL_write(m_session.get(), data, int(length));
    if (checkError(r))
        return false;
    // Reached with r <= 0 when OpenSSL wants to read or write first; the packet is then reported
    // as unsent.
    if (r > 0 && size_t(r) == length)
        return true;
    std::snprintf(m_lastError, sizeof(m_lastError), "%s", "send failed");
    return false;
}

DtlsConnection::ReceiveResult DtlsConnection::receiveRecord(uint8_t* buffer, size_t& length)
{
    if (!m_session)
        return ReceiveResult::Failed;
    ERR_clear_error();
    const int r = SSL_read(m_session.get(), buffer, int(length));
    if (checkError(r))
        return ReceiveResult::Failed;
    // No application data and no error: length keeps the capacity passed in, and the connection
    // stays usable.
    if (r <= 0)
        return ReceiveResult::NoRecord;
    length = size_t(r);
    return ReceiveResult::Record;
}

bool DtlsConnection::receive(uint8_t* buffer, size_t& length)
{
    return receiveRecord(buffer, length) == ReceiveResult::Record;
}

bool DtlsConnection::isReadable()
{
    return m_socket.isReadable();
}

bool DtlsConnection::isWritable()
{
    return m_socket.isWritable();
}

std::string DtlsConnection::lastError()
{
    return m_lastError;
}

bool DtlsConnection::discard(size_t& length)
{
    uint8_t scratch[1472];
    bool error = false;
    // Bypasses the session, so the datagram is never decrypted; DTLS tolerates such gaps as lost
    // packets. On an error length is left unchanged.
    const size_t received = m_socket.receive(scratch, sizeof(scratch), &error);
    if (error) {
        std::snprintf(m_lastError, sizeof(m_lastError), "%s", m_socket.lastErrorText());
        return false;
    }
    length = received;
    return true;
}

std::string DtlsConnection::address()
{
    return m_socket.remoteAddressText();
}

uint16_t DtlsConnection::port()
{
    // The socket holds the port in network byte order; bytes 0x1F 0x90 become 8080.
    return ntohs(m_socket.remotePort());
}

} // namespace bunita::connection

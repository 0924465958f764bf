#pragma once

#include <bunita/src/connection/connection.h>
#include <bunita/src/connection/udp_socket.h>

#include <functional>
#include <memory>

typedef struct ssl_st SSL;

namespace bunita::connection {

// One established DTLS session over a UDP socket connected to its peer.
class DtlsConnection : public Connection {
public:
    using ReceiveResult = connection::ReceiveResult;

    DtlsConnection(SSL* session, UdpSocket socket);
    ~DtlsConnection() override;
    DtlsConnection(DtlsConnection&& other) noexcept;
    DtlsConnection& operator=(DtlsConnection&& other) noexcept;
    DtlsConnection(const DtlsConnection&) = delete;
    DtlsConnection& operator=(const DtlsConnection&) = delete;

    void close() override;
    bool send(const uint8_t* data, size_t length) override;
    // False both when no record is there now and on failure; receiveRecord tells them apart.
    bool receive(uint8_t* buffer, size_t& length) override;
    // NoRecord: nothing decryptable now (an empty socket, a retransmitted flight, a dropped
    // record): the connection stays usable. Failed: the session is broken; lastError says why.
    ReceiveResult receiveRecord(uint8_t* buffer, size_t& length) override;
    bool isReadable() override;
    bool isWritable() override;
    std::string lastError() override;
    bool discard(size_t& length) override;
    std::string address() override;
    uint16_t port() override;

private:
    // True when the result is a failure; writes the error text.
    bool checkError(int result);

    using Deleter = std::function<void(SSL*)>;
    std::unique_ptr<SSL, Deleter> m_session;
    UdpSocket m_socket;
    char m_lastError[128] = {};
};

} // namespace bunita::connection

#pragma once

#include "roomdock/Connection.h"

#include <memory>

namespace bunita::connection {
class Connection;
class DtlsClient;
} // namespace bunita::connection

namespace certificatehelper {
class Certificate;
class PrivateKey;
} // namespace certificatehelper

namespace lpconference {

// DTLS over UDP to the room dock through bunita's DTLS client: the client certificate and key as
// parsed PEM texts or as file paths, the handshake limited to 500 ms.
class BunitaConnectionWrapper : public Connection {
public:
    BunitaConnectionWrapper();
    ~BunitaConnectionWrapper() override;

    // Throws what certificate parsing or the DTLS context throws (unreadable key material).
    bool connect(const ConnectionSettings& settings) override;
    bool send(const uint8_t* data, size_t length) override;
    bool receive(uint8_t* buffer, size_t& capacity) override;
    bool hasData() override;
    bool canSend() override;
    void close() override;

private:
    // The parsed certificate and key stay alive with the client: its context reads them again when
    // it prepares the next handshake.
    std::unique_ptr<certificatehelper::Certificate> m_certificate;
    std::unique_ptr<certificatehelper::PrivateKey> m_key;
    std::unique_ptr<bunita::connection::DtlsClient> m_client;
    std::shared_ptr<bunita::connection::Connection> m_connection;
};

} // namespace lpconference

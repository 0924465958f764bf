#pragma once

#include <bunita/src/connection/connection.h>
#include <bunita/src/connection/udp_socket.h>

#include <cstdint>
#include <memory>
#include <string>

typedef struct ssl_st SSL;
typedef struct ssl_ctx_st SSL_CTX;
typedef struct x509_st X509;
typedef struct evp_pkey_st EVP_PKEY;
typedef union bio_addr_st BIO_ADDR;

namespace bunita::connection {

struct DtlsConfig {
    std::string address;
    uint16_t port = 0;
    X509* certificate = nullptr; // owned by the caller
    std::string certificateFile;
    EVP_PKEY* privateKey = nullptr; // owned by the caller
    std::string privateKeyFile;
    std::string caFile;
    std::string additionalCaStore;
};

// An OpenSSL DTLS context over one UDP socket, server (socket role 2) or client (role 1).
class DtlsConnectionContext {
public:
    // std::runtime_error "BUnitA DTLS Context : couldn't create ssl context.".
    DtlsConnectionContext(UdpSocket socket, DtlsConfig config);
    ~DtlsConnectionContext();
    DtlsConnectionContext(const DtlsConnectionContext&) = delete;
    DtlsConnectionContext& operator=(const DtlsConnectionContext&) = delete;

    // A fresh session for the next handshake; certificate and session failures raise.
    void prepare();
    // 0 a hello with a valid cookie arrived, 1 nothing yet, 2 error.
    int listen();
    // 0 connection established into `out`, 1 in progress, 2 failed.
    int accept(std::shared_ptr<Connection>& out);
    int connect(std::shared_ptr<Connection>& out);
    std::string peerAddress() const;
    uint16_t peerPort() const;
    void loadCertificates(bool server);

    UdpSocket& socket() { return m_socket; }

private:
    void endSession();

    SSL_CTX* m_context = nullptr;
    UdpSocket m_socket;
    BIO_ADDR* m_peer = nullptr;
    SSL* m_session = nullptr;
    DtlsConfig m_config;
    bool m_server = false;
};

// The cookie exchange's secrets and checks (exposed for tests). A cookie is HMAC-SHA256 of the
// peer's IPv4 address and port (network order, 6 bytes) under one of 10 process secrets.
namespace dtlscookie {
constexpr int c_secretCount = 10;
// Returns false for an all-zero input.
bool generate(const uint8_t input[6], uint8_t* cookie, unsigned int* length);
bool generateWithSecret(int secret, const uint8_t input[6], uint8_t* cookie, unsigned int* length);
bool verify(const uint8_t input[6], const uint8_t* cookie, unsigned int length);
} // namespace dtlscookie

// The client side: a connecting socket and context, the handshake under a time-out.
class DtlsClient {
public:
    explicit DtlsClient(const DtlsConfig& config);
    ~DtlsClient();
    // timeoutMs 0: no limit. Empty on failure or time-out.
    std::shared_ptr<Connection> connect(uint32_t timeoutMs);

private:
    std::unique_ptr<DtlsConnectionContext> m_context;
};

} // namespace bunita::connection

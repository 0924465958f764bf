/*
 * Drives DTLS handshakes through OpenSSL and turns a finished one into a DtlsConnection. A new
 * session is built by prepare on the context's socket; a server then polls listen until a hello
 * carries a good cookie and accept until the handshake ends, while a client polls connect. These
 * calls share the session, the peer address and the socket, so prepare must come first and again
 * after a session was handed out. The cookie functions serve OpenSSL's callbacks from process-wide
 * secrets, and DtlsClient wraps the client path in a polling loop.
 */
#include <bunita/src/connection/dtls_connection_context.h>

#include <bunita/src/connection/dtls_connection.h>
#include <bunita/src/generic/log.h>

#include <arpa/inet.h>
#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <openssl/ssl.h>
#include <openssl/x509_vfy.h>

#include <chrono>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace bunita::connection {

namespace dtlscookie {
namespace {

uint8_t g_secrets[c_secretCount][16];

// Fills the secrets once per process, even when several threads arrive together. A failing random
// source aborts, so no cookie is ever made from unfilled secrets. Cookies from an earlier process
// do not verify here.
void createSecrets()
{
    static std::once_flag once;
    std::call_once(once, [] {
        for (auto& secret : g_secrets) {
            if (RAND_bytes(secret, sizeof(secret)) != 1)
                std::abort();
        }
    });
}

// An all-zero input is what cookieInput leaves when it could not determine an IPv4 peer; both
// generating and verifying refuse it.
bool allZero(const uint8_t input[6])
{
    for (int i = 0; i < 6; ++i)
        if (input[i])
            return false;
    return true;
}

} // namespace

bool generateWithSecret(int secret, const uint8_t input[6], uint8_t* cookie, unsigned int* length)
{
    createSecrets();
    if (allZero(input) || secret < 0 || secret >= c_secretCount)
        return false;
    return HMAC(EVP_sha256(), g_secrets[secret], 16, input, 6, cookie, length) != nullptr;
}

bool generate(const uint8_t input[6], uint8_t* cookie, unsigned int* length)
{
    createSecrets();
    uint8_t pick = 0;
    if (RAND_bytes(&pick, 1) != 1)
        return false;
    // The random byte is reduced to an index from 0 to 9; 37, for instance, picks secret 7.
    return generateWithSecret(pick % c_secretCount, input, cookie, length);
}

bool verify(const uint8_t input[6], const uint8_t* cookie, unsigned int length)
{
    createSecrets();
    if (allZero(input))
        return false;
    // The cookie does not say which secret made it, so each one is tried. The length is compared
    // first, which keeps the constant-time comparison within the computed digest.
    for (int i = 0; i < c_secretCount; ++i) {
        uint8_t expected[EVP_MAX_MD_SIZE];
        unsigned int expectedLength = 0;
        if (!HMAC(EVP_sha256(), g_secrets[i], 16, input, 6, expected, &expectedLength))
            continue;
        if (expectedLength == length && CRYPTO_memcmp(expected, cookie, length) == 0)
            return true;
    }
    return false;
}

} // namespace dtlscookie

namespace {

// Packs the peer into four address bytes followed by two port bytes in network order; port 4433
// ends up as 0x11 0x51. If the allocation fails or the peer is not IPv4, the input stays zero and
// the cookie is refused.
void cookieInput(SSL* session, uint8_t input[6])
{
    std::memset(input, 0, 6);
    BIO_ADDR* peer = BIO_ADDR_new();
    if (!peer)
        return;
    if (BIO_dgram_get_peer(SSL_get_rbio(session), peer) > 0 && BIO_ADDR_family(peer) == AF_INET) {
        size_t length = 4;
        BIO_ADDR_rawaddress(peer, input, &length);
        const uint16_t port = BIO_ADDR_rawport(peer); // network order
        std::memcpy(input + 4, &port, 2);
    }
    BIO_ADDR_free(peer);
}

int generateCookie(SSL* session, unsigned char* cookie, unsigned int* length)
{
    uint8_t input[6];
    cookieInput(session, input);
    if (!dtlscookie::generate(input, cookie, length)) {
        logFormatted("%s", "DTLS Context: generate cookie failed");
        return 0;
    }
    return 1;
}

int verifyCookie(SSL* session, const unsigned char* cookie, unsigned int length)
{
    uint8_t input[6];
    cookieInput(session, input);
    if (dtlscookie::verify(input, cookie, length))
        return 1;
    logFormatted("%s", "DTLS Context: Verify Cookie : rejected");
    return 0;
}

// Logs only: the verdict is returned unchanged, so a failed chain check still fails the handshake.
int storeVerifyCallback(int ok, X509_STORE_CTX* context)
{
    const int depth = X509_STORE_CTX_get_error_depth(context);
    if (!X509_STORE_CTX_get_current_cert(context))
        logFormatted("SSL x509 store verification callback: no certificate at depth %d", depth);
    if (!ok) {
        const int error = X509_STORE_CTX_get_error(context);
        logFormatted("verify error:num=%d:%s at depth %d", error, X509_verify_cert_error_string(error), depth);
    }
    return ok;
}

void infoCallback(const SSL*, int, int) {}

// Takes the oldest entry off the calling thread's OpenSSL error queue. The handshake methods clear
// that queue beforehand, so that the text belongs to their own failure.
std::string opensslErrorText()
{
    char text[256] = {};
    ERR_error_string_n(ERR_get_error(), text, sizeof(text));
    return text;
}

} // namespace

DtlsConnectionContext::DtlsConnectionContext(UdpSocket socket, DtlsConfig config)
    : m_socket(std::move(socket)), m_peer(BIO_ADDR_new()), m_config(std::move(config))
{
    OPENSSL_init_ssl(OPENSSL_INIT_LOAD_SSL_STRINGS | OPENSSL_INIT_LOAD_CRYPTO_STRINGS, nullptr);
    m_server = m_socket.config().role == 2;
    if (m_server) {
        m_context = SSL_CTX_new(DTLS_server_method());
        if (m_context) {
            SSL_CTX_set_cookie_generate_cb(m_context, generateCookie);
            SSL_CTX_set_cookie_verify_cb(m_context, verifyCookie);
        }
    } else {
        m_context = SSL_CTX_new(DTLS_client_method());
    }
    if (!m_context) {
        // The destructor does not run when a constructor throws, so the address object has to be
        // freed by hand here.
        BIO_ADDR_free(m_peer);
        throw std::runtime_error("BUnitA DTLS Context : couldn't create ssl context.");
    }
    SSL_CTX_set_session_cache_mode(m_context, SSL_SESS_CACHE_OFF);
    SSL_CTX_set_info_callback(m_context, infoCallback);
    SSL_CTX_set_read_ahead(m_context, 1);
}

DtlsConnectionContext::~DtlsConnectionContext()
{
    // The session goes first because SSL_shutdown may still write a closing alert through the
    // socket, which is closed last.
    endSession();
    SSL_CTX_free(m_context);
    BIO_ADDR_free(m_peer);
    m_socket.close();
}

void DtlsConnectionContext::endSession()
{
    if (m_session) {
        SSL_shutdown(m_session);
        SSL_free(m_session);
        m_session = nullptr;
    }
}

// Runs on each prepare, so replaced files take effect with the next session. Certificate and key
// objects given in memory win over the file names, and the check afterwards catches a key that
// does not belong to the certificate.
void DtlsConnectionContext::loadCertificates(bool server)
{
    if (m_config.certificate) {
        if (SSL_CTX_use_certificate(m_context, m_config.certificate) != 1)
            throw std::runtime_error("BUnitA DTLS Server : certificate error! ");
    } else if (SSL_CTX_use_certificate_file(m_context, m_config.certificateFile.c_str(), SSL_FILETYPE_PEM) != 1) {
        throw std::runtime_error("BUnitA DTLS Server : certificate file error : " + m_config.certificateFile);
    }
    if (m_config.privateKey) {
        if (SSL_CTX_use_PrivateKey(m_context, m_config.privateKey) != 1)
            throw std::runtime_error("BUnitA DTLS Server : private key error!");
    } else if (SSL_CTX_use_PrivateKey_file(m_context, m_config.privateKeyFile.c_str(), SSL_FILETYPE_PEM) != 1) {
        throw std::runtime_error("BUnitA DTLS Server : private key file error : " + m_config.privateKeyFile);
    }
    if (SSL_CTX_check_private_key(m_context) != 1)
        throw std::runtime_error("BUnitA DTLS Context : private key check failed : " + m_config.privateKeyFile);

    if (server) {
        // Clients are always verified: without trusted authorities nobody gets in.
        X509_STORE* store = X509_STORE_new();
        if (!store)
            throw std::runtime_error("BUnitA DTLS Context : SSL error while creating store object");
        X509_STORE_set_verify_cb(store, storeVerifyCallback);
        const char* folder = m_config.additionalCaStore.empty() ? nullptr : m_config.additionalCaStore.c_str();
        if (m_config.caFile.empty() || X509_STORE_load_locations(store, m_config.caFile.c_str(), folder) != 1) {
            // Until SSL_CTX_set_cert_store takes ownership, the store belongs to this method and
            // must be released before throwing.
            X509_STORE_free(store);
            throw std::runtime_error("BUnitA DTLS Context : error loading ca into store : " + m_config.caFile);
        }
        // Depth 2 allows at most two intermediate certificates between the peer's own and the
        // trusted authority.
        SSL_CTX_set_verify_depth(m_context, 2);
        SSL_CTX_set_cert_store(m_context, store);
        SSL_CTX_set_verify(m_context, SSL_VERIFY_PEER | SSL_VERIFY_FAIL_IF_NO_PEER_CERT, nullptr);
    } else {
        SSL_CTX_set_verify_depth(m_context, 2);
        // The client reads its authorities from caFile alone; additionalCaStore is used in the
        // server branch. An empty caFile raises on either side.
        if (m_config.caFile.empty() || SSL_CTX_load_verify_locations(m_context, m_config.caFile.c_str(), nullptr) != 1)
            throw std::runtime_error("[DtlsConnection::loadCertificates] : loading ca failed : " + m_config.caFile);
        SSL_CTX_set_verify(m_context, SSL_VERIFY_PEER | SSL_VERIFY_FAIL_IF_NO_PEER_CERT, nullptr);
    }
}

void DtlsConnectionContext::prepare()
{
    endSession();
    BIO_ADDR_clear(m_peer);
    ERR_clear_error();
    loadCertificates(m_server);
    // BIO_NOCLOSE leaves the descriptor with the UdpSocket, so freeing a session does not close
    // the socket under the context.
    BIO* bio = BIO_new_dgram(m_socket.nativeHandle(), BIO_NOCLOSE);
    if (!bio)
        throw std::runtime_error("BUnitA DTLS Context : new bio failed");
    if (!m_server) {
        try {
            m_socket.connect();
        } catch (...) {
            // No session owns the BIO yet, so it is freed here before the error travels on.
            BIO_free(bio);
            throw;
        }
        sockaddr_in remote = m_socket.remoteAddress();
        // Tells the BIO that its socket is connected, so it sends without naming a destination for
        // each datagram.
        BIO_ctrl(bio, BIO_CTRL_DGRAM_SET_CONNECTED, 0, &remote);
    }
    m_session = SSL_new(m_context);
    if (!m_session) {
        BIO_free(bio);
        throw std::runtime_error("BUnitA DTLS Context : new ssl failed");
    }
    if (!m_server)
        BIO_ctrl(bio, BIO_CTRL_DGRAM_MTU_DISCOVER, 0, nullptr);
    // The session takes over the BIO for both reading and writing; from here SSL_free releases it.
    SSL_set_bio(m_session, bio, bio);
    if (m_server)
        SSL_set_options(m_session, SSL_OP_COOKIE_EXCHANGE);
}

int DtlsConnectionContext::listen()
{
    if (!m_session)
        return 2;
    const int r = DTLSv1_listen(m_session, m_peer);
    // Translates OpenSSL's positive, zero and negative results into 0, 1 and 2. A missing session,
    // before prepare or after a handover, also reports 2.
    return r > 0 ? 0 : r == 0 ? 1 : 2;
}

std::string DtlsConnectionContext::peerAddress() const
{
    // The flag 1 asks for the numeric form, which avoids a name lookup. OpenSSL allocates the
    // string, hence the copy and the free.
    char* text = BIO_ADDR_hostname_string(m_peer, 1);
    std::string out = text ? text : "";
    OPENSSL_free(text);
    return out;
}

uint16_t DtlsConnectionContext::peerPort() const
{
    return ntohs(BIO_ADDR_rawport(m_peer));
}

// Advances the handshake that listen let through, by as much as the received data allows. On
// success the session moves to a socket of its own, connected to the peer, and the listening
// socket is free for the next prepare.
int DtlsConnectionContext::accept(std::shared_ptr<Connection>& out)
{
    if (!m_session)
        return 2;
    ERR_clear_error();
    const int r = SSL_accept(m_session);
    if (r != 1) {
        // WANT_READ means that the peer's next message has not arrived yet; the session stays and
        // the caller tries again.
        if (SSL_get_error(m_session, r) == SSL_ERROR_WANT_READ)
            return 1;
        logFormatted("DTLS Context: %d %s", r, opensslErrorText().c_str());
        return 2;
    }
    if (BIO_ADDR_family(m_peer) == AF_INET6) {
        logFormatted("%s", "DTLS Context: IPV6 not supported yet!");
        return 2;
    }
    try {
        UdpSocketConfig config = m_socket.config();
        // Role 1 opens a socket with one fixed peer. It binds to the listener's port as well,
        // which relies on the reuseAddress setting copied from the listener.
        config.role = 1;
        config.remoteAddress = peerAddress();
        config.remotePort = peerPort();
        config.typeOfService = TypeOfService::AudioVideo;
        // The listening socket may have been bound to an ephemeral port: the peer's socket takes the same.
        config.localPort = m_socket.localPort();
        UdpSocket peerSocket(config);
        peerSocket.connect();
        BIO* bio = SSL_get_rbio(m_session);
        // The descriptor number stays valid after the socket is moved below, because a move hands
        // over the state that holds it.
        int fd = peerSocket.nativeHandle();
        BIO_set_fd(bio, fd, BIO_NOCLOSE);
        sockaddr_in remote = peerSocket.remoteAddress();
        BIO_ctrl(bio, BIO_CTRL_DGRAM_SET_CONNECTED, 0, &remote);
        out = std::make_shared<DtlsConnection>(m_session, std::move(peerSocket));
        // The connection holds the session now; clearing the pointer keeps endSession from
        // shutting it down.
        m_session = nullptr;
        return 0;
    } catch (const std::exception& e) {
        logFormatted("DTLS Context: Accept Error %s", e.what());
        return 2;
    }
}

int DtlsConnectionContext::connect(std::shared_ptr<Connection>& out)
{
    if (!m_session)
        return 2;
    ERR_clear_error();
    const int r = SSL_connect(m_session);
    if (r != 1) {
        if (SSL_get_error(m_session, r) == SSL_ERROR_WANT_READ)
            return 1;
        logFormatted("DTLS Context:  %s", opensslErrorText().c_str());
        return 2;
    }
    try {
        // The configuration is copied before the move, which leaves the socket with an empty
        // state. The copy then opens a fresh socket, so that prepare can set up another session.
        const UdpSocketConfig config = m_socket.config();
        out = std::make_shared<DtlsConnection>(m_session, std::move(m_socket));
        m_session = nullptr;
        m_socket = UdpSocket(config);
        return 0;
    } catch (const std::exception& e) {
        logFormatted("DTLS Context: Connect Error %s", e.what());
        return 2;
    }
}

// Certificate, socket and session errors surface here as exceptions, since prepare already runs in
// the constructor. The socket must be non-blocking, or SSL_connect would wait inside the call and
// the time limit would not be checked.
DtlsClient::DtlsClient(const DtlsConfig& config)
{
    UdpSocketConfig socketConfig;
    socketConfig.role = 1;
    socketConfig.remoteAddress = config.address;
    socketConfig.remotePort = config.port;
    socketConfig.nonBlocking = true;
    socketConfig.reuseAddress = true;
    socketConfig.typeOfService = TypeOfService::BestEffort;
    m_context = std::make_unique<DtlsConnectionContext>(UdpSocket(socketConfig), config);
    m_context->prepare();
}

DtlsClient::~DtlsClient() = default;

std::shared_ptr<Connection> DtlsClient::connect(uint32_t timeoutMs)
{
    const uint64_t start = steadyTimeMs();
    std::shared_ptr<Connection> out;
    int r = m_context->connect(out);
    while (r == 1) {
        // On time-out the unfinished session stays in place, so a later call carries on with the
        // same handshake.
        if (timeoutMs != 0 && steadyTimeMs() - start > timeoutMs)
            return nullptr;
        // Waits 20 ms between attempts, or less for a shorter limit: with 5 it sleeps 5 ms. The
        // limit is checked before sleeping, so a call can overrun it by about one sleep.
        std::this_thread::sleep_for(std::chrono::milliseconds(timeoutMs == 0 ? 20 : std::min<uint32_t>(timeoutMs, 20)));
        r = m_context->connect(out);
    }
    if (r == 2)
        return nullptr;
    // Sets up the session for the next call. If this throws, the caller gets the exception instead
    // of the connection.
    m_context->prepare();
    return out;
}

} // namespace bunita::connection

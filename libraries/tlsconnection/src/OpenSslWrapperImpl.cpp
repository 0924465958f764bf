/*
 * Runs one TLS session over two memory BIOs, so nothing here touches a socket. init has to succeed
 * first, since the traffic calls use the session it creates. Ciphertext from the peer enters
 * through writeEncrypted and leaves read as plaintext; plaintext given to write leaves as
 * ciphertext through readEncrypted, and the handshake uses the same two buffers. getError and
 * errorString turn a failed call's return value into a cause and a text. Nothing here takes a
 * lock, and an OpenSSL session must not be used by two threads at once, so callers have to
 * serialise their calls.
 */
#include "OpenSslWrapperImpl.h"

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>

namespace tlsconnection {

namespace {

// The reason text of the oldest queued OpenSSL error, taken off the queue ("" when none).
std::string reason()
{
    // Each call removes one entry, so a second call gives the next error or an empty text.
    const unsigned long code = ERR_get_error();
    if (code == 0)
        return std::string();
    const char* text = ERR_reason_error_string(code);
    return text ? text : std::string();
}

// Frees the BIO on every way out of the scope; BIO_free accepts null, so a failed allocation needs
// no special case.
struct BioHolder {
    BIO* bio;
    ~BioHolder() { BIO_free(bio); }
};

} // namespace

// This also frees the two BIOs attached by SSL_set_bio. The session holds its own reference to the
// context, so either may be released first.
void OpenSslWrapperImpl::SslDeleter::operator()(SSL* p) const { SSL_free(p); }
void OpenSslWrapperImpl::CtxDeleter::operator()(SSL_CTX* p) const { SSL_CTX_free(p); }

OpenSslWrapperImpl::OpenSslWrapperImpl() = default;
OpenSslWrapperImpl::~OpenSslWrapperImpl() = default;

void OpenSslWrapperImpl::reportError(const std::string& text) const
{
    if (m_config.errorCallback)
        m_config.errorCallback(text);
}

void OpenSslWrapperImpl::reportInfo(const std::string& text) const
{
    if (m_config.infoCallback)
        m_config.infoCallback(text);
}

bool OpenSslWrapperImpl::init(const Config& config, CertificateData&& data)
{
    m_config = config;
    m_data = std::move(data);
    // reason() returns the oldest entry, so an error left on this thread's queue by earlier work
    // would be reported as the cause of a failure here.
    ERR_clear_error();
    int mode = SSL_VERIFY_PEER;
    if (m_config.role == 1) {
        m_ctx.reset(SSL_CTX_new(TLS_client_method()));
    } else if (m_config.role == 0) {
        m_ctx.reset(SSL_CTX_new(TLS_server_method()));
        // For a server, SSL_VERIFY_PEER alone only asks for a certificate and accepts a client
        // that sends none; the added flag makes that fail the handshake. These flags have no
        // effect on a client.
        mode |= SSL_VERIFY_FAIL_IF_NO_PEER_CERT | SSL_VERIFY_CLIENT_ONCE;
    }
    if (!m_ctx)
        return false;
    SSL_CTX_set_verify(m_ctx.get(), mode, nullptr);
    SSL_CTX_set_verify_depth(m_ctx.get(), m_config.verifyDepth);
    // Certificates, protocol limits and options must be in the context before SSL_new, because the
    // session takes its settings from the context when it is created.
    if (!loadCertificates())
        return false;
    // TLS 1.2 and 1.3 only, OpenSSL's default security level and cipher lists.
    SSL_CTX_set_min_proto_version(m_ctx.get(), TLS1_2_VERSION);
    SSL_CTX_set_options(m_ctx.get(), SSL_OP_CIPHER_SERVER_PREFERENCE);

    m_ssl.reset(SSL_new(m_ctx.get()));
    if (!m_ssl)
        return false;
    if (m_config.role == 1)
        SSL_set_connect_state(m_ssl.get());
    else
        SSL_set_accept_state(m_ssl.get());
    // Named from the session's side: it reads the peer's bytes from readBio and puts its own into
    // writeBio.
    BIO* readBio = BIO_new(BIO_s_mem());
    BIO* writeBio = BIO_new(BIO_s_mem());
    if (!readBio || !writeBio) {
        BIO_free(readBio);
        BIO_free(writeBio);
        m_ssl.reset();
        return false;
    }
    // The session owns both BIOs from here on; until this call they have to be freed by hand, as
    // in the branch above.
    SSL_set_bio(m_ssl.get(), readBio, writeBio);
    // Lets the static callback find its way back to this object, which therefore has to stay at
    // the same address while the session lives.
    SSL_set_app_data(m_ssl.get(), this);
    m_infoFunctor = [this](int where) {
        SSL* ssl = m_ssl.get();
        // where is a bit mask, so flags are tested one by one.
        if (where & SSL_CB_HANDSHAKE_START)
            reportInfo(std::string("handshake started ") + SSL_state_string_long(ssl));
        if (where & SSL_CB_HANDSHAKE_DONE) {
            reportInfo(std::string("handshake done ") + SSL_state_string_long(ssl));
            const SSL_CIPHER* cipher = SSL_get_current_cipher(ssl);
            reportInfo(std::string("selected cipher: ") + (cipher ? SSL_CIPHER_get_name(cipher) : ""));
        }
    };
    SSL_set_info_callback(m_ssl.get(), &OpenSslWrapperImpl::infoCallbackThunk);
    return true;
}

// OpenSSL takes a plain function pointer, so this static function forwards to the functor of the
// object stored in the session.
void OpenSslWrapperImpl::infoCallbackThunk(const SSL* ssl, int where, int ret)
{
    if (ret == 0)
        return;
    auto* self = static_cast<OpenSslWrapperImpl*>(SSL_get_app_data(ssl));
    if (self && self->m_infoFunctor)
        self->m_infoFunctor(where);
}

// Builds the trust store from the CA directory, the CA texts, both or neither. The store belongs
// to this function until SSL_CTX_set_cert_store, so every earlier return has to free it.
bool OpenSslWrapperImpl::loadCaStore()
{
    X509_STORE* store = X509_STORE_new();
    if (!store) {
        reportError("failed to create SSL certificate store object " + reason());
        return false;
    }
    if (!m_data.caDirectory.empty() && X509_STORE_load_path(store, m_data.caDirectory.c_str()) != 1) {
        reportError("failed to set store location " + reason());
        X509_STORE_free(store);
        return false;
    }
    bool ok = true;
    if (!m_data.caCertificates.empty()) {
        // The BIO reads straight from the string without copying, so the string must stay
        // unchanged while the BIO is in use.
        BioHolder bio{BIO_new_mem_buf(m_data.caCertificates.data(), static_cast<int>(m_data.caCertificates.size()))};
        if (!bio.bio) {
            reportError("failed allocate BIO memory" + reason());
            X509_STORE_free(store);
            return false;
        }
        while (X509* ca = PEM_read_bio_X509(bio.bio, nullptr, nullptr, nullptr)) {
            // The store takes its own reference, so ours is released below in either case. After a
            // failure the loop goes on, so each certificate that is refused gets its own report.
            if (X509_STORE_add_cert(store, ca) != 1) {
                reportError("failed to load CA into store " + reason());
                ok = false;
            }
            X509_free(ca);
        }
        ERR_clear_error(); // the end of the PEM text
    }
    // The context takes over the store even when ok is false, so it must not be freed after this.
    SSL_CTX_set_cert_store(m_ctx.get(), store);
    return ok;
}

bool OpenSslWrapperImpl::loadCertificates()
{
    if (!loadCaStore())
        return false;
    const bool noCertificate = m_data.certificate.empty();
    const bool noKey = m_data.privateKey.empty();
    // Having neither is allowed, and the endpoint then has no certificate of its own to present.
    // Having just one is an error: a certificate without a key gives "provided a certificate with
    // no private key".
    if (noCertificate && noKey)
        return true;
    if (noCertificate || noKey) {
        reportError(std::string("provided a ") + (noKey ? "certificate" : "private key") + " with no "
                    + (noKey ? "private key" : "certificate"));
        return false;
    }
    bool ok = true;
    {
        BioHolder bio{BIO_new_mem_buf(m_data.certificate.data(), static_cast<int>(m_data.certificate.size()))};
        if (!bio.bio) {
            reportError("failed allocate BIO memory" + reason());
            return false;
        }
        while (X509* certificate = PEM_read_bio_X509(bio.bio, nullptr, nullptr, nullptr)) {
            if (SSL_CTX_use_certificate(m_ctx.get(), certificate) != 1) {
                reportError("failed to set client certificate " + reason());
                ok = false;
            }
            X509_free(certificate);
        }
        ERR_clear_error();
    }
    BioHolder bio{BIO_new_mem_buf(m_data.privateKey.data(), static_cast<int>(m_data.privateKey.size()))};
    if (!bio.bio) {
        reportError("failed allocate BIO memory" + reason());
        return false;
    }
    EVP_PKEY* key = PEM_read_bio_PrivateKey(bio.bio, nullptr, nullptr, nullptr);
    if (!key) {
        reportError("failed create key from buffer " + reason());
        return false;
    }
    const bool keySet = SSL_CTX_use_PrivateKey(m_ctx.get(), key) == 1;
    // The context keeps its own reference to the key, so ours is dropped before the result is
    // examined.
    EVP_PKEY_free(key);
    if (!keySet) {
        reportError("failed to set client private key " + reason());
        return false;
    }
    // Catches a key that is valid in itself but does not belong to the certificate.
    if (SSL_CTX_check_private_key(m_ctx.get()) != 1) {
        reportError("Sanity check between public and private key failed " + reason());
        return false;
    }
    // A certificate refused above fails the call only here, so problems with the key are reported
    // as well.
    if (!ok)
        return false;
    reportInfo("certificate and private key loaded and verified");
    return true;
}

void OpenSslWrapperImpl::shutdown()
{
    // The closing alert only lands in the write BIO; it reaches the peer if the caller afterwards
    // drains it with readEncrypted and sends it.
    if (m_ssl)
        SSL_shutdown(m_ssl.get());
    if (m_ctx)
        SSL_CTX_set_cipher_list(m_ctx.get(), ""); // refused by OpenSSL; leaves TLS 1.3 suites only
    ERR_clear_error();
}

int OpenSslWrapperImpl::write(const uint8_t* data, size_t size, size_t* written)
{
    // SSL_get_error also looks at the thread's error queue, so the queue must be empty before each
    // TLS operation or an old entry could be taken for this call's failure. read and doHandshake
    // do the same.
    ERR_clear_error();
    return SSL_write_ex(m_ssl.get(), data, size, written);
}

int OpenSslWrapperImpl::read(uint8_t* data, size_t size, size_t* read)
{
    ERR_clear_error();
    return SSL_read_ex(m_ssl.get(), data, size, read);
}

bool OpenSslWrapperImpl::readEncrypted(uint8_t* data, size_t size, size_t* read)
{
    // False also when the BIO is simply empty, so it need not mean an error.
    return BIO_read_ex(SSL_get_wbio(m_ssl.get()), data, size, read) == 1;
}

bool OpenSslWrapperImpl::writeEncrypted(const uint8_t* data, size_t size, size_t* written)
{
    return BIO_write_ex(SSL_get_rbio(m_ssl.get()), data, size, written) == 1;
}

int OpenSslWrapperImpl::getSizeWriteBio()
{
    char* data = nullptr;
    // Gives the number of waiting bytes without removing them.
    const long size = BIO_get_mem_data(SSL_get_wbio(m_ssl.get()), &data);
    if (size < 0) {
        reportError("getSizeWriteBio: BIO_get_mem_data failed, returning 0");
        return 0;
    }
    return static_cast<int>(size);
}

int OpenSslWrapperImpl::getSizeReadBio()
{
    char* data = nullptr;
    const long size = BIO_get_mem_data(SSL_get_rbio(m_ssl.get()), &data);
    if (size < 0) {
        reportError("getSizeReadBio: BIO_get_mem_data failed, returning 0");
        return 0;
    }
    return static_cast<int>(size);
}

std::string OpenSslWrapperImpl::errorString(int code)
{
    switch (code) {
    case SSL_ERROR_NONE:
        return "no error";
    case SSL_ERROR_SSL:
        // reason() takes the entry off the queue, so a second call for the same failure may give a
        // different text.
        return "fatal library failure: " + reason();
    case SSL_ERROR_WANT_READ:
        return "The read operation did not complete";
    case SSL_ERROR_WANT_WRITE:
        return "The write operation did not complete";
    case SSL_ERROR_WANT_X509_LOOKUP:
        return "client certificate validation requested";
    case SSL_ERROR_SYSCALL:
        return "I/O error occurred: " + reason();
    case SSL_ERROR_ZERO_RETURN:
        return "The TLS/SSL connection has been closed";
    case SSL_ERROR_WANT_CONNECT:
    case SSL_ERROR_WANT_ACCEPT:
        return "not connected yet to the peer";
    default:
        return "unknown error occured (" + std::to_string(code) + ") " + reason();
    }
}

bool OpenSslWrapperImpl::isInitFinished()
{
    return SSL_is_init_finished(m_ssl.get()) == 1;
}

int OpenSslWrapperImpl::doHandshake()
{
    ERR_clear_error();
    // One call goes as far as the bytes in the read BIO allow. When more are needed it returns a
    // value below 1 and getError gives SSL_ERROR_WANT_READ; the caller sends what is in the write
    // BIO, feeds in the reply and calls again.
    return SSL_do_handshake(m_ssl.get());
}

int OpenSslWrapperImpl::getError(int ret)
{
    // Call this on the same thread directly after the failed operation and before errorString,
    // which removes entries from the queue that SSL_get_error examines.
    const int error = SSL_get_error(m_ssl.get(), ret);
    // Values outside the range count as fatal: 8 is passed on, while 9 becomes SSL_ERROR_SSL.
    return error >= 0 && error <= 8 ? error : SSL_ERROR_SSL;
}

} // namespace tlsconnection

/*
 * Runs a TLS session over an EDS connection, with OpenSSL working on two memory buffers instead of
 * a socket. processBios is the pump: it encrypts queued plaintext, sends the records produced,
 * feeds in what arrived, then advances the handshake or decrypts, and repeats until a pass changes
 * nothing. Writes just queue plaintext and schedule a pump run; reads take from m_decrypted. The
 * listener's connectedEvent comes after the handshake and the certificate checks, not when the
 * socket connects. Trust, cipher and key settings must be in place before that, since a context
 * once built is reused.
 */
#include "connection/EDSAbstractConnectionTLSChannel.h"

#include "connection/EDSAbstractConnection.h"

#include <lol/lol.h>

#include <QFile>
#include <QTimer>

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <vector>

// Q_INIT_RESOURCE cannot be used inside a namespace, so this helper stands in the global one, and
// initResources calls it.
static void initConnectionResources() { Q_INIT_RESOURCE(connection); }

namespace {

// Default limit in milliseconds, counted from the socket's connection to the end of the handshake;
// 5000 is five seconds.
constexpr int kConnectionFailedMs = 5000;
// Starting size of the pump's buffer, which grows when more is waiting. A record with 10000 bytes
// of plaintext, read into a buffer still of this size, comes out as 4096, 4096 and 1808.
constexpr int kChunk = 4096;

std::string errorText(unsigned long code)
{
    // ERR_error_string_n cuts a longer text to the size given and ends it with a zero, so the
    // buffer can be appended as a C string.
    char text[256] = {};
    ERR_error_string_n(code, text, sizeof(text));
    return "Error: " + std::to_string(code) + ":" + text;
}

} // namespace

// Owns the OpenSSL objects of one channel. The two memory BIOs are not listed, because SSL_set_bio
// gives them to the session and SSL_free releases them with it.
struct EDSAbstractConnectionTLSChannel::Tls {
    SSL* ssl = nullptr;
    SSL_CTX* context = nullptr;
    EVP_PKEY* pinnedKey = nullptr;
    ~Tls()
    {
        if (ssl)
            SSL_free(ssl);
        if (context)
            SSL_CTX_free(context);
        // Needs no check, as EVP_PKEY_free accepts null. The key belongs to neither session nor
        // context and so survives resetSsl.
        EVP_PKEY_free(pinnedKey);
    }
};

// Creates no OpenSSL session or context yet: that waits for initSslOnce, so the setters can still
// take effect after construction.
EDSAbstractConnectionTLSChannel::EDSAbstractConnectionTLSChannel(EDSAbstractConnection* connection, bool client)
    : EDSAbstractConnectionChannel(connection, client), m_connectionFailedTimer(new QTimer(this)), m_tls(new Tls)
{
    m_connectionFailedTimer->setSingleShot(true);
    m_connectionFailedTimer->setInterval(kConnectionFailedMs);
    QObject::connect(m_connectionFailedTimer, &QTimer::timeout, this,
                     &EDSAbstractConnectionTLSChannel::onConnectionFailedTimeout);
    LOL_DEBUG << prefix("EDSAbstractConnectionTLSChannel");
}

EDSAbstractConnectionTLSChannel::~EDSAbstractConnectionTLSChannel()
{
    LOL_DEBUG << prefix("~EDSAbstractConnectionTLSChannel") << " In " << m_bytesIn << ": Out " << m_bytesOut;
    m_connectionFailedTimer->stop();
    if (m_tls->ssl && !m_closeNotifySent) {
        // Nothing pumps this close-notify out any more (closeGracefully sends it): the transport
        // is closed by the base.
        SSL_shutdown(m_tls->ssl);
    }
    m_tls.reset();
}

void EDSAbstractConnectionTLSChannel::initResources() { initConnectionResources(); }

// The object's address in hexadecimal tells channels apart in the log when several are alive, as
// in "[EDSAbstractConnectionTLSChannel::onConnected] (7f10)".
std::string EDSAbstractConnectionTLSChannel::prefix(const char* method) const
{
    return std::string("[EDSAbstractConnectionTLSChannel::") + method + "] (" +
           QString::number(quintptr(this), 16).toStdString() + ")";
}

// Stored here and read by initSsl, so a certificate added after a successful initialization does
// not reach the running session.
void EDSAbstractConnectionTLSChannel::addCaCertificate(const QString& path) { m_caCertificateFiles.append(path); }
void EDSAbstractConnectionTLSChannel::addCaCertificatePem(const QByteArray& pem) { m_caCertificates.append(pem); }
void EDSAbstractConnectionTLSChannel::addCipher(const QString& name) { m_ciphers.append(name); }
// Read at handshake time, not by initSsl. When true, a client holds back its handshake until
// setPinnedCertificate has been called, even if with an empty text.
void EDSAbstractConnectionTLSChannel::setPinningRequired(bool required) { m_pinningRequired = required; }
void EDSAbstractConnectionTLSChannel::setCertificateFile(const QString& path) { m_certificateFile = path; }
void EDSAbstractConnectionTLSChannel::setPrivateKeyFile(const QString& path) { m_privateKeyFile = path; }
// Makes a difference for the server role; a client checks its peer whatever is set here.
void EDSAbstractConnectionTLSChannel::setVerifyPeer(bool verify) { m_verifyPeer = verify; }
void EDSAbstractConnectionTLSChannel::setConnectionFailedTimeout(int ms) { m_connectionFailedTimer->setInterval(ms); }

// Tolerated errors go to the log but not to the listener, and writeData carries on in spite of a
// count above zero.
void EDSAbstractConnectionTLSChannel::setErrorsTolerated(bool tolerated)
{
    m_errorsTolerated = tolerated;
    m_errorCount = 0;
}

void EDSAbstractConnectionTLSChannel::setPinnedCertificate(const std::string& pem)
{
    // Taken before the flags change: the resume at the end is due when a handshake may have been
    // held back for this answer, not on a later replacement of the pin.
    const bool wasWaiting = m_pinningRequired && !m_pinnedCertificateReceived;
    // A text that cannot be parsed counts as received too: it ends the wait, and if pinning is
    // required the later check refuses the peer.
    m_pinnedCertificateReceived = true;
    m_pinnedCertificateEmpty = pem.empty();
    // The earlier key goes first, so after a call with an empty or unreadable text no old pin
    // stays in force.
    EVP_PKEY_free(m_tls->pinnedKey);
    m_tls->pinnedKey = nullptr;
    if (pem.empty()) {
        LOL_DEBUG << "[EDSAbstractConnectionTLSChannel::setPinnedCertificate] No certificate passed.";
    } else {
        BIO* bio = BIO_new_mem_buf(pem.data(), int(pem.size()));
        X509* certificate = bio ? PEM_read_bio_X509(bio, nullptr, nullptr, nullptr) : nullptr;
        BIO_free(bio);
        if (!certificate) {
            ERR_clear_error();
            LOL_ERROR << "[EDSAbstractConnectionTLSChannel::setPinnedCertificate] Failed to parse certificate!";
        } else {
            LOL_INFO << "[EDSAbstractConnectionTLSChannel::setPinnedCertificate] Pinned public key set.";
            // X509_get_pubkey returns a reference of its own, so the key outlives the certificate
            // freed next.
            m_tls->pinnedKey = X509_get_pubkey(certificate);
            X509_free(certificate);
        }
    }
    // The handshake was parked for this certificate: resume it now rather than on the next byte.
    if (wasWaiting && m_connection && m_connection->mpIsConnected() && !m_encrypted)
        QTimer::singleShot(0, this, &EDSAbstractConnectionTLSChannel::processBios);
}

int EDSAbstractConnectionTLSChannel::write(const char* data, int length) { return writeData(data, length); }

// Queues plaintext for a later pump run. Returns the full length when the data was taken, 0 while
// the handshake is unfinished or the socket is down, and -1 after TLS errors that are not
// tolerated.
int EDSAbstractConnectionTLSChannel::writeData(const char* data, int length)
{
    if (!m_encrypted) {
        LOL_ERROR << prefix("writeData") << " Trying to write to connection before handshake is finished.";
        return 0;
    }
    if (!m_errorsTolerated && m_errorCount != 0) {
        handleError("[writeData] Trying to write to connection which has ssl errors: " + std::to_string(m_errorCount));
        return -1;
    }
    if (m_connection && m_connection->mpIsConnected()) {
        if (length > 0) {
            // Recorded when queued, not when encrypted, so the recording can be ahead of what has
            // left.
            recordSent(data, length);
            m_pendingPlaintext.append(data, length);
            // One pump run takes everything pending: schedule it once per burst of writes.
            if (!m_pumpScheduled) {
                m_pumpScheduled = true;
                // Queued, so the pump does not run inside the caller's write. Writes of 10, 20 and
                // 30 bytes before the event loop turns lead to one run with 60 bytes pending.
                QMetaObject::invokeMethod(this, "runScheduledPump", Qt::QueuedConnection);
            }
        }
        return length;
    }
    handleError("[writeData] Trying to write to connection which has no (socket) connection.");
    return 0;
}

// Counts decrypted bytes; encrypted ones still waiting in the connection are not included.
int EDSAbstractConnectionTLSChannel::bytesAvailable() { return m_decrypted.size(); }

int EDSAbstractConnectionTLSChannel::read(char* data, int maxLength)
{
    // Takes from the front and leaves the rest: of 100 decrypted bytes, a maxLength of 30 copies
    // 30 and keeps 70 for the next call. An empty buffer gives 0, not -1.
    const int n = qMin(maxLength, m_decrypted.size());
    if (n <= 0)
        return 0;
    memcpy(data, m_decrypted.constData(), size_t(n));
    m_decrypted.remove(0, n);
    // Recorded as the caller reads, so bytes decrypted but not yet read are missing from the
    // recording.
    recordReceived(data, n);
    return n;
}

QString EDSAbstractConnectionTLSChannel::protocolVersion() const
{
    return m_encrypted && m_tls->ssl ? QString::fromLatin1(SSL_get_version(m_tls->ssl)) : QString();
}

QString EDSAbstractConnectionTLSChannel::cipherName() const
{
    return m_encrypted && m_tls->ssl ? QString::fromLatin1(SSL_get_cipher_name(m_tls->ssl)) : QString();
}

void EDSAbstractConnectionTLSChannel::runScheduledPump()
{
    // Cleared before the pump, not after: a listener called from processBios may write, and that
    // write must be able to schedule another run.
    m_pumpScheduled = false;
    processBios();
}

void EDSAbstractConnectionTLSChannel::onConnected()
{
    LOL_DEBUG << prefix("onConnected");
    // Runs until the handshake succeeds or fails, the connection is lost, or the channel is
    // closed, whichever comes first.
    m_connectionFailedTimer->start();
    startHandshake();
    // The first SSL_connect just writes the client's hello to the memory buffer; nothing reaches
    // the peer until the pump sends it.
    processBios();
}

void EDSAbstractConnectionTLSChannel::onReadyRead() { processBios(); }

void EDSAbstractConnectionTLSChannel::onError(QString error)
{
    handleError("Error on TLS socket: " + error.toUtf8().toStdString());
}

void EDSAbstractConnectionTLSChannel::onDisconnected()
{
    LOL_DEBUG << prefix("onDisconnected");
    // A loss ends the handshake wait too: the listener hears of it once, not again at the time-out.
    m_connectionFailedTimer->stop();
    reportLoss("Socket disconnected");
}

void EDSAbstractConnectionTLSChannel::onConnectionFailedTimeout()
{
    LOL_DEBUG << "[EDSAbstractConnectionTLSChannel::onConnectionFailedTimeout]";
    // A handshake that takes too long is told to the listener in the same way as a lost socket.
    onDisconnected();
}

void EDSAbstractConnectionTLSChannel::handleError(const std::string& reason)
{
    if (lossKept())
        return; // an echo of the loss the ending session already knows (each later write meets it)
    LOL_ERROR << prefix("handleError") << " reason: " << reason;
    // onDisconnected calls reportLoss directly, so the listener hears of a lost socket even while
    // errors are tolerated.
    if (!m_errorsTolerated)
        reportLoss(reason);
}

// Drops session and context but keeps the pinned key. The pointers are set to null because the
// destructor and the pump use them to tell whether an engine exists.
void EDSAbstractConnectionTLSChannel::resetSsl()
{
    if (m_tls->ssl) {
        SSL_shutdown(m_tls->ssl);
        SSL_free(m_tls->ssl);
        m_tls->ssl = nullptr;
    }
    if (m_tls->context) {
        SSL_CTX_free(m_tls->context);
        m_tls->context = nullptr;
    }
    m_errorCount = 0;
}

bool EDSAbstractConnectionTLSChannel::loadTrustedCertificates()
{
    // Works on a copy, so the file contents appended below do not pile up in m_caCertificates.
    QList<QByteArray> texts = m_caCertificates;
    for (const QString& path : m_caCertificateFiles) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            LOL_ERROR << prefix("initSsl") << " Cannot read the CA file " << path.toStdString();
            // One unreadable file does not end the loading; the result is false if no certificate
            // was added from the remaining sources either.
            continue;
        }
        texts.append(file.readAll());
    }
    // From memory into the context's store: no temporary file holds what we trust.
    X509_STORE* store = SSL_CTX_get_cert_store(m_tls->context);
    int added = 0;
    for (const QByteArray& text : texts) {
        BIO* bio = BIO_new_mem_buf(text.constData(), text.size());
        // A text may hold several certificates. They are returned one after another, then null at
        // the end, so a bundle of three can raise the count by 3.
        while (X509* certificate = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr)) {
            if (X509_STORE_add_cert(store, certificate) == 1)
                ++added;
            // The store holds its own reference, so ours is released whether or not the
            // certificate was added.
            X509_free(certificate);
        }
        BIO_free(bio);
    }
    ERR_clear_error(); // the end of each PEM text leaves a "no start line" entry
    return added > 0;
}

// Builds the context first and the session last, because SSL_new takes its settings from the
// context. False leaves the channel uninitialized.
bool EDSAbstractConnectionTLSChannel::initSsl()
{
    resetSsl();
    const SSL_METHOD* method = m_client ? TLS_client_method() : TLS_server_method();
    if (!method) {
        LOL_ERROR << "[EDSAbstractConnectionTLSChannel::initSsl]: Failed to create a new client method";
        ERR_print_errors_fp(stderr);
        return false;
    }
    m_tls->context = SSL_CTX_new(method);
    if (!m_tls->context) {
        LOL_ERROR << "[EDSAbstractConnectionTLSChannel::initSsl]: Failed to create a new context";
        ERR_print_errors_fp(stderr);
        return false;
    }
    SSL_CTX* context = m_tls->context;
    // An upper bound, so TLS 1.3 is not negotiated. The cipher list set below governs TLS 1.2 and
    // earlier; the 1.3 suites have a call of their own.
    SSL_CTX_set_max_proto_version(context, TLS1_2_VERSION);
    if (!m_ciphers.isEmpty())
        SSL_CTX_set_cipher_list(context, m_ciphers.join(QLatin1Char(':')).toLatin1().constData());
    if (m_client || m_verifyPeer) {
        // Without a callback OpenSSL's own verdict stands, and a failed chain check ends the
        // handshake. The second flag matters to a server, which then refuses a client that sends
        // no certificate.
        SSL_CTX_set_verify(context, SSL_VERIFY_PEER | SSL_VERIFY_FAIL_IF_NO_PEER_CERT, nullptr);
        SSL_CTX_set_verify_depth(context, m_verifyDepth);
        if (!loadTrustedCertificates())
            LOL_WARNING << prefix("initSsl") << " No trusted certificate loaded; every peer will be refused.";
    }
    if (!m_client) {
        const QByteArray certificate = m_certificateFile.toLocal8Bit();
        const QByteArray key = m_privateKeyFile.toLocal8Bit();
        if (SSL_CTX_load_verify_locations(context, certificate.constData(), nullptr) != 1 ||
            SSL_CTX_set_default_verify_paths(context) != 1 ||
            SSL_CTX_use_certificate_file(context, certificate.constData(), SSL_FILETYPE_PEM) != 1 ||
            SSL_CTX_use_PrivateKey_file(context, key.constData(), SSL_FILETYPE_PEM) != 1 ||
            SSL_CTX_check_private_key(context) != 1) {
            ERR_print_errors_fp(stderr);
            return false;
        }
    }
    // With a group list narrower than the default, a sect283k1-only peer is offered what it needs.
    if (SSL_CTX_set1_groups_list(context, "sect283k1") != 1)
        LOL_WARNING << prefix("initSsl") << " The group sect283k1 is not available.";

    m_tls->ssl = SSL_new(context);
    if (!m_tls->ssl) {
        ERR_print_errors_fp(stderr);
        return false;
    }
    SSL_clear(m_tls->ssl);
    BIO* incoming = BIO_new(BIO_s_mem());
    BIO* outgoing = BIO_new(BIO_s_mem());
    // The session now owns both buffers: it reads from the first and writes to the second. An
    // empty memory BIO of this kind asks for a retry, so missing input shows up as want-read and
    // not as the end of the stream.
    SSL_set_bio(m_tls->ssl, incoming, outgoing);
    ERR_clear_error();
    return true;
}

bool EDSAbstractConnectionTLSChannel::initSslOnce()
{
    // The pump calls startHandshake again and again until the session is up, and a rebuild here
    // would throw away the handshake in progress. After a failure the flag stays false, so the
    // next call tries again.
    if (m_initialized) {
        LOL_DEBUG << prefix("initSslOnce") << " was already initialized!";
        return true;
    }
    LOL_INFO << prefix("initSslOnce");
    m_initialized = initSsl();
    if (!m_initialized)
        LOL_INFO << prefix("initSslOnce") << ": failed to init SSL";
    return m_initialized;
}

// Advances the handshake as far as the bytes at hand allow, and is called repeatedly. True means
// the session has just been established; false means waiting, parked or failed, and
// m_handshakeFailed makes the last of these final.
bool EDSAbstractConnectionTLSChannel::startHandshake()
{
    LOL_DEBUG << prefix("startHandshake");
    if (m_handshakeFailed || !initSslOnce())
        return false;
    m_errorCount = 0;
    int result;
    if (m_client) {
        LOL_DEBUG << prefix("startHandshake") << " Calling SSL_connect";
        // Parked before SSL_connect, so not even the client's hello leaves yet.
        // setPinnedCertificate schedules the pump, which comes back here.
        if (m_pinningRequired && !m_pinnedCertificateReceived) {
            LOL_DEBUG << prefix("startHandshake") << " Wait until pinned certificate is received";
            return false;
        }
        result = SSL_connect(m_tls->ssl);
    } else {
        LOL_DEBUG << prefix("startHandshake") << " Calling SSL_accept";
        result = SSL_accept(m_tls->ssl);
    }
    if (result != 1) {
        const int error = SSL_get_error(m_tls->ssl, result);
        // Normal in mid-handshake: the engine needs the peer's next message. The pump sends what
        // was produced and calls again when bytes arrive.
        if (error == SSL_ERROR_WANT_READ || error == SSL_ERROR_WANT_WRITE) {
            LOL_DEBUG << prefix("startHandshake") << " OpenSSL wants to read/write.";
            return false;
        }
        const unsigned long code = ERR_get_error();
        m_handshakeFailed = true; // the engine is dead; no later pump may report it again
        m_connectionFailedTimer->stop();
        // Tells a refused certificate from other failures, such as no common cipher; the first
        // alone sets m_certificateRejected here.
        if (SSL_get_verify_result(m_tls->ssl) != X509_V_OK) {
            m_certificateRejected = true;
            LOL_ERROR << prefix("startHandshake") << " Could not validate the certificate.";
            handleError("Could not validate the certificate.");
        } else {
            LOL_ERROR << prefix("startHandshake") << " Could not create secure connection. ";
            handleError("SSL handshake failed. Error code " + errorText(code));
        }
        return false;
    }
    // A handshake that OpenSSL finished is not enough: the pin is checked here, before m_encrypted
    // lets plaintext through and before the listener is told.
    if ((m_client || m_verifyPeer) && !validateCertificate()) {
        m_handshakeFailed = true;
        m_connectionFailedTimer->stop();
        return false;
    }
    // Set before the listener is called, since its handler may write at once and writeData refuses
    // while this is false.
    m_encrypted = true;
    m_connectionFailedTimer->stop();
    LOL_DEBUG << prefix("startHandshake") << " Connection is encrypted.";
    if (listener())
        listener()->connectedEvent();
    return true;
}

// Checks in this order that a certificate came, that its key equals the pin where one applies, and
// that OpenSSL accepted the chain. A matching pin does not replace the chain check.
bool EDSAbstractConnectionTLSChannel::validateCertificate()
{
    // This call returns a reference that must be released; both branches of the pin check do so.
    X509* peer = SSL_get1_peer_certificate(m_tls->ssl);
    if (!peer) {
        m_certificateRejected = true;
        LOL_ERROR << prefix("validateCertificate") << " Peer did not send any certificate.";
        handleError("Server did not send any certificate");
        return false;
    }
    if (m_tls->pinnedKey || (m_pinningRequired && !m_pinnedCertificateEmpty)) {
        // Pinning by key: a Base Unit that renews its certificate with the same key still matches.
        // A required pin that cannot be read matches nothing; an empty answer pins nothing.
        bool match = false;
        if (m_tls->pinnedKey) {
            // Borrowed from the certificate, so it is not freed here, and peer must stay alive
            // until the comparison is done. EVP_PKEY_eq can also return negative values, hence the
            // test for exactly 1.
            EVP_PKEY* key = X509_get0_pubkey(peer);
            if (!key)
                LOL_DEBUG << prefix("validateCertificate") << " Failed to extract public key from sent certificate";
            else
                match = EVP_PKEY_eq(key, m_tls->pinnedKey) == 1;
        }
        X509_free(peer);
        if (!match) {
            m_certificateRejected = true;
            LOL_ERROR << prefix("validateCertificate") << " Peer certificate does not match pinned certificate.";
            handleError("Server sent wrong certificate.");
            return false;
        }
    } else {
        LOL_WARNING << prefix("validateCertificate") << " Skipping certificate pinning as no pinned key was set.";
        X509_free(peer);
    }
    if (SSL_get_verify_result(m_tls->ssl) != X509_V_OK) {
        m_certificateRejected = true;
        LOL_ERROR << prefix("validateCertificate") << " Could not validate the certificate.";
        handleError("Could not validate the certificate.");
        return false;
    }
    return true;
}

// Offers the queued plaintext to the engine once. True means the caller may go on, even if nothing
// was encrypted; false means an error was handled and counted.
bool EDSAbstractConnectionTLSChannel::encryptPending()
{
    if (!m_encrypted || m_pendingPlaintext.isEmpty())
        return true;
    const int n = SSL_write(m_tls->ssl, m_pendingPlaintext.constData(), m_pendingPlaintext.size());
    if (n > 0) {
        m_pendingPlaintext.remove(0, n);
        return true;
    }
    const int error = SSL_get_error(m_tls->ssl, n);
    // Not a failure: the plaintext stays queued and is offered again in a later pass.
    if (error == SSL_ERROR_WANT_WRITE || error == SSL_ERROR_WANT_READ)
        return true;
    handleError("[processBios] SSL_write " + errorText((unsigned long)error));
    ++m_errorCount;
    return false;
}

bool EDSAbstractConnectionTLSChannel::sendRecords(std::vector<char>& buffer)
{
    BIO* outgoing = SSL_get_wbio(m_tls->ssl);
    while (BIO_ctrl_pending(outgoing) > 0) {
        // Asked afresh in each round, and the buffer grows to fit: 6000 pending bytes enlarge one
        // of 4096 to 6000 and leave in a single write.
        const size_t pending = BIO_ctrl_pending(outgoing);
        if (buffer.size() < pending)
            buffer.resize(pending);
        const int got = BIO_read(outgoing, buffer.data(), int(pending));
        if (got <= 0) {
            LOL_ERROR << prefix("processBios") << " BIO_read: " << got;
            break;
        }
        const qint64 written = m_connection->mpWriteData(buffer.data(), got);
        // Records taken from the engine and not sent are gone: the stream cannot continue.
        if (written < got) {
            handleError("[EDSAbstractConnectionTLSChannel::processBios] _connection->mpWriteData: " +
                        std::to_string(written));
            ++m_errorCount;
            return false;
        }
        // Besides the log in the destructor, this total shows the pump whether a pass sent
        // something.
        m_bytesOut += int(written);
    }
    return true;
}

// Runs the outgoing half of a pump pass. Nothing is read or decrypted, so the listener gets no
// data callback in here. A pump run scheduled earlier still comes and finds the queue already
// emptied.
void EDSAbstractConnectionTLSChannel::flushWritten()
{
    if (!m_connection || !m_connection->mpIsConnected() || !m_tls || !m_tls->ssl)
        return;
    std::vector<char> buffer(kChunk);
    if (encryptPending() && sendRecords(buffer))
        m_connection->mpFlush();
}

bool EDSAbstractConnectionTLSChannel::closeGracefully(int ms)
{
    m_connectionFailedTimer->stop();
    if (m_connection && m_connection->mpIsConnected() && m_tls && m_tls->ssl) {
        // Nobody hears this channel any more: a failure here is only logged.
        unifiedprotocol::ChannelEventListener* listener = _eventListener;
        _eventListener = nullptr;
        std::vector<char> buffer(kChunk);
        // The close-notify needs an established session, and it must follow the queued plaintext,
        // because nothing may be written after it.
        if (encryptPending() && m_encrypted) {
            SSL_shutdown(m_tls->ssl); // the close-notify, after the last record
            m_closeNotifySent = true;
        }
        // Runs whatever the step above gave, so records already sealed still leave, with or
        // without a close-notify.
        sendRecords(buffer);
        ERR_clear_error();
        _eventListener = listener;
    }
    // The base cuts the signals and waits for the peer, so what should reach the peer must have
    // been handed to the connection by now.
    return EDSAbstractConnectionChannel::closeGracefully(ms);
}

// Entered when the socket connects, when bytes arrive, after writes and when a pin ends the wait.
// For a client without a pending pin, the first run goes like this: pass one sends the hello, and
// the engine then wants input; pass two changes nothing and the loop ends until the peer answers.
void EDSAbstractConnectionTLSChannel::processBios()
{
    if (!m_connection || !m_connection->mpIsConnected() || !m_tls || !m_tls->ssl)
        return;
    // SSL_get_error also looks at the thread's error queue, so an old entry would make a plain
    // want-read look like a failure.
    ERR_clear_error();
    std::vector<char> buffer(kChunk);
    bool progress = true;
    while (progress && m_tls->ssl) {
        progress = false;

        // Encrypt: only an established session takes plaintext.
        const int pendingBefore = m_pendingPlaintext.size();
        if (!encryptPending())
            return;
        progress = progress || m_pendingPlaintext.size() != pendingBefore;

        // Send what the engine produced.
        const int outBefore = m_bytesOut;
        if (!sendRecords(buffer))
            return;
        progress = progress || m_bytesOut != outBefore;

        // Feed what arrived.
        BIO* incoming = SSL_get_rbio(m_tls->ssl);
        while (m_connection->mpBytesAvailable() > 0) {
            const qint64 available = m_connection->mpBytesAvailable();
            if (qint64(buffer.size()) < available)
                buffer.resize(size_t(available));
            // Peeked first and removed after feeding, by the count the engine took: should it take
            // 80 of 100 bytes, 20 stay in the connection for the next round.
            const qint64 peeked = m_connection->mpPeek(buffer.data(), available);
            const int fed = peeked > 0 ? BIO_write(incoming, buffer.data(), int(peeked)) : 0;
            if (peeked <= 0)
                LOL_ERROR << prefix("processBios") << " _connection->mfPeek: " << peeked;
            if (fed <= 0) {
                handleError("[processBios] BIO_write Error: " + std::to_string(fed));
                ++m_errorCount;
                return;
            }
            m_bytesIn += fed;
            m_connection->mpRead(buffer.data(), fed);
            progress = true;
        }

        if (!m_encrypted) {
            // Success asks for another pass, so that the last handshake records, and what the
            // listener wrote during connectedEvent, go out without waiting for the event loop.
            if (startHandshake()) {
                progress = true;
            } else if (m_tls->ssl && BIO_ctrl_pending(SSL_get_wbio(m_tls->ssl)) > 0) {
                progress = true; // a handshake step produced a record: the next pass sends it
            } else if (!m_connection->mpIsConnected()) {
                handleError("[processBios] Not connected");
                return;
            }
            // The listener may have been called in between, so the engine is checked again before
            // it is used.
            if (!m_tls || !m_tls->ssl)
                return;
        }

        // Decrypt: never before the session is established and the peer accepted, so no plaintext
        // reaches the listener from an unchecked peer, and a handshake parked for the pinned
        // certificate is not mistaken for a read error.
        if (m_encrypted) {
            if (buffer.size() < size_t(kChunk))
                buffer.resize(kChunk);
            // Reads until the engine has nothing more, because one feed may carry several records
            // and SSL_read returns data from one at a time.
            for (;;) {
                const int n = SSL_read(m_tls->ssl, buffer.data(), int(buffer.size()));
                if (n > 0) {
                    // Stored before the listener is told, so a read inside its callback finds the
                    // bytes. What it leaves there stays in front of the next piece.
                    m_decrypted.append(buffer.data(), n);
                    progress = true;
                    if (listener())
                        listener()->dataAvailableEvent();
                    continue;
                }
                const int error = SSL_get_error(m_tls->ssl, n);
                // Want-read is the usual end: a record of 500 bytes of which 300 have come waits
                // in the engine until the rest is fed.
                if (error != SSL_ERROR_WANT_READ && error != SSL_ERROR_WANT_WRITE) {
                    if (error == SSL_ERROR_ZERO_RETURN)
                        break; // the peer's close-notify; the socket's end follows
                    handleError("[processBios] SSL_read " + errorText((unsigned long)error));
                    ++m_errorCount;
                }
                break;
            }
        }
    }
}

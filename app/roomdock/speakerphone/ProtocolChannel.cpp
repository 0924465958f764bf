/*
 * Carries the speakerphone messages over a TLS connection and hands events to the owner's
 * callbacks. Received bytes go from the connection to onBufferReceived; the base class decodes
 * them and calls the overrides here, which all pass through executeOrQueue. Errors take the same
 * route, so events and errors run one at a time under one mutex. In the other direction the base
 * class hands finished messages to sendData. The lifetime lock ties this to destruction: events
 * hold it shared, the destructor exclusively.
 */
#include "roomdock/speakerphone/ProtocolChannel.h"

#include "roomdock/speakerphone/TlsConnectionWrapper.h"

#include <lol/Logger.h>

#include <chrono>
#include <thread>

namespace speakerphoneprotocol {

ProtocolChannel::ProtocolChannel(Mode mode, std::unique_ptr<tlsconnection::Connection> transport,
                                 const TlsOptions& options, Callbacks callbacks, std::string host, uint16_t port,
                                 Factory factory)
    : m_callbacks(std::move(callbacks)), m_host(std::move(host)), m_port(port)
{
    // Has to come before the transport is moved into the config, after which the pointer is null.
    // Other transport types fail the cast and are left as they are.
    if (auto* wrapper = dynamic_cast<TlsConnectionWrapper*>(transport.get()))
        wrapper->setErrorCallback([this](const std::string& text) { connectionError(text); });
    tlsconnection::factory::Config config;
    config.connection = std::move(transport);
    // These callbacks may fire while the connection is still being created. The members they use
    // exist by then, but m_connection is still null, which isConnected allows for.
    config.errorCallback = [this](const std::string& text) { connectionError(text); };
    config.infoCallback = [this](const std::string& text) { log(text); };
    if (factory) {
        m_connection = factory(std::move(config), options);
    } else if (options.certificatesAreFiles) {
        tlsconnection::factory::CertificateFiles files{options.certificate, options.privateKey, options.caCertificate};
        m_connection = mode == Server ? tlsconnection::factory::createTLSServer(std::move(config), files, std::string())
                                      : tlsconnection::factory::createTLSClient(std::move(config), files, std::string());
    } else {
        // The text form takes the CA certificate first, while the file form above starts with the
        // certificate.
        tlsconnection::factory::CertificateTexts texts{options.caCertificate, options.privateKey, options.certificate};
        m_connection = mode == Server
            ? tlsconnection::factory::createTLSServer(std::move(config), std::move(texts), std::string())
            : tlsconnection::factory::createTLSClient(std::move(config), std::move(texts), std::string());
    }
    start();
}

ProtocolChannel::ProtocolChannel(std::unique_ptr<tlsconnection::TLSConnection> connection, Callbacks callbacks,
                                 std::string host, uint16_t port)
    : m_connection(std::move(connection)), m_callbacks(std::move(callbacks)), m_host(std::move(host)), m_port(port)
{
    start();
}

void ProtocolChannel::start()
{
    // A factory may return null; the channel then stays usable but reports itself as not
    // connected.
    if (m_connection)
        m_connection->registerBufferReceivedCallback(
            [this](const uint8_t* bytes, int64_t length) { onBufferReceived(bytes, length); });
}

ProtocolChannel::~ProtocolChannel()
{
    // Waits until no event holds the lock shared, then keeps new ones out while the connection,
    // whose callbacks point to this object, is taken down. A callback must therefore not destroy
    // the channel, as it would wait for itself.
    std::unique_lock<std::shared_timed_mutex> lifetime(m_lifetime);
    m_connection.reset();
}

bool ProtocolChannel::isConnected() { return m_connection && m_connection->isConnected(); }

bool ProtocolChannel::disconnect()
{
    if (!isConnected())
        return false;
    m_connection->close();
    return true;
}

bool ProtocolChannel::waitForHandshake()
{
    if (!isConnected())
        return false;
    const auto start = std::chrono::steady_clock::now();
    while (!m_connection->isHandshakeDone() && std::chrono::steady_clock::now() - start < std::chrono::seconds(5))
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // Asked once more, so a handshake that finished during the last sleep still counts.
    return m_connection->isHandshakeDone();
}

void ProtocolChannel::sendData(const uint8_t* bytes, int64_t length)
{
    // A failed send is known only through the error callback. It takes the callback mutex, so
    // sending from inside a callback would block on it.
    if (isConnected() && m_connection->send(bytes, length))
        return;
    connectionError("ProtocolChannel - Send data failed");
}

// The arguments are taken by value so that a queued entry owns its copies; a report passed by
// reference may be gone by then.
template <typename Callback, typename... Arguments>
void ProtocolChannel::executeOrQueue(Callback& callback, const std::string& event, Arguments... arguments)
{
    // Must not block: the destructor holds this lock while it resets the connection, and an event
    // raised on that same thread would wait forever.
    std::shared_lock<std::shared_timed_mutex> lifetime(m_lifetime, std::try_to_lock);
    if (!lifetime.owns_lock())
        return; // being destroyed
    std::lock_guard<std::mutex> lock(m_callbackMutex);
    if (callback) {
        log(event);
        callback(arguments...);
        return;
    }
    log("Queued " + event);
    // The callback is held by reference, which works because it is a member of m_callbacks and
    // lives as long as the queue's owner.
    m_queue.push_back([&callback, arguments...] {
        if (callback)
            callback(arguments...);
    });
}

void ProtocolChannel::micMuteReceived(bool muted)
{
    executeOrQueue(m_callbacks.micMute, "micMuteReceived: " + std::to_string(muted ? 1 : 0), muted);
}

void ProtocolChannel::hidSpeakerphoneReportReceived(const HidSpeakerphoneReport& report)
{
    executeOrQueue(m_callbacks.hidSpeakerphoneReport, "hidSpeakerphoneReportReceived", report);
}

void ProtocolChannel::micActiveReceived(bool active)
{
    executeOrQueue(m_callbacks.micActive, "micActiveReceived: " + std::to_string(active ? 1 : 0), active);
}

void ProtocolChannel::protocolError(const std::string& text)
{
    executeOrQueue(m_callbacks.error, "protocolError: " + text, text, ProtocolError);
}

void ProtocolChannel::connectionError(const std::string& text)
{
    executeOrQueue(m_callbacks.error, "connectionError: " + text, text, ConnectionError);
}

void ProtocolChannel::log(const std::string& text)
{
    lol::getThreadLogger().log("RdSpeakerphoneProtocolWrapper : [" + m_host + ":" + std::to_string(m_port) + "] " + text,
                               lol::Debug);
}

} // namespace speakerphoneprotocol

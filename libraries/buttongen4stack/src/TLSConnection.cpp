#include "buttongen4stack/connections/TLSConnection.h"

#include "buttongen4stack/Factory.h"

#include <tlsconnection/Factory.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace buttongen4stack {
namespace connections {

// The transport the engine runs on: sends go down through the layer's sendToChild, the engine's
// receive function is kept by the layer, close disconnects the layer.
class ConnectionAdapter : public tlsconnection::Connection {
public:
    explicit ConnectionAdapter(TLSConnection* layer) : m_layer(layer) {}
    bool send(const uint8_t* data, int64_t size) override { return m_layer->sendToChild(data, size); }
    uint64_t getReceiveBufferSize() override
    {
        const int64_t size = m_layer->child() ? m_layer->child()->getMaxBufferSize() : 0;
        return size > 0 ? uint64_t(size) : 0;
    }
    void registerBufferReceivedCallback(std::function<void(const uint8_t*, int64_t)> callback) override
    {
        {
            std::lock_guard<std::mutex> lock(m_layer->m_receiveCallbackMutex);
            m_layer->m_engineReceive = std::move(callback);
            m_layer->m_engineReceiveSet = bool(m_layer->m_engineReceive);
        }
        m_layer->m_receiveCallbackCondition.notify_all();
    }
    bool isConnected() override { return m_layer->child() && m_layer->child()->isConnected(); }
    void close() override { m_layer->ConnectionBase::disconnect(); }

private:
    TLSConnection* m_layer;
};

TLSConnection::TLSConnection(const Credentials& credentials, std::unique_ptr<Connection> child,
                             std::shared_ptr<Logger> logger)
    : ConnectionBase(std::move(child), std::move(logger))
    , m_credentials(credentials)
{
}

TLSConnection::~TLSConnection()
{
    disconnect();
    waitForDisconnection();
    {
        std::lock_guard<std::mutex> lock(m_receiveCallbackMutex);
        m_engineReceiveSet = false;
        m_engineReceive = nullptr;
    }
    m_engine.reset();
}

bool TLSConnection::onStart()
{
    tlsconnection::factory::Config config;
    config.connection = std::make_unique<ConnectionAdapter>(this);
    config.errorCallback = [this](const std::string& text) { logger().error(text); };
    config.infoCallback = [this](const std::string& text) { logger().info(text); };
    const Credentials& c = m_credentials;
    std::unique_ptr<tlsconnection::TLSConnection> engine;
    if (c.materialsAreFiles) {
        tlsconnection::factory::CertificateFiles files{c.certificate, c.privateKey, c.caCertificate};
        engine = c.isClient ? tlsconnection::factory::createTLSClient(std::move(config), std::move(files), std::string())
                            : tlsconnection::factory::createTLSServer(std::move(config), std::move(files), std::string());
    } else {
        tlsconnection::factory::CertificateTexts texts{c.caCertificate, c.privateKey, c.certificate};
        engine = c.isClient ? tlsconnection::factory::createTLSClient(std::move(config), std::move(texts), std::string())
                            : tlsconnection::factory::createTLSServer(std::move(config), std::move(texts), std::string());
    }
    m_engine = std::move(engine);
    if (!m_engine)
        return false;
    m_engine->registerBufferReceivedCallback([this](const uint8_t* data, int64_t size) { deliverToParent(data, size); });
    if (!m_engineReceiveSet)
        return false;
    const auto start = std::chrono::steady_clock::now();
    if (m_engine->isConnected()) {
        for (;;) {
            if (m_engine->isHandshakeDone())
                break;
            const auto elapsed = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start);
            if (elapsed.count() / 1000000 >= m_credentials.handshakeTimeoutMs)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            if (!m_engine->isConnected())
                break;
        }
    }
    if (m_engine->isHandshakeDone())
        return true;
    logger().error("TLS handshake could not be completed (handshake timeout or connection lost)");
    return false;
}

bool TLSConnection::onSendBuffer(const uint8_t* data, int64_t size)
{
    const bool r = m_engine && m_engine->send(data, size);
    if (!r)
        logger().error("TLSConnection sending failure");
    return r;
}

void TLSConnection::onChildBufferReceived(const uint8_t* data, int64_t size)
{
    if (!m_engineReceiveSet) {
        std::unique_lock<std::mutex> lock(m_receiveCallbackMutex);
        if (!m_receiveCallbackCondition.wait_for(lock, std::chrono::seconds(1), [this] { return bool(m_engineReceive); })) {
            logger().critical("cannot receive buffer while tls buffer receive callback is not initialized! --> aborting...");
            std::abort();
        }
    }
    m_engineReceive(data, size);
}

void TLSConnection::onDisconnect(bool)
{
    if (m_engine)
        m_engine->close();
}

int64_t TLSConnection::getMaxBufferSize() { return m_engine ? int64_t(m_engine->getReceiveBufferSize()) : 0; }

} // namespace connections

std::unique_ptr<Connection> createTLSConnection(const connections::TLSConnection::Credentials& credentials,
                                                std::unique_ptr<Connection> child, std::shared_ptr<Logger> logger)
{
    auto connection = std::make_unique<connections::TLSConnection>(
        credentials, std::move(child), logger ? std::move(logger) : std::make_shared<NullLogger>());
    if (!connection->hasChild())
        return nullptr;
    return connection;
}

} // namespace buttongen4stack

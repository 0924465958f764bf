#include "TLSConnectionBlockingImpl.h"

#include "SslCallbackWrapper.h"
#include "tlsconnection/BlockingQueue.h"

#include <algorithm>

namespace tlsconnection {

namespace {
constexpr uint32_t kQueueCapacity = 15000;
constexpr uint32_t kChunk = 1500;
} // namespace

TLSConnectionBlockingImpl::TLSConnectionBlockingImpl(Config config, std::unique_ptr<SslCallbackWrapper> wrapper,
                                                     OpenSslWrapper::CertificateData&& data)
    : m_wrapper(std::move(wrapper))
    , m_sendQueue(std::make_unique<BlockingQueue>(kQueueCapacity, "SendQueue"))
    , m_decryptQueue(std::make_unique<BlockingQueue>(kQueueCapacity, "DecryptQueue"))
    , m_encryptQueue(std::make_unique<BlockingQueue>(kQueueCapacity, "EncryptQueue"))
    , m_consumeQueue(std::make_unique<BlockingQueue>(kQueueCapacity, "ConsumeQueue"))
    , m_child(std::move(config.connection))
    , m_verifyDepth(config.verifyDepth)
    , m_isServer(config.isServer)
    , m_errorCallback(std::move(config.errorCallback))
    , m_infoCallback(std::move(config.infoCallback))
{
    m_wrapper->setReceiveCallback(
        [this](const uint8_t* data, uint32_t size) { return m_consumeQueue->push(data, size); });
    m_wrapper->setSendCallback([this](const uint8_t* data, uint32_t size) { return m_sendQueue->push(data, size); });

    OpenSslWrapper::Config wrapperConfig;
    wrapperConfig.verifyDepth = static_cast<int32_t>(kChunk); // the callback wrapper's chunk size
    wrapperConfig.role = m_isServer ? 0 : 1;
    wrapperConfig.errorCallback = m_errorCallback;
    wrapperConfig.infoCallback = m_infoCallback;
    m_initialised = m_wrapper->init(wrapperConfig, m_verifyDepth, std::move(data));
    if (!m_initialised)
        reportError("Failed to initialize SSL Bio.");

    // Runs on the child's thread. Deliveries are split so that each piece fits the queue; without
    // a session they are dropped.
    if (m_child) {
        m_child->registerBufferReceivedCallback([this](const uint8_t* data, int64_t size) {
            if (!m_initialised || !data)
                return;
            if (pushInChunks(*m_decryptQueue, data, size))
                wakeProcessing();
        });
    }
    // The ClientHello waits in SendQueue until the threads run.
    if (m_initialised && !m_isServer)
        m_wrapper->startHandshake();
}

TLSConnectionBlockingImpl::~TLSConnectionBlockingImpl()
{
    close();
    wakeProcessing();
    if (m_processingThread.joinable())
        m_processingThread.join();
    if (m_consumeThread.joinable())
        m_consumeThread.join();
    if (m_sendThread.joinable())
        m_sendThread.join();
    // The child's thread may still be delivering; close the queues so that it cannot block,
    // then release the child before the queues it pushes into.
    m_decryptQueue->close();
    m_child.reset();
}

void TLSConnectionBlockingImpl::reportError(const std::string& text) const
{
    if (m_errorCallback)
        m_errorCallback(text);
}

void TLSConnectionBlockingImpl::wakeProcessing()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_work = true;
    m_workChanged.notify_one();
}

bool TLSConnectionBlockingImpl::pushInChunks(BlockingQueue& queue, const uint8_t* data, int64_t size)
{
    // Pieces of at most one chunk always fit once the processing thread drains the queue. The
    // processing thread is woken only before a push has to wait (and by the caller at the end),
    // not for every piece.
    for (int64_t offset = 0; offset < size; offset += kChunk) {
        const uint32_t n = static_cast<uint32_t>(std::min<int64_t>(kChunk, size - offset));
        if (queue.tryPush(data + offset, n))
            continue;
        wakeProcessing();
        if (!queue.push(data + offset, n))
            return false;
    }
    return true;
}

void TLSConnectionBlockingImpl::registerBufferReceivedCallback(std::function<void(const uint8_t*, int64_t)> callback)
{
    if (!callback) {
        reportError("refused an empty receive callback");
        return;
    }
    // The consume thread calls the callback without a lock, so it cannot be replaced safely once
    // the threads have started.
    if (m_threadsStarted) {
        reportError("receive callback already registered; a second registration is refused");
        return;
    }
    m_receiveCallback = std::move(callback);
    if (!m_initialised) {
        reportError("TLS session not initialised: the connection stays idle");
        return;
    }
    startThreads();
}

void TLSConnectionBlockingImpl::startThreads()
{
    m_threadsStarted = true;
    m_running = true;
    m_processingThread = std::thread(&TLSConnectionBlockingImpl::processingLoop, this);
    m_sendThread = std::thread(&TLSConnectionBlockingImpl::sendLoop, this);
    m_consumeThread = std::thread(&TLSConnectionBlockingImpl::consumeLoop, this);
}

void TLSConnectionBlockingImpl::sendLoop()
{
    uint8_t buffer[kChunk];
    while (m_running) {
        const uint32_t n = m_sendQueue->pop(buffer, sizeof buffer);
        if (!m_running || n == 0)
            break;
        wakeProcessing();
        if (!m_child || !m_child->send(buffer, n))
            reportError("failed sending " + std::to_string(n) + " bytes to child");
    }
}

void TLSConnectionBlockingImpl::consumeLoop()
{
    uint8_t buffer[kChunk];
    while (m_running) {
        const uint32_t n = m_consumeQueue->pop(buffer, sizeof buffer);
        if (!m_running || n == 0)
            break;
        wakeProcessing();
        m_receiveCallback(buffer, n);
    }
}

void TLSConnectionBlockingImpl::processingLoop()
{
    uint8_t buffer[kChunk];
    while (m_running) {
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_workChanged.wait(lock, [&] { return m_work || !m_running; });
            m_work = false;
        }
        if (!m_running)
            break;
        for (;;) {
            // Unsigned differences: a BIO holding more than the queue has free also counts as
            // room; the flush then waits inside the queue's push.
            const bool canDecrypt = m_decryptQueue->hasData()
                && m_consumeQueue->freeSpace() - static_cast<uint32_t>(m_wrapper->getSizeReadBio()) > kChunk;
            const bool canEncrypt = m_encryptQueue->hasData()
                && m_sendQueue->freeSpace() - static_cast<uint32_t>(m_wrapper->getSizeWriteBio()) > kChunk;
            if (!canDecrypt && !canEncrypt)
                break;
            if (canDecrypt) {
                const uint32_t n = m_decryptQueue->peek(buffer, sizeof buffer);
                uint32_t consumed = 0;
                const bool ok = m_wrapper->decrypt(buffer, n, &consumed);
                m_decryptQueue->consume(consumed);
                if (!ok) {
                    close();
                    return;
                }
            }
            if (canEncrypt) {
                const uint32_t n = m_encryptQueue->peek(buffer, sizeof buffer);
                uint32_t consumed = 0;
                const bool ok = m_wrapper->encrypt(buffer, n, &consumed);
                m_encryptQueue->consume(consumed);
                if (!ok) {
                    close();
                    return;
                }
            }
            if (!m_running)
                return;
        }
    }
}

bool TLSConnectionBlockingImpl::send(const uint8_t* data, int64_t size)
{
    if (!data || size <= 0)
        return false;
    if (!m_initialised) {
        reportError("TLS session not initialised: " + std::to_string(size) + " bytes not sent");
        return false;
    }
    if (!m_wrapper->isHandshakeDone() && !m_wrapper->waitForHandshake())
        return false;
    if (!pushInChunks(*m_encryptQueue, data, size)) {
        reportError("could not add " + std::to_string(size) + "bytes to " + m_encryptQueue->name());
        return false;
    }
    wakeProcessing();
    return true;
}

uint64_t TLSConnectionBlockingImpl::getReceiveBufferSize()
{
    return m_child ? m_child->getReceiveBufferSize() : 0;
}

bool TLSConnectionBlockingImpl::isConnected()
{
    return m_child && m_child->isConnected();
}

bool TLSConnectionBlockingImpl::isHandshakeDone()
{
    return m_wrapper->isHandshakeDone();
}

void TLSConnectionBlockingImpl::close()
{
    bool expected = true;
    if (!m_running.compare_exchange_strong(expected, false))
        return;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_workChanged.notify_all();
    }
    // The queues close before the transport: a transport's close waits for the delivery it is
    // running, and that delivery may wait for room in a full DecryptQueue (the reader has stopped
    // taking data). Closed queues refuse at once, so the delivery returns and so does this close.
    m_sendQueue->close();
    m_decryptQueue->close();
    m_encryptQueue->close();
    m_consumeQueue->close();
    m_wrapper->abortHandshakeWait();
    if (m_child)
        m_child->close();
}

} // namespace tlsconnection

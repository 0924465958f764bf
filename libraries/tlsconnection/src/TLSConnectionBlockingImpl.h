#pragma once

#include "OpenSslWrapper.h"
#include "tlsconnection/TLSConnection.h"

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace tlsconnection {

class BlockingQueue;
class SslCallbackWrapper;

// TLS over a child Connection on three threads and four byte queues:
//   child thread  -> DecryptQueue -> processing thread -> ConsumeQueue -> consume thread -> caller
//   caller (send) -> EncryptQueue -> processing thread -> SendQueue    -> send thread    -> child
// Only the processing thread touches the TLS session once the threads run. Each queue has its
// own lock; m_mutex guards only the work flag; no lock is held while calling the child or caller.
class TLSConnectionBlockingImpl : public TLSConnection {
public:
    struct Config {
        std::unique_ptr<Connection> connection;
        int32_t verifyDepth = 2;
        bool isServer = false;
        std::function<void(const std::string&)> errorCallback;
        std::function<void(const std::string&)> infoCallback;
    };

    TLSConnectionBlockingImpl(Config config, std::unique_ptr<SslCallbackWrapper> wrapper,
                              OpenSslWrapper::CertificateData&& data);
    ~TLSConnectionBlockingImpl() override;

    bool send(const uint8_t* data, int64_t size) override;
    uint64_t getReceiveBufferSize() override;
    void registerBufferReceivedCallback(std::function<void(const uint8_t*, int64_t)> callback) override;
    bool isConnected() override;
    void close() override;
    bool isHandshakeDone() override;

private:
    void startThreads();
    void processingLoop();
    void sendLoop();
    void consumeLoop();
    void wakeProcessing();
    bool pushInChunks(BlockingQueue& queue, const uint8_t* data, int64_t size);
    void reportError(const std::string& text) const;

    std::function<void(const uint8_t*, int64_t)> m_receiveCallback;
    std::unique_ptr<SslCallbackWrapper> m_wrapper;
    std::atomic<bool> m_running{false};
    std::atomic<bool> m_threadsStarted{false};
    bool m_initialised = false;
    std::thread m_processingThread;
    std::thread m_consumeThread;
    std::thread m_sendThread;
    std::unique_ptr<BlockingQueue> m_sendQueue;
    std::unique_ptr<BlockingQueue> m_decryptQueue;
    std::unique_ptr<BlockingQueue> m_encryptQueue;
    std::unique_ptr<BlockingQueue> m_consumeQueue;
    std::mutex m_mutex;
    bool m_work = false;
    std::condition_variable m_workChanged;
    std::unique_ptr<Connection> m_child;
    int32_t m_verifyDepth;
    bool m_isServer;
    std::function<void(const std::string&)> m_errorCallback;
    std::function<void(const std::string&)> m_infoCallback;
};

} // namespace tlsconnection

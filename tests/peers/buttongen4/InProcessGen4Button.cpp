#include "InProcessGen4Button.h"

#include <tlsconnection/Factory.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

namespace buttongen4peer {

namespace {

// The Button's end of the TLS transport: the SimpleUSB stream.
class StreamTransport : public tlsconnection::Connection {
public:
    StreamTransport(simpleusb_t* instance, std::function<void(const uint8_t*, int64_t)>* receive)
        : m_instance(instance), m_receive(receive)
    {
    }
    bool send(const uint8_t* data, int64_t size) override
    {
        return simpleusb_sendData(m_instance, data, uint32_t(size)) == simpleusbStatusOK;
    }
    uint64_t getReceiveBufferSize() override { return simpleusb_getMaxPayloadSize(m_instance); }
    void registerBufferReceivedCallback(std::function<void(const uint8_t*, int64_t)> callback) override
    {
        *m_receive = std::move(callback);
    }
    bool isConnected() override { return simpleusb_isConnected(m_instance); }
    void close() override {}

private:
    simpleusb_t* m_instance;
    std::function<void(const uint8_t*, int64_t)>* m_receive;
};

void put32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(v >> (8 * i)));
}

uint32_t get32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }

} // namespace

InProcessGen4Button::InProcessGen4Button(const std::string& socketPath, Options options)
    : m_options(std::move(options))
    , m_random(m_options.seed)
{
    ::unlink(socketPath.c_str());
    m_listener = ::socket(AF_UNIX, SOCK_SEQPACKET, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, socketPath.c_str(), sizeof(address.sun_path) - 1);
    ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    ::listen(m_listener, 1);
    m_instance = simpleusb_create(simpleusb_config_t{0, m_options.window, 64, 10, 0, nullptr});
    simpleusb_setDriverDataSendCallback(m_instance, sendUnit, this);
    simpleusb_setDataReceivedCallback(
        m_instance, [](void* user, const uint8_t* p, uint32_t n) { static_cast<InProcessGen4Button*>(user)->onData(p, n); },
        this);
    simpleusb_setConnectedCallback(
        m_instance, [](void* user) { static_cast<InProcessGen4Button*>(user)->startTls(); }, this);
    m_reader = std::thread([this] { run(); });
    if (m_options.echo)
        m_echoThread = std::thread([this] {
            std::unique_lock<std::mutex> lock(m_echoMutex);
            while (!m_stop) {
                if (m_echoPending.empty()) {
                    m_echoChanged.wait_for(lock, std::chrono::milliseconds(50));
                    continue;
                }
                std::vector<uint8_t> bytes;
                bytes.swap(m_echoPending);
                lock.unlock();
                send(bytes.data(), uint32_t(bytes.size()));
                lock.lock();
            }
        });
}

InProcessGen4Button::~InProcessGen4Button()
{
    m_stop = true;
    unplug(); // wakes an echo send waiting on the window: the client's link ends
    if (m_instance)
        simpleusb_handleConnectionLost(m_instance);
    m_echoChanged.notify_all();
    if (m_echoThread.joinable())
        m_echoThread.join();
    m_reader.join();
    if (m_tls)
        m_tls->close();
    m_tls.reset();
    simpleusb_destroy(m_instance);
    const int fd = m_peer.exchange(-1);
    if (fd >= 0)
        ::close(fd);
    ::close(m_listener);
}

// The reader sees the end and returns; the descriptor is closed once it has.
void InProcessGen4Button::unplug()
{
    const int fd = m_peer.load();
    if (fd >= 0)
        ::shutdown(fd, SHUT_RDWR);
}

bool InProcessGen4Button::handshakeDone() const { return m_tls && m_tls->isHandshakeDone(); }

bool InProcessGen4Button::sendUnit(void* user, const uint8_t* packet, uint32_t size)
{
    auto* self = static_cast<InProcessGen4Button*>(user);
    if (self->m_silent)
        return true;
    uint8_t report[65] = {0};
    std::memcpy(report + 1, packet, std::min<uint32_t>(size, 64));
    const int fd = self->m_peer;
    return fd >= 0 && ::send(fd, report, sizeof report, MSG_NOSIGNAL) == ssize_t(sizeof report);
}

bool InProcessGen4Button::send(const uint8_t* data, uint32_t size)
{
    return simpleusb_sendData(m_instance, data, size) == simpleusbStatusOK;
}

void InProcessGen4Button::run()
{
    while (!m_stop && m_peer < 0) {
        pollfd p{m_listener, POLLIN, 0};
        if (::poll(&p, 1, 50) > 0)
            m_peer = ::accept(m_listener, nullptr, nullptr);
    }
    std::uniform_real_distribution<double> draw(0.0, 1.0);
    // One blocking receive per report, as a device's own reader would: it gives up after 50 ms
    // to see m_stop, and an unplug (shutdown) ends it at once.
    if (m_peer >= 0) {
        timeval limit{0, 50000};
        ::setsockopt(m_peer, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    }
    uint8_t report[128];
    while (!m_stop) {
        const int fd = m_peer;
        if (fd < 0)
            return;
        const ssize_t n = ::recv(fd, report, sizeof report, 0);
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
            continue;
        if (n <= 0)
            return;
        if (m_silent || n < 2)
            continue;
        if (m_options.loss > 0 && draw(m_random) < m_options.loss)
            continue;
        if (!simpleusb_preProcessPacket(m_instance, report + 1, uint32_t(n - 1)))
            simpleusb_handleDriverDataReceived(m_instance, report + 1, uint32_t(n - 1));
    }
}

void InProcessGen4Button::onData(const uint8_t* payload, uint32_t size)
{
    m_received += size;
    if (m_options.control) {
        if (m_tlsReceive)
            m_tlsReceive(payload, size);
    } else if (m_options.echo) {
        // Echoing from the receive path would wait on our own send window: a copy goes out from
        // a thread of its own.
        {
            std::lock_guard<std::mutex> lock(m_echoMutex);
            m_echoPending.insert(m_echoPending.end(), payload, payload + size);
        }
        m_echoChanged.notify_one();
    }
}

void InProcessGen4Button::startTls()
{
    if (!m_options.control || m_tls)
        return;
    tlsconnection::factory::Config config;
    config.connection = std::make_unique<StreamTransport>(m_instance, &m_tlsReceive);
    m_tls = tlsconnection::factory::createTLSClient(
        std::move(config),
        tlsconnection::factory::CertificateTexts{m_options.caPem, m_options.keyPem, m_options.certificatePem},
        std::string());
    m_tls->registerBufferReceivedCallback([this](const uint8_t* data, int64_t size) { onPlain(data, size); });
}

// Gen4 messages: 20-byte little-endian headers (version, class, flags, counter, size).
void InProcessGen4Button::onPlain(const uint8_t* data, int64_t size)
{
    m_plain.insert(m_plain.end(), data, data + size);
    while (m_plain.size() >= 20) {
        const uint32_t cls = get32(&m_plain[4]);
        const uint32_t counter = get32(&m_plain[12]);
        const uint32_t length = get32(&m_plain[16]);
        if (m_plain.size() < 20 + size_t(length))
            break;
        const uint32_t kind = length >= 4 ? get32(&m_plain[20]) : 0;
        m_plain.erase(m_plain.begin(), m_plain.begin() + 20 + length);
        std::vector<uint8_t> body;
        put32(body, kind);
        uint32_t replyClass = cls + 1;
        if (cls == 0 && kind == 6) {
            put32(body, 0);
            put32(body, 3);
        } else if (cls == 0 && kind == 10) {
            put32(body, 0);
            put32(body, 1200);
            body.insert(body.end(), 1200, 0xC2);
            body.insert(body.end(), 1536 - 1200, 0);
        } else if (cls == 0 && kind == 4) {
            put32(body, 0);
            body.insert(body.end(), 900, 0xC1);
            body.insert(body.end(), 80, 0);
            put32(body, 900);
        } else if (cls == 0 && kind == 8) {
            put32(body, 0);
            body.push_back(1);
        } else if (cls == 2) {
            put32(body, kind == 0 ? 0 : 4);
        } else {
            put32(body, 4);
            if (cls != 0)
                continue;
        }
        std::vector<uint8_t> message;
        put32(message, 0x00010006);
        put32(message, replyClass);
        put32(message, 0);
        put32(message, counter);
        put32(message, uint32_t(body.size()));
        message.insert(message.end(), body.begin(), body.end());
        ++m_answered;
        m_tls->send(message.data(), int64_t(message.size()));
    }
}

} // namespace buttongen4peer

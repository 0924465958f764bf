/*
 * Wraps an IPv4 UDP socket whose descriptor, peer, configuration and error text live in one
 * heap-allocated State. Role 1 talks to a single peer and needs connect before receive and send;
 * role 2 binds, remembers the sender of the latest datagram and answers to it; role 0 holds no
 * descriptor. Moving hands the State over and closing replaces it with an empty one, so a closed
 * or moved-from object can still be asked and opened again.
 */
#include <bunita/src/connection/udp_socket.h>

#include <bunita/src/generic/log.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace bunita::connection {

struct UdpSocket::State {
    int handle = -1;
    uint32_t mode = 0;
    sockaddr_in remote{};
    char lastError[128] = {};
    char remoteText[22] = {};
    TypeOfService trafficType = TypeOfService::BestEffort;
    UdpSocketConfig config;
};

namespace {

// Cut to 127 characters so that the text fits the 128-byte error buffers with its terminator.
std::string errnoText(int error)
{
    char buffer[128] = {};
    // The GNU form returns the text, which may or may not live in the buffer.
    const char* text = strerror_r(error, buffer, sizeof(buffer));
    return text ? std::string(text).substr(0, 127) : std::string();
}

} // namespace

int typeOfServiceByte(TypeOfService type)
{
    static const int dscp[] = {0, 8, 40, 40, 56, 56};
    const auto index = uint32_t(type);
    if (index > 5)
        throw std::runtime_error("Unknown TypeOfService.");
    // The DSCP value fills the upper six bits of the TOS byte, so it is shifted past the two
    // lowest: 40 becomes 160 and 56 becomes 224.
    return dscp[index] << 2;
}

UdpSocket::UdpSocket() : m_state(std::make_unique<State>()) {}

// Once the delegated constructor is done the object counts as built, so the destructor runs even
// if open throws.
UdpSocket::UdpSocket(const UdpSocketConfig& config) : UdpSocket()
{
    open(config);
}

UdpSocket::~UdpSocket()
{
    if (m_state)
        close();
}

UdpSocket::UdpSocket(UdpSocket&& other) noexcept : m_state(std::move(other.m_state))
{
    other.m_state = std::make_unique<State>();
}

UdpSocket& UdpSocket::operator=(UdpSocket&& other) noexcept
{
    if (this != &other) {
        // Closes the descriptor held so far; overwriting the State alone would leak it, as State
        // has no destructor for it.
        close();
        m_state = std::move(other.m_state);
        other.m_state = std::make_unique<State>();
    }
    return *this;
}

// Opens and binds according to the role; on an exception the handle stays -1 and the mode 0. The
// argument must not refer to this object's own config(), because close destroys that State before
// the argument is read.
void UdpSocket::open(const UdpSocketConfig& config)
{
    close();
    State& s = *m_state;
    s.config = config;
    if (config.role == 0) {
        s.mode = 0;
        return;
    }
    const int handle = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (handle < 0)
        throw std::invalid_argument("Couldn't open socket :" + errnoText(errno));
    // Released again when any later step fails.
    struct Guard {
        int handle;
        bool keep = false;
        ~Guard()
        {
            if (!keep)
                ::close(handle);
        }
    } guard{handle};

    const int on = 1;
    if (config.reuseAddress && ::setsockopt(handle, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on)) != 0)
        throw std::invalid_argument("Couldn't set socket option!");
    if (config.receiveBufferSize) {
        const int size = *config.receiveBufferSize;
        if (::setsockopt(handle, SOL_SOCKET, SO_RCVBUF, &size, sizeof(size)) != 0)
            throw std::invalid_argument("Couldn't set rcv buffersize socket option!");
    }
    if (config.sendBufferSize) {
        const int size = *config.sendBufferSize;
        if (::setsockopt(handle, SOL_SOCKET, SO_SNDBUF, &size, sizeof(size)) != 0)
            throw std::invalid_argument("Couldn't set rcv buffersize socket option!");
    }
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_port = htons(config.localPort);
    local.sin_addr.s_addr = htonl(INADDR_ANY);
    // An empty address binds to all interfaces. Only numeric IPv4 text is accepted, since
    // inet_pton does not resolve names.
    if (!config.localAddress.empty() && ::inet_pton(AF_INET, config.localAddress.c_str(), &local.sin_addr) != 1)
        throw std::invalid_argument("Couldn't open socket :invalid local address");

    TypeOfService traffic = TypeOfService::BestEffort;
    if (config.role == 2) {
        if (::bind(handle, reinterpret_cast<sockaddr*>(&local), sizeof(local)) != 0)
            throw std::invalid_argument("Couldn't open socket :" + errnoText(errno));
    } else {
        s.remote = sockaddr_in{};
        s.remote.sin_family = AF_INET;
        s.remote.sin_port = htons(config.remotePort);
        if (::inet_pton(AF_INET, config.remoteAddress.c_str(), &s.remote.sin_addr) != 1)
            throw std::invalid_argument("Couldn't bind socket!");
        traffic = config.typeOfService;
        // With localPort 0 the kernel picks a free port, which localPort() then reports.
        if (::bind(handle, reinterpret_cast<sockaddr*>(&local), sizeof(local)) != 0)
            throw std::invalid_argument("Couldn't bind socket!");
    }
    // The traffic class: failures to apply it are only logged, the socket works without.
    const int tos = typeOfServiceByte(traffic);
    s.trafficType = traffic;
    if (::setsockopt(handle, IPPROTO_IP, IP_TOS, &tos, sizeof(tos)) != 0)
        logFormatted("UdpSocket: Error when adding socket to flow: %s", errnoText(errno).c_str());

    if (config.nonBlocking) {
        const int flags = ::fcntl(handle, F_GETFL, 0);
        if (flags < 0 || ::fcntl(handle, F_SETFL, flags | O_NONBLOCK) != 0)
            throw std::invalid_argument("Couldn't open socket!");
    }
    auto setTimeout = [&](int option, int32_t ms, const char* text) {
        timeval tv{};
        // Splits milliseconds into seconds and microseconds: 1500 becomes 1 s and 500000 µs. A
        // value of 0 means waiting without limit.
        tv.tv_sec = ms / 1000;
        tv.tv_usec = (ms % 1000) * 1000;
        if (::setsockopt(handle, SOL_SOCKET, option, &tv, sizeof(tv)) != 0)
            throw std::invalid_argument(text + errnoText(errno));
    };
    if (config.receiveTimeoutMs)
        setTimeout(SO_RCVTIMEO, *config.receiveTimeoutMs, "Couldn't set socket receiveTimeoutMs: ");
    if (config.sendTimeoutMs)
        setTimeout(SO_SNDTIMEO, *config.sendTimeoutMs, "Couldn't set socket sendTimeoutMs: ");
    // From here the State owns the descriptor and close releases it.
    guard.keep = true;
    s.handle = handle;
    s.mode = config.role;
}

void UdpSocket::close()
{
    if (!m_state)
        return;
    if (m_state->mode != 0 && m_state->handle >= 0)
        ::close(m_state->handle);
    m_state = std::make_unique<State>();
}

// Sends nothing: it fixes the peer in the kernel, which then delivers datagrams from that address
// alone.
void UdpSocket::connect()
{
    State& s = *m_state;
    if (s.handle < 0 || ::connect(s.handle, reinterpret_cast<const sockaddr*>(&s.remote), sizeof(s.remote)) != 0)
        throw std::runtime_error("couldn't connect socket!");
}

// Must follow the failed call directly, before anything else can change errno.
void UdpSocket::setError()
{
    std::strncpy(m_state->lastError, errnoText(errno).c_str(), sizeof(m_state->lastError) - 1);
}

// Returns 0 for an empty datagram as well as for a failure, so callers that care must pass error.
// On a non-blocking socket, having no data counts as a failure too. A datagram longer than
// capacity is cut and its rest is lost.
size_t UdpSocket::receive(void* buffer, size_t capacity, bool* error)
{
    State& s = *m_state;
    if (error) {
        *error = false;
        s.lastError[0] = '\0';
    }
    ssize_t r = -1;
    if (s.mode == 1) {
        r = ::recv(s.handle, buffer, capacity, 0);
    } else {
        sockaddr_in from{};
        socklen_t length = sizeof(from);
        r = ::recvfrom(s.handle, buffer, capacity, 0, reinterpret_cast<sockaddr*>(&from), &length);
        // Keeps the sender as the destination for the next send.
        if (r >= 0)
            s.remote = from;
    }
    if (r < 0) {
        if (error) {
            *error = true;
            setError();
        }
        return 0;
    }
    return size_t(r);
}

size_t UdpSocket::send(const void* data, size_t length, bool* error)
{
    State& s = *m_state;
    if (error) {
        *error = false;
        s.lastError[0] = '\0';
    }
    ssize_t r = -1;
    if (s.mode == 1)
        r = ::send(s.handle, data, length, MSG_NOSIGNAL);
    else
        r = ::sendto(s.handle, data, length, MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&s.remote), sizeof(s.remote));
    // A short write counts as an error but still returns the bytes taken, whereas a failed call
    // returns 0.
    if (r < 0 || size_t(r) != length) {
        if (error) {
            *error = true;
            if (r < 0)
                setError();
            else
                std::strncpy(s.lastError, "short write", sizeof(s.lastError) - 1);
        }
        return r < 0 ? 0 : size_t(r);
    }
    return size_t(r);
}

namespace {
bool pollFor(int handle, short events)
{
    if (handle < 0)
        return false;
    // The zero time-out makes this a pure check that does not wait. An error condition without the
    // requested event yields false.
    pollfd p{handle, events, 0};
    return ::poll(&p, 1, 0) > 0 && (p.revents & events);
}
} // namespace

bool UdpSocket::isReadable() const
{
    return pollFor(m_state->handle, POLLIN);
}

bool UdpSocket::isWritable() const
{
    return pollFor(m_state->handle, POLLOUT);
}

const char* UdpSocket::lastErrorText() const
{
    return m_state->lastError;
}

// The descriptor, or -1 when closed. It remains owned by the socket, so callers must not close it.
int UdpSocket::nativeHandle() const
{
    return m_state->handle;
}

// The reference points into the State, which open and close replace; copy what has to outlast
// them.
const UdpSocketConfig& UdpSocket::config() const
{
    return m_state->config;
}

const sockaddr_in& UdpSocket::remoteAddress() const
{
    return m_state->remote;
}

const char* UdpSocket::remoteAddressText()
{
    ::inet_ntop(AF_INET, &m_state->remote.sin_addr, m_state->remoteText, sizeof(m_state->remoteText));
    // Points to a buffer inside the State, so the next call overwrites it and close invalidates
    // it.
    return m_state->remoteText;
}

uint16_t UdpSocket::remotePort() const
{
    return m_state->remote.sin_port;
}

uint16_t UdpSocket::localPort() const
{
    if (m_state->handle < 0)
        return 0;
    sockaddr_in local{};
    socklen_t length = sizeof(local);
    // Asks the kernel instead of the configuration, which gives the real port even when 0 was
    // configured. A result of 0 means closed or failed.
    if (::getsockname(m_state->handle, reinterpret_cast<sockaddr*>(&local), &length) != 0)
        return 0;
    return ntohs(local.sin_port);
}

uint32_t UdpSocket::mode() const
{
    return m_state->mode;
}

} // namespace bunita::connection

#include "network/PosixSocket.h"

#include "network/AddressInfoImpl.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

namespace network {

namespace {

// Error of the calling thread's last socket call, like the per-thread code of other socket APIs.
struct LastError {
    int code = 0;
    bool resolution = false; // code is a getaddrinfo result, not an errno value
};
thread_local LastError t_lastError;

void recordErrno(int code) { t_lastError = LastError{code, false}; }
void recordSuccess() { t_lastError = LastError{}; }
void recordResolution(int code)
{
    // EAI_SYSTEM carries its cause in errno.
    if (code == EAI_SYSTEM)
        t_lastError = LastError{errno, false};
    else
        t_lastError = LastError{code, true};
}

bool nativeAddress(const AddressInfo& info, sockaddr_storage& storage, socklen_t& length)
{
    if (const auto* impl = dynamic_cast<const AddressInfoImpl*>(&info)) {
        if (impl->nativeLength() == 0)
            return false;
        std::memcpy(&storage, impl->nativeAddress(), impl->nativeLength());
        length = impl->nativeLength();
        return true;
    }
    // A foreign AddressInfo: resolve its text again.
    addrinfo hints{};
    hints.ai_flags = AI_PASSIVE | AI_NUMERICHOST;
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = info.socketType();
    addrinfo* result = nullptr;
    const std::string service = std::to_string(info.port());
    const std::string host = info.address();
    const int rc = getaddrinfo(host.empty() ? nullptr : host.c_str(), service.c_str(), &hints, &result);
    if (rc != 0) {
        recordResolution(rc);
        return false;
    }
    std::memcpy(&storage, result->ai_addr, result->ai_addrlen);
    length = result->ai_addrlen;
    freeaddrinfo(result);
    return true;
}

void peerOf(int descriptor, std::string* address, uint16_t* port)
{
    sockaddr_storage storage{};
    socklen_t length = sizeof(storage);
    if (descriptor < 0 || getpeername(descriptor, reinterpret_cast<sockaddr*>(&storage), &length) != 0)
        return;
    AddressInfoImpl info(reinterpret_cast<sockaddr*>(&storage), length, 0, 0);
    if (address)
        *address = info.address();
    if (port)
        *port = info.port();
}

} // namespace

error::Error errorFromErrno(int code)
{
    using namespace error;
    switch (code) {
    case 0: return NoError;
    case EINTR: return Interrupted;
    case EBADF:
    case ENOTCONN: return NotConnected;
    case EACCES:
    case EINVAL:
    case EMFILE:
    case ENOTSOCK:
    case EPROTONOSUPPORT:
    case EAFNOSUPPORT:
    case ENOBUFS: return InvalidSocket;
    case EFAULT: return BufferError;
    case EAGAIN: return AbortedByHost;
    case EINPROGRESS: return InProgress;
    case EADDRINUSE: return AddressInUse;
    case EADDRNOTAVAIL: return InvalidAddress;
    case ECONNABORTED:
    case EPIPE: return ConnectionAborted;
    case ECONNRESET: return ConnectionReset;
    case ETIMEDOUT: return Timeout;
    case ECONNREFUSED: return ConnectionRefused;
    default: return UncaughtError;
    }
}

// Marks one call in flight on the descriptor; see the class comment.
class PosixSocket::Use {
public:
    explicit Use(PosixSocket& owner, unsigned* generation = nullptr)
        : m_owner(owner), m_descriptor(owner.acquire(generation))
    {
    }
    ~Use()
    {
        if (m_descriptor >= 0)
            m_owner.release();
    }
    int descriptor() const { return m_descriptor; }

private:
    PosixSocket& m_owner;
    int m_descriptor;
};

PosixSocket::PosixSocket() { recordSuccess(); }

PosixSocket::PosixSocket(int adoptedDescriptor) : m_descriptor(adoptedDescriptor) {}

PosixSocket::~PosixSocket()
{
    // The owner closes first; anything still open here would otherwise leak.
    close();
}

int PosixSocket::acquire(unsigned* generation)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const int descriptor = m_descriptor.load();
    if (descriptor < 0) {
        recordErrno(EBADF);
        return -1;
    }
    if (generation)
        *generation = m_generation.load();
    ++m_users;
    return descriptor;
}

void PosixSocket::release()
{
    std::vector<int> retired;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (--m_users == 0)
            retired.swap(m_retired);
    }
    const int saved = errno;
    for (int descriptor : retired)
        ::close(descriptor);
    errno = saved;
}

bool PosixSocket::create(AddressFamily family, int32_t socketType, int32_t protocol)
{
    const int descriptor = ::socket(toNativeFamily(family), socketType | SOCK_CLOEXEC, protocol);
    if (descriptor < 0) {
        recordErrno(errno);
        return false;
    }
    const int previous = m_descriptor.exchange(descriptor);
    if (previous >= 0)
        ::close(previous); // create on a valid socket: not done by the wrapper, kept safe anyway
    recordSuccess();
    return true;
}

int32_t PosixSocket::close()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const int descriptor = m_descriptor.exchange(-1);
    if (descriptor < 0)
        return 0;
    ++m_generation;
    // shutdown wakes every call blocked on the socket; the number stays ours until closed below.
    ::shutdown(descriptor, SHUT_RDWR);
    if (m_users == 0)
        return ::close(descriptor);
    m_retired.push_back(descriptor);
    return 0;
}

bool PosixSocket::connect(const AddressInfo& target)
{
    sockaddr_storage storage{};
    socklen_t length = 0;
    if (!nativeAddress(target, storage, length))
        return false;
    Use use(*this);
    const int fd = use.descriptor();
    if (fd < 0)
        return false;
    // Non-blocking connect and poll, so the wait is bounded and close() from another thread ends it.
    const int flags = fcntl(fd, F_GETFL, 0);
    fcntl(fd, F_SETFL, flags | O_NONBLOCK);
    int rc = ::connect(fd, reinterpret_cast<sockaddr*>(&storage), length);
    int code = rc == 0 ? 0 : errno;
    if (rc != 0 && code == EINPROGRESS) {
        pollfd entry{fd, POLLOUT, 0};
        int ready;
        do {
            ready = ::poll(&entry, 1, kConnectTimeoutMs);
        } while (ready < 0 && errno == EINTR);
        if (ready == 0) {
            code = ETIMEDOUT;
        } else if (ready < 0) {
            code = errno;
        } else {
            int soError = 0;
            socklen_t soLength = sizeof(soError);
            code = getsockopt(fd, SOL_SOCKET, SO_ERROR, &soError, &soLength) == 0 ? soError : errno;
            if (code == 0 && !isValid())
                code = EINTR;
        }
    }
    fcntl(fd, F_SETFL, flags);
    if (code != 0) {
        recordErrno(code);
        return false;
    }
    recordSuccess();
    return true;
}

bool PosixSocket::setOption(int32_t nativeLevel, int32_t nativeName, const void* value, int32_t length)
{
    Use use(*this);
    if (use.descriptor() < 0)
        return false;
    if (setsockopt(use.descriptor(), nativeLevel, nativeName, value, static_cast<socklen_t>(length)) != 0) {
        recordErrno(errno);
        return false;
    }
    return true;
}

bool PosixSocket::setKeepAlive(const KeepAlive& keepAlive)
{
    if (keepAlive.probeCount < 0 || keepAlive.intervalSeconds < 0 || keepAlive.idleTimeSeconds < 0)
        return false;
    Use use(*this);
    const int fd = use.descriptor();
    if (fd < 0)
        return false;
    const int on = keepAlive.enabled ? 1 : 0;
    if (setsockopt(fd, SOL_SOCKET, SO_KEEPALIVE, &on, sizeof(on)) != 0) {
        recordErrno(errno);
        return false;
    }
    if (!keepAlive.enabled)
        return true;
    const int idle = keepAlive.idleTimeSeconds;
    const int interval = keepAlive.intervalSeconds;
    const int count = keepAlive.probeCount;
    if (setsockopt(fd, IPPROTO_TCP, TCP_KEEPIDLE, &idle, sizeof(idle)) != 0
        || setsockopt(fd, IPPROTO_TCP, TCP_KEEPINTVL, &interval, sizeof(interval)) != 0
        || setsockopt(fd, IPPROTO_TCP, TCP_KEEPCNT, &count, sizeof(count)) != 0) {
        recordErrno(errno);
        return false;
    }
    return true;
}

bool PosixSocket::getOption(int32_t nativeLevel, int32_t nativeName, void* value, int32_t* length)
{
    Use use(*this);
    if (use.descriptor() < 0 || !length)
        return false;
    socklen_t nativeLength = static_cast<socklen_t>(*length);
    if (getsockopt(use.descriptor(), nativeLevel, nativeName, value, &nativeLength) != 0) {
        recordErrno(errno);
        return false;
    }
    *length = static_cast<int32_t>(nativeLength);
    return true;
}

AcceptResult PosixSocket::accept(const AddressInfo& listening)
{
    AcceptResult result;
    unsigned generation = 0;
    Use use(*this, &generation);
    if (use.descriptor() < 0) {
        recordErrno(EINTR); // closed before the call: same as closed during it
        return result;
    }
    sockaddr_storage peer{};
    socklen_t length;
    int accepted;
    do {
        length = sizeof(peer);
        accepted = ::accept4(use.descriptor(), reinterpret_cast<sockaddr*>(&peer), &length, SOCK_CLOEXEC);
    } while (accepted < 0 && errno == EINTR && m_generation.load() == generation);
    if (accepted < 0) {
        // An accept woken by close() from another thread counts as interrupted.
        recordErrno(m_generation.load() != generation ? EINTR : errno);
        return result;
    }
    recordSuccess();
    result.socket.reset(new PosixSocket(accepted));
    result.peer.reset(new AddressInfoImpl(reinterpret_cast<sockaddr*>(&peer), length, listening.socketType(),
                                          listening.protocol()));
    return result;
}

bool PosixSocket::bind(const AddressInfo& local)
{
    sockaddr_storage storage{};
    socklen_t length = 0;
    if (!nativeAddress(local, storage, length))
        return false;
    Use use(*this);
    if (use.descriptor() < 0)
        return false;
    if (::bind(use.descriptor(), reinterpret_cast<sockaddr*>(&storage), length) != 0) {
        recordErrno(errno);
        return false;
    }
    return true;
}

bool PosixSocket::listen(int32_t backlog)
{
    Use use(*this);
    if (use.descriptor() < 0)
        return false;
    if (::listen(use.descriptor(), backlog) != 0) {
        recordErrno(errno);
        return false;
    }
    return true;
}

bool PosixSocket::poll(PollDirection direction, int32_t timeoutMilliseconds)
{
    Use use(*this);
    if (use.descriptor() < 0)
        return false;
    short events = POLLRDNORM;
    if (direction == Write)
        events = POLLOUT;
    else if (direction == ReadWrite)
        events = POLLRDNORM | POLLOUT;
    pollfd entry{use.descriptor(), events, 0};
    const int rc = ::poll(&entry, 1, timeoutMilliseconds);
    if (rc < 0)
        recordErrno(errno);
    return rc > 0;
}

int64_t PosixSocket::send(const unsigned char* data, int64_t length)
{
    if (length <= 0 || !data || length > INT_MAX)
        return -2;
    Use use(*this);
    if (use.descriptor() < 0)
        return -1;
    ssize_t sent;
    do {
        sent = ::send(use.descriptor(), data, static_cast<size_t>(length), MSG_NOSIGNAL);
    } while (sent < 0 && errno == EINTR && isValid());
    if (sent < 0) {
        recordErrno(errno);
        return -1;
    }
    return sent;
}

int64_t PosixSocket::sendTo(const unsigned char* data, int64_t length, const AddressInfo& target)
{
    if (length <= 0 || !data || length > INT_MAX)
        return -2;
    sockaddr_storage storage{};
    socklen_t addressLength = 0;
    if (!nativeAddress(target, storage, addressLength))
        return -1;
    Use use(*this);
    if (use.descriptor() < 0)
        return -1;
    const ssize_t sent = ::sendto(use.descriptor(), data, static_cast<size_t>(length), MSG_NOSIGNAL,
                                  reinterpret_cast<sockaddr*>(&storage), addressLength);
    if (sent < 0) {
        recordErrno(errno);
        return -1;
    }
    return sent;
}

int64_t PosixSocket::receive(unsigned char* buffer, int64_t capacity)
{
    Use use(*this);
    if (use.descriptor() < 0)
        return -1;
    const size_t size = static_cast<size_t>(capacity < 0 ? 0 : (capacity > INT_MAX ? INT_MAX : capacity));
    ssize_t received;
    do {
        received = ::recv(use.descriptor(), buffer, size, 0);
    } while (received < 0 && errno == EINTR && isValid());
    if (received < 0)
        recordErrno(errno);
    return received;
}

int64_t PosixSocket::receiveFrom(unsigned char* buffer, int64_t capacity, std::string& fromAddress,
                                 uint16_t& fromPort)
{
    Use use(*this);
    if (use.descriptor() < 0)
        return -1;
    const size_t size = static_cast<size_t>(capacity < 0 ? 0 : (capacity > INT_MAX ? INT_MAX : capacity));
    sockaddr_storage source{};
    socklen_t length = sizeof(source);
    const ssize_t received
        = ::recvfrom(use.descriptor(), buffer, size, 0, reinterpret_cast<sockaddr*>(&source), &length);
    if (received < 0) {
        recordErrno(errno);
        return received;
    }
    AddressInfoImpl info(reinterpret_cast<sockaddr*>(&source), length, 0, 0);
    if (!info.address().empty())
        fromAddress = info.address();
    fromPort = info.port();
    return received;
}

uint16_t PosixSocket::getRemotePort()
{
    Use use(*this);
    uint16_t port = 0;
    peerOf(use.descriptor(), nullptr, &port);
    return port;
}

std::string PosixSocket::getRemoteAddress()
{
    Use use(*this);
    std::string address;
    peerOf(use.descriptor(), &address, nullptr);
    return address;
}

uint16_t PosixSocket::getLocalPort()
{
    Use use(*this);
    if (use.descriptor() < 0)
        return 0;
    sockaddr_storage storage{};
    socklen_t length = sizeof(storage);
    if (getsockname(use.descriptor(), reinterpret_cast<sockaddr*>(&storage), &length) != 0)
        return 0;
    return AddressInfoImpl(reinterpret_cast<sockaddr*>(&storage), length, 0, 0).port();
}

error::Error PosixSocket::getLastError()
{
    if (t_lastError.resolution)
        return error::UncaughtError;
    return errorFromErrno(t_lastError.code);
}

std::string PosixSocket::getLastErrorText()
{
    const LastError last = t_lastError;
    if (last.code == 0)
        return "unknown error occured";
    if (last.resolution) {
        const char* text = gai_strerror(last.code);
        return text ? text : "unknown error occured";
    }
    char buffer[256] = {};
    // GNU strerror_r returns the text, which may or may not be in the buffer.
    const char* text = strerror_r(last.code, buffer, sizeof(buffer));
    return text && *text ? text : "unknown error occured";
}

bool PosixSocket::isValid() { return m_descriptor.load() >= 0; }

std::vector<std::unique_ptr<AddressInfo>> PosixSocket::resolve(const std::string& host, uint16_t port,
                                                               SocketKind kind)
{
    std::vector<std::unique_ptr<AddressInfo>> entries;
    addrinfo hints{};
    hints.ai_flags = AI_PASSIVE | AI_NUMERICHOST;
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = toNativeSocketKind(kind);
    addrinfo* result = nullptr;
    const std::string service = std::to_string(port);
    const int rc = getaddrinfo(host.empty() ? nullptr : host.c_str(), service.c_str(), &hints, &result);
    if (rc != 0) {
        recordResolution(rc);
        return entries;
    }
    for (addrinfo* entry = result; entry; entry = entry->ai_next)
        entries.emplace_back(new AddressInfoImpl(*entry));
    freeaddrinfo(result);
    return entries;
}

std::unique_ptr<PlatformSocket> createPlatformSocket() { return std::unique_ptr<PlatformSocket>(new PosixSocket()); }

} // namespace network

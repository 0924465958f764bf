#pragma once

// The benchmarks' TLS channel: a TLS stream over a connected non-blocking loopback socket, driven by
// an EventLoopPlatform, so that two engines can talk over real TLS on their own threads.
#include <unifiedprotocol/Channel.h>
#include <unifiedprotocol_testsupport/EventLoopPlatform.h>

#include <openssl/err.h>
#include <openssl/ssl.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace benchsupport {

using unifiedprotocol::Channel;
using unifiedprotocol_testsupport::EventLoopPlatform;

// A TLS stream over a connected non-blocking loopback socket, driven by the loop. Outbound bytes are
// buffered and flushed as the socket allows; inbound bytes are decrypted into a buffer.
class TlsChannel : public Channel {
public:
    TlsChannel(EventLoopPlatform* loop, SSL_CTX* ctx, int fd, bool server) : _loop(loop), _fd(fd)
    {
        _ssl = SSL_new(ctx);
        SSL_set_fd(_ssl, fd);
        SSL_set_mode(_ssl, SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
        if (server)
            SSL_set_accept_state(_ssl);
        else
            SSL_set_connect_state(_ssl);
    }
    ~TlsChannel() override
    {
        _loop->unwatch(_fd);
        SSL_free(_ssl);
        ::close(_fd);
    }
    bool connect() override
    {
        _loop->watch(_fd, POLLIN | POLLOUT, [this](short) { pump(); });
        pump();
        return true;
    }
    void disconnect() override
    {
        _open = false;
        if (_eventListener)
            _eventListener->disconnectedEvent("closed");
    }
    bool isConnected() override { return _open; }
    int write(const char* data, int size) override
    {
        int sent = 0;
        while (_open && _out.empty() && sent < size) { // straight from the caller while nothing waits
            const int n = SSL_write(_ssl, data + sent, size - sent);
            if (n <= 0)
                break;
            sent += n;
        }
        _out.append(data + sent, static_cast<size_t>(size - sent));
        flush();
        if (!_out.empty()) // the rest leaves as the socket drains
            _loop->watch(_fd, POLLIN | POLLOUT, [this](short) { pump(); });
        return size;
    }
    int bytesAvailable() override { return static_cast<int>(_in.size() - _inAt); }
    int read(char* data, int size) override
    {
        const int n = std::min(size, bytesAvailable());
        std::memcpy(data, _in.data() + _inAt, static_cast<size_t>(n));
        _inAt += static_cast<size_t>(n);
        if (_inAt == _in.size()) {
            _in.clear();
            _inAt = 0;
        }
        return n;
    }

private:
    void pump()
    {
        if (!_open) {
            const int r = SSL_do_handshake(_ssl);
            if (r != 1) {
                const int e = SSL_get_error(_ssl, r);
                if (e != SSL_ERROR_WANT_READ && e != SSL_ERROR_WANT_WRITE) {
                    std::fprintf(stderr, "handshake failed: %s\n", ERR_error_string(ERR_get_error(), nullptr));
                    _loop->unwatch(_fd);
                }
                return;
            }
            _open = true;
            if (_eventListener)
                _eventListener->connectedEvent();
        }
        flush();
        char buffer[65536];
        bool got = false;
        for (;;) {
            const int n = SSL_read(_ssl, buffer, sizeof buffer);
            if (n <= 0)
                break;
            _in.append(buffer, static_cast<size_t>(n));
            got = true;
        }
        if (got && _eventListener)
            _eventListener->dataAvailableEvent();
        _loop->watch(_fd, _out.empty() ? POLLIN : POLLIN | POLLOUT, [this](short) { pump(); });
    }
    void flush()
    {
        while (_open && _outAt < _out.size()) {
            const int n = SSL_write(_ssl, _out.data() + _outAt, static_cast<int>(std::min<size_t>(_out.size() - _outAt, 1 << 20)));
            if (n <= 0)
                break;
            _outAt += static_cast<size_t>(n);
        }
        if (_outAt == _out.size()) {
            _out.clear();
            _outAt = 0;
        }
    }

    EventLoopPlatform* _loop;
    int _fd;
    SSL* _ssl = nullptr;
    bool _open = false;
    std::string _out;
    size_t _outAt = 0;
    std::string _in;
    size_t _inAt = 0;
};

// The contexts of both ends of a TLS 1.2 link with `cipher` and the sect283k1 group: the server's
// with the certificate and key in `pki` (server.pem, server.key), the client's verifying it against
// the authority there (ca.pem). ok is false, with a line on standard error, when they did not load.
struct TlsContexts {
    SSL_CTX* server = SSL_CTX_new(TLS_server_method());
    SSL_CTX* client = SSL_CTX_new(TLS_client_method());
    bool ok = false;

    TlsContexts(const std::string& pki, const char* cipher)
    {
        for (SSL_CTX* ctx : {server, client}) {
            SSL_CTX_set_max_proto_version(ctx, TLS1_2_VERSION);
            SSL_CTX_set_cipher_list(ctx, cipher);
            SSL_CTX_set1_groups_list(ctx, "sect283k1");
        }
        ok = SSL_CTX_use_certificate_chain_file(server, (pki + "server.pem").c_str()) == 1 &&
             SSL_CTX_use_PrivateKey_file(server, (pki + "server.key").c_str(), SSL_FILETYPE_PEM) == 1 &&
             SSL_CTX_load_verify_locations(client, (pki + "ca.pem").c_str(), nullptr) == 1;
        if (!ok)
            std::fprintf(stderr, "test certificates not loaded\n");
        SSL_CTX_set_verify(client, SSL_VERIFY_PEER, nullptr);
    }
    ~TlsContexts()
    {
        SSL_CTX_free(server);
        SSL_CTX_free(client);
    }
    TlsContexts(const TlsContexts&) = delete;
    TlsContexts& operator=(const TlsContexts&) = delete;
};

// Both ends of a TCP connection on loopback, non-blocking, for a TlsChannel each (which closes it).
// TCP_NODELAY on both: a small last record must not wait for the peer's delayed ACK.
struct LoopbackSockets {
    int client = -1;
    int server = -1;
};

inline LoopbackSockets connectedLoopbackSockets()
{
    LoopbackSockets sockets;
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener, 1);
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    sockets.client = ::socket(AF_INET, SOCK_STREAM, 0);
    ::connect(sockets.client, reinterpret_cast<sockaddr*>(&address), sizeof address);
    sockets.server = ::accept(listener, nullptr, nullptr);
    ::close(listener);
    for (int fd : {sockets.client, sockets.server}) {
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
        const int one = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    }
    return sockets;
}

} // namespace benchsupport

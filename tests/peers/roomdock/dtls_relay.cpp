// The room dock's audio link for tests: a DTLS 1.2 server on UDP (OpenSSL's own, not the client's
// library) that relays every datagram between the laptop and a python3 peer on loopback UDP.
//
//   dtls_relay --port P [--address A] --port-file F --forward Q [--pki DIR]
//
// Listens for DTLS on A:P (default 127.0.0.1, P 0 picks a port), requires a client certificate
// issued by DIR/ca.pem (depth 2) and presents DIR/roomdock.pem. Application data from the laptop
// goes to 127.0.0.1:Q from a plain UDP socket; datagrams that arrive on that socket go to the
// laptop. The file F receives "<dtls port> <plain port>" once both sockets are bound. A ClientHello
// from a new address ends the current session and starts a new handshake (the laptop redials from
// a new socket). Prints "HANDSHAKE ok <peer port>" or "HANDSHAKE failed <reason>" per handshake on
// standard output; runs until killed or until standard input closes.
#include <openssl/err.h>
#include <openssl/ssl.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

namespace {

std::string argument(int argc, char** argv, const std::string& name, const std::string& fallback)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (name == argv[i])
            return argv[i + 1];
    return fallback;
}

int boundSocket(const std::string& address, uint16_t port)
{
    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    inet_pton(AF_INET, address.c_str(), &a.sin_addr);
    const int one = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    if (bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        std::perror("bind");
        std::exit(1);
    }
    return fd;
}

uint16_t localPort(int fd)
{
    sockaddr_in a{};
    socklen_t n = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n);
    return ntohs(a.sin_port);
}

bool sameAddress(const sockaddr_in& a, const sockaddr_in& b)
{
    return a.sin_port == b.sin_port && a.sin_addr.s_addr == b.sin_addr.s_addr;
}

bool isClientHello(const uint8_t* data, ssize_t n) { return n > 25 && data[0] == 22 && data[13] == 1; }

std::string errors()
{
    std::string text;
    while (unsigned long e = ERR_get_error()) {
        char line[256];
        ERR_error_string_n(e, line, sizeof line);
        text += line;
        text += ' ';
    }
    return text;
}

int64_t nowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

int main(int argc, char** argv)
{
    const std::string pki = argument(argc, argv, "--pki", LUMA_PKI_DIR);
    const std::string address = argument(argc, argv, "--address", "127.0.0.1");
    const uint16_t port = uint16_t(std::stoi(argument(argc, argv, "--port", "0")));
    const uint16_t forward = uint16_t(std::stoi(argument(argc, argv, "--forward", "0")));
    const std::string portFile = argument(argc, argv, "--port-file", "");

    SSL_CTX* context = SSL_CTX_new(DTLS_server_method());
    SSL_CTX_set_min_proto_version(context, DTLS1_2_VERSION);
    if (SSL_CTX_use_certificate_file(context, (pki + "/roomdock.pem").c_str(), SSL_FILETYPE_PEM) != 1 ||
        SSL_CTX_use_PrivateKey_file(context, (pki + "/roomdock.key").c_str(), SSL_FILETYPE_PEM) != 1 ||
        SSL_CTX_load_verify_locations(context, (pki + "/ca.pem").c_str(), nullptr) != 1) {
        std::fprintf(stderr, "pki: %s\n", errors().c_str());
        return 1;
    }
    SSL_CTX_set_verify(context, SSL_VERIFY_PEER | SSL_VERIFY_FAIL_IF_NO_PEER_CERT, nullptr);
    SSL_CTX_set_verify_depth(context, 2);
    SSL_CTX_set_read_ahead(context, 1);

    const int dtls = boundSocket(address, port);
    const int plain = boundSocket("127.0.0.1", 0);
    if (!portFile.empty()) {
        const std::string tmp = portFile + ".tmp";
        std::ofstream(tmp) << localPort(dtls) << ' ' << localPort(plain);
        std::rename(tmp.c_str(), portFile.c_str());
    }
    sockaddr_in python{};
    python.sin_family = AF_INET;
    python.sin_port = htons(forward);
    inet_pton(AF_INET, "127.0.0.1", &python.sin_addr);

    SSL* session = nullptr;
    bool established = false;
    sockaddr_in peer{};
    int64_t handshakeStart = 0;
    uint8_t buffer[65536];

    auto endSession = [&] {
        if (session)
            SSL_free(session);
        session = nullptr;
        established = false;
    };

    for (;;) {
        pollfd fds[3] = {{dtls, POLLIN, 0}, {plain, POLLIN, 0}, {0, POLLIN, 0}};
        poll(fds, 3, session && !established ? 20 : 200);
        if (fds[2].revents & (POLLIN | POLLHUP)) {
            const ssize_t n = read(0, buffer, sizeof buffer);
            if (n <= 0)
                break;
        }
        if (fds[0].revents & POLLIN) {
            sockaddr_in from{};
            socklen_t length = sizeof from;
            const ssize_t n = recvfrom(dtls, buffer, sizeof buffer, MSG_PEEK, reinterpret_cast<sockaddr*>(&from), &length);
            if (n >= 0 && (!session || !sameAddress(from, peer))) {
                if (isClientHello(buffer, n)) {
                    endSession();
                    peer = from;
                    session = SSL_new(context);
                    BIO* bio = BIO_new_dgram(dtls, BIO_NOCLOSE);
                    BIO_ctrl(bio, BIO_CTRL_DGRAM_SET_PEER, 0, &peer);
                    SSL_set_bio(session, bio, bio);
                    SSL_set_accept_state(session);
                    handshakeStart = nowMs();
                } else {
                    recv(dtls, buffer, sizeof buffer, 0); // a stale datagram of an earlier session
                }
            }
        }
        if (session && !established) {
            const int r = SSL_do_handshake(session);
            if (r == 1) {
                established = true;
                std::printf("HANDSHAKE ok %u\n", unsigned(ntohs(peer.sin_port)));
                std::fflush(stdout);
            } else {
                const int e = SSL_get_error(session, r);
                if ((e != SSL_ERROR_WANT_READ && e != SSL_ERROR_WANT_WRITE) || nowMs() - handshakeStart > 10000) {
                    std::printf("HANDSHAKE failed %s\n", errors().c_str());
                    std::fflush(stdout);
                    endSession();
                    // Drop what the failed client still sends, so it does not start another handshake.
                    while (recv(dtls, buffer, sizeof buffer, MSG_DONTWAIT) > 0) {
                    }
                }
            }
            continue;
        }
        if (established && (fds[0].revents & POLLIN)) {
            const int n = SSL_read(session, buffer, sizeof buffer);
            if (n > 0) {
                sendto(plain, buffer, size_t(n), 0, reinterpret_cast<sockaddr*>(&python), sizeof python);
            } else {
                const int e = SSL_get_error(session, n);
                if (e == SSL_ERROR_ZERO_RETURN || e == SSL_ERROR_SSL || e == SSL_ERROR_SYSCALL)
                    endSession();
            }
        }
        if (fds[1].revents & POLLIN) {
            const ssize_t n = recv(plain, buffer, sizeof buffer, 0);
            if (n > 0 && established)
                SSL_write(session, buffer, int(n));
        }
    }
    endSession();
    SSL_CTX_free(context);
    close(dtls);
    close(plain);
    return 0;
}

#pragma once

#include <IOChannel.h>

#include <atomic>
#include <mutex>
#include <string>

// An IOChannel over a TCP connection to a loopback peer, for tests: the same rules as the Button's
// channel. open() connects to "host:port", writes the first 12 bytes of a non-empty greeting and
// checks that the 12-byte reply begins with the first 5 bytes of the expected reply (reply first
// when there is no greeting). Reads and peeks wait up to the read time-out for the whole remainder
// and never take part of what has arrived; a peer that closes makes the channel closed.
// Threads: one reader and one writer at a time (a read lock and a write lock).
class TcpIOChannel : public IOChannel {
public:
    static constexpr int kHandshakeTimeoutMs = 30000;

    TcpIOChannel(std::string hostAndPort, int readTimeoutMs);
    ~TcpIOChannel() override;

    int open() override;
    int close() override;
    void setLabels(const char* greeting, const char* expectedReply) override;
    bool isOpen() override;
    int waitForData() override;
    int write(const char* data, int length) override;
    int read(char* buffer, int length) override;
    int peek(char* buffer, int length) override;
    int sync() override;

    // Number of open() calls that connected (tests count reconnects).
    int connections() const { return m_connections; }

private:
    int receive(char* buffer, int length, bool keep, int timeoutMs);
    // Moves what the socket holds into the buffer, waiting up to waitMs for something; false when
    // the connection is gone.
    bool fill(int waitMs);
    void dropConnection();

    std::string m_target;
    int m_readTimeoutMs;
    std::string m_greeting;
    std::string m_expectedReply;
    std::mutex m_readLock;
    std::mutex m_writeLock;
    std::atomic<int> m_fd{-1};
    std::atomic<bool> m_connected{false};
    bool m_handshakeValid = false;
    std::string m_buffer;    // arrived, not yet consumed
    size_t m_peeked = 0;     // bytes of m_buffer a peek delivered already
    std::atomic<int> m_connections{0};
};

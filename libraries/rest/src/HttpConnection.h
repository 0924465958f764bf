#pragma once

#include "network/Connection.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class HttpHeaderInfoParser;
struct HttpHeaderInfo;

namespace network {
class PendingConnection;
}

// One accepted connection carrying one request. The data path runs on the network connection's
// receive thread with this connection's mutex held for a whole chunk (request handler and reply
// included). Once a request is complete or rejected the connection is "answered": nothing it
// receives afterwards is looked at, and the reaper's time-out no longer applies.
class HttpConnection {
public:
    struct Options {
        std::unique_ptr<network::PendingConnection> connection;
        std::unique_ptr<HttpHeaderInfoParser> parser;
        std::function<void(const std::vector<unsigned char>&, const HttpHeaderInfo&, HttpConnection*)> onRequest;
        std::function<void(network::error::Error)> onError;
        std::function<void()> onRejected; // after a limit reply was sent and the connection closed
        std::size_t maxHeadBytes = 0;
        uint64_t maxContentLength = 0;
        std::chrono::steady_clock::time_point deadline;
    };

    explicit HttpConnection(Options options);
    ~HttpConnection();
    HttpConnection(const HttpConnection&) = delete;
    HttpConnection& operator=(const HttpConnection&) = delete;

    bool send(const unsigned char* data, uint64_t length);
    bool send(const std::string& text);
    void close();
    bool isConnected() const;

    std::chrono::steady_clock::time_point deadline() const { return m_deadline; }
    // Reaper: true when no request had been completed yet; the connection then counts as answered
    // and the caller sends the time-out reply (outside any lock a callback takes) and closes it.
    bool claimForTimeout();
    bool isAnswered() const { return m_answered; }

private:
    void onData(const unsigned char* data, long long count);
    void reject(const std::string& reply);

    std::condition_variable m_readyChanged;
    std::mutex m_mutex;
    bool m_ready = false;
    std::atomic<bool> m_answered{false}; // written under m_mutex, read without it
    std::unique_ptr<network::PendingConnection> m_pending;
    std::unique_ptr<HttpHeaderInfoParser> m_parser;
    std::function<void(const std::vector<unsigned char>&, const HttpHeaderInfo&, HttpConnection*)> m_onRequest;
    std::function<void(network::error::Error)> m_onError;
    std::function<void()> m_onRejected;
    std::size_t m_maxHeadBytes;
    uint64_t m_maxContentLength;
    std::chrono::steady_clock::time_point m_deadline;
    std::size_t m_headBytesParsed = 0; // head bytes already handed to the parser
    std::string m_headRest;
    std::vector<unsigned char> m_body;
    // Last member: destroyed first, so its receive thread has ended before the rest goes.
    std::unique_ptr<network::Connection> m_connection;
};

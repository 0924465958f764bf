/*
 * Gathers one HTTP request from the chunks of an accepted connection and hands it to the request
 * callback once head and body are whole. onData passes complete lines to the parser, keeps the
 * unfinished tail, and collects what follows the head as body. Under m_mutex, the receive thread
 * and the timeout claim compete for m_answered; whoever sets it first owns the reply, and later
 * data is dropped.
 */
#include "HttpConnection.h"

#include "HttpReplies.h"

#include "network/PendingConnection.h"
#include "rest/HttpHeaderInfoParser.h"

HttpConnection::HttpConnection(Options options)
    : m_pending(std::move(options.connection)),
      m_parser(std::move(options.parser)),
      m_onRequest(std::move(options.onRequest)),
      m_onError(std::move(options.onError)),
      m_onRejected(std::move(options.onRejected)),
      m_maxHeadBytes(options.maxHeadBytes),
      m_maxContentLength(options.maxContentLength),
      m_deadline(options.deadline)
{
    // Data can arrive on the receive thread before this assignment is done, so onData waits for
    // m_ready before it touches anything.
    m_connection = m_pending->accept([this](const unsigned char* data, long long count) { onData(data, count); });
    // After a reset the socket would stay open (and counted as connected) until closed: close it here
    // so that the reaper frees the connection and its thread.
    if (m_connection) {
        m_connection->setErrorCallback([this](network::error::Error error) {
            close();
            if (m_onError)
                m_onError(error);
        });
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_ready = true;
    }
    m_readyChanged.notify_all();
}

// Destroying the network connection ends its receive thread, whose callbacks still read
// m_connection: the pointer stays as it is until that thread is gone.
HttpConnection::~HttpConnection()
{
    if (m_connection) {
        // The deleter is called by hand because reset() would null the pointer before running it;
        // release() then prevents a second deletion.
        m_connection.get_deleter()(m_connection.get());
        (void)m_connection.release();
    }
}

bool HttpConnection::send(const unsigned char* data, uint64_t length)
{
    return m_connection && m_connection->send(data, length);
}

bool HttpConnection::send(const std::string& text)
{
    return send(reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

void HttpConnection::close()
{
    if (m_connection)
        m_connection->close();
}

bool HttpConnection::isConnected() const { return m_connection && m_connection->isConnected(); }

// True gives the caller the sole right to reply. The deadline is not checked here.
bool HttpConnection::claimForTimeout()
{
    std::unique_lock<std::mutex> lock(m_mutex, std::try_to_lock);
    // Busy means the receive thread is handling a chunk right now: not idle, look again later.
    if (!lock.owns_lock() || m_answered)
        return false;
    m_answered = true;
    return true;
}

// Called from onData with m_mutex held, so no timeout claim can slip in between the flag and the
// reply.
void HttpConnection::reject(const std::string& reply)
{
    m_answered = true;
    send(reply);
    close();
    if (m_onRejected)
        m_onRejected();
}

void HttpConnection::onData(const unsigned char* data, long long count)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_readyChanged.wait(lock, [this] { return m_ready; });
    if (m_answered)
        return;
    if (m_parser->isComplete()) {
        m_body.insert(m_body.end(), data, data + count);
    } else {
        m_headRest.append(reinterpret_cast<const char*>(data), static_cast<std::size_t>(count));
        // The parser gets whole lines only: of "GET / HTTP/1.1\r\nHos" it receives 16 bytes and
        // "Hos" waits for the next chunk.
        const std::size_t lastLineFeed = m_headRest.rfind('\n');
        if (lastLineFeed != std::string::npos) {
            const std::size_t consumed = static_cast<std::size_t>(m_parser->parse(m_headRest.substr(0, lastLineFeed + 1)));
            if (m_parser->isComplete()) {
                m_headBytesParsed += consumed;
                // Bytes after the empty line already belong to the body.
                if (consumed < m_headRest.size())
                    m_body.insert(m_body.end(), m_headRest.begin() + static_cast<std::ptrdiff_t>(consumed), m_headRest.end());
                m_headRest.clear();
            } else {
                m_headBytesParsed += lastLineFeed + 1;
                m_headRest.erase(0, lastLineFeed + 1);
            }
        }
        // The unfinished tail counts too, so a line that never ends still hits the limit.
        const std::size_t headBytes = m_headBytesParsed + m_headRest.size();
        if ((m_parser->isComplete() ? m_headBytesParsed : headBytes) > m_maxHeadBytes) {
            reject(httpreplies::headerFieldsTooLarge());
            return;
        }
        // Checked as soon as the head is complete, before the announced body is awaited.
        if (m_parser->isComplete() && static_cast<uint64_t>(m_parser->contentLength()) > m_maxContentLength) {
            reject(httpreplies::payloadTooLarge());
            return;
        }
    }
    // Without a body the length is 0, so the request is dispatched in the same call that completes
    // the head.
    if (m_parser->isComplete() && m_body.size() >= static_cast<uint64_t>(m_parser->contentLength())) {
        m_answered = true;
        std::unique_ptr<HttpHeaderInfo> head = m_parser->headerInfo();
        // The callback runs with m_mutex held, which makes claimForTimeout fail meanwhile; send()
        // and close() do not take that mutex, so the callback can use them.
        m_onRequest(m_body, *head, this);
    }
}

/*
 * Runs the calendar service application inside the test process over a scripted manager and talks
 * to it through loopback HTTP. A test builds the service, obtains a key by the two-stage
 * handshake, posts requests, and then judges the replies, the manager's records and the captured
 * log. Routes answer as soon as the service is constructed; the query loop runs only after run().
 * The log collector is shared by the whole process and emptied whenever a ServiceUnderTest is
 * built, so two services alive together would mix their lines. Records written by service threads
 * are guarded by mutexes or are atomic.
 */
#pragma once

// In-process tests of the calendar service application: a scriptable calendar manager, requests
// over loopback HTTP, the handshake as the client does it, and the log of every thread.

#include "calendar_service/CalendarServiceManager.h"
#include "calendar_service/service/CalendarServiceApp.h"
#include "calendarlink/CalendarLink.h"

#include "testsupport/LoopbackClient.h"

#include <gtest/gtest.h>
#include <json/json.h>
#include <lol/lol.h>
#include <testsupport/WaitUntil.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>

namespace service_test {

using namespace calendar_service;

// Answers queries with a list the test sets (or an error) and records what it was asked.
class StubManager final : public CalendarServiceManager {
public:
    void requestEvents(int requestId, const std::u16string& mode, const std::vector<ProviderType>& kinds) override
    {
        // Every kind is asked for separately under the same request id, so a query for two kinds
        // counts as two requests and may bring two answers.
        for (ProviderType kind : kinds)
            requestEvents(requestId, mode, kind);
    }
    void requestEvents(int requestId, const std::u16string&, ProviderType) override
    {
        ++requests;
        {
            // The lock ends before whileQuerying runs, so that hook may take the mutex itself or
            // block without holding up a test that reads the records.
            std::lock_guard<std::mutex> lock(mutex);
            requestTimes.push_back(std::chrono::steady_clock::now());
        }
        if (whileQuerying)
            whileQuerying();
        // The listener is held weakly, so the manager does not keep it alive. If it is gone, the
        // query is still counted but ends without an answer.
        auto listener = m_listener.lock();
        if (!listener)
            return;
        // With both flags set, fail wins over doThrow.
        if (fail)
            listener->onError(requestId, u"failed");
        else if (doThrow)
            throw std::runtime_error("query failed");
        else
            listener->onRequestEventsReady(requestId, events);
    }
    std::vector<ProviderType> providersInUse() const override { return {}; }
    void setListener(std::shared_ptr<CalenderServiceManagerListener> listener) override { m_listener = listener; }
    void setParameters(ProviderType, const std::map<std::string, std::string>& parameters) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        this->parameters.push_back(parameters);
    }
    int getDatabaseCount(ProviderType) override { return databaseCount; }

    // Counts queries as they begin, including those that then fail or throw. This counter and the
    // two flags are atomic so that a test can use them while a query runs on another thread.
    std::atomic<int> requests{0};
    std::atomic<bool> fail{false};
    std::atomic<bool> doThrow{false};
    std::function<void()> whileQuerying; // runs inside each query, on the query loop's thread
    // Each query delivers this same shared list rather than a copy.
    EventListPtr events = std::make_shared<EventList>();
    int databaseCount = 2;
    std::mutex mutex;
    std::vector<std::map<std::string, std::string>> parameters;
    std::vector<std::chrono::steady_clock::time_point> requestTimes;

private:
    std::weak_ptr<CalenderServiceManagerListener> m_listener;
};

// Every line any thread logs, as "<level> <message>".
class LogLines {
public:
    static LogLines& instance()
    {
        // Created on first use and never deleted, so the handler's reference stays valid for
        // threads that log late. The static initializer runs once, which keeps the handler from
        // being registered twice and doubling every line.
        static LogLines* lines = [] {
            auto* made = new LogLines;
            lol::addGlobalHandler(std::make_unique<Handler>(*made));
            return made;
        }();
        return *lines;
    }
    void clear()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_lines.clear();
    }
    std::vector<std::string> lines()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_lines;
    }
    int count(const std::string& line)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The whole line must match, level included, for example "6
        // [CalendarServiceApp::showVersion] Queried version".
        return static_cast<int>(std::count(m_lines.begin(), m_lines.end(), line));
    }
    int countStartingWith(const std::string& prefix)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // rfind with position 0 can match only at the start of the line.
        return static_cast<int>(std::count_if(m_lines.begin(), m_lines.end(),
                                              [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
    }
    // Waits for a line that starts with `prefix` (the whole line, or its fixed part).
    bool waitFor(const std::string& prefix, int timeoutMs = 10000)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        // Each check takes the lock briefly and the wait sleeps without it, so other threads can
        // go on logging. A line that was logged before the call counts as well.
        while (countStartingWith(prefix) == 0) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

private:
    class Handler final : public lol::LogHandler {
    public:
        explicit Handler(LogLines& lines) : m_lines(lines) {}
        void write(int level, const std::string& message, const lol::TimePoint&) override
        {
            std::lock_guard<std::mutex> lock(m_lines.m_mutex);
            m_lines.m_lines.push_back(std::to_string(level) + " " + message);
        }

    private:
        LogLines& m_lines;
    };
    std::mutex m_mutex;
    std::vector<std::string> m_lines;
};

struct Reply {
    std::string head;
    std::string body;
    Json::Value json;
};

// One request on a fresh connection.
inline Reply request(int port, const std::string& method, const std::string& target, const std::string& body = "")
{
    // The target goes in as it is, so a caller must percent-encode whatever needs it.
    // Content-Length is the size in bytes.
    std::string raw = method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) + "\r\nContent-Type: "
                                             "application/x-www-form-urlencoded\r\nContent-Length: "
                      + std::to_string(body.size()) + "\r\n\r\n" + body;
    const std::string text = testsupport::exchange(static_cast<uint16_t>(port), raw);
    Reply reply;
    // Without a blank line the whole text becomes the head and the body stays empty; otherwise the
    // 4 skips the separator.
    const std::size_t split = text.find("\r\n\r\n");
    reply.head = text.substr(0, split);
    reply.body = split == std::string::npos ? std::string() : text.substr(split + 4);
    Json::CharReaderBuilder builder;
    std::string errors;
    std::istringstream stream(reply.body);
    // The result is not checked, as a body that isn't JSON is no failure here. After an empty body
    // json is null, and get() on it returns its default.
    Json::parseFromStream(builder, stream, &reply.json, &errors);
    return reply;
}

inline Reply post(int port, const std::string& target, const std::string& body = "")
{
    return request(port, "POST", target, body);
}

// The two stages as the client runs them; the API key, or "" when a stage was refused.
inline std::string handshake(int port, const std::string& seed = calendarlink::kDefaultHandshakeSeed)
{
    const Reply first = post(port, "/init?stage=syn&secret=" + seed);
    // The client checks the service too: the answer must be the proof of what it just sent. A
    // refused stage has no matching secret and ends here with "".
    if (first.json.get("secret", "").asString() != calendarlink::handshakeProof(seed, calendarlink::kServiceSynAckLabel))
        return "";
    const std::string answer = calendarlink::handshakeProof(first.json["secret"].asString(), calendarlink::kClientAckLabel);
    const Reply second = post(port, "/init?stage=ack&secret=" + answer);
    if (second.json.get("secret", "").asString()
        != calendarlink::handshakeProof(answer, calendarlink::kServiceApiKeyLabel))
        return "";
    // The key is derived from the last secret and is not itself part of either reply.
    return calendarlink::handshakeProof(second.json["secret"].asString(), calendarlink::kApiKeyLabel);
}

// The key a client holding this seed ends up with.
inline std::string keyOfSeed(const std::string& seed)
{
    using calendarlink::handshakeProof;
    // The same chain of four proofs as in handshake(), each fed with the result of the one before,
    // but without any request.
    const std::string s1 = handshakeProof(seed, calendarlink::kServiceSynAckLabel);
    const std::string c = handshakeProof(s1, calendarlink::kClientAckLabel);
    return handshakeProof(handshakeProof(c, calendarlink::kServiceApiKeyLabel), calendarlink::kApiKeyLabel);
}

// An application on a port of the system's choice over a stub manager.
struct ServiceUnderTest {
    // Declared before app, so the application is destroyed first while the manager still exists.
    std::shared_ptr<StubManager> manager = std::make_shared<StubManager>();
    std::unique_ptr<CalendarServiceApp> app;
    std::thread loop;
    std::atomic<bool> loopEnded{false};
    int exitCode = -1;

    explicit ServiceUnderTest(std::uint32_t clientPid = 0, bool withManager = true, const std::string& seed = "")
    {
        // Cleared before the application is built, so lines logged during its construction are
        // kept for the test.
        LogLines::instance().clear();
        CalendarServiceApp::Settings settings;
        settings.clientPid = clientPid;
        settings.handshakeSeed = seed;
        // Port 0 lets the system pick a free one, which is why requests must ask port() for the
        // real number.
        settings.ports = {0};
        if (withManager)
            settings.makeManager = [this] { return manager; };
        app = std::make_unique<CalendarServiceApp>(std::move(settings));
    }
    ~ServiceUnderTest()
    {
        if (loop.joinable()) {
            // The test has to store its handshake result in key after calling run(). Without a
            // valid key /quit is refused, and join() would go on waiting for the loop.
            if (!loopEnded)
                post(app->port(), "/quit?clientkey=" + key);
            loop.join();
        }
    }
    void run()
    {
        loop = std::thread([this] {
            // The exit code is written before the atomic flag, so a test that has seen
            // waitForLoopEnd() succeed can read it.
            exitCode = app->exec();
            loopEnded = true;
        });
    }
    bool waitForLoopEnd(int timeoutMs = 10000)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (!loopEnded) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }
    int port() const { return app->port(); }
    std::string key;
};

// Waits for a condition with a deadline.
inline bool eventually(const std::function<bool()>& condition, int timeoutMs = 10000)
{
    return testsupport::waitUntil(condition, std::chrono::milliseconds(timeoutMs));
}

} // namespace service_test

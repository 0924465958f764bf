#pragma once

#include <IOChannel.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

// A channel the test feeds by hand. Unlike the Button's channel its peek delivers whatever it
// already has (so half a prefix shows as such); reads deliver up to the request once anything is
// there. Waits end after `waitMs` (reads) or 30 ms (waitForData).
class ScriptedChannel : public IOChannel {
public:
    explicit ScriptedChannel(int waitMs = 2000) : m_waitMs(waitMs) {}

    void feed(const std::string& bytes)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_input += bytes;
        m_changed.notify_all();
    }
    std::vector<std::string> writes()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_writes;
    }
    // Writes other than the keep-alive greeting.
    std::vector<std::string> messages()
    {
        std::vector<std::string> out;
        for (const std::string& w : writes())
            if (w != "jtdyunpmYGVW")
                out.push_back(w);
        return out;
    }
    bool waitForWrites(size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(20))
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, timeout, [&] {
            size_t n = 0;
            for (const std::string& w : m_writes)
                n += w != "jtdyunpmYGVW";
            return n >= count;
        });
    }
    void failOpen(bool fail) { m_failOpen = fail; }

    int open() override
    {
        if (m_failOpen)
            return -1;
        m_open = true;
        return 0;
    }
    int close() override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_open = false;
        m_changed.notify_all();
        return 0;
    }
    void setLabels(const char*, const char*) override {}
    bool isOpen() override { return m_open; }
    int waitForData() override
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait_for(lock, std::chrono::milliseconds(30), [&] { return !m_input.empty() || !m_open; });
        if (!m_input.empty())
            return 1;
        return m_open ? 0 : -1;
    }
    int write(const char* data, int length) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_open)
            return -1;
        m_writes.emplace_back(data, size_t(length));
        m_changed.notify_all();
        return length;
    }
    int read(char* buffer, int length) override { return take(buffer, length, false); }
    int peek(char* buffer, int length) override { return take(buffer, length, true); }
    int sync() override { return 0; }

private:
    int take(char* buffer, int length, bool keep)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait_for(lock, std::chrono::milliseconds(m_waitMs), [&] { return !m_input.empty() || !m_open; });
        if (!m_open)
            return -1;
        const size_t n = std::min(m_input.size(), size_t(length));
        m_input.copy(buffer, n);
        if (!keep)
            m_input.erase(0, n);
        return int(n);
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::string m_input;
    std::vector<std::string> m_writes;
    bool m_open = false;
    bool m_failOpen = false;
    int m_waitMs;
};

inline std::string mbpCommand(int code, const std::string& payload = std::string())
{
    return std::string("mbpcmd\0\0", 8) + char(code) + payload;
}

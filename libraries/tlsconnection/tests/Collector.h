#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

// Collects bytes or texts delivered on other threads; waits with a bound.
class Collector {
public:
    void add(const uint8_t* data, int64_t size)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bytes.append(reinterpret_cast<const char*>(data), static_cast<size_t>(size));
        m_changed.notify_all();
    }
    void addText(const std::string& text)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_texts.push_back(text);
        m_changed.notify_all();
    }
    bool waitForBytes(size_t count, int timeoutMs = 20000)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return m_bytes.size() >= count; });
    }
    bool waitForText(const std::string& prefix, int timeoutMs = 20000)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return hasLocked(prefix); });
    }
    bool hasText(const std::string& prefix)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return hasLocked(prefix);
    }
    std::string bytes()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_bytes;
    }
    std::string texts()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::string all;
        for (const std::string& t : m_texts)
            all += t + "\n";
        return all;
    }

private:
    bool hasLocked(const std::string& prefix) const
    {
        for (const std::string& t : m_texts)
            if (t.compare(0, prefix.size(), prefix) == 0)
                return true;
        return false;
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::string m_bytes;
    std::vector<std::string> m_texts;
};

#pragma once

#include "network/Connection.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

// Collects what a connection's callbacks deliver, from any thread.
struct Recorder {
    std::mutex mutex;
    std::condition_variable changed;
    std::string data;
    std::vector<long long> chunks;
    std::vector<network::error::Error> errors;
    std::vector<std::pair<network::error::Error, std::string>> messages;

    network::ReceiveCallback onReceive()
    {
        return [this](const unsigned char* bytes, long long count) {
            std::lock_guard<std::mutex> lock(mutex);
            data.append(reinterpret_cast<const char*>(bytes), static_cast<size_t>(count));
            chunks.push_back(count);
            changed.notify_all();
        };
    }
    network::ErrorCallback onError()
    {
        return [this](network::error::Error error) {
            std::lock_guard<std::mutex> lock(mutex);
            errors.push_back(error);
            changed.notify_all();
        };
    }
    network::ErrorMessageCallback onMessage()
    {
        return [this](network::error::Error error, const std::string& text) {
            std::lock_guard<std::mutex> lock(mutex);
            messages.emplace_back(error, text);
            changed.notify_all();
        };
    }
    template <typename Predicate>
    bool waitFor(Predicate predicate, int timeoutMs = 5000)
    {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return predicate(*this); });
    }
    std::vector<network::error::Error> errorsNow()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return errors;
    }
    size_t bytesNow()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return data.size();
    }
};

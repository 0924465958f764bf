#pragma once

// An ordered map with its own mutex: the pending completions of one kind of request by packet
// counter, or the listeners of one kind of notification by device.
#include <map>
#include <mutex>
#include <utility>

namespace bg4ctl {

template <typename Key, typename Value>
class CallbackTable {
public:
    // Moves the entry of the key out and removes it; false when there was none.
    bool take(const Key& key, Value& out)
    {
        std::lock_guard<std::mutex> lock(mutex);
        auto it = entries.find(key);
        if (it == entries.end())
            return false;
        out = std::move(it->second);
        entries.erase(it);
        return true;
    }
    // A copy of the entry of the key; false when there is none.
    bool copy(const Key& key, Value& out)
    {
        std::lock_guard<std::mutex> lock(mutex);
        auto it = entries.find(key);
        if (it == entries.end())
            return false;
        out = it->second;
        return true;
    }
    void put(const Key& key, Value value)
    {
        std::lock_guard<std::mutex> lock(mutex);
        entries[key] = std::move(value);
    }
    size_t size()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return entries.size();
    }

    std::mutex mutex;
    std::map<Key, Value> entries;
};

} // namespace bg4ctl

#pragma once

#include <condition_variable>
#include <functional>
#include <list>
#include <mutex>
#include <system_error>
#include <thread>

namespace buttongen4stack {

// A first-in first-out queue whose one worker thread hands each item to the handler, without the
// queue's lock held. Runs from construction until stop; items left at stop are freed unhandled.
template <typename Item>
class WorkerThreadQueue {
public:
    explicit WorkerThreadQueue(std::function<void(Item)> handler)
        : m_handler(std::move(handler))
        , m_worker([this] { run(); })
    {
    }
    virtual ~WorkerThreadQueue() { stop(); }

    // Wakes the worker only when it may be waiting (the list was empty): under load the worker
    // finds the next item without a wake-up.
    void push(Item item)
    {
        bool wasEmpty;
        {
            std::lock_guard<std::mutex> lock(m_itemsMutex);
            wasEmpty = m_items.empty();
            m_items.push_back(std::move(item));
        }
        if (wasEmpty)
            m_itemsCondition.notify_one();
    }

    // Not from the worker itself (that fails with the standard resource-deadlock error).
    void stop()
    {
        {
            std::lock_guard<std::mutex> lock(m_itemsMutex);
            m_running = false;
        }
        m_itemsCondition.notify_one();
        if (m_worker.joinable()) {
            if (m_worker.get_id() == std::this_thread::get_id())
                throw std::system_error(std::make_error_code(std::errc::resource_deadlock_would_occur));
            m_worker.join();
        }
    }

private:
    void run()
    {
        std::unique_lock<std::mutex> lock(m_itemsMutex);
        while (m_running) {
            if (m_items.empty()) {
                m_itemsCondition.wait(lock);
                continue;
            }
            Item item = std::move(m_items.front());
            m_items.pop_front();
            lock.unlock();
            m_handler(std::move(item));
            lock.lock();
        }
    }

    std::function<void(Item)> m_handler;
    std::list<Item> m_items;
    std::condition_variable m_itemsCondition;
    std::mutex m_itemsMutex;
    bool m_running = true;
    std::thread m_worker; // last: starts once everything it uses exists
};

} // namespace buttongen4stack

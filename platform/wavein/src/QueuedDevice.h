#pragma once

// What every back end's open device shares: the buffers handed over wait in a queue that a thread
// of the device fills in order; reset hands the queued ones back unreported.
#include "wavein/wavein.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace wavein {

class QueuedDevice : public Device {
public:
    enum class Step { Prepare, Add, Unprepare, Start, Reset, Close };

    explicit QueuedDevice(DoneCallback done) : m_done(std::move(done)) {}
    // A derived device calls stopThread() in its own destructor, before its members go.
    ~QueuedDevice() override = default;

    int prepare(Header* h) override
    {
        if (int e = check(Step::Prepare))
            return e;
        h->prepared = true;
        return kNoError;
    }
    int add(Header* h) override
    {
        if (int e = check(Step::Add))
            return e;
        if (!h->prepared)
            return kInvalidParameter;
        std::lock_guard<std::mutex> lock(m_mutex);
        h->done = false;
        h->queued = true;
        m_queue.push_back(h);
        m_wake.notify_all();
        return kNoError;
    }
    int unprepare(Header* h) override
    {
        if (int e = check(Step::Unprepare))
            return e;
        if (h->queued)
            return kStillPlaying;
        h->prepared = false;
        return kNoError;
    }
    int start() override
    {
        if (int e = check(Step::Start))
            return e;
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_thread.joinable()) {
            m_stop = false;
            m_thread = std::thread([this] { run(); });
        }
        return kNoError;
    }
    int reset() override
    {
        if (int e = check(Step::Reset))
            return e;
        stopThread();
        std::lock_guard<std::mutex> lock(m_mutex);
        for (Header* h : m_queue) {
            h->bytesRecorded = 0;
            h->queued = false;
            h->done = true;
        }
        m_queue.clear();
        return kNoError;
    }
    int close() override
    {
        if (int e = check(Step::Close))
            return e;
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_queue.empty() ? kNoError : kStillPlaying;
    }

protected:
    // 0, or the error the step fails with now.
    virtual int check(Step) { return kNoError; }
    // The device's thread: takes buffers with next() and reports them with finish().
    virtual void run() = 0;

    // The oldest queued buffer; null once the thread is to stop.
    Header* next()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_wake.wait(lock, [this] { return m_stop || !m_queue.empty(); });
        if (m_stop)
            return nullptr;
        Header* h = m_queue.front();
        m_queue.pop_front();
        return h;
    }
    // Waits until `when`; true (with the buffer queued again at the front) when the thread is to stop.
    bool stopsBefore(std::chrono::steady_clock::time_point when, Header* h)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (!m_wake.wait_until(lock, when, [this] { return m_stop; }))
            return false;
        m_queue.push_front(h);
        return true;
    }
    void finish(Header* h, uint32_t bytes)
    {
        h->bytesRecorded = bytes;
        h->queued = false;
        h->done = true;
        m_done(h);
    }
    void stopThread()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
            m_wake.notify_all();
        }
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    DoneCallback m_done;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Header*> m_queue;
    std::thread m_thread;
    bool m_stop = false;
};

} // namespace wavein

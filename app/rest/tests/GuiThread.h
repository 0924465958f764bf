#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QObject>
#include <QThread>

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>

// A stand-in GUI thread: an event loop on its own thread with a context object living there.
class GuiThread {
public:
    GuiThread()
    {
        m_thread.start();
        m_context.moveToThread(&m_thread);
    }
    ~GuiThread()
    {
        release();
        // Only the object's own thread may hand it back to this one.
        QThread* here = QThread::currentThread();
        QMetaObject::invokeMethod(&m_context, [this, here] { m_context.moveToThread(here); },
                                  Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }
    QObject* context() { return &m_context; }
    // Keeps the thread busy until release().
    void block()
    {
        auto started = std::make_shared<std::promise<void>>();
        auto future = started->get_future();
        QMetaObject::invokeMethod(&m_context, [this, started] {
            started->set_value();
            m_released.get_future().wait();
        }, Qt::QueuedConnection);
        future.wait();
    }
    void release()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_isReleased) {
            m_isReleased = true;
            m_released.set_value();
        }
    }

private:
    QThread m_thread;
    QObject m_context;
    std::promise<void> m_released;
    std::mutex m_mutex;
    bool m_isReleased = false;
};

// Runs the current thread's events until done() or the time is up.
inline bool spinUntil(const std::function<bool()>& done, int timeoutMs = 5000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < timeoutMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}


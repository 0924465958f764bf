#include "PeerThread.h"

#include "BaseUnitPeer.h"

#include <QMetaObject>
#include <QObject>
#include <QSemaphore>
#include <QThread>

#include <cstdio>

namespace baseunitpeer {

PeerThread::PeerThread(PeerOptions options)
    : m_options(std::move(options)), m_thread(std::make_unique<QThread>())
{
}

PeerThread::~PeerThread()
{
    release(); // a held thread goes on, so that it can end
    if (m_context) {
        run([this](BaseUnitPeer&) {
            delete m_peer;
            m_peer = nullptr;
        });
        m_context->deleteLater(); // deleted on its thread as the thread finishes
        m_context = nullptr;
    }
    m_thread->quit();
    m_thread->wait();
}

bool PeerThread::start()
{
    m_thread->start();
    m_context = new QObject;
    m_context->moveToThread(m_thread.get());
    bool listening = false;
    QMetaObject::invokeMethod(
        m_context,
        [this, &listening] {
            m_peer = new BaseUnitPeer(m_options);
            listening = m_peer->listen();
            m_address = m_peer->address();
            m_port = m_peer->port();
        },
        Qt::BlockingQueuedConnection);
    return listening;
}

void PeerThread::run(const std::function<void(BaseUnitPeer&)>& fn)
{
    if (!m_context)
        return;
    // Bounded: a peer thread that hangs must not hang the caller for ever.
    auto done = std::make_shared<QSemaphore>(0);
    QMetaObject::invokeMethod(m_context, [this, fn, done] {
        if (m_peer)
            fn(*m_peer);
        done->release();
    });
    if (!done->tryAcquire(1, 10000))
        std::fprintf(stderr, "[PeerThread::run] the peer thread did not answer within 10 s\n");
}

} // namespace baseunitpeer

namespace baseunitpeer {

void PeerThread::hold(int ms)
{
    if (!m_context)
        return;
    release(); // a hold still in effect ends first: one hold at a time
    auto held = std::make_shared<QSemaphore>(0);
    m_held = held;
    auto entered = std::make_shared<QSemaphore>(0);
    QMetaObject::invokeMethod(m_context, [held, entered, ms] {
        entered->release();
        held->tryAcquire(1, ms);
    });
    // Returns once the thread is held: nothing sent from here on is read before release().
    if (!entered->tryAcquire(1, 10000))
        std::fprintf(stderr, "[PeerThread::hold] the peer thread did not take the hold within 10 s\n");
}

void PeerThread::release()
{
    if (m_held)
        m_held->release(); // a hold over already is never taken again: the permit is lost with it
    m_held.reset();
}

} // namespace baseunitpeer

/*
 * Runs one body at a time: a start first joins the earlier thread. Both flags are set before the
 * new thread exists, so the body cannot see an old stop, nor have its final `alive` value
 * overwritten.
 */
#include "discovery/NetworkThread.h"

#include <QtGlobal>

#include <system_error>

namespace devicediscovery {

NetworkThread::NetworkThread(ThreadStarter starter)
    : _starter(starter ? std::move(starter) : standardThreads())
{
}

NetworkThread::~NetworkThread()
{
    stop();
}

bool NetworkThread::start(std::function<void()> body, const char* owner)
{
    stop();
    _running.exchange(true);
    _alive.store(true);
    try {
        _thread = _starter([this, body = std::move(body)] {
            body();
            _alive.store(false);
        });
    } catch (const std::system_error& e) {
        _running.exchange(false);
        _alive.store(false);
        qWarning("%s: cannot start the network thread: %s", owner, e.what());
        return false;
    }
    return true;
}

void NetworkThread::stop()
{
    _running.exchange(false);
    // A body that ended by itself still leaves a joinable thread.
    if (_thread.joinable())
        _thread.join();
}

} // namespace devicediscovery

// Alive messages, the alive time-out and the progress check of DataPacketStream.
#include <unifiedprotocoldataplane/DataPacketStream.h>

#include <unifiedprotocoldataplane/EventListener.h>

namespace unifiedprotocoldataplane {

namespace {
constexpr int64_t kAliveTimeoutMs = 4000;
constexpr int64_t kAliveSendMs = 1000;
constexpr int64_t kProgressMs = 1000;
constexpr uint32_t kStatisticsEveryTicks = 16;
} // namespace

int DataPacketStream::registerTimer(int64_t timeoutMs, bool singleShot)
{
    const int id = _platform->registerTimer(this, timeoutMs, nullptr, singleShot);
    return id > 0 ? id : -1;
}

void DataPacketStream::unregister(int& timerId)
{
    if (timerId != -1)
        _platform->unregisterTimer(timerId);
    timerId = -1;
}

void DataPacketStream::startAliveChecking()
{
    logFull(1, "[DataPacketStream::startAliveChecking]");
    if (_aliveCheckTimer != -1 || _aliveSendTimer != -1)
        stopAliveChecking();
    _lastReceived = _platform->elapsedMilliseconds();
    _aliveCheckTimer = registerTimer(kAliveTimeoutMs, false);
    _aliveCheckSingleShot = false;
    _aliveSendTimer = registerTimer(kAliveSendMs, false);
}

void DataPacketStream::stopAliveChecking()
{
    logFull(1, "[DataPacketStream::stopAliveChecking]");
    unregister(_aliveCheckTimer);
    unregister(_aliveSendTimer);
}

void DataPacketStream::timerEvent(int timerId, void*)
{
    if (timerId == _aliveCheckTimer) {
        // The platform has already forgotten a single-shot timer: never unregister it later.
        if (_aliveCheckSingleShot) {
            _aliveCheckTimer = -1;
            _aliveCheckSingleShot = false;
        }
        checkAlive();
    } else if (timerId == _aliveSendTimer) {
        sendAlive();
    } else if (timerId == _progressTimer) {
        checkProgress();
    } else {
        log(2, "Unknown timer event");
    }
}

void DataPacketStream::checkAlive()
{
    if (!_channel) {
        log(2, "No channel available");
        return;
    }
    const int64_t silence = _platform->elapsedMilliseconds() - _lastReceived;
    if (silence > kAliveTimeoutMs) {
        log(2, "Connection broken due to lack of alive messages. Last message was received " +
                   std::to_string(silence) + " msecs ago");
        shutDownConnection();
    }
}

void DataPacketStream::checkProgress()
{
    const int64_t now = _platform->elapsedMilliseconds();
    const int64_t interval = now - _lastTick;
    const int64_t silence = now - _lastReceived;
    StreamStatistics& s = _statistics;
    s.totalReceivedBytes += s.receivedBytes;
    if (s.totalReceivedBytes == s.previousTotalReceivedBytes) {
        s.ticks = 0;
        log(2, "NO PROGRESS. Last bytes were received " + std::to_string(silence) + " msecs ago.");
    }
    if (_listener && s.ticks % kStatisticsEveryTicks == 0)
        _listener->statisticsEvent(static_cast<uint64_t>(interval), s);
    s.sentMessages = s.receivedMessages = s.sentBytes = s.receivedBytes = 0;
    s.reserved1 = s.receivedFrames = s.reserved2 = s.receivedMediaData = 0;
    s.previousTotalReceivedBytes = s.totalReceivedBytes;
    s.ticks += 1;
    _lastTick = now;
}

} // namespace unifiedprotocoldataplane

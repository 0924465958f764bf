// Alive messages, the alive time-out and the progress check of DataPacketStream.
#include <unifiedprotocoldataplane/DataPacketStream.h>

#include <unifiedprotocoldataplane/EventListener.h>

namespace unifiedprotocoldataplane {

namespace {
constexpr int64_t kAliveTimeoutMs = 4000;
constexpr int64_t kAliveSendMs = 1000;
constexpr int64_t kProgressMs = 1000;
// An alive check this much later than due says this side's thread was held up.
constexpr int64_t kLateCheckMs = 1000;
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
    _aliveCheckPeriod = kAliveTimeoutMs;
    _aliveCheckDue = _lastReceived + _aliveCheckPeriod;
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
    const int64_t now = _platform->elapsedMilliseconds();
    const int64_t late = now - _aliveCheckDue;
    _aliveCheckDue = now + _aliveCheckPeriod;
    // A check that comes well after it was due means this side's thread was held up (a long call
    // on its event loop, a busy machine): what the peer sent meanwhile may be waiting unread in
    // the connection, read only after this check. Such a check does not judge the silence; the
    // next one does, once those messages have been read.
    if (late > kLateCheckMs) {
        log(1, "Alive check " + std::to_string(late) + " msecs late; the silence is judged at the next check");
        if (_aliveCheckTimer == -1) {
            _aliveCheckTimer = registerTimer(_aliveCheckPeriod, true);
            _aliveCheckSingleShot = _aliveCheckTimer != -1;
        }
        return;
    }
    const int64_t silence = now - _lastReceived;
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

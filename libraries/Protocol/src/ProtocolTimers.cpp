// Protocol: authentication, keep-alive and resume-session timers, and resuming a lost session.

#include "unifiedprotocol/Protocol.h"

#include "Origin.h"
#include "ProtocolLog.h"
#include "unifiedprotocol/BaseModule.h"
#include "unifiedprotocol/Exceptions.h"
#include "unifiedprotocol/Module.h"
#include "unifiedprotocol/ModuleType.h"
#include "unifiedprotocol/States.h"

#include <cinttypes>

namespace unifiedprotocol {

int Protocol::registerProtocolTimer(int64_t intervalMs, Module* module, bool singleShot)
{
    if (!_platform)
        return -1;
    return _platform->registerTimer(this, intervalMs, module, singleShot);
}

int Protocol::registerSingleShotTimer(int64_t intervalMs) { return registerProtocolTimer(intervalMs, nullptr, true); }

int Protocol::registerModuleTimer(int64_t intervalMs, Module* module)
{
    return registerProtocolTimer(intervalMs, module, true);
}

int Protocol::registerOrThrow(int64_t intervalMs, bool singleShot, const char* function)
{
    const int id = registerProtocolTimer(intervalMs, nullptr, singleShot);
    if (id <= 0)
        throw Exception("Timer not registered", UP_ORIGIN(function));
    return id;
}

// The Protocol remembers one id per kind; a kind registered again (keep-alive on re-entering
// AUTHENTICATION_VERIFIED, authentication after a client resume) first drops the earlier timer so
// that no stale expiry can arrive, not even after destruction.
void Protocol::releaseTimer(int& timerId)
{
    if (timerId > 0)
        unregisterTimer(timerId);
    timerId = 0;
}

void Protocol::unregisterTimer(int timerId)
{
    if (!_platform)
        return;
    UP_LOG(_platform, LOG_DEBUG, "[Protocol::unregisterTimer] timer id = %d unregistered.", timerId);
    _platform->unregisterTimer(timerId);
}

void Protocol::registerAuthenticationTimer()
{
    releaseTimer(_authenticationTimerId);
    _authenticationTimerId =
        registerOrThrow(_authenticationTimeout, false, "unifiedprotocol::Protocol::registerAuthenticationTimer");
    UP_LOG(_platform, LOG_DEBUG, "[Protocol::registerAuthenticationTimer]  authentication timer registered<<%d>>",
           _authenticationTimerId);
}

void Protocol::unregisterAuthenticationTimer()
{
    releaseTimer(_authenticationTimerId);
    UP_LOG(_platform, LOG_DEBUG, "[Protocol::unregisterAuthenticationTimer] authentication timer unregisterd.");
}

void Protocol::registerKeepAliveTimer()
{
    releaseTimer(_keepAliveTimerId);
    _keepAliveTimerId = registerOrThrow(KEEPALIVE_INTERVAL_MS, false, "unifiedprotocol::Protocol::registerKeepAliveTimer");
    _lastMessageTime = _platform ? _platform->elapsedMilliseconds() : 0;
    UP_LOG(_platform, LOG_DEBUG, "[Protocol::registerKeepAliveTimer]  keepalive timer registered<<%d>>",
           _keepAliveTimerId);
}

void Protocol::registerResumeSessionTimer()
{
    releaseTimer(_resumeSessionTimerId);
    _resumeSessionTimerId =
        registerOrThrow(RESUME_SESSION_TIMEOUT_MS, true, "unifiedprotocol::Protocol::registerResumeSessionTimer");
    UP_LOG(_platform, LOG_DEBUG, "[Protocol::registerResumeSessionTimer]  resume session timer registered<<%d>>",
           _resumeSessionTimerId);
}

void Protocol::setAuthenticationTimeout(int64_t milliseconds)
{
    if (!dynamic_cast<Idle*>(_state)) {
        UP_LOG(_platform, LOG_WARNING,
               "[Protocol::setAuthenticationTimeout]: authentication timeout configuration allowed in Idle state only");
        throw InvalidOperationError(MT_PROTOCOL, "authentication timeout",
                                    "authentication timeout configuration allowed in Idle state only",
                                    UP_ORIGIN("unifiedprotocol::Protocol::setAuthenticationTimeout"));
    }
    _authenticationTimeout = milliseconds;
}

void Protocol::timerEvent(int timerId, void* context)
{
    try {
        if (context) {
            static_cast<Module*>(context)->timerEvent(timerId);
            UP_LOG(_platform, LOG_DEBUG, "[Protocol::timerEvent] id = %d", timerId);
        } else if (timerId == _keepAliveTimerId) {
            checkAlive();
        } else if (timerId == _resumeSessionTimerId) {
            _resumeSessionTimerId = 0; // single-shot: the platform has already forgotten it
            UP_LOG(_platform, LOG_DEBUG, "[Protocol::timerEvent] resume session timer has expired.");
            try {
                _state->handleResumeSessionTimeout();
            } catch (const Exception& e) {
                UP_LOG(_platform, LOG_WARNING, "[Protocol::timerEvent] %s", e.getDetailedMessage().c_str());
            }
        } else if (timerId == _authenticationTimerId) {
            UP_LOG(_platform, LOG_DEBUG, "[Protocol::timerEvent] authentication timer has expired.");
            disconnectChannel();
        }
    } catch (const Exception& e) {
        UP_LOG(_platform, LOG_WARNING, "[Protocol::timerEvent] %s", e.getDetailedMessage().c_str());
    } catch (const std::exception& e) {
        UP_LOG(_platform, LOG_WARNING, "[Protocol::timerEvent] std::exception: %s", e.what());
    } catch (...) {
        UP_LOG(_platform, LOG_WARNING, "[Protocol::timerEvent] unknown exception");
    }
}

void Protocol::checkAlive()
{
    const int64_t now = _platform ? _platform->elapsedMilliseconds() : 0;
    if (!dynamic_cast<Connected*>(_state)) {
        UP_LOG(_platform, LOG_WARNING, "Not connected: Not checking if connection is still alive.");
        return;
    }
    _previousCheckTime = _lastCheckTime;
    _lastCheckTime = now;
    if (_lastMessageTime != 0 && now - _lastMessageTime > KEEPALIVE_TIMEOUT_TRESHOLD) {
        UP_LOG(_platform, LOG_WARNING,
               "No alive messages for more than %d milli-seconds! It is now %" PRId64 "; last message was at %" PRId64
               ", previous last message was at %" PRId64 ", previous check was at %" PRId64 ".",
               static_cast<int>(KEEPALIVE_TIMEOUT_TRESHOLD), now, _lastMessageTime, _previousLastMessageTime,
               _previousCheckTime);
        _lastMessageTime = now;
        if (++_keepAliveMisses >= KEEPALIVE_MISSES_TO_DISCONNECT) {
            UP_LOG(_platform, LOG_WARNING, "KEEPALIVE_TIMEOUT_TRESHOLD; channel will now disconnect!!");
            _keepAliveMisses = 0;
            disconnectChannel();
            return;
        }
    }
    if (sendTextMessage(std::string()) < 0) {
        UP_LOG(_platform, LOG_WARNING, "sendTextMessage in checkAlive FAILED: channel will now disconnect!!");
        _keepAliveMisses = 0;
        disconnectChannel();
    }
}

void Protocol::decideOnResume()
{
    UP_LOG(_platform, LOG_WARNING, "[Protocol::decideOnResume]: _resumeCounter = %u", _resumeCounter);
    const bool resumable = _baseModule && _baseModule->localCanResumeSession() &&
                           _baseModule->peerCanResumeSession() && _resumeCounter > 0;
    if (!resumable) {
        closeSession("[Protocol::decideOnResume]: unable to resume");
        return;
    }
    try {
        --_resumeCounter;
        registerResumeSessionTimer();
        setState(new ResumeSession(this));
        if (_protocolEventListener)
            _protocolEventListener->resumeSessionStartedEvent(_packetChannel);
    } catch (const Exception&) {
        closeSession("[Protocol::decideOnResume]: exception handled");
    }
}

void Protocol::resumeSession(PacketChannel* channel, const JsonRpcID& id)
{
    if (_isClient) {
        if (!id.isNull()) {
            UP_LOG(_platform, LOG_INFO, "[Protocol::resumeSession] invalid jsonID in client module");
            throw ModuleError(MT_PROTOCOL, "jsonID should be zero for client",
                              UP_ORIGIN("unifiedprotocol::Protocol::resumeSession"));
        }
        _state->handleResumeSession();
        _packetChannel = channel;
        if (_packetChannel)
            _packetChannel->setEventListener(this);
        releaseTimer(_resumeSessionTimerId);
        if (_packetChannel)
            _packetChannel->connect();
        const int64_t now = _platform ? _platform->elapsedMilliseconds() : 0;
        _lastMessageTime = now;
        _previousLastMessageTime = now;
        _keepAliveMisses = 0;
        registerAuthenticationTimer();
        _resumed = true;
        return;
    }
    if (id.isNull()) {
        UP_LOG(_platform, LOG_INFO, "[Protocol::resumeSession] invalid jsonID in server module");
        throw ModuleError(MT_PROTOCOL, "jsonID should not be zero for server",
                          UP_ORIGIN("unifiedprotocol::Protocol::resumeSession"));
    }
    _state->handleResumeSession();
    _packetChannel = channel;
    if (_packetChannel)
        _packetChannel->setEventListener(this);
    releaseTimer(_resumeSessionTimerId);
    registerKeepAliveTimer();
    sendAcceptReply(id, false);
    UP_LOG(_platform, LOG_DEBUG, "[Protocol::acceptConnect] : accept connect Reply sent");
}

} // namespace unifiedprotocol

/*
 * Carries bytes between two linked ends by appending each write to the other end's _inbox. A timer
 * later raises _visible, the length of the prefix that bytesAvailable and read work with, and its
 * context tells timerEvent which event to deliver. Closing is final: a closed end refuses connect,
 * write and injected bytes.
 */
#include "unifiedprotocol_testsupport/InMemoryChannel.h"

#include <cstring>

namespace unifiedprotocol_testsupport {

namespace {
// Event kinds carried as the timer context.
char kConnected;
// Only the address is used, to tell this kind from the others; the value is never read.
char kData;
char kClosed;
} // namespace

InMemoryChannelPair::InMemoryChannelPair(unifiedprotocol::Platform* platform)
    : _client(new InMemoryChannel(platform)), _server(new InMemoryChannel(platform))
{
    _client->_peer = _server;
    _server->_peer = _client;
}

InMemoryChannel::~InMemoryChannel()
{
    // Pending timers hold a pointer to this object, so they have to go before it does.
    for (int id : _timers)
        _platform->unregisterTimer(id);
    // Without a peer the other end can still write, but its bytes are only recorded in _written.
    if (_peer)
        _peer->_peer = nullptr;
}

void InMemoryChannel::schedule(int kind)
{
    void* context = kind == 0 ? &kConnected : kind == 1 ? &kData : &kClosed;
    const int id = _platform->registerTimer(this, 0, context, true);
    // A refused timer returns -1; its event is then not delivered.
    if (id > 0)
        _timers.insert(id);
}

bool InMemoryChannel::connect()
{
    if (_closed)
        return false;
    if (!_connected) {
        _connected = true;
        schedule(0);
    }
    return true;
}

void InMemoryChannel::disconnect()
{
    ++_disconnectCalls;
    if (_closed)
        return;
    deliverClosed();
    if (_peer)
        _peer->deliverClosed();
}

void InMemoryChannel::deliverClosed()
{
    if (_closed)
        return;
    _closed = true;
    // An end that never connected closes without a disconnected event.
    const bool wasConnected = _connected;
    _connected = false;
    if (wasConnected)
        schedule(2);
}

int InMemoryChannel::write(const char* data, int size)
{
    if (_failWrites || _closed)
        return -1;
    _written.append(data, static_cast<size_t>(size));
    if (_peer)
        _peer->inject(std::string(data, static_cast<size_t>(size)));
    return size;
}

void InMemoryChannel::inject(const std::string& bytes)
{
    if (_closed || bytes.empty())
        return;
    _inbox += bytes;
    schedule(1);
}

int InMemoryChannel::read(char* data, int size)
{
    // Limited to _visible, so bytes not yet announced stay hidden.
    const size_t n = std::min(static_cast<size_t>(size > 0 ? size : 0), _visible);
    std::memcpy(data, _inbox.data(), n);
    _inbox.erase(0, n);
    _visible -= n;
    return static_cast<int>(n);
}

void InMemoryChannel::timerEvent(int timerId, void* context)
{
    _timers.erase(timerId);
    if (context == &kConnected) {
        if (_connected && _eventListener)
            _eventListener->connectedEvent();
    } else if (context == &kData) {
        // In burst mode, writes of 3 and 5 bytes schedule two timers: the first can expose all 8,
        // and the second then stops here without a further event.
        if (_closed || _visible >= _inbox.size())
            return;
        if (_delivery == Delivery::ByteByByte) {
            _visible += 1;
            if (_visible < _inbox.size())
                schedule(1);
        } else {
            _visible = _inbox.size();
        }
        if (_eventListener)
            _eventListener->dataAvailableEvent();
    } else if (context == &kClosed) {
        if (_eventListener)
            _eventListener->disconnectedEvent("in-memory channel closed");
    }
}

} // namespace unifiedprotocol_testsupport

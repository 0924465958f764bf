/*
 * Frames packets over a byte channel as a big-endian header with two lengths, then the JSON bytes,
 * then the binary bytes. Sending builds one buffer and writes it in a single call. Receiving keeps
 * its position in members, so a packet may arrive in pieces over several notifications. One
 * receive call hands at most one packet to the listener, and a platform timer re-enters the same
 * method for leftover bytes. The object registers itself as the channel's listener and owns the
 * channel.
 */
#include "unifiedprotocol/DefaultPacketChannel.h"

#include "unifiedprotocol/JsonUtils.h"

#include <algorithm>
#include <cinttypes>
#include <climits>
#include <cstring>

namespace unifiedprotocol {

namespace {
// Bytes 0-1 hold the version, 2-5 the JSON length and 6-9 the binary length; send and
// dataAvailableEvent must agree on these offsets.
constexpr int JSON_LENGTH_OFFSET = 2;
constexpr int BINARY_LENGTH_OFFSET = 6;
} // namespace

DefaultPacketChannel::DefaultPacketChannel(Platform* platform, Channel* channel)
    : PacketChannel(platform), _channel(channel)
{
    _channel->setEventListener(this);
}

DefaultPacketChannel::~DefaultPacketChannel()
{
    // No continuation timer may fire into a destroyed channel.
    if (_platform)
        for (int id : _pendingTimers)
            _platform->unregisterTimer(id);
    _pendingTimers.clear();
    // Detached before the delete, so the channel holds no pointer to this half-destroyed object
    // while it is torn down.
    _channel->setEventListener(nullptr);
    delete _channel;
}

bool DefaultPacketChannel::connect() { return _channel->connect(); }
void DefaultPacketChannel::disconnect() { _channel->disconnect(); }
bool DefaultPacketChannel::isConnected() { return _channel->isConnected(); }

// Returns -1 for an oversized packet, otherwise what the channel's write returns. With 5 JSON and
// 3 binary bytes the total is HEADER_SIZE + 8 and the binary part starts at HEADER_SIZE + 5.
int64_t DefaultPacketChannel::send(const Packet& packet)
{
    const int64_t jsonLength = static_cast<int64_t>(packet.json.size());
    const int64_t binaryLength = static_cast<int64_t>(packet.binary.size());
    // A receiver drops anything larger and could not find the next header after it.
    if (jsonLength + binaryLength > MAX_PAYLOAD) {
        if (_platform)
            _platform->log(LOG_ERROR,
                           "[DefaultPacketChannel::send] Packet of %" PRId64 " payload bytes exceeds the maximum "
                           "of %" PRId64 "; not sent",
                           jsonLength + binaryLength, MAX_PAYLOAD);
        return -1;
    }
    const int64_t total = HEADER_SIZE + jsonLength + binaryLength;
    std::vector<char> buffer(static_cast<size_t>(total), 0);
    writeUInt16BigEndian(HEADER_VERSION, buffer.data());
    writeUInt32BigEndian(static_cast<uint32_t>(jsonLength), buffer.data() + JSON_LENGTH_OFFSET);
    writeUInt32BigEndian(static_cast<uint32_t>(binaryLength), buffer.data() + BINARY_LENGTH_OFFSET);
    if (jsonLength > 0)
        std::memcpy(buffer.data() + HEADER_SIZE, packet.json.data(), packet.json.size());
    // An empty vector may give a null data pointer, which memcpy must not receive even for zero
    // bytes.
    if (binaryLength > 0)
        std::memcpy(buffer.data() + HEADER_SIZE + jsonLength, packet.binary.data(), packet.binary.size());
    return _channel->write(buffer.data(), static_cast<int>(total));
}

// Returns true when a complete header is held; false when the call must end and wait for more bytes.
bool DefaultPacketChannel::readHeader(int64_t& available)
{
    // A header is not started until it could be read whole; after a short read has left part of it
    // in _header, fewer bytes are enough to go on.
    if (_headerBytes == 0 && available < HEADER_SIZE)
        return false;
    const int wanted = HEADER_SIZE - _headerBytes;
    const int n = _channel->read(_header + _headerBytes, static_cast<int>(std::min<int64_t>(wanted, available)));
    if (n <= 0)
        return false;
    _headerBytes += n;
    available -= n;
    return _headerBytes == HEADER_SIZE;
}

void DefaultPacketChannel::dataAvailableEvent()
{
    if (_broken)
        return;
    int64_t available = _channel->bytesAvailable();
    if (available <= 0)
        return;

    bool completed = false;
    Packet packet;
    if (!_headerParsed) {
        if (!readHeader(available))
            return;
        _headerBytes = 0;
        _jsonLength = readUInt32BigEndian(_header + JSON_LENGTH_OFFSET);
        _binaryLength = readUInt32BigEndian(_header + BINARY_LENGTH_OFFSET);
        // Widened before adding: two lengths of 3,000,000,000 would wrap to 1,705,032,704 in 32
        // bits and defeat the limit check.
        _expected = static_cast<int64_t>(_jsonLength) + static_cast<int64_t>(_binaryLength);
        _buffer.clear();
        if (_expected == 0) {
            completed = true;
        } else if (_expected > MAX_PAYLOAD) {
            // Set before disconnecting, so a notification raised from inside disconnect returns at
            // the top.
            _broken = true;
            if (_platform)
                _platform->log(LOG_ERROR,
                               "[DefaultPacketChannel::dataAvailableEvent] Header announces %" PRId64
                               " payload bytes, more than %" PRId64 "; the stream cannot be reframed, disconnecting",
                               _expected, MAX_PAYLOAD);
            _channel->disconnect();
            return;
        } else {
            _buffer.assign(static_cast<size_t>(_expected), 0);
            _headerParsed = true;
            _received = 0;
        }
    }

    if (_headerParsed) {
        // The read stops at the end of this packet, leaving the next header in the channel;
        // INT_MAX keeps the cast to int in range.
        const int64_t n = std::min<int64_t>({_expected - _received, available, INT_MAX});
        if (n > 0) {
            const int got = _channel->read(_buffer.data() + _received, static_cast<int>(n));
            if (got > 0) {
                _received += got;
                available -= got;
            }
            if (got < n)
                available = 0; // short read: keep what arrived and wait for the next notification
        }
        if (_received == _expected) {
            _headerParsed = false;
            // The explicit length keeps zero bytes inside the JSON part; with lengths 5 and 3,
            // bytes 0-4 go to json and 5-7 to binary.
            packet.json.assign(_buffer.data(), _jsonLength);
            packet.binary.assign(_buffer.begin() + _jsonLength, _buffer.end());
            _buffer.clear();
            _jsonLength = 0;
            _binaryLength = 0;
            completed = true;
        }
    }

    if (!completed)
        return;
    // Bytes of a following packet may bring no further notification, so a timer resumes reading.
    // It is registered before delivery because no member is touched after the listener returns.
    if (available > 0 && _platform) {
        const int id = _platform->registerTimer(this, 1, nullptr, true);
        if (id > 0)
            _pendingTimers.insert(id);
    }
    // Delivery comes last: the listener may disconnect or otherwise re-enter this object.
    if (_eventListener)
        _eventListener->packetReceived(packet);
}

void DefaultPacketChannel::connectedEvent()
{
    if (_eventListener)
        _eventListener->connectedEvent();
    dataAvailableEvent();
}

void DefaultPacketChannel::disconnectedEvent(std::string reason)
{
    if (_eventListener)
        _eventListener->disconnectedEvent(reason);
}

void DefaultPacketChannel::timerEvent(int timerId, void* context)
{
    // Erased before reading on, since dataAvailableEvent may register a new timer whose id must
    // stay in the set.
    _pendingTimers.erase(timerId);
    if (context == nullptr)
        dataAvailableEvent();
}

} // namespace unifiedprotocol

#include "connection/button/ChannelEDSAdaptor.h"

#include <QStringList>

#include <algorithm>

namespace DatapumpComm {

ChannelEDSAdaptor::ChannelEDSAdaptor(std::weak_ptr<datapump::ChannelControl> channelControl, QString descriptor,
                                     QString address)
    : m_channelControl(std::move(channelControl)), m_address(std::move(address)), m_descriptor(std::move(descriptor))
{
}

ChannelEDSAdaptor::~ChannelEDSAdaptor()
{
    if (m_connected)
        mpDisconnect();
}

void ChannelEDSAdaptor::mpConnect()
{
    auto control = m_channelControl.lock();
    if (!control) {
        emit sgError(tr("[ChannelEDSAdaptor]: Configuration error: failed to connect because there is no USB "
                        "connection to connect to."));
        return;
    }
    // The port is the text after the first colon. Without one (or with no number there) there is
    // no channel to open: a channel to port 0 would reach nothing on the Base Unit side.
    const QStringList parts = m_address.split(QLatin1Char(':'));
    bool valid = false;
    const uint port = parts.size() > 1 ? parts.at(1).toUInt(&valid, 10) : 0;
    if (!valid || port > 0xFFFF) {
        emit sgError(tr("[ChannelEDSAdaptor]: Configuration error: failed to connect because the address \"%1\" "
                        "names no port.")
                         .arg(m_address));
        return;
    }
    const uint8_t id = control->openChannel(m_descriptor.toUtf8().toStdString(), uint16_t(port), this);
    if (id == 0) {
        emit sgError(tr("[ChannelEDSAdaptor]: failed to connect because no channel is free."));
        return;
    }
    m_channelId = id;
    m_connected = true;
    if (!m_descriptor.isEmpty()) {
        const QByteArray name = m_descriptor.toUtf8();
        const char length[2] = {char((name.size() >> 8) & 0xFF), char(name.size() & 0xFF)};
        mpWriteData(length, 2);
        mpWrite(name);
    }
    emit sgConnected();
}

void ChannelEDSAdaptor::mpDisconnect()
{
    if (m_connected) {
        if (auto control = m_channelControl.lock())
            control->closeChannel(m_channelId);
        m_connected = false;
    }
    emit sgDisconnected();
}

qint64 ChannelEDSAdaptor::mpWriteData(const char* data, qint64 length)
{
    auto control = m_channelControl.lock();
    if (!control) {
        emit sgError(tr("[ChannelEDSAdaptor]: Configuration error: failed to send the data because there is no USB "
                        "connection to send it to."));
        return 0;
    }
    // Before the channel is open its id is 0, the control channel: bytes sent there would be taken
    // for channel-control messages by the Base Unit.
    if (!m_connected || m_channelId == 0) {
        emit sgError(tr("[ChannelEDSAdaptor]: failed to send data because the channel is not open."));
        return 0;
    }
    if (length <= 0)
        return 0;
    if (!control->send(reinterpret_cast<const uint8_t*>(data), length, m_channelId)) {
        emit sgError(tr("[ChannelEDSAdaptor]: failed to send data."));
        return 0;
    }
    return length;
}

qint64 ChannelEDSAdaptor::mpWrite(const QByteArray& data) { return mpWriteData(data.constData(), data.size()); }

qint64 ChannelEDSAdaptor::mpBytesAvailable()
{
    std::lock_guard<std::mutex> lock(m_bufferMutex);
    return m_buffered;
}

qint64 ChannelEDSAdaptor::takeLocked(char* data, qint64 max, bool consume)
{
    const qint64 n = std::max<qint64>(0, std::min<qint64>(max, m_buffered));
    qint64 copied = 0;
    int offset = m_frontOffset;
    auto chunk = m_chunks.begin();
    while (copied < n) {
        const qint64 take = std::min<qint64>(n - copied, chunk->size() - offset);
        std::copy_n(chunk->constData() + offset, take, data + copied);
        copied += take;
        offset += int(take);
        if (offset == chunk->size()) {
            ++chunk;
            offset = 0;
        }
    }
    if (consume) {
        m_chunks.erase(m_chunks.begin(), chunk);
        m_frontOffset = offset;
        m_buffered -= n;
    }
    return n;
}

QByteArray ChannelEDSAdaptor::mpRead(qint64 max)
{
    std::lock_guard<std::mutex> lock(m_bufferMutex);
    QByteArray out(int(std::max<qint64>(0, std::min<qint64>(max, m_buffered))), Qt::Uninitialized);
    takeLocked(out.data(), out.size(), true);
    return out;
}

qint64 ChannelEDSAdaptor::mpRead(char* data, qint64 max)
{
    std::lock_guard<std::mutex> lock(m_bufferMutex);
    return takeLocked(data, max, true);
}

qint64 ChannelEDSAdaptor::mpPeek(char* data, qint64 max)
{
    std::lock_guard<std::mutex> lock(m_bufferMutex);
    return takeLocked(data, max, false);
}

QByteArray ChannelEDSAdaptor::mpReadAll()
{
    std::lock_guard<std::mutex> lock(m_bufferMutex);
    if (m_chunks.size() == 1 && m_frontOffset == 0) {
        QByteArray out = std::move(m_chunks.front());
        m_chunks.clear();
        m_buffered = 0;
        return out;
    }
    QByteArray out(int(m_buffered), Qt::Uninitialized);
    takeLocked(out.data(), out.size(), true);
    return out;
}

void ChannelEDSAdaptor::onDataReceived(const uint8_t* data, uint16_t length)
{
    if (length == 0)
        return;
    {
        std::lock_guard<std::mutex> lock(m_bufferMutex);
        m_chunks.emplace_back(reinterpret_cast<const char*>(data), int(length));
        m_buffered += length;
    }
    emit sgReadyRead();
}

} // namespace DatapumpComm

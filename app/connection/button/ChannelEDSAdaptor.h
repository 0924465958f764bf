#pragma once

#include "connection/EDSAbstractConnection.h"

#include <datapump/ChannelControl.h>

#include <QByteArray>
#include <QString>

#include <deque>
#include <memory>
#include <mutex>

namespace DatapumpComm {

// One channel of the data pump as an EDS byte connection. Connecting opens a channel named by the
// descriptor to the port written after the first colon of the address and sends the descriptor as
// the channel's first message (16-bit big-endian length, then the UTF-8 bytes); writes go straight
// into the channel; received bytes wait in a buffer until they are read.
//
// Threads: belongs to the thread that made it (connect, disconnect and write run there). The data
// pump delivers on its receiving thread; the receive buffer is the only state shared with it and
// is guarded by one mutex; sgReadyRead is emitted on the receiving thread, outside the lock.
// The channel control is held weakly and locked per use, so the adaptor may outlive its client.
class ChannelEDSAdaptor : public EDSAbstractConnection, public datapump::ChannelControl::Listener {
    Q_OBJECT
public:
    ChannelEDSAdaptor(std::weak_ptr<datapump::ChannelControl> channelControl, QString descriptor, QString address);
    // Closes the channel first when connected (sgDisconnected is emitted).
    ~ChannelEDSAdaptor() override;

    qint64 mpWriteData(const char* data, qint64 length) override;
    qint64 mpWrite(const QByteArray& data) override;
    qint64 mpBytesAvailable() override;
    qint64 mpBytesToWrite() override { return 0; }
    QByteArray mpRead(qint64 max) override;
    qint64 mpRead(char* data, qint64 max) override;
    qint64 mpPeek(char* data, qint64 max) override;
    QByteArray mpReadAll() override;
    bool mpFlush() override { return true; }

    bool mpIsConnected() override { return m_connected; }
    void mpConnect() override;
    void mpDisconnect() override;
    QString mpGetPeerAddress() override { return m_address; }

    // Receiving thread.
    void onDataReceived(const uint8_t* data, uint16_t length) override;

    uint8_t channelId() const { return m_channelId; }

private:
    // Copies up to max unread bytes and, when consuming, drops them; the lock is held.
    qint64 takeLocked(char* data, qint64 max, bool consume);

    std::weak_ptr<datapump::ChannelControl> m_channelControl;
    QString m_address;
    uint8_t m_channelId = 0;
    bool m_connected = false;
    std::mutex m_bufferMutex;
    // Received bytes in the pieces they came in (each at most 64 KiB): reads take from the front
    // piece, so a long backlog is read in time linear to its size and never moved as a whole.
    std::deque<QByteArray> m_chunks;
    int m_frontOffset = 0; // bytes of the front piece already read
    qint64 m_buffered = 0;
    QString m_descriptor;
};

} // namespace DatapumpComm

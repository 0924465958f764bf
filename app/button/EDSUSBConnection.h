#pragma once

#include "button/EDSUSBConnectionThreads.h"
#include "connection/EDSAbstractConnection.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <memory>
#include <mutex>

class CBlockCircularBuffer;
class EDSUSBConnectionClient;
class QTimer;

// An EDS connection whose bytes travel on one channel of a Gen2/Gen3 Button link. Writes go straight
// into the channel's outgoing link buffer when nothing waits before them and they fit; otherwise
// they wait whole in mvOutDataBuffer (order kept) for the output thread. Received bytes reach
// mvInDataBuffer through the input thread, which emits sgReadyRead on its own thread.
// Whether the channel carries data is the Button's call: the connection client forwards its
// network on/off reports to mpHandleNetworkOn/mpHandleNetworkOff.
// Threads: the owner thread runs mpConnect, the slots and the connect timer; writers and readers may
// be anywhere. The out lock guards the outgoing side, the in lock the incoming side; no operation
// holds both.
class EDSUSBConnection : public EDSAbstractConnection {
    Q_OBJECT
public:
    enum State { Disconnected = 0, Connecting = 1, Connected = 2 };
    // Above this many bytes waiting in mvOutDataBuffer a Warning is logged (the queue is not bounded).
    static constexpr int kQueueWarning = 64 * 1024 * 1024;

    // client may be null (a connection without a Button link, as tests make it); so may the buffers.
    EDSUSBConnection(EDSUSBConnectionClient* client, std::shared_ptr<CBlockCircularBuffer> in,
                     std::shared_ptr<CBlockCircularBuffer> out, const QString& descriptor, const QString& address);
    ~EDSUSBConnection() override;

    qint64 mpWriteData(const char* data, qint64 length) override;
    qint64 mpWrite(const QByteArray& data) override;
    qint64 mpBytesAvailable() override;
    qint64 mpBytesToWrite() override;
    QByteArray mpRead(qint64 max) override;
    qint64 mpRead(char* data, qint64 max) override;
    qint64 mpPeek(char* data, qint64 max) override;
    QByteArray mpReadAll() override;
    bool mpFlush() override;
    bool mpIsConnected() override { return mvState == Connected; }
    void mpConnect() override;
    void mpDisconnect() override;
    QString mpGetPeerAddress() override { return mvPeerAddress; }

    // One transfer each way; called by the output and the input thread.
    void mpTransferDataToCircularBuffer();
    void mpOnDataTransferTimeout();
    void mpLogStatus();

    int state() const { return mvState; }
    QString descriptor() const { return mvDescriptor; }
    // The client is going away before this connection: forget it.
    void mpDetachClient();

public slots:
    void mpHandleNetworkOn();
    void mpHandleNetworkOff();
    void mpOnConnectionTimeout();
    void mpOnConnectionBroken();

protected:
    EDSUSBConnectionClient* client() const { return mvClient; }

private:
    EDSUSBConnectionClient* mvClient;
    EDSUSBConnectionOutputThread mvOutputThread;
    EDSUSBConnectionInputThread mvInputThread;
    std::mutex mvOutLock;
    QByteArray mvOutDataBuffer;
    std::shared_ptr<CBlockCircularBuffer> mpCircularBufferOut;
    std::mutex mvInLock;
    std::shared_ptr<CBlockCircularBuffer> mpCircularBufferIn;
    QByteArray mvInDataBuffer;
    QString mvDescriptor;
    QString mvPeerAddress;
    std::atomic<int> mvState{Disconnected};
    QTimer* mvConnectTimer;
    uint32_t mvTransferThreshold = 0;
    bool mvQueueWarned = false;
};

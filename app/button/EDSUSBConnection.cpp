#include "button/EDSUSBConnection.h"

#include "button/EDSUSBConnectionClient.h"
#include "button/link/CBlockCircularBuffer.h"
#include "eds/EDSMessageStream.h"

#include <lol/QtStream.h>
#include <lol/lol.h>

#include <QTimer>

#include <algorithm>
#include <limits>

// ---------------------------------------------------------------- connection

EDSUSBConnection::EDSUSBConnection(EDSUSBConnectionClient* client, std::shared_ptr<CBlockCircularBuffer> in,
                                   std::shared_ptr<CBlockCircularBuffer> out, const QString& descriptor,
                                   const QString& address)
    : mvClient(client), mvOutputThread(this), mvInputThread(this), mpCircularBufferOut(std::move(out)),
      mpCircularBufferIn(std::move(in)), mvDescriptor(descriptor), mvPeerAddress(address),
      mvConnectTimer(new QTimer(this))
{
    mvConnectTimer->setSingleShot(true);
    mvConnectTimer->setInterval(5000);
    connect(mvConnectTimer, &QTimer::timeout, this, &EDSUSBConnection::mpOnConnectionTimeout);
    mvTransferThreshold = mpCircularBufferOut ? mpCircularBufferOut->capacity() / 2 : 0;
    if (mvClient)
        connect(mvClient, &EDSUSBConnectionClient::sgDongleConnectionBroken, this,
                &EDSUSBConnection::mpOnConnectionBroken);
}

EDSUSBConnection::~EDSUSBConnection()
{
    LOL_DEBUG << "[EDSUSBConnection::~EDSUSBConnection] Begin...";
    if (mvClient)
        disconnect(mvClient, nullptr, this, nullptr);
    LOL_DEBUG << "[EDSUSBConnection::~EDSUSBConnection] Stopping output thread.";
    mvOutputThread.mpStop();
    LOL_DEBUG << "[EDSUSBConnection::~EDSUSBConnection] Deleting output thread.";
    LOL_DEBUG << "[EDSUSBConnection::~EDSUSBConnection] Stopping input thread.";
    mvInputThread.mpStop();
    LOL_DEBUG << "[EDSUSBConnection::~EDSUSBConnection] Deleting input thread.";
    LOL_DEBUG << "[EDSUSBConnection::~EDSUSBConnection] Handle connection deletion.";
    if (mvClient)
        mvClient->mpHandleConnectionDeletion(this);
    LOL_DEBUG << "[EDSUSBConnection::~EDSUSBConnection] Deleting mutexes.";
    LOL_DEBUG << "[EDSUSBConnection::~EDSUSBConnection] End.";
}

void EDSUSBConnection::mpDetachClient()
{
    if (mvClient)
        disconnect(mvClient, nullptr, this, nullptr);
    mvClient = nullptr;
}

qint64 EDSUSBConnection::mpWriteData(const char* data, qint64 length)
{
    std::lock_guard<std::mutex> lock(mvOutLock);
    if (mvState != Connected)
        LOL_ERROR << "[EDSUSBConnection::mpWriteData] Writing to connection that is not yet connected.";
    if (!mpCircularBufferOut)
        return 0;
    if (length <= 0)
        return 0;
    if (!mvOutDataBuffer.isEmpty() || length > qint64(std::numeric_limits<uint32_t>::max()) ||
        qint64(mpCircularBufferOut->getNumBytesForWrite()) < length ||
        !mpCircularBufferOut->write(data, uint32_t(length))) {
        mvOutDataBuffer.append(data, int(length));
        if (mvOutDataBuffer.size() > kQueueWarning && !mvQueueWarned) {
            mvQueueWarned = true;
            LOL_WARNING << "[EDSUSBConnection::mpWriteData] " << mvDescriptor << ": " << mvOutDataBuffer.size()
                        << " bytes wait for the Button link.";
        }
    }
    return length;
}

qint64 EDSUSBConnection::mpWrite(const QByteArray& data) { return mpWriteData(data.constData(), data.size()); }

qint64 EDSUSBConnection::mpBytesAvailable()
{
    std::lock_guard<std::mutex> lock(mvInLock);
    return mvInDataBuffer.size();
}

qint64 EDSUSBConnection::mpBytesToWrite()
{
    std::lock_guard<std::mutex> lock(mvOutLock);
    if (!mpCircularBufferOut)
        return 0;
    return qint64(mvOutDataBuffer.size()) + qint64(mpCircularBufferOut->getNumBytesForRead());
}

QByteArray EDSUSBConnection::mpRead(qint64 max)
{
    std::lock_guard<std::mutex> lock(mvInLock);
    const int n = int(std::min<qint64>(std::max<qint64>(max, 0), mvInDataBuffer.size()));
    QByteArray out = mvInDataBuffer.left(n);
    mvInDataBuffer.remove(0, n);
    return out;
}

qint64 EDSUSBConnection::mpRead(char* data, qint64 max)
{
    std::lock_guard<std::mutex> lock(mvInLock);
    const int n = int(std::min<qint64>(std::max<qint64>(max, 0), mvInDataBuffer.size()));
    std::copy(mvInDataBuffer.constData(), mvInDataBuffer.constData() + n, data);
    mvInDataBuffer.remove(0, n);
    return n;
}

qint64 EDSUSBConnection::mpPeek(char* data, qint64 max)
{
    std::lock_guard<std::mutex> lock(mvInLock);
    const int n = int(std::min<qint64>(std::max<qint64>(max, 0), mvInDataBuffer.size()));
    std::copy(mvInDataBuffer.constData(), mvInDataBuffer.constData() + n, data);
    return n;
}

QByteArray EDSUSBConnection::mpReadAll()
{
    std::lock_guard<std::mutex> lock(mvInLock);
    QByteArray out;
    out.swap(mvInDataBuffer);
    return out;
}

bool EDSUSBConnection::mpFlush()
{
    mpTransferDataToCircularBuffer();
    return true;
}

void EDSUSBConnection::mpConnect()
{
    if (mvState == Connected) {
        LOL_DEBUG << "[EDSUSBConnection::mpConnect] Connection is already established.";
        return;
    }
    if (!mpCircularBufferIn || !mpCircularBufferOut) {
        emit sgError(tr("[EDSUSBConnection::mpConnect] Could not connect with dongle."));
        return;
    }
    LOL_DEBUG << QStringLiteral("EDSUSBConnection::mpConnect[%1]").arg(mvDescriptor);
    mvState = Connecting;
    if (mvDescriptor.contains(QLatin1String("usb://audio"))) {
        LOL_DEBUG << QStringLiteral("EDSUSBConnection::mpConnect[%1] immediately starting input/output threads for audio ...")
                         .arg(mvDescriptor);
        mpHandleNetworkOn();
    } else {
        mvConnectTimer->start();
    }
}

void EDSUSBConnection::mpDisconnect()
{
    if (mvClient)
        mvClient->mpRequestNetworkOff(this);
    emit sgDisconnected();
}

void EDSUSBConnection::mpHandleNetworkOn()
{
    if (mvState == Connected) {
        LOL_DEBUG << QStringLiteral("[EDSUSBConnection::mpHandleNetworkOn] Connection <<%1>> already connected.")
                         .arg(mvDescriptor);
        return;
    }
    LOL_DEBUG << QStringLiteral("[EDSUSBConnection::mpHandleNetworkOn] Network is on for connection <<%1>>")
                     .arg(mvDescriptor);
    mvConnectTimer->stop();
    if (mvState == Connecting) {
        mvState = Connected;
        if (!mvClient || !mvClient->isDongleConnectionUp()) {
            emit sgError(tr("Could not connect with dongle"));
            return;
        }
        // A descriptor with ":" is an address, not a purpose: the Base Unit never gets it.
        if (!mvDescriptor.isEmpty() && !mvDescriptor.contains(QLatin1Char(':'))) {
            auto* stream = new EDSMessageStream(this);
            stream->mpSendMessage(mvDescriptor);
            LOL_DEBUG << QStringLiteral("Sending descriptor for USB connection: <<%1>>").arg(mvDescriptor);
            delete stream;
        }
        emit sgConnected();
    }
    LOL_DEBUG << QStringLiteral("EDSUSBConnection::mpHandleNetworkOn Starting output data transfer for %1 ...")
                     .arg(mvDescriptor);
    mvOutputThread.mpStart();
    LOL_DEBUG << QStringLiteral("EDSUSBConnection::mpHandleNetworkOn Starting input data transfer for %1 ...")
                     .arg(mvDescriptor);
    mvInputThread.mpStart();
}

void EDSUSBConnection::mpHandleNetworkOff()
{
    if (mvState == Connected)
        LOL_DEBUG << "EDSUSBConnection::mpHandleNetworkOff: Network connection lost while connection state is Connected.";
    else
        LOL_DEBUG << "EDSUSBConnection::mpHandleNetworkOff: Could not establish network connection.";
    emit sgDisconnected();
}

void EDSUSBConnection::mpOnConnectionTimeout()
{
    LOL_DEBUG << QStringLiteral("EDSUSBConnection::mpOnConnectionTimeout[%1]: Timeout while connecting.").arg(mvDescriptor);
    emit sgDisconnected();
}

void EDSUSBConnection::mpOnConnectionBroken()
{
    LOL_DEBUG << QStringLiteral("EDSUSBConnection::mpOnConnectionBroken[%1]").arg(mpGetName());
    mvState = Disconnected;
}

void EDSUSBConnection::mpTransferDataToCircularBuffer()
{
    std::lock_guard<std::mutex> lock(mvOutLock);
    if (!mpCircularBufferOut || mvOutDataBuffer.isEmpty() ||
        mpCircularBufferOut->getNumBytesForRead() >= mvTransferThreshold)
        return;
    const uint32_t space = mpCircularBufferOut->getNumBytesForWrite();
    const uint32_t n = std::min<uint32_t>(space, uint32_t(mvOutDataBuffer.size()));
    if (n == 0)
        return;
    LOL_DEBUG << QStringLiteral("Transferring %1 bytes from data buffer to circular buffer. Available space: %2 Total data: %3")
                     .arg(n)
                     .arg(space)
                     .arg(mvOutDataBuffer.size());
    if (mpCircularBufferOut->write(mvOutDataBuffer.constData(), n))
        mvOutDataBuffer.remove(0, int(n));
    if (mvOutDataBuffer.size() <= kQueueWarning)
        mvQueueWarned = false;
}

void EDSUSBConnection::mpOnDataTransferTimeout()
{
    {
        std::lock_guard<std::mutex> lock(mvInLock);
        if (!mpCircularBufferIn)
            return;
        const uint32_t n = mpCircularBufferIn->getNumBytesForRead();
        if (n == 0)
            return;
        QByteArray bytes(int(n), Qt::Uninitialized);
        if (!mpCircularBufferIn->read(bytes.data(), n, true)) {
            LOL_DEBUG << "EDSUSBConnection::mpOnDataTransferTimeout: Error in reading from circular buffer.";
            return;
        }
        mvInDataBuffer.append(bytes);
    }
    // Emitted outside the in lock: a direct receiver reads under it.
    emit sgReadyRead();
}

void EDSUSBConnection::mpLogStatus()
{
    if (!mpCircularBufferIn || !mpCircularBufferOut)
        return;
    // The received side is read under its own lock afterwards: no operation holds both.
    {
        std::lock_guard<std::mutex> lock(mvOutLock);
        LOL_DEBUG << QStringLiteral("EDSUSBConnection[%1]:mvOutDataBuffer: %2 bytes").arg(mvDescriptor).arg(mvOutDataBuffer.size());
        LOL_DEBUG << QStringLiteral("EDSUSBConnection[%1]:mpCircularBufferOut: %2 bytes")
                         .arg(mvDescriptor)
                         .arg(mpCircularBufferOut->getNumBytesForRead());
        LOL_DEBUG << QStringLiteral("EDSUSBConnection[%1]:mpCircularBufferIn: %2 bytes")
                         .arg(mvDescriptor)
                         .arg(mpCircularBufferIn->getNumBytesForRead());
    }
    std::lock_guard<std::mutex> lock(mvInLock);
    LOL_DEBUG << QStringLiteral("EDSUSBConnection[%1]:mvInDataBuffer: %2 bytes").arg(mvDescriptor).arg(mvInDataBuffer.size());
}

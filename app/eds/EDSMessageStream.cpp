#include "eds/EDSMessageStream.h"

#include "eds/EDSIODevice.h"

#include <lol/QtStream.h>
#include <lol/lol.h>

#include <QTimer>

#include <algorithm>

EDSMessageStream::EDSMessageStream(EDSIODevice* device) : QObject(device), m_device(device)
{
    if (!m_device)
        LOL_ERROR << "[EDSMessageStream::EDSMessageStream] IODevice is NULL!";
}

EDSMessageStream::~EDSMessageStream()
{
    LOL_DEBUG << "[EDSMessageStream::~EDSMessageStream]";
    mpStopListening();
}

void EDSMessageStream::mpStartListening(bool aSingleMessage)
{
    LOL_DEBUG << "[EDSMessageStream::mpStartListening]";
    if (m_listening)
        mpStopListening();
    if (!m_device)
        return;
    m_singleMessage = aSingleMessage;
    m_listening = true;
    connect(m_device, &EDSIODevice::sgReadyRead, this, &EDSMessageStream::mpOnDataAvailable);
    mpOnDataAvailable();
}

void EDSMessageStream::mpStopListening()
{
    m_listening = false;
    if (m_device)
        disconnect(m_device, &EDSIODevice::sgReadyRead, this, &EDSMessageStream::mpOnDataAvailable);
}

bool EDSMessageStream::mpSendMessage(const QString& message)
{
    if (!m_device)
        return false;
    const QByteArray body = message.toUtf8();
    if (body.size() > 0xFFFF) {
        LOL_ERROR << "[EDSMessageStream::mpSendMessage] Message of " << body.size()
                  << " bytes is too long for the 2-byte length; not sent.";
        return false;
    }
    const char header[2] = {char((body.size() >> 8) & 0xFF), char(body.size() & 0xFF)};
    m_device->mpWriteData(header, 2);
    m_device->mpWrite(body);
    return true;
}

void EDSMessageStream::mpOnDataAvailable()
{
    if (!m_listening || !m_device)
        return;
    qint64 available = std::min<qint64>(m_device->mpBytesAvailable(), 65535);
    if (available <= 0)
        return;
    m_lastArrival = QTime::currentTime();

    if (!m_reading) {
        if (available < 2)
            return;
        unsigned char header[2];
        if (m_device->mpRead(reinterpret_cast<char*>(header), 2) != 2)
            return;
        available -= 2;
        m_length = quint16(header[0] * 256 + header[1]);
        m_body.clear();
        if (m_length == 0) {
            const QByteArray rest = m_device->mpRead(std::min<qint64>(available, 256));
            LOL_ERROR << "[EDSMessageStream::mpOnDataAvailable] Bytes in data block is zero. Bytes available: "
                      << available << ". Remaining bytes in Base64: <<" << rest.toBase64() << ">>";
            emit sgErrorEncountered(QStringLiteral("Zero block encountered."));
            return;
        }
        m_body.resize(m_length);
        m_reading = true;
        m_received = 0;
    }

    const qint64 take = std::min<qint64>(m_length - m_received, available);
    if (take > 0) {
        const qint64 got = m_device->mpRead(m_body.data() + m_received, take);
        if (got > 0) {
            m_received = quint16(m_received + got);
            available -= got;
        }
    }
    if (m_received < m_length) {
        // Capped pass: the device may hold the rest already and will not signal it again.
        if (m_device->mpBytesAvailable() > 0)
            QTimer::singleShot(0, this, &EDSMessageStream::mpOnDataAvailable);
        return;
    }

    m_reading = false;
    if (available > 0)
        QTimer::singleShot(0, this, &EDSMessageStream::mpOnDataAvailable);
    const QString text = QString::fromUtf8(m_body);
    m_body.clear();
    if (m_singleMessage)
        mpStopListening();
    emit sgMessageReceived(text);
}

void EDSMessageStream::mpLogStatus()
{
    LOL_DEBUG << "STATUS OF EDSMESSAGESTREAM";
    LOL_DEBUG << " --> Last bytes were received at  " << m_lastArrival.toString(QStringLiteral("hh:mm:ss.zzz"));
    LOL_DEBUG << " --> Reading data block: " << (m_reading ? "true" : "false");
    if (m_reading) {
        LOL_DEBUG << " --> Size of data block: " << m_length;
        LOL_DEBUG << " --> Bytes received: " << m_received;
    }
}

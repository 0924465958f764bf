#include "eds/EDSLocalSocketConnectionIODevice.h"

#include <QLocalSocket>

EDSLocalSocketConnectionIODevice::EDSLocalSocketConnectionIODevice(QLocalSocket* socket) : m_socket(socket)
{
    connect(m_socket, &QLocalSocket::readyRead, this, &EDSIODevice::sgReadyRead);
}

EDSLocalSocketConnectionIODevice::~EDSLocalSocketConnectionIODevice() = default;

qint64 EDSLocalSocketConnectionIODevice::mpWriteData(const char* data, qint64 length)
{
    return m_socket->write(data, length);
}

qint64 EDSLocalSocketConnectionIODevice::mpWrite(const QByteArray& data) { return m_socket->write(data); }

qint64 EDSLocalSocketConnectionIODevice::mpBytesAvailable() { return m_socket->bytesAvailable(); }

QByteArray EDSLocalSocketConnectionIODevice::mpRead(qint64 max) { return m_socket->read(max); }

qint64 EDSLocalSocketConnectionIODevice::mpRead(char* data, qint64 max) { return m_socket->read(data, max); }

qint64 EDSLocalSocketConnectionIODevice::mpPeek(char* data, qint64 max) { return m_socket->peek(data, max); }

QByteArray EDSLocalSocketConnectionIODevice::mpReadAll() { return m_socket->readAll(); }

bool EDSLocalSocketConnectionIODevice::mpFlush() { return m_socket->flush(); }

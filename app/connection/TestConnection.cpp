/*
 * Sends one file over a byte connection as soon as that connection reports it is up. The
 * constructor wires the signals and starts connecting; mpOnConnected() then checks the file,
 * writes the length header and streams the content, all within that one slot call. A file that is
 * missing, cannot be opened, is empty or is too large ends the test with sgDisconnected before
 * anything is written.
 */
#include "connection/TestConnection.h"

#include "connection/EDSAbstractConnection.h"

#include <lol/QtStream.h>
#include <lol/lol.h>

#include <QFile>
#include <QFileInfo>

namespace {
// The length field has 32 bits; larger files cannot be announced.
constexpr qint64 kLargestFile = 0xFFFFFFFFLL;
constexpr qint64 kBlock = 1 << 20;
} // namespace

TestConnection::TestConnection(EDSAbstractConnection* connection, const QString& fileName)
    : m_connection(connection), m_fileName(fileName)
{
    if (!m_connection)
        return;
    // Both signals are connected before mpConnect(), so an outcome reported from within that call
    // is not missed.
    connect(m_connection, &EDSAbstractConnection::sgConnected, this, &TestConnection::mpOnConnected);
    connect(m_connection, &EDSAbstractConnection::sgDisconnected, this, &TestConnection::mpOnDisconnected);
    m_connection->mpConnect();
}

// Deleting needs the complete type included above, as the header only forward-declares it; a null
// connection is harmless here.
TestConnection::~TestConnection() { delete m_connection; }

void TestConnection::mpOnConnected()
{
    LOL_DEBUG << "TestConnection::mpOnConnected: Connection with base unit has been established.";
    if (!QFileInfo::exists(m_fileName)) {
        LOL_ERROR << QStringLiteral("TestConnection::mpOnConnected: File %1 does not exist.").arg(m_fileName);
        emit sgDisconnected();
        return;
    }
    QFile file(m_fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        LOL_ERROR << QStringLiteral("TestConnection::mpOnConnected: Could not open %1 in readonly mode.").arg(m_fileName);
        emit sgDisconnected();
        return;
    }
    const qint64 size = file.size();
    if (size == 0) {
        LOL_DEBUG << QStringLiteral("TestConnection::mpOnConnected: File %1 is empty.").arg(m_fileName);
        emit sgDisconnected();
        return;
    }
    if (size > kLargestFile) {
        LOL_ERROR << QStringLiteral("TestConnection::mpOnConnected: File %1 of %2 bytes is too large for the test.")
                         .arg(m_fileName)
                         .arg(size);
        emit sgDisconnected();
        return;
    }
    LOL_DEBUG << QStringLiteral("TestConnection::mpOnConnected: Sending file of %1 bytes to base unit.").arg(size);
    // Most significant byte first, whatever the byte order of the machine: 70000 is 0x00011170 and
    // goes out as 00 01 11 70. The size check above ensures that no higher bits are lost.
    const char header[4] = {char((size >> 24) & 0xFF), char((size >> 16) & 0xFF), char((size >> 8) & 0xFF),
                            char(size & 0xFF)};
    m_connection->mpWriteData(header, 4);
    LOL_DEBUG << QStringLiteral("TestConnection::mpOnConnected: File of %1 bytes sent to base unit.").arg(size);
    // In blocks: the file is never held in memory as a whole.
    qint64 sent = 0;
    bool failed = false;
    // A file of 2500000 bytes goes out as two blocks of 1048576 bytes and one of 402848.
    while (!failed && sent < size) {
        const QByteArray block = file.read(kBlock);
        // An empty read means a read error or a file that has shrunk since its size was taken;
        // without this exit the loop would never reach size.
        if (block.isEmpty())
            break;
        const qint64 written = m_connection->mpWrite(block);
        if (written > 0)
            sent += written;
        // A short or negative write result ends the loop, since the next read would continue after
        // the whole block and leave a gap in the stream. The bytes that were accepted are already
        // counted in sent.
        failed = written < block.size();
    }
    LOL_DEBUG << QStringLiteral("TestConnection::mpOnConnected: Closing file %1.").arg(m_fileName);
    file.close();
    if (sent < size)
        LOL_ERROR << QStringLiteral("TestConnection::mpOnConnected: Not all bytes could be written to connection. "
                                    "Only %1 out of %2 bytes were sent.")
                         .arg(sent)
                         .arg(size);
    emit sgConnected();
}

void TestConnection::mpOnDisconnected()
{
    LOL_DEBUG << "TestConnection::mpOnDisconnected: Connection with base unit has been broken.";
    emit sgDisconnected();
}

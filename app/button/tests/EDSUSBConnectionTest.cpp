// EDSUSBConnection over its two link buffers alone (no Button): the write queue keeps whole writes
// in order, flushing moves bytes only below half the link buffer, reads and peeks, and connecting.
#include "button/EDSUSBConnection.h"
#include "button/link/CBlockCircularBuffer.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace {

QByteArray pattern(int n, char first)
{
    QByteArray bytes(n, '\0');
    for (int i = 0; i < n; ++i)
        bytes[i] = char(first + i % 7);
    return bytes;
}

QByteArray drain(CBlockCircularBuffer& buffer, uint32_t max)
{
    const uint32_t n = std::min(max, buffer.getNumBytesForRead());
    QByteArray bytes(int(n), '\0');
    if (n)
        buffer.read(bytes.data(), n, true);
    return bytes;
}

struct Buffers {
    std::shared_ptr<CBlockCircularBuffer> in = std::make_shared<CBlockCircularBuffer>(64 * 1024, "in", 4096);
    std::shared_ptr<CBlockCircularBuffer> out = std::make_shared<CBlockCircularBuffer>(64 * 1024, "out", 4096);
};

} // namespace

TEST(EDSUSBConnection, QueuedWritesStayWholeAndInOrderAndMoveOnlyBelowHalf)
{
    Buffers b;
    EDSUSBConnection connection(nullptr, b.in, b.out, QStringLiteral("data"), QString());
    const QByteArray first = pattern(40 * 1024, 'a'), second = pattern(30 * 1024, 'k'), third = pattern(1024, 'u');
    EXPECT_EQ(connection.mpWrite(first), first.size());   // fits: straight into the link buffer
    EXPECT_EQ(connection.mpWrite(second), second.size()); // does not fit: queued whole
    EXPECT_EQ(connection.mpWrite(third), third.size());   // would fit, but waits behind the queue
    EXPECT_EQ(b.out->getNumBytesForRead(), uint32_t(first.size()));
    EXPECT_EQ(connection.mpBytesToWrite(), first.size() + second.size() + third.size());

    // 40 KiB held is above half of 64 KiB: flushing moves nothing.
    connection.mpFlush();
    EXPECT_EQ(b.out->getNumBytesForRead(), uint32_t(first.size()));

    QByteArray sent = drain(*b.out, 20 * 1024);
    connection.mpFlush();
    EXPECT_EQ(connection.mpBytesToWrite(), qint64(b.out->getNumBytesForRead()));
    sent += drain(*b.out, 1u << 20);
    EXPECT_TRUE(sent == first + second + third);
}

TEST(EDSUSBConnection, PeekThenReadGiveTheSameBytes)
{
    Buffers b;
    EDSUSBConnection connection(nullptr, b.in, b.out, QStringLiteral("data"), QStringLiteral("10.0.0.5:9876"));
    QSignalSpy ready(&connection, &EDSIODevice::sgReadyRead);
    ASSERT_TRUE(b.in->write("hello world", 11));
    connection.mpOnDataTransferTimeout();
    EXPECT_EQ(ready.count(), 1);
    connection.mpOnDataTransferTimeout(); // nothing new: no signal
    EXPECT_EQ(ready.count(), 1);
    EXPECT_EQ(connection.mpBytesAvailable(), 11);
    char peeked[5];
    EXPECT_EQ(connection.mpPeek(peeked, 5), 5);
    EXPECT_EQ(QByteArray(peeked, 5), QByteArray("hello"));
    EXPECT_EQ(connection.mpRead(5), QByteArray("hello"));
    EXPECT_EQ(connection.mpRead(100), QByteArray(" world"));
    EXPECT_EQ(connection.mpReadAll(), QByteArray());
    EXPECT_EQ(connection.mpGetPeerAddress(), QStringLiteral("10.0.0.5:9876"));
}

TEST(EDSUSBConnection, ConnectingWithoutALinkFails)
{
    struct Case {
        const char* name;
        bool buffers;
        QString descriptor;
        QString error;
        int state;
    };
    const std::vector<Case> cases = {
        {"no link buffers", false, QStringLiteral("core"),
         QStringLiteral("[EDSUSBConnection::mpConnect] Could not connect with dongle."), EDSUSBConnection::Disconnected},
        // Audio connects at once, without a report from the Button; with no Button link up it fails.
        {"audio without a Button", true, QStringLiteral("usb://audio/1"), QStringLiteral("Could not connect with dongle"),
         EDSUSBConnection::Connected},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Buffers b;
        EDSUSBConnection connection(nullptr, c.buffers ? b.in : nullptr, c.buffers ? b.out : nullptr, c.descriptor,
                                    QString());
        QSignalSpy errors(&connection, &EDSAbstractConnection::sgError);
        QSignalSpy connected(&connection, &EDSAbstractConnection::sgConnected);
        connection.mpConnect();
        ASSERT_EQ(errors.count(), 1);
        EXPECT_EQ(errors.at(0).at(0).toString(), c.error);
        EXPECT_EQ(connected.count(), 0);
        EXPECT_EQ(connection.state(), c.state);
        EXPECT_EQ(connection.mpWrite(QByteArray("x")), c.buffers ? 1 : 0);
    }
}

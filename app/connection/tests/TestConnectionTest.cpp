// The sending end of the bandwidth test over an in-memory connection.
#include "LogLines.h"

#include "connection/EDSAbstractConnection.h"
#include "connection/TestConnection.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <fcntl.h>
#include <unistd.h>

using namespace connectiontest;

namespace {

// Connects at once and keeps what is written.
class MemoryConnection : public EDSAbstractConnection {
public:
    QByteArray written;
    qint64 mpWriteData(const char* data, qint64 length) override
    {
        // Takes the full length each time, so the sender never has to resume after a partial
        // write.
        written.append(data, int(length));
        return length;
    }
    qint64 mpWrite(const QByteArray& data) override { return mpWriteData(data.constData(), data.size()); }
    qint64 mpBytesAvailable() override { return 0; }
    qint64 mpBytesToWrite() override { return 0; }
    QByteArray mpRead(qint64) override { return {}; }
    qint64 mpRead(char*, qint64) override { return 0; }
    qint64 mpPeek(char*, qint64) override { return 0; }
    QByteArray mpReadAll() override { return {}; }
    bool mpFlush() override { return true; }
    bool mpIsConnected() override { return true; }
    // The signal is queued, so it is delivered by processEvents() in run(), when both spies exist.
    // Emitted directly, it could fire while TestConnection is still being constructed and be
    // missed.
    void mpConnect() override { QMetaObject::invokeMethod(this, &EDSAbstractConnection::sgConnected, Qt::QueuedConnection); }
    void mpDisconnect() override {}
    QString mpGetPeerAddress() override { return QStringLiteral("memory"); }
};

// Both flags mean that the signal came exactly once; a repeated signal reads as false, like a
// missing one.
struct Outcome {
    bool sent = false;
    bool ended = false;
    QByteArray bytes;
};

// One pass of the event loop is enough because the connection lives in memory. The written bytes
// are copied into the outcome while the test object is still in scope.
Outcome run(const QString& fileName)
{
    auto* connection = new MemoryConnection;
    TestConnection test(connection, fileName);
    QSignalSpy sent(&test, &TestConnection::sgConnected);
    QSignalSpy ended(&test, &TestConnection::sgDisconnected);
    QCoreApplication::processEvents();
    return Outcome{sent.count() == 1, ended.count() == 1, connection->written};
}

// The length travels as four bytes, most significant first, so five bytes of content make nine on
// the wire.
TEST(TestConnection, SendsLengthThenBytes)
{
    testsupport::TempDir dir;
    testsupport::writeFile(dir.file("five"), "12345");
    const Outcome outcome = run(QString::fromStdString(dir.file("five")));
    EXPECT_TRUE(outcome.sent);
    EXPECT_FALSE(outcome.ended);
    // The literal is split because a hex escape would swallow the digits that follow it, and the
    // size 9 is given because the text starts with zero bytes, which would otherwise end it at
    // once.
    EXPECT_EQ(outcome.bytes, QByteArray("\x00\x00\x00\x05" "12345", 9));
}

// Each refusal must end the connection, write nothing (not even the length) and log its own cause.
TEST(TestConnection, RefusesWhatItCannotSend)
{
    testsupport::TempDir dir;
    testsupport::writeFile(dir.file("empty"), "");
    // Sparse: 4 GiB + 1 bytes that take no room; the 32-bit length cannot announce them.
    const std::string huge = dir.file("huge");
    const int fd = ::open(huge.c_str(), O_CREAT | O_WRONLY, 0600);
    ASSERT_GE(fd, 0);
    // The cast comes before the shift because a plain int cannot hold 1 << 32. The size is
    // 4294967297, which cut to 32 bits would be announced as 1.
    ASSERT_EQ(::ftruncate(fd, (off_t(1) << 32) + 1), 0);
    ::close(fd);

    struct Case {
        std::string file;
        const char* log;
    };
    for (const Case& c : {Case{dir.file("missing"), "does not exist."}, Case{dir.file("empty"), "is empty."},
                          Case{huge, "is too large for the test."}}) {
        // Drops earlier lines, so the expected text must come from this case's run.
        takeLines();
        const Outcome outcome = run(QString::fromStdString(c.file));
        EXPECT_TRUE(outcome.ended) << c.file;
        EXPECT_FALSE(outcome.sent) << c.file;
        EXPECT_TRUE(outcome.bytes.isEmpty()) << c.file;
        EXPECT_TRUE(anyContains(takeLines(), c.log)) << c.file;
    }
}

} // namespace

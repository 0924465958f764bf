// The connection thread against a scripted adapter: where calls run, where events arrive, how it
// ends; the bandwidth test against a python3 listener; the meta-type self-check.
#include "FakeProtocol.h"
#include "LogLines.h"
#include "PeerProcess.h"

#include "connection/BaseUnitConnectionThread.h"
#include "connection/ConnectionMetaTypes.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <QMetaMethod>
#include <QPointer>

using namespace connectiontest;

namespace {

class ThreadFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        installFakeVariants();
        script() = VariantScript{};
        journal().take();
    }
    // Ends the thread and lets the GUI loop delete the thread object.
    static void end(QPointer<BaseUnitConnectionThread>& thread)
    {
        if (thread)
            thread->mpDelete(true);
        spinUntil([&] { return thread.isNull(); }, 3000);
        EXPECT_TRUE(thread.isNull());
    }
};

TEST_F(ThreadFixture, CallsRunInTheConnectionThreadAndEventsArriveHere)
{
    QPointer<BaseUnitConnectionThread> thread(
        new BaseUnitConnectionThread(2, QStringLiteral("127.0.0.1"), 6542, BaseUnitConnectionSettings{}));
    // Before initialisation a wrapper posts nothing, and nothing is kept for later.
    thread->mpSetUserName(QStringLiteral("too early"));
    QThread* connectedOn = nullptr;
    QObject::connect(thread.data(), &BaseUnitConnectionThread::sgConnected,
                     [&] { connectedOn = QThread::currentThread(); });
    ASSERT_TRUE(spinUntil([&] { return connectedOn != nullptr; }, 5000));
    EXPECT_EQ(connectedOn, QThread::currentThread());

    thread->mpSetUserName(QStringLiteral("Ana"));
    thread->mpAddToDisplay(false);
    ASSERT_TRUE(spinUntil([&] { return journal().snapshot().contains("mpAddToDisplay(0)"); }, 3000));
    EXPECT_EQ(journal().threadOf("mpSetUserName(Ana)"), thread.data());
    EXPECT_EQ(journal().threadOf("mpAddToDisplay(0)"), thread.data());
    EXPECT_FALSE(journal().snapshot().contains("mpSetUserName(too early)"));

    // The display answer crosses translated; stream 1 stays 1, anything else becomes 0.
    QList<int> streams;
    QObject::connect(thread.data(), &BaseUnitConnectionThread::sgIsOnDisplay,
                     [&](client::StreamType type) { streams << int(type); });
    auto protocol = script().last.lock();
    ASSERT_TRUE(protocol);
    QMetaObject::invokeMethod(protocol.get(), [p = protocol.get()] {
        emit p->sgIsOnDisplay(upserver::StreamType(1));
        emit p->sgIsOnDisplay(upserver::StreamType(5));
        emit p->sgIsOnDisplay(upserver::Content);
    });
    ASSERT_TRUE(spinUntil([&] { return streams.size() == 3; }, 3000));
    EXPECT_EQ(streams, (QList<int>{1, 0, 0}));

    // The two waiting calls have run when they return.
    journal().take();
    thread->mpRemoveFromDisplay();
    EXPECT_TRUE(journal().snapshot().contains("mpRemoveFromDisplay"));
    EXPECT_FALSE(thread->isLayoutAvailable());
    EXPECT_EQ(thread->getLedState(), 7);
    thread->setExtendedDesktopEnabled(false);
    EXPECT_FALSE(thread->isExtendedDesktopEnabled());

    protocol.reset();
    thread->mpDelete(true);
    EXPECT_TRUE(journal().snapshot().contains("mpDisconnect"));
    EXPECT_TRUE(journal().snapshot().contains("~FakeProtocol"));
    end(thread);
}

TEST_F(ThreadFixture, RelaysQueuedAtDeleteAreDropped)
{
    QPointer<BaseUnitConnectionThread> thread(
        new BaseUnitConnectionThread(2, QStringLiteral("127.0.0.1"), 6542, BaseUnitConnectionSettings{}));
    int messages = 0;
    QObject::connect(thread.data(), &BaseUnitConnectionThread::sgUserMessage, [&] { ++messages; });
    bool initialised = false;
    QObject::connect(thread.data(), &BaseUnitConnectionThread::sgConnectionInitialized, [&] { initialised = true; });
    ASSERT_TRUE(spinUntil([&] { return initialised && script().last.lock() != nullptr; }, 5000));
    auto protocol = script().last.lock();
    // Emitted in the connection thread and waited for there: the relay is queued here, unread.
    QMetaObject::invokeMethod(
        protocol.get(), [p = protocol.get()] { emit p->sgUserMessage("m", "id", 1); }, Qt::BlockingQueuedConnection);
    protocol.reset();
    thread->mpDelete(true);
    thread->mpDelete(true); // the second only logs
    spinFor(50);
    EXPECT_EQ(messages, 0);
    end(thread);
}

TEST_F(ThreadFixture, DeleteRightAfterConstructionReturnsOnceTheThreadEnded)
{
    QPointer<BaseUnitConnectionThread> thread(
        new BaseUnitConnectionThread(2, QStringLiteral("127.0.0.1"), 6542, BaseUnitConnectionSettings{}));
    QThread* raw = thread.data();
    int initialised = 0;
    QObject::connect(thread.data(), &BaseUnitConnectionThread::sgConnectionInitialized, [&] { ++initialised; });
    thread->mpDelete(true);
    EXPECT_TRUE(raw->isFinished());
    spinFor(50);
    EXPECT_EQ(initialised, 0);
    EXPECT_FALSE(journal().snapshot().contains("mpConnect")); // no attempt was started
    end(thread);
}

TEST_F(ThreadFixture, ButtonMethodWithoutButtonDisconnectsOnce)
{
    QPointer<BaseUnitConnectionThread> thread(
        new BaseUnitConnectionThread(1, QString(), 0, BaseUnitConnectionSettings{}));
    QList<int> codes;
    QObject::connect(thread.data(), &BaseUnitConnectionThread::sgDisconnected, [&](int code) { codes << code; });
    ASSERT_TRUE(spinUntil([&] { return !codes.isEmpty(); }, 5000));
    spinFor(100);
    EXPECT_EQ(codes, QList<int>{0});
    end(thread);
}

TEST_F(ThreadFixture, KindThreeAdapterLivesAndDiesOnItsSetupThread)
{
    script().kind = 3;
    QPointer<BaseUnitConnectionThread> thread(
        new BaseUnitConnectionThread(2, QStringLiteral("127.0.0.1"), 6542, BaseUnitConnectionSettings{}));
    bool connected = false;
    QObject::connect(thread.data(), &BaseUnitConnectionThread::sgConnected, [&] { connected = true; });
    ASSERT_TRUE(spinUntil([&] { return connected; }, 5000));
    EXPECT_EQ(journal().threadNameOf("mpConnect"), QStringLiteral("_protocolSetupThread"));
    // The connected handler ran in the connection thread, not on the adapter's.
    ASSERT_TRUE(spinUntil([&] { return journal().snapshot().contains("LED readyToShare"); }, 3000));
    EXPECT_EQ(journal().threadOf("LED readyToShare"), thread.data());
    thread->mpDelete(true);
    ASSERT_TRUE(spinUntil([&] { return journal().snapshot().contains("~FakeProtocol"); }, 3000));
    EXPECT_EQ(journal().threadNameOf("~FakeProtocol"), QStringLiteral("_protocolSetupThread"));
    end(thread);
}

TEST_F(ThreadFixture, PerformanceTestSendsTheFileASecondLater)
{
    testsupport::TempDir dir;
    testsupport::writeFile(dir.file("five"), "12345");
    PeerProcess peer(QStringLiteral("/usr/bin/python3"),
                     {sourcePath("app/connection/tests/peers/listener.py"), QStringLiteral("1")});
    const quint16 port = peer.waitForPort(QStringLiteral("PORT (\\d+)"));
    ASSERT_NE(port, 0);
    QPointer<BaseUnitConnectionThread> thread(
        new BaseUnitConnectionThread(2, QStringLiteral("127.0.0.1"), port, BaseUnitConnectionSettings{}));
    bool connected = false;
    QObject::connect(thread.data(), &BaseUnitConnectionThread::sgConnected, [&] { connected = true; });
    ASSERT_TRUE(spinUntil([&] { return connected; }, 5000));
    journal().take();
    QElapsedTimer clock;
    clock.start();
    thread->mpDoPerformanceTest(QString::fromStdString(dir.file("five")));
    ASSERT_TRUE(peer.waitForOutput(QStringLiteral("HEX "), 8000));
    EXPECT_GE(clock.elapsed(), 1000);
    const QString expected =
        QString::fromLatin1(QByteArray("\x00\x0e" "testconnection" "\x00\x00\x00\x05" "12345", 25).toHex());
    EXPECT_TRUE(peer.output().contains(QStringLiteral("HEX ") + expected)) << peer.output().toStdString();
    EXPECT_TRUE(journal().snapshot().contains("stopScreenCapturing"));
    end(thread);
}

// Every argument type of the relays and of the connection's slots is known by the name used.
TEST(MetaTypes, EveryCrossingTypeIsRegisteredByItsName)
{
    registerConnectionMetaTypes();
    QStringList missing;
    auto check = [&](const QMetaObject& meta, QMetaMethod::MethodType kind) {
        for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
            const QMetaMethod method = meta.method(i);
            if (method.methodType() != kind)
                continue;
            for (const QByteArray& type : method.parameterTypes())
                if (QMetaType::type(type.constData()) == QMetaType::UnknownType)
                    missing << QString::fromLatin1(method.methodSignature() + " " + type);
        }
    };
    check(BaseUnitConnectionThread::staticMetaObject, QMetaMethod::Signal);
    check(BaseUnitConnection::staticMetaObject, QMetaMethod::Signal);
    check(BaseUnitConnection::staticMetaObject, QMetaMethod::Slot);
    check(Protocol::staticMetaObject, QMetaMethod::Signal);
    for (const char* name : {"unsigned int", "EDSExtendedDesktopMode", "BaseUnitConnection*"})
        if (QMetaType::type(name) == QMetaType::UnknownType)
            missing << name;
    EXPECT_TRUE(missing.isEmpty()) << missing.join(", ").toStdString();
}

} // namespace

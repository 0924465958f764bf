// The data-pump side of the Ruz4 Uzeriv road: the channel adaptor over a scripted channel control,
// the scheduler, the Button observer's held-back reports and the CA certificate reader.
#include "connection/EDSAbstractConnectionTLSChannel.h"
#include "connection/button/ButtonObserver.h"
#include "connection/button/CaCertificate.h"
#include "connection/button/ChannelEDSAdaptor.h"
#include "connection/button/QtScheduler.h"

#include <testsupport/EventLoop.h>
#include <testsupport/LogCapture.h>

#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using DatapumpComm::ChannelEDSAdaptor;
using testsupport::LogCapture;

namespace {

// Records what the adaptor asks of the channel control.
struct ScriptedChannelControl : datapump::ChannelControl {
    uint8_t openChannel(const std::string& name, uint16_t port, Listener* listener) override
    {
        calls.push_back("open " + name + " " + std::to_string(port));
        this->listener = listener;
        return nextId;
    }
    void closeChannel(uint8_t id) override
    {
        calls.push_back("close " + std::to_string(id));
        listener = nullptr;
    }
    bool send(const uint8_t* data, int64_t length, uint8_t id) override
    {
        calls.push_back("send " + std::to_string(id) + " " + std::to_string(length));
        sent.append(reinterpret_cast<const char*>(data), int(length));
        return sendWorks;
    }
    std::vector<std::string> calls;
    QByteArray sent;
    Listener* listener = nullptr;
    uint8_t nextId = 7;
    bool sendWorks = true;
};

struct Signals {
    explicit Signals(ChannelEDSAdaptor& a)
    {
        QObject::connect(&a, &EDSAbstractConnection::sgConnected, &context, [this] { events << "connected"; });
        QObject::connect(&a, &EDSAbstractConnection::sgDisconnected, &context, [this] { events << "disconnected"; });
        QObject::connect(&a, &EDSAbstractConnection::sgError, &context, [this](QString e) { events << "error " + e; });
        QObject::connect(&a, &EDSIODevice::sgReadyRead, &context, [this] { ++readyRead; }, Qt::DirectConnection);
    }
    QObject context; // goes first: the adaptor may outlive the record
    QStringList events;
    std::atomic<int> readyRead{0};
};

const QString kNoUsbConnect = QStringLiteral(
    "error [ChannelEDSAdaptor]: Configuration error: failed to connect because there is no USB connection to "
    "connect to.");
const QString kNoUsbSend = QStringLiteral(
    "error [ChannelEDSAdaptor]: Configuration error: failed to send the data because there is no USB connection to "
    "send it to.");

} // namespace

// Connect and the descriptor message: nothing for an empty descriptor, a 16-bit big-endian length
// before the UTF-8 bytes otherwise (300 bytes: 01 2C); a port from the text after the first colon.
TEST(ChannelEDSAdaptor, ConnectOpensTheChannelAndSendsTheDescriptor)
{
    struct Case {
        const char* name;
        QString descriptor;
        QString address;
        std::vector<std::string> calls;
        QByteArray sent;
    };
    const QString longDescriptor = QString(150, QChar(0x00E9)); // 300 UTF-8 bytes
    const std::vector<Case> cases{
        {"empty descriptor", QString(), QStringLiteral("0.0.0.0:6542"), {"open  6542"}, QByteArray()},
        {"short descriptor", QStringLiteral("main"), QStringLiteral("0.0.0.0:6545"),
         {"open main 6545", "send 7 2", "send 7 4"}, QByteArray("\x00\x04main", 6)},
        {"300 bytes", longDescriptor, QStringLiteral("1.2.3.4:1:2"),
         {"open " + longDescriptor.toUtf8().toStdString() + " 1", "send 7 2", "send 7 300"},
         QByteArray("\x01\x2C", 2) + longDescriptor.toUtf8()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto control = std::make_shared<ScriptedChannelControl>();
        ChannelEDSAdaptor adaptor(control, c.descriptor, c.address);
        Signals heard(adaptor);
        EXPECT_FALSE(adaptor.mpIsConnected());
        adaptor.mpConnect();
        EXPECT_TRUE(adaptor.mpIsConnected());
        EXPECT_EQ(control->calls, c.calls);
        EXPECT_EQ(control->sent, c.sent);
        EXPECT_EQ(heard.events, QStringList{"connected"});
        EXPECT_EQ(adaptor.mpGetPeerAddress(), c.address);
        EXPECT_EQ(control->listener, &adaptor);
    }
}

// What cannot work reports an error and leaves the adaptor unconnected; writes before the channel
// is open never reach channel 0; a refused send is an error and 0.
TEST(ChannelEDSAdaptor, FailuresAreErrorsNeverWrites)
{
    struct Case {
        const char* name;
        bool withControl;
        QString address;
        uint8_t id;
        QString error;
    };
    const std::vector<Case> cases{
        {"no channel control", false, QStringLiteral("0.0.0.0:6542"), 7, kNoUsbConnect},
        {"address without a port", true, QStringLiteral("192.168.2.1"), 7,
         QStringLiteral("error [ChannelEDSAdaptor]: Configuration error: failed to connect because the address "
                        "\"192.168.2.1\" names no port.")},
        {"port that is no number", true, QStringLiteral("host:http"), 7,
         QStringLiteral("error [ChannelEDSAdaptor]: Configuration error: failed to connect because the address "
                        "\"host:http\" names no port.")},
        {"no free channel", true, QStringLiteral("0.0.0.0:6542"), 0,
         QStringLiteral("error [ChannelEDSAdaptor]: failed to connect because no channel is free.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto control = std::make_shared<ScriptedChannelControl>();
        control->nextId = c.id;
        std::weak_ptr<datapump::ChannelControl> weak;
        if (c.withControl)
            weak = control;
        ChannelEDSAdaptor adaptor(weak, QStringLiteral("main"), c.address);
        Signals heard(adaptor);
        adaptor.mpConnect();
        EXPECT_FALSE(adaptor.mpIsConnected());
        EXPECT_EQ(heard.events, QStringList{c.error});
        EXPECT_TRUE(control->sent.isEmpty());
        heard.events.clear();
        // A write now would go to channel 0, the channel control's own.
        EXPECT_EQ(adaptor.mpWrite(QByteArray("abc")), 0);
        EXPECT_EQ(heard.events, QStringList{c.withControl ? QStringLiteral(
                                                                "error [ChannelEDSAdaptor]: failed to send data because "
                                                                "the channel is not open.")
                                                          : kNoUsbSend});
        EXPECT_TRUE(control->sent.isEmpty());
        heard.events.clear();
        adaptor.mpDisconnect(); // never connected: only the signal
        EXPECT_EQ(heard.events, QStringList{"disconnected"});
        EXPECT_EQ(std::count_if(control->calls.begin(), control->calls.end(),
                                [](const std::string& s) { return s.rfind("close", 0) == 0; }),
                  0);
    }

    auto control = std::make_shared<ScriptedChannelControl>();
    ChannelEDSAdaptor adaptor(control, QString(), QStringLiteral("0.0.0.0:6542"));
    Signals heard(adaptor);
    adaptor.mpConnect();
    EXPECT_EQ(adaptor.mpWrite(QByteArray("abcd")), 4);
    control->sendWorks = false;
    EXPECT_EQ(adaptor.mpWriteData("abcd", 4), 0);
    EXPECT_EQ(heard.events, (QStringList{"connected", "error [ChannelEDSAdaptor]: failed to send data."}));
}

// Reading: 10 asked with 4 buffered gives 4; peek leaves them; two deliveries of 3 and 5 bytes
// come back in order through read all; each delivery is announced once.
TEST(ChannelEDSAdaptor, ReadsTakeBufferedBytesInOrder)
{
    auto control = std::make_shared<ScriptedChannelControl>();
    ChannelEDSAdaptor adaptor(control, QString(), QStringLiteral("0.0.0.0:6542"));
    Signals heard(adaptor);
    adaptor.mpConnect();
    ASSERT_EQ(control->listener, &adaptor);
    control->listener->onDataReceived(reinterpret_cast<const uint8_t*>("wxyz"), 4);
    EXPECT_EQ(adaptor.mpBytesAvailable(), 4);
    char out[10] = {};
    EXPECT_EQ(adaptor.mpPeek(out, 10), 4);
    EXPECT_EQ(QByteArray(out, 4), QByteArray("wxyz"));
    EXPECT_EQ(adaptor.mpBytesAvailable(), 4);
    EXPECT_EQ(adaptor.mpRead(out, -1), 0);
    EXPECT_EQ(adaptor.mpRead(out, 10), 4);
    EXPECT_EQ(QByteArray(out, 4), QByteArray("wxyz"));
    EXPECT_EQ(adaptor.mpBytesAvailable(), 0);

    control->listener->onDataReceived(reinterpret_cast<const uint8_t*>("abc"), 3);
    control->listener->onDataReceived(reinterpret_cast<const uint8_t*>("defgh"), 5);
    EXPECT_EQ(adaptor.mpRead(2), QByteArray("ab"));
    EXPECT_EQ(adaptor.mpReadAll(), QByteArray("cdefgh"));
    EXPECT_EQ(adaptor.mpRead(5), QByteArray());
    EXPECT_EQ(heard.readyRead, 3);
    EXPECT_EQ(adaptor.mpBytesToWrite(), 0);

    // Many small reads of a backlog delivered from another thread keep every byte in order.
    QByteArray expected;
    std::thread deliverer([&] {
        for (int i = 0; i < 2000; ++i) {
            QByteArray piece(1 + i % 700, char('a' + i % 26));
            expected.append(piece);
            control->listener->onDataReceived(reinterpret_cast<const uint8_t*>(piece.constData()),
                                              uint16_t(piece.size()));
        }
    });
    QByteArray got;
    while (deliverer.joinable()) {
        got.append(adaptor.mpRead(333));
        if (heard.readyRead == 3 + 2000) {
            deliverer.join();
            got.append(adaptor.mpReadAll());
        }
    }
    EXPECT_EQ(got, expected);
}

// Destroying a connected adaptor closes its channel and says so; once the channel control is gone
// a disconnect closes nothing but still clears the flag and says so.
TEST(ChannelEDSAdaptor, DestructionAndLostChannelControl)
{
    auto control = std::make_shared<ScriptedChannelControl>();
    QStringList events;
    {
        ChannelEDSAdaptor adaptor(control, QString(), QStringLiteral("0.0.0.0:6542"));
        adaptor.mpConnect();
        QObject::connect(&adaptor, &EDSAbstractConnection::sgDisconnected, [&] { events << "disconnected"; });
    }
    EXPECT_EQ(control->calls, (std::vector<std::string>{"open  6542", "close 7"}));
    EXPECT_EQ(events, QStringList{"disconnected"});

    events.clear();
    ChannelEDSAdaptor adaptor(control, QString(), QStringLiteral("0.0.0.0:6542"));
    Signals heard(adaptor);
    adaptor.mpConnect();
    control.reset();
    EXPECT_EQ(adaptor.mpWriteData("x", 1), 0);
    adaptor.mpDisconnect();
    EXPECT_FALSE(adaptor.mpIsConnected());
    EXPECT_EQ(heard.events, (QStringList{"connected", kNoUsbSend, "disconnected"}));
}

// A job posted from the scheduler's own thread runs only after post has returned, on that thread,
// in posting order; jobs from other threads arrive on the scheduler's thread too.
TEST(QtScheduler, JobsRunLaterOnItsThreadInOrder)
{
    auto scheduler = std::make_shared<DatapumpComm::QtScheduler>();
    std::vector<int> ran;
    bool posting = true;
    bool ranWhilePosting = false;
    scheduler->post([&] {
        ranWhilePosting = posting;
        ran.push_back(1);
    });
    scheduler->post([&] { ran.push_back(2); });
    posting = false;
    EXPECT_TRUE(ran.empty());
    std::atomic<QThread*> ranOn{nullptr};
    std::thread other([&] { scheduler->post([&] { ranOn = QThread::currentThread(); }); });
    other.join();
    ASSERT_TRUE(testsupport::spinUntil([&] { return ranOn.load() != nullptr; }, 10000));
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_FALSE(ranWhilePosting);
    EXPECT_EQ(ranOn.load(), QThread::currentThread());

    // Queued jobs go with the scheduler, also when its last reference is dropped on another thread.
    bool dropped = true;
    scheduler->post([&] { dropped = false; });
    scheduler.reset();
    testsupport::spinFor(50);
    EXPECT_TRUE(dropped);
    auto elsewhere = std::make_shared<DatapumpComm::QtScheduler>();
    elsewhere->post([&] { dropped = false; });
    std::thread releaser([held = std::move(elsewhere)]() mutable { held.reset(); });
    releaser.join();
    testsupport::spinFor(50);
    EXPECT_TRUE(dropped);
}

// Reports before startForwarding are logged and held, then emitted in their order; later ones
// are emitted at once and not logged; a report without "Message" is logged with an empty text.
// Reports from another thread racing startForwarding keep their order.
TEST(DatapumpButtonObserver, HeldBackReportsComeInOrder)
{
    LogCapture::instance().clear();
    DatapumpComm::ButtonObserver observer;
    QStringList emitted;
    std::mutex emittedMutex;
    QObject::connect(&observer, &DatapumpComm::ButtonObserver::onErrorReportReceivedEvent, [&](QVariantMap m) {
        std::lock_guard<std::mutex> lock(emittedMutex);
        emitted << m.value("Message", "<none>").toString();
    });
    int keys = 0;
    QObject::connect(&observer, &DatapumpComm::ButtonObserver::onMainButtonPressedEvent, [&] { keys += 1; });
    QObject::connect(&observer, &DatapumpComm::ButtonObserver::onMainButtonReleasedEvent, [&] { keys += 10; });
    QObject::connect(&observer, &DatapumpComm::ButtonObserver::onQuickButtonPressedEvent, [&] { keys += 100; });

    observer.onErrorReportReceived({{"Message", "first"}, {"Code", "1"}});
    observer.onErrorReportReceived({{"Code", "2"}});
    EXPECT_TRUE(emitted.isEmpty());
    EXPECT_EQ(LogCapture::instance().matching("event be queued, Message: first").size(), 1u);
    EXPECT_EQ(LogCapture::instance().matching("event be queued, Message: ").size(), 2u);
    observer.startForwarding();
    EXPECT_EQ(emitted, (QStringList{"first", "<none>"}));
    observer.onErrorReportReceived({{"Message", "third"}});
    EXPECT_EQ(emitted, (QStringList{"first", "<none>", "third"}));
    EXPECT_EQ(LogCapture::instance().matching("event be queued").size(), 2u);

    observer.onMainButtonPressed();
    observer.onMainButtonReleased();
    observer.onQuickButtonPressed();
    observer.onQuickButtonReleased();
    EXPECT_EQ(keys, 111);

    // A second observer: one thread reports 500 numbered reports while this one starts forwarding.
    DatapumpComm::ButtonObserver racing;
    std::vector<int> order;
    QObject::connect(&racing, &DatapumpComm::ButtonObserver::onErrorReportReceivedEvent,
                     [&](QVariantMap m) { order.push_back(m.value("Message").toInt()); });
    std::thread reporter([&] {
        for (int i = 0; i < 500; ++i)
            racing.onErrorReportReceived({{"Message", std::to_string(i)}});
    });
    while (LogCapture::instance().matching("event be queued, Message: 0").empty())
        std::this_thread::yield();
    racing.startForwarding();
    reporter.join();
    ASSERT_EQ(order.size(), 500u);
    for (int i = 0; i < 500; ++i)
        ASSERT_EQ(order[size_t(i)], i);
}

// The CA certificate comes from the resource ":/caCertificate": empty while the resource is not
// registered, the PEM text once it is.
TEST(ReadCaCertificate, FromTheResourceOrEmpty)
{
    Q_CLEANUP_RESOURCE(connection);
    EXPECT_EQ(DatapumpComm::readCaCertificate(), std::string());
    EDSAbstractConnectionTLSChannel::initResources();
    const std::string pem = DatapumpComm::readCaCertificate();
    EXPECT_EQ(pem.rfind("-----BEGIN CERTIFICATE-----", 0), 0u) << pem.substr(0, 40);
    EXPECT_EQ(pem.find('\0'), std::string::npos);
}

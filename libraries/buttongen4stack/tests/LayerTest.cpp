// The SimpleUSB layer over a scripted operation table and a scripted child, the TLS layer's
// factory, and both stacks against the in-process Button (fast).
#include "Scripted.h"

#include "InProcessGen4Button.h"
#include "buttongen4stack/Factory.h"
#include "buttongen4stack/connections/HIDConnection.h"
#include "buttongen4stack/connections/SimpleUsbConnection.h"

#include <rawhid/IHidConnection.h>

#include <bg4ctl/ButtonGen4DeviceSync.h>
#include <hid/SimulatedHidLinks.h>
#include <registry/RegistryKey.h>

#include "testsupport/Process.h"
#include "testsupport/ScopedEnv.h"
#include "testsupport/TempDir.h"
#include "testsupport/WaitUntil.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace stacktest;
using buttongen4stack::connections::SimpleUsbInterface;

namespace {

// The library as the test scripts it.
struct FakeLibrary {
    // Atomic because a test polls these counts from its own thread while the layer may still be
    // calling into the table from another.
    std::atomic<int> connects{0}, handled{0}, disconnects{0}, lost{0};
    bool connectResult = true;
    bool preProcessResult = false;
    simpleusb_status_t sendStatus = simpleusbStatusOK;
    // Kept by setDisconnectedCallback together with its user pointer, so that a test can call it
    // and play the peer's disconnect packet.
    simpleusb_eventCallback_t disconnected = nullptr;
    void* disconnectedUser = nullptr;
    // Whatever create was last given; getMaxPayloadSize computes from it, so it has to be filled
    // before the payload size is asked for.
    simpleusb_config_t config{};
};
// The table's lambdas capture nothing, so the state they share has to be a global. It outlives
// each test, which is why Layer resets it.
FakeLibrary g_fake;
// A handle that is merely not null. It points to no object, and no entry of the fake table looks
// at its instance argument, so it must never be dereferenced.
simpleusb_t* const kInstance = reinterpret_cast<simpleusb_t*>(0x1000);

SimpleUsbInterface fakeInterface()
{
    SimpleUsbInterface i{};
    i.create = [](simpleusb_config_t c) { g_fake.config = c; return kInstance; };
    // With the 64-byte packets that FactoryAndConfiguration checks, this gives 64 - 12 = 52, the
    // buffer size the layer then reports.
    i.getMaxPayloadSize = [](simpleusb_t*) { return g_fake.config.packetSize - 12; };
    i.destroy = [](simpleusb_t*) {};
    // This callback and the next three are dropped, so the fake never hands data up, asks the
    // child to send or reports a connection. A test that needs one of them has to store it in
    // g_fake, as is done for the disconnected callback.
    i.setDataReceivedCallback = [](simpleusb_t*, simpleusb_dataReceivedCallback_t, void*) {};
    i.setDriverDataSendCallback = [](simpleusb_t*, simpleusb_driverDataSendCallback_t, void*) {};
    i.setConnectionRequestCallback = [](simpleusb_t*, simpleusb_connectionRequestCallback_t, void*) {};
    i.setConnectedCallback = [](simpleusb_t*, simpleusb_eventCallback_t, void*) {};
    i.setDisconnectedCallback = [](simpleusb_t*, simpleusb_eventCallback_t f, void* u) {
        g_fake.disconnected = f;
        g_fake.disconnectedUser = u;
    };
    i.sendData = [](simpleusb_t*, const uint8_t*, uint32_t) { return g_fake.sendStatus; };
    // Counts the units that got as far as the library; one that preProcessPacket has already
    // claimed must not show up here.
    i.handleDriverDataReceived = [](simpleusb_t*, const uint8_t*, uint32_t) { ++g_fake.handled; return simpleusbStatusOK; };
    i.disconnect = [](simpleusb_t*) { ++g_fake.disconnects; return simpleusbStatusOK; };
    i.handleConnectionLost = [](simpleusb_t*) { ++g_fake.lost; return simpleusbStatusOK; };
    // The count goes up even when the result is false, so StartTable can tell a refused connect
    // from one that was never tried.
    i.connect = [](simpleusb_t*, uint32_t, const uint8_t*, uint32_t) { ++g_fake.connects; return g_fake.connectResult; };
    i.preProcessPacket = [](simpleusb_t*, const uint8_t*, uint32_t) { return g_fake.preProcessResult; };
    return i;
}

// One SimpleUSB layer between a scripted child and a recorded listener. The two records are
// declared before the layer and so are destroyed after it, which matters because the child and the
// listener hold references to them and still write to them in their destructors.
struct Layer {
    ChildRecord child;
    ListenerRecord top;
    std::shared_ptr<RecordingLogger> logger = std::make_shared<RecordingLogger>();
    std::unique_ptr<buttongen4stack::Connection> layer;
    explicit Layer(buttongen4stack::UsbConfig config = {false, 5, ""})
    {
        // These resets come before the factory call, so that the new layer meets a fresh library.
        // They also wipe the counts of a Layer made earlier in the same test, and a test that
        // wants another result must set it after constructing its Layer.
        g_fake.connects = 0;
        g_fake.handled = 0;
        g_fake.disconnects = 0;
        g_fake.lost = 0;
        g_fake.connectResult = true;
        g_fake.preProcessResult = false;
        g_fake.sendStatus = simpleusbStatusOK;
        layer = buttongen4stack::createSimpleUsbConnection(config, std::make_unique<ScriptedChild>(child), logger,
                                                           fakeInterface());
    }
};

const uint8_t kFourBytes[4] = {1, 2, 3, 4};

} // namespace

TEST(SimpleUsbLayer, FactoryAndConfiguration)
{
    auto logger = std::make_shared<RecordingLogger>();
    // Without a child there is nothing to send through, so the factory returns null and logs the
    // reason once.
    EXPECT_EQ(buttongen4stack::createSimpleUsbConnection({false, 5, ""}, nullptr, logger, fakeInterface()), nullptr);
    EXPECT_EQ(logger->count("error", "No child connection provided"), 1);
    // A window of 40, unlike the default 5 of Layer, shows that the configured value reaches the
    // library. The packet size expected below, 64, equals what ScriptedChild reports as its
    // largest buffer.
    Layer l({false, 40, ""});
    ASSERT_NE(l.layer, nullptr);
    EXPECT_EQ(g_fake.config.isClient, 1u);
    EXPECT_EQ(g_fake.config.windowSize, 40u);
    EXPECT_EQ(g_fake.config.packetSize, 64u);
    EXPECT_EQ(g_fake.config.resendRequestTimeout, 10u);
    EXPECT_EQ(g_fake.config.packetizerTimeout, 0u);
    // 64 bytes a packet less the 12 that the fake takes off leaves 52 for the layer above.
    EXPECT_EQ(l.layer->getMaxBufferSize(), 52);
}

// A start that fails still ends the listener: it gets exactly one receiveStopped, while a
// successful start leaves it at zero.
TEST(SimpleUsbLayer, StartTable)
{
    struct Case {
        bool server, connects;
        bool started;
        int connectCalls, failureLines;
    };
    // In order: a client that connects, a client whose connect fails and is logged once, and a
    // server. The server's start fails before connect is ever called, so it has neither a connect
    // call nor a failure line, even though the fake would have said yes.
    for (const Case& c : {Case{false, true, true, 1, 0}, Case{false, false, false, 1, 1}, Case{true, true, false, 0, 0}}) {
        Layer l({c.server, 5, ""});
        // Set after the constructor, which puts the result back to true.
        g_fake.connectResult = c.connects;
        EXPECT_EQ(l.layer->start(std::make_unique<RecordingListener>(l.top)), c.started);
        EXPECT_EQ(g_fake.connects, c.connectCalls);
        EXPECT_EQ(l.logger->count("error", "Simpleusb_connection failed to connect"), c.failureLines);
        EXPECT_EQ(l.top.stops, c.started ? 0 : 1);
    }
}

TEST(SimpleUsbLayer, SendFailuresAreLoggedWithTheirText)
{
    struct Case {
        simpleusb_status_t status;
        const char* line;
    };
    // Each status has its own text in the warning. The logger matches by substring, so the line
    // may carry more around it.
    for (const Case& c : {Case{simpleusbStatusNotConnected, "simpleusb_connection sending failure:not connected"},
                          Case{simpleusbStatusUnknownError, "simpleusb_connection sending failure:unknown error"},
                          Case{simpleusbStatusResourceBusy, "simpleusb_connection sending failure:resource busy"}}) {
        Layer l;
        ASSERT_TRUE(l.layer->start(std::make_unique<RecordingListener>(l.top)));
        // Changed only after start, so that the send below is the one that meets the failure.
        // sendBuffer must then return false as well as log.
        g_fake.sendStatus = c.status;
        EXPECT_FALSE(l.layer->sendBuffer(kFourBytes, 4));
        EXPECT_EQ(l.logger->count("warning", c.line), 1);
    }
}

TEST(SimpleUsbLayer, HandledUnitsAreNotQueuedAndAPeerDisconnectEndsTheStack)
{
    Layer l;
    ASSERT_TRUE(l.layer->start(std::make_unique<RecordingListener>(l.top)));
    // The first unit is claimed by preProcessPacket and must stop there; the second is not claimed
    // and must reach handleDriverDataReceived. Both come in through the listener that the layer
    // gave its child in start, just as real input would.
    g_fake.preProcessResult = true;
    l.child.listener->bufferReceived(kFourBytes, 4);
    g_fake.preProcessResult = false;
    l.child.listener->bufferReceived(kFourBytes, 4);
    ASSERT_TRUE(testsupport::waitUntil([] { return g_fake.handled == 1; }));
    // Handling may happen on another thread, so a first unit queued by mistake could arrive late.
    // The pause gives it time to raise the count to 2.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(g_fake.handled, 1);
    // The library reports the peer's disconnect packet.
    g_fake.disconnected(g_fake.disconnectedUser);
    // The peer's disconnect goes both ways from the layer: up as a single stop and down as a
    // disconnect of the child.
    EXPECT_EQ(l.top.stops, 1);
    EXPECT_EQ(l.child.disconnects, 1);
    EXPECT_FALSE(l.layer->isConnected());
    // The stack has already ended, so this call must not tell the listener a second time.
    l.layer->disconnect();
    EXPECT_EQ(l.top.stops, 1);
}

TEST(SimpleUsbLayer, ChildStopIsAConnectionLoss)
{
    Layer l;
    ASSERT_TRUE(l.layer->start(std::make_unique<RecordingListener>(l.top)));
    // Calls the layer's own listener, as a child does when its device goes away. The layer must
    // report this as a lost connection and not call disconnect, since there is no link left to
    // carry a disconnect packet.
    l.child.listener->receiveStopped();
    EXPECT_EQ(g_fake.lost, 1);
    EXPECT_EQ(g_fake.disconnects, 0);
    EXPECT_EQ(l.top.stops, 1);
    // Constructing m sets the shared counts back to zero, so the single disconnect expected below
    // is m's alone. The checks on l have to be finished before this line.
    Layer m;
    ASSERT_TRUE(m.layer->start(std::make_unique<RecordingListener>(m.top)));
    m.layer->disconnect();
    EXPECT_EQ(g_fake.disconnects, 1) << "our own disconnect sends the disconnect packet";
    EXPECT_EQ(m.child.disconnects, 1);
}

TEST(TlsLayer, FactoryAndSendBeforeStart)
{
    buttongen4stack::connections::TLSConnection::Credentials c;
    // A missing child gives null here too, and the factory copes with having no logger to tell.
    EXPECT_EQ(buttongen4stack::createTLSConnection(c, nullptr, nullptr), nullptr);
    ChildRecord child;
    auto tls = buttongen4stack::createTLSConnection(c, std::make_unique<ScriptedChild>(child), nullptr);
    ASSERT_NE(tls, nullptr);
    // Before start there is no TLS session, so the send is refused and the child sees nothing;
    // plain bytes must never go down unencrypted. The buffer size is 0 for the same reason,
    // whereas a started control stack reports 52.
    EXPECT_FALSE(tls->sendBuffer(kFourBytes, 4));
    EXPECT_EQ(child.sends, 0);
    EXPECT_EQ(tls->getMaxBufferSize(), 0);
}

namespace {

// Returns the whole file, or an empty string if it cannot be opened, so a missing file shows up
// only where its text is used. The data pump test reads its HTML page with it as well.
std::string readPem(const std::string& path)
{
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Ignores each event and answers a getter with NotImplemented, since these tests only send
// requests to the Button and expect none from it.
struct QuietButton : bg4ctl::ButtonListener {
    void onQuickButtonEvent(bool) override {}
    void onMainButtonEvent(bool) override {}
    void onStatusChangeKind0(bool) override {}
    void onStatusChangeKind1(bool) override {}
    void onLogMessage(uint32_t, const std::string&) override {}
    bg4ctl::statusCode onGetterRequest(const std::vector<uint8_t>&, std::vector<uint8_t>&) override
    {
        return bg4ctl::NotImplemented;
    }
};

// Registers two simulated HID interfaces and makes the certificates, but opens nothing. Each test
// starts its own Button on the matching socket before it builds a stack.
class InProcess : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Set before any key is written, so that configuration kept under this directory belongs
        // to this test alone.
        m_env.set("XDG_CONFIG_HOME", m_dir.file("config"));
        // The two interfaces share vendor, product and usage page. Only the usage tells them
        // apart, so 0x82 leads to pump.sock and 0x83 to control.sock.
        for (auto [name, usage] : {std::pair<const char*, int>{"pump", 0x82}, {"control", 0x83}}) {
            registry::RegistryKey key(registry::Hive::CurrentUser,
                                      QString::fromLatin1(rawhid::kSimulatedHidKey) + "\\" + name);
            key.setValue("Path", QString::fromStdString(m_dir.file(std::string(name) + ".sock")));
            key.setValue("VendorId", "0x2F4E");
            key.setValue("ProductId", "0x0104");
            key.setValue("UsagePage", 0x81);
            key.setValue("Usage", usage);
            // A report is one report ID byte followed by 64 bytes of payload, hence 65.
            key.setValue("InputReportLength", 65);
            key.setValue("OutputReportLength", 65);
            // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs
            // against half a registration.
            ASSERT_TRUE(key.sync());
        }
        ASSERT_EQ(testsupport::runProcess("sh", {testsupport::sourceDir() + "/tests/pki/button/make-button-pki.sh",
                                                 m_dir.file("pki")})
                      .exitCode,
                  0);
    }
    std::string pki(const std::string& name) { return readPem(m_dir.file("pki/" + name)); }

    // Declared before m_env and so destroyed after it: the directory is still there when the
    // environment setting goes.
    testsupport::TempDir m_dir;
    testsupport::ScopedEnv m_env;
};

} // namespace

TEST_F(InProcess, DataPumpEchoesAMebibyte)
{
    buttongen4peer::InProcessGen4Button::Options options;
    options.echo = true;
    // With loss switched on, an exact echo also shows that lost packets are sent again and put
    // back in order.
    options.loss = 0.02;
    // The Button has to exist before the stack is built, because opening the HID connection fails
    // when nobody listens on the socket.
    buttongen4peer::InProcessGen4Button button(m_dir.file("pump.sock"), options);
    // The third setting is a path without its extension; the layer writes its packet page to
    // dongle.html there, which is read at the end.
    auto pump = buttongen4stack::createSimpleUsbConnection(
        {false, 40, m_dir.file("dongle")}, buttongen4stack::createHIDConnection(0x2F4E, 0x0104, 0x81, 0x82, nullptr),
        nullptr);
    ASSERT_NE(pump, nullptr);
    ListenerRecord top;
    ASSERT_TRUE(pump->start(std::make_unique<RecordingListener>(top)));
    std::string sent;
    // (1 << 20) / 1000 is 1048, so 1,048,000 bytes are sent, a little under a full mebibyte. Each
    // block is a single repeated letter, a to z and then a again, so a lost or swapped block
    // changes the text.
    for (int i = 0; i < (1 << 20) / 1000; ++i)
        sent += std::string(1000, char('a' + i % 26));
    // A block of 1000 bytes does not fit a 52-byte payload and needs at least 20 packets, so the
    // test also covers splitting and joining.
    for (size_t offset = 0; offset < sent.size(); offset += 1000)
        ASSERT_TRUE(pump->sendBuffer(reinterpret_cast<const uint8_t*>(sent.data() + offset), 1000));
    // Blocks may be cut differently from how they were sent, so progress is measured in bytes. The
    // lock is needed because the listener adds blocks on the stack's thread.
    auto receivedSize = [&] {
        std::lock_guard<std::mutex> lock(top.mutex);
        size_t n = 0;
        for (auto& b : top.blocks)
            n += b.size();
        return n;
    };
    // Waits for at least the sent size rather than the exact size, so that duplicated data ends
    // the wait and then fails the comparison below instead of running into the timeout.
    ASSERT_TRUE(testsupport::waitUntil([&] { return receivedSize() >= sent.size(); }, std::chrono::seconds(60)));
    std::string echoed;
    for (auto& b : top.blocks)
        echoed += b;
    // Compared inside EXPECT_TRUE so that a mismatch does not print two strings of a megabyte
    // each.
    EXPECT_TRUE(echoed == sent);
    EXPECT_EQ(echoed.size(), sent.size());
    pump->disconnect();
    EXPECT_EQ(top.stops, 1);
    // The page is read only after the layer is gone, since the last check wants its closing tags
    // to be written.
    pump.reset();
    const std::string page = readPem(m_dir.file("dongle.html"));
    EXPECT_NE(page.find("initiator: \"client\""), std::string::npos);
    EXPECT_NE(page.find("\" Connection Reply ["), std::string::npos);
    EXPECT_NE(page.find("\" Data ["), std::string::npos);
    // 32 is the length of the expected closing text, so this compares the very end of the page.
    EXPECT_EQ(page.substr(page.size() - 32), "]});</script><hr/></body></html>");
}

// Builds the control stack from the bottom up, HID, SimpleUSB, then TLS, and puts the facade on
// top, with requests going down through its send function and replies coming up through the
// listener.
TEST_F(InProcess, ControlStackAnswersTheFacade)
{
    buttongen4peer::InProcessGen4Button::Options options;
    options.window = 5;
    options.control = true;
    // Both sides are given the same CA, and each has its own certificate and key.
    options.caPem = pki("button-ca.pem");
    options.certificatePem = pki("button.pem");
    options.keyPem = pki("button.key");
    buttongen4peer::InProcessGen4Button button(m_dir.file("control.sock"), options);
    buttongen4stack::connections::TLSConnection::Credentials c;
    c.caCertificate = pki("button-ca.pem");
    c.privateKey = pki("identity.key");
    c.certificate = pki("identity.pem");
    auto logger = std::make_shared<RecordingLogger>();
    auto stack = buttongen4stack::createTLSConnection(
        c,
        buttongen4stack::createSimpleUsbConnection(
            {false, 5, ""}, buttongen4stack::createHIDConnection(0x2F4E, 0x0104, 0x81, 0x83, logger), logger),
        logger);
    ASSERT_NE(stack, nullptr);
    auto facade = bg4ctl::createButtonGen4DeviceSync(bg4ctl::DeviceSyncConfig{5, std::chrono::milliseconds(5000)},
                                                     std::make_shared<QuietButton>());
    // Passes blocks up to the facade but only counts the stop, so the facade does not learn of a
    // loss until the test tells it.
    struct ToFacade : buttongen4stack::ConnectionListener {
        bg4ctl::ButtonGen4DeviceSync* facade;
        std::atomic<int>* stops;
        void bufferReceived(const uint8_t* data, int64_t size) override { facade->handleReceivedData(data, uint32_t(size)); }
        void receiveStopped() override { ++*stops; }
    };
    std::atomic<int> stops{0};
    auto listener = std::make_unique<ToFacade>();
    listener->facade = facade.get();
    listener->stops = &stops;
    buttongen4stack::Connection* raw = stack.get();
    // The facade sends through the stack and the stack delivers to the facade, so one of them
    // needs a plain pointer. The function is set before start, because blocks may arrive as soon
    // as the stack runs.
    facade->setSendFunction([raw](const uint8_t* data, int64_t length) { return raw->sendBuffer(data, length); });
    ASSERT_TRUE(stack->start(std::move(listener)));
    bg4ctl_ledState led{};
    EXPECT_EQ(facade->getLedState(led), bg4ctl::Ok);
    EXPECT_EQ(uint32_t(led), 3u);
    bool paired = false;
    EXPECT_EQ(facade->isPaired(paired), bg4ctl::Ok);
    EXPECT_TRUE(paired);
    std::vector<uint8_t> certificate;
    EXPECT_EQ(facade->getCertificate(certificate), bg4ctl::Ok);
    EXPECT_FALSE(certificate.empty());
    button.unplug();
    ASSERT_TRUE(testsupport::waitUntil([&] { return stops.load() >= 1; }, std::chrono::seconds(10)));
    // The listener above does not pass the loss on, so the test does. From then on a request must
    // end with ConnectionLost.
    facade->disconnect();
    EXPECT_EQ(facade->getLedState(led), bg4ctl::ConnectionLost);
    // Leaves time for a second, unwanted stop to arrive before the count is checked.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(stops, 1);
    // A PEM private key carries this word in its header, so finding it would mean that key
    // material had reached the log.
    EXPECT_EQ(logger->countAny("PRIVATE"), 0);
}

namespace {

// A death test matches its pattern against the standard error of the dying process, and lines kept
// in memory would die with it. Only the two levels that can carry the abort message are printed;
// the others are still recorded.
struct StderrLogger : RecordingLogger {
    void critical(const std::string& m) override { std::fprintf(stderr, "%s\n", m.c_str()); }
    void error(const std::string& m) override { std::fprintf(stderr, "%s\n", m.c_str()); }
};

// A raw connection that is open and does nothing. Its input payload has to be above zero, since a
// HID connection without one is closed from the start. It never calls back, so the test delivers
// the buffer itself.
struct OpenRaw : rawhid::IHidConnection {
    int inputPayloadSize() override { return 64; }
    int outputPayloadSize() override { return 64; }
    bool start(rawhid::DataCallback, rawhid::StoppedCallback) override { return true; }
    bool send(const uint8_t*, uint32_t) override { return true; }
    void stop() override {}
};

} // namespace

using LayerDeathTest = ::testing::Test;

// The suite name ends in DeathTest, and GoogleTest runs such suites ahead of the others.
TEST_F(LayerDeathTest, AbortRulesOfTheHidAndTlsLayers)
{
    // This style starts the test binary afresh for each death check instead of only forking, so
    // threads left by the running process cannot disturb it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // A disconnect from inside the HID layer's own delivery can never see it end.
    EXPECT_DEATH(
        {
            buttongen4stack::connections::HIDConnection hid(std::make_unique<OpenRaw>(), std::make_shared<StderrLogger>());
            struct Disconnecting : buttongen4stack::ConnectionListener {
                buttongen4stack::Connection* hid;
                // disconnect waits for the running delivery to end, but that delivery is this very
                // call. The wait can only time out, and the layer then aborts.
                void bufferReceived(const uint8_t*, int64_t) override { hid->disconnect(); }
                void receiveStopped() override {}
            };
            auto listener = std::make_unique<Disconnecting>();
            listener->hid = &hid;
            hid.start(std::move(listener));
            hid.onRawHidBuffer(kFourBytes, 4);
        },
        "\\[buttongen4stack::HIDConnection::disconnect\\] Receiving still ongoing after receive timeout - did disconnect "
        "happen on receive thread\\? - aborting...");
    // A block from the child before the engine gave the layer its receive function.
    EXPECT_DEATH(
        {
            ChildRecord child;
            child.onStart = [](buttongen4stack::ConnectionListener* listener) { listener->bufferReceived(kFourBytes, 4); };
            buttongen4stack::connections::TLSConnection::Credentials c;
            auto tls = buttongen4stack::createTLSConnection(c, std::make_unique<ScriptedChild>(child),
                                                            std::make_shared<StderrLogger>());
            ListenerRecord top;
            tls->start(std::make_unique<RecordingListener>(top));
        },
        "cannot receive buffer while tls buffer receive callback is not initialized! --> aborting...");
}

// Whole stacks over the simulated HID link against the python3 Button (a SimpleUSB server with its
// data pump or its TLS client and control side): the data pump, the control stack with the
// facade, handshake failures, losses, and the HID layer on its own.
#include "Scripted.h"

#include "buttongen4stack/Factory.h"
#include "buttongen4stack/connections/HIDConnection.h"

#include <bg4ctl/ButtonGen4DeviceSync.h>
#include <hid/SimulatedHidLinks.h>
#include <osa/trace.h>
#include <rawhid/IHidConnection.h>
#include <registry/RegistryKey.h>

#include "testsupport/Process.h"
#include "testsupport/ScopedEnv.h"
#include "testsupport/TempDir.h"
#include "testsupport/WaitUntil.h"

#include <openssl/evp.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <future>
#include <sstream>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace stacktest;
using Clock = std::chrono::steady_clock;

namespace {

// These two must match the VendorId and ProductId strings that addLink writes, or no interface is
// found.
constexpr uint16_t kVendor = 0x2F4E;
constexpr uint16_t kProduct = 0x0104;
// The python Button may be slow to answer the link's connection request on a busy machine; the
// stack's own second is for a Button's firmware.
constexpr uint32_t kPythonConnectMs = 30000;

// Gives an empty string for a file that cannot be opened, so a missing verdict fails at the
// comparison and not here.
std::string readFile(const std::string& path)
{
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Turns the 32-byte digest into 64 lower-case digits, the form the Button's verdict is compared
// with.
std::string sha256Hex(const std::vector<uint8_t>& bytes)
{
    unsigned char digest[32];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr);
    std::string hex;
    // Two digits and the terminating zero. Each byte is padded, so 10 becomes 0a and the length
    // stays fixed.
    char two[3];
    for (unsigned i = 0; i < length; ++i) {
        std::snprintf(two, sizeof two, "%02x", digest[i]);
        hex += two;
    }
    return hex;
}

// The python3 Button, run until it ends.
class PythonButton {
public:
    // The counter is raised for the ready file and reused for the verdict file, which relies on
    // m_ready being declared before m_verdict. The first Button gets ready-1 and verdict-1, so
    // Buttons started in a loop never see each other's files.
    PythonButton(const testsupport::TempDir& dir, const std::string& socket, std::vector<std::string> arguments)
        : m_ready(dir.file("ready-" + std::to_string(++s_count)))
        , m_verdict(dir.file("verdict-" + std::to_string(s_count)))
    {
        std::vector<std::string> all{testsupport::sourceDir() + "/tests/peers/buttongen4/simpleusb_button.py", socket,
                                     m_ready, m_verdict};
        all.insert(all.end(), arguments.begin(), arguments.end());
        // runProcess returns only when the script ends, so it runs on a thread of its own. The
        // arguments are captured by copy, because the constructor returns long before that.
        m_run = std::async(std::launch::async, [all] { return testsupport::runProcess("python3", all, {}, 180000); });
        // The script creates the ready file. A stack built earlier could find nobody listening on
        // the socket. A timeout is recorded as a failure, but construction goes on, since a
        // constructor cannot use the ASSERT forms.
        EXPECT_TRUE(testsupport::waitUntil([&] { return ::access(m_ready.c_str(), F_OK) == 0; }));
    }
    ~PythonButton()
    {
        // False once verdict() has taken the result. Otherwise a test that left early waits here
        // until the script has ended, while its directory still exists.
        if (m_run.valid())
            m_run.wait();
    }
    // Waits for the end; the verdict file's text.
    std::string verdict()
    {
        // get() empties the future, so verdict() may be called only once for each Button. It
        // blocks until the script ends, so the test has to close the link first if the script
        // waits for that.
        const auto result = m_run.get();
        EXPECT_EQ(result.exitCode, 0) << result.error;
        return readFile(m_verdict);
    }

private:
    static inline int s_count = 0;
    std::string m_ready, m_verdict;
    std::future<testsupport::ProcessResult> m_run;
};

// Looks up one entry of the verdict: for a line reading acks 12, the key acks gives 12. The space
// after the key keeps it from matching a longer word, the first match wins, and an unknown key
// gives an empty string.
std::string line(const std::string& verdict, const std::string& key)
{
    std::istringstream in(verdict);
    for (std::string l; std::getline(in, l);)
        if (l.rfind(key + " ", 0) == 0)
            return l.substr(key.size() + 1);
    return std::string();
}

// Gives each test its own directory, link registrations and certificates, and captures the
// library's own trace. Each test starts the device side itself.
class Stacks : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_env.set("XDG_CONFIG_HOME", m_dir.file("config"));
        addLink("pump", m_dir.file("pump.sock"), 0x82, 65);
        addLink("control", m_dir.file("control.sock"), 0x83, 65);
        addLink("empty", m_dir.file("empty.sock"), 0x84, 1);
        m_pki = m_dir.file("pki");
        ASSERT_EQ(testsupport::runProcess("sh", {testsupport::sourceDir() + "/tests/pki/button/make-button-pki.sh", m_pki})
                      .exitCode,
                  0);
        osa_traceLevel = 2;
        // The library's trace does not go to the logger handed to a connection. The keep-alive
        // lines that the silent Button test counts arrive only here.
        buttongen4stack::setLogger(m_osaLog);
    }
    // This logger is not tied to one connection, so it is taken back to keep later tests from
    // writing into this fixture's log.
    void TearDown() override { buttongen4stack::setLogger(nullptr); }

    void addLink(const std::string& name, const std::string& path, int usage, int inputLength)
    {
        registry::RegistryKey key(registry::Hive::CurrentUser, QString::fromLatin1(rawhid::kSimulatedHidKey) + "\\" + QString::fromStdString(name));
        key.setValue("Path", QString::fromStdString(path));
        key.setValue("VendorId", "0x2F4E");
        key.setValue("ProductId", "0x0104");
        key.setValue("UsagePage", 0x81);
        key.setValue("Usage", usage);
        // Counts the report ID byte too, so 65 means 64 bytes of payload.
        key.setValue("InputReportLength", inputLength);
        key.setValue("OutputReportLength", 65);
        // A failure here leaves only addLink and SetUp carries on, but the fatal failure still
        // keeps the test body from running.
        ASSERT_TRUE(key.sync());
    }
    std::string pki(const std::string& name) const { return m_pki + "/" + name; }

    // The TLS role is the reverse of the link role: this side is the SimpleUSB client, yet the TLS
    // server, because the Button acts as the TLS client.
    buttongen4stack::connections::TLSConnection::Credentials credentials() const
    {
        buttongen4stack::connections::TLSConnection::Credentials c;
        c.caCertificate = readFile(pki("button-ca.pem"));
        c.privateKey = readFile(pki("identity.key"));
        c.certificate = readFile(pki("identity.pem"));
        c.isClient = false;
        // The three fields above hold the PEM text itself, not paths.
        c.materialsAreFiles = false;
        // The mute Button case depends on this value: its start must not fail earlier than 5000
        // ms.
        c.handshakeTimeoutMs = 5000;
        return c;
    }

    // Builds from the bottom up and returns null as soon as a layer cannot be made, so a caller
    // only has to check the result.
    std::unique_ptr<buttongen4stack::Connection> controlStack(const std::shared_ptr<RecordingLogger>& logger)
    {
        auto hid = buttongen4stack::createHIDConnection(kVendor, kProduct, 0x81, 0x83, logger);
        if (!hid)
            return nullptr;
        // The window of 5 is the same that the tests pass to the Button with --window.
        auto link = buttongen4stack::createSimpleUsbConnection({false, 5, "", kPythonConnectMs}, std::move(hid), logger);
        return link ? buttongen4stack::createTLSConnection(credentials(), std::move(link), logger) : nullptr;
    }

    testsupport::TempDir m_dir;
    testsupport::ScopedEnv m_env;
    std::string m_pki;
    std::shared_ptr<RecordingLogger> m_osaLog = std::make_shared<RecordingLogger>();
};

// Listens like a device side, so that an interface opens.
struct Listening {
    explicit Listening(const std::string& path)
    {
        // A sequenced-packet socket keeps message boundaries, so one recv returns exactly one
        // report and a close is seen by the other end.
        fd = ::socket(AF_UNIX, SOCK_SEQPACKET, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // One byte less than the field, which was zeroed above, so the path is always terminated;
        // a longer path would be cut.
        std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
        ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        ::listen(fd, 1);
    }
    ~Listening()
    {
        if (peer >= 0)
            ::close(peer);
        ::close(fd);
    }
    // Blocks until a stack has connected. The connection itself completes in the listen backlog,
    // so one thread can first create the HID connection and then call this.
    void accept() { peer = ::accept(fd, nullptr, nullptr); }
    // -1 means not open. A test that closes peer itself must set it back to -1, or the destructor
    // closes the number again.
    int fd = -1, peer = -1;
};

} // namespace

TEST_F(Stacks, HidLayerRefusesWhatDoesNotOpen)
{
    struct Case {
        const char* name;
        int usage;
        bool listen;
    };
    // Usage 0x99 is registered nowhere, so the search finds no interface. Usage 0x82 is
    // registered, but no socket listens at its path, so the interface is found and the opening
    // fails.
    for (const Case& c : {Case{"no interface matches", 0x99, false}, Case{"nobody listens", 0x82, false}}) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<Listening> device;
        if (c.listen)
            device = std::make_unique<Listening>(m_dir.file("empty.sock"));
        auto logger = std::make_shared<RecordingLogger>();
        EXPECT_EQ(buttongen4stack::createHIDConnection(kVendor, kProduct, 0x81, c.usage, logger), nullptr);
        // Even a connection that never opened goes through one complete disconnect before the
        // factory returns null.
        EXPECT_EQ(logger->count("debug", "[buttongen4stack::HIDConnection::disconnect] start disconnect."), 1);
        EXPECT_EQ(logger->count("debug", "[buttongen4stack::HIDConnection::disconnect] Disconnected."), 1);
        int rawLines = 0;
        for (auto& l : logger->lines)
            rawLines += l.second.rfind("[raw-hid] ", 0) == 0;
        EXPECT_GE(rawLines, 1) << "the raw HID connection logs through the adapter";
    }
}

// The simulated link always has an input payload: a raw connection without one, scripted.
TEST(HidLayer, InputPayloadZeroIsBornClosed)
{
    // Has an output payload but no input payload, so it is the missing input alone that closes the
    // connection.
    struct NoInput : rawhid::IHidConnection {
        int inputPayloadSize() override { return 0; }
        int outputPayloadSize() override { return 64; }
        bool start(rawhid::DataCallback, rawhid::StoppedCallback) override { return true; }
        bool send(const uint8_t*, uint32_t) override { return true; }
        void stop() override {}
    };
    auto logger = std::make_shared<RecordingLogger>();
    buttongen4stack::connections::HIDConnection hid(std::make_unique<NoInput>(), logger);
    // Closed by the constructor already, which is why both disconnect lines are there before
    // anything was started.
    EXPECT_FALSE(hid.isConnected());
    EXPECT_EQ(logger->count("debug", "[buttongen4stack::HIDConnection::disconnect] start disconnect."), 1);
    EXPECT_EQ(logger->count("debug", "[buttongen4stack::HIDConnection::disconnect] Disconnected."), 1);
    ListenerRecord top;
    // A connection that is born closed counts as one that has ended, so start gives the same error
    // as a restart.
    EXPECT_FALSE(hid.start(std::make_unique<RecordingListener>(top)));
    EXPECT_EQ(logger->count("error", "HIDConnection cannot be restarted"), 1);
}

TEST_F(Stacks, HidLayerSendsReceivesAndCannotBeRestartedAfterAnUnplug)
{
    Listening device(m_dir.file("pump.sock"));
    auto logger = std::make_shared<RecordingLogger>();
    auto hid = buttongen4stack::createHIDConnection(kVendor, kProduct, 0x81, 0x82, logger);
    ASSERT_NE(hid, nullptr);
    device.accept();
    EXPECT_EQ(hid->getMaxBufferSize(), 64);
    const uint8_t bytes[3] = {7, 8, 9};
    // An empty, a negative and a null buffer are each refused even though the link is open.
    EXPECT_FALSE(hid->sendBuffer(bytes, 0));
    EXPECT_FALSE(hid->sendBuffer(bytes, -1));
    EXPECT_FALSE(hid->sendBuffer(nullptr, 3));
    ListenerRecord top;
    ASSERT_TRUE(hid->start(std::make_unique<RecordingListener>(top)));
    ListenerRecord second;
    // The refused start must leave the first listener in place, which the check on top.destroyed
    // confirms.
    EXPECT_FALSE(hid->start(std::make_unique<RecordingListener>(second))) << "already started";
    EXPECT_EQ(top.destroyed, 0);
    EXPECT_TRUE(hid->sendBuffer(bytes, 3));
    char report[128];
    // Three bytes go out as a full report: one report ID byte and 64 bytes of payload, the unused
    // part being filler.
    EXPECT_EQ(::recv(device.peer, report, sizeof report, 0), 65);
    // The escapes are octal, so \10 and \11 are 8 and 9: a report ID of 0 and then the three bytes
    // sent.
    EXPECT_EQ(std::memcmp(report, "\0\7\10\11", 4), 0);
    const char in[65] = {0, 'h', 'i'};
    ASSERT_EQ(::send(device.peer, in, 65, 0), 65);
    ASSERT_TRUE(testsupport::waitUntil([&] {
        std::lock_guard<std::mutex> lock(top.mutex);
        return !top.blocks.empty();
    }));
    // The report ID byte is taken off and the rest is delivered whole, 65 - 1 = 64, including the
    // zeros after the two letters. The HID layer does not know how much of a report is meaningful.
    EXPECT_EQ(top.blocks.at(0).size(), 64u);
    ::close(device.peer); // unplug
    // Keeps the destructor of Listening from closing the descriptor a second time.
    device.peer = -1;
    ASSERT_TRUE(testsupport::waitUntil([&] { return top.stops >= 1; }));
    // Time for a second stop to show up, should the unplug be reported twice.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(top.stops, 1);
    EXPECT_FALSE(hid->isConnected());
    EXPECT_FALSE(hid->start(std::make_unique<RecordingListener>(second)));
    EXPECT_EQ(logger->count("error", "[buttongen4stack::HIDConnection::start] HIDConnection cannot be restarted"), 1);
    // The unplug has already run the one disconnect, so this call does nothing and the count stays
    // at 1.
    hid->disconnect();
    EXPECT_EQ(logger->count("debug", "[buttongen4stack::HIDConnection::disconnect] start disconnect."), 1);
}

TEST_F(Stacks, DataPumpCarriesFourMiBEachWayThroughLossAndSwaps)
{
    constexpr size_t kBytes = 4u << 20;
    // The Button drops and swaps packets on request, so equal hashes at the end mean that the link
    // repaired both.
    PythonButton button(m_dir, m_dir.file("pump.sock"), {"pump", std::to_string(kBytes), "--faults", "--window", "40"});
    auto logger = std::make_shared<RecordingLogger>();
    auto hid = buttongen4stack::createHIDConnection(kVendor, kProduct, 0x81, 0x82, logger);
    ASSERT_NE(hid, nullptr);
    EXPECT_EQ(hid->getMaxBufferSize(), 64);
    auto pump = buttongen4stack::createSimpleUsbConnection({false, 40, "", kPythonConnectMs}, std::move(hid), logger);
    ASSERT_NE(pump, nullptr);
    // 64 bytes of HID payload less 12 for the SimpleUSB packet.
    EXPECT_EQ(pump->getMaxBufferSize(), 52);
    // Only its stop counter is used; the data goes to Collect.
    ListenerRecord top;
    std::vector<uint8_t> received;
    std::mutex receivedMutex;
    // Joins the data into one run of bytes, since only their order matters here and not how they
    // were cut into blocks. The vector is guarded because the test polls its size during delivery.
    struct Collect : buttongen4stack::ConnectionListener {
        std::vector<uint8_t>& bytes;
        std::mutex& mutex;
        std::atomic<int>& stops;
        Collect(std::vector<uint8_t>& b, std::mutex& m, std::atomic<int>& s) : bytes(b), mutex(m), stops(s) {}
        void bufferReceived(const uint8_t* data, int64_t size) override
        {
            std::lock_guard<std::mutex> lock(mutex);
            bytes.insert(bytes.end(), data, data + size);
        }
        void receiveStopped() override { ++stops; }
    };
    ASSERT_TRUE(pump->start(std::make_unique<Collect>(received, receivedMutex, top.stops)));
    std::vector<uint8_t> sent(kBytes);
    // A fixed seed gives the same bytes in each run, so a failure can be repeated. The unsigned
    // arithmetic wraps by definition.
    uint32_t state = 12345;
    for (auto& b : sent) {
        state = state * 1103515245u + 12345u;
        // Bits 16 to 23 are used because the low bits of such a generator repeat after very few
        // steps.
        b = uint8_t(state >> 16);
    }
    auto sending = std::async(std::launch::async, [&] {
        // 4 MiB in blocks of 4096 is 1024 sends. The minimum matters only if kBytes stops being a
        // multiple of 4096.
        for (size_t offset = 0; offset < sent.size(); offset += 4096)
            if (!pump->sendBuffer(sent.data() + offset, int64_t(std::min<size_t>(4096, sent.size() - offset))))
                return false;
        return true;
    });
    EXPECT_TRUE(sending.get());
    ASSERT_TRUE(testsupport::waitUntil(
        [&] {
            std::lock_guard<std::mutex> lock(receivedMutex);
            // At least, not exactly: surplus data ends the wait and then fails the size check at
            // the end of the test.
            return received.size() >= kBytes;
        },
        std::chrono::seconds(150)));
    std::this_thread::sleep_for(std::chrono::milliseconds(500)); // an idle link keeps acknowledging
    // The link is closed before verdict() is called, which waits for the script to end.
    pump->disconnect();
    EXPECT_EQ(top.stops, 1);
    const std::string verdict = button.verdict();
    EXPECT_EQ(verdict.substr(0, 3), "ok\n") << verdict;
    EXPECT_EQ(line(verdict, "sha256"), sha256Hex(sent)) << "what the Button received";
    EXPECT_EQ(line(verdict, "sent"), sha256Hex(received)) << "what we received";
    EXPECT_GT(std::stoi(line(verdict, "acks")), 0);
    // Together with the hash this rules out blocks that were delivered twice.
    EXPECT_EQ(received.size(), kBytes);
}

TEST_F(Stacks, SilentButtonEndsTheStackOnceAfterFourSeconds)
{
    PythonButton button(m_dir, m_dir.file("pump.sock"), {"silent"});
    auto logger = std::make_shared<RecordingLogger>();
    auto pump = buttongen4stack::createSimpleUsbConnection(
        {false, 40, "", kPythonConnectMs}, buttongen4stack::createHIDConnection(kVendor, kProduct, 0x81, 0x82, logger), logger);
    ASSERT_NE(pump, nullptr);
    ListenerRecord top;
    ASSERT_TRUE(pump->start(std::make_unique<RecordingListener>(top)));
    // Taken after start has returned, so a slow connection request does not count towards the four
    // seconds.
    const auto silentFrom = Clock::now();
    ASSERT_TRUE(testsupport::waitUntil([&] { return top.stops >= 1; }, std::chrono::seconds(15)));
    EXPECT_GE(Clock::now() - silentFrom, std::chrono::milliseconds(4000));
    // Leaves time for a second stop before the exact count is checked.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(top.stops, 1);
    // The counter warns at 20 and again at 30 before the link is given up, and each line must
    // appear once, not at every further step.
    EXPECT_EQ(m_osaLog->count("warning", "Keep alive counter has reached 20"), 1);
    EXPECT_EQ(m_osaLog->count("warning", "Keep alive counter has reached 30"), 1);
    EXPECT_EQ(m_osaLog->count("error", "Keep alive counter reached: disconnecting"), 1);
    // The number of lines with the prefix equals the number of all lines, so no trace line came
    // through without it.
    EXPECT_EQ(m_osaLog->countAny("[bg4stack:osa] "), int(m_osaLog->lines.size()));
    EXPECT_FALSE(pump->isConnected());
    // The stack goes before the verdict is asked for, so the script is not left waiting on an open
    // link. Only its exit code is checked here.
    pump.reset();
    button.verdict();
}

TEST_F(Stacks, UnplugEndsTheStackOnce)
{
    PythonButton button(m_dir, m_dir.file("pump.sock"), {"unplug"});
    auto logger = std::make_shared<RecordingLogger>();
    auto pump = buttongen4stack::createSimpleUsbConnection(
        {false, 40, "", kPythonConnectMs}, buttongen4stack::createHIDConnection(kVendor, kProduct, 0x81, 0x82, logger), logger);
    ASSERT_NE(pump, nullptr);
    ListenerRecord top;
    ASSERT_TRUE(pump->start(std::make_unique<RecordingListener>(top)));
    ASSERT_TRUE(testsupport::waitUntil([&] { return top.stops >= 1; }, std::chrono::seconds(10)));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(top.stops, 1);
    // The loss has to be noticed at the HID layer once and travel up from there.
    EXPECT_EQ(logger->count("debug", "[buttongen4stack::HIDConnection::onRawHidReceiveStopped] Received stop event."), 1);
    const uint8_t byte = 1;
    // After the loss a send must fail at once rather than be queued for a link that is gone.
    EXPECT_FALSE(pump->sendBuffer(&byte, 1));
    button.verdict();
}

namespace {

// The USB Button link's wiring of the facade on the control stack.
struct Control {
    std::unique_ptr<bg4ctl::ButtonGen4DeviceSync> facade;
    std::unique_ptr<buttongen4stack::Connection> stack;
    std::atomic<int> stops{0};
    // Guards loss: the stack's thread assigns it in receiveStopped while the test thread takes it
    // away in settle().
    std::mutex lossMutex;
    std::thread loss; // the loss handling, off the stack's threads
    // Destroying a thread that can still be joined terminates the program, so the handling is
    // joined before the members go.
    ~Control() { settle(); }
    // Waits until the facade has been told of the loss. The thread is swapped out under the lock
    // but joined outside it, so receiveStopped is never held up by the join. A further call finds
    // nothing to do.
    void settle()
    {
        std::thread handling;
        {
            std::lock_guard<std::mutex> lock(lossMutex);
            handling.swap(loss);
        }
        if (handling.joinable())
            handling.join();
    }

    struct Listener : buttongen4stack::ConnectionListener {
        Control& control;
        explicit Listener(Control& c) : control(c) {}
        void bufferReceived(const uint8_t* data, int64_t size) override
        {
            control.facade->handleReceivedData(data, uint32_t(size));
        }
        void receiveStopped() override
        {
            // Counted before the handling starts, so a test that sees the stop cannot assume the
            // facade knows yet; settle() gives that certainty.
            ++control.stops;
            // As the link does: the loss is handled on another thread.
            std::lock_guard<std::mutex> lock(control.lossMutex);
            // Relies on a single stop for each Control, as assigning over a running thread would
            // terminate the program. The thread uses this listener, so settle() must come before
            // the stack that owns it is destroyed.
            control.loss = std::thread([this] {
                // Ends any request still waiting in the facade. The send function is replaced
                // afterwards, so that later requests fail instead of calling into a stack that may
                // be gone.
                control.facade->disconnect();
                control.facade->setSendFunction([](const uint8_t*, int64_t) { return false; });
            });
        }
    };
};

struct NoButtonEvents : bg4ctl::ButtonListener {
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

} // namespace

TEST_F(Stacks, ControlStackHandshakesAndCarriesTheFacade)
{
    // Each version gets a new Button, facade and stack, so no session carries over from one to the
    // next.
    for (const std::string tls : {"1.2", "1.3"}) {
        SCOPED_TRACE(tls);
        PythonButton button(m_dir, m_dir.file("control.sock"),
                            {"control", tls, "--window", "5", "--ca", pki("button-ca.pem"), "--cert", pki("button.pem"),
                             "--key", pki("button.key")});
        auto logger = std::make_shared<RecordingLogger>();
        Control control;
        control.facade = bg4ctl::createButtonGen4DeviceSync(bg4ctl::DeviceSyncConfig{5, std::chrono::milliseconds(5000)},
                                                            std::make_shared<NoButtonEvents>());
        ASSERT_NE(control.facade, nullptr);
        control.stack = controlStack(logger);
        ASSERT_NE(control.stack, nullptr);
        buttongen4stack::Connection* stack = control.stack.get();
        // Set before start, since the facade must be able to send as soon as the stack delivers.
        // The plain pointer is valid until stack.reset() below.
        control.facade->setSendFunction([stack](const uint8_t* data, int64_t length) {
            return stack->sendBuffer(data, int64_t(length));
        });
        ASSERT_TRUE(control.stack->start(std::make_unique<Control::Listener>(control)));
        // Once the handshake is done, TLS reports the same size as the SimpleUSB layer below it.
        EXPECT_EQ(control.stack->getMaxBufferSize(), 52);
        bg4ctl_ledState led{};
        EXPECT_EQ(control.facade->getLedState(led), bg4ctl::Ok);
        EXPECT_EQ(uint32_t(led), 3u);
        std::vector<uint8_t> certificate;
        EXPECT_EQ(control.facade->getCertificate(certificate), bg4ctl::Ok);
        EXPECT_GE(certificate.size(), 900u);
        control.stack->disconnect();
        // Our own disconnect also tells the listener, once, before it returns.
        EXPECT_EQ(control.stops, 1);
        // The order matters from here on: first the loss thread, which uses both the listener and
        // the facade, then the stack, then the facade that the listener points to.
        control.settle();
        control.stack.reset();
        control.facade.reset();
        const std::string verdict = button.verdict();
        EXPECT_EQ(verdict.substr(0, 3), "ok\n") << verdict;
        // Checks from the Button's side that the requested version was really agreed on.
        EXPECT_NE(verdict.find("tls version TLSv" + tls), std::string::npos) << verdict;
        EXPECT_EQ(logger->countAny("PRIVATE KEY"), 0);
        // Any PEM block starts with this word, so certificates must stay out of the log too, not
        // only the key.
        EXPECT_EQ(logger->countAny("BEGIN"), 0);
    }
}

TEST_F(Stacks, ControlStackFailuresTable)
{
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        // The earliest moment at which start may fail; it separates a refusal from a timeout.
        std::chrono::milliseconds notBefore;
    };
    // The first Button shows a certificate that the CA did not sign and may be refused at once.
    // The second never answers the handshake, so start has to wait out the full 5000 ms of
    // credentials().
    const Case cases[] = {
        {"a certificate from another CA",
         {"control", "1.3", "--window", "5", "--ca", pki("button-ca.pem"), "--cert", pki("stranger.pem"), "--key",
          pki("stranger.key")},
         std::chrono::milliseconds(0)},
        {"a mute Button", {"idle", "--window", "5"}, std::chrono::milliseconds(5000)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PythonButton button(m_dir, m_dir.file("control.sock"), c.arguments);
        auto logger = std::make_shared<RecordingLogger>();
        auto stack = controlStack(logger);
        ASSERT_NE(stack, nullptr);
        ListenerRecord top;
        const auto begin = Clock::now();
        EXPECT_FALSE(stack->start(std::make_unique<RecordingListener>(top)));
        const auto took = Clock::now() - begin;
        EXPECT_GE(took, c.notBefore);
        // The handshake timeout of 5000 ms plus two seconds for building up and closing the link.
        EXPECT_LT(took, std::chrono::milliseconds(7000));
        EXPECT_EQ(logger->count("error", "TLS handshake could not be completed (handshake timeout or connection lost)"), 1);
        EXPECT_FALSE(stack->isConnected());
        // The listener hears of the failed start once, in addition to the false result.
        EXPECT_EQ(top.stops, 1);
        stack.reset();
        button.verdict();
    }
}

// The Button answers one request and then hangs. The second request is therefore already waiting
// when the link is lost, and only the loss can end it.
TEST_F(Stacks, LossEndsAWaitingRequest)
{
    PythonButton button(m_dir, m_dir.file("control.sock"),
                        {"control", "1.3", "--window", "5", "--ca", pki("button-ca.pem"), "--cert", pki("button.pem"),
                         "--key", pki("button.key"), "--hang-after", "1"});
    auto logger = std::make_shared<RecordingLogger>();
    Control control;
    // 20 seconds is well above the 10 allowed below, so a request that ends in time was not ended
    // by this limit.
    control.facade = bg4ctl::createButtonGen4DeviceSync(bg4ctl::DeviceSyncConfig{5, std::chrono::milliseconds(20000)},
                                                        std::make_shared<NoButtonEvents>());
    control.stack = controlStack(logger);
    ASSERT_NE(control.stack, nullptr);
    buttongen4stack::Connection* stack = control.stack.get();
    control.facade->setSendFunction([stack](const uint8_t* data, int64_t length) { return stack->sendBuffer(data, int64_t(length)); });
    ASSERT_TRUE(control.stack->start(std::make_unique<Control::Listener>(control)));
    bg4ctl_ledState led{};
    EXPECT_EQ(control.facade->getLedState(led), bg4ctl::Ok);
    const auto begin = Clock::now();
    // This call blocks the test thread. The stack's thread reports the stop, and the thread
    // started by the listener calls the facade's disconnect, which releases the request.
    EXPECT_EQ(control.facade->getLedState(led), bg4ctl::ConnectionLost);
    EXPECT_LT(Clock::now() - begin, std::chrono::seconds(10));
    EXPECT_EQ(control.stops, 1);
    // The request may return while that thread is still replacing the send function, so it is
    // joined before the stack is destroyed.
    control.settle();
    control.stack.reset();
    button.verdict();
}

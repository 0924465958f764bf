// The two links of a Ruz4 Uzeriv as the factories build them, against the in-process Button on the
// simulated HID link, and the data pump's byte connection over a scripted layer.
#include "InProcessGen4Button.h"
#include "button/gen4/ButtonGen4StackListenerAdapter.h"
#include "button/gen4/ButtonObserver.h"
#include "button/gen4/ControlConnectionFactory.h"
#include "button/gen4/DatapumpConnectionAdapter.h"
#include "button/gen4/DongleBaseUnitConnection.h"
#include "button/gen4/DongleManager.h"

#include <hid/SimulatedHidLinks.h>
#include <registry/RegistryKey.h>

#include <gtest/gtest.h>
#include <testsupport/LogCapture.h>
#include <testsupport/Process.h>
#include <testsupport/ScopedEnv.h>
#include <testsupport/TempDir.h>
#include <testsupport/WaitUntil.h>
#include <commsstack/ManualScheduler.h>

#include <sys/stat.h>

#include <atomic>
#include <condition_variable>
#include <thread>

using namespace donglecontroller;
using testsupport::LogCapture;

namespace {

const char* const kButtonKey = "Software\\Velto\\Lumaportal Client\\Button";

class Gen4Links : public ::testing::Test {
protected:
    void SetUp() override
    {
        LogCapture::instance().clear();
        env.set("XDG_CONFIG_HOME", dir.file("config"));
    }
    // The Button's two HID interfaces on the simulated link.
    void plugIn()
    {
        for (auto [name, usage] : {std::pair<const char*, int>{"pump", 0x82}, {"control", 0x83}}) {
            registry::RegistryKey key(registry::Hive::CurrentUser,
                                      QString::fromLatin1(rawhid::kSimulatedHidKey) + "\\" + name);
            key.setValue("Path", QString::fromStdString(dir.file(std::string(name) + ".sock")));
            key.setValue("VendorId", "0x2F4E");
            key.setValue("ProductId", "0x0104");
            key.setValue("UsagePage", 0x81);
            key.setValue("Usage", usage);
            key.setValue("InputReportLength", 65);
            key.setValue("OutputReportLength", 65);
            ASSERT_TRUE(key.sync());
        }
    }
    void makePki()
    {
        ASSERT_EQ(testsupport::runProcess("sh", {testsupport::sourceDir() + "/tests/pki/button/make-button-pki.sh",
                                                 dir.file("pki")})
                      .exitCode,
                  0);
        ::chmod(dir.file("pki/identity.key").c_str(), 0600);
    }
    void nameIdentity(const std::string& certificate, const std::string& key)
    {
        registry::RegistryKey settings(registry::Hive::CurrentUser, QString::fromLatin1(kButtonKey));
        settings.setValue("Gen4TlsCertificateFile", QString::fromStdString(certificate));
        settings.setValue("Gen4TlsKeyFile", QString::fromStdString(key));
        ASSERT_TRUE(settings.sync());
    }
    std::string pki(const std::string& name) { return testsupport::readFile(dir.file("pki/" + name)); }
    int lines(const std::string& text) { return LogCapture::instance().count(text); }

    testsupport::TempDir dir;
    testsupport::ScopedEnv env;
};

struct Quiet : bg4ctl::ButtonListener {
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

struct Listener : commsstack::BaseUnitConnection::Listener {
    void onLowerLayersConnectionChanged() override { ++changes; }
    int changes = 0;
};

} // namespace

// The control link with the settings' identity: HID 0x81/0x83, SimpleUSB window 5, TLS as server
// with the CA text, and the device sync over it answering through the listener adapter; a lost
// link reaches the adapter's stop function once.
TEST_F(Gen4Links, ControlLinkCarriesTheDeviceSync)
{
    plugIn();
    makePki();
    nameIdentity(dir.file("pki/identity.pem"), dir.file("pki/identity.key"));
    buttongen4peer::InProcessGen4Button::Options options;
    options.window = 5;
    options.control = true;
    options.caPem = pki("button-ca.pem");
    options.certificatePem = pki("button.pem");
    options.keyPem = pki("button.key");
    buttongen4peer::InProcessGen4Button button(dir.file("control.sock"), options);

    auto control = controlConnectionFactory().controlConnection(pki("button-ca.pem"));
    ASSERT_NE(control, nullptr);
    auto sync = controlConnectionFactory().controlProtocol(std::make_shared<Quiet>());
    ASSERT_NE(sync, nullptr);
    buttongen4stack::Connection* raw = control.get();
    sync->setSendFunction([raw](const uint8_t* data, int64_t length) { return raw->sendBuffer(data, length); });
    std::atomic<int> stops{0};
    ASSERT_TRUE(control->start(std::make_unique<ButtonGen4StackListenerAdapter>(sync.get(), [&] { ++stops; })));
    bg4ctl_ledState led{};
    EXPECT_EQ(sync->getLedState(led), bg4ctl::Ok);
    EXPECT_EQ(uint32_t(led), 3u);
    button.unplug();
    ASSERT_TRUE(testsupport::waitUntil([&] { return stops.load() >= 1; }, std::chrono::seconds(10)));
    sync->disconnect();
    control.reset();
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(lines("PRIVATE"), 0);
}

// What fails where: no Button (both links' HID lines; the data link still gives an adapter that is
// not connected), an empty CA text (HID and SimpleUSB opened, closed again, the TLS line), no
// listener for the control protocol.
TEST_F(Gen4Links, FailingLayersAreLoggedOnce)
{
    const std::string control = "[donglecontroller::DatapumpButtonConnectionClient::createControlConnectionToButton]: ";
    EXPECT_EQ(DatapumpButtonConnectionClient::createControlConnectionToButton("CA"), nullptr);
    EXPECT_EQ(lines(control + "failed to create hid connection"), 1);
    auto pump = createBaseunitConnection();
    ASSERT_NE(pump, nullptr);
    EXPECT_EQ(lines("[donglecontroller::createBaseunitConnection]: failed to create hid connection"), 1);
    EXPECT_EQ(lines("[donglecontroller::DatapumpConnectionAdapter::NullConnection] created"), 1);
    EXPECT_FALSE(pump->isConnected());
    EXPECT_EQ(pump->blockSize(), 0);
    const uint8_t byte = 1;
    EXPECT_FALSE(pump->send(&byte, 1));

    plugIn();
    buttongen4peer::InProcessGen4Button::Options options;
    options.window = 5;
    options.control = true;
    buttongen4peer::InProcessGen4Button button(dir.file("control.sock"), options);
    LogCapture::instance().clear();
    EXPECT_EQ(DatapumpButtonConnectionClient::createControlConnectionToButton(""), nullptr);
    EXPECT_EQ(lines(control + "failed to create TLS connection"), 1);
    EXPECT_EQ(lines("failed to create hid connection"), 0);
    EXPECT_EQ(lines("failed to create usb connection"), 0);

    EXPECT_EQ(DatapumpButtonConnectionClient::createControlProtocol(nullptr), nullptr);
    EXPECT_EQ(lines("[donglecontroller::DatapumpButtonConnectionClient::createControlProtocol]: no button listener "
                    "provided"),
              1);
}

// Our TLS identity comes from two files named in the settings; the key only from a file of this user
// that others can neither read nor write, and its text never reaches the log.
TEST_F(Gen4Links, IdentityKeyMustBeUserOnly)
{
    makePki();
    nameIdentity(dir.file("pki/identity.pem"), dir.file("pki/identity.key"));
    auto identity = Gen4TlsIdentity::fromSettings();
    EXPECT_EQ(identity.certificate, pki("identity.pem"));
    EXPECT_EQ(identity.privateKey, pki("identity.key"));
    EXPECT_FALSE(identity.privateKey.empty());

    ::chmod(dir.file("pki/identity.key").c_str(), 0640);
    LogCapture::instance().clear();
    identity = Gen4TlsIdentity::fromSettings();
    EXPECT_EQ(identity.certificate, pki("identity.pem"));
    EXPECT_TRUE(identity.privateKey.empty());
    EXPECT_EQ(lines("is open to other users"), 1);
    EXPECT_EQ(lines("PRIVATE"), 0);

    nameIdentity("", "");
    identity = Gen4TlsIdentity::fromSettings();
    EXPECT_TRUE(identity.certificate.empty());
    EXPECT_TRUE(identity.privateKey.empty());
}

// The data link (HID 0x81/0x82, SimpleUSB window 40) through the Base Unit connection: the listener
// hears of each new byte connection; the first receiver starts it, a second one only takes over;
// after close sends fail. Before the first connection there is none.
TEST_F(Gen4Links, DataLinkThroughTheBaseUnitConnection)
{
    plugIn();
    buttongen4peer::InProcessGen4Button::Options options;
    options.echo = true;
    buttongen4peer::InProcessGen4Button button(dir.file("pump.sock"), options);
    DongleBaseUnitConnection connection;
    EXPECT_TRUE(connection.getLowerLayersConnection().expired());
    EXPECT_FALSE(connection.isConnected());
    auto listener = std::make_shared<Listener>();
    connection.setListener(listener);
    connection.createDataConnectionToBaseUnit();
    EXPECT_EQ(listener->changes, 1);
    auto lower = connection.getLowerLayersConnection().lock();
    ASSERT_NE(lower, nullptr);
    EXPECT_GT(lower->blockSize(), 0);

    std::mutex mutex;
    std::string first, second;
    lower->setDataReceivedCallback([&](const uint8_t* data, int64_t size) {
        std::lock_guard<std::mutex> lock(mutex);
        first.append(reinterpret_cast<const char*>(data), size_t(size));
    });
    ASSERT_TRUE(testsupport::waitUntil([&] { return lower->isConnected(); }, std::chrono::seconds(10)));
    EXPECT_TRUE(connection.isConnected());
    const std::string hello = "hello over the data link";
    ASSERT_TRUE(lower->send(reinterpret_cast<const uint8_t*>(hello.data()), int64_t(hello.size())));
    ASSERT_TRUE(testsupport::waitUntil([&] { std::lock_guard<std::mutex> l(mutex); return first == hello; },
                                       std::chrono::seconds(10)));
    lower->setDataReceivedCallback([&](const uint8_t* data, int64_t size) {
        std::lock_guard<std::mutex> lock(mutex);
        second.append(reinterpret_cast<const char*>(data), size_t(size));
    });
    ASSERT_TRUE(lower->send(reinterpret_cast<const uint8_t*>(hello.data()), int64_t(hello.size())));
    ASSERT_TRUE(testsupport::waitUntil([&] { std::lock_guard<std::mutex> l(mutex); return second == hello; },
                                       std::chrono::seconds(10)));
    EXPECT_EQ(first, hello) << "the replaced receiver hears nothing more";

    lower->close();
    EXPECT_FALSE(lower->send(reinterpret_cast<const uint8_t*>(hello.data()), int64_t(hello.size())));
    EXPECT_FALSE(connection.isConnected());
}

namespace {

// A layer whose sendBuffer blocks until the test lets it go.
struct BlockingLayer : buttongen4stack::Connection {
    struct Record {
        std::mutex mutex;
        std::condition_variable changed;
        bool inside = false, release = false, destroyed = false;
        int starts = 0;
    };
    explicit BlockingLayer(std::shared_ptr<Record> r) : record(std::move(r)) {}
    ~BlockingLayer() override
    {
        std::lock_guard<std::mutex> lock(record->mutex);
        record->destroyed = true;
    }
    bool start(std::unique_ptr<buttongen4stack::ConnectionListener>) override
    {
        std::lock_guard<std::mutex> lock(record->mutex);
        ++record->starts;
        return true;
    }
    bool sendBuffer(const uint8_t*, int64_t) override
    {
        std::unique_lock<std::mutex> lock(record->mutex);
        record->inside = true;
        record->changed.notify_all();
        record->changed.wait(lock, [&] { return record->release; });
        return true;
    }
    void disconnect() override {}
    int64_t getMaxBufferSize() override { return 4096; }
    bool isConnected() override { return true; }
    std::shared_ptr<Record> record;
};

} // namespace

// close while a send is inside the connection waits for it; later sends reach the null connection;
// a second close replaces one null connection by another; the connection is started once.
TEST(DatapumpConnectionAdapterTest, CloseWaitsForSendsInside)
{
    LogCapture::instance().clear();
    auto record = std::make_shared<BlockingLayer::Record>();
    DatapumpConnectionAdapter adapter(std::make_unique<BlockingLayer>(record));
    EXPECT_EQ(adapter.blockSize(), 4096);
    adapter.setDataReceivedCallback([](const uint8_t*, int64_t) {});
    adapter.setDataReceivedCallback([](const uint8_t*, int64_t) {});
    EXPECT_EQ(record->starts, 1);

    const uint8_t byte = 7;
    std::atomic<bool> sent{false};
    std::thread sender([&] { sent = adapter.send(&byte, 1); });
    {
        std::unique_lock<std::mutex> lock(record->mutex);
        ASSERT_TRUE(record->changed.wait_for(lock, std::chrono::seconds(20), [&] { return record->inside; }));
    }
    std::atomic<bool> closed{false};
    std::thread closer([&] {
        adapter.close();
        closed = true;
    });
    // close cannot finish while the send is inside; once released, both end.
    {
        std::lock_guard<std::mutex> lock(record->mutex);
        EXPECT_FALSE(record->destroyed);
        record->release = true;
    }
    record->changed.notify_all();
    sender.join();
    closer.join();
    EXPECT_TRUE(sent);
    EXPECT_TRUE(closed);
    EXPECT_TRUE(record->destroyed);
    EXPECT_FALSE(adapter.send(&byte, 1));
    EXPECT_FALSE(adapter.isConnected());
    adapter.close();
    EXPECT_EQ(LogCapture::instance().count("[donglecontroller::DatapumpConnectionAdapter::NullConnection] created"), 2);
}

namespace {
struct StatusHeard : Status::Listener {
    void onDongleDisconnected() override { ++disconnected; }
    std::atomic<int> disconnected{0};
};
} // namespace

// The manager with the default factories and the whole stack: the Ruz4 Uzeriv answers through TLS,
// the data link is built; pulled out, the stack's stop posts one job, whose rebuild finds no Button
// and tells the status listener once (the teardown's own stops post nothing).
TEST_F(Gen4Links, ManagerOverTheWholeStack)
{
    plugIn();
    makePki();
    nameIdentity(dir.file("pki/identity.pem"), dir.file("pki/identity.key"));
    buttongen4peer::InProcessGen4Button::Options options;
    options.window = 5;
    options.control = true;
    options.caPem = pki("button-ca.pem");
    options.certificatePem = pki("button.pem");
    options.keyPem = pki("button.key");
    auto button = std::make_unique<buttongen4peer::InProcessGen4Button>(dir.file("control.sock"), options);
    buttongen4peer::InProcessGen4Button::Options pumpOptions;
    pumpOptions.echo = true;
    buttongen4peer::InProcessGen4Button pump(dir.file("pump.sock"), pumpOptions);

    auto scheduler = std::make_shared<commsstack::ManualScheduler>();
    const std::string ca = pki("button-ca.pem");
    auto manager = createDongleManager(scheduler, [ca] { return ca; });
    ASSERT_TRUE(manager->isButtonConnected());
    auto heard = std::make_shared<StatusHeard>();
    manager->getStatus().lock()->setListener(heard);
    EXPECT_EQ(manager->getLedStateController().lock()->getLedState(), 4) << "Button LED state 3";
    EXPECT_EQ(manager->getDongleInfo().lock()->getPairingState(), 1);
    auto lower = manager->getBaseUnitConnection().lock()->getLowerLayersConnection().lock();
    ASSERT_NE(lower, nullptr);
    EXPECT_EQ(scheduler->pending(), 0u);

    button->unplug();
    ASSERT_TRUE(testsupport::waitUntil([&] { return scheduler->pending() == 1; }, std::chrono::seconds(10)));
    button.reset();
    EXPECT_EQ(scheduler->runPending(), 1u);
    EXPECT_FALSE(manager->isButtonConnected());
    EXPECT_EQ(heard->disconnected, 1);
    EXPECT_FALSE(manager->getCryptoProvider().lock()->isButtonBacked());
    EXPECT_EQ(scheduler->pending(), 0u) << "the teardown's stops are reported while it runs, and post nothing";
    EXPECT_FALSE(lower->isConnected()) << "the data link was closed";
    manager.reset();
    EXPECT_EQ(scheduler->pending(), 0u);
    EXPECT_EQ(lines("PRIVATE"), 0);
}

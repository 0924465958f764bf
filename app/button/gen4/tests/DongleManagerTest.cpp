// The dongle manager over fake factories: control connections the test scripts (made or not,
// stopped at will, reporting a stop when torn down as the real stack does) and a real device sync
// wired to the in-process Button; the data link is a fake byte connection.
#include "InProcessButton.h"
#include "button/gen4/ControlConnectionFactory.h"
#include "button/gen4/DongleManager.h"

#include <bg4ctl/notifications.h>
#include <osa/osa.h>

#include <gtest/gtest.h>
#include <testsupport/LogCapture.h>
#include <testsupport/WaitUntil.h>

#include <deque>

using namespace donglecontroller;
using testsupport::LogCapture;

namespace {

// Jobs run one at a time when the test says so.
struct StepScheduler : commsstack::Scheduler {
    void post(std::function<void()> job) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        jobs.push_back(std::move(job));
    }
    size_t pending()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return jobs.size();
    }
    bool runOne()
    {
        std::function<void()> job;
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (jobs.empty())
                return false;
            job = std::move(jobs.front());
            jobs.pop_front();
        }
        job();
        return true;
    }
    std::mutex mutex;
    std::deque<std::function<void()>> jobs;
};

// Its closed flag outlives it: the Base Unit connection releases it on the next rebuild.
struct FakeLower : commsstack::LowerLayersConnection {
    bool send(const uint8_t*, int64_t) override { return true; }
    int64_t blockSize() override { return 0; }
    void setDataReceivedCallback(DataReceived) override {}
    bool isConnected() override { return !*closed; }
    void close() override { *closed = true; }
    std::shared_ptr<std::atomic<bool>> closed = std::make_shared<std::atomic<bool>>(false);
};

struct Rig;

// The control link's top layer: sends reach the Button, a stop is the test's to give.
struct FakeControl : buttongen4stack::Connection {
    explicit FakeControl(Rig& r) : rig(r) {}
    ~FakeControl() override;
    bool start(std::unique_ptr<buttongen4stack::ConnectionListener> l) override
    {
        listener = std::move(l);
        started = true;
        return true;
    }
    bool sendBuffer(const uint8_t* data, int64_t size) override;
    void disconnect() override {}
    int64_t getMaxBufferSize() override { return 4096; }
    bool isConnected() override { return started; }
    void stop() { listener->receiveStopped(); }

    Rig& rig;
    std::unique_ptr<buttongen4stack::ConnectionListener> listener;
    std::atomic<bool> started{false};
};

struct Heard : Buttons::Listener, DongleInfo::Listener, Status::Listener {
    void onMainButtonPressed() override { ++mainPressed; }
    void onMainButtonReleased() override {}
    void onQuickButtonPressed() override {}
    void onQuickButtonReleased() override {}
    void onErrorReportReceived(const std::map<std::string, std::string>&) override { ++reports; }
    void onDongleDisconnected() override { ++disconnected; }
    std::atomic<int> mainPressed{0}, reports{0}, disconnected{0};
};

struct Rig {
    Rig()
    {
        LogCapture::instance().clear();
        saved = controlConnectionFactory();
        controlConnectionFactory().controlConnection = [this](const std::string& ca) -> std::unique_ptr<buttongen4stack::Connection> {
            caTexts.push_back(ca);
            if (!buttonPresent)
                return nullptr;
            auto c = std::make_unique<FakeControl>(*this);
            control = c.get();
            ++controlsMade;
            return c;
        };
        controlConnectionFactory().controlProtocol = [this](std::shared_ptr<bg4ctl::ButtonListener> l)
            -> std::unique_ptr<bg4ctl::ButtonGen4DeviceSync> {
            if (!protocolWorks)
                return nullptr;
            auto sync = bg4ctl::createButtonGen4DeviceSync({5, std::chrono::milliseconds(10000)}, std::move(l));
            button.attach(*sync); // the manager's send function replaces the Button's own
            return sync;
        };
        controlConnectionFactory().baseUnitConnection = [this]() -> std::unique_ptr<commsstack::LowerLayersConnection> {
            auto lower = std::make_unique<FakeLower>();
            lowers.push_back(lower->closed);
            return lower;
        };
    }
    ~Rig()
    {
        manager.reset();
        controlConnectionFactory() = saved;
    }
    void make() { manager = createDongleManager(scheduler, [] { return std::string("CA text"); }); }
    template <typename T>
    static std::shared_ptr<T> locked(std::weak_ptr<T> w) { return w.lock(); }

    buttongen4peer::InProcessButton button;
    ControlConnectionFactory saved;
    std::shared_ptr<StepScheduler> scheduler = std::make_shared<StepScheduler>();
    std::shared_ptr<DongleManager> manager;
    bool buttonPresent = true;
    bool protocolWorks = true;
    FakeControl* control = nullptr;
    int controlsMade = 0;
    std::atomic<int> controlsDestroyed{0};
    std::vector<std::string> caTexts;
    std::vector<std::shared_ptr<std::atomic<bool>>> lowers; // closed flag of each data link made
};

FakeControl::~FakeControl()
{
    rig.button.detach();
    // The real stack reports its own teardown as a stop.
    if (listener)
        listener->receiveStopped();
    ++rig.controlsDestroyed;
}

bool FakeControl::sendBuffer(const uint8_t* data, int64_t size)
{
    if (!started)
        return false;
    bg4ctl_iodevice_handleDriverDataReceived(rig.button.device(), data, uint32_t(size), osaWaitForever);
    return true;
}

} // namespace

// Bring-up with a Button: Gen4 services over the device sync, the information refreshed, the data
// connection built.
TEST(DongleManagerTest, AttachedButtonGetsGen4ServicesAndData)
{
    Rig rig;
    rig.make();
    EXPECT_EQ(rig.caTexts, std::vector<std::string>{"CA text"});
    ASSERT_NE(rig.control, nullptr);
    EXPECT_TRUE(rig.control->started);
    EXPECT_TRUE(rig.manager->isButtonConnected());
    EXPECT_TRUE(Rig::locked(rig.manager->getStatus())->isConnected());
    auto crypto = Rig::locked(rig.manager->getCryptoProvider());
    EXPECT_TRUE(crypto->isButtonBacked());
    EXPECT_TRUE(crypto->isAvailable());
    auto info = Rig::locked(rig.manager->getDongleInfo());
    EXPECT_EQ(info->getSerialNumber(), "SN-0002") << "refreshed at bring-up";
    EXPECT_EQ(info->getPairingState(), 1);
    rig.button.ledState = 4;
    EXPECT_EQ(Rig::locked(rig.manager->getLedStateController())->getLedState(), 5);
    ASSERT_EQ(rig.lowers.size(), 1u);
    EXPECT_TRUE(rig.manager->ensureDataConnectionToBaseUnit());
    EXPECT_EQ(rig.lowers.size(), 1u) << "a connected data link is kept";
    EXPECT_FALSE(rig.manager->getBaseUnitConnection().expired());
    EXPECT_EQ(rig.scheduler->pending(), 0u);
}

// Without a Button: null services, no data connection, the non-existing-button line. With a control
// link but no control protocol: half built, never started, Gen4 services over nothing.
TEST(DongleManagerTest, NoButtonAndHalfBuilt)
{
    {
        Rig rig;
        rig.buttonPresent = false;
        rig.make();
        EXPECT_FALSE(rig.manager->isButtonConnected());
        EXPECT_FALSE(Rig::locked(rig.manager->getStatus())->isConnected());
        auto crypto = Rig::locked(rig.manager->getCryptoProvider());
        EXPECT_FALSE(crypto->isButtonBacked());
        bool answered = false;
        crypto->getPinnedCertificate([&](std::vector<uint8_t>) { answered = true; });
        EXPECT_FALSE(answered) << "the null provider never answers";
        EXPECT_EQ(Rig::locked(rig.manager->getDongleInfo())->getPairingState(), 0);
        EXPECT_FALSE(Rig::locked(rig.manager->getPeripheralStateController())->requestOwnership());
        EXPECT_FALSE(rig.manager->ensureDataConnectionToBaseUnit());
        EXPECT_EQ(LogCapture::instance().count("[DongleManager::createDataConnectionToBaseUnit]: Trying to create "
                                               "datapump connection on non-existing button"),
                  1);
        EXPECT_TRUE(rig.lowers.empty());
    }
    {
        Rig rig;
        rig.protocolWorks = false;
        rig.make();
        ASSERT_NE(rig.control, nullptr);
        EXPECT_FALSE(rig.control->started) << "a half-built link is never started";
        EXPECT_FALSE(rig.manager->isButtonConnected());
        auto crypto = Rig::locked(rig.manager->getCryptoProvider());
        EXPECT_TRUE(crypto->isButtonBacked());
        EXPECT_FALSE(crypto->isAvailable());
        EXPECT_TRUE(rig.lowers.empty());
        rig.manager.reset();
        EXPECT_EQ(rig.controlsDestroyed, 1);
    }
}

// A loss posts one job; the job closes the data link, rebuilds once (new services, the old weak
// references expire, a new data connection) and posts nothing itself. A failed rebuild leaves the
// null services and tells the status listener once; a listener set on a null service hears the
// Button that the next rebuild brings.
TEST(DongleManagerTest, LossRebuildsOnce)
{
    Rig rig;
    rig.make();
    auto heard = std::make_shared<Heard>();
    Rig::locked(rig.manager->getStatus())->setListener(heard);
    std::weak_ptr<CryptoProvider> before = rig.manager->getCryptoProvider();

    rig.control->stop();
    EXPECT_EQ(rig.scheduler->pending(), 1u);
    ASSERT_TRUE(rig.scheduler->runOne());
    EXPECT_EQ(rig.scheduler->pending(), 0u) << "tearing our own link down is not a loss";
    EXPECT_TRUE(*rig.lowers.at(0));
    EXPECT_EQ(rig.controlsMade, 2);
    EXPECT_EQ(rig.controlsDestroyed, 1);
    EXPECT_TRUE(before.expired());
    EXPECT_TRUE(Rig::locked(rig.manager->getCryptoProvider())->isButtonBacked());
    EXPECT_EQ(rig.lowers.size(), 2u);
    EXPECT_EQ(heard->disconnected, 0);
    EXPECT_EQ(LogCapture::instance().count("[DongleManager::onControlConnectionToButtonLost]"), 1);

    // Two stops in a row: two jobs; the first rebuild fails, the second brings the Button back.
    before = rig.manager->getCryptoProvider();
    rig.control->stop();
    rig.control->stop();
    EXPECT_EQ(rig.scheduler->pending(), 2u);
    rig.buttonPresent = false;
    ASSERT_TRUE(rig.scheduler->runOne());
    EXPECT_TRUE(before.expired());
    EXPECT_FALSE(Rig::locked(rig.manager->getCryptoProvider())->isButtonBacked());
    EXPECT_FALSE(rig.manager->isButtonConnected());
    EXPECT_EQ(heard->disconnected, 1);
    EXPECT_EQ(rig.lowers.size(), 2u);

    Rig::locked(rig.manager->getDongleInfo())->setListener(heard);
    Rig::locked(rig.manager->getButtons())->setListener(heard);
    rig.buttonPresent = true;
    ASSERT_TRUE(rig.scheduler->runOne());
    EXPECT_EQ(rig.scheduler->pending(), 0u);
    EXPECT_TRUE(rig.manager->isButtonConnected());
    EXPECT_EQ(heard->disconnected, 1);
    EXPECT_EQ(rig.lowers.size(), 3u);
    bg4ctl_notifications* n = bg4ctl_getNotifications(rig.button.context());
    bg4ctl_notifications_sendButtonEvent(n, rig.button.device(), 0, 0, 1000);
    std::vector<uint8_t> storage(256);
    bg4ctl_keyvalueblob_helper_t* h = bg4ctl_keyvalueblob_init(storage.data(), 256);
    bg4ctl_keyvalueblob_add_uint32_entry(h, 1, 1);
    bg4ctl_keyvalueblob_add_uint32_entry(h, 2, 0);
    bg4ctl_notifications_sendEventReport(n, rig.button.device(), bg4ctl_keyvalueblob_retrieve_handle(h), 1000);
    EXPECT_TRUE(testsupport::waitUntil([&] { return heard->mainPressed == 1 && heard->reports == 1; }));
}

// A job whose manager has gone does nothing.
TEST(DongleManagerTest, JobAfterTheManagerDiedDoesNothing)
{
    Rig rig;
    rig.make();
    rig.control->stop();
    ASSERT_EQ(rig.scheduler->pending(), 1u);
    rig.manager.reset();
    EXPECT_EQ(rig.controlsDestroyed, 1);
    EXPECT_EQ(rig.scheduler->pending(), 1u) << "the teardown posted nothing more";
    ASSERT_TRUE(rig.scheduler->runOne());
    EXPECT_EQ(rig.controlsMade, 1);
}

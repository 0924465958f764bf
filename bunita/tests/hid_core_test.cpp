#include "factory_fixture.h"

#include <bunita/src/hid/hid_core.h>
#include <bunita/src/model/delegate_registry.h>
#include <bunita/src/model/model_value.h>

#include <testsupport/WaitUntil.h>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <future>
#include <mutex>
#include <thread>

namespace {

namespace paths = bunita::model::paths;
using Bytes = std::vector<uint8_t>;

// A speakerphone at the end of a SOCK_SEQPACKET pair, one datagram per report; the test
// holds the far end.
class SocketHidDevice : public bunita::hid::HidDeviceInterface {
public:
    SocketHidDevice()
    {
        int fds[2];
        if (socketpair(AF_UNIX, SOCK_SEQPACKET, 0, fds) == 0) {
            m_fd = fds[0];
            farEnd = fds[1];
        }
    }
    ~SocketHidDevice() override
    {
        ::close(m_fd);
        ::close(farEnd);
    }
    bool open(const std::string& name) override
    {
        openedName = name;
        m_open = openResult.load();
        return m_open;
    }
    void close() override { m_open = false; }
    bool isOpen() override { return m_open; }
    int read(uint8_t* buffer, uint32_t& length) override
    {
        if (failReads) {
            ++failedReads;
            return 2;
        }
        const ssize_t got = recv(m_fd, buffer, 16, MSG_DONTWAIT);
        if (got <= 0)
            return 1;
        length = uint32_t(got);
        return 0;
    }
    void write(const uint8_t* bytes, uint32_t length) override
    {
        writerThread = pthread_self();
        send(m_fd, bytes, length, 0);
    }
    Bytes reportDescriptor() override { return descriptor; }
    bool consumesVolumeKeys() override { return consumes; }

    void sendReport(const Bytes& report) { send(farEnd, report.data(), report.size(), 0); }
    Bytes receiveReport()
    {
        uint8_t buffer[16];
        const ssize_t got = recv(farEnd, buffer, sizeof buffer, 0);
        return got > 0 ? Bytes(buffer, buffer + got) : Bytes();
    }

    int farEnd = -1;
    Bytes descriptor;
    std::atomic<bool> openResult{true};
    std::atomic<bool> consumes{false};
    std::atomic<bool> failReads{false};
    std::atomic<int> failedReads{0};
    std::string openedName;
    pthread_t writerThread{};

private:
    int m_fd = -1;
    std::atomic<bool> m_open{false};
};

// Report 1 (Consumer page Volume Up, Volume Down; Telephony Phone Mute; five padding bits);
// report 2 output (LED Off-Hook, Mute; six padding bits).
const Bytes kDescriptor{0x05, 0x0C, 0x85, 0x01, 0x09, 0xE9, 0x09, 0xEA, 0x75, 0x01, 0x95, 0x02, 0x81, 0x02,
                        0x05, 0x0B, 0x09, 0x2F, 0x75, 0x01, 0x95, 0x01, 0x81, 0x02, 0x75, 0x05, 0x95, 0x01,
                        0x81, 0x03, 0x05, 0x08, 0x85, 0x02, 0x09, 0x17, 0x09, 0x09, 0x75, 0x01, 0x95, 0x02,
                        0x91, 0x02, 0x75, 0x06, 0x95, 0x01, 0x91, 0x03};

struct Events {
    std::mutex mutex;
    std::vector<std::string> seen;
    std::vector<std::any> values;
    std::vector<std::thread::id> threads;
    bunita::model::ModelCallback record(const std::string& name)
    {
        return [this, name](const std::any& value) {
            std::lock_guard<std::mutex> lock(mutex);
            seen.push_back(name);
            values.push_back(value);
            threads.push_back(std::this_thread::get_id());
        };
    }
    size_t count()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return seen.size();
    }
};

class HidCore : public testing::Test {
protected:
    HidCore()
    {
        device->descriptor = kDescriptor;
        holder.setDevice(device);
        delegate = registry.addDelegate("HID test");
        auto list = registry.getDelegate(delegate);
        list->addSignalSubscriber(paths::kSpeakerVolumeUp, events.record("volumeUp"));
        list->addSignalSubscriber(paths::kSpeakerVolumeDown, events.record("volumeDown"));
        list->addSignalSubscriber(paths::kHidInputReport, events.record("inputreport"));
        list->addSignalSubscriber(paths::kHidCallOffHook, events.record("callOffHook"));
    }
    ~HidCore() override
    {
        registry.removeDelegate(delegate);
    }
    std::thread::id loopThread()
    {
        std::promise<std::thread::id> id;
        bunita::BunitaFactory::getMainTaskLoop().addTask([&] { id.set_value(std::this_thread::get_id()); }, true,
                                                         "probe");
        return id.get_future().get();
    }

    bunitatest::PartialFactory factory;
    std::shared_ptr<SocketHidDevice> device = std::make_shared<SocketHidDevice>();
    bunita::hid::HidHolder holder;
    bunita::model::DelegateRegistry registry;
    uint32_t delegate = 0;
    Events events;
};

TEST_F(HidCore, KeysBecomeSignalsOtherReportsGoRawAndHostReportsReachTheDevice)
{
    ASSERT_TRUE(holder.initDevice("Conference 40"));
    EXPECT_EQ(device->openedName, "Conference 40");
    EXPECT_EQ(std::any_cast<Bytes>(bunita::model::getModelValue(paths::kHidReportDescriptor)), kDescriptor);
    ASSERT_TRUE(testsupport::waitUntil([&] { return events.count() == 1; })); // callOffHook false of the reset
    const std::thread::id loop = loopThread();

    device->sendReport({0x01, 0x05}); // Volume Up with Phone Mute: only the key
    device->sendReport({0x05, 0x01}); // unknown report: raw
    ASSERT_TRUE(testsupport::waitUntil([&] { return events.count() == 3; }));
    {
        std::lock_guard<std::mutex> lock(events.mutex);
        EXPECT_EQ(events.seen, (std::vector<std::string>{"callOffHook", "volumeUp", "inputreport"}));
        EXPECT_FALSE(events.values[1].has_value());
        EXPECT_EQ(std::any_cast<unsigned long long>(events.values[2]), 0x010502ULL);
        EXPECT_EQ(events.threads[1], loop);
    }

    device->consumes = true;
    device->sendReport({0x01, 0x01});
    device->sendReport({0x01, 0x00}); // no control set: raw
    ASSERT_TRUE(testsupport::waitUntil([&] { return events.count() == 4; }));
    EXPECT_EQ(events.seen.back(), "inputreport");
    EXPECT_EQ(std::any_cast<unsigned long long>(events.values.back()), 0x000102ULL);

    // Host output report 2 with Mute set, Off-Hook clear.
    bunita::model::emitModelSignal(paths::kHidOutputReport, 0x020202ULL);
    EXPECT_EQ(device->receiveReport(), (Bytes{0x02, 0x02}));
    ASSERT_TRUE(testsupport::waitUntil([&] { return events.count() == 5; }));
    EXPECT_EQ(events.seen.back(), "callOffHook");
    EXPECT_FALSE(std::any_cast<bool>(events.values.back()));
    EXPECT_TRUE(std::any_cast<bool>(bunita::model::getModelValue(paths::kMicrophoneMute)));
    char name[32] = {};
    pthread_getname_np(device->writerThread, name, sizeof name);
    EXPECT_STREQ(name, "BunitaHidLoop");

    // Reset: callOffHook false, and host reports are no longer handled.
    holder.resetDevice();
    ASSERT_TRUE(testsupport::waitUntil([&] { return events.count() == 6; }));
    bunita::model::setModelValue(paths::kMicrophoneMute, false);
    bunita::model::emitModelSignal(paths::kHidOutputReport, 0x020202ULL);
    bunita::BunitaFactory::getMainTaskLoop().waitForCycle();
    bunita::BunitaFactory::getMainTaskLoop().waitForCycle();
    EXPECT_FALSE(std::any_cast<bool>(bunita::model::getModelValue(paths::kMicrophoneMute)));
}

TEST_F(HidCore, AFailedOpenLeavesTheOneByteDescriptor)
{
    device->openResult = false;
    EXPECT_FALSE(holder.initDevice("Conference 40"));
    EXPECT_EQ(std::any_cast<Bytes>(bunita::model::getModelValue(paths::kHidReportDescriptor)), (Bytes{0x01}));
}

} // namespace

namespace {

TEST_F(HidCore, ASizeMismatchIsLoggedOnceAndTheKeyStillCounts)
{
    std::mutex mutex;
    std::vector<std::string> lines;
    bunita::setLogCallback([&](const std::string& line) {
        std::lock_guard<std::mutex> lock(mutex);
        lines.push_back(line);
    });
    ASSERT_TRUE(holder.initDevice("Conference 40"));
    device->sendReport({0x01, 0x01, 0x00});
    device->sendReport({0x01, 0x02, 0x00});
    ASSERT_TRUE(testsupport::waitUntil([&] { return events.count() == 3; }));
    EXPECT_EQ(events.seen, (std::vector<std::string>{"callOffHook", "volumeUp", "volumeDown"}));
    bunita::processLogMessages();
    std::lock_guard<std::mutex> lock(mutex);
    size_t mismatches = 0;
    for (const std::string& line : lines)
        mismatches += line.find("HidCore: Size of incoming HID report did not match size defined in HID report "
                                "descriptor! Logging on") != std::string::npos;
    EXPECT_EQ(mismatches, 1u);
}

} // namespace

namespace {

TEST_F(HidCore, AFailedReadStopsPollingAndLeavesTheDeviceOpen)
{
    ASSERT_TRUE(holder.initDevice("Conference 40"));
    device->failReads = true;
    ASSERT_TRUE(testsupport::waitUntil([&] { return device->failedReads.load() == 1; }));
    // Two writes through the HID loop: full loop cycles have passed since the failure.
    for (int i = 0; i < 2; ++i) {
        bunita::model::emitModelSignal(paths::kHidOutputReport, 0x000202ULL);
        EXPECT_EQ(device->receiveReport(), (Bytes{0x02, 0x00}));
    }
    EXPECT_EQ(device->failedReads.load(), 1);
    EXPECT_TRUE(device->isOpen());
}

} // namespace

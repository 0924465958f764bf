// The raw HID device over a scripted platform back end, and a whole connection against the
// python3 model of a Gen4 Button's HID side on the simulated link.
#include "rawhid/HidConnectionFactory.h"
#include "rawhid/HidDevice.h"
#include "rawhid/Logger.h"
#include "rawhid/NativeHid.h"
#include <hid/SimulatedHidLinks.h>
#include <hid/hid.h>

#include "testsupport/Process.h"
#include "testsupport/ScopedEnv.h"
#include "testsupport/TempDir.h"
#include "testsupport/WaitUntil.h"

#include <registry/RegistryKey.h>

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <future>
#include <mutex>
#include <regex>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace {

class RecordingLogger : public rawhid::Logger {
public:
    void debug(const std::string& m) override { add("debug", m); }
    void trace(const char*, int, const char*, const std::string& m) override { add("trace", m); }
    void info(const std::string& m) override { add("info", m); }
    void warning(const std::string& m) override { add("warning", m); }
    void alert(const std::string& m) override { add("alert", m); }
    void error(const std::string& m) override { add("error", m); }
    void critical(const std::string& m) override { add("critical", m); }
    void test(const std::string& m) override { add("test", m); }
    std::vector<std::string> lines()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_lines;
    }

private:
    void add(const char* level, const std::string& m)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_lines.push_back(std::string(level) + " " + m);
    }
    std::mutex m_mutex;
    std::vector<std::string> m_lines;
};

// A platform interface whose transfers block until the test lets them go.
struct Script {
    std::mutex mutex;
    std::condition_variable changed;
    int readsWaiting = 0;
    int writesWaiting = 0;
    bool releaseRead = false;
    bool releaseWrite = false;
};

class ScriptedDevice : public hid::Device {
public:
    ScriptedDevice(std::shared_ptr<Script> script, hid::DeviceInfo info) : m_script(std::move(script)), m_info(std::move(info)) {}
    int read(uint8_t* buffer, int size, int) override
    {
        std::unique_lock<std::mutex> lock(m_script->mutex);
        ++m_script->readsWaiting;
        m_script->changed.notify_all();
        m_script->changed.wait(lock, [&] { return m_script->releaseRead; });
        buffer[0] = 0;
        buffer[1] = 'r';
        return size >= 2 ? 2 : -1;
    }
    int write(const uint8_t*, int size, int) override
    {
        std::unique_lock<std::mutex> lock(m_script->mutex);
        ++m_script->writesWaiting;
        m_script->changed.notify_all();
        m_script->changed.wait(lock, [&] { return m_script->releaseWrite; });
        return size;
    }
    const hid::DeviceInfo& info() const override { return m_info; }

private:
    std::shared_ptr<Script> m_script;
    hid::DeviceInfo m_info;
};

class ScriptedHid : public hid::Hid {
public:
    explicit ScriptedHid(std::shared_ptr<Script> script) : m_script(std::move(script))
    {
        m_info.path = "/scripted/0";
        m_info.vendorId = 0x2F4E;
        m_info.productId = 0x0104;
        m_info.usagePage = 0x81;
        m_info.usage = 0x83;
        m_info.inputReportLength = 65;
        m_info.outputReportLength = 65;
    }
    std::vector<hid::DeviceInfo> enumerate() override { return {m_info}; }
    std::unique_ptr<hid::Device> open(const std::string& path, bool*) override
    {
        return path == m_info.path ? std::make_unique<ScriptedDevice>(m_script, m_info) : nullptr;
    }

private:
    std::shared_ptr<Script> m_script;
    hid::DeviceInfo m_info;
};

class ScriptedDeviceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto script = m_script;
        rawhid::setNativeHidBackEndFactory([script] { return std::make_unique<ScriptedHid>(script); });
    }
    void TearDown() override { rawhid::setNativeHidBackEndFactory(nullptr); }
    void release(bool Script::*which)
    {
        std::lock_guard<std::mutex> lock(m_script->mutex);
        (*m_script).*which = true;
        m_script->changed.notify_all();
    }
    bool waitFor(int Script::*counter, int value)
    {
        std::unique_lock<std::mutex> lock(m_script->mutex);
        return m_script->changed.wait_for(lock, std::chrono::seconds(10), [&] { return (*m_script).*counter >= value; });
    }

    std::shared_ptr<Script> m_script = std::make_shared<Script>();
    std::shared_ptr<RecordingLogger> m_logger = std::make_shared<RecordingLogger>();
};

TEST_F(ScriptedDeviceTest, SecondTransferIsRefusedWhileOneRuns)
{
    rawhid::HidDevice device(m_logger);
    uint8_t data[4] = {1, 2, 3, 4};
    EXPECT_EQ(device.write(data, 4, 100), -1) << "before open";
    EXPECT_TRUE(m_logger->lines().empty());
    ASSERT_TRUE(device.open(0x2F4E, 0x0104, 0x81, 0x83));
    const std::string tag = device.tag();
    EXPECT_NE(tag, "0");
    EXPECT_EQ(m_logger->lines().at(0), "debug [" + tag + "] Succeeded to open hid device vid:12110 pid:260");

    auto first = std::async(std::launch::async, [&] { return device.write(data, 4, 100); });
    ASSERT_TRUE(waitFor(&Script::writesWaiting, 1));
    EXPECT_EQ(device.write(data, 4, 100), -1);
    EXPECT_EQ(m_logger->lines().back(), "warning Acquire semaphore failed!");
    release(&Script::releaseWrite);
    EXPECT_EQ(first.get(), 64);
    EXPECT_EQ(device.write(data, 4, 100), 64) << "later writes work";
}

TEST_F(ScriptedDeviceTest, CloseWaitsForTheRunningRead)
{
    rawhid::HidDevice device(m_logger);
    ASSERT_TRUE(device.open("/scripted/0"));
    const std::string tag = device.tag();
    EXPECT_EQ(m_logger->lines().at(0), "debug [" + tag + "] Succeeded to open hid device, devicepath:/scripted/0");
    uint8_t buffer[64];
    auto reading = std::async(std::launch::async, [&] { return device.read(buffer, 64, 150); });
    ASSERT_TRUE(waitFor(&Script::readsWaiting, 1));
    std::atomic<bool> closed{false};
    std::thread closer([&] {
        device.close();
        closed = true;
    });
    // close takes the record out at once: new transfers fail and the sizes are 0.
    ASSERT_TRUE(testsupport::waitUntil([&] { return device.tag() == "0"; }));
    EXPECT_EQ(device.inputPayloadSize(), 0);
    EXPECT_EQ(device.outputPayloadSize(), 0);
    EXPECT_FALSE(closed.load()) << "close returned while the read still ran";
    release(&Script::releaseRead);
    EXPECT_EQ(reading.get(), 1);
    closer.join();
    EXPECT_EQ(m_logger->lines().back(), "debug [" + tag + "] Hid device closed");
    EXPECT_EQ(device.read(buffer, 64, 10), -1);
}

TEST_F(ScriptedDeviceTest, FailedOpensLogTagZero)
{
    rawhid::HidDevice device(m_logger);
    EXPECT_FALSE(device.open(0x0010, 0x0001, 0, 0));
    EXPECT_FALSE(device.open("/scripted/0", 1, 2));
    EXPECT_FALSE(device.open("/scripted/none"));
    EXPECT_EQ(m_logger->lines(), (std::vector<std::string>{
                                     "error [0] Failed to open hid device vid:16 pid:1",
                                     "error [0] Failed to open hid device, devicepath:/scripted/0",
                                     "error [0] Failed to open hid device, devicepath:/scripted/none",
                                 }));
    EXPECT_EQ(device.tag(), "0");
}

TEST(HidDeviceTag, HexOfTheRecordAddress)
{
    EXPECT_EQ(rawhid::formatDeviceTag(nullptr), "0");
    EXPECT_EQ(rawhid::formatDeviceTag(reinterpret_cast<const rawhid::NativeHidDevice*>(uintptr_t(0xabc0))), "abc0");
}

// The Gen4 Button's two HID interfaces on the simulated link, served by the python3 model.
TEST(SimulatedButton, ConnectionOverTheControlInterface)
{
    if (testsupport::findProgram("python3").empty())
        GTEST_SKIP() << "python3 is not installed";
    testsupport::TempDir dir;
    testsupport::ScopedEnv env;
    env.set("XDG_CONFIG_HOME", dir.file("config"));
    const std::string pumpPath = dir.file("pump.sock");
    const std::string controlPath = dir.file("control.sock");
    const std::pair<const char*, std::pair<std::string, int>> links[] = {{"pump", {pumpPath, 0x82}},
                                                                          {"control", {controlPath, 0x83}}};
    for (const auto& link : links) {
        registry::RegistryKey key(registry::Hive::CurrentUser,
                                  QString::fromLatin1(rawhid::kSimulatedHidKey) + "\\" + link.first);
        key.setValue("Path", QString::fromStdString(link.second.first));
        key.setValue("VendorId", "0x2F4E");
        key.setValue("ProductId", "0x0104");
        key.setValue("UsagePage", 0x81);
        key.setValue("Usage", link.second.second);
        key.setValue("InputReportLength", 65);
        key.setValue("OutputReportLength", 65);
        ASSERT_TRUE(key.sync());
    }
    const std::string readyFile = dir.file("ready");
    auto peer = std::async(std::launch::async, [&] {
        return testsupport::runProcess("python3",
                                       {testsupport::sourceDir() + "/tests/peers/buttongen4/hid_peer.py", pumpPath,
                                        controlPath, readyFile},
                                       std::string(), 60000);
    });
    struct stat info {};
    ASSERT_TRUE(testsupport::waitUntil([&] { return ::stat(readyFile.c_str(), &info) == 0; }));

    std::mutex mutex;
    std::vector<std::string> payloads;
    std::vector<bool> stops;
    auto logger = std::make_shared<RecordingLogger>();
    auto connection = rawhid::createHidConnection(
        0x2F4E, 0x0104, 0x81, 0x83,
        [&](const uint8_t* data, int length) {
            std::lock_guard<std::mutex> lock(mutex);
            payloads.emplace_back(reinterpret_cast<const char*>(data), size_t(length));
        },
        [&](bool error) {
            std::lock_guard<std::mutex> lock(mutex);
            stops.push_back(error);
        },
        logger);
    ASSERT_NE(connection, nullptr);
    const std::vector<std::string> opened = logger->lines();
    ASSERT_FALSE(opened.empty());
    std::smatch match;
    ASSERT_TRUE(std::regex_match(opened[0], match,
                                 std::regex(R"(debug \[([0-9a-f]+)\] Succeeded to open hid device vid:12110 pid:260)")))
        << opened[0];
    const std::string tag = match[1];

    std::vector<uint8_t> bytes(100);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = uint8_t(i + 1);
    EXPECT_TRUE(connection->send(bytes.data(), 3));
    EXPECT_TRUE(connection->send(bytes.data(), 100));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        std::lock_guard<std::mutex> lock(mutex);
        return payloads.size() >= 2;
    }));
    EXPECT_TRUE(connection->send(reinterpret_cast<const uint8_t*>("ack"), 3));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        std::lock_guard<std::mutex> lock(mutex);
        return !stops.empty();
    }));
    const testsupport::ProcessResult result = peer.get();
    EXPECT_EQ(result.exitCode, 0) << result.output << result.error;
    EXPECT_EQ(result.output, "ok\n");
    connection->stop();
    std::string expectedFirst(64, '\0');
    for (int i = 0; i < 64; ++i)
        expectedFirst[size_t(i)] = char(i);
    std::lock_guard<std::mutex> lock(mutex);
    EXPECT_EQ(payloads, (std::vector<std::string>{"hello", expectedFirst}));
    EXPECT_EQ(stops, std::vector<bool>{true}) << "an unplug ends the run once, as an error";
    EXPECT_EQ(logger->lines().back(), "debug [" + tag + "] Hid device closed");
}

} // namespace

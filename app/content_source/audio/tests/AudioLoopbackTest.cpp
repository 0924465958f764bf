// The Button's audio loopback: which reports are packets, what reaches the callback, and the
// packets of a device side on the simulated HID link named in the settings of the test's user.
#include "content_source/audio/audioloopback/AudioLoopback.h"
#include "content_source/audio/audioloopback/AudioLoopbackImpl.h"
#include "content_source/audio/audioloopback/Logger.h"
#include "content_source/audio/audioloopback/RawHIDLoggerAdapter.h"

#include <hid/SimulatedHidLinks.h>
#include <registry/RegistryKey.h>

#include "testsupport/ScopedEnv.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace {

struct Packet {
    uint64_t timestamp;
    std::string payload;
    uint8_t level;
};

std::string radadPacket(uint16_t marker, uint8_t version, uint8_t profile, uint32_t timestamp, int16_t level,
                        uint16_t payloadLength, const std::string& payload)
{
    std::string bytes(16, '\0');
    std::memcpy(&bytes[0], &marker, 2);
    bytes[2] = char(version);
    bytes[3] = char(profile);
    std::memcpy(&bytes[8], &timestamp, 4);
    std::memcpy(&bytes[12], &level, 2);
    std::memcpy(&bytes[14], &payloadLength, 2);
    return bytes + payload;
}

class Loopback : public ::testing::Test {
protected:
    void SetUp() override { m_env.set("XDG_CONFIG_HOME", m_dir.file("config")); } // no links

    audioloopback::Options recordingOptions()
    {
        audioloopback::Options options;
        options.onAudioPacket = [this](uint64_t timestamp, const uint8_t* data, int64_t length, uint8_t level) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_packets.push_back({timestamp, std::string(reinterpret_cast<const char*>(data), size_t(length)), level});
            m_changed.notify_all();
        };
        return options;
    }
    bool waitForPackets(size_t count)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(5), [&] { return m_packets.size() >= count; });
    }

    testsupport::TempDir m_dir;
    testsupport::ScopedEnv m_env;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<Packet> m_packets;
};

TEST_F(Loopback, OnlyValidPacketsWhosePayloadFitsReachTheCallback)
{
    audioloopback::AudioLoopbackImpl loopback(recordingOptions(), nullptr);
    EXPECT_FALSE(loopback.isConnected()) << "no device: the object exists and delivers nothing";
    const std::string payload(32, 'p');
    const struct {
        const char* name;
        std::string report;
        bool delivered;
    } rows[] = {
        {"valid", radadPacket(0xC0BA, 1, 5, 7, 0, 32, payload), true},
        {"header only, length 0", radadPacket(0xC0BA, 1, 5, 7, 0, 0, ""), false},
        {"version 2", radadPacket(0xC0BA, 2, 5, 7, 0, 32, payload), false},
        {"profile 6", radadPacket(0xC0BA, 1, 6, 7, 0, 32, payload), false},
        {"wrong marker", radadPacket(0xC0BB, 1, 5, 7, 0, 32, payload), false},
        {"payload longer than the report", radadPacket(0xC0BA, 1, 5, 7, 0, 33, payload), false},
        {"payload shorter than the report", radadPacket(0xC0BA, 1, 0, 9, 0, 31, payload), true},
    };
    size_t expected = 0;
    for (const auto& row : rows) {
        loopback.onHidData(reinterpret_cast<const uint8_t*>(row.report.data()), row.report.size());
        expected += row.delivered ? 1 : 0;
        EXPECT_EQ(m_packets.size(), expected) << row.name;
    }
    loopback.onHidData(nullptr, 100);
    ASSERT_EQ(m_packets.size(), 2u);
    EXPECT_EQ(m_packets[0].payload, payload);
    EXPECT_EQ(m_packets[0].timestamp, 7u);
    EXPECT_EQ(m_packets[1].payload, payload.substr(0, 31));
    EXPECT_EQ(m_packets[1].timestamp, 9u);
}

TEST_F(Loopback, LevelsArePercentages)
{
    audioloopback::AudioLoopbackImpl loopback(recordingOptions(), nullptr);
    const struct {
        int16_t level;
        uint8_t percent;
    } rows[] = {{0, 100}, {-10240, 50}, {-20480, 0}, {-20481, 0}, {1, 100}, {-32768, 255}};
    for (const auto& row : rows) {
        const std::string report = radadPacket(0xC0BA, 1, 1, 0, row.level, 1, "x");
        loopback.onHidData(reinterpret_cast<const uint8_t*>(report.data()), report.size());
        ASSERT_FALSE(m_packets.empty());
        EXPECT_EQ(m_packets.back().level, row.percent) << row.level;
    }
}

TEST_F(Loopback, TheLibrarysMessagesCarryTheName)
{
    struct Lines : audioloopback::Logger {
        std::vector<std::string> lines;
        void logDebug(const std::string& m) override { lines.push_back("debug " + m); }
        void logDebugAt(const char* file, int line, const char* function, const std::string& m) override
        {
            lines.push_back(std::string("at ") + file + ":" + std::to_string(line) + " " + function + " " + m);
        }
        void logInfo(const std::string& m) override { lines.push_back("info " + m); }
        void logWarning(const std::string& m) override { lines.push_back("warning " + m); }
        void logAlert(const std::string& m) override { lines.push_back("alert " + m); }
        void logError(const std::string& m) override { lines.push_back("error " + m); }
        void logCritical(const std::string& m) override { lines.push_back("critical " + m); }
        void logTrace(const std::string& m) override { lines.push_back("trace " + m); }
    };
    auto lines = std::make_shared<Lines>();
    audioloopback::RawHIDLoggerAdapter adapter("raw-hid", lines);
    adapter.debug("a");
    adapter.trace("f.cpp", 3, "g", "b");
    adapter.info("c");
    adapter.warning("d");
    adapter.alert("e");
    adapter.error("f");
    adapter.critical("g");
    adapter.test("h");
    EXPECT_EQ(lines->lines, (std::vector<std::string>{"debug [raw-hid] a", "at f.cpp:3 g [raw-hid] b", "info [raw-hid] c",
                                                      "warning [raw-hid] d", "alert [raw-hid] e", "error [raw-hid] f",
                                                      "critical [raw-hid] g", "trace [raw-hid] h"}));
    audioloopback::RawHIDLoggerAdapter silent("raw-hid", nullptr);
    silent.error("nobody hears this");
}

TEST_F(Loopback, PacketsOfTheDeviceSideArriveUntilTheLoopbackGoes)
{
    const std::string path = m_dir.file("loopback.sock");
    const int listener = ::socket(AF_UNIX, SOCK_SEQPACKET, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ASSERT_EQ(::listen(listener, 1), 0);
    {
        registry::RegistryKey key(registry::Hive::CurrentUser, QString::fromLatin1(rawhid::kSimulatedHidKey) + "\\loop");
        key.setValue("Path", QString::fromStdString(path));
        key.setValue("VendorId", "0x2F4E");
        key.setValue("ProductId", "0x0104");
        key.setValue("UsagePage", 129);
        key.setValue("Usage", 141);
        ASSERT_TRUE(key.sync());
    }
    auto loopback = audioloopback::createAudioLoopback(recordingOptions());
    ASSERT_TRUE(static_cast<audioloopback::AudioLoopbackImpl*>(loopback.get())->isConnected());
    const int device = ::accept(listener, nullptr, nullptr);
    ASSERT_GE(device, 0);
    for (uint32_t i = 0; i < 3; ++i) {
        const std::string report =
            std::string(1, '\0') + radadPacket(0xC0BA, 1, 5, 1000 + i, int16_t(-10240), 1920, std::string(1920, char('a' + i)));
        ASSERT_EQ(::send(device, report.data(), report.size(), 0), ssize_t(report.size()));
    }
    ASSERT_TRUE(waitForPackets(3));
    loopback.reset();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        ASSERT_EQ(m_packets.size(), 3u);
        for (uint32_t i = 0; i < 3; ++i) {
            EXPECT_EQ(m_packets[i].timestamp, 1000 + i);
            EXPECT_EQ(m_packets[i].payload, std::string(1920, char('a' + i)));
            EXPECT_EQ(m_packets[i].level, 50);
        }
    }
    ::close(device);
    ::close(listener);
}

} // namespace

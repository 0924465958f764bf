// The engine factory: environment configuration, DTLS set-up, one factory at a time, the
// watchdog and the stop sequence.

#include "audio_test_support.h"

#include <bunita/src/bunita.h>
#include <bunita/src/bunita_factory.h>
#include <bunita/src/bunita_peripheral_interface.h>

#include <testsupport/Process.h>
#include <testsupport/ScopedEnv.h>
#include <testsupport/WaitUntil.h>

#include <gtest/gtest.h>

#include <chrono>

namespace {

using namespace bunitatest;

// A standalone logger whose lines the factory's logging loop drains into this list (the test
// never drains it itself while a factory runs: the buffer has one reader).
class CollectedLog {
public:
    // The logger is installed before the callback is set. Declare this object before the factory,
    // so that it is destroyed after it and the callback never outlives the list.
    CollectedLog()
    {
        bunita::installStandaloneLogger();
        bunita::setLogCallback([this](const std::string& line) {
            std::lock_guard<std::mutex> lock(m_mutex);
            // Drops the first nine characters of longer lines; a line of nine or fewer is kept
            // whole.
            m_lines.push_back(line.size() > 9 ? line.substr(9) : line);
        });
    }
    ~CollectedLog() { bunita::removeStandaloneLogger(); }
    bool has(const std::string& text)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return contains(m_lines, text);
    }
    bool waitFor(const std::string& text, std::chrono::milliseconds t = std::chrono::seconds(20))
    {
        return testsupport::waitUntil([&] { return has(text); }, t);
    }

private:
    std::mutex m_mutex;
    std::vector<std::string> m_lines;
};

std::string pki(const std::string& name) { return testsupport::sourceDir() + "/tests/pki/" + name; }

TEST(Factory, AudioSystemAndPeriodsFromTheEnvironment)
{
    struct Row {
        int32_t type;
        const char* variable; // nullptr: unset
        const char* error;    // nullptr: starts
        bool devices;
    };
    // Type 0 takes the system from the variable, compares it with case and starts without devices
    // when it is unset. Type 1 ignores the variable, so even nonsense starts with devices, and
    // type 3 is refused.
    const std::vector<Row> rows = {
        {0, "SPEAKERPHONE", nullptr, true}, {0, "SPEAKER", nullptr, true},
        {0, nullptr, nullptr, false},       {0, "speakerphone", "Unkown BUNITA_DUMMY_AUDIO_SYSTEM_TYPE!", false},
        {3, nullptr, "Unkown BUNITA_DUMMY_AUDIO_SYSTEM_TYPE!", false},
        {1, "nonsense", nullptr, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.type) + " " + (row.variable ? row.variable : "(unset)"));
        CollectedLog log;
        // The environment is prepared before the factory is constructed, since that is when it is
        // read.
        testsupport::ScopedEnv env;
        if (row.variable)
            env.set("BUNITA_DUMMY_AUDIO_SYSTEM_TYPE", row.variable);
        else
            env.unset("BUNITA_DUMMY_AUDIO_SYSTEM_TYPE");
        bunita::BunitaFactoryConfig config;
        config.dummyAudioSystemType = row.type;
        if (row.error) {
            try {
                bunita::BunitaFactory factory(config);
                ADD_FAILURE() << "started";
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), row.error);
            }
            // A constructor that threw must leave no state published, so the accessor raises, and
            // the next row can construct its factory.
            EXPECT_THROW(bunita::BunitaFactory::getMainTaskLoop(), std::runtime_error);
            continue;
        }
        bunita::BunitaFactory factory(config);
        const auto devices = bunita::BunitaFactory::getAudioDeviceDescriptions();
        EXPECT_EQ(!devices.empty(), row.devices);
    }

    // The number is kept in 16 bits: 70000 - 65536 = 4464. Text that is not a number and an unset
    // variable both fall back to 2, each with its own line.
    const std::vector<std::pair<const char*, std::string>> periods = {
        {"4", "Audio num. periods(BUNITA_NUM_PERIODS_ALSA) was set to 4"},
        {"x", "Audio num. periods(BUNITA_NUM_PERIODS_ALSA) was malformed: x, using 2"},
        {"70000", "Audio num. periods(BUNITA_NUM_PERIODS_ALSA) was set to 4464"},
        {nullptr, "Audio num. periods(BUNITA_NUM_PERIODS_ALSA) was not set, using 2"},
    };
    for (const auto& [value, line] : periods) {
        CollectedLog log;
        testsupport::ScopedEnv env;
        if (value)
            env.set("BUNITA_NUM_PERIODS_ALSA", value);
        else
            env.unset("BUNITA_NUM_PERIODS_ALSA");
        bunita::BunitaFactory factory({0, 1, "", {}});
        EXPECT_TRUE(log.waitFor(line)) << line;
    }
}

// The certificate is given in every row. Alone it produces no DTLS line at all; with a key but no
// CA the server stays off and says so; all three together turn it on.
TEST(Factory, DtlsServerOnlyWithCertificateKeyAndCa)
{
    struct Row {
        bool certificate, key, ca;
        const char* line; // nullptr: nothing about DTLS
    };
    const std::vector<Row> rows = {
        {true, false, false, nullptr},
        {true, true, false, "DTLS DISABLED (NO CA FILE)!"},
        {true, true, true, "DTLS ENABLED (CA VERIFICATION ENABLED)!"},
    };
    for (const Row& row : rows) {
        CollectedLog log;
        testsupport::ScopedEnv env;
        env.unset("BUNITA_DTLS_KEY_FILE");
        env.unset("BUNITA_DTLS_CA_FILE");
        env.set("BUNITA_DTLS_CERT_FILE", pki("roomdock.pem"));
        if (row.key)
            env.set("BUNITA_DTLS_KEY_FILE", pki("roomdock.key"));
        env.set("BUNITA_DTLS_CA_FILE", row.ca ? pki("ca.pem") : "");
        {
            bunita::BunitaFactory factory({0, 1, "", {}});
            // This line shows that start-up logging is under way. The extra 100 ms leave time for
            // a DTLS line, which matters for the row that expects none.
            EXPECT_TRUE(log.waitFor("Audio num. periods"));
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        // The factory has been destroyed by now, so no further lines are added while the log is
        // checked.
        if (row.line)
            EXPECT_TRUE(log.has(row.line)) << row.line;
        EXPECT_EQ(log.has("DTLS ENABLED"), row.ca);
        if (!row.line)
            EXPECT_FALSE(log.has("DTLS"));
        // Running without CA verification is not offered in any row, not even when the CA is left
        // out.
        EXPECT_FALSE(log.has("CA VERIFICATION DISABLED"));
    }
}

TEST(Factory, OneAtATimeAFatalErrorReachesTheWatchdogAndStopWakesIt)
{
    CollectedLog log;
    {
        bunita::BunitaFactory factory({0, 1, "", {}});
        // The refused second factory must not disturb the first, which still hands out its engine
        // below.
        try {
            bunita::BunitaFactory second({0, 1, "", {}});
            ADD_FAILURE() << "a second factory";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "Bunita Factory is already initialized!");
        }
        EXPECT_TRUE(bunita::BunitaFactory::getBunita());

        auto& selector = bunita::BunitaFactory::getPeripheralInterface();
        // The claim callback throws, which the selector catches on its side and keeps as its fatal
        // error. The watchdog finds it at its next check and logs it under the selector's name.
        selector.start([](const bunita::peripheral::DeviceClaim&) { throw std::runtime_error("the host refused"); },
                       [](const bunita::peripheral::DeviceClaim&) {});
        selector.addDevice(bunita::DeviceInfo(bunita::kDeviceSpeakerphone, 0));
        ASSERT_TRUE(log.waitFor("DeviceSelector : Exception caught : the host refused"));
        // Twelve seconds cover two full watchdog intervals of 5000 ms with some room.
        ASSERT_TRUE(log.waitFor("Watchdog: DeviceSelector : the host refused", std::chrono::seconds(12)));
        // Stopped by hand before the factory goes, because the test started it and its callbacks
        // belong to the test.
        selector.stop();
    }
    // The watchdog waits up to 5000 ms between checks; a stop wakes it instead of waiting that out.
    auto next = std::make_unique<bunita::BunitaFactory>(bunita::BunitaFactoryConfig{0, 1, "", {}});
    EXPECT_TRUE(bunita::BunitaFactory::getBunita());
    // Gives the watchdog time to enter its wait. About 4700 of the 5000 ms would then remain, so a
    // stop that did not wake it would miss the 4500 ms limit below.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const auto before = std::chrono::steady_clock::now();
    next.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(4500));
}

} // namespace

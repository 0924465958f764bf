// The audio pipeline's send/receive thread over a fake link and control connection, with a clock
// the test advances one step at a time: keep-alives, control attempts, takeover, reconfiguration,
// the receive time-out and a link whose connect throws.
#include "roomdock/AudioPipeline.h"
#include "roomdock/Connection.h"
#include "roomdock/ControlProtocolConnectionInterface.h"
#include "roomdock/MicSpeakerInterfaces.h"

#include "testsupport/LogCapture.h"
#include "testsupport/WaitUntil.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <stdexcept>

using namespace lpconference;

namespace {

// The pipeline's sleeps wait for the test; each released sleep moves the clock to its wake time.
struct SteppedClock {
    std::mutex mutex;
    std::condition_variable changed;
    int64_t now = 1000000000000;
    int permits = 0;
    int entered = 0;
    bool free = false;

    void sleepUntil(int64_t until, const std::function<bool()>& stopping)
    {
        std::unique_lock<std::mutex> lock(mutex);
        ++entered;
        changed.notify_all();
        while (!changed.wait_for(lock, std::chrono::milliseconds(5), [&] { return permits > 0 || free; }))
            if (stopping())
                return;
        if (permits > 0)
            --permits;
        if (until > now)
            now = until;
    }
    int64_t nowNs()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return now;
    }
    // Lets n steps run and waits until the thread sleeps again after the last.
    bool steps(int n)
    {
        std::unique_lock<std::mutex> lock(mutex);
        const int target = entered + n;
        permits += n;
        changed.notify_all();
        return changed.wait_for(lock, std::chrono::seconds(20), [&] { return entered >= target; });
    }
    void permit(int n)
    {
        std::lock_guard<std::mutex> lock(mutex);
        permits += n;
        changed.notify_all();
    }
    bool waitSleeping(int count)
    {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(20), [&] { return entered >= count; });
    }
    void release()
    {
        std::lock_guard<std::mutex> lock(mutex);
        free = true;
        changed.notify_all();
    }
};

struct Shared {
    std::mutex mutex;
    std::vector<std::vector<uint8_t>> sent;
    std::deque<std::vector<uint8_t>> incoming;
    int connects = 0;
    bool connectResult = true;
    bool connectThrows = false;
    std::vector<bool> controlResults; // one per attempt; missing entries: false
    int controlAttempts = 0;
    bool controlUp = false;
    std::vector<std::string> controlCalls;
    std::vector<uint8_t> lastPushed;
};

struct FakeLink : Connection {
    explicit FakeLink(std::shared_ptr<Shared> s) : s(std::move(s)) {}
    bool connect(const ConnectionSettings&) override
    {
        std::lock_guard<std::mutex> lock(s->mutex);
        ++s->connects;
        if (s->connectThrows)
            throw std::runtime_error("BUnitA DTLS Server : certificate error! ");
        return s->connectResult;
    }
    bool send(const uint8_t* data, size_t length) override
    {
        std::lock_guard<std::mutex> lock(s->mutex);
        s->sent.emplace_back(data, data + length);
        return true;
    }
    bool receive(uint8_t* buffer, size_t& capacity) override
    {
        std::lock_guard<std::mutex> lock(s->mutex);
        if (s->incoming.empty())
            return false;
        auto p = s->incoming.front();
        s->incoming.pop_front();
        std::copy(p.begin(), p.end(), buffer);
        capacity = p.size();
        return true;
    }
    bool hasData() override
    {
        std::lock_guard<std::mutex> lock(s->mutex);
        return !s->incoming.empty();
    }
    bool canSend() override { return true; }
    void close() override {}
    std::shared_ptr<Shared> s;
};

struct FakeControl : ControlProtocolConnectionInterface {
    explicit FakeControl(std::shared_ptr<Shared> s) : s(std::move(s)) {}
    bool isConnected() override
    {
        std::lock_guard<std::mutex> lock(s->mutex);
        return s->controlUp;
    }
    bool connect(const ConnectionSettings&) override
    {
        std::lock_guard<std::mutex> lock(s->mutex);
        const int n = s->controlAttempts++;
        s->controlUp = n < int(s->controlResults.size()) && s->controlResults[n];
        return s->controlUp;
    }
    bool disconnect() override
    {
        std::lock_guard<std::mutex> lock(s->mutex);
        s->controlUp = false;
        return true;
    }
    void setMicActive(bool active) override
    {
        std::lock_guard<std::mutex> lock(s->mutex);
        s->controlCalls.push_back(active ? "mic on" : "mic off");
    }
    void requestTakeover() override
    {
        std::lock_guard<std::mutex> lock(s->mutex);
        s->controlCalls.push_back("takeover");
    }
    std::shared_ptr<Shared> s;
};

struct FakeSpeaker : SpeakerPipelineInterface {
    void push(const int16_t*, unsigned count) override { frames += count; }
    const std::vector<uint8_t>& nextPacket(int16_t) override
    {
        packet.assign(frames >= 480 ? 502 : 0, 5);
        if (frames >= 480)
            frames -= 480;
        return packet;
    }
    uint32_t statistics() override { return 0; }
    unsigned frames = 0;
    std::vector<uint8_t> packet;
};

struct FakeMicrophone : MicrophonePipelineInterface {
    explicit FakeMicrophone(std::shared_ptr<Shared> s) : s(std::move(s)) {}
    bool pushPacket(const std::vector<uint8_t>& packet) override
    {
        std::lock_guard<std::mutex> lock(s->mutex);
        s->lastPushed = packet;
        return true;
    }
    void pull(int16_t* frames, unsigned count) override { std::fill(frames, frames + 2 * count, int16_t(9)); }
    Statistics statistics() override { return {}; }
    std::shared_ptr<Shared> s;
};

struct Rig {
    Rig()
    {
        AudioPipeline::Environment e;
        e.makeControl = [this] { return std::make_unique<FakeControl>(shared); };
        e.makeSpeaker = [](unsigned) { return std::make_unique<FakeSpeaker>(); };
        e.makeMicrophone = [this](unsigned, float) { return std::make_unique<FakeMicrophone>(shared); };
        e.nowNs = [this] { return clock.nowNs(); };
        e.sleepUntil = [this](int64_t t, const std::function<bool()>& stopping) { clock.sleepUntil(t, stopping); };
        pipeline = std::make_unique<AudioPipeline>(std::make_unique<FakeLink>(shared), e);
        configuration.period = [] { return std::chrono::milliseconds(10); };
        configuration.level = [] { return int16_t(0); };
        configuration.diagnostics = [] { return AudioDeviceDiagnostics(); };
    }
    ~Rig()
    {
        clock.release();
        pipeline.reset();
    }
    // Configures and waits for the thread's first sleep (before its first step).
    void configure()
    {
        const int before = clock.entered;
        pipeline->configure(configuration, &hooks);
        ASSERT_TRUE(clock.waitSleeping(before + 1));
    }
    size_t keepAlives()
    {
        std::lock_guard<std::mutex> lock(shared->mutex);
        size_t n = 0;
        for (const auto& p : shared->sent)
            n += p.size() == 16;
        return n;
    }
    std::vector<std::string> controlCalls()
    {
        std::lock_guard<std::mutex> lock(shared->mutex);
        return shared->controlCalls;
    }
    std::shared_ptr<Shared> shared = std::make_shared<Shared>();
    SteppedClock clock;
    Pipeline::Configuration configuration;
    Pipeline::AudioHooks hooks;
    std::unique_ptr<AudioPipeline> pipeline;
};

int count(const std::string& text) { return testsupport::LogCapture::instance().count(text); }

} // namespace

TEST(AudioPipeline, IdleLinkSendsAKeepAliveHeaderEverySecondStep)
{
    Rig rig;
    rig.configure();
    ASSERT_TRUE(rig.clock.steps(1)); // connects
    EXPECT_EQ(rig.keepAlives(), 0u);
    ASSERT_TRUE(rig.clock.steps(10));
    EXPECT_EQ(rig.keepAlives(), 5u);
    const std::vector<uint8_t> expected = {0xBA, 0xC0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    std::lock_guard<std::mutex> lock(rig.shared->mutex);
    for (const auto& p : rig.shared->sent)
        EXPECT_EQ(p, expected);
}

TEST(AudioPipeline, ControlConnectionAttempts)
{
    struct Case {
        const char* name;
        std::vector<bool> results;
        bool dropAfterUp;
        int attempts; // after 6 steps (and the drop)
    };
    const Case cases[] = {
        {"never up", {}, false, 6},
        {"up at the second", {false, true}, false, 2},
        {"up at once, then dropped", {true}, true, 2},
    };
    auto& log = testsupport::LogCapture::instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        Rig rig;
        rig.shared->controlResults = c.results;
        rig.shared->incoming.assign(100, std::vector<uint8_t>(16, 0)); // keeps the link from timing out
        rig.configure();
        ASSERT_TRUE(rig.clock.steps(3));
        if (c.dropAfterUp) {
            EXPECT_EQ(count("Fallback mode!"), 0);
            std::lock_guard<std::mutex> lock(rig.shared->mutex);
            rig.shared->controlUp = false;
        }
        ASSERT_TRUE(rig.clock.steps(3));
        EXPECT_EQ(rig.shared->controlAttempts, c.attempts);
        EXPECT_EQ(count("AudioPipeline: Switching ControlProtocol off! Fallback mode!"), 1);
        EXPECT_EQ(count("AudioPipeline: ControlProtocol connection 2 attempt"), 1);
        // The message follows the second attempt directly.
        const auto all = log.matching("AudioPipeline: ");
        for (size_t i = 0; i < all.size(); ++i)
            if (all[i].second.find("Fallback mode!") != std::string::npos) {
                ASSERT_GT(i, 0u);
                const std::string& before = all[i - 1].second;
                EXPECT_TRUE(before.find("connection 2 attempt") != std::string::npos ||
                            before.find("ControlProtocol connected successfully") != std::string::npos)
                    << all[i - 1].second;
            }
    }
}

TEST(AudioPipeline, StartSendsMicActiveInTheFirstStepAndTakeoverWaitsForTheControlConnection)
{
    auto& log = testsupport::LogCapture::instance();
    Rig rig;
    rig.shared->controlResults = {false, false, false, true};
    rig.shared->incoming.assign(100, std::vector<uint8_t>(16, 0));
    rig.configure();
    rig.pipeline->requestOwnership();
    log.clear();
    ASSERT_TRUE(rig.clock.steps(3));
    EXPECT_GE(count("[AudioPipeline::sendRequestTakeover] is not connected."), 3);
    EXPECT_TRUE(rig.controlCalls().empty());
    ASSERT_TRUE(rig.clock.steps(2)); // attempt 4 succeeds; the next step forwards the request
    EXPECT_EQ(rig.controlCalls(), std::vector<std::string>{"takeover"});
    ASSERT_TRUE(rig.clock.steps(2));
    EXPECT_EQ(rig.controlCalls(), std::vector<std::string>{"takeover"}) << "sent once";

    Rig first;
    first.shared->controlResults = {true};
    first.shared->incoming.assign(100, std::vector<uint8_t>(16, 0));
    first.configure();
    first.pipeline->start();
    ASSERT_TRUE(first.clock.steps(1));
    EXPECT_EQ(first.controlCalls(), std::vector<std::string>{"mic on"});
}

TEST(AudioPipeline, SilentRoomDockIsRedialled)
{
    auto& log = testsupport::LogCapture::instance();
    log.clear();
    Rig rig;
    rig.configure();
    ASSERT_TRUE(rig.clock.steps(16)); // 3.0 s after the connect: not yet
    EXPECT_EQ(count("AudioPipeline: DTLS connection timed out"), 0);
    ASSERT_TRUE(rig.clock.steps(1));
    EXPECT_EQ(count("AudioPipeline: DTLS connection timed out"), 1);
    EXPECT_EQ(count("AudioPipeline: Disconnected"), 1);
    ASSERT_TRUE(rig.clock.steps(1));
    std::lock_guard<std::mutex> lock(rig.shared->mutex);
    EXPECT_EQ(rig.shared->connects, 2);
}

TEST(AudioPipeline, HooksCarryFramesAndConfigureTwiceReplacesThem)
{
    Rig rig;
    rig.shared->incoming.assign(3, std::vector<uint8_t>(30, 1));
    rig.configure();
    std::vector<int16_t> frames(960, 0);
    EXPECT_FALSE(rig.hooks.speaker(frames.data(), 480)) << "not connected yet";
    ASSERT_TRUE(rig.clock.steps(1));
    EXPECT_TRUE(rig.hooks.speaker(frames.data(), 480));
    EXPECT_TRUE(rig.hooks.microphone(frames.data(), 480));
    EXPECT_EQ(frames[0], 9);
    {
        std::lock_guard<std::mutex> lock(rig.shared->mutex);
        EXPECT_EQ(rig.shared->sent.back().size(), 502u);
        EXPECT_EQ(rig.shared->lastPushed.size(), 30u);
        EXPECT_TRUE(rig.shared->incoming.empty());
    }
    auto first = rig.hooks.speaker;
    rig.configure();
    EXPECT_FALSE(rig.hooks.speaker(frames.data(), 480)) << "the new pipeline connects at its first step";
    ASSERT_TRUE(rig.clock.steps(1));
    EXPECT_TRUE(rig.hooks.speaker(frames.data(), 480));
    std::lock_guard<std::mutex> lock(rig.shared->mutex);
    EXPECT_EQ(rig.shared->connects, 2);
}

TEST(AudioPipeline, StopReturnsWhenTheThreadHasEnded)
{
    auto& log = testsupport::LogCapture::instance();
    log.clear();
    {
        Rig never;
        never.pipeline->stop(); // before configure
    }
    Rig rig;
    rig.shared->connectThrows = true;
    rig.configure();
    rig.clock.permit(1);
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return count("AudioPipeline: exception in send/receive thread : BUnitA DTLS Server : certificate error!") == 1; }));
    rig.pipeline->stop();
    EXPECT_EQ(count("AudioPipeline pause request finished"), 2);
}

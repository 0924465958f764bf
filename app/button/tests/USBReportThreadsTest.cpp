/*
 * Runs the two USB report threads against a scripted device and checks what they write, when they
 * signal an opened or broken link, and when they end. Link builds the device, the layers and both
 * threads, and counts the signals; a test scripts the device, starts one or both threads and polls
 * with waitFor. The test and the threads share the device, so its queues sit behind a mutex, while
 * its flags and read counter are atomic.
 */
#include "button/USBReportThreads.h"

#include "button/link/IUsbLayer.h"
#include "button/link/MultiplexingLayer.h"
#include "button/link/ReportLayer.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace edsusbcomm;

namespace {

constexpr uint16_t kIn = 64;
constexpr uint16_t kOut = 65;

// A Button the test scripts: reads answer from a queue (NoReport when it is empty, or `readDefault`),
// writes are recorded and succeed unless the failure script says otherwise.
class ScriptedUsb : public IUsbLayer {
public:
    struct Write {
        std::string report;
        int64_t atMs;
    };

    bool isOpen() override { return open; }
    int openError() override { return open ? 0 : 1; }
    bool mpClose() override { return true; }
    ReceiveReportResult mfReceiveReport(char* buffer, uint16_t& length) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        // Counts empty and failing reads too, so a test can tell from the total that the thread
        // has gone past its script.
        ++reads;
        if (reads_.empty()) {
            length = 0;
            return readDefault;
        }
        auto next = reads_.front();
        reads_.pop_front();
        if (next.first == ReportReceived) {
            std::copy(next.second.begin(), next.second.end(), buffer);
            length = uint16_t(next.second.size());
        }
        return next.first;
    }
    void mfSendReport(const char* report, uint16_t length) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        // Recorded before the outcome is decided, so failed writes count too: four failures and a
        // success make five writes.
        writes.push_back({std::string(report, length), QDateTime::currentMSecsSinceEpoch()});
        lastOk = true;
        if (!sendFailures.empty()) {
            lastOk = !sendFailures.front();
            sendFailures.pop_front();
        }
    }
    uint16_t maxInputReportLength() override { return kIn; }
    uint16_t maxOutputReportLength() override { return kOut; }
    QString productIdText() override { return QStringLiteral("0x0103"); }
    QString vendorIdText() override { return QStringLiteral("0x2F4E"); }
    bool lastSendResult(bool& ok) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        ok = lastOk;
        return ok;
    }

    void queueRead(ReceiveReportResult result, const std::string& body = std::string())
    {
        std::lock_guard<std::mutex> lock(mutex);
        reads_.emplace_back(result, body);
    }
    bool readsDrained()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return reads_.empty();
    }
    // Returns a copy taken under the lock, so a test can index it while the thread goes on
    // writing.
    std::vector<Write> written()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return writes;
    }

    std::atomic<bool> open{true};
    std::atomic<ReceiveReportResult> readDefault{NoReport};
    std::atomic<int> reads{0};
    std::deque<bool> sendFailures; // true: that write fails; set before the threads start
    std::mutex mutex;

private:
    std::deque<std::pair<ReceiveReportResult, std::string>> reads_;
    std::vector<Write> writes;
    bool lastOk = false;
};

// The condition is tested before the deadline, so one that already holds returns true without a
// sleep. A timeout gives false, which the callers turn into a failed ASSERT_TRUE.
bool waitFor(const std::function<bool()>& condition, int timeoutMs = 10000)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// The acknowledgement as the input thread reads it, with the kind at byte 0; outgoing reports
// carry theirs at byte 1.
std::string resetFromButton()
{
    std::string body(kIn, '\0');
    body[0] = char(0xFE);
    return body;
}

// Reads the eight bytes at offsets 3 to 10, most significant first. With 0x01 at offset 9, 0x2C at
// offset 10 and zeros before them, the result is 1 * 256 + 44 = 300.
uint64_t resetTime(const std::string& report)
{
    uint64_t t = 0;
    for (int i = 3; i < 11; ++i)
        t = (t << 8) | uint8_t(report[size_t(i)]);
    return t;
}

// The link as the connection client sets it up, with both report threads.
struct Link {
    explicit Link(bool open) : report(kIn, kOut, &mux), linkInitialized(open)
    {
        report.setFillWait(5);
        input = std::make_unique<USBConnectionClientInputThread>(&report, &usb, &mux, &linkInitialized, 1, 2);
        output = std::make_unique<USBConnectionClientOutputThread>(&report, &usb, &mux, &linkInitialized, 1, 2);
        // Direct connections run the lambdas in the emitting thread, so signals are counted
        // although the test thread runs no event loop. That is why the counters are atomic.
        QObject::connect(input.get(), &USBConnectionClientInputThread::sgDongleInitialized, input.get(), [this] { ++initialized; },
                         Qt::DirectConnection);
        QObject::connect(input.get(), &USBConnectionClientInputThread::sgDongleConnectionBroken, input.get(),
                         [this](bool was) { ++inputBroken; brokenWasInitialized = was; }, Qt::DirectConnection);
        QObject::connect(output.get(), &USBConnectionClientOutputThread::sgDongleConnectionBroken, output.get(),
                         [this](bool was) { ++outputBroken; brokenWasInitialized = was; }, Qt::DirectConnection);
    }
    // Stops both threads while the members they point to still exist, also when a failed ASSERT
    // leaves the test early.
    ~Link()
    {
        input->mpStop();
        output->mpStop();
    }
    int countWrites(uint8_t kind)
    {
        int n = 0;
        for (const auto& w : usb.written())
            n += uint8_t(w.report[1]) == kind ? 1 : 0;
        return n;
    }

    // Declaration order matters: these four come before the threads that are given their
    // addresses, and mux comes before report for the same reason.
    ScriptedUsb usb;
    MultiplexingLayer mux;
    ReportLayer report;
    std::atomic<bool> linkInitialized;
    std::unique_ptr<USBConnectionClientInputThread> input;
    std::unique_ptr<USBConnectionClientOutputThread> output;
    std::atomic<int> initialized{0};
    std::atomic<int> inputBroken{0};
    std::atomic<int> outputBroken{0};
    std::atomic<bool> brokenWasInitialized{false};
};

} // namespace

TEST(USBReportThreads, ResetsEverySecondUntilTheAckThenDataReports)
{
    Link link(false);
    const int64_t before = QDateTime::currentMSecsSinceEpoch();
    link.input->mpStart();
    link.output->mpStart();
    ASSERT_TRUE(waitFor([&] { return link.countWrites(0xFE) >= 2; }));
    const int64_t after = QDateTime::currentMSecsSinceEpoch();
    const auto writes = link.usb.written();
    ASSERT_EQ(uint8_t(writes[0].report[1]), 0xFE);
    ASSERT_EQ(uint8_t(writes[1].report[1]), 0xFE);
    EXPECT_EQ(writes[0].report.size(), size_t(kOut));
    // Epoch milliseconds of the moment the reset was built, about a second apart.
    EXPECT_GE(int64_t(resetTime(writes[0].report)), before);
    EXPECT_LE(int64_t(resetTime(writes[1].report)), after);
    // 990 leaves 10 ms of slack below the one-second period.
    EXPECT_GE(writes[1].atMs - writes[0].atMs, 990);
    EXPECT_GE(int64_t(resetTime(writes[1].report) - resetTime(writes[0].report)), 990);
    EXPECT_EQ(link.countWrites(0xFF), 0);

    // Two acknowledgements: the link opens once.
    link.usb.queueRead(IUsbLayer::ReportReceived, resetFromButton());
    link.usb.queueRead(IUsbLayer::ReportReceived, resetFromButton());
    // initialized turns 1 at the first acknowledgement, so the wait also needs an empty queue to
    // know that the second one was taken.
    ASSERT_TRUE(waitFor([&] { return link.initialized == 1 && link.usb.readsDrained(); }));
    EXPECT_TRUE(link.linkInitialized);
    ASSERT_TRUE(waitFor([&] { return link.countWrites(0xFF) >= 5; }));
    // Taken after five data reports and compared after at least twenty, so a reset sent in between
    // would show.
    const int resets = link.countWrites(0xFE);
    ASSERT_TRUE(waitFor([&] { return link.countWrites(0xFF) >= 20; }));
    EXPECT_EQ(link.countWrites(0xFE), resets);
    EXPECT_EQ(link.initialized, 1);
    EXPECT_TRUE(link.input->mpStop());
    EXPECT_TRUE(link.output->mpStop());
    EXPECT_TRUE(link.output->finished());
    EXPECT_EQ(link.inputBroken + link.outputBroken, 0);
}

TEST(USBReportThreads, AReportGetsFiveWritesAtMost)
{
    struct Case {
        const char* name;
        int failures;
        bool broken;
    };
    // Four failures leave one try, so the thread carries on, and ten writes show that later
    // reports go out. Five failures use up the report: there is no sixth write, the broken signal
    // carries true because the link started as initialised, and the thread ends.
    for (const Case& c : {Case{"written on its fifth try", 4, false}, Case{"five failures", 5, true}}) {
        SCOPED_TRACE(c.name);
        Link link(true);
        link.usb.sendFailures.assign(size_t(c.failures), true);
        link.output->mpStart();
        if (c.broken) {
            ASSERT_TRUE(waitFor([&] { return link.output->finished(); }));
            EXPECT_EQ(link.usb.written().size(), 5u);
            EXPECT_EQ(link.outputBroken, 1);
            EXPECT_TRUE(link.brokenWasInitialized);
        } else {
            ASSERT_TRUE(waitFor([&] { return link.usb.written().size() >= 10; }));
            EXPECT_FALSE(link.output->finished());
            EXPECT_EQ(link.outputBroken, 0);
        }
        EXPECT_TRUE(link.output->mpStop());
    }
}

TEST(USBReportThreads, ReceiveErrorsBreakAnInitialisedLinkOncePerRun)
{
    struct Case {
        const char* name;
        bool initialized;
        std::vector<int> errorRuns; // runs of errors separated by one empty read
        int broken;
    };
    const std::vector<Case> cases = {
        {"ten errors are tolerated", true, {10}, 0},
        {"a long run is reported once", true, {40}, 1},
        {"a new run after a quiet read is reported again", true, {15, 15}, 2},
        {"a link not yet open only counts them", false, {40}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Link link(c.initialized);
        int total = 0;
        // Queues the script and counts its reads: {15, 15} becomes 15 errors, one NoReport and 15
        // errors, so total is 31.
        for (size_t run = 0; run < c.errorRuns.size(); ++run) {
            if (run > 0) {
                link.usb.queueRead(IUsbLayer::NoReport);
                ++total;
            }
            for (int i = 0; i < c.errorRuns[run]; ++i)
                link.usb.queueRead(IUsbLayer::ReceiveError);
            total += c.errorRuns[run];
        }
        link.input->mpStart();
        // For a total of 31 this waits for at least 37 reads. By then the last scripted error has
        // been handled and the default NoReport follows, so the signal count is final.
        ASSERT_TRUE(waitFor([&] { return link.usb.reads > total + 5; }));
        EXPECT_EQ(link.inputBroken, c.broken);
        EXPECT_FALSE(link.input->isFinished());
        EXPECT_TRUE(link.input->mpStop());
    }
}

TEST(USBReportThreads, ThreadsEndByThemselvesWhenTheDeviceNeverOpensOrCloses)
{
    {
        // With the device closed from the start, both threads end without a read, a write or a
        // broken signal.
        Link link(false);
        link.usb.open = false;
        link.input->mpStart();
        link.output->mpStart(); // returns once the thread gave up waiting
        ASSERT_TRUE(waitFor([&] { return link.input->isFinished() && link.output->isFinished(); }));
        EXPECT_TRUE(link.output->finished());
        EXPECT_TRUE(link.usb.written().empty());
        EXPECT_EQ(link.usb.reads, 0);
        EXPECT_EQ(link.outputBroken + link.inputBroken, 0);
    }
    {
        Link link(true);
        link.output->mpStart();
        // Three writes prove that the thread is past its wait for the device, so closing it now
        // breaks a working link and is signalled once.
        ASSERT_TRUE(waitFor([&] { return link.usb.written().size() >= 3; }));
        link.usb.open = false;
        ASSERT_TRUE(waitFor([&] { return link.output->finished(); }));
        EXPECT_EQ(link.outputBroken, 1);
    }
}

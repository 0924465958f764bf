// The element chain: pacing, synchronous and threaded hand-over, reference bookkeeping, the
// frame-rate measurement and the propagation of finished frames.
#include "eds/EDSCapturingElement.h"
#include "eds/EDSScreenGrabberElement.h"
#include "eds/EDSScreenGrabberImage.h"

#include "testsupport/WaitUntil.h"

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <vector>

namespace {

// Records the thread and the item of every push; optionally writes an encoded output.
class Probe : public EDSScreenGrabberElement {
public:
    // With encode set, the probe stands in for an encoder, which the propagation element needs
    // before it passes an item on.
    explicit Probe(const QString& name, bool encode = false) : EDSScreenGrabberElement(name), mvEncode(encode) {}
    // May run on a chain thread while the test thread polls count. The counter is raised last, so
    // a test that sees it rise finds the records already there.
    void mpProcessData(EDSScreenGrabberDataBase* data) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        threads.push_back(QThread::currentThread());
        // Kept without a reference: good for comparing pointers, but the item may be gone by the
        // time a test looks.
        items.push_back(data);
        if (mvEncode)
            static_cast<EDSScreenGrabberData*>(data)->mvEncodedOutput = QByteArray("frame");
        ++count;
    }
    std::mutex mutex;
    std::vector<QThread*> threads;
    std::vector<EDSScreenGrabberDataBase*> items;
    std::atomic<int> count{0};

private:
    bool mvEncode;
};

// An item held by a pool-like unnamed reference; tells when it is deleted.
class TracedData : public EDSScreenGrabberData {
public:
    // Has no pool to return to, so dropping the last reference deletes it. The counter is only
    // borrowed and must outlive the item.
    TracedData(int id, std::atomic<int>* deleted) : EDSScreenGrabberData(id, nullptr), mvDeleted(deleted) {}
    ~TracedData() override { ++*mvDeleted; }

private:
    std::atomic<int>* mvDeleted;
};

} // namespace

// The rest lets the work fill the given share of time: work * (1 / load - 1). 40 ms at 0.25 gives
// 40 * 3 = 120 ms. 20 ms at 0.01 would give 1980 ms but is capped at 1000, and full load gives no
// rest.
TEST(CaptureChainPacing, RestFollowsTheCpuShare)
{
    struct Case {
        float load;
        int64_t workMs;
        int sleepMs;
    } cases[] = {{0.5f, 40, 40}, {0.25f, 40, 120}, {0.01f, 20, 1000}, {1.0f, 40, 0}, {1.0f, 5000, 0}, {0.5f, 0, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(edsPacingSleepMs(c.workMs, c.load), c.sleepMs) << c.load << " " << c.workMs;
    // The capture thread counts the time it waited for items as rest.
    EXPECT_EQ(EDSCapturingThread::restAfterGrab(20, 0.5f, 30), 0);
    // The full rest for 20 ms at half load is 20 ms; 10 ms of waiting leaves 10. A wait longer
    // than the rest gives 0, not a negative time.
    EXPECT_EQ(EDSCapturingThread::restAfterGrab(20, 0.5f, 10), 10);
    EXPECT_EQ(EDSCapturingThread::restAfterGrab(20, 0.5f, 0), 20);
}

TEST(CaptureChain, DisabledThreadChangeRunsTheRestBeforeThePushReturns)
{
    EDSThreadChangeElement change;
    change.mpSetEnabled(false);
    Probe probe(QStringLiteral("Probe"));
    change.mpSetNextElement(&probe);
    auto* data = new EDSScreenGrabberData(1, nullptr);
    // The unnamed reference plays the pool's part and keeps the item alive after the chain lets
    // go. owners() does not list it, which is why the list can be empty below.
    data->mpRef(QString());
    change.mpPushData(data);
    // threads[0] is read next, so the probe must have run. No wait is needed, because the disabled
    // element calls on within mpPushData.
    ASSERT_EQ(probe.count.load(), 1);
    EXPECT_EQ(probe.threads[0], QThread::currentThread());
    EXPECT_TRUE(data->owners().isEmpty()); // every element released what it took
    EXPECT_FALSE(data->isShared());
    data->mpUnRef(QString());
}

// Sends five items through two thread changes: first hands over to thread A, second to thread B,
// and the signal brings them back to the test thread. Afterwards the references that remain must
// be those of the pool and of the received signal copies.
TEST(CaptureChain, ThreeThreadsAndOnlyQueuedSignalCopiesRemain)
{
    EDSThreadChangeElement first;
    first.mpSetName(QStringLiteral("EDSThreadChangeElement_1"));
    // Full load means no rest between items, so the test is not slowed by pacing.
    first.mpSetMaximumCPULoad(1.0f);
    EDSThreadChangeElement second;
    second.mpSetName(QStringLiteral("EDSThreadChangeElement_2"));
    second.mpSetMaximumCPULoad(1.0f);
    Probe onA(QStringLiteral("ProbeA"));
    // This probe writes an encoded output. Without one, the propagation element would count the
    // items but send no signal for them.
    Probe onB(QStringLiteral("ProbeB"), true);
    EDSDataPropagationElement propagation;
    first.mpSetNextElement(&onA);
    onA.mpSetNextElement(&second);
    second.mpSetNextElement(&onB);
    onB.mpSetNextElement(&propagation);
    first.mpStart();
    second.mpStart();

    std::vector<EDSScreenGrabberDataWrapper> received;
    // Lives on the test thread, so signals emitted on thread B are queued to it. This is why the
    // wait below processes events, and why received needs no lock.
    QObject receiver;
    QObject::connect(&propagation, &EDSDataPropagationElement::sgVideoDataAvailable, &receiver,
                     [&](EDSScreenGrabberDataWrapper w) { received.push_back(w); });

    std::vector<EDSScreenGrabberData*> items;
    for (int i = 0; i < 5; ++i) {
        auto* data = new EDSScreenGrabberData(i + 1, nullptr);
        data->mpRef(QString()); // the pool's
        auto* image = new EDSScreenGrabberImage(i + 1);
        data->mpSetImage(image);
        items.push_back(data);
        first.mpPushData(data);
    }
    ASSERT_TRUE(testsupport::waitUntil([&] {
        QCoreApplication::processEvents();
        return received.size() == 5;
    }));
    // Both threads are stopped before the probes are read, since threads is accessed below without
    // the mutex.
    first.mpStop();
    second.mpStop();
    QThread* threadA = onA.threads[0];
    QThread* threadB = onB.threads[0];
    EXPECT_NE(threadA, QThread::currentThread());
    EXPECT_NE(threadB, QThread::currentThread());
    EXPECT_NE(threadA, threadB);
    for (QThread* t : onA.threads)
        EXPECT_EQ(t, threadA);
    for (QThread* t : onB.threads)
        EXPECT_EQ(t, threadB);
    // Once the threads have ended, no element may still hold a named reference. A name left over
    // here points to the element that did not release the item.
    for (EDSScreenGrabberData* data : items) {
        EXPECT_EQ(data->image(), nullptr); // the propagation dropped the images (back to their pools)
        const QStringList owners = data->owners();
        ASSERT_EQ(owners.size(), 1) << owners.join(',').toStdString();
        EXPECT_TRUE(owners[0].startsWith(QStringLiteral("sgVideoDataAvailable_"))) << owners[0].toStdString();
    }
    // Destroying the wrappers drops the signal's references. What is left is the unnamed one, so
    // the item no longer counts as shared and can be given up.
    received.clear();
    for (EDSScreenGrabberData* data : items) {
        EXPECT_FALSE(data->isShared());
        data->mpUnRef(QString());
    }
}

// Deleting the element must release what is still queued and not deliver it. No thread is started,
// so the queue cannot drain in any other way.
TEST(CaptureChain, StoppedThreadChangeReleasesQueuedItemsOnDeletion)
{
    std::atomic<int> deleted{0};
    auto* change = new EDSThreadChangeElement;
    Probe probe(QStringLiteral("Probe"));
    change->mpSetNextElement(&probe);
    // Not started: items stay queued.
    for (int i = 0; i < 3; ++i) {
        auto* data = new TracedData(i, &deleted);
        change->mpPushData(data); // the queue's reference is the only one
    }
    EXPECT_EQ(change->mfGetQueueSize(), 3);
    // The items have no unnamed reference here, so an unreleased item would show as a missing
    // deletion in the counter.
    delete change;
    EXPECT_EQ(deleted.load(), 3);
    EXPECT_EQ(probe.count.load(), 0);
}

// The rate is the number of items divided by the time since the first, reported once at least 1000
// ms have passed: 31 items in 1000 ms give 31, and 31 in 1240 ms give 25.
TEST(CaptureChain, FrameRateIsMeasuredOverAtLeastOneSecond)
{
    struct Case {
        int64_t lastAt;
        float rate;
    } cases[] = {{1000, 31.0f}, {1240, 25.0f}};
    for (const Case& c : cases) {
        int64_t now = 0;
        EDSDataPropagationElement propagation([&now] { return now; });
        std::vector<float> rates;
        int frames = 0;
        // Connected without a receiver object, so the lambda runs directly inside mpPushData and
        // no event loop is needed.
        QObject::connect(&propagation, &EDSDataPropagationElement::sgActualFrameRateInfoAvailable,
                         [&](float r) { rates.push_back(r); });
        QObject::connect(&propagation, &EDSDataPropagationElement::sgVideoDataAvailable,
                         [&](EDSScreenGrabberDataWrapper) { ++frames; });
        auto* data = new EDSScreenGrabberData(1, nullptr);
        data->mpRef(QString());
        for (int i = 0; i < 31; ++i) {
            now = i < 30 ? i * 30 : c.lastAt; // 30 items within 900 ms, the 31st at lastAt
            // The same item can be pushed repeatedly because the unnamed reference keeps it alive
            // between the rounds.
            propagation.mpPushData(data);
        }
        // The first 30 items end at 870 ms, so a report before the 31st would make this count
        // wrong.
        ASSERT_EQ(rates.size(), 1u);
        EXPECT_FLOAT_EQ(rates[0], c.rate);
        EXPECT_EQ(frames, 0); // no encoded output: counted, not propagated
        data->mpUnRef(QString());
    }
}

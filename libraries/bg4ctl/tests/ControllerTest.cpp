// The asynchronous controller against a test-played Button: replies matched by packet counter,
// aborts, refusals, the Button's own request, and file transfers both ways.
#include "Gate.h"
#include "Harness.h"
#include "OnExit.h"

#include "bg4ctl/ButtonGen4Controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <future>
#include <numeric>
#include <stdexcept>
#include <thread>

using bg4test::frame;
using bg4test::Gate;
using bg4test::Harness;
using bg4test::Message;
using bg4test::OnExit;
using bg4test::words;

namespace {

struct ControllerFixture : ::testing::Test {
    ControllerFixture()
        : controller(bg4ctl::createButtonGen4Controller(5))
        , peer(controller->getContext())
    {
    }
    ~ControllerFixture() override { controller.reset(); }

    // Stops the controller when the test's scope ends: `first` (opening what data sources wait at),
    // then every pending completion is called and the workers are ended and joined. Declared after
    // the stack objects that callbacks use, so that a failed ASSERT returning early leaves no
    // thread using them.
    OnExit stopAtEnd(std::function<void()> first = {})
    {
        return OnExit([this, first] {
            if (first)
                first();
            if (controller)
                controller->abortPendingRequests(); // completions may still use `controller`
            controller.reset();
        });
    }

    std::vector<uint8_t> reply(uint32_t type, uint32_t status, std::vector<uint8_t> data = {})
    {
        std::vector<uint8_t> p = words({type, status});
        p.insert(p.end(), data.begin(), data.end());
        return p;
    }

    std::unique_ptr<bg4ctl::ButtonGen4ControllerImpl> controller;
    Harness peer;
};

struct Log {
    std::mutex mutex;
    std::vector<std::string> lines;
    void add(std::string line)
    {
        std::lock_guard<std::mutex> lock(mutex);
        lines.push_back(std::move(line));
    }
    std::vector<std::string> get()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return lines;
    }
};

TEST_F(ControllerFixture, SameKindRepliesInReverseOrderReachTheirOwnCompletions)
{
    Log log;
    const OnExit stop = stopAtEnd();
    controller->getLedState(peer.device, [&](bg4ctl_gettersStatus s, bg4ctl_ledState v) {
        log.add("first " + std::to_string(s) + " " + std::to_string(v));
    });
    controller->getLedState(peer.device, [&](bg4ctl_gettersStatus s, bg4ctl_ledState v) {
        log.add("second " + std::to_string(s) + " " + std::to_string(v));
    });
    const std::vector<Message> sent = peer.waitFor(2);
    ASSERT_EQ(sent.size(), 2u);
    peer.feed(frame(1, sent[1].counter, reply(6, 0, words({2}))));
    peer.feed(frame(1, sent[0].counter, reply(6, 0, words({1}))));
    peer.feed(frame(1, sent[0].counter, reply(6, 0, words({9})))); // already answered: nothing
    peer.settle();
    EXPECT_EQ(log.get(), (std::vector<std::string>{"second 0 2", "first 0 1"}));
}

TEST_F(ControllerFixture, CertificatesOfBothVersionsKeepTheirUserValues)
{
    Log log;
    int one = 1;
    int two = 2;
    const OnExit stop = stopAtEnd();
    auto completion = [&](bg4ctl_gettersStatus s, std::vector<uint8_t> bytes, void* user) {
        log.add(std::to_string(*static_cast<int*>(user)) + " " + std::to_string(s) + " " + std::to_string(bytes.size()));
    };
    controller->getCertificate(peer.device, completion, &one);
    ASSERT_TRUE(controller->getCertificateV2(peer.device, completion, &two));
    const std::vector<Message> sent = peer.waitFor(2);
    ASSERT_EQ(sent.size(), 2u);
    std::vector<uint8_t> v2 = words({3}, 1536);
    std::vector<uint8_t> v1(984, 0);
    bg4ctl_writeU32(v1.data() + 980, 5);
    peer.feed(frame(1, sent[1].counter, reply(10, 0, v2)));
    peer.feed(frame(1, sent[0].counter, reply(4, 0, v1)));
    peer.settle();
    EXPECT_EQ(log.get(), (std::vector<std::string>{"2 0 3", "1 0 5"}));

    // A peer at 1.5 is not asked for the second version; nothing is stored.
    peer.feed(frame(1, 999, reply(6, 0, words({0})), 0x10005));
    peer.settle();
    EXPECT_FALSE(controller->getCertificateV2(peer.device, completion, &two));
}

TEST_F(ControllerFixture, AbortCompletesEveryPendingRequestOnceAndLateRepliesAreIgnored)
{
    Log log;
    const OnExit stop = stopAtEnd();
    controller->setPairingLock(peer.device, [&](bg4ctl_settersStatus s) { log.add("lock " + std::to_string(s)); });
    controller->clearDataAssetType(peer.device, 3,
                                   [&](bg4ctl_settersStatus s) { log.add("asset " + std::to_string(s)); });
    controller->getRoomdockConfig(peer.device, [&](bg4ctl_gettersStatus s, const bg4ctl_keyvalueblob_t* b) {
        log.add("dock " + std::to_string(s) + (b ? " blob" : " null"));
    });
    const std::vector<Message> sent = peer.waitFor(3);
    ASSERT_EQ(sent.size(), 3u);
    controller->abortPendingRequests();
    EXPECT_EQ(log.get(), (std::vector<std::string>{"lock 5", "asset 5", "dock 5 null"}));
    peer.feed(frame(3, sent[0].counter, reply(2, 0)));
    peer.feed(frame(3, sent[1].counter, reply(6, 0)));
    peer.feed(frame(1, sent[2].counter, reply(12, 0, {4, 0, 0, 0})));
    peer.settle();
    controller->abortPendingRequests();
    EXPECT_EQ(log.get().size(), 3u);
}

TEST_F(ControllerFixture, RefusedRequestsCompleteAtOnceAndStoreNothing)
{
    Log log;
    const OnExit stop = stopAtEnd();
    controller->signHmacData(peer.device, std::vector<uint8_t>(5001, 1), [&](bg4ctl_gettersStatus s, std::vector<uint8_t>) {
        log.add("hmac " + std::to_string(s));
    });
    controller->signEcdsaData(peer.device, std::vector<uint8_t>(101, 1), [&](bg4ctl_gettersStatus s, std::vector<uint8_t>) {
        log.add("ecdsa " + std::to_string(s));
    });
    EXPECT_EQ(log.get(), (std::vector<std::string>{"hmac 3", "ecdsa 3"}));
    // The next request takes counter 0 and gets its own reply, not a refused one's.
    controller->isPaired(peer.device, [&](bg4ctl_gettersStatus s, bool p) {
        log.add("paired " + std::to_string(s) + (p ? " yes" : " no"));
    });
    const std::vector<Message> sent = peer.waitFor(1);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].counter, 0u);
    peer.feed(frame(1, 0, reply(8, 0, {1})));
    peer.settle();
    controller->abortPendingRequests();
    EXPECT_EQ(log.get(), (std::vector<std::string>{"hmac 3", "ecdsa 3", "paired 0 yes"}));
}

TEST_F(ControllerFixture, ACompletionMayIssueARequestOfItsOwnKind)
{
    std::promise<bg4ctl_ledState> second;
    const OnExit stop = stopAtEnd();
    // Only after a reply: an abort calls completions with their table locked, where a request of
    // the same kind must not be issued.
    controller->getLedState(peer.device, [&](bg4ctl_gettersStatus s, bg4ctl_ledState) {
        if (s == bg4ctl_getters_ok)
            controller->getLedState(peer.device,
                                    [&](bg4ctl_gettersStatus, bg4ctl_ledState v) { second.set_value(v); });
    });
    std::vector<Message> sent = peer.waitFor(1);
    ASSERT_EQ(sent.size(), 1u);
    peer.feed(frame(1, sent[0].counter, reply(6, 0, words({1}))));
    sent = peer.waitFor(2);
    ASSERT_EQ(sent.size(), 2u);
    peer.feed(frame(1, sent[1].counter, reply(6, 0, words({7}))));
    auto future = second.get_future();
    ASSERT_EQ(future.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    EXPECT_EQ(future.get(), 7u);
}

TEST_F(ControllerFixture, TheButtonsSessionKeyRequestIsAnsweredThroughTheHandler)
{
    auto ask = [&](uint32_t counter) {
        std::vector<uint8_t> p = words({3}, 104);
        bg4ctl_writeU32(p.data() + 104, 4);
        peer.feed(frame(0, counter, p));
        const std::vector<Message> sent = peer.settle();
        return sent.size() == 1 ? sent[0] : Message{};
    };
    EXPECT_EQ(ask(1).word(1), 4u) << "no handler";
    size_t answerSize = 100;
    const OnExit stop = stopAtEnd();
    controller->setGetterRequestHandler([&](const std::vector<uint8_t>& request, std::vector<uint8_t>& answer) {
        EXPECT_EQ(request.size(), 4u);
        answer.assign(answerSize, 0xA5);
        return bg4ctl_getters_ok;
    });
    Message m = ask(2);
    EXPECT_EQ(m.word(1), 0u);
    EXPECT_EQ(bg4ctl_readU32(m.payload.data() + 108), 100u);
    answerSize = 101;
    EXPECT_EQ(ask(3).word(1), 1u);
}

// ---------------------------------------------------------------------------------------------
// Files

struct Source {
    explicit Source(size_t size)
        : bytes(size)
    {
        std::iota(bytes.begin(), bytes.end(), 0);
    }
    bool next(const uint8_t** data, uint32_t maximum, uint32_t* count)
    {
        ++calls;
        const size_t n = std::min<size_t>(maximum, bytes.size() - at);
        *data = bytes.data() + at;
        *count = uint32_t(n);
        at += n;
        return true;
    }
    std::vector<uint8_t> bytes;
    size_t at = 0;
    std::atomic<int> calls{0};
};

// The end request of an outgoing transfer is among what was sent.
bool endRequestSent(const std::vector<Message>& all)
{
    return std::any_of(all.begin(), all.end(), [](const Message& m) {
        return m.messageClass == bg4ctl_classFileRequest && m.word(0) == bg4ctl_fileEnd;
    });
}

TEST_F(ControllerFixture, OutgoingTransfersOfEdgeSizes)
{
    bg4ctl_iodevice_setSecurityLevel(peer.device, 2);
    for (size_t size : {size_t(0), size_t(5976), size_t(5977)}) {
        SCOPED_TRACE(size);
        Source source(size);
        std::promise<bg4ctl_fileStatus> done;
        // Ends this size's transfer (and joins its thread) before its source and promise go.
        const OnExit endTransfer([&] { controller->abortPendingRequests(); });
        controller->sendFile(peer.device, 7, [&](const uint8_t** d, uint32_t m, uint32_t* c) { return source.next(d, m, c); },
                             [&](bg4ctl_fileStatus s) { done.set_value(s); });
        std::vector<Message> sent = peer.waitFor(1);
        ASSERT_EQ(sent.size(), 1u);
        const uint32_t counter = sent[0].counter;
        EXPECT_EQ(sent[0].word(0), 0u);
        EXPECT_EQ(sent[0].word(1), 7u);
        peer.takeAll();
        peer.feed(frame(7, counter, reply(0, 0)));
        const size_t chunks = (size + 5975) / 5976;
        sent = peer.waitFor(chunks + 1);
        ASSERT_EQ(sent.size(), chunks + 1);
        std::vector<uint8_t> received;
        for (size_t i = 0; i < chunks; ++i) {
            EXPECT_EQ(sent[i].counter, counter);
            EXPECT_EQ(sent[i].word(0), 1u);
            received.insert(received.end(), sent[i].payload.begin() + 4, sent[i].payload.end());
        }
        EXPECT_EQ(received, source.bytes);
        EXPECT_EQ(sent.back().word(0), 2u);
        EXPECT_EQ(sent.back().word(1), 0u) << "end value 0 after success";
        EXPECT_EQ(sent.back().counter, counter);
        peer.takeAll();
        peer.feed(frame(7, counter, reply(2, 0)));
        auto f = done.get_future();
        ASSERT_EQ(f.wait_for(std::chrono::seconds(20)), std::future_status::ready);
        EXPECT_EQ(f.get(), bg4ctl_file_ok);
    }
}

TEST_F(ControllerFixture, RefusedChunkEndsWithOneAndAbortCompletesOnce)
{
    Source source(6 * 5976);
    Gate beforeFourth;
    std::promise<bg4ctl_fileStatus> done;
    Source a(3 * 5976);
    Source b(3 * 5976);
    Gate beforeSecond;
    Log log;
    const OnExit stop = stopAtEnd([&] {
        beforeFourth.open();
        beforeSecond.open();
    });

    // The third chunk is refused while the source waits before its fourth: the chunk it then
    // delivers still goes, and the end request carries 1.
    controller->sendFile(peer.device, 1,
                         [&](const uint8_t** d, uint32_t m, uint32_t* c) {
                             if (source.calls == 3)
                                 beforeFourth.wait();
                             return source.next(d, m, c);
                         },
                         [&](bg4ctl_fileStatus s) { done.set_value(s); });
    std::vector<Message> sent = peer.waitFor(1);
    ASSERT_EQ(sent.size(), 1u);
    const uint32_t counter = sent[0].counter;
    peer.takeAll();
    peer.feed(frame(7, counter, reply(0, 0)));
    // The refusal must come while the source is held, not while the sending thread is still between
    // the third chunk and its next call (it would then stop before asking for a fourth).
    ASSERT_TRUE(beforeFourth.waitArrived()) << "the source was not asked for a fourth chunk";
    sent = peer.waitFor(3);
    ASSERT_EQ(sent.size(), 3u);
    peer.takeAll();
    peer.feed(frame(7, counter, reply(1, 1)));
    EXPECT_TRUE(peer.settle().empty()) << "nothing sent while the source is held";
    beforeFourth.open();
    sent = peer.waitUntil(endRequestSent);
    ASSERT_EQ(sent.size(), 2u) << "the chunk in hand, then the end request";
    EXPECT_EQ(sent[0].word(0), 1u);
    EXPECT_EQ(sent[1].word(0), 2u);
    EXPECT_EQ(sent[1].word(1), 1u) << "end value 1 after the refusal";
    EXPECT_EQ(sent[1].counter, counter);
    EXPECT_EQ(source.calls.load(), 4) << "no chunk produced after the flag was seen";
    peer.takeAll();
    peer.feed(frame(7, counter, reply(2, 1)));
    auto f = done.get_future();
    ASSERT_EQ(f.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    EXPECT_EQ(f.get(), bg4ctl_file_fail);

    // Two transfers at once, both aborted while their sources wait before the second chunk: each
    // completes once.
    auto held = [&](Source& s) {
        return [&s, &beforeSecond](const uint8_t** d, uint32_t m, uint32_t* c) {
            if (s.calls == 1)
                beforeSecond.wait();
            return s.next(d, m, c);
        };
    };
    controller->sendFile(peer.device, 2, held(a), [&](bg4ctl_fileStatus s) { log.add("a " + std::to_string(s)); });
    controller->sendFile(peer.device, 3, held(b), [&](bg4ctl_fileStatus s) { log.add("b " + std::to_string(s)); });
    sent = peer.waitFor(2);
    ASSERT_EQ(sent.size(), 2u);
    const uint32_t ca = sent[0].counter;
    const uint32_t cb = sent[1].counter;
    EXPECT_NE(ca, cb);
    peer.takeAll();
    peer.feed(frame(7, ca, reply(0, 0)));
    peer.feed(frame(7, cb, reply(0, 0)));
    ASSERT_TRUE(beforeSecond.waitArrived(2)) << "both sources held before their second chunk";
    sent = peer.waitFor(2);
    ASSERT_EQ(sent.size(), 2u) << "one chunk each";
    // The sources are let go while the abort runs; it joins both sending threads.
    std::thread releaser([&] {
        std::this_thread::yield();
        beforeSecond.open();
    });
    controller->abortPendingRequests();
    releaser.join();
    std::vector<std::string> lines = log.get();
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, (std::vector<std::string>{"a 8", "b 8"}));
    peer.feed(frame(7, ca, reply(2, 0)));
    peer.feed(frame(7, cb, reply(2, 0)));
    peer.settle();
    EXPECT_EQ(log.get().size(), 2u);
}

TEST_F(ControllerFixture, IncomingFileGoesToTheSinkUntilItRefuses)
{
    bg4ctl_iodevice_setSecurityLevel(peer.device, 2);
    // Without getFile a chunk and an end are refused.
    peer.feed(frame(6, 50, words({1, 1})));
    peer.feed(frame(6, 50, words({2, 0})));
    std::vector<Message> answers = peer.settle();
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0].word(1), 1u);
    EXPECT_EQ(answers[1].word(1), 1u);

    Log log;
    std::vector<uint8_t> got;
    bool accept = true;
    const OnExit stop = stopAtEnd(); // the incoming slot keeps its sink and completion
    controller->getFile(peer.device, 4, [&](const uint8_t* d, uint32_t n) {
        got.insert(got.end(), d, d + n);
        return accept;
    }, [&](bg4ctl_fileStatus s) { log.add("in " + std::to_string(s)); });
    std::vector<Message> sent = peer.waitFor(1);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].word(0), 3u);
    peer.takeAll();
    peer.feed(frame(7, sent[0].counter, reply(3, 0)));
    peer.feed(frame(6, 60, words({0, 4})));
    peer.feed(frame(6, 60, {1, 0, 0, 0, 'a', 'b'}));
    peer.feed(frame(6, 60, words({2, 0})));
    answers = peer.settle();
    ASSERT_EQ(answers.size(), 2u) << "init and end answered, the chunk not";
    EXPECT_EQ(answers[0].word(1), 0u);
    EXPECT_EQ(answers[1].word(1), 0u);
    EXPECT_EQ(got, (std::vector<uint8_t>{'a', 'b'}));

    accept = false;
    peer.feed(frame(6, 61, {1, 0, 0, 0, 'c'}));
    answers = peer.settle();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].word(0), 1u);
    EXPECT_EQ(answers[0].word(1), 1u);
    EXPECT_EQ(log.get(), (std::vector<std::string>{"in 0", "in 1"}));

    // Once detached, neither sink nor completion is called again and chunks are refused.
    const uint64_t ticket = controller->getFile(peer.device, 4, [&](const uint8_t*, uint32_t) {
        log.add("late sink");
        return true;
    }, [&](bg4ctl_fileStatus s) { log.add("late " + std::to_string(s)); });
    controller->detachIncomingFile(ticket);
    peer.takeAll();
    peer.feed(frame(6, 62, {1, 0, 0, 0, 'd'}));
    peer.feed(frame(6, 62, words({2, 0})));
    answers = peer.settle();
    std::vector<uint32_t> statuses;
    for (const Message& m : answers)
        if (m.messageClass == 7)
            statuses.push_back(m.word(1));
    EXPECT_EQ(statuses, (std::vector<uint32_t>{1, 1}));
    EXPECT_EQ(log.get().size(), 2u);
}

TEST_F(ControllerFixture, ASecondAcceptingReplyStartsNoSecondSender)
{
    Source source(100);
    std::promise<bg4ctl_fileStatus> done;
    const OnExit stop = stopAtEnd();
    controller->sendFile(peer.device, 7, [&](const uint8_t** d, uint32_t m, uint32_t* c) { return source.next(d, m, c); },
                         [&](bg4ctl_fileStatus s) { done.set_value(s); });
    std::vector<Message> sent = peer.waitFor(1);
    ASSERT_EQ(sent.size(), 1u);
    const uint32_t counter = sent[0].counter;
    peer.takeAll();
    peer.feed(frame(7, counter, reply(0, 0)));
    peer.feed(frame(7, counter, reply(0, 0)));
    sent = peer.waitUntil(endRequestSent);
    ASSERT_EQ(sent.size(), 2u) << "one chunk, one end";
    peer.settle(); // both accepting replies handled
    peer.feed(frame(7, counter, reply(2, 0)));
    auto f = done.get_future();
    ASSERT_EQ(f.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    EXPECT_EQ(f.get(), bg4ctl_file_ok);
    // The completion joined the transfer's thread: a second one would have asked the source again.
    EXPECT_EQ(source.calls.load(), 2);
    EXPECT_TRUE(peer.settle().empty()) << "no second chunk or end";
}

TEST_F(ControllerFixture, AListenerThatThrowsLosesItsMessageNotTheWorker)
{
    Log log;
    const OnExit stop = stopAtEnd();
    controller->setButtonEventListener(peer.device, [&](uint32_t type, uint32_t) {
        if (type == 0)
            throw std::runtime_error("listener failed");
        log.add("button " + std::to_string(type));
    });
    peer.feed(frame(4, 0, words({0, 0, 0})));
    peer.feed(frame(4, 0, words({0, 1, 0})));
    peer.settle();
    EXPECT_EQ(log.get(), std::vector<std::string>{"button 1"});
}

} // namespace

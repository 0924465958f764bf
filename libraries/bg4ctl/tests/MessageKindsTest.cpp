// Getters, setters and file messages: what the answering side sends back for each kind of request,
// and what the requesting side hands its callbacks for each kind of reply.
#include "Harness.h"

#include "bg4ctl/file.h"
#include "bg4ctl/getters.h"
#include "bg4ctl/notifications.h"
#include "bg4ctl/setters.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <string>

using bg4test::frame;
using bg4test::Harness;
using bg4test::Message;
using bg4test::words;

namespace {

std::atomic<int> g_handlerCalls{0};

uint32_t signHandler(void*, const uint8_t*, uint32_t length, uint8_t* result, uint32_t* resultLength, uint32_t)
{
    ++g_handlerCalls;
    result[0] = uint8_t(length);
    *resultLength = 1;
    return 0;
}
uint32_t debugHandler(void*, const char*, char*, uint32_t)
{
    ++g_handlerCalls;
    return 0;
}
uint32_t productionHandler(void*, uint32_t, const uint8_t*, uint32_t, uint8_t*, uint32_t*, uint32_t)
{
    ++g_handlerCalls;
    return 0;
}
uint32_t blobHandler(void*, const bg4ctl_keyvalueblob_t*)
{
    ++g_handlerCalls;
    return 0;
}
uint32_t assetHandler(void*, uint8_t)
{
    ++g_handlerCalls;
    return 0;
}
uint32_t fileDataHandler(void*, const uint8_t* data, uint32_t, const bg4ctl_fileTransferContext*)
{
    ++g_handlerCalls;
    return data[0];
}
uint32_t fileInitHandler(void*, uint32_t, const bg4ctl_fileTransferContext*)
{
    ++g_handlerCalls;
    return 0;
}

struct AnswerCase {
    const char* name;
    uint32_t level;
    uint32_t messageClass;
    std::vector<uint8_t> payload;
    // Expected: the class of the one answer (or 99: no answer), its type word and status word.
    uint32_t answerClass;
    uint32_t answerType;
    uint32_t answerStatus;
    int handlerCalls;
};

std::vector<uint8_t> withLengthWord(uint32_t type, uint32_t room, uint32_t lengthWord)
{
    std::vector<uint8_t> p = words({type}, room + 4);
    bg4ctl_writeU32(p.data() + 4 + room, lengthWord);
    return p;
}

std::vector<uint8_t> blobRequest(uint32_t type, uint16_t claimedLength, size_t sent)
{
    std::vector<uint8_t> p = words({type}, sent);
    p[4] = uint8_t(claimedLength);
    p[5] = uint8_t(claimedLength >> 8);
    return p;
}

TEST(Bg4ctlMessageKinds, AnsweringTable)
{
    const std::vector<AnswerCase> cases = {
        {"getter 7 at level 0: refused, handler not called", 0, 0, words({7}, 48), 1, 7, 2, 0},
        {"getter 3 at level 0: answered by the handler", 0, 0, withLengthWord(3, 100, 5), 1, 3, 0, 1},
        {"getter 13 without handler: status 0", 0, 0, words({13, 1, 2, 3}), 1, 13, 0, 0},
        {"getter 20: status 4 echoing 20", 0, 0, words({20}), 1, 20, 4, 0},
        {"getter 13 with 8 bytes: 3", 0, 0, words({13, 1, 2}), 1, 13, 3, 0},
        {"getter 1 with a length word over its room: 3", 0, 0, withLengthWord(1, 5000, 5001), 1, 1, 3, 0},
        {"getter 2 with a length word over its room: 3", 0, 0, withLengthWord(2, 100, 101), 1, 2, 3, 0},
        {"getter request without type: error report", 0, 0, {1, 2}, 4, 1, 2, 0},
        {"setter request without type: error report", 0, 2, {1, 2, 3}, 4, 1, 2, 0},
        {"setter 0 without handler: 4", 0, 2, words({0, 1}), 3, 0, 4, 0},
        {"setter 0 without state word: 3", 0, 2, words({0}, 2), 3, 0, 3, 0},
        {"setter 1 under 129 bytes: 3", 2, 2, words({1}, 128), 3, 1, 3, 0},
        {"setter 1 without handler: 4", 2, 2, words({1}, 129), 3, 1, 4, 0},
        {"setter 1 at level 1: 2", 1, 2, words({1}, 129), 3, 1, 2, 0},
        {"setter 3 with a length word over its room: 3", 1, 2, withLengthWord(3, 104, 101), 3, 3, 3, 0},
        {"setter 5 blob longer than its data: 3", 2, 2, blobRequest(5, 64, 16), 3, 5, 3, 0},
        {"setter 6 without data: 1", 2, 2, words({6}), 3, 6, 1, 0},
        {"setter 8 at level 0: handler", 0, 2, blobRequest(8, 4, 4), 3, 8, 0, 1},
        {"setter 9: 4", 2, 2, words({9}), 3, 9, 4, 0},
        {"file 4: 4", 2, 6, words({4, 0}), 7, 4, 4, 0},
        {"file at level 1: 2, handler not called", 1, 6, words({0, 1}), 7, 0, 2, 0},
        {"file init at level 2: the handler accepts", 2, 6, words({0, 1}), 7, 0, 0, 1},
        {"file chunk accepted: no reply", 2, 6, words({1, 0}), 99, 0, 0, 1},
        {"file chunk refused: reply 1", 2, 6, words({1, 1}), 7, 1, 1, 1},
        {"file end without handler: 4", 2, 6, words({2, 0}), 7, 2, 4, 0},
        {"file request without type: error report", 2, 6, {9, 9}, 4, 1, 2, 0},
    };
    Harness h;
    bg4ctl_getters* g = bg4ctl_getGetters(h.context);
    bg4ctl_getters_registerSessionVerificationKeyHandler(g, &signHandler, nullptr);
    bg4ctl_getters_registerHmacHandler(g, &signHandler, nullptr);
    bg4ctl_getters_registerEcdsaHandler(g, &signHandler, nullptr);
    bg4ctl_getters_registerDebugCommandHandler(g, &debugHandler, nullptr);
    bg4ctl_setters* s = bg4ctl_getSetters(h.context);
    bg4ctl_setters_registerProductionTestHandler(s, &productionHandler, nullptr);
    bg4ctl_setters_registerBlobHandler(s, 5, &blobHandler, nullptr);
    bg4ctl_setters_registerBlobHandler(s, 8, &blobHandler, nullptr);
    bg4ctl_setters_registerClearDataAssetTypeHandler(s, &assetHandler, nullptr);
    bg4ctl_file* f = bg4ctl_getFile(h.context);
    bg4ctl_file_registerDataHandler(f, &fileDataHandler, nullptr);
    bg4ctl_file_registerInitHandler(f, &fileInitHandler, nullptr);

    uint32_t counter = 100;
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(c.name);
        g_handlerCalls = 0;
        bg4ctl_iodevice_setSecurityLevel(h.device, c.level);
        h.feed(frame(c.messageClass, ++counter, c.payload));
        const std::vector<Message> sent = h.settle();
        EXPECT_EQ(g_handlerCalls.load(), c.handlerCalls);
        if (c.answerClass == 99) {
            EXPECT_TRUE(sent.empty());
            continue;
        }
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].messageClass, c.answerClass);
        EXPECT_EQ(sent[0].word(0), c.answerType);
        EXPECT_EQ(sent[0].word(1), c.answerStatus);
        EXPECT_EQ(sent[0].counter, counter);
        if (c.answerClass == bg4ctl_classNotification)
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(sent[0].payload.data() + 8)), "Invalid payload size");
        else if (c.answerStatus != 0 || c.answerClass == 7 || c.answerClass == 3)
            EXPECT_EQ(sent[0].payload.size(), 8u) << "no data behind a refusal or a setter status";
    }
}

// ---------------------------------------------------------------------------------------------

struct Seen {
    std::mutex mutex;
    std::vector<std::string> lines;
    void add(const std::string& line)
    {
        std::lock_guard<std::mutex> lock(mutex);
        lines.push_back(line);
    }
    std::vector<std::string> take()
    {
        std::lock_guard<std::mutex> lock(mutex);
        std::vector<std::string> all;
        all.swap(lines);
        return all;
    }
};

std::string text(const char* field, size_t size)
{
    return std::string(field, strnlen(field, size));
}

std::vector<uint8_t> manufacturingRecord(size_t size)
{
    std::vector<uint8_t> record(size, 0);
    const char* texts[7] = {"serial", "mac", "uuid", "version-four", "iso-five", "article", "minimum"};
    const size_t offsets[7] = {0, 32, 64, 112, 212, 312, 344};
    for (int i = 0; i < 7; ++i)
        std::memcpy(record.data() + offsets[i], texts[i], std::strlen(texts[i]));
    for (size_t at = 448, n = 1; at + 4 <= size && at < 464; at += 4, ++n)
        bg4ctl_writeU32(record.data() + at, uint32_t(n * 11));
    return record;
}

std::vector<uint8_t> reply(uint32_t type, uint32_t status, std::vector<uint8_t> data)
{
    std::vector<uint8_t> p = words({type, status});
    p.insert(p.end(), data.begin(), data.end());
    return p;
}

TEST(Bg4ctlMessageKinds, ReplyTable)
{
    Seen seen; // outlives the harness's workers, whose reply callbacks write into it
    Harness h;
    bg4ctl_getters* g = bg4ctl_getGetters(h.context);
    bg4ctl_getters_registerLedStateReply(
        g, [](void* u, uint32_t status, uint32_t value, uint32_t) {
            static_cast<Seen*>(u)->add("led " + std::to_string(status) + " " + std::to_string(value));
        }, &seen);
    bg4ctl_getters_registerManufacturingInfoReply(
        g, [](void* u, uint32_t status, const bg4ctl_manufacturingInfo_V1_5_t* r, uint32_t, uint32_t) {
            std::string line = "mi " + std::to_string(status);
            if (r)
                line += " " + text(r->text1, 32) + " " + std::to_string(r->number1) + "," + std::to_string(r->number2) +
                        "," + std::to_string(r->number3) + "," + std::to_string(r->number4) + " " +
                        text(r->text8, 100) + " " + text(r->text9, 100);
            static_cast<Seen*>(u)->add(line);
        }, &seen);
    auto bytesReply = [](void* u, uint32_t status, const uint8_t* bytes, uint32_t length, uint32_t) {
        static_cast<Seen*>(u)->add("bytes " + std::to_string(status) + " " + (bytes ? "data " : "null ") +
                                   std::to_string(length));
    };
    bg4ctl_getters_registerHmacReply(g, bytesReply, &seen);
    bg4ctl_getters_registerCertificateReply(g, bytesReply, &seen);
    bg4ctl_setters* s = bg4ctl_getSetters(h.context);
    bg4ctl_setters_registerReply(
        s, 2, [](void* u, uint32_t status, uint32_t) { static_cast<Seen*>(u)->add("lock " + std::to_string(status)); },
        &seen);
    bg4ctl_setters_registerProductionTestReply(
        s, [](void* u, uint32_t status, const uint8_t* r, uint32_t, uint32_t) {
            static_cast<Seen*>(u)->add("test " + std::to_string(status) + (r ? " data" : " null"));
        }, &seen);
    bg4ctl_file_registerInitReply(
        bg4ctl_getFile(h.context),
        [](void* u, uint32_t status, uint32_t) { static_cast<Seen*>(u)->add("init " + std::to_string(status)); }, &seen);

    std::vector<uint8_t> cert(984, 0);
    bg4ctl_writeU32(cert.data() + 980, 981);
    std::vector<uint8_t> certV2(1540, 0);
    bg4ctl_writeU32(certV2.data(), 1537);
    std::vector<uint8_t> certV2Ok(1540, 0);
    bg4ctl_writeU32(certV2Ok.data(), 1536);
    std::vector<uint8_t> hmac(104, 0);
    bg4ctl_writeU32(hmac.data() + 100, 101);

    struct ReplyCase {
        const char* name;
        uint32_t version;
        uint32_t messageClass;
        std::vector<uint8_t> payload;
        std::vector<std::string> callbacks;
        bool errorReport;
    };
    const std::vector<ReplyCase> cases = {
        {"LED with 3 bytes", 0x10006, 1, reply(6, 0, {1, 0, 0}), {"led 3 0"}, false},
        {"LED with 4 bytes", 0x10006, 1, reply(6, 0, {7, 0, 0, 0}), {"led 0 7"}, false},
        {"a 1.3 record of 456 bytes", 0x10003, 1, reply(5, 0, manufacturingRecord(456)),
         {"mi 0 serial 11,22,0,0 version-four iso-five"}, false},
        {"a 1.2 record of 444 bytes", 0x10002, 1, reply(5, 0, manufacturingRecord(444)),
         {"mi 0 serial 0,0,0,0 version-four iso-five"}, false},
        {"a 1.4 record of 460 bytes", 0x10004, 1, reply(5, 0, manufacturingRecord(460)), {"mi 3"}, false},
        {"a 1.5 record of 600 bytes", 0x10005, 1, reply(5, 0, manufacturingRecord(600)), {"mi 3"}, false},
        {"HMAC length word over 100", 0x10006, 1, reply(1, 0, hmac), {"bytes 3 null 0"}, false},
        {"certificate length word over 980", 0x10006, 1, reply(4, 0, cert), {"bytes 3 null 0"}, false},
        {"certificate V2 length word over 1536", 0x10006, 1, reply(10, 0, certV2), {"bytes 3 null 0"}, false},
        {"certificate V2 length word 1536", 0x10006, 1, reply(10, 0, certV2Ok), {"bytes 0 data 1536"}, false},
        {"HMAC refused: status, no data", 0x10006, 1, reply(1, 2, {}), {"bytes 2 null 0"}, false},
        {"getter reply of 6 bytes", 0x10006, 1, {6, 0, 0, 0, 0, 0}, {}, true},
        {"getter reply of type 15", 0x10006, 1, reply(15, 0, {}), {}, false},
        {"setter reply of 6 bytes", 0x10006, 3, {2, 0, 0, 0, 0, 0}, {}, true},
        {"setter reply", 0x10006, 3, reply(2, 4, {}), {"lock 4"}, false},
        {"production test with 50 bytes", 0x10006, 3, reply(3, 0, std::vector<uint8_t>(50)), {"test 3 null"}, false},
        {"file reply of 4 bytes", 0x10006, 7, {0, 0, 0, 0}, {}, true},
        {"file reply", 0x10006, 7, reply(0, 2, {}), {"init 2"}, false},
    };
    uint32_t counter = 500;
    for (const ReplyCase& c : cases) {
        SCOPED_TRACE(c.name);
        h.feed(frame(c.messageClass, ++counter, c.payload, c.version));
        const std::vector<Message> sent = h.settle();
        EXPECT_EQ(seen.take(), c.callbacks);
        if (c.errorReport) {
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0].messageClass, uint32_t(bg4ctl_classNotification));
            EXPECT_EQ(sent[0].word(0), 1u);
            EXPECT_EQ(sent[0].word(1), 2u);
            EXPECT_EQ(sent[0].counter, counter);
        } else {
            EXPECT_TRUE(sent.empty());
        }
    }
}

TEST(Bg4ctlMessageKinds, RequestsAreBoundedAndReportWhetherTheyWereSent)
{
    Harness h;
    bg4ctl_getters* g = bg4ctl_getGetters(h.context);
    std::vector<uint8_t> data(5001, 0x5A);
    uint32_t counter = 77;
    EXPECT_FALSE(bg4ctl_getters_signHmacData(g, nullptr, data.data(), 5001, &counter));
    EXPECT_EQ(counter, 77u) << "a refused request takes no counter";
    EXPECT_FALSE(bg4ctl_getters_signEcdsaData(g, nullptr, data.data(), 101, &counter));
    EXPECT_FALSE(bg4ctl_getters_getLedState(g, nullptr, nullptr));
    ASSERT_TRUE(bg4ctl_getters_signHmacData(g, nullptr, data.data(), 5000, &counter));
    EXPECT_EQ(counter, 0u);
    // Before anything came from the peer its version reads 99.99: version 2 certificates go out.
    EXPECT_TRUE(bg4ctl_getters_getCertificateV2(g, nullptr, &counter));
    EXPECT_EQ(counter, 1u);
    std::vector<Message> sent = h.waitFor(2);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].payload.size(), 5008u);
    EXPECT_EQ(bg4ctl_readU32(sent[0].payload.data() + 5004), 5000u);
    EXPECT_EQ(sent[1].word(0), 10u);
    h.takeAll();

    // A message from a 1.5 peer: the version 2 certificate is not asked.
    h.feed(frame(bg4ctl_classGetterReply, 9, words({6, 0, 0}), 0x10005));
    h.settle();
    EXPECT_FALSE(bg4ctl_getters_getCertificateV2(g, nullptr, &counter));

    bg4ctl_setters* s = bg4ctl_getSetters(h.context);
    EXPECT_FALSE(bg4ctl_setters_setProductionTest(s, nullptr, 1, data.data(), 101, &counter));
    EXPECT_FALSE(bg4ctl_setters_setPairingConfig(s, nullptr, nullptr, 0, &counter));
    bg4ctl_PairingConfiguration_t record = {};
    std::strcpy(record.name, "network.ssid");
    ASSERT_TRUE(bg4ctl_setters_setPairingConfig(s, nullptr, &record, 1, &counter));
    sent = h.waitFor(1);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].payload.size(), 4u + 129u);
    EXPECT_EQ(sent[0].payload.back(), 1u);
}

} // namespace

namespace {

// A sender waiting without limit for a send buffer gives up when the context stops: otherwise a
// worker answering a request could never be joined once the send worker is gone.
TEST(Bg4ctlMessageKinds, WaitForASendBufferEndsWhenTheContextStops)
{
    bg4ctl_context* context = bg4ctl_create(2);
    std::vector<bg4ctl_buffer*> taken;
    while (bg4ctl_buffer* b = bg4ctl_createMessage(context, nullptr, 0, 0, nullptr, nullptr, 0))
        taken.push_back(b);
    ASSERT_EQ(taken.size(), 2u);
    auto waiting = std::async(std::launch::async, [&] {
        uint32_t counter = 0;
        return bg4ctl_getters_getLedState(bg4ctl_getGetters(context), nullptr, &counter);
    });
    EXPECT_EQ(waiting.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout);
    bg4ctl_stop(context);
    ASSERT_EQ(waiting.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    EXPECT_FALSE(waiting.get());
    for (bg4ctl_buffer* b : taken)
        bg4ctl_buffer_destroy(b);
    bg4ctl_destroy(context);
}

} // namespace

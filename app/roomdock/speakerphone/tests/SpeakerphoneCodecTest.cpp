// The speakerphone message codec: bytes on the wire, reassembly of split input, the version gate and
// hostile lengths.
#include "roomdock/speakerphone/SpeakerphoneCodec.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

void boundedCopy(void* d, size_t capacity, const void* s, size_t count) { std::memcpy(d, s, capacity < count ? capacity : count); }
const SpeakerphoneAllocator kHeap = {std::malloc, std::free, boundedCopy};

struct Log {
    std::vector<Bytes> writes;
    std::vector<std::string> events;
};
Log& of(void* c) { return *static_cast<Log*>(c); }

SpeakerphoneDecoderCallbacks recording()
{
    SpeakerphoneDecoderCallbacks cb{};
    cb.micMute = [](void* c, uint8_t s) { of(c).events.push_back("mute " + std::to_string(s)); };
    cb.hidReport = [](void* c, uint32_t code, uint32_t value) {
        of(c).events.push_back("hid " + std::to_string(code) + " " + std::to_string(value));
    };
    cb.micActive = [](void* c, uint8_t s) { of(c).events.push_back("active " + std::to_string(s)); };
    cb.requestTakeover = [](void* c) { of(c).events.push_back("takeover"); };
    cb.threeStateReport = [](void* c, uint32_t v) { of(c).events.push_back("three " + std::to_string(v)); };
    return cb;
}

const Bytes kVersion = {0x14, 0, 0, 0, 3, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

struct SpeakerphoneCodec : ::testing::Test {
    Log log;
    SpeakerphoneWriteFn write = [](void* c, const uint8_t* b, int64_t n) { of(c).writes.emplace_back(b, b + n); };
    SpeakerphoneDecoderCallbacks callbacks = recording();
    SpeakerphoneEncoder* e = nullptr;
    SpeakerphoneDecoder* d = nullptr;
    void SetUp() override
    {
        e = createSpeakerphoneEncoder(&kHeap, &write, &log);
        d = createSpeakerphoneDecoder(&kHeap, &callbacks, &log);
        ASSERT_TRUE(e && d);
    }
    void TearDown() override
    {
        destroySpeakerphoneEncoder(&e);
        destroySpeakerphoneDecoder(&d);
        EXPECT_EQ(e, nullptr);
    }
    int feed(const Bytes& b) { return d->feed(d, b.data(), int64_t(b.size())); }
};

TEST_F(SpeakerphoneCodec, MessagesOnTheWire)
{
    EXPECT_EQ(e->version(e), 0);
    EXPECT_EQ(e->micActive(e, 1), 0);
    EXPECT_EQ(e->requestTakeover(e), 0);
    EXPECT_EQ(e->micMute(e, 0), 0);
    EXPECT_EQ(e->hidReport(e, 0x00010203, 9), 0);
    EXPECT_EQ(e->threeStateReport(e, 2), 0);
    ASSERT_EQ(log.writes.size(), 6u);
    EXPECT_EQ(log.writes[0], kVersion);
    EXPECT_EQ(log.writes[1], (Bytes{5, 0, 0, 3, 1}));
    EXPECT_EQ(log.writes[2], (Bytes{4, 0, 0, 4}));
    EXPECT_EQ(log.writes[3], (Bytes{5, 0, 0, 1, 0}));
    EXPECT_EQ(log.writes[4], (Bytes{12, 0, 0, 2, 3, 2, 1, 0, 9, 0, 0, 0}));
    EXPECT_EQ(log.writes[5], (Bytes{8, 0, 0, 5, 2, 0, 0, 0}));

    log.writes.clear();
    EXPECT_EQ(e->hidReport(e, 0x100, 1), SpeakerphoneInvalidBuffer) << "low byte 0";
    EXPECT_EQ(e->hidReport(e, 8, 1), SpeakerphoneInvalidBuffer) << "low byte 8";
    EXPECT_EQ(e->threeStateReport(e, 3), SpeakerphoneInvalidBuffer);
    EXPECT_TRUE(log.writes.empty());
    EXPECT_EQ(e->version(nullptr), SpeakerphoneInvalidInstance);
    EXPECT_EQ(speakerphoneEncoderWriteRaw(e, nullptr, 3), SpeakerphoneInvalidBuffer);
    const uint8_t raw[2] = {1, 2};
    EXPECT_EQ(speakerphoneEncoderWriteRaw(e, raw, 2), SpeakerphoneOk);
    EXPECT_EQ(log.writes.back(), (Bytes{1, 2}));

    // Without a write callback nothing can be built.
    SpeakerphoneWriteFn none = nullptr;
    SpeakerphoneEncoder* silent = createSpeakerphoneEncoder(&kHeap, &none, &log);
    ASSERT_NE(silent, nullptr);
    EXPECT_EQ(silent->micActive(silent, 1), SpeakerphoneInvalidBuffer);
    destroySpeakerphoneEncoder(&silent);
}

TEST_F(SpeakerphoneCodec, VersionGate)
{
    EXPECT_EQ(feed({5, 0, 0, 1, 1}), SpeakerphoneNotAllowed);
    EXPECT_STREQ(speakerphoneResultText(SpeakerphoneNotAllowed), "not allowed");
    Bytes two = kVersion;
    two[4] = 2;
    EXPECT_EQ(feed(two), 0);
    EXPECT_EQ(feed({5, 0, 0, 1, 1}), SpeakerphoneNotAllowed) << "first word 2";
    EXPECT_EQ(feed(kVersion), 0);
    EXPECT_EQ(feed({5, 0, 0, 1, 1}), 0);
    EXPECT_EQ(feed({8, 0, 0, 0, 3, 0, 0, 0}), 0) << "a short version closes the gate again";
    EXPECT_EQ(feed({5, 0, 0, 1, 1}), SpeakerphoneNotAllowed);
    EXPECT_EQ(log.events, (std::vector<std::string>{"mute 1"}));
}

TEST_F(SpeakerphoneCodec, ReassemblyOfSplitInput)
{
    ASSERT_EQ(feed(kVersion), 0);
    const Bytes hid = {12, 0, 0, 2, 5, 0, 0, 0, 7, 0, 0, 0};
    EXPECT_EQ(feed(Bytes(hid.begin(), hid.begin() + 3)), 0);
    EXPECT_EQ(feed(Bytes(hid.begin() + 3, hid.begin() + 8)), 0);
    EXPECT_TRUE(log.events.empty());
    EXPECT_EQ(feed(Bytes(hid.begin() + 8, hid.end())), 0);
    EXPECT_EQ(log.events, (std::vector<std::string>{"hid 5 7"}));

    // Two messages in one piece, in order; a third split across the next piece.
    log.events.clear();
    EXPECT_EQ(feed({5, 0, 0, 3, 1, 4, 0, 0, 4, 8, 0}), 0);
    EXPECT_EQ(feed({0, 5, 1, 0, 0, 0}), 0);
    EXPECT_EQ(log.events, (std::vector<std::string>{"active 1", "takeover", "three 1"}));

    // Byte by byte.
    log.events.clear();
    for (uint8_t b : Bytes{5, 0, 0, 1, 0})
        ASSERT_EQ(feed({b}), 0);
    EXPECT_EQ(log.events, (std::vector<std::string>{"mute 0"}));
}

TEST_F(SpeakerphoneCodec, HostileInput)
{
    // Before the version: a 2-byte length is NotAllowed, whole or split; the decoder is idle after.
    EXPECT_EQ(feed({2, 0, 0, 0}), SpeakerphoneNotAllowed);
    EXPECT_EQ(feed({2, 0}), 0);
    EXPECT_EQ(feed({0, 0}), SpeakerphoneNotAllowed);
    EXPECT_FALSE(speakerphoneDecoderCollecting(d));
    ASSERT_EQ(feed(kVersion), 0);
    EXPECT_EQ(feed({2, 0, 0, 0}), SpeakerphoneInvalidBuffer);
    EXPECT_EQ(feed({2, 0, 0}), 0);
    EXPECT_EQ(feed({0}), SpeakerphoneInvalidBuffer);
    EXPECT_FALSE(speakerphoneDecoderCollecting(d));

    // 21 bytes announced: InvalidParam, whole or split, and the next message decodes.
    EXPECT_EQ(feed({21, 0, 0, 1, 1}), SpeakerphoneInvalidParam);
    EXPECT_EQ(feed({21, 0}), 0);
    EXPECT_EQ(feed({0, 1}), SpeakerphoneInvalidParam);
    EXPECT_EQ(feed({5, 0, 0, 1, 1}), 0);

    EXPECT_EQ(feed({8, 0, 0, 9, 1, 2, 3, 4}), 0) << "type 9 skipped";
    EXPECT_EQ(feed({8, 0, 0, 5, 3, 0, 0, 0}), SpeakerphoneInvalidBuffer) << "three-state value 3";
    EXPECT_EQ(feed({4, 0, 0, 1}), SpeakerphoneInvalidBuffer) << "mic mute without its byte";
    EXPECT_EQ(feed({4, 0, 0, 1, 5, 0, 0, 1, 1}), SpeakerphoneInvalidBuffer) << "the rest of that piece is dropped";
    EXPECT_EQ(log.events, (std::vector<std::string>{"mute 1"}));

    EXPECT_EQ(d->feed(d, nullptr, 4), SpeakerphoneInvalidBuffer);
    const uint8_t one = 0;
    EXPECT_EQ(d->feed(d, &one, 0), SpeakerphoneInvalidBuffer);
    EXPECT_EQ(speakerphoneDecoderFeed(nullptr, &one, 1), SpeakerphoneInvalidInstance);
    EXPECT_STREQ(speakerphoneResultText(77), "<unkown>");
}

TEST(SpeakerphoneCodecCreation, NeedsCompleteHooks)
{
    SpeakerphoneWriteFn write = nullptr;
    SpeakerphoneDecoderCallbacks cb{};
    const SpeakerphoneAllocator partial = {std::malloc, nullptr, boundedCopy};
    EXPECT_EQ(createSpeakerphoneEncoder(nullptr, &write, nullptr), nullptr);
    EXPECT_EQ(createSpeakerphoneEncoder(&partial, &write, nullptr), nullptr);
    EXPECT_EQ(createSpeakerphoneEncoder(&kHeap, nullptr, nullptr), nullptr);
    EXPECT_EQ(createSpeakerphoneDecoder(&kHeap, nullptr, nullptr), nullptr);
    const SpeakerphoneAllocator failing = {[](size_t) -> void* { return nullptr; }, std::free, boundedCopy};
    EXPECT_EQ(createSpeakerphoneDecoder(&failing, &cb, nullptr), nullptr);
    SpeakerphoneDecoder* none = nullptr;
    destroySpeakerphoneDecoder(&none);
    destroySpeakerphoneDecoder(nullptr);
    uint32_t word = 0, type = 0, length = 0;
    EXPECT_EQ(speakerphoneJoinHeader(3, 5, &word), 0);
    EXPECT_EQ(word, 0x03000005u);
    speakerphoneSplitHeader(word, &type, &length);
    EXPECT_EQ(type, 3u);
    EXPECT_EQ(length, 5u);
    EXPECT_EQ(speakerphoneJoinHeader(256, 5, &word), SpeakerphoneInvalidParam);
}

} // namespace

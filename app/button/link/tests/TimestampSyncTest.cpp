#include "button/link/TimestampSync.h"

#include <testsupport/Process.h>

#include <gtest/gtest.h>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstring>
#include <vector>

namespace {

struct Round {
    double t1, t2, t3, t4, t5;
    uint32_t base, rate;
};

void putLE(uint8_t* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = uint8_t(v >> (8 * i));
}

std::vector<uint8_t> replyBlock(const uint8_t* sent, const Round& r, uint32_t a, uint32_t b)
{
    std::vector<uint8_t> block(sent, sent + 60);
    auto put = [&](int offset, double s) {
        const TimeStamp st = secondsToStamp(s);
        putLE(&block[size_t(offset)], st.seconds);
        putLE(&block[size_t(offset + 4)], st.nanoseconds);
    };
    put(8, r.t2);
    put(16, r.t3);
    put(32, r.t5);
    putLE(&block[40], r.base);
    putLE(&block[44], r.rate);
    putLE(&block[48], r.rate);
    putLE(&block[52], a);
    putLE(&block[56], b);
    return block;
}

QByteArray hex(const uint8_t* data) { return QByteArray(reinterpret_cast<const char*>(data), 60).toHex(); }

TEST(TimestampSync, RoundsAgreeWithThePythonModel)
{
    // Offsets, delays (0.5 exactly accepted, 0.6 refused), a jump, the ring overwritten, equal delays.
    const std::vector<Round> rounds = {
        {100.0, 100.15, 100.16, 100.11, 100.155, 5000, 90000},   // offset 0.1: avg 0.05
        {102.0, 102.25, 102.25, 102.5, 102.25, 6000, 90000},     // delay exactly 0.5
        {104.0, 104.40, 104.45, 104.65, 104.4, 7000, 90000},     // delay 0.6: refused
        {106.0, 106.12, 106.13, 106.03, 106.12, 8000, 90000},
        {108.0, 109.00, 109.01, 108.02, 109.0, 9000, 90000},     // jump
        {110.0, 111.02, 111.03, 110.04, 111.02, 10000, 90000},
        {112.0, 113.01, 113.02, 112.03, 113.01, 11000, 90000},   // equal delays
        {114.0, 115.05, 115.06, 114.07, 115.05, 12000, 90000},
        {116.0, 117.00, 117.02, 116.10, 117.0, 4294960000u, 90000}, // ring overwritten; ticks near 2^32
    };
    double now = 0;
    TimestampSync sync([&now] { return now; });
    sync.setHold(1);
    EXPECT_FALSE(sync.synced());
    QJsonArray jsonRounds;
    std::vector<double> averages;
    QByteArray initiatorBlock;
    for (const Round& r : rounds) {
        ASSERT_TRUE(sync.tryBeginRound());
        EXPECT_FALSE(sync.tryBeginRound());
        now = r.t1;
        const uint8_t* sent = sync.nextBlock();
        if (initiatorBlock.isEmpty())
            initiatorBlock = hex(sent);
        const std::vector<uint8_t> reply = replyBlock(sent, r, 0, 0);
        now = r.t4;
        sync.receiveBlock(reply.data(), 59); // ignored
        EXPECT_EQ(sync.exchangeState(), 5);
        sync.receiveBlock(reply.data(), 60);
        averages.push_back(sync.averageOffset());
        jsonRounds.append(QJsonObject{{"t1", r.t1}, {"t2", r.t2}, {"t3", r.t3}, {"t4", r.t4}, {"t5", r.t5},
                                      {"base", double(r.base)}, {"rate", double(r.rate)}});
    }
    sync.setSynced(true);
    now = 118.5;
    const uint32_t estimate = sync.estimatePeerTime(true);
    const uint32_t base = sync.estimatePeerTime(false);

    // The responder role: T2 on receipt, T3 and the object's fields on the next block.
    const Round resp{200.0, 300.25, 300.5, 0, 0, 0, 0};
    now = 250.125;
    sync.setHold(0);
    std::vector<uint8_t> incoming(60, 0);
    const TimeStamp t1 = secondsToStamp(resp.t1);
    putLE(&incoming[0], t1.seconds);
    putLE(&incoming[4], t1.nanoseconds);
    putLE(&incoming[52], 0x01020304);
    putLE(&incoming[56], 0xA0B0C0D0);
    now = resp.t2;
    sync.receiveBlock(incoming.data(), 60);
    now = resp.t3;
    const QByteArray responderBlock = hex(sync.nextBlock());

    const QJsonObject input{{"rounds", jsonRounds},
                            {"now", 118.5},
                            {"responder", QJsonObject{{"t1", resp.t1}, {"t2", resp.t2}, {"t3", resp.t3},
                                                      {"reference", 250.125}, {"a", 0}, {"b", 0}}}};
    const auto result = testsupport::runProcess(
        "/usr/bin/python3", {testsupport::sourceDir() + "/app/button/link/tests/timestamp_model.py"},
        QJsonDocument(input).toJson().toStdString());
    ASSERT_EQ(result.exitCode, 0) << result.error;
    const QJsonObject model = QJsonDocument::fromJson(QByteArray::fromStdString(result.output)).object();
    const QJsonArray expected = model.value("averages").toArray();
    ASSERT_EQ(expected.size(), int(averages.size()));
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(averages[size_t(i)], expected[i].toDouble(), 1e-9) << "round " << i;
    EXPECT_NEAR(averages[0], 0.05, 1e-9);
    EXPECT_NEAR(averages[4], 0.995, 1e-6); // the jump takes the offset itself
    EXPECT_EQ(double(estimate), model.value("estimate").toDouble());
    EXPECT_EQ(double(base), model.value("base").toDouble());
    EXPECT_EQ(initiatorBlock, model.value("initiatorBlock").toString().toLatin1());
    // The values A and B of a responder come from the last accepted exchange (0 here), not the incoming block.
    EXPECT_EQ(responderBlock, model.value("responderBlock").toString().toLatin1());
}

TEST(TimestampSync, EstimateIsZeroUntilSyncedAndAfterAnAbandonedExchange)
{
    double now = 50;
    TimestampSync sync([&now] { return now; });
    EXPECT_EQ(sync.estimatePeerTime(true), 0u); // no reference time yet
    sync.setHold(1);
    ASSERT_TRUE(sync.tryBeginRound());
    sync.nextBlock();
    EXPECT_FALSE(sync.tryBeginRound()); // waiting for the reply: busy
    sync.setHold(1);
    EXPECT_TRUE(sync.tryBeginRound());
    EXPECT_EQ(sync.estimatePeerTime(true), 0u);

    // A block arriving in the responder role takes T2 and waits to answer: the next periodic
    // attempt finds the exchange busy, and the initiator role abandons it.
    TimestampSync responder([&now] { return now; });
    std::vector<uint8_t> block(60, 0);
    responder.receiveBlock(block.data(), 60);
    EXPECT_EQ(responder.exchangeState(), 4);
    EXPECT_FALSE(responder.tryBeginRound());
    responder.setHold(1);
    EXPECT_TRUE(responder.tryBeginRound());
    // Before any accepted exchange the last base ticks are still answered without extrapolation.
    EXPECT_EQ(responder.estimatePeerTime(false), 0u);
}

} // namespace

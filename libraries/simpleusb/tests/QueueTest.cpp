// The window queue and the reorder queue, and how sends are cut into packets.
#include "Harness.h"

#include "testsupport/WaitUntil.h"

#include <gtest/gtest.h>

using namespace susbtest;

// Packet ids are 32-bit and wrap to 0 after 0xFFFFFFFF, so the windows here are placed around that
// point. The steps build on each other: each check relies on where the earlier moves left the
// window.
TEST(WindowQueue, CoversItsIdsAcrossTheWrap)
{
    simpleusb_windowqueue_t* q = simpleusb_windowqueue_create(4, 64);
    simpleusb_windowqueue_moveWindow(q, 0xFFFFFFFEu);
    for (uint32_t id : {0xFFFFFFFEu, 0xFFFFFFFFu, 0u, 1u}) {
        simpleusb_packet_t* p = simpleusb_windowqueue_getPacket(q, id);
        ASSERT_NE(p, nullptr) << id;
        EXPECT_EQ(p->header.packetId, id);
        EXPECT_EQ(p->header.type, 'd');
    }
    // Four slots starting at 0xFFFFFFFE hold 0xFFFFFFFE, 0xFFFFFFFF, 0 and 1, so 2 is the first id
    // past the window.
    EXPECT_EQ(simpleusb_windowqueue_getPacket(q, 2), nullptr);
    simpleusb_windowqueue_markOccupied(q, 0);
    simpleusb_windowqueue_markOccupied(q, 0);
    EXPECT_EQ(simpleusb_windowqueue_getOccupiedCount(q), 1u);
    simpleusb_windowqueue_moveWindow(q, 0xFFFFFFFFu); // 0 stays held
    EXPECT_TRUE(simpleusb_windowqueue_isOccupied(q, 0));
    // The slot that 0xFFFFFFFE gave up is relabelled with the new highest id, 2.
    EXPECT_EQ(simpleusb_windowqueue_getPacket(q, 2)->header.packetId, 2u);
    simpleusb_windowqueue_moveWindow(q, 0xFFFFFFFFu); // a move to the current id relabels every slot
    EXPECT_EQ(simpleusb_windowqueue_getOccupiedCount(q), 0u);
    simpleusb_windowqueue_destroy(q);

    simpleusb_windowqueue_t* one = simpleusb_windowqueue_create(1, 64);
    simpleusb_windowqueue_moveWindow(one, 0xFFFFFFFFu);
    // The unsigned sum wraps to 0. With a single slot this one step must drop 0xFFFFFFFF entirely.
    simpleusb_windowqueue_moveWindow(one, 0xFFFFFFFFu + 1);
    EXPECT_EQ(simpleusb_windowqueue_getPacket(one, 0)->header.packetId, 0u);
    EXPECT_EQ(simpleusb_windowqueue_getPacket(one, 0xFFFFFFFFu), nullptr);
    simpleusb_windowqueue_destroy(one);

    Traces::instance().install();
    // Index 4 is the first one outside a window of 4. The result is 0 plus two trace lines, so the
    // trace capture has to be installed before this call.
    EXPECT_EQ(simpleusb_windowqueue_helper_arrayIndexToPacketId(4, 10, 1, 4), 0u);
    EXPECT_EQ(Traces::instance().count("The index (4) must be smaller than the windowSize (4)"), 1);
    EXPECT_EQ(Traces::instance().count("ERROR:index < windowSize"), 1);
    // Slot 1 holds the lowest id, 10; slots 2 and 3 follow with 11 and 12, and slot 0 comes round
    // last with 13.
    EXPECT_EQ(simpleusb_windowqueue_helper_arrayIndexToPacketId(0, 10, 1, 4), 13u);
}

namespace {
struct Reorder {
    std::vector<uint32_t> delivered;
    std::vector<std::pair<uint32_t, uint32_t>> resends;
    static void deliver(void* user, simpleusb_packet_t* p) { static_cast<Reorder*>(user)->delivered.push_back(p->header.packetId); }
    static simpleusb_status_t resend(void* user, uint32_t first, uint32_t last)
    {
        // The request is only noted and nothing is sent again, so the arrivals in the table are
        // the queue's whole input.
        static_cast<Reorder*>(user)->resends.emplace_back(first, last);
        return simpleusbStatusOK;
    }
};
} // namespace

TEST(ReorderQueue, ArrivalsTable)
{
    struct Case {
        // The id taken as already delivered; the first one expected is start + 1.
        uint32_t start;
        std::vector<uint32_t> arrivals;
        std::vector<uint32_t> delivered;
        std::vector<std::pair<uint32_t, uint32_t>> resends;
        std::vector<bool> pushed;
    };
    // A request names just the next expected id, even when more are missing, and is not repeated
    // while that id stays the same. In the second row 3 arrives first, so 1 is requested; once 1
    // is delivered, 3 is still held and 2 is requested. A second copy of a held packet still
    // counts as pushed.
    const Case cases[] = {
        {0, {3, 2, 1}, {1, 2, 3}, {{1, 1}}, {true, true, true}},
        {0, {3, 1}, {1}, {{1, 1}, {2, 2}}, {true, true}},
        {0, {3, 3, 1, 2}, {1, 2, 3}, {{1, 1}, {2, 2}}, {true, true, true, true}},
        {0, {1, 1}, {1}, {{2, 2}}, {true, false}}, // a copy of the last delivered one
        {0, {5}, {}, {{1, 1}}, {false}},           // just past the window of 4 after a reset to 0
        {0xFFFFFFFEu, {0, 0xFFFFFFFFu}, {0xFFFFFFFFu, 0}, {{0xFFFFFFFFu, 0xFFFFFFFFu}}, {true, true}},
    };
    for (const Case& c : cases) {
        simpleusb_reorderqueue_t* q = simpleusb_reorderqueue_create(4, 64, nullptr);
        Reorder seen;
        q->deliverCallback = Reorder::deliver;
        q->deliverUserData = &seen;
        q->resendCallback = Reorder::resend;
        q->resendUserData = &seen;
        simpleusb_reorderqueue_reset(q, c.start);
        std::vector<bool> pushed;
        for (uint32_t id : c.arrivals) {
            Unit u = unit('d', id, 0, {uint8_t(id)});
            simpleusb_packet_t p;
            simpleusb_packet_view(&p, u.data(), 64);
            pushed.push_back(simpleusb_reorderqueue_pushPacket(q, &p));
        }
        EXPECT_EQ(seen.delivered, c.delivered);
        EXPECT_EQ(seen.resends, c.resends);
        EXPECT_EQ(pushed, c.pushed);
        simpleusb_reorderqueue_destroy(q);
    }
}

TEST(Packetizer, SendsFullPacketsAndTheRest)
{
    Pair pair(5);
    std::mutex mutex;
    std::vector<int> sizes;
    pair.toServer->fault = [&](const Unit& u, uint64_t) {
        // Connecting also sends units, so only data units are measured. Bytes 10 and 11 are the
        // payload length, low byte first.
        if (u[8] == 'd')
            sizes.push_back(u[10] | u[11] << 8);
        return 0;
    };
    ASSERT_TRUE(simpleusb_connect(pair.client, 1000, nullptr, 0));
    // Must be at least as long as the largest size in the table below, 105.
    std::vector<uint8_t> bytes(200, 1);
    struct Case {
        uint32_t size;
        std::vector<int> packets;
    };
    // A full packet carries 52 bytes. Exactly 52 must give one packet with no empty one after it,
    // and 53 spills a single byte into a second.
    for (const Case& c : {Case{52, {52}}, Case{53, {52, 1}}, Case{1, {1}}, Case{105, {52, 52, 1}}}) {
        sizes.clear();
        EXPECT_EQ(simpleusb_sendData(pair.client, bytes.data(), c.size), simpleusbStatusOK);
        EXPECT_EQ(sizes, c.packets) << c.size;
    }
    EXPECT_TRUE(testsupport::waitUntil([&] { return pair.serverSink.size() == 52 + 53 + 1 + 105; }));
}

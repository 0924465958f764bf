// The camera link's framing: the serializer's bytes against fixed fixtures, the parser fed whole,
// split and hostile input, and the two together.
#include "roomdock/camera/rdcam.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Copies the smaller of capacity and count, so a source that is too long is cut instead of running
// past the destination: room for 4 bytes and 6 bytes of data copies 4.
void boundedCopy(void* d, size_t dn, const void* s, size_t sn) { std::memcpy(d, s, dn < sn ? dn : sn); }
const rdcam_allocator kHeap = {std::malloc, std::free, boundedCopy};

// Collects what one side of the link emits. The callbacks get only an untyped user pointer, so the
// fixture passes a Recorder's address as the context and the lambdas cast it back through of();
// any other context type would break that cast.
struct Recorder {
    std::vector<Bytes> writes;
    std::vector<std::string> events;
    Bytes frameBytes;
    std::vector<uint64_t> frameTotals;
    rdcam_control_info lastInfo{};
    uint64_t offsetInFrame = 0;

    static Recorder& of(void* user) { return *static_cast<Recorder*>(user); }
    // Joins the writes and drops the borders between them, so the parser can be fed one continuous
    // stream however the serializer split it.
    Bytes all() const
    {
        Bytes out;
        for (const auto& w : writes)
            out.insert(out.end(), w.begin(), w.end());
        return out;
    }
};

rdcam_handlers recordingHandlers()
{
    rdcam_handlers h{};
    h.on_start = [](void* u, uint32_t f, uint32_t w, uint32_t hh, uint32_t r) {
        Recorder::of(u).events.push_back("start " + std::to_string(f) + " " + std::to_string(w) + "x"
                                         + std::to_string(hh) + "@" + std::to_string(r));
    };
    h.on_stop = [](void* u) { Recorder::of(u).events.push_back("stop"); };
    h.on_request_ownership = [](void* u) { Recorder::of(u).events.push_back("ownership"); };
    h.on_value_pair = [](void* u, uint32_t a, uint32_t b) {
        Recorder::of(u).events.push_back("pair " + std::to_string(a) + " " + std::to_string(b));
    };
    // Frame data leaves no entry in events. Tests that compare events must check frames through
    // frameBytes and frameTotals.
    h.on_frame_data = [](void* u, const uint8_t* d, uint64_t n, uint64_t total, uint64_t offset) {
        auto& r = Recorder::of(u);
        // Offset 0 marks a new frame and restarts the running offset. A frame of 2048 bytes
        // delivered as 1000 and 1048 must therefore come with offsets 0 and 1000.
        if (offset == 0) {
            r.frameTotals.push_back(total);
            r.offsetInFrame = 0;
        }
        EXPECT_EQ(offset, r.offsetInFrame) << "pieces arrive in order";
        r.offsetInFrame += n;
        r.frameBytes.insert(r.frameBytes.end(), d, d + n);
    };
    h.on_reset = [](void* u) { Recorder::of(u).events.push_back("reset"); };
    // The text is the third value passed but is recorded last, so an entry reads a, b, c, text.
    h.on_info = [](void* u, uint16_t a, uint16_t b, const char* text, uint8_t c) {
        Recorder::of(u).events.push_back("info " + std::to_string(a) + " " + std::to_string(b) + " "
                                         + std::to_string(c) + " " + text);
    };
    h.on_control_info = [](void* u, const rdcam_control_info* info) {
        Recorder::of(u).lastInfo = *info;
        Recorder::of(u).events.push_back("controlinfo " + std::to_string(info->id));
    };
    h.on_control_list_reset = [](void* u) { Recorder::of(u).events.push_back("listreset"); };
    h.on_set_control = [](void* u, uint32_t id, uint32_t v) {
        Recorder::of(u).events.push_back("set " + std::to_string(id) + " " + std::to_string(v));
    };
    h.on_status = [](void* u, uint32_t s) { Recorder::of(u).events.push_back("status " + std::to_string(s)); };
    return h;
}

struct RdcamLink : ::testing::Test {
    Recorder out;  // what the serializer writes
    Recorder in;   // what the parser delivers
    // Each call becomes its own copied entry, so tests can check where one write ends and the next
    // begins, not just the bytes.
    rdcam_write_fn write = [](void* u, const uint8_t* d, uint64_t n) { Recorder::of(u).writes.emplace_back(d, d + n); };
    rdcam_handlers handlers = recordingHandlers();
    rdcam_serializer* s = nullptr;
    rdcam_parser* p = nullptr;

    void SetUp() override
    {
        // The context is &out here and &in for the parser, which keeps what was sent apart from
        // what was received.
        rdcam_config sc{1024, &kHeap, &out};
        s = rdcam_serializer_create(&sc, &write);
        rdcam_config pc{1024, &kHeap, &in};
        p = rdcam_parser_create(&pc, &handlers);
        // A fatal failure here skips the test body but TearDown still runs, so both destroy
        // functions have to accept null.
        ASSERT_TRUE(s && p);
    }
    void TearDown() override
    {
        rdcam_serializer_destroy(s);
        rdcam_parser_destroy(p);
    }
    int32_t feed(const Bytes& b) { return p->feed(p, b.data(), int64_t(b.size())); }
    // Feeds a Version message (length 0x14 = 20, type 5) with major 2, which the parser needs
    // before it takes anything else. A failed ASSERT leaves only this helper, not the test that
    // called it.
    void openGate() { ASSERT_EQ(feed({0x14, 0, 0, 5, 2, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}), 0); }
};

TEST_F(RdcamLink, CommandsOnTheWire)
{
    EXPECT_EQ(s->ops.send_version(s), 0);
    EXPECT_EQ(s->ops.send_start(s, 0, 1280, 720, 15), 0);
    EXPECT_EQ(s->ops.send_stop(s), 0);
    EXPECT_EQ(s->ops.send_request_ownership(s), 0);
    ASSERT_EQ(out.writes.size(), 4u);
    EXPECT_EQ(out.writes[0], (Bytes{0x14, 0, 0, 5, 2, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    // The first three bytes are the length and the fourth is the type; little-endian words follow.
    // 1280 is 0x0500 and gives 0, 5, 0, 0; 720 is 0x02D0 and gives D0, 2, 0, 0.
    EXPECT_EQ(out.writes[1], (Bytes{0x14, 0, 0, 1, 0, 0, 0, 0, 0, 5, 0, 0, 0xD0, 2, 0, 0, 0x0F, 0, 0, 0}));
    EXPECT_EQ(out.writes[2], (Bytes{4, 0, 0, 2}));
    EXPECT_EQ(out.writes[3], (Bytes{4, 0, 0, 0x0A}));

    // Invalid arguments: refused (4) or silently dropped (0), and nothing written either way.
    out.writes.clear();
    EXPECT_EQ(s->ops.send_start(s, 1, 1280, 720, 15), 0);
    EXPECT_EQ(s->ops.send_start(s, 0, 0, 720, 15), 4);
    // Control ids end at 31 and status values at 6. The first number above each is dropped with
    // result 0, unlike a zero width, which is refused with 4.
    EXPECT_EQ(s->ops.send_set_control(s, 32, 1), 0);
    EXPECT_EQ(s->ops.send_status(s, 7), 0);
    EXPECT_EQ(s->ops.send_control_info(s, nullptr), 4);
    // The text limit is 50 characters: 51 are refused here, and 50 give exactly one write below.
    EXPECT_EQ(s->ops.send_info(s, 1, 2, 3, std::string(51, 'x').c_str()), 4);
    EXPECT_EQ(s->ops.send_frame(s, nullptr, 10, 0), 4);
    EXPECT_TRUE(out.writes.empty());
    EXPECT_EQ(s->ops.send_info(s, 1, 2, 3, std::string(50, 'x').c_str()), 0);
    EXPECT_EQ(out.writes.size(), 1u);
    EXPECT_EQ(s->ops.send_stop(nullptr), 3);
}

TEST_F(RdcamLink, FramesCutIntoTransfers)
{
    // A transfer holds 1024 bytes: a 12-byte header and up to 1012 bytes of the frame. 3000 bytes
    // need three transfers (1012 + 1012 + 976), so the total is 3000 + 3 × 12 = 3036. The rows
    // must keep their order because they share one serializer: the lowest flag bit flips from
    // frame to frame, while 0x02 is set on the last transfer of a frame.
    const struct {
        size_t length;
        uint32_t total;
        Bytes flags;
    } rows[] = {{1012, 1024, {0x8E}}, {1013, 1037, {0x8D, 0x8F}}, {3000, 3036, {0x8C, 0x8C, 0x8E}},
                {2024, 2048, {0x8D, 0x8F}}};
    for (const auto& row : rows) {
        out.writes.clear();
        Bytes frame(row.length);
        for (size_t i = 0; i < frame.size(); ++i)
            frame[i] = uint8_t(i * 7);
        ASSERT_EQ(s->ops.send_frame(s, frame.data(), int64_t(frame.size()), 0x11223344), 0);
        // One write carries the Frame message, then each transfer writes its header and its data
        // separately. Hence the indexes 1 + 2t and 2 + 2t below.
        ASSERT_EQ(out.writes.size(), 1 + 2 * row.flags.size());
        // Two bytes are enough for these totals, as they stay below 65536: 3036 is 0x0BDC and
        // gives DC, 0B, 0, 0.
        EXPECT_EQ(out.writes[0], (Bytes{8, 0, 0, 0, uint8_t(row.total), uint8_t(row.total >> 8), 0, 0}));
        Bytes data;
        uint64_t wire = 0;
        for (size_t t = 0; t < row.flags.size(); ++t) {
            const Bytes& header = out.writes[1 + 2 * t];
            // The last argument of send_frame, 0x11223344, is repeated low byte first in the
            // header of each transfer.
            EXPECT_EQ(header, (Bytes{12, row.flags[t], 0x44, 0x33, 0x22, 0x11, 0, 0, 0, 0, 0, 0})) << row.length;
            const Bytes& chunk = out.writes[2 + 2 * t];
            data.insert(data.end(), chunk.begin(), chunk.end());
            wire += header.size() + chunk.size();
        }
        EXPECT_EQ(data, frame);
        // The announced total counts the transfer headers along with the data, but not the 8-byte
        // Frame message itself.
        EXPECT_EQ(wire, row.total);
    }
    // The 1 013-byte frame of the fixture is the first frame of a fresh serializer: 0x8C, 0x8E.
    rdcam_config config{1024, &kHeap, &out};
    rdcam_serializer* fresh = rdcam_serializer_create(&config, &write);
    out.writes.clear();
    Bytes frame(1013);
    // In the table this length was the second frame, so its low flag bit was 1; on a new
    // serializer the bit starts at 0. The second transfer carries a single byte, 1013 - 1012.
    fresh->ops.send_frame(fresh, frame.data(), 1013, 0);
    EXPECT_EQ(out.writes[1][1], 0x8C);
    EXPECT_EQ(out.writes[3][1], 0x8E);
    rdcam_serializer_destroy(fresh);
}

TEST_F(RdcamLink, VersionGate)
{
    const Bytes stop = {4, 0, 0, 2};
    // While the gate is closed a message gets result 1 and its handler is not called, so this Stop
    // is missing from the events compared at the end.
    EXPECT_EQ(feed(stop), 1);
    EXPECT_EQ(feed({0x14, 0, 0, 5, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}), 0);
    EXPECT_EQ(feed(stop), 1) << "major 3 keeps the gate closed";
    EXPECT_EQ(feed({2, 0, 0, 0}), 1) << "a malformed message before the version";
    openGate();
    EXPECT_EQ(feed(stop), 0);
    EXPECT_EQ(feed({2, 0, 0, 0}), 2) << "malformed after the version";
    p->reset(p);
    EXPECT_EQ(feed(stop), 0) << "the peer version survives a reset";
    EXPECT_EQ(in.events, (std::vector<std::string>{"stop", "reset", "stop"}));
}

TEST_F(RdcamLink, SplitHeadersAndOversizedLengths)
{
    openGate();
    // Byte by byte gives the same as whole.
    const Bytes start = {0x14, 0, 0, 1, 0, 0, 0, 0, 0, 5, 0, 0, 0xD0, 2, 0, 0, 0x0F, 0, 0, 0};
    // Each of the first 19 feeds ends inside the message and must still return 0; the last one
    // delivers it.
    for (uint8_t b : start)
        ASSERT_EQ(feed({b}), 0);
    ASSERT_EQ(feed(start), 0);
    EXPECT_EQ(in.events, (std::vector<std::string>{"start 0 1280x720@15", "start 0 1280x720@15"}));

    // Length 69: 4, whole or split, and the parser is usable afterwards.
    EXPECT_EQ(feed({69, 0, 0, 2, 0, 0}), 4);
    // Two bytes do not yet give the whole length, so the refusal comes with the next feed. The
    // limit is independent of the configured 1024 bytes, since 69 is far below that.
    EXPECT_EQ(feed({69, 0}), 0);
    EXPECT_EQ(feed({0, 2}), 4);
    in.events.clear();
    EXPECT_EQ(feed({4, 0, 0, 2}), 0);
    // A short message, a zero dimension, unknown types and ids out of range.
    EXPECT_EQ(feed({6, 0, 0, 1, 0, 0}), 2) << "Start shorter than its 20 bytes";
    // The length is right here and only the width is 0, so the result comes from the value check.
    EXPECT_EQ(feed({0x14, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0xD0, 2, 0, 0, 0x0F, 0, 0, 0}), 2);
    EXPECT_EQ(feed({8, 0, 0, 0x20, 1, 2, 3, 4}), 0) << "unknown type skipped";
    EXPECT_EQ(feed({12, 0, 0, 4, 32, 0, 0, 0, 1, 0, 0, 0}), 0) << "control id 32 ignored";
    EXPECT_EQ(in.events, (std::vector<std::string>{"stop"}));

    // Bad arguments.
    EXPECT_EQ(p->feed(p, nullptr, 4), 2);
    const uint8_t one = 0;
    EXPECT_EQ(p->feed(p, &one, 0), 2);
    // The free function is called directly because the feed slot can only be read from an existing
    // parser.
    EXPECT_EQ(rdcam_parser_feed(nullptr, &one, 1), 3);
}

TEST_F(RdcamLink, StatusValues)
{
    openGate();
    // Numbers on the wire differ from the ones delivered. Four messages lead to three events, and
    // the one without an event still returns 0.
    EXPECT_EQ(feed({8, 0, 0, 8, 7, 0, 0, 0}), 0);
    EXPECT_EQ(feed({8, 0, 0, 8, 0, 0, 0, 0}), 0);
    EXPECT_EQ(feed({8, 0, 0, 8, 1, 0, 0, 0, 8, 0, 0, 8, 5, 0, 0, 0}), 0);
    EXPECT_EQ(in.events, (std::vector<std::string>{"status 2", "status 3", "status 0"}));
}

TEST_F(RdcamLink, FrameDataThenMessagesInOneFeed)
{
    openGate();
    // The frame is twice the parser's configured 1024 bytes and must still come through complete.
    Bytes stream = {8, 0, 0, 0, 0x00, 0x08, 0, 0}; // Frame, T = 2048
    for (int i = 0; i < 3000; ++i)
        stream.push_back(uint8_t(i));
    // The 952 bytes after the frame are read as messages: make them Stops.
    for (size_t i = 8 + 2048; i + 4 <= stream.size(); i += 4) {
        stream[i] = 4;
        stream[i + 1] = 0;
        stream[i + 2] = 0;
        stream[i + 3] = 2;
    }
    ASSERT_EQ(feed(stream), 0);
    EXPECT_EQ(in.frameBytes.size(), 2048u);
    EXPECT_EQ(in.frameTotals, (std::vector<uint64_t>{2048}));
    EXPECT_EQ(Bytes(in.frameBytes.begin(), in.frameBytes.begin() + 8), Bytes(stream.begin() + 8, stream.begin() + 16));
    // The stream has 3008 bytes and the frame ends at 2056, which leaves 952 bytes or 238 Stops.
    EXPECT_EQ(in.events.size(), 952u / 4);
}

TEST_F(RdcamLink, EveryMessageSurvivesTheRoundTrip)
{
    openGate();
    rdcam_control_info info{};
    info.id = 9;
    std::strcpy(info.name, "Brightness");
    for (int i = 0; i < 6; ++i)
        info.value[i] = uint32_t(100 + i);
    ASSERT_EQ(s->ops.send_control_info(s, &info), 0);
    // value[i] holds 100 + i, so offset 52 carries value[4] = 104 and offset 56 carries value[3] =
    // 103.
    EXPECT_EQ(out.writes.back()[52], 104) << "value 5 lies before value 4 on the wire";
    EXPECT_EQ(out.writes.back()[56], 103);
    s->ops.send_set_control(s, 31, 77);
    s->ops.send_value_pair(s, 1, 2);
    s->ops.send_control_list_reset(s);
    // 513 is 0x0201, with two different bytes, so a swapped order would come back as 258.
    s->ops.send_info(s, 513, 2, 3, "room camera");
    for (uint32_t status = 0; status <= 6; ++status)
        s->ops.send_status(s, status);
    s->ops.send_start(s, 0, 640, 480, 30);
    s->ops.send_stop(s);
    s->ops.send_request_ownership(s);
    Bytes frame(2500, 0x5A);
    s->ops.send_frame(s, frame.data(), int64_t(frame.size()), 9);
    // Everything sent so far goes in as a single piece. It contains no Version message, which is
    // why openGate has to run first.
    ASSERT_EQ(feed(out.all()), 0);
    EXPECT_EQ(in.events,
              (std::vector<std::string>{"controlinfo 9", "set 31 77", "pair 1 2", "listreset", "info 513 2 3 room camera",
                                        "status 0", "status 1", "status 2", "status 3", "status 4", "status 5",
                                        "status 6", "start 0 640x480@30", "stop", "ownership"}));
    EXPECT_STREQ(in.lastInfo.name, "Brightness");
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(in.lastInfo.value[i], uint32_t(100 + i));
    // The handler also receives the 12-byte transfer headers: 2500 bytes take three transfers, so
    // 2500 + 36 = 2536 arrive.
    EXPECT_EQ(in.frameBytes.size(), rdcam_frame_wire_size(2500));
}

TEST(Rdcam, CreationNeedsACompleteSetUp)
{
    rdcam_handlers h{};
    rdcam_write_fn w = nullptr;
    rdcam_allocator noCopy = {std::malloc, std::free, nullptr};
    // 68 is the smallest size accepted and 67 is refused. The partial setup has room enough but no
    // copy function, so each refusal below has a single cause.
    rdcam_config good{68, &kHeap, nullptr}, small{67, &kHeap, nullptr}, partial{1024, &noCopy, nullptr};
    EXPECT_EQ(rdcam_parser_create(&small, &h), nullptr);
    EXPECT_EQ(rdcam_parser_create(&partial, &h), nullptr);
    EXPECT_EQ(rdcam_parser_create(&good, nullptr), nullptr);
    EXPECT_EQ(rdcam_serializer_create(&good, nullptr), nullptr);
    EXPECT_EQ(rdcam_serializer_create(&small, &w), nullptr);
    rdcam_allocator failing = {[](size_t) -> void* { return nullptr; }, std::free, boundedCopy};
    rdcam_config none{1024, &failing, nullptr};
    EXPECT_EQ(rdcam_parser_create(&none, &h), nullptr);
    // The address of an empty write slot is accepted, while a null address was refused above.
    rdcam_serializer* s = rdcam_serializer_create(&good, &w);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->ops.send_stop(s), 0) << "an empty write slot writes nothing";
    rdcam_serializer_destroy(s);
    rdcam_parser_destroy(nullptr);
    rdcam_serializer_destroy(nullptr);
    EXPECT_EQ(rdcam_frame_wire_size(0xFFFFFFFFull), 0u) << "a total beyond 32 bits";
}

} // namespace

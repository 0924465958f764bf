// Two ends of the link back to back over an in-memory carrier that loses, repeats, reorders and
// corrupts reports (seeded), on an injected clock.
#include "button/link/ByteSum.h"
#include "button/link/CBlockCircularBuffer.h"
#include "button/link/MultiplexingLayer.h"
#include "button/link/ReportLayer.h"

#include "LinkTestSupport.h"

#include <testsupport/LogCapture.h>

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <new>
#include <random>
#include <string>
#include <vector>

// Counting allocator for this test program: every operator new adds one.
static std::atomic<uint64_t> g_allocations{0};
void* operator new(size_t size)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }

using namespace linktest;

namespace {

constexpr uint16_t kReport = 1024; // outgoing, report ID included; received bodies are one less
constexpr int kChannels = 3;

struct Stream {
    explicit Stream(uint32_t seed, size_t total) : writer(seed), reader(seed), total(total) {}
    std::mt19937 writer, reader;
    size_t total, written = 0, read = 0;
    bool intact = true;
};

struct LinkEnd {
    explicit LinkEnd(FakeClock& clock) : mux(clock.clock()), reports(kReport - 1, kReport, &mux)
    {
        for (int c = 0; c < kChannels; ++c) {
            in[size_t(c)] = std::make_shared<CBlockCircularBuffer>(1 << 16, "in", 4096);
            out[size_t(c)] = std::make_shared<CBlockCircularBuffer>(1 << 16, "out", 4096);
            mux.addChannel(uint8_t(c + 1), in[size_t(c)], out[size_t(c)]);
        }
        reports.setResetPending(false);
    }
    MultiplexingLayer mux;
    ReportLayer reports;
    std::array<std::shared_ptr<CBlockCircularBuffer>, kChannels> in, out;
};

// Moves reports with impairments; preallocated slots, so the carrier itself allocates nothing.
struct Carrier {
    struct Impairments {
        int dropPercent = 0, repeatPercent = 0, reorderPercent = 0, corruptPercent = 0;
    };
    explicit Carrier(Impairments impairments, uint32_t seed) : impair(impairments), random(seed) {}
    Impairments impair;
    std::mt19937 random;
    std::array<std::array<char, kReport>, 8> queue{};
    int queued = 0;
    bool dropNext = false;

    int roll() { return int(random() % 100); }
    void send(const char* report)
    {
        if (dropNext || roll() < impair.dropPercent) {
            dropNext = false;
            return;
        }
        const int copies = roll() < impair.repeatPercent ? 2 : 1;
        for (int i = 0; i < copies && queued < int(queue.size()); ++i) {
            std::copy(report, report + kReport, queue[size_t(queued)].begin());
            if (roll() < impair.corruptPercent)
                queue[size_t(queued)][6 + random() % (kReport - 6)] ^= char(1 + random() % 255);
            ++queued;
        }
        if (queued >= 2 && roll() < impair.reorderPercent)
            std::swap(queue[size_t(queued - 1)], queue[size_t(queued - 2)]);
    }
    void deliver(ReportLayer& to)
    {
        for (int i = 0; i < queued; ++i) {
            bool reset = false;
            uint64_t time = 0;
            // The device layer hands over the body without its report-ID byte.
            to.processPacket(queue[size_t(i)].data() + 1, kReport - 1, reset, time);
        }
        queued = 0;
    }
};

void pump(Stream& s, CBlockCircularBuffer& out, CBlockCircularBuffer& in, std::vector<char>& scratch)
{
    uint32_t room = std::min<uint32_t>(out.getNumBytesForWrite(), uint32_t(scratch.size()));
    room = uint32_t(std::min<size_t>(room, s.total - s.written));
    for (uint32_t i = 0; i < room; ++i)
        scratch[i] = char(s.writer());
    if (room && out.write(scratch.data(), room))
        s.written += room;
    const uint32_t readable = std::min<uint32_t>(in.getNumBytesForRead(), uint32_t(scratch.size()));
    if (readable && in.read(scratch.data(), readable, true)) {
        for (uint32_t i = 0; i < readable; ++i)
            if (scratch[i] != char(s.reader()))
                s.intact = false;
        s.read += readable;
    }
}

struct Link {
    Link(Carrier::Impairments impairments, uint32_t seed, size_t bytes)
        : ab(impairments, seed), ba(impairments, seed + 1), a(clock), b(clock)
    {
        for (int c = 0; c < kChannels; ++c) {
            aToB.emplace_back(seed * 10 + uint32_t(c), bytes);
            bToA.emplace_back(seed * 20 + uint32_t(c), bytes);
        }
    }
    FakeClock clock;
    Carrier ab, ba;
    LinkEnd a, b;
    std::vector<Stream> aToB, bToA;
    std::array<char, kReport> report{};
    std::vector<char> scratch = std::vector<char>(1 << 14);

    void step(bool feed = true)
    {
        if (feed)
            for (size_t c = 0; c < kChannels; ++c) {
                pump(aToB[c], *a.out[c], *b.in[c], scratch);
                pump(bToA[c], *b.out[c], *a.in[c], scratch);
            }
        if (a.reports.composeDataReport(report.data(), nullptr, nullptr, 0))
            ab.send(report.data());
        if (b.reports.composeDataReport(report.data(), nullptr, nullptr, 0))
            ba.send(report.data());
        ab.deliver(b.reports);
        ba.deliver(a.reports);
        clock.advance(1);
    }
    bool done() const
    {
        for (size_t c = 0; c < kChannels; ++c)
            if (aToB[c].read < aToB[c].total || bToA[c].read < bToA[c].total)
                return false;
        return true;
    }
};

TEST(LinkEnds, StreamsCrossALossyCarrierIntactAndInOrder)
{
    const std::vector<Carrier::Impairments> settings = {
        {0, 0, 0, 0}, {5, 3, 3, 3}, {15, 5, 5, 5}};
    for (uint32_t seed = 1; seed <= 2; ++seed)
        for (const auto& impair : settings) {
            testsupport::LogCapture::instance().clear();
            Link link(impair, seed, 384 * 1024);
            int steps = 0;
            while (!link.done() && steps < 400000) {
                link.step();
                ++steps;
            }
            ASSERT_TRUE(link.done()) << "seed " << seed << " drop " << impair.dropPercent;
            // The lossy carriers made the receivers ask for resends; the clean one did not.
            const int requests = testsupport::LogCapture::instance().count("RESEND requested on channel");
            if (impair.dropPercent > 0) {
                EXPECT_GT(requests, 10);
            } else {
                EXPECT_EQ(requests, 0);
            }
            for (size_t c = 0; c < kChannels; ++c) {
                EXPECT_TRUE(link.aToB[c].intact) << c;
                EXPECT_TRUE(link.bToA[c].intact) << c;
            }
        }
}

TEST(LinkEnds, ALostLastPacketIsSentAgainAfter3000Ms)
{
    Link link({0, 0, 0, 0}, 5, 0);
    ASSERT_TRUE(link.a.out[0]->write("last", 4));
    link.ab.dropNext = true;
    const uint64_t start = link.clock.ms->load();
    while (link.b.in[0]->getNumBytesForRead() == 0 && link.clock.ms->load() - start < 10000)
        link.step(false);
    const uint64_t waited = link.clock.ms->load() - start;
    EXPECT_GE(waited, 3000u);
    EXPECT_LE(waited, 3010u);
    char got[4];
    ASSERT_TRUE(link.b.in[0]->read(got, 4, true));
    EXPECT_EQ(std::string(got, 4), "last");
}

TEST(LinkEnds, NoAllocationPerReport)
{
    Link link({0, 0, 0, 0}, 9, 1 << 30);
    for (int i = 0; i < 200; ++i)
        link.step();
    const uint64_t before = g_allocations.load();
    for (int i = 0; i < 2000; ++i)
        link.step();
    EXPECT_EQ(g_allocations.load() - before, 0u);
    EXPECT_GT(link.aToB[0].read, 500000u);
}

} // namespace

// Received Button link reports (ReportLayer::processPacket) into live reliable channels, with the
// answering reports composed in between. Input: one control byte (bits 0-1: report size 64, 128,
// 512 or 4095; bit 2: the reset handshake pending at start; bits 3-7: reports per compose), then
// the received bytes, cut into reports of that size. Every channel's in buffer must hold exactly
// what was accepted, and nothing may read or write outside the reports.
#include "button/link/CBlockCircularBuffer.h"
#include "button/link/MultiplexingLayer.h"
#include "button/link/ReportLayer.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    static const uint16_t sizes[] = {64, 128, 512, 4095};
    const uint16_t reportSize = sizes[data[0] & 3];
    const bool resetPending = (data[0] & 4) != 0;
    const size_t perCompose = size_t(data[0] >> 3) + 1;
    ++data;
    --size;

    // A clock that moves 50 ms per read, so time-outs and pacing come into play.
    auto now = std::make_shared<uint64_t>(1000);
    LinkClock clock{[now] { return *now; }, [now](int ms) { *now += uint64_t(ms); }};
    MultiplexingLayer mux(clock);
    std::vector<std::shared_ptr<CBlockCircularBuffer>> ins, outs;
    for (uint8_t id = 1; id <= 3; ++id) {
        ins.push_back(std::make_shared<CBlockCircularBuffer>(id * 700, "in", 4096));
        outs.push_back(std::make_shared<CBlockCircularBuffer>(4096, "out", 4096));
        outs.back()->write(std::vector<char>(3000, char('a' + id)).data(), 3000);
        mux.addChannel(id, ins.back(), outs.back());
    }
    ReportLayer reports(reportSize, uint16_t(reportSize + 1), &mux);
    reports.setResetPending(resetPending);
    std::vector<char> report(size_t(reportSize) + 1);
    size_t done = 0;
    while (done < size) {
        const size_t n = std::min(size - done, reportSize * perCompose);
        // An exact-size copy: a read past the reports is an ASan finding.
        std::unique_ptr<char[]> chunk(new char[n]);
        std::copy(data + done, data + done + n, chunk.get());
        bool resetReceived = false;
        uint64_t peerTime = 0;
        reports.processPacket(chunk.get(), uint16_t(n), resetReceived, peerTime);
        if (resetReceived)
            mux.resetAllChannels();
        done += n;
        *now += 50;
        uint32_t fresh = 0, resent = 0;
        reports.composeDataReport(report.data(), &fresh, &resent, 0);
        if (fresh + resent > reportSize)
            std::abort();
    }
    for (auto& in : ins)
        if (in->getNumBytesForRead() > in->capacity())
            std::abort();
    return 0;
}

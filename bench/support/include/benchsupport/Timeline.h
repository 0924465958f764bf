#pragma once

// The per-stage timeline of the share benches: the element pipeline's own time stamps of each frame
// (UPFrameTimeline, reported on the output thread) kept by frame number, joined with the peer's
// receipt, and printed as median and 95th percentile per stage.
#include "benchsupport/Measure.h"

#include "upserver/pipeline/UPFrameTimeline.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace benchsupport {

class TimelineRecorder {
public:
    TimelineRecorder()
    {
        UPFrameTimeline::setSink([this](uint32_t frameNumber, const UPFrameStages& stages) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_frames[frameNumber] = stages;
        });
    }
    ~TimelineRecorder() { UPFrameTimeline::setSink(nullptr); }
    TimelineRecorder(const TimelineRecorder&) = delete;
    TimelineRecorder& operator=(const TimelineRecorder&) = delete;

    bool find(uint32_t frameNumber, UPFrameStages* out)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto it = m_frames.find(frameNumber);
        if (it == m_frames.end())
            return false;
        *out = it->second;
        return true;
    }

private:
    std::mutex m_mutex;
    std::map<uint32_t, UPFrameStages> m_frames;
};

// Stage durations in ms of a set of frames; `start` is where the frame's time begins (the engine's
// look for a picture, or the moment a change was painted) and `arrivedNs` the peer's receipt.
class StageTable {
public:
    void add(const UPFrameStages& s, int64_t startNs, int64_t arrivedNs)
    {
        auto ms = [](int64_t from, int64_t to) { return from > 0 && to >= from ? (to - from) / 1e6 : -1.0; };
        auto put = [](std::vector<double>& v, double a, double b = 0) {
            if (a >= 0 && b >= 0)
                v.push_back(a + b);
        };
        if (startNs > 0 && startNs < s.grabStart)
            put(m_waitForLook, ms(startNs, s.grabStart));
        put(m_grab, ms(s.grabStart, s.grabbed));
        put(m_fill, ms(s.grabbed, s.filled));
        put(m_queue, ms(s.filled, s.dequeued), ms(s.scaled, s.encodeStart));
        put(m_convert, ms(s.dequeued, s.scaled), ms(s.encodeStart, s.converted));
        put(m_encode, ms(s.converted, s.encoded));
        put(m_outputQueue, ms(s.encoded, s.writeStart));
        put(m_seal, ms(s.writeStart, s.written));
        put(m_toPeer, ms(s.written, arrivedNs));
        put(m_total, ms(startNs > 0 ? startNs : s.grabStart, arrivedNs));
    }

    void print(const char* title) const
    {
        std::printf("  timeline (%s, ms: median / p95 over %zu frames)\n", title, m_total.size());
        auto row = [](const char* name, const std::vector<double>& v) {
            if (v.empty())
                return;
            const Stats s = stats(v);
            std::printf("    %-28s %7.2f / %7.2f\n", name, s.median, s.p95);
        };
        row("wait for the engine's look", m_waitForLook);
        row("grab (look, change scan)", m_grab);
        row("fill (picture into item)", m_fill);
        row("encode queue", m_queue);
        row("convert (pad/scale, I420)", m_convert);
        row("encode (x264)", m_encode);
        row("output queue", m_outputQueue);
        row("seal + write", m_seal);
        row("to peer (socket, decrypt)", m_toPeer);
        row("total", m_total);
    }

private:
    std::vector<double> m_waitForLook, m_grab, m_fill, m_queue, m_convert, m_encode, m_outputQueue, m_seal, m_toPeer,
        m_total;
};

// "1-minute load average / runnable / cores" from /proc.
inline std::string machineLoad()
{
    std::ifstream in("/proc/loadavg");
    std::string one, five, fifteen, running;
    in >> one >> five >> fifteen >> running;
    std::ifstream cpu("/proc/cpuinfo");
    int cores = 0;
    for (std::string line; std::getline(cpu, line);)
        if (line.rfind("processor", 0) == 0)
            ++cores;
    return "load average " + one + " " + five + " " + fifteen + ", runnable/threads " + running + ", " +
           std::to_string(cores) + " cores";
}

} // namespace benchsupport

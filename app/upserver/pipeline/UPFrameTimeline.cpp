/*
 * Hands the stage times of a frame to one process-wide sink; an atomic flag, set together with the
 * sink, spares the mutex while reporting is off.
 */
#include "upserver/pipeline/UPFrameTimeline.h"

#include <atomic>
#include <chrono>
#include <mutex>

namespace {
std::mutex gSinkMutex;
UPFrameTimeline::Sink gSink;
std::atomic<bool> gEnabled{false};
} // namespace

int64_t UPFrameStages::now()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void UPFrameTimeline::setSink(Sink sink)
{
    std::lock_guard<std::mutex> lock(gSinkMutex);
    gSink = std::move(sink);
    gEnabled.store(bool(gSink));
}

bool UPFrameTimeline::enabled()
{
    return gEnabled.load(std::memory_order_relaxed);
}

void UPFrameTimeline::report(uint32_t frameNumber, const UPFrameStages& stages)
{
    if (!enabled())
        return;
    std::lock_guard<std::mutex> lock(gSinkMutex);
    // Tested again under the lock, since the sink may have been cleared after the flag was read.
    if (gSink)
        gSink(frameNumber, stages);
}

#pragma once

#include <cstdint>
#include <functional>

// Monotonic time stamps (steady clock, nanoseconds; 0 = not reached) of one screen frame on its way
// through the element pipeline, kept with the item and reported once the frame is written to the
// data connection. Diagnostics only: nothing in the pipeline decides on them.
struct UPFrameStages {
    int64_t grabStart = 0;     // the capture engine began the look that found this picture
    int64_t grabbed = 0;       // the capturing element has the picture (grab and change scan done)
    int64_t filled = 0;        // the picture is in the item, which goes to the thread change
    int64_t dequeued = 0;      // the encoder's thread took the item
    int64_t scaled = 0;        // scaling/padding element done
    int64_t encodeStart = 0;   // the encoder starts on it (after its frame slot)
    int64_t converted = 0;     // colour conversion into the encoder's input done
    int64_t encoded = 0;       // the encoded frame is in the item, handed to the output element
    int64_t writeStart = 0;    // the output thread starts sealing it
    int64_t written = 0;       // sealed and written to the data connection
    bool refinement = false;   // a refinement pass or a repeat of an unchanged picture

    static int64_t now();
};

// The process's frame-timeline sink (a benchmark's, or none): reports arrive on the output thread.
class UPFrameTimeline {
public:
    using Sink = std::function<void(uint32_t frameNumber, const UPFrameStages& stages)>;
    // Null switches reporting off. Set it before the pipeline starts and clear it after it stopped.
    static void setSink(Sink sink);
    static bool enabled();
    static void report(uint32_t frameNumber, const UPFrameStages& stages);
};

#pragma once

#include <cstdint>

namespace lpconference {

// Driver counters of the virtual speakerphone.
struct AudioDeviceDiagnostics {
    uint32_t microphoneUnderruns = 0;
    uint32_t microphoneOverruns = 0;
    uint32_t speakerUnderruns = 0;
    uint32_t speakerOverruns = 0;
};

} // namespace lpconference

#pragma once

#include <QString>

namespace coreaudiocapture {

// One change of the audio endpoints as the monitor reports it.
struct AudioDeviceEvent {
    // 0 added, 1 removed, 2 became active, 3 disabled, 4 not present, 5 unplugged, 6 new default,
    // 7 default microphone muted, 8 default microphone unmuted.
    int eventType = 0;
    int deviceType = 0; // 0 unknown, 1 input, 2 output
    QString deviceName; // friendly name, empty when it cannot be read
};

} // namespace coreaudiocapture

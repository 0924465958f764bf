#pragma once

#include "eds/v3idu/ALThreadBase.h"

#include <cstdint>
#include <utility>

class Iv3DDKApiDisplayMonitorInstance;

// The frame-buffer thread of one plugged monitor; the driver-specific threads implement it.
class ALThreadFrameBufferBase : public ALThreadBase {
public:
    using ALThreadBase::Start;
    // Plugs the monitor and starts the thread; on success the thread owns the instance.
    virtual bool Start(Iv3DDKApiDisplayMonitorInstance* instance, int32_t monitorIndex) = 0;
    // Asks the thread to end, unplugging the monitor when the flag is set. Does not wait.
    virtual void RequestExit(bool unplug) = 0;
    virtual Iv3DDKApiDisplayMonitorInstance* MonitorInstanceGet() = 0;
    virtual int32_t AdapterIndexGet() = 0;
    virtual int32_t MonitorIndexGet() = 0;
    virtual int32_t AssignmentIdGet() = 0;
    virtual std::pair<int32_t, int32_t> AssignmentValueGet() { return {0, 0}; }
};

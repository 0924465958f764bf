#pragma once

namespace upserver {

// A running chain of nodes: start, stop and the state (0 stopped, 1 running).
class Pipeline {
public:
    enum State { Stopped = 0, Running = 1 };
    virtual ~Pipeline() = default;
    // False for a pipeline without links.
    virtual bool start() = 0;
    virtual void stop() = 0;
    virtual int getState() = 0;
};

} // namespace upserver
